/*
 * Checks the texts of the US verifications: a comparison of load and resistance in imperial or
 * metric form, and the two decorations that a seismic option adds. The decorations are tested as a
 * pair, since with the flag set an option changes either the load's symbol or the resistance, and
 * without it neither.
 */
#include "FormulaTextsUS.h"

#include <gtest/gtest.h>

namespace formula_texts_us_test {

// The number format belongs to the unit system: 2810.4 lbs prints as 2810 and 9000.6 lbs-in as
// 9001, while 3.5 kN keeps two decimals as 3.50. The sign follows the values, so 9000.6 against
// 9000 gives ">".
TEST(FormulaTextsUS, ImperialWholePoundsMetricTwoDecimals) {
    EXPECT_EQ(FormatCheckUSImperial("Nua,a", 2810.4, "lbs", "\u03C6 * Nsa", 7200), "Nua,a = 2810 lbs \u2264 \u03C6 * Nsa = 7200 lbs");
    EXPECT_EQ(FormatCheckUSImperial("Mua", 9000.6, "lbs-in", "\u03C6 * Ms,flex", 9000), "Mua = 9001 lbs-in > \u03C6 * Ms,flex = 9000 lbs-in");
    EXPECT_EQ(FormatCheckUSMetric("Vua,y", 3.5, "kN", "\u03C6 * Vss", 12.25), "Vua,y = 3.50 kN \u2264 \u03C6 * Vss = 12.25 kN");
}

struct DecorationCase {
    const char* name;
    TSeismicType seismic;
    bool flag;
    const char* omega;
    const char* prefix;
};

// Lets GoogleTest print a failing case by its name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const DecorationCase& c) { return os << c.name; }

class SeismicDecorations : public testing::TestWithParam<DecorationCase> {};

TEST_P(SeismicDecorations, ByOptionAndFlag) {
    EXPECT_EQ(OmegaSuffix(GetParam().seismic, GetParam().flag), GetParam().omega);
    EXPECT_EQ(SeismicFactorPrefix(GetParam().seismic, GetParam().flag), GetParam().prefix);
}

INSTANTIATE_TEST_SUITE_P(
    Options, SeismicDecorations,
    testing::Values(DecorationCase{"none", seiNone, true, "", ""},
                    DecorationCase{"option_b_flag", seiOptionB, true, "", "0.75 \u00B7 "},
                    DecorationCase{"option_c_flag", seiOptionC, true, "", "0.75 \u00B7 "},
                    DecorationCase{"option_c_no_flag", seiOptionC, false, "", ""},
                    // option D multiplies the load by Ω instead of reducing the resistance
                    DecorationCase{"option_d_flag", seiOptionD, true, "\u03A9", ""},
                    DecorationCase{"option_d_no_flag", seiOptionD, false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace formula_texts_us_test
