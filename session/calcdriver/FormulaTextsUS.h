#pragma once
// The formula texts and symbol decorations of the US verification rows.

#include <string>

#include "PraxorTypeDefs.h"

// "%s = %.0f %s ≤ %s = %.0f %s" (">" when acting exceeds resistance); units "lbs" or "lbs-in".
std::string FormatCheckUSImperial(const std::string& actingSymbol, double acting, const std::string& unit,
                                  const std::string& resistanceSymbol, double resistance);
// As the European text, two decimals; units "kN" or "Nm".
std::string FormatCheckUSMetric(const std::string& actingSymbol, double acting, const std::string& unit,
                                const std::string& resistanceSymbol, double resistance);

// "Ω" after an acting symbol under seismic option D when more than 20 % of that direction's load
// is seismic; otherwise empty.
std::string OmegaSuffix(TSeismicType seismic, bool about20PercentSeismic);
// "0.75 · " (middle dot U+00B7) before the pull-out and concrete cone resistances under seismic
// options B and C when more than 20 % of the tension is seismic; otherwise empty.
std::string SeismicFactorPrefix(TSeismicType seismic, bool about20PercentSeismicN);
