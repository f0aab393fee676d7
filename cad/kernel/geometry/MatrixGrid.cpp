#include "MatrixGrid.h"

#include <charconv>
#include <cmath>

namespace {

constexpr int kSignificantDigits = 5;
constexpr int kDecimals = 8;

// to_chars works without the process locale, so the point is always '.' here.
std::string Chars(double Value, std::chars_format Format, int Precision) {
    // Enough for any double in fixed notation (309 integer digits) and its decimals.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value, Format, Precision);
    return result.ec == std::errc{} ? std::string(buffer, result.ptr) : std::string();
}

}  // namespace

std::string MatrixCellText(double Value, const std::string& DecimalSeparator) {
    if (std::isnan(Value)) return "NAN";
    if (std::isinf(Value)) return Value > 0 ? "INF" : "-INF";
    // Rounded to the significant digits first, then written with the fixed decimals.
    double rounded = 0.0;
    const std::string significant = Chars(Value, std::chars_format::scientific, kSignificantDigits - 1);
    std::from_chars(significant.data(), significant.data() + significant.size(), rounded);
    std::string text = Chars(rounded, std::chars_format::fixed, kDecimals);
    // A negative value too small for the decimals reads as zero, not as "-0.00000000".
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    if (const size_t point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, DecimalSeparator);
    return text;
}
