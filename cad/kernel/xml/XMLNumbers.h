#pragma once
// Number texts of the CAD XML forms, independent of the process locale: '.' as the decimal
// separator, up to 15 significant digits, fixed notation for ordinary magnitudes and scientific
// notation such as "1E-6" for very small or very large ones.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace CADUtilities {

std::string FloatToXMLText(double x);
// The whole text must be a number: "0,5" or "1.5x" give nothing.
std::optional<double> XMLTextToFloat(std::string_view text);
std::string IntToXMLText(int64_t n);
// A decimal 32-bit integer, optionally signed; nothing for anything else.
std::optional<int32_t> XMLTextToInt(std::string_view text);

}  // namespace CADUtilities
