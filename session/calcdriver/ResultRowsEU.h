#pragma once
// The European rows below the governing load position: one row per anchor with its
// verifications.

#include <vector>

#include "AnchorRowShown.h"
#include "ResultRows.h"

class TAnchorLoadEU;
class TDesignLoadEU;
class TDynamicEU;
class TNachweis;

// What every row of one channel is formed with.
struct TRowContext {
    int limit = 100;  // 100 or 105
    TBemessungsvorschrift rules = bvCEN;
    bool fire = false;  // a fire resistance duration is set: resistance symbols take ",fi"
};

// One verification row of an anchor, shown or not: its name (text id and suffix), when it is shown,
// its kind, its symbols in the formula markup (the reports' symbols, the resistance's without the
// fire suffix), and the check with its acting and resistance values. The results overview and the
// short report's anchor lines list an anchor's checks from these.
struct TAnchorRowEU {
    int textId;
    const char* textSuffix;
    TShownWhen shownWhen;
    TNachweistyp kind;
    const char* actingSymbol;
    const char* resistanceSymbol;
    const TNachweis* check;
    double acting;
    double resistance;
};

// The anchor's rows in their fixed order (below).
std::vector<TAnchorRowEU> AnchorRowsEU(const TAnchorLoadEU& load);

// One verification row of a load point, as the anchor's; `unit` "kN", or "Nm" for the moment.
struct TPointRowEU {
    int textId;
    const char* textSuffix;
    TNachweistyp kind;
    const char* actingSymbol;
    const char* resistanceSymbol;
    const char* unit;
    const TNachweis* check;
    double acting;
    double resistance;
    bool alongChannel;  // its resistance is the catalogue's value along the channel
};

// The load point's rows in their fixed order (below at AddDesignLoadEU).
std::vector<TPointRowEU> PointRowsEU(const TDesignLoadEU& load);

// The row "Anchor n" (n = index + 1) under `parent` with one row per performed verification of
// the anchor, in the fixed order: steel, anchor-channel connection, pull-out, concrete cone or
// the supplementary reinforcement (whichever governs tension), the shear rows Y then X, pry-out,
// the four edge rows (c1 ones only without governing reinforcement), and the shear reinforcement
// rows, then the steel and concrete interactions. Returns the anchor's utilisation for its group.
double AddAnchorLoadEU(TResultRow& parent, int index, double channelMax, const TAnchorLoadEU& load,
                       const TRowContext& context);

// The row "Load point n" with its performed steel checks (lip, bolt, channel bending, bolt shear
// X then Y, lip shear X then Y, lever arm X then Y) and the load-point and bolt interactions.
// Returns the larger of the load's utilisation and the steel rows' values.
double AddDesignLoadEU(TResultRow& parent, int index, double channelMax, const TDesignLoadEU& load,
                       const TRowContext& context);

// The acting stress ranges (the larger of the characteristic range and the anchors' largest) and
// the channel's admissible ranges, kN.
struct TFatigueRanges {
    double deltaN = 0, deltaV = 0;
    double admissibleN = 0, admissibleV = 0;
};

// The fatigue rows βN, βV and η under the group "Dynamic loads" (no fire suffix). Returns the
// largest of βN (negative taken as 0), βV and η.
double AddDynamicEU(TResultRow& group, double channelMax, const TDynamicEU& check, const TFatigueRanges& ranges,
                    int limit);
