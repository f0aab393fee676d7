#pragma once
// What a section builder of the statics report reads, handed over by the module at every output
// run: the position, its calculation result and governing load position, the catalogue rows of its
// channel and bolt, the utilisation limit, and the sink its rows go to. The builders are small
// classes over it, one per section; none of them keeps anything between runs.

#include "ReportRows.h"

class TPosition;
class TResult;
class TCustomLaststellung;
class TDBRail;
class TDBScrew;
class TDBRailsList;
class TDBRailsLengthlist;
class TNachweis;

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

    // Whether a utilisation in percent passes: up to 100 %, or up to 105 % with the option.
    bool IsWithinLimit(double eta) const { return limit == 105 ? eta <= 105 : eta <= 100; }
};

// The bearing-pressure check of a governing load position; null for none or another kind.
const TNachweis* BearingPressureCheckOf(const TCustomLaststellung* governing);
