#pragma once
// What a section builder of the statics report reads, handed over by the module at every output
// run: the position, its calculation result and governing load position, the catalogue rows of its
// channel and bolt, the utilisation limit, and the sink its rows go to. The builders are small
// classes over it, one per section; none of them keeps anything between runs.

#include <string>

#include "PraxorTypeDefs.h"
#include "ReportRows.h"

class TPosition;
class TResult;
class TCustomLaststellung;
class TDBRail;
class TDBScrew;
class TDBRailsList;
class TDBRailsLengthlist;
class TNachweis;

// The load components of a US governing load position whose seismic share exceeds 20 % of their
// design load, in the anchor or in the design loads: they take the over-strength factor under
// seismic option D and the factor 0.75 in tension under options B and C. The report finds them
// from the loads it prints, so that an opened project (whose load positions keep no such marks)
// prints as one just calculated, and printing writes nothing into the position.
struct TSeismicShares {
    bool n = false;
    bool vx = false;
    bool vy = false;
    bool operator==(const TSeismicShares&) const = default;
};
// None for a European load position or none at all.
TSeismicShares SeismicSharesOf(const TCustomLaststellung* governing);

struct TReportContext {
    const TPosition& position;
    const TResult* result = nullptr;                 // of the position's current channel
    const TCustomLaststellung* governing = nullptr;  // the governing load position; null without one
    const TDBRail* rail = nullptr;                   // the catalogue's channel and bolt; null when missing
    const TDBScrew* screw = nullptr;
    const TDBRailsList* rails = nullptr;  // the catalogue lists that name the channel
    const TDBRailsLengthlist* railLengths = nullptr;
    int limit = 100;  // the utilisation limit in percent: 100, or 105 with the option
    IReportRows& rows;
    TSeismicShares seismic{};  // of the governing load position

    // Whether a utilisation in percent passes: up to 100 %, or up to 105 % with the option.
    bool IsWithinLimit(double eta) const { return limit == 105 ? eta <= 105 : eta <= 100; }
    // A utilisation beyond the limit fails the overall result.
    void FailBeyondLimit(double eta) const {
        if (!IsWithinLimit(eta)) rows.FailOverallResult();
    }

    // The position names a bolt of the catalogue, the one its result was calculated with: only
    // then do the bolt's proofs print. Without one no proof is printed as if for a bolt.
    bool HasBolt() const { return screw != nullptr; }
    // A load (`action`) that only a bolt carries, and no bolt chosen: what only the bolt verifies
    // of it is on no page, and the papers say so where that check would stand.
    bool NoBoltCarries(double action) const { return !HasBolt() && action > 0; }
    // No bolt is chosen for load points: the bolt, and any load that only the bolt carries, are
    // not verified, so the papers call the verification incomplete whatever the other checks
    // came to.
    bool VerificationIncomplete() const;
    // The bolt takes loads along the channel (a toothed bolt): only such a bolt carries them.
    bool HasToothedBolt() const;

    TProductMode ProductMode() const;
    // The marker Ω of a US load component with more than 20 % seismic share under seismic option
    // D (shear: either direction for V), empty otherwise.
    std::string OmegaN() const;
    std::string OmegaVx() const;
    std::string OmegaVy() const;
    std::string OmegaV() const;
    // "0.75 · " before a US concrete tension resistance under seismic options B and C with more
    // than 20 % seismic share in tension; empty otherwise.
    std::string SeismicFactorN() const;
    // ",fi" on every resistance symbol while a fire resistance duration is set.
    std::string FireSuffix() const;
    // A design load along the channel: the chapters name the longitudinal method.
    bool HasLongitudinalLoads() const;
    // The channel's dynamic-load value in tension or in shear from the catalogue data of the mode;
    // 0 for a channel without one or without catalogue data.
    double DynamicLoadValue(TProductMode mode, bool tension) const;
    // Whether a design resistance is that value. A value of 0 is a channel without one, not a
    // resistance limited to nothing.
    bool IsDynamicLoadValue(TProductMode mode, bool tension, double resistance) const;
};

// The same markers for a module that may have no position.
namespace report_context {
std::string OmegaN(const TPosition* position, const TSeismicShares& shares);
std::string OmegaVx(const TPosition* position, const TSeismicShares& shares);
std::string OmegaVy(const TPosition* position, const TSeismicShares& shares);
std::string OmegaV(const TPosition* position, const TSeismicShares& shares);
std::string SeismicFactorN(const TPosition* position, const TSeismicShares& shares);
std::string FireSuffix(const TPosition* position);
// A design load along the channel.
bool HasLongitudinalLoads(const TPosition& position);
// Whether the user gave the load group a sliding area; without one it moves along the whole channel.
bool HasSlidingArea(const TPosition& position);
}  // namespace report_context

// A design resistance that can be the channel's dynamic-load value in tension or in shear (the
// catalogue's value for the mode): that value is printed alone, in the mode's force unit, and the
// row sink notes it; any other resistance is printed with its formula.
void AddOberlastFormel(const TReportContext& context, TProductMode mode, bool tension,
                       const std::string& Caption, const std::string& Fmt, const std::vector<FormatArg>& Args,
                       double Value);

// The bearing-pressure check of a governing load position; null for none or another kind. Its
// utilisation and its largest design pressure; 0 without the check.
const TNachweis* BearingPressureCheckOf(const TCustomLaststellung* governing);
double BearingPressureEtaOf(const TCustomLaststellung* governing);
double BearingPressureSigmaOf(const TCustomLaststellung* governing);
