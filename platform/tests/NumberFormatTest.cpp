/*
 * Checks FormatText and FormatFloat against expected strings. Two tables of rows drive two
 * parameterised fixtures: each row's inputs go through the function, and the returned text must
 * match exactly. A separate test switches the process-wide numeric locale and repeats one call of
 * each function, so it has to restore the old locale for the tests that run after it.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <limits>

#include "NumberFormat.h"

namespace number_format_test {

namespace {

struct FormatCase {
    const char* name;
    std::string format;
    // May hold fewer values than the format has conversions: "%s and %s" with the single text
    // "one" gives "one and ".
    std::vector<FormatArg> args;
    std::string expected;
};

class FormatTextTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTextTest, PrintsAsTheTextTablesExpect) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatText(c.format, c.args), c.expected) << c.name;
}

// Expected texts are worked by hand from the rules in NumberFormat.h.
INSTANTIATE_TEST_SUITE_P(
    Rules, FormatTextTest,
    ::testing::Values(
        FormatCase{"percent with width and no precision: two decimals", "%2f %%", {103.5}, "103.50 %"},
        FormatCase{"plain %f: two decimals", "%f", {1.0 / 3.0}, "0.33"},
        FormatCase{"precision zero", "%.0f mm", {1250.4}, "1250 mm"},
        FormatCase{"precision three", "%.3f in", {2.0}, "2.000 in"},
        FormatCase{"exact half rounds to even, down", "%.2f", {0.125}, "0.12"},
        FormatCase{"exact half rounds to even, up", "%.2f", {0.375}, "0.38"},
        FormatCase{"2.5 to no decimals", "%.0f", {2.5}, "2"},
        FormatCase{"3.5 to no decimals", "%.0f", {3.5}, "4"},
        FormatCase{"negative value", "%.2f kN", {-19.444}, "-19.44 kN"},
        FormatCase{"integer and text", "%s: %d", {std::string("Bolts"), 4LL}, "Bolts: 4"},
        FormatCase{"footnote with text and number", "%s %d", {std::string("(1)"), 3LL}, "(1) 3"},
        FormatCase{"width pads on the left", "[%6.1f]", {2.25}, "[   2.2]"},
        FormatCase{"minus pads on the right", "[%-4d]", {7LL}, "[7   ]"},
        FormatCase{"missing argument prints nothing", "%s and %s", {std::string("one")}, "one and "},
        FormatCase{"unknown conversion kept", "%x %d", {5LL}, "%x 5"},
        FormatCase{"lone percent at the end kept", "100 %", {}, "100 %"},
        FormatCase{"not a number", "%.2f", {std::numeric_limits<double>::quiet_NaN()}, "NAN"},
        FormatCase{"integer given to %f", "%.1f", {3LL}, "3.0"},
        FormatCase{"double given to %d rounds half to even", "%d", {2.5}, "2"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "2.5 to no decimals"
        // becomes "2_5_to_no_decimals". Names must still differ after this replacement.
        std::string name;
        for (const char* p = info.param.name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

struct MaskCase {
    const char* mask;
    double value;
    const char* expected;
};

class FormatFloatTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(FormatFloatTest, DropsOptionalTrailingZeros) {
    EXPECT_EQ(FormatFloat(GetParam().mask, GetParam().value), GetParam().expected);
}

// 0.125 and 0.25 are exact in binary, so they are true ties and go to the even digit. 0.35 is
// stored slightly below its written value and therefore gives 0.3. -0.04 rounds to zero and must
// not keep its minus sign.
INSTANTIATE_TEST_SUITE_P(Masks, FormatFloatTest,
                         ::testing::Values(MaskCase{"0.##", 1.5, "1.5"}, MaskCase{"0.##", 2.0, "2"},
                                           MaskCase{"0.##", 0.125, "0.12"}, MaskCase{"0.##", 0.999, "1"},
                                           MaskCase{"0.###", 0.0104, "0.01"},
                                           MaskCase{"0.###", 12.3456, "12.346"}, MaskCase{"0.#", 0.25, "0.2"},
                                           MaskCase{"0.#", 0.35, "0.3"}, MaskCase{"0.#", -0.04, "0"},
                                           MaskCase{"0", 7.5, "8"}, MaskCase{"0.00", 7.0, "7.00"}));

TEST(NumberFormat, IgnoresTheProcessLocale) {
    // The toolkit sets the process locale from the environment; a German one must not turn the
    // separator into a comma.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because the next setlocale call may overwrite the string behind the returned pointer.
    const std::string saved = previous ? previous : "C";
    // A failed setlocale leaves the locale as it was, so skipping here needs no restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale installed";
    EXPECT_EQ(FormatText("%.2f", {103.5}), "103.50");
    EXPECT_EQ(FormatFloat("0.##", 1.25), "1.25");
    // Reached after a mismatch too, since EXPECT_EQ does not leave the function.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace

}  // namespace number_format_test
