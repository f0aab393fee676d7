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

bool ModelSameValue(double a, double b) {
    const double epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    if (a > b) return a - b <= epsilon;
    return b - a <= epsilon;
}

bool ModelIsZero(double a) { return std::fabs(a) <= 1e-12; }

bool ModelGreater(double a, double b) { return a > b && !ModelSameValue(a, b); }

bool ModelLess(double a, double b) { return a < b && !ModelSameValue(a, b); }
