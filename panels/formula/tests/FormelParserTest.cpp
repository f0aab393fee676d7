/*
 * Checks how markup is split into operator and operands, how the node tree is built from that
 * split, and how the tag list, the Greek letter test and the UTF-8 conversion behave. The parser
 * cases run from one table and compare the three result strings, converted to UTF-8 so that a
 * failure prints readable text. The tree tests construct nodes directly, without a canvas, so they
 * cover structure and no layout. Malformed markup has expected results too, which pins down how
 * the parser degrades.
 */
#include <gtest/gtest.h>

#include "FormelBaum.h"
#include "FormelParser.h"

namespace formel_parser_test {

namespace {

// One table row: the markup and the three texts expected from it, all in UTF-8. An empty left or
// right means that the parser stored nothing for that operand.
struct ParseCase {
    const char* name;
    const char* markup;
    const char* op;
    const char* left;
    const char* right;
};

std::string U8(const std::u32string& s) { return FormelToUtf8(s); }

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

// Uses a fresh parser for each row, so no row depends on what an earlier one left behind.
TEST_P(ParseTable, SplitsIntoOperatorAndOperands) {
    const ParseCase& c = GetParam();
    TFormelTags tags;
    TFormelParser parser;
    parser.Parse(FormelFromUtf8(c.markup), tags);
    EXPECT_EQ(U8(parser.fOperator), c.op);
    EXPECT_EQ(U8(parser.fLeft), c.left);
    EXPECT_EQ(U8(parser.fRight), c.right);
}

// The rows for odd markup fix behaviour that follows from the order of the parser's steps. In
// {a}+{b}+{c} the second plus is appended to the operator and c to the right operand, giving ++
// and bc. In ({a}) the closing parenthesis is read as operator text after the group, giving ().
// The name of each row becomes part of the test name, so it must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Markup, ParseTable,
    ::testing::Values(ParseCase{"subscript", "{c}_{11}", "_", "c", "11"},
                      ParseCase{"blank_subscript", "{ø}_{ }", "_", "ø", " "},
                      ParseCase{"nested_operand_keeps_inner_braces", "{{c}_{22}}-{x}", "-", "{c}_{22}", "x"},
                      ParseCase{"prefix_sqrt", "sqrt{x}", "sqrt", "x", ""},
                      ParseCase{"prefix_nroot_keeps_only_index", "nroot{3}{x}", "nroot", "3", ""},
                      ParseCase{"infix_nroot", "{3}nroot{x}", "nroot", "3", "x"},
                      ParseCase{"open_parenthesis", "({a}", "(", "a", ""},
                      ParseCase{"written_closing_parenthesis_joins_operator", "({a})", "()", "a", ""},
                      ParseCase{"max_of_list", "Max({{a};{b}}", "Max(", "{a};{b}", ""},
                      ParseCase{"empty_markup", "", "", "", ""},
                      ParseCase{"plain_text", "abc", "abc", "", ""},
                      ParseCase{"unknown_prefix_is_text", "a{b}", "a{b}", "", ""},
                      ParseCase{"unknown_prefix_word_is_text", "xyz{a}", "xyz{a}", "", ""},
                      ParseCase{"lone_group_drawn_literally", "{X}", "{X}", "X", ""},
                      ParseCase{"two_groups_lose_the_second", "{a}{b}", "{a}{b}", "a", ""},
                      ParseCase{"chain_appends_operator_and_operand", "{a}+{b}+{c}", "++", "a", "bc"},
                      ParseCase{"prefix_then_more_material", "sqrt{x}+{y}", "sqrt", "xy", ""},
                      ParseCase{"missing_final_brace", "{a}_{b", "_", "a", ""},
                      ParseCase{"closing_brace_in_prefix_ends", "ab}{c}", "ab}{c}", "", ""},
                      ParseCase{"tag_lookup_ignores_case", "SQRT{x}", "SQRT", "x", ""},
                      ParseCase{"infix_operator_before_sqrt", "{a}sqrt{x}", "sqrt", "a", "x"},
                      ParseCase{"greek_symbol", "{γ}_{G}", "_", "γ", "G"},
                      ParseCase{"sign_pair", "-+{x}", "-+", "x", ""},
                      ParseCase{"operator_word_alone", "over", "over", "", ""},
                      ParseCase{"empty_group_gives_no_operand", "{a}over{}", "over", "a", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormelTree, BuildsChildrenOnlyForNonEmptyOperands) {
    TFormelTags tags;
    // The outer braces of the left operand are gone but the inner ones remain, so the child
    // receives {c}_{22} and splits it again in the same way.
    TFormelKnoten root(U"{{c}_{22}}-{x}", tags, false, 0.6, 0.6);
    ASSERT_NE(root.LinkesKind(), nullptr);
    ASSERT_NE(root.RechtesKind(), nullptr);
    EXPECT_EQ(root.Operator_(), U"-");
    EXPECT_EQ(root.LinkesKind()->Operator_(), U"_");
    EXPECT_EQ(root.LinkesKind()->LinkesKind()->Operator_(), U"c");
    EXPECT_EQ(root.LinkesKind()->RechtesKind()->Operator_(), U"22");
    EXPECT_EQ(root.RechtesKind()->Operator_(), U"x");

    // The second group directly follows a closing brace, which ends parsing, so x is dropped and
    // no right child exists.
    TFormelKnoten prefixRoot(U"nroot{3}{x}", tags, false, 0.6, 0.6);
    ASSERT_NE(prefixRoot.LinkesKind(), nullptr);
    EXPECT_EQ(prefixRoot.RechtesKind(), nullptr);

    // The prefix takes the whole list as one operand; the semicolon becomes an operator only when
    // the left child parses {a};{b}.
    TFormelKnoten maxOfList(U"Max({{a};{b}}", tags, false, 0.6, 0.6);
    ASSERT_NE(maxOfList.LinkesKind(), nullptr);
    EXPECT_EQ(maxOfList.LinkesKind()->Operator_(), U";");

    TFormelKnoten empty(U"", tags, false, 0.6, 0.6);
    EXPECT_EQ(empty.LinkesKind(), nullptr);
    EXPECT_EQ(empty.RechtesKind(), nullptr);
    EXPECT_EQ(empty.Operator_(), U"");
}

// Pins both the number and the positions of the tags, so inserting or reordering one fails here.
TEST(FormelTree, TagListHoldsTheTwentyTwoTagsInOrder) {
    TFormelTags tags;
    ASSERT_EQ(tags.Items().size(), 22u);
    EXPECT_EQ(tags.Items().front(), U"abs");
    EXPECT_EQ(tags.Items()[18], U"Min(");
    EXPECT_EQ(tags.Items().back(), U";");
    // Stored as Max( and still found, because the lookup ignores the case of ASCII letters.
    EXPECT_TRUE(tags.Contains(U"max("));
    EXPECT_FALSE(tags.Contains(U"binom"));  // infix only: not a prefix tag
    EXPECT_FALSE(tags.Contains(U"_"));
}

TEST(FormelTree, GreekLettersAreTheThirtyThreeOfTheSet) {
    // One Greek letter is enough, even when other characters stand beside it.
    EXPECT_TRUE(TFormelKnoten::ContainsGreek(U"ΔN"));
    EXPECT_TRUE(TFormelKnoten::ContainsGreek(U"γ"));
    EXPECT_FALSE(TFormelKnoten::ContainsGreek(U"o"));
    EXPECT_FALSE(TFormelKnoten::ContainsGreek(U"ς"));  // final sigma
    EXPECT_FALSE(TFormelKnoten::ContainsGreek(U"ο"));  // omicron looks Latin
    EXPECT_FALSE(TFormelKnoten::ContainsGreek(U"A"));
    EXPECT_EQ(std::u32string(kFormelGreekLetters).size(), 33u);
}

TEST(FormelUtf8, RoundTripsAndReplacesInvalidBytes) {
    EXPECT_EQ(FormelFromUtf8("{γ}_{G}"), U"{γ}_{G}");
    EXPECT_EQ(FormelToUtf8(U"≤ ±"), "≤ ±");
    // C3 opens a two-byte sequence that the text cuts short; the lone byte becomes one replacement
    // character.
    EXPECT_EQ(FormelFromUtf8(std::string("a\xC3", 2)), U"a\uFFFD");
    // FF can never occur in UTF-8, and the valid b after it must survive. The literal is split
    // because b is also a hexadecimal digit and would otherwise be read as part of the escape.
    EXPECT_EQ(FormelFromUtf8(std::string("\xFF"
                                         "b",
                                         2)),
              U"\uFFFDb");
}

}  // namespace

}  // namespace formel_parser_test
