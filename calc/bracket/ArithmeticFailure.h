#pragma once
// The bracket calculation's failure path. A load case ends as soon as a quotient has no value
// (a zero divisor) or a result is not a finite number; the caller turns that into the load
// case's failure code. Checking each divisor where it is used keeps inf and NaN forces from ever
// reaching a bolt, a pressure point or a channel load.

#include <cmath>
#include <stdexcept>

class TArithmeticFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A magnitude within the tolerance counts as zero (a divisor so small that the quotient has no value).
inline bool IsZero(double value, double tolerance) { return std::fabs(value) <= tolerance; }

// numerator / denominator; a zero denominator is a failure whatever the numerator.
inline double CheckedDivide(double numerator, double denominator, const char* what) {
    if (denominator == 0.0) throw TArithmeticFailure(what);
    const double q = numerator / denominator;
    if (!std::isfinite(q)) throw TArithmeticFailure(what);
    return q;
}

// The value itself when it is a finite number.
inline double RequireFinite(double value, const char* what) {
    if (!std::isfinite(value)) throw TArithmeticFailure(what);
    return value;
}
