#include "FormulaTextsUS.h"

#include "NumberFormat.h"

namespace {
std::string FormatCheck(const char* number, const std::string& actingSymbol, double acting, const std::string& unit,
                        const std::string& resistanceSymbol, double resistance) {
    const std::string format = std::string("%s = ") + number + " %s %s %s = " + number + " %s";
    return FormatText(format, {actingSymbol, acting, unit, std::string(acting <= resistance ? "\u2264" : ">"),
                               resistanceSymbol, resistance, unit});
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
    if ((seismic != seiOptionB && seismic != seiOptionC) || !about20PercentSeismicN) return "";
    return FormatText("%.2f \u00B7 ", {0.75});
}
