/*
 * Takes the smaller of resistance and cap, but only under fatigue-relevant loads.
 */
#include "CheckConventions.h"

#include <algorithm>
#include <cmath>

#include "CommonTypeDefs.h"

double FatigueCapped(double resistance, bool fatigueRelevant, double cap) {
    return fatigueRelevant ? std::min(resistance, cap) : resistance;
}
