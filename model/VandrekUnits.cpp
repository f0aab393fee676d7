#include "VandrekUnits.h"

#include <algorithm>
#include <cmath>

// Each routine works in long double and rounds once, to double, on return. The constants are
// long double literals on purpose: the imperial companions stored by older files were computed
// with extended-precision constants.

namespace {

using ld = long double;

bool NearBar(ld a, ld b) {
    const ld epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-16L, 1e-16L);
    return std::fabs(a - b) <= epsilon;
}

// "At most the threshold" with the bar-size tolerance: the US bar diameters are not exact in
// binary (the double 9.525 lies above the long double 9.525), and a diameter that is already a bar
// size must snap to itself, not to the next size.
bool AtMost(ld value, ld threshold) { return value <= threshold || NearBar(value, threshold); }

}  // namespace

double InchToMm(double inch) { return static_cast<double>(static_cast<ld>(inch) * 25.4L); }
double MmToInch(double mm) { return static_cast<double>(static_cast<ld>(mm) / 25.4L); }
double InchToMmRounded(double inch) { return static_cast<double>(static_cast<ld>(inch) * 25.0L); }
double MmToInchRounded(double mm) { return static_cast<double>(static_cast<ld>(mm) / 25.0L); }

double KNToLb(double kN) { return static_cast<double>(static_cast<ld>(kN) * 1000.0L * 0.224808943871L); }
double LbToKN(double lb) { return static_cast<double>(static_cast<ld>(lb) / 0.224808943871L / 1000.0L); }

double KNmToLbIn(double kNm) { return static_cast<double>(static_cast<ld>(kNm) * 1000.0L * 8.85074576738L); }
double LbInToKNm(double lbIn) {
    return static_cast<double>(static_cast<ld>(lbIn) / 8.85074576738L / 1000.0L);
}

double Nmm2ToPsi(double nmm2) {
    return static_cast<double>(static_cast<ld>(nmm2) * 0.224808943871L / (1.0L / 645.16L));
}
double PsiToNmm2(double psi) { return static_cast<double>(static_cast<ld>(psi) * 4.4482216L / 645.16L); }

double BarDiameterMmToInch(double mm) { return static_cast<double>(static_cast<ld>(mm) / 25.4L); }
double BarDiameterInchToMm(double inch) { return static_cast<double>(static_cast<ld>(inch) * 25.4L); }

double MmToBarSizeInch(double mm) {
    const ld t = static_cast<ld>(mm) / 25.4L;
    if (AtMost(t, 0.375L)) return 0.375;
    if (AtMost(t, 0.5L)) return 0.5;
    if (AtMost(t, 0.625L)) return 0.625;
    return 0.75;
}

double SnapBarDiameterMm(double mm) {
    const ld d = mm;
    if (AtMost(d, 9.525L)) return 9.525;
    if (AtMost(d, 12.7L)) return 12.7;
    if (AtMost(d, 15.875L)) return 15.875;
    return 19.05;
}

double BarSizeInchToMetricSize(double inch) {
    if (NearBar(inch, 0.375L)) return 10;
    if (NearBar(inch, 0.5L)) return 12;
    if (NearBar(inch, 0.625L)) return 16;
    return 20;
}

double BarDiameterMmToMetricSize(double mm) {
    if (NearBar(mm, 9.525L)) return 10;
    if (NearBar(mm, 12.7L)) return 12;
    if (NearBar(mm, 15.875L)) return 16;
    return 20;
}

bool SameBarSize(double a, double b) { return NearBar(a, b); }

std::string ForceUnitText(TProductMode mode) { return mode == pmUSA_imperial ? "lbs" : "kN"; }
std::string LengthUnitText(TProductMode mode) { return mode == pmUSA_imperial ? "in" : "mm"; }
std::string MomentUnitText(TProductMode mode) { return mode == pmUSA_imperial ? "lb-in" : "kNm"; }

// nearbyint in the default rounding mode rounds halves to even; std::round would not.
double RoundHalfEven(double value) { return std::nearbyint(value); }

int32_t RoundToLongInt(double value) {
    if (std::isnan(value)) return 0;
    const double r = std::nearbyint(value);
    if (r >= 2147483647.0) return 2147483647;
    if (r <= -2147483647.0) return -2147483647;
    return static_cast<int32_t>(r);
}

double MetricToImperial(double metric, TConversion conv) {
    switch (conv) {
        case TConversion::LengthExact:
            return MmToInch(metric);
        case TConversion::LengthRound:
            return MmToInchRounded(metric);
        case TConversion::Force:
            return KNToLb(metric);
        case TConversion::Moment:
            return KNmToLbIn(metric);
        case TConversion::Stress:
            return Nmm2ToPsi(metric);
        case TConversion::None:
            break;
    }
    return metric;
}

double ImperialToMetric(double imperial, TConversion conv) {
    switch (conv) {
        case TConversion::LengthExact:
            return InchToMm(imperial);
        case TConversion::LengthRound:
            return InchToMmRounded(imperial);
        case TConversion::Force:
            return LbToKN(imperial);
        case TConversion::Moment:
            return LbInToKNm(imperial);
        case TConversion::Stress:
            return PsiToNmm2(imperial);
        case TConversion::None:
            break;
    }
    return imperial;
}
