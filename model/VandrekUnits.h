#pragma once
// Unit conversion between the three product modes, bar-size snapping and unit labels.
//
// Every routine computes in long double (80-bit on x86-64) and returns a double, applying its
// factors in the order written in the comment: the stored imperial and metric companions of a
// value must come out bit for bit the same on every side that writes them (program, calculation
// library), so neither the order nor the precision may be "simplified".

#include <cstdint>
#include <string>

#include "CommonTypeDefs.h"

// Length, exact factor: in × 25.4, mm / 25.4.
double InchToMm(double inch);
double MmToInch(double mm);
// Length, round factor 25: used for positions along the channel and a few bracket and stirrup
// dimensions, so that 12 in reads back as 300 mm.
double InchToMmRounded(double inch);
double MmToInchRounded(double mm);
// Force: kN × 1000 × 0.224808943871; lb / 0.224808943871 / 1000.
double KNToLb(double kN);
double LbToKN(double lb);
// Moment: kNm × 1000 × 8.85074576738; lb-in / 8.85074576738 / 1000.
double KNmToLbIn(double kNm);
double LbInToKNm(double lbIn);
// Stress: N/mm² × 0.224808943871 / (1 / 645.16); psi × 4.4482216 / 645.16.
double Nmm2ToPsi(double nmm2);
double PsiToNmm2(double psi);
// Bar diameters: / 25.4 and × 25.4.
double BarDiameterMmToInch(double mm);
double BarDiameterInchToMm(double inch);

// Bar-size snapping. The US method knows the bar sizes #3 to #6 only (0.375, 0.5, 0.625 and
// 0.75 in), the metric modes the diameters 10, 12, 16 and 20 mm.
// A metric diameter to the next US bar size in inches (t = d / 25.4; <= 0.375, 0.5, 0.625, else 0.75).
double MmToBarSizeInch(double mm);
// A metric diameter to the next US bar diameter in mm (9.525, 12.7, 15.875, else 19.05).
// In both, a value within the bar-size tolerance (SameBarSize) of a threshold counts as at most
// the threshold, so a diameter that already is a bar size (the double 9.525, or 9.525 / 25.4)
// keeps its size instead of moving up one.
double SnapBarDiameterMm(double mm);
// A US bar size in inches to a metric size: 0.375 -> 10, 0.5 -> 12, 0.625 -> 16, anything else 20.
double BarSizeInchToMetricSize(double inch);
// A US bar diameter in mm to a metric size: 9.525 -> 10, 12.7 -> 12, 15.875 -> 16, anything else 20.
double BarDiameterMmToMetricSize(double mm);
// The near-equality of the two mappings above: relative 1e-16, at least 1e-16 absolute, so a
// diameter from SnapBarDiameterMm or InchToMm of a bar size matches.
bool SameBarSize(double a, double b);

// "lbs", "in", "lb-in" for pmUSA_imperial; "kN", "mm", "kNm" otherwise.
std::string ForceUnitText(TProductMode mode);
std::string LengthUnitText(TProductMode mode);
std::string MomentUnitText(TProductMode mode);

// Rounding to whole numbers is to the nearest, halves to the even neighbour, throughout
// (whole-millimetre storage, designations, money values).
double RoundHalfEven(double value);
// The same as a stored LongInt: clamped to -2147483647..2147483647, NaN gives 0.
int32_t RoundToLongInt(double value);

// The conversion kind of a value stored under the three product-mode tags (see
// TCustomParameter::SetTriple). None covers partial factors, densities and anything unit-free.
enum class TConversion : uint8_t {
    None,
    LengthExact,  // MmToInch / InchToMm
    LengthRound,  // MmToInchRounded / InchToMmRounded
    Force,        // KNToLb / LbToKN
    Moment,       // KNmToLbIn / LbInToKNm
    Stress,       // Nmm2ToPsi / PsiToNmm2
};
double MetricToImperial(double metric, TConversion conv);
double ImperialToMetric(double imperial, TConversion conv);
