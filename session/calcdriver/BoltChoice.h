#pragma once
// The bolt choice of the results overview without any window: which catalogue bolts suit the
// current channel and position, the three dependent lists (metric thread size, then finish and
// grade, then length), and which catalogue bolt the three selections name.

#include <string>
#include <vector>

#include "BoltAdmissibility.h"
#include "OverviewCatalogues.h"

class TDBRail;
class TDBScrew;

struct TBoltChoiceContext {
    const TPosition* position = nullptr;
    TOverviewCatalogues catalogues;
    bool nonLagerware = false;  // bolts on request may be chosen
    // The channel the bolts are chosen for; null: the position's current channel.
    const TDBRail* rail = nullptr;

    const TDBRail* Rail() const;  // that channel in the catalogue; null when missing
};

// Stock item (or bolts on request allowed), connected to the channel, suited to the position's
// dynamic, longitudinal, seismic and fire loads (BoltAdmissibility).
bool IsBoltAdmissible(const TBoltChoiceContext& context, const TDBScrew& screw, const TDBRail& rail);

// Finish and grade as the grade list shows them: "zp 8.8", " A4-70" for a bolt without finish.
std::string BoltGradeText(const TDBScrew& screw);
bool IsStainlessGrade(const TDBScrew& screw);
// The thread size in mm (the European row): 12 for an M12 bolt.
double MetricThreadSize(const TDBScrew& screw);
// "M12" (shortest decimal text).
std::string DiameterItemText(double threadSize);
// The bolt's length in the position's units.
double BoltLength(const TDBScrew& screw, TProductMode mode);
// "75 mm"; US imperial the catalogue's millimetres as stored and the inches, "60 mm (2.362 in)"
// (without stored millimetres the inches converted back at 25.4 mm).
std::string LengthItemText(double length, double catalogueMm, TProductMode mode);
// With a load along the channel the bolt needs a longitudinal capacity (both values above 0),
// without one it must have none (both exactly 0): so a toothed bolt is chosen exactly when needed.
bool LongitudinalCapacityFits(const TDBScrew& screw, bool hasLaengslast);

struct TChoiceList {
    std::vector<std::string> items;
    int selected = -1;  // -1: empty list
    std::string SelectedText() const { return selected >= 0 ? items[selected] : std::string(); }
};

struct TDiameterChoice {
    TChoiceList list;
    std::vector<double> sizes;  // the thread size of each item
    bool spacingHint = false;   // some bolt's diameter does not suit the load spacing
};
// Thread sizes of the admissible bolts that suit the spacing and length checks, ascending; the
// channel's default size preselected, the current one when it is offered.
TDiameterChoice FillDiameters(const TBoltChoiceContext& context, double currentDiameter);

// Grade texts of that diameter, sorted; on a galvanised channel a non-stainless grade is
// preselected, and the preferred grade when it is offered.
TChoiceList FillGrades(const TBoltChoiceContext& context, const std::string& preferredGrade,
                       const std::string& diameter);

struct TLengthChoice {
    TChoiceList list;
    std::vector<const TDBScrew*> screws;  // one bolt per distinct length, ascending
};
// Lengths of that diameter and grade; the shortest preselected, the current length when offered.
TLengthChoice FillLengths(const TBoltChoiceContext& context, const std::string& grade,
                          const std::string& diameter, double currentLength);

// The catalogue bolt the three selections name (the last matching one in catalogue order);
// empty when none fits, or a list has no selection.
std::string ChosenBoltGUID(const TBoltChoiceContext& context, const std::string& diameter,
                           const std::string& grade, const TDBScrew* lengthScrew);

// The bolt the three lists preselect for the context's channel before the engineer picks one: the
// channel's default diameter, a non-stainless grade on a galvanised channel, the shortest length.
// Empty when no admissible bolt suits the channel and position.
std::string OfferedBoltGUID(const TBoltChoiceContext& context);

// Every candidate of the position is calculated with a bolt, so that the utilisation the overview
// shows and the governing channel take the bolt's verifications in: each result gets the bolt
// offered for its channel, the current channel's result the chosen bolt where keepChosen and one
// is chosen that goes with the channel (ChosenBoltAdmissibility).
void OfferBolts(TPosition& position, const TOverviewCatalogues& catalogues, bool nonLagerware,
                bool keepChosen);

// The galvanised channel with a stainless bolt: the corrosion hint is due.
bool StainlessHintDue(const TDBRail* rail, const TDBScrew* screw);
