#pragma once

#include <cmath>
#include <limits>

// The layout rules truncate products of whole pixels or points with fractions. The results at the
// boundaries (10 x 0.6 gives 5, 9 x 2/3 gives 6) depend on the products being formed in the 80-bit
// extended format with its 64-bit mantissa, and on the constant factors being held at that precision.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the formula layout needs the 80-bit extended format for long double (x86-64)");

namespace formula_arith {

// Constant factors at 64-bit mantissa precision. Two thirds and one third round upward in their
// last place, so that multiples of three divide exactly.
inline constexpr long double kTenth = 0.1L;
inline constexpr long double kFifth = 0.2L;
inline constexpr long double kTwoFifths = 0.4L;
inline constexpr long double kHalf = 0.5L;
inline constexpr long double kFourFifths = 0.8L;
inline constexpr long double kOneAndHalf = 1.5L;
inline constexpr long double kTwoThirds = 2.0L / 3.0L;
inline constexpr long double kOneThird = 1.0L / 3.0L;

// Trunc(value x factor), the product formed in extended precision.
inline int TruncTimes(int value, long double factor) {
    return static_cast<int>(std::trunc(static_cast<long double>(value) * factor));
}

// A stored ratio is a double (0.6 lies slightly below 0.6); it is widened, never rounded.
inline int TruncTimesRatio(int value, double ratio) {
    return TruncTimes(value, static_cast<long double>(ratio));
}

// Nearest whole number, halves to the even neighbour (under the default rounding mode).
inline int RoundHalfEven(long double value) { return static_cast<int>(std::nearbyintl(value)); }

inline int RoundHalfEvenTimes(int value, long double factor) {
    return RoundHalfEven(static_cast<long double>(value) * factor);
}

}  // namespace formula_arith
