/*
 * Converts numbers to and from the XML texts with to_chars and from_chars, which ignore the
 * locale. Writing first obtains the rounded digits and the exponent, then lays them out in fixed
 * or scientific notation; reading accepts a text only when it is used up completely.
 */
#include "XMLNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace CADUtilities {

namespace {

// A decimal number of up to 15 digits survives a trip through a double; the reverse can need 17,
// so reading back may differ in the last bits.
constexpr int SignificantDigits = 15;
// Fixed notation from 1E-5 up to 15 digits before the point, as the number texts always were.
constexpr int SmallestFixedExponent = -5;

}  // namespace

// Traced for -2.25: to_chars gives "-2.25000000000000e+00", the digits shrink to "225", the
// exponent is 0, and one integer digit gives "-2.25". Negative zero is written as "0".
std::string FloatToXMLText(double x) {
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
    if (x == 0.0) return "0";
    char buffer[64];
    // d.dddddddddddddde[+-]xx: the 15 significant digits and the decimal exponent.
    const auto res = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific,
                                   SignificantDigits - 1);
    std::string_view s(buffer, static_cast<size_t>(res.ptr - buffer));
    const bool negative = s.front() == '-';
    if (negative) s.remove_prefix(1);
    const size_t e = s.find('e');
    int exponent = 0;
    // from_chars refuses a plus sign, so it is skipped; a minus stays and is parsed.
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
    std::string digits;
    for (char c : s.substr(0, e))
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent >= SmallestFixedExponent && exponent < SignificantDigits) {
        if (exponent < 0) {
            out += "0.";
            // For 1E-5 the digits are "1" and the exponent is -5, so four zeros give "0.00001".
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const size_t intDigits = static_cast<size_t>(exponent) + 1;
            // Trailing zeros were stripped from the digits and are put back here: 100 has the
            // digits "1" and needs three integer digits.
            if (digits.size() <= intDigits) {
                out += digits;
                out.append(intDigits - digits.size(), '0');
            } else {
                out += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
            }
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += "E" + std::to_string(exponent);
    return out;
}

std::optional<double> XMLTextToFloat(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-1" would lose its plus and read as -1.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    if (text == "NAN") return std::nan("");
    if (text == "INF") return HUGE_VAL;
    if (text == "-INF") return -HUGE_VAL;
    double value = 0.0;
    const auto res =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Fails on leftover characters, as in "1.5x", and on values outside the range of a double,
    // such as "1E400".
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string IntToXMLText(int64_t n) { return std::to_string(n); }

std::optional<int32_t> XMLTextToInt(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    int32_t value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace CADUtilities
