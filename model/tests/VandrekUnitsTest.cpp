/*
 * Holds the unit conversions, the snapping of bar diameters, the unit texts and the half-to-even
 * rounding to fixed expected numbers. The tables follow one pattern: a row struct carries a name,
 * an input and the expected result, a TEST_P body checks one row, and CaseNamer supplies the test
 * name. Conversion and snapping rows also carry the routine to call, so one body serves many
 * routines. Plain tests cover the two inch factors, the choice of routine by TConversion and the
 * rounding limits. No state passes between the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CaseNamer.h"
#include "VandrekUnits.h"

namespace vandrek_units_test {

namespace {

// Expected values are hand calculations; each row's comment gives the formula. DOUBLE_EQ allows
// 4 ulps, which the single final rounding of the long double computation stays well inside.

struct ConversionCase {
    // Must differ from row to row, since gtest refuses two tests of one name in a suite. The texts
    // contain spaces and dots, which gtest does not allow in test names, so they go through
    // CaseNamer.
    std::string name;
    std::function<double(double)> convert;
    double input;
    double expected;
};

// gtest prints a failing row through this operator; without it the report would show the struct's
// raw bytes. It has to stay in the struct's namespace, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const ConversionCase& c) { return os << c.name; }

class Conversions : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Conversions, HandCalculatedValue) {
    EXPECT_DOUBLE_EQ(GetParam().convert(GetParam().input), GetParam().expected);
}

// The way back is fed a literal, not the output of the way forth, so two errors that cancel each
// other still show.
INSTANTIATE_TEST_SUITE_P(
    VandrekUnits, Conversions,
    ::testing::ValuesIn(std::vector<ConversionCase>{
        {"KNToLb of 1", KNToLb, 1.0, 224.808943871},               // 1 * 1000 * 0.224808943871
        {"LbToKN back", LbToKN, 224.808943871, 1.0},               // 224.808943871 / 0.224808943871 / 1000
        {"KNmToLbIn of 1", KNmToLbIn, 1.0, 8850.74576738},         // 1 * 1000 * 8.85074576738
        {"LbInToKNm back", LbInToKNm, 8850.74576738, 1.0},         // 8850.74576738 / 8.85074576738 / 1000
        {"MmToInch of 300", MmToInch, 300.0, 11.811023622047244},  // 300 / 25.4
        {"MmToInchRounded of 300", MmToInchRounded, 300.0, 12.0},  // 300 / 25
        {"InchToMmRounded of 12", InchToMmRounded, 12.0, 300.0},   // 12 * 25
        {"InchToMmRounded of 4", InchToMmRounded, 4.0, 100.0},     // 4 * 25
        {"InchToMmRounded of 2", InchToMmRounded, 2.0, 50.0},      // 2 * 25
        {"InchToMm of 6", InchToMm, 6.0, 152.4},                   // 6 * 25.4
        {"MmToInch of 152.4", MmToInch, 152.4, 6.0},               // 152.4 / 25.4
        {"Nmm2ToPsi of 1", Nmm2ToPsi, 1.0, 145.03773822781436},    // 0.224808943871 * 645.16
        {"PsiToNmm2 of 645.16", PsiToNmm2, 645.16, 4.4482216},     // 645.16 * 4.4482216 / 645.16
        {"BarDiameterMmToInch of 25.4", BarDiameterMmToInch, 25.4, 1.0},  // 25.4 / 25.4
        {"BarDiameterInchToMm of 0.5", BarDiameterInchToMm, 0.5, 12.7},   // 0.5 * 25.4
    }),
    CaseNamer());

TEST(VandrekUnits, ExactAndRoundLengthFactorsDiffer) {
    EXPECT_EQ(MmToInchRounded(300), 12.0);
    // The bounds enclose 300 / 25.4 = 11.81102 and shut out 12, so a mix-up of the two factors
    // fails here.
    EXPECT_GT(MmToInch(300), 11.811);
    EXPECT_LT(MmToInch(300), 11.812);
}

// The same six kinds run in both directions. The lengths tell the two inch factors apart: 254
// gives 10 only with 25.4, and 250 gives 10 only with 25.
TEST(VandrekUnits, ConversionKindsPickTheirRoutine) {
    EXPECT_DOUBLE_EQ(MetricToImperial(254, TConversion::LengthExact), 10.0);         // 254 / 25.4
    EXPECT_DOUBLE_EQ(MetricToImperial(250, TConversion::LengthRound), 10.0);         // 250 / 25
    EXPECT_DOUBLE_EQ(MetricToImperial(2, TConversion::Force), 449.617887742);        // 2 * 224.808943871
    EXPECT_DOUBLE_EQ(MetricToImperial(2, TConversion::Moment), 17701.49153476);      // 2 * 8850.74576738
    EXPECT_DOUBLE_EQ(MetricToImperial(2, TConversion::Stress), 290.07547645562872);  // 2 * 145.0377...
    EXPECT_EQ(MetricToImperial(1.35, TConversion::None), 1.35);
    EXPECT_DOUBLE_EQ(ImperialToMetric(10, TConversion::LengthExact), 254.0);
    EXPECT_DOUBLE_EQ(ImperialToMetric(10, TConversion::LengthRound), 250.0);
    EXPECT_DOUBLE_EQ(ImperialToMetric(449.617887742, TConversion::Force), 2.0);
    EXPECT_DOUBLE_EQ(ImperialToMetric(17701.49153476, TConversion::Moment), 2.0);
    // Not the reverse of the stress check above: the two directions use separately written
    // factors, 0.224808943871 and 4.4482216, whose product is not exactly 1. An input of 645.16
    // cancels the area factor and leaves the bare 4.4482216.
    EXPECT_DOUBLE_EQ(ImperialToMetric(645.16, TConversion::Stress), 4.4482216);
    EXPECT_EQ(ImperialToMetric(1.6, TConversion::None), 1.6);
}

// ---- bar-size snapping -----------------------------------------------------------------------

struct SnapCase {
    std::string name;
    std::function<double(double)> snap;
    double input;
    double expected;
};

std::ostream& operator<<(std::ostream& os, const SnapCase& c) { return os << c.name; }

class BarSnapping : public ::testing::TestWithParam<SnapCase> {};

// Exact equality on purpose: a snapped diameter has to be the listed size itself, not a value near
// it.
TEST_P(BarSnapping, Table) { EXPECT_EQ(GetParam().snap(GetParam().input), GetParam().expected); }

// Snapping takes the smallest of 0.375, 0.5, 0.625 and 0.75 in that is not below the diameter, and
// 0.75 for larger ones: 25 mm is 0.984 in and still gives 0.75. The way back to metric looks for a
// matching size and falls to 20 mm without one. Rows that nest one routine in another show that a
// round trip need not return its input: 16 mm becomes 0.75 in and then 20 mm.
INSTANTIATE_TEST_SUITE_P(
    VandrekUnits, BarSnapping,
    ::testing::ValuesIn(std::vector<SnapCase>{
        {"8 mm to #3", MmToBarSizeInch, 8, 0.375},    // 8 / 25.4 = 0.315 <= 0.375
        {"10 mm to #4", MmToBarSizeInch, 10, 0.5},    // 0.394 <= 0.5
        {"12 mm to #4", MmToBarSizeInch, 12, 0.5},    // 0.472 <= 0.5
        {"15 mm to #5", MmToBarSizeInch, 15, 0.625},  // 0.591 <= 0.625
        {"16 mm to #6", MmToBarSizeInch, 16, 0.75},   // 0.630 > 0.625
        {"25 mm to #6", MmToBarSizeInch, 25, 0.75},   // everything larger
        // A bar diameter keeps its own size, although the double 9.525 lies above the exact value.
        {"9.525 mm stays #3", MmToBarSizeInch, 9.525, 0.375},    // 9.525 / 25.4 = 0.375
        {"12.7 mm stays #4", MmToBarSizeInch, 12.7, 0.5},        // 12.7 / 25.4 = 0.5
        {"15.875 mm stays #5", MmToBarSizeInch, 15.875, 0.625},  // 15.875 / 25.4 = 0.625
        {"19.05 mm stays #6", MmToBarSizeInch, 19.05, 0.75},
        {"9.6 mm to #4", MmToBarSizeInch, 9.6, 0.5},  // 0.378 > 0.375
        {"snap 9 mm", SnapBarDiameterMm, 9, 9.525},   // 9 <= 9.525
        {"snap 9.525 mm stays", SnapBarDiameterMm, 9.525, 9.525},
        {"snap 9.6 mm", SnapBarDiameterMm, 9.6, 12.7},  // 9.525 < 9.6 <= 12.7
        {"snap 12.7 mm stays", SnapBarDiameterMm, 12.7, 12.7},
        {"snap 15.875 mm stays", SnapBarDiameterMm, 15.875, 15.875},
        {"snap InchToMm of #3 stays", SnapBarDiameterMm, InchToMm(0.375), 9.525},
        {"snap 13 mm", SnapBarDiameterMm, 13, 15.875},  // 12.7 < 13 <= 15.875
        {"snap 20 mm", SnapBarDiameterMm, 20, 19.05},   // everything larger
        {"#3 to 10 mm", BarSizeInchToMetricSize, 0.375, 10},
        {"#4 to 12 mm", BarSizeInchToMetricSize, 0.5, 12},
        {"#5 to 16 mm", BarSizeInchToMetricSize, 0.625, 16},
        {"#6 to 20 mm", BarSizeInchToMetricSize, 0.75, 20},
        {"0.4 in matches nothing, 20 mm", BarSizeInchToMetricSize, 0.4, 20},
        {"9.525 mm to 10 mm", BarDiameterMmToMetricSize, 9.525, 10},
        {"12.7 mm to 12 mm", BarDiameterMmToMetricSize, 12.7, 12},
        {"15.875 mm to 16 mm", BarDiameterMmToMetricSize, 15.875, 16},
        {"19.05 mm to 20 mm", BarDiameterMmToMetricSize, 19.05, 20},
        {"13 mm matches nothing, 20 mm", BarDiameterMmToMetricSize, 13, 20},
        // The near-equality must accept diameters that come out of the other routines.
        {"InchToMm of #3 to 10 mm", BarDiameterMmToMetricSize, InchToMm(0.375), 10},
        {"InchToMm of #4 to 12 mm", BarDiameterMmToMetricSize, InchToMm(0.5), 12},
        {"InchToMm of #5 to 16 mm", BarDiameterMmToMetricSize, InchToMm(0.625), 16},
        {"snapped 13 mm to 16 mm", BarDiameterMmToMetricSize, SnapBarDiameterMm(13), 16},
        {"16 mm over #6 back to 20 mm", BarSizeInchToMetricSize, MmToBarSizeInch(16), 20},
        {"12 mm over #4 back to 12 mm", BarSizeInchToMetricSize, MmToBarSizeInch(12), 12},
    }),
    CaseNamer());

// ---- unit texts and rounding -----------------------------------------------------------------

struct UnitTextCase {
    std::string name;
    TProductMode mode;
    const char* force;
    const char* length;
    const char* moment;
};

std::ostream& operator<<(std::ostream& os, const UnitTextCase& c) { return os << c.name; }

class UnitTexts : public ::testing::TestWithParam<UnitTextCase> {};

TEST_P(UnitTexts, PerMode) {
    EXPECT_EQ(ForceUnitText(GetParam().mode), GetParam().force);
    EXPECT_EQ(LengthUnitText(GetParam().mode), GetParam().length);
    EXPECT_EQ(MomentUnitText(GetParam().mode), GetParam().moment);
}

// US metric shares its texts with Europe, so only the imperial row catches a routine that ignores
// the mode.
INSTANTIATE_TEST_SUITE_P(VandrekUnits, UnitTexts,
                         ::testing::ValuesIn(std::vector<UnitTextCase>{
                             {"Europe", pmEurope, "kN", "mm", "kNm"},
                             {"US imperial", pmUSA_imperial, "lbs", "in", "lb-in"},
                             {"US metric", pmUSA_metric, "kN", "mm", "kNm"},
                         }),
                         CaseNamer());

TEST(VandrekUnits, RoundingIsHalfToEven) {
    // A half goes to the even neighbour: 152.5 lies between 152 and 153 and gives 152, while 153.5
    // gives 154.
    EXPECT_EQ(RoundHalfEven(152.5), 152.0);
    EXPECT_EQ(RoundHalfEven(153.5), 154.0);
    EXPECT_EQ(RoundHalfEven(-2.5), -2.0);
    EXPECT_EQ(RoundHalfEven(152.4), 152.0);
    EXPECT_EQ(RoundToLongInt(2.5), 2);
    EXPECT_EQ(RoundToLongInt(3.5), 4);
    // 3e9 does not fit a 32-bit integer and saturates. The lower limit is -2147483647, one above
    // the smallest 32-bit value, so both limits have the same magnitude.
    EXPECT_EQ(RoundToLongInt(3e9), 2147483647);
    EXPECT_EQ(RoundToLongInt(-3e9), -2147483647);
    // NaN compares false with both limits, so clamping alone would not catch it; the expected
    // answer is 0.
    EXPECT_EQ(RoundToLongInt(std::nan("")), 0);
}

}  // namespace

}  // namespace vandrek_units_test
