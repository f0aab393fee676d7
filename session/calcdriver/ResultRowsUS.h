#pragma once
// The US rows below the governing load position: anchors, load points and the fatigue check.

#include "ResultRowsEU.h"

class TAnchorLoadUS;
class TDesignLoadUS;
class TDynamicUS;

struct TRowContextUS {
    int limit = 100;
    TBemessungsvorschrift rules = bvCEN;
    bool imperial = true;  // lbs and whole numbers; else kN and two decimals
    TSeismicType seismic = seiNone;
    // More than 20 % of the load position's tension, X shear, Y shear is seismic.
    bool seismicN = false, seismicVx = false, seismicVy = false;
};

// The row "Load point n" with its performed steel checks (lip, bolt, channel bending, bolt shear
// X then Y, lip shear Y then X and lever arm Y then X, the lip pair chosen by the record) and the
// load-point and bolt interactions. Returns the larger of the load's utilisation and the steel
// rows' values.
double AddDesignLoadUS(TResultRow& parent, int index, double channelMax, const TDesignLoadUS& load,
                       const TRowContextUS& context);

// Which seismic flag of the context puts Ω on a row's acting symbol: that of the tension, of the
// X shear or of the Y shear.
enum class TSeismicDirection { N, Vx, Vy };
bool SeismicFlag(TSeismicDirection direction, const TRowContextUS& c);

// One verification row of an anchor, shown or not: its name (text id and suffix), when it is shown,
// its kind, the overview's plain symbols, and the check with its acting and resistance values.
// The results overview and the short report's anchor lines list an anchor's checks from these.
struct TAnchorRowUS {
    using TDirection = TSeismicDirection;
    int textId;
    std::string textSuffix;
    TShownWhen shownWhen;
    TNachweistyp kind;
    const char* actingSymbol;
    TDirection direction;
    std::string resistanceSymbol;
    const TNachweis* check;  // null: the record chose neither object of a pair
    double acting;
    double resistance;
};

// The anchor's rows in their fixed order (below), each pair's object as `record` chose it.
std::vector<TAnchorRowUS> AnchorRowsUS(const TAnchorLoadUS& load, const TInteraktionResultUS& record,
                                       const TRowContextUS& context);

// The row "Anchor n" with its performed checks in the fixed order: steel, anchor-channel
// connection, pull-out, cone or the supplementary tension reinforcement (whichever governs),
// anchor steel shear Y then X and connection shear Y then X (each pair by the record's choice),
// pry-out, the four edge rows (c1 ones only without governing shear reinforcement), the AC 232
// reinforcement rows, then the steel, connection and concrete interactions. Returns the anchor's
// utilisation for its group.
double AddAnchorLoadUS(TResultRow& parent, int index, double channelMax, const TAnchorLoadUS& load,
                       const TRowContextUS& context);

// The fatigue rows βN, βV and η with "req ΔN" / "req ΔV" as the resistances, in the units of the
// mode. Returns the largest of βN (negative taken as 0), βV and η.
double AddDynamicUS(TResultRow& group, double channelMax, const TDynamicUS& check,
                    const TFatigueRanges& ranges, const TRowContextUS& context);
