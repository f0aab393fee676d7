/*
 * Fixes the exact number texts of the XML forms and what the readers accept. A table of values is
 * written, compared with the expected text and read back; further tests cover refused texts and a
 * process that uses decimal commas.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale>
#include <string>

#include "XMLNumbers.h"

namespace xml_numbers_test {

using namespace CADUtilities;

namespace {

// One row of the table. name becomes part of the test's name, so it must be unique and made of
// letters, digits and underscores.
struct TextCase {
    std::string name;
    double value;
    std::string text;
};

class FloatTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(FloatTextTest, GeneralFormatWithFifteenDigitsAndReadsBack) {
    EXPECT_EQ(GetParam().text, FloatToXMLText(GetParam().value));
    const auto back = XMLTextToFloat(GetParam().text);
    ASSERT_TRUE(back.has_value());
    // Fifteen digits do not restore every double exactly, so the tolerance is relative to the
    // value; for 0 it is 0 and the match must be exact.
    EXPECT_NEAR(GetParam().value, *back, std::abs(GetParam().value) * 1e-14);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloatTextTest,
    testing::Values(TextCase{"half", 0.5, "0.5"}, TextCase{"zero", 0.0, "0"},
                    TextCase{"negative", -2.25, "-2.25"}, TextCase{"integer", 100.0, "100"},
                    TextCase{"tenth", 0.1, "0.1"},
                    TextCase{"third_cut_to_15_digits", 1.0 / 3.0, "0.333333333333333"},
                    TextCase{"small_is_scientific", 1e-6, "1E-6"},
                    TextCase{"small_fraction", 1.5e-7, "1.5E-7"}, TextCase{"smallest_fixed", 1e-5, "0.00001"},
                    TextCase{"large_is_scientific", 1e20, "1E20"},
                    TextCase{"fifteen_integer_digits", 123456789012345.0, "123456789012345"},
                    TextCase{"sixteen_digits_rounded", 1234567890123456.0, "1.23456789012346E15"}),
    [](const auto& info) { return info.param.name; });

TEST(XMLNumbers, OnlyWholeNumberTextsAreRead) {
    EXPECT_FALSE(XMLTextToFloat("0,5").has_value());
    EXPECT_FALSE(XMLTextToFloat("1.5x").has_value());
    EXPECT_FALSE(XMLTextToFloat("").has_value());
    EXPECT_FALSE(XMLTextToFloat("+-1").has_value());
    EXPECT_EQ(1e-6, XMLTextToFloat("1e-6").value());
    EXPECT_EQ(2.0, XMLTextToFloat("+2").value());
    EXPECT_TRUE(std::isinf(XMLTextToFloat(FloatToXMLText(-HUGE_VAL)).value()));
    EXPECT_EQ(-17, XMLTextToInt("-17").value());
    EXPECT_FALSE(XMLTextToInt("1.0").has_value());
    // One more than the largest 32-bit integer: overflow gives nothing instead of a wrapped or
    // clamped number.
    EXPECT_FALSE(XMLTextToInt("2147483648").has_value());
    EXPECT_FALSE(XMLTextToInt("").has_value());
}

// A process whose global locale writes decimal commas (as a German user's would).
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(XMLNumbers, CommaLocaleChangesNothing) {
    // The locale takes ownership of the facet and deletes it. This locale has no name, so the C
    // library's setting is changed separately below.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    const char* cSaved = std::setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the string behind cSaved, so it is copied before the
    // next call.
    const std::string cLocale = cSaved ? cSaved : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // changes the C library too where installed
    EXPECT_EQ("0.5", FloatToXMLText(0.5));
    EXPECT_EQ(0.5, XMLTextToFloat("0.5").value());
    EXPECT_FALSE(XMLTextToFloat("0,5").has_value());
    // Both locales belong to the whole process and would otherwise carry over into tests that run
    // later.
    std::setlocale(LC_NUMERIC, cLocale.c_str());
    std::locale::global(saved);
}

}  // namespace

}  // namespace xml_numbers_test
