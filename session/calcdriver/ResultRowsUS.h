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

// One verification row of an anchor, shown or not: its name (text id and suffix), when it is shown,
// its kind, its symbols in the formula markup (the reports' symbols), and the check with its acting
// and resistance values. The results overview and the short report's anchor lines list an
// anchor's checks from these.
struct TAnchorRowUS {
    // Which seismic flag puts Ω on the acting symbol (V: either shear flag).
    enum class TDirection { N, Vx, Vy, V };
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

// The acting symbol with the Ω of its direction's seismic share.
std::string ActingSymbolUS(const TAnchorRowUS& row, const TRowContextUS& context);

// One verification row of a load point, as the anchor's: the results overview and the short
// report's load-point lines list a load point's checks from these.
struct TPointRowUS {
    int textId;
    const char* textSuffix;
    TNachweistyp kind;
    const char* actingSymbol;
    TAnchorRowUS::TDirection direction;
    const char* resistanceSymbol;
    bool moment;  // lb-in or Nm instead of lbs or kN
    const TNachweis* check;
    double acting;
    double resistance;
    bool alongChannel = false;  // its resistance is the catalogue's value along the channel
};

// The load point's rows in their fixed order: lip, bolt, channel bending, bolt shear X then Y, the
// lip pair the record chose (Y then X), lever arm Y then X.
std::vector<TPointRowUS> PointRowsUS(const TDesignLoadUS& load, const TInteraktionResultUS& record);
std::string ActingSymbolUS(const TPointRowUS& row, const TRowContextUS& context);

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
