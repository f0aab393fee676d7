#pragma once
// Whether a catalogue bolt may go with a channel under a position's loads: the rules by which the
// bolt choice offers bolts and the plausibility checks look for one, and by which a bolt a position
// already names is checked before it is printed, ordered or drawn. A file from elsewhere, or from a
// catalogue that has since withdrawn a connection, may name a bolt the catalogue never joins to its
// channel; the calculation would verify it all the same and the papers would call it OK.

#include <string>
#include <vector>

#include "FileFailureText.h"
#include "PrintedValuesDigest.h"

class TDBRail;
class TDBRailsList;
class TDBScrew;
class TDBScrewslist;
class TDBScrewConnectionlist;
class TPosition;
class TProject;

// The first rule a bolt fails, in the order the rules are asked; the load along the channel comes
// last, so that the plausibility checks can tell "only the longitudinal load is in the way" apart.
enum class TBoltAdmissibility {
    Admissible,
    OnRequest,             // not a stock item, and bolts on request are not allowed
    NotConnected,          // the connection catalogue does not join the bolt to the channel
    NotForFatigue,         // fatigue loading, and the bolt has no fatigue approval
    NotForSeismic,         // the seismic category asks for seismic values the connection lacks
    NoFireValues,          // a fire resistance, and the bolt has no resistance under fire
    LongitudinalMismatch,  // a load along the channel and a plain bolt, or a toothed bolt without one
};

// The position has a design load along the channel.
bool PositionHasLaengslast(const TPosition& position);

TBoltAdmissibility BoltAdmissibility(const TPosition& position, const TDBRail& rail, const TDBScrew& screw,
                                     const TDBScrewConnectionlist& connections, bool onRequestAllowed);

struct TBoltCatalogues {
    const TDBRailsList* rails = nullptr;
    const TDBScrewslist* screws = nullptr;
    const TDBScrewConnectionlist* connections = nullptr;
};

// The bolt the position names (TChannel::Screw) with its chosen channel (TChannel::Typ). Whether a
// bolt is a stock item is the buyer's matter, not the design's: a bolt on request passes. Admissible
// also where the position names no bolt, where the channel or the bolt is not in the catalogues,
// or where the bolt or connection catalogue was not read: other checks name those.
TBoltAdmissibility ChosenBoltAdmissibility(const TPosition& position, const TBoltCatalogues& catalogues);

// Why the position's bolt does not go with its channel, naming the position (as positionName, see
// PositionInMessage), the bolt as the papers name it and the channel as the channel list does;
// empty when ChosenBoltAdmissibility passes.
std::string ChosenBoltRefusal(const TPosition& position, const std::string& positionName,
                              const TBoltCatalogues& catalogues);
// Both answers of one check, for a caller that needs to know a bolt was refused where the refusal's
// text is empty (no language module bound).
struct TChosenBoltVerdict {
    TBoltAdmissibility admissibility = TBoltAdmissibility::Admissible;
    std::string refusal;  // as ChosenBoltRefusal
};
TChosenBoltVerdict ChosenBoltVerdict(const TPosition& position, const std::string& positionName,
                                     const TBoltCatalogues& catalogues);

// The refusals of the bolts the project's positions name, in project order: every position's, or
// only the one at onlyIndex (0-based) where that is not -1. Each position is named as
// PositionInMessage names it, by its place where printed says its name is not the one saved.
std::vector<std::string> ChosenBoltRefusals(const TProject& project, int onlyIndex,
                                            const TBoltCatalogues& catalogues,
                                            const TPrintedValuesCheck& printed);

// What follows from refused bolts where they were to be used: the program prints no such position
// until a fitting bolt is chosen; a tool makes no report or no drawing. One sentence for them all.
std::string InadmissibleBoltConsequence(TStoredDataUse use);
// The refusals, one per line, and that consequence. Empty without refusals.
std::string InadmissibleBoltsMessage(const std::vector<std::string>& refusals, TStoredDataUse use);
