// Interaction rows: when they show, what they say and which utilisation they carry.

#include "InteractionRows.h"

#include <gtest/gtest.h>

#include "CalcDriverTextsTestSupport.h"

namespace interaction_rows_test {

namespace {

// The expected rows contain words such as "Not decisive", so the language of the texts has to be
// fixed before a row is built.
class InteractionRows : public WithBritishTexts<> {};

// βN 60 %, βVy 30 %, α 1.5: 0.6^1.5 + 0.3^1.5 = 0.4648 + 0.1643 = 62.91 %
TEST_F(InteractionRows, AnchorSteelNeedsTwoActingParts) {
    // With βN alone there is nothing to interact with, so no row comes back even though a value of
    // 60 is stored.
    EXPECT_FALSE(AnchorSteelInteraction({60, 0, 0, 1.5, 60, nfFormel44}));
    const auto row = AnchorSteelInteraction({60, 0, 30, 1.5, 62.91, nfFormel44});
    // The result is empty when no row applies, so it is asserted before it is dereferenced.
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text, "\u03B2_{N}^{1.5} + \u03B2^{y}_{V}^{1.5} = 62.91 %");
    // The row carries the value handed in. Forming it again from the parts would give 62.9075 and
    // fail this comparison; only the text is rounded to two decimals.
    EXPECT_DOUBLE_EQ(row->utilisation, 62.91);
    // formats of the concrete check give no steel row
    EXPECT_FALSE(AnchorSteelInteraction({60, 0, 30, 1.5, 62.91, nfFormel45}));
}

// Unlike the anchor steel row, one part above zero is enough here. Without an interaction formula
// the row lists each β on its own, the zero ones included, and still carries the stored 40 %.
TEST_F(InteractionRows, LoadPointNeedsOneActingPart) {
    EXPECT_FALSE(LoadPointInteraction({0, 0, 0, 2, 0, nfFormel44}));
    const auto row = LoadPointInteraction({40, 0, 0, 2, 40, nfOhneInteraktion});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text,
              "\u03B2_{N} = 40.00 %; \u03B2^{y}_{V} = 0.00 %; \u03B2^{x}_{V} = 0.00 %; Not decisive");
    EXPECT_DOUBLE_EQ(row->utilisation, 40);
}

struct ConcreteCase {
    const char* name;
    double betaN, betaV, alpha, value;
    TNachweisFormat format;
    const char* text;  // null: no row
    double utilisation;
};

std::ostream& operator<<(std::ostream& os, const ConcreteCase& c) { return os << c.name; }

// The parameter comes in through WithParamInterface because InteractionRows already brings the
// GoogleTest fixture base; TestWithParam would add a second one.
class ConcreteInteraction : public InteractionRows, public testing::WithParamInterface<ConcreteCase> {};

TEST_P(ConcreteInteraction, Row) {
    const ConcreteCase& c = GetParam();
    const auto row = AnchorConcreteInteraction(c.betaN, c.betaV, c.alpha, c.value, c.format);
    // A null text stands for "no row". The early return keeps the null pointer out of the string
    // comparison and the empty result from being dereferenced.
    if (c.text == nullptr) {
        EXPECT_FALSE(row);
        return;
    }
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text, c.text);
    EXPECT_DOUBLE_EQ(row->utilisation, c.utilisation);
}

// Both parts must act, so 0 % tension beside 50 % shear gives no row whatever the formula. The
// format then selects the text, and nfFormel44, which the steel rows use, gives none here. The
// utilisation is again the stored one: 91.67, not 91.666….
INSTANTIATE_TEST_SUITE_P(
    Formats, ConcreteInteraction,
    testing::Values(ConcreteCase{"shear_alone_no_row", 0, 50, 1.5, 50, nfFormel46, nullptr, 0},
                    // without interaction the row carries the stored value, the larger β, as the reports do
                    ConcreteCase{"not_decisive_carries_the_stored_value", 30, 20, 1.5, 30, nfOhneInteraktion,
                                 "\u03B2_{N} = 30.00 %; \u03B2_{V} = 20.00 %; Not decisive", 30},
                    ConcreteCase{"not_decisive_shear_larger", 17.5, 42.52, 1.5, 42.52, nfOhneInteraktion,
                                 "\u03B2_{N} = 17.50 %; \u03B2_{V} = 42.52 %; Not decisive", 42.52},
                    // (0.6 + 0.5) / 1.2 = 91.67 %
                    ConcreteCase{"formula_45", 60, 50, 1, 91.67, nfFormel45,
                                 "(\u03B2_{N} + \u03B2_{V}) / 1.2 = 91.67 %", 91.67},
                    // 0.6^1.5 + 0.5^1.5 = 0.4648 + 0.3536 = 81.83 %
                    ConcreteCase{"formula_46", 60, 50, 1.5, 81.83, nfFormel46,
                                 "\u03B2_{N}^{1.5} + \u03B2_{V}^{1.5} = 81.83 %", 81.83},
                    ConcreteCase{"formula_44_no_row", 60, 50, 1.5, 81.83, nfFormel44, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace interaction_rows_test
