#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Number text of reports and result tables, independent of the user's locale: '.' is always the
// decimal separator, and a process locale set by the toolkit (which would turn printf's 103.50 into
// 103,50) changes nothing.
//
// FormatText follows the format strings the language tables carry:
//   %d, %s, %%, %f and %.Nf, each with an optional '-' (left-justify) and a minimum width.
//   %f without a precision prints two decimals, so "%2f" gives "103.50" (width 2, not six decimals).
//   Halves round to even on the exact binary value (0.125 -> "0.12", 2.5 with %.0f -> "2").
//   A conversion with no argument left prints nothing; a surplus argument is ignored; an argument of
//   the wrong kind is printed as it stands (a number for %s, a rounded number for %d).
// FormatFloat follows the masks "0", "0.0", "0.00", "0.#", "0.##", "0.###": '0' places always print,
//   '#' places only when they are not trailing zeros; a result of zero prints without a sign.
using FormatArg = std::variant<long long, double, std::string>;

std::string FormatText(std::string_view format, const std::vector<FormatArg>& args);
std::string FormatFloat(std::string_view mask, double value);

// The value with exactly `decimals` places (0 to 15), halves to even, '.' as separator; "NAN", "INF"
// and "-INF" for values that are not finite.
std::string FormatFixed(double value, int decimals);
