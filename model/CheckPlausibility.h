#pragma once
// The plausibility checks of a position: every candidate result (one per catalogue channel) is
// checked against the product catalogue and receives its findings as plausibility messages. The
// hardest message decides what may be calculated: an error-level message keeps the calculation
// from running the result (local error) or the whole position (global error).
//
// The checks read the position and the catalogue and never change the design. The one value they
// write is derived data of the result itself: its four edge distances for the checked channel,
// and only when the stored ones differ, so that a result that already carries them stays
// byte-identical.
//
// Lengths are compared and printed in the units of the position's product mode (mm in pmEurope
// and pmUSA_metric, in in pmUSA_imperial); catalogue values come from the channel's data row of
// that mode. The checker runs on the user-interface thread; the position and the catalogue must
// not change during a run. It only adds messages: a caller that wants the findings of the current
// input clears the results' message lists first (a code already present is kept as it is).

#include <string>
#include <vector>

#include "PraxorRegistryOptions.h"
#include "PraxorTypeDefs.h"

class TDBRail;
class TDBRailsList;
class TDBRailsLengthlist;
class TDBScrew;
class TDBScrewslist;
class TDBScrewConnectionlist;
class TPosition;
class TResult;

// Codes this system adds to the plausibility messages (their texts are in the language modules'
// extension block).
inline constexpr int32_t kPlausibilityChannelNotInCatalogue = 563;
inline constexpr int32_t kPlausibilityTooFewAnchors = 564;
inline constexpr int32_t kPlausibilityDensityOutOfRange = 565;
inline constexpr int32_t kPlausibilityNoAnchorageLength = 566;
inline constexpr int32_t kPlausibilityBoltNotSeismic = 567;
inline constexpr int32_t kPlausibilityNoLoad = 568;
inline constexpr int32_t kPlausibilityLoadTooLarge = 569;

class TCheckPlausibility {
  public:
    TCheckPlausibility() = default;

    // Reloads the user options, then checks every result of the position in list order against
    // its channel (found by the result's RailGUID). A result whose channel is not in the
    // catalogue gets message 563 and no other check. A null list counts as an empty catalogue.
    void CheckPlausibilities(const TDBRailsList* railDB, const TDBRailsLengthlist* railLengthList,
                             const TDBScrewslist* screwDB, const TDBScrewConnectionlist* screwConnectionDB,
                             const TPosition& position);

    // All checks for one channel and result, in their fixed order (the order decides which of
    // several equally hard messages is the hardest). Works with the options of the last
    // CheckPlausibilities (all off in a new checker). A null rail gives message 563.
    void CheckPlausibility(const TDBRail* rail, const TDBRailsLengthlist* railsLengthList,
                           const TDBScrewslist* screwDB, const TDBScrewConnectionlist* screwConnectionDB,
                           const TPosition& position, TResult& result_);

    // Whether the load spacing suits the bolt's minimum spacing. rail and screwDurchmesser do
    // not enter; kept for the callers' signature.
    bool CheckSchraubenDurchmesser(const TDBRail* rail, const TDBScrew* screw, double screwDurchmesser,
                                   const TPosition& position) const;
    // Whether a bolt of length screwLaenge reaches through channel lip, attachment (and stand-off),
    // washer and nut with the required protrusion; a bracket design needs no washer or protrusion.
    bool CheckSchraubenLaenge(const TDBRail* rail, const TDBScrew* screw,
                              TGewindeDurchmesserType gewindeDurchmesserType, double screwLaenge,
                              const TPosition& position) const;
    // 518 when no catalogue bolt suits the channel and the position, 552 when bolts fail only for
    // the longitudinal load.
    void CheckIsAnySchraube(const TDBRail* rail, const TDBScrewslist* screwList,
                            const TDBScrewConnectionlist* screwConnectionList, const TPosition& position,
                            TResult& result_) const;

    // The options in use.
    const TPraxorRegistry& Registry() const { return FRegistry; }

  private:
    // ---- channel, loads, reinforcement (CheckPlausibility.cpp)
    void StoreEdgeDistances(const TDBRail& rail, const TPosition& position, TResult& result_) const;
    void CheckNegativeLoads(const TPosition& position, TResult& result_) const;
    bool CheckStandardLength(const TDBRail& rail, const TDBRailsLengthlist* lengths,
                             const TPosition& position, TResult& result_) const;
    void CheckSlidingRange(const TDBRail& rail, const TPosition& position, TResult& result_) const;
    void CheckMember(const TDBRail& rail, const TPosition& position, TResult& result_) const;
    void CheckAnchorSpacing(const TDBRail& rail, const TDBRailsLengthlist* lengths, bool standardRowMissing,
                            const TPosition& position, TResult& result_) const;
    void CheckEdgeDistances(const TDBRail& rail, const TPosition& position, TResult& result_) const;
    void CheckTensionReinforcement(const TDBRail& rail, const TPosition& position, TResult& result_) const;
    void CheckShearReinforcement(const TPosition& position, TResult& result_) const;
    void CheckFatigue(const TPosition& position, TResult& result_) const;
    void CheckLoadsOnChannel(const TDBRail& rail, const TPosition& position, TResult& result_) const;
    void CheckSeismicComponents(const TPosition& position, TResult& result_) const;
    void CheckSeismicChannelAndBolt(const TDBRail& rail, const TDBScrewslist* screwDB,
                                    const TDBScrewConnectionlist* connections, const TPosition& position,
                                    TResult& result_) const;
    void CheckMinimumLength(const TDBRail& rail, const TPosition& position, TResult& result_) const;
    void CheckFire(const TPosition& position, TResult& result_) const;
    // A channel loaded directly whose every load is zero: nothing to design, so no result at all
    // rather than a passing 0 %.
    void CheckAnyLoad(const TPosition& position, TResult& result_) const;
    // A design load beyond the largest the calculation takes (DesignLoadLimit.h).
    void CheckLoadMagnitudes(const TPosition& position, TResult& result_) const;

    // ---- brackets (CheckPlausibilityBracket.cpp)
    void CheckBracket(const TDBRail& rail, const TDBScrewslist* screwDB,
                      const TDBScrewConnectionlist* connections, const TPosition& position, TResult& result_);
    void CheckBracketSliding(const TDBRail& rail, const std::vector<double>& x, const TPosition& position,
                             TResult& result_) const;
    void CheckBracketOverChannel(const TDBRail& rail, const TPosition& position, TResult& result_) const;
    void CheckBracketProtrusion(const TDBRail& rail, const std::vector<double>& x, const TPosition& position,
                                TResult& result_) const;
    void CheckBracketBoltPattern(const TDBRail& rail, const TDBScrewslist* screwDB,
                                 const TDBScrewConnectionlist* connections,
                                 const std::vector<double>& sortedX, const TPosition& position,
                                 TResult& result_);
    bool FindBracketBolt(const TDBRail& rail, const TDBScrewslist* screwDB,
                         const TDBScrewConnectionlist* connections, const std::vector<double>& sortedX,
                         size_t k, double v, double endOffset, const TPosition& position);
    bool BracketBoltFits(const TDBRail& rail, const TDBScrew& screw,
                         const TDBScrewConnectionlist& connections, const std::vector<double>& sortedX,
                         double v, double endOffset, const TPosition& position);
    void CheckBracketMemberEdges(const TDBRail& rail, const TPosition& position, TResult& result_) const;
    void CheckBracketLoadPoint(const TPosition& position, TResult& result_) const;

    TPraxorRegistry FRegistry;
    // Whether the last bracket bolt search met a bolt that admits the bracket's longitudinal load.
    bool FCheckLaengskraft = false;
};

// ---- shared by the two source files -------------------------------------------------------

namespace plausibility_detail {
// Adds the code with the severity the checks raise it with in the mode.
void Raise(TResult& result_, int32_t code, TProductMode mode, const std::string& postfix = std::string());
// "(" + postfix + ")", the form of the bracket checks.
std::string InParentheses(const std::string& postfix);
// Limits are met when the two sides agree within the model's tolerance, so that a value converted
// between units is not refused for its last bit.
inline bool Below(double value, double limit) { return ModelLess(value, limit); }
inline bool Above(double value, double limit) { return ModelGreater(value, limit); }
}  // namespace plausibility_detail
