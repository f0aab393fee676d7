/*
 * Builds text fragments for the US checks: the line comparing an acting value with its resistance,
 * and the seismic marks chosen by the seismic option.
 */
#include "FormulaTextsUS.h"

#include <cstdio>

namespace {
std::string FormatCheck(const char* number, const std::string& actingSymbol, double acting, const std::string& unit,
                        const std::string& resistanceSymbol, double resistance) {
    // With "%.0f" this becomes "%s = %.0f %s %s %s = %.0f %s"; the arguments below must keep that
    // order and type.
    const std::string format = std::string("%s = ") + number + " %s %s %s = " + number + " %s";
    char text[512];
    // The sign compares the unrounded values, so 10.4 against 10.2 under "%.0f" prints as "10 >
    // 10".
    std::snprintf(text, sizeof text, format.c_str(), actingSymbol.c_str(), acting, unit.c_str(),
                  acting <= resistance ? "\u2264" : ">", resistanceSymbol.c_str(), resistance, unit.c_str());
    return text;
}
}  // namespace

std::string FormatCheckUSImperial(const std::string& actingSymbol, double acting, const std::string& unit,
                                  const std::string& resistanceSymbol, double resistance) {
    return FormatCheck("%.0f", actingSymbol, acting, unit, resistanceSymbol, resistance);
}

std::string FormatCheckUSMetric(const std::string& actingSymbol, double acting, const std::string& unit,
                                const std::string& resistanceSymbol, double resistance) {
    return FormatCheck("%.2f", actingSymbol, acting, unit, resistanceSymbol, resistance);
}

std::string OmegaSuffix(TSeismicType seismic, bool about20PercentSeismic) {
    return seismic == seiOptionD && about20PercentSeismic ? "\u03A9" : "";
}

std::string SeismicFactorPrefix(TSeismicType seismic, bool about20PercentSeismicN) {
    // Only options B and C with the flag set get the factor; otherwise the empty prefix leaves the
    // formula unchanged.
    if ((seismic != seiOptionB && seismic != seiOptionC) || !about20PercentSeismicN) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f \u0387 ", 0.75);
    return text;
}
