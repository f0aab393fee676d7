// The formula markup that the results overview and the reports share.

#include <gtest/gtest.h>

#include "FormulaMarkup.h"

namespace formula_markup_test {

namespace {

using Kind = formula::TRun::Kind;

// One markup string with the runs it must split into, in order, and the text left once the markup
// is gone. Both readings start from the same string, so a case also shows that they agree.
struct RunsCase {
    const char* name;
    const char* markup;
    std::vector<formula::TRun> runs;
    const char* plain;  // as a reader of plain text reads it
};

class FormulaMarkupRuns : public testing::TestWithParam<RunsCase> {};

TEST_P(FormulaMarkupRuns, ReadInOrder) {
    const RunsCase& c = GetParam();
    // The count is asserted before the loop because the loop indexes the expected runs by the
    // position of the actual ones; with a surplus run it would read past the end of c.runs.
    const std::vector<formula::TRun> runs = formula::Runs(c.markup);
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].kind, c.runs[i].kind) << i;
        EXPECT_EQ(runs[i].text, c.runs[i].text) << i;
    }
    EXPECT_EQ(formula::PlainText(c.markup), c.plain);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FormulaMarkupRuns,
    testing::Values(
        RunsCase{"plain_only", "kN \u2264 1", {{Kind::Plain, "kN \u2264 1"}}, "kN \u2264 1"},
        RunsCase{"raised_then_lowered",
                 "N^{a}_{Ed} = 1.00 kN",
                 {{Kind::Plain, "N"}, {Kind::Sup, "a"}, {Kind::Sub, "Ed"}, {Kind::Plain, " = 1.00 kN"}},
                 "NaEd = 1.00 kN"},
        RunsCase{"exponent_after_subscript",
                 "\u03B2^{y}_{V}^{1.5}",
                 {{Kind::Plain, "\u03B2"}, {Kind::Sup, "y"}, {Kind::Sub, "V"}, {Kind::Sup, "1.5"}},
                 "\u03B2yV1.5"},
        RunsCase{"unclosed_group_is_text", "a_{b", {{Kind::Plain, "a_{b"}}, "a_{b"},
        RunsCase{"underscore_without_brace", "x_y", {{Kind::Plain, "x_y"}}, "x_y"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SuffixCase {
    const char* name;
    const char* symbol;
    const char* suffix;
    const char* expected;
};

class FormulaMarkupSuffix : public testing::TestWithParam<SuffixCase> {};

// The suffix goes in before the closing brace of the last subscript: N_{Rd,s,a} with ",fi" gives
// N_{Rd,s,a,fi}. A symbol without a subscript gets a new group at its end, and an empty suffix
// must not add an empty group.
TEST_P(FormulaMarkupSuffix, GoesIntoTheLastSubscript) {
    const SuffixCase& c = GetParam();
    EXPECT_EQ(formula::WithSubscriptSuffix(c.symbol, c.suffix), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Symbols, FormulaMarkupSuffix,
                         testing::Values(SuffixCase{"fire", "N_{Rd,s,a}", ",fi", "N_{Rd,s,a,fi}"},
                                         SuffixCase{"omega_after_superscript", "N^{a}_{ua}", "\u03A9",
                                                    "N^{a}_{ua\u03A9}"},
                                         SuffixCase{"no_subscript_yet", "\u0394N", ",fi", "\u0394N_{,fi}"},
                                         SuffixCase{"empty_suffix", "V^{a}_{Ed}", "", "V^{a}_{Ed}"}),
                         [](const auto& info) { return std::string(info.param.name); });

// SupSub writes the raised group first. Strings are compared literally, so the swapped order would
// be a different text.
TEST(FormulaMarkup, BuildersWriteTheMarkup) {
    EXPECT_EQ(formula::Sub("Ed"), "_{Ed}");
    EXPECT_EQ(formula::Sup("a"), "^{a}");
    EXPECT_EQ(formula::SupSub("ay", "Ed"), "^{ay}_{Ed}");
}

}  // namespace

}  // namespace formula_markup_test
