/*
 * Answers both list queries by one linear scan that leaves the values unchanged.
 */
#include "ValueDoubleList.h"

#include <cmath>

double TValueDoublelist::MinValue() const {
    if (items_.empty()) return 2147483647.0;
    double result = items_.front();
    for (const double v : items_) {
        if (v < result) result = v;
    }
    return result;
}

int TValueDoublelist::AnzahlValuesUngleichNull() const {
    constexpr double kZeroTolerance = 1e-12;
    int n = 0;
    for (const double v : items_) {
        // Strictly greater, so a value of exactly 1e-12 counts as zero.
        if (std::fabs(v) > kZeroTolerance) ++n;
    }
    return n;
}
