/*
 * Finds the extremes of a list of doubles, with fixed sentinels answering for an empty one.
 */
#include "CommonTypeDefs.h"

#include <algorithm>
#include <cmath>

double TGenericDoubleList::MaxValue() const {
    if (empty()) return kMaxValueOfEmpty;
    return *std::max_element(begin(), end());
}

double TGenericDoubleList::MinValue() const {
    if (empty()) return kMinValueOfEmpty;
    return *std::min_element(begin(), end());
}
