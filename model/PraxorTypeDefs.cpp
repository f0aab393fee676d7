/*
 * Resets interaction results and reduces each record to its governing value.
 */
#include "PraxorTypeDefs.h"

#include <algorithm>

void InitInteraktionResultEU(TInteraktionResultEU& r) { r = TInteraktionResultEU{}; }

void InitInteraktionResultUS(TInteraktionResultUS& r) { r = TInteraktionResultUS{}; }

double GetMaxInteraktionEU(const TInteraktionResultEU& r) {
    // Values 0.4, 0.9, 0.7 and 0 give 0.9; a freshly initialised record gives 0.
    return std::max({r.ValueAnchorBeton, r.ValueAnchorStahl, r.ValueLoadRail, r.ValueLoadScrew});
}

double GetMaxInteraktionUS(const TInteraktionResultUS& r) {
    return std::max({r.ValueAnchorBeton, r.ValueAnchorStahl, r.ValueAnchorConnectionStahl, r.ValueLoadRail,
                     r.ValueLoadScrew});
}
