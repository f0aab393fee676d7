#include <gtest/gtest.h>

#include "ExtendedArithmetic.h"
#include "FakeCanvas.h"
#include "FormelBaum.h"

namespace formel_layout_test {

// Expected numbers are worked out by hand from the fake metrics: a character is as wide as the font
// size (one pixel more in the symbol face), a text is twice the font size high.

namespace {

struct Typeset {
    FakeCanvas canvas;
    TFormelBaum tree;
    FormulaExtent size;
};

std::unique_ptr<Typeset> Layout(const std::u32string& markup, int fontSize, bool greek = false,
                                double sub = 0.6, double sup = 0.6, bool drawSizeRects = false,
                                bool enabled = true) {
    auto t = std::make_unique<Typeset>();
    const FormulaFont font{"Liberation Sans", fontSize, {}};
    t->tree.Init(markup, font, {0, 0}, greek, sub, sup);
    t->size = *t->tree.GetGroesse(t->canvas);
    t->tree.DrawBaum(t->canvas, font, drawSizeRects, enabled);
    return t;
}

struct Placed {
    int x, y;
    std::u32string text;
    int size;
};

void ExpectTexts(const FakeCanvas& canvas, const std::vector<Placed>& expected) {
    ASSERT_EQ(canvas.texts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(FormelToUtf8(expected[i].text));
        EXPECT_EQ(canvas.texts[i].x, expected[i].x);
        EXPECT_EQ(canvas.texts[i].y, expected[i].y);
        EXPECT_EQ(canvas.texts[i].text, expected[i].text);
        EXPECT_EQ(canvas.texts[i].font.size, expected[i].size);
    }
}

TEST(FormelLayout, SubscriptAtSizeEightSitsBelowTheLoweredBase) {
    // c: 8 x 16; "11" at Trunc(8 x 0.6) = 4: 8 x 8. Box 16 wide, 16 + Trunc(0.4 x 8) = 19 high.
    // Base lowered by Trunc(16 x 0.6 / 5) = 1; index at 1 + 16 - Trunc(8 x 0.8) = 11.
    auto t = Layout(U"{c}_{11}", 8);
    EXPECT_EQ(t->size, (FormulaExtent{16, 19}));
    ExpectTexts(t->canvas, {{0, 1, U"c", 8}, {8, 11, U"11", 4}});
}

struct IndexSizeCase {
    const char* name;
    int fontSize;
    double ratio;
    int indexSize;
};

class SubscriptSize : public ::testing::TestWithParam<IndexSizeCase> {};

TEST_P(SubscriptSize, IndexMeasuredAtTruncatedExtendedProduct) {
    const auto& c = GetParam();
    auto t = Layout(U"{c}_{1}", c.fontSize, false, c.ratio);
    EXPECT_EQ(t->tree.Wurzel()->RechtesKind()->FontSize(), c.indexSize);
    EXPECT_EQ(t->canvas.texts.at(1).font.size, c.indexSize);
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, SubscriptSize,
    ::testing::Values(IndexSizeCase{"size8_ratio06_gives4", 8, 0.6, 4},         // Trunc(4.8)
                      IndexSizeCase{"size10_ratio06_gives5_not6", 10, 0.6, 5},  // 0.6 is stored below 0.6
                      IndexSizeCase{"size9_ratio08_gives7", 9, 0.8, 7},         // the font adapter's values
                      IndexSizeCase{"ratio1_keeps_size", 9, 1.0, 9},
                      IndexSizeCase{"ratio0_gives0", 9, 0.0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormelLayout, DisabledFormulaIsDrawnEmbossed) {
    auto t = Layout(U"x", 10, false, 0.6, 0.6, false, false);
    ASSERT_EQ(t->canvas.texts.size(), 2u);
    EXPECT_EQ(t->canvas.texts[0].x, 1);
    EXPECT_EQ(t->canvas.texts[0].y, 1);
    EXPECT_EQ(t->canvas.texts[0].font.colour, TFormelBaum::kButtonHighlight);
    EXPECT_EQ(t->canvas.texts[1].x, 0);
    EXPECT_EQ(t->canvas.texts[1].y, 0);
    EXPECT_EQ(t->canvas.texts[1].font.colour, TFormelBaum::kButtonShadow);
}

TEST(FormelLayout, SizeRectanglesOutlineEveryNodeInsideItsParent) {
    auto t = Layout(U"{c}_{11}", 8, false, 0.6, 0.6, true);
    ASSERT_EQ(t->canvas.frames.size(), 3u);
    const auto& f = t->canvas.frames;
    EXPECT_EQ((std::array{f[0].left, f[0].top, f[0].right, f[0].bottom}), (std::array{0, 0, 16, 19}));
    EXPECT_EQ((std::array{f[1].left, f[1].top, f[1].right, f[1].bottom}), (std::array{0, 1, 8, 17}));
    EXPECT_EQ((std::array{f[2].left, f[2].top, f[2].right, f[2].bottom}), (std::array{8, 11, 16, 19}));
}

TEST(FormelLayout, FractionCentresTheNarrowerPart) {
    // a: 10 x 20, bb: 20 x 20; box 20 x 40.
    auto narrowTop = Layout(U"{a}over{bb}", 10);
    EXPECT_EQ(narrowTop->size, (FormulaExtent{20, 40}));
    ExpectTexts(narrowTop->canvas, {{5, 0, U"a", 10}, {0, 21, U"bb", 10}});  // one pen width below the bar
    ASSERT_EQ(narrowTop->canvas.lines.size(), 1u);
    EXPECT_EQ(narrowTop->canvas.lines[0].from, (FormulaPoint{0, 20}));
    EXPECT_EQ(narrowTop->canvas.lines[0].to, (FormulaPoint{20, 20}));

    auto wideTop = Layout(U"{aa}over{b}", 10);
    ExpectTexts(wideTop->canvas, {{0, 0, U"aa", 10}, {5, 20, U"b", 10}});  // directly under the bar
    EXPECT_EQ(wideTop->canvas.lines[0].to, (FormulaPoint{20, 20}));
}

TEST(FormelLayout, BothSignPairsDrawPlusMinus) {
    for (const auto* markup : {U"-+{x}", U"+-{x}"}) {
        auto t = Layout(markup, 10);
        EXPECT_EQ(t->size, (FormulaExtent{20, 20}));
        ExpectTexts(t->canvas, {{0, 0, U"±", 10}, {10, 0, U"x", 10}});
    }
}

TEST(FormelLayout, SlashWordAndSlashSignStandBetweenBlanks) {
    auto word = Layout(U"{a}slash{b}", 10);
    EXPECT_EQ(word->size.width, 90);
    ExpectTexts(word->canvas, {{0, 0, U"a", 10}, {10, 0, U" slash ", 10}, {80, 0, U"b", 10}});

    // In the symbol face the sign is one pixel wider per character, but the pen advances by its width
    // in the canvas font after the face has been switched back.
    auto sign = Layout(U"{a}/{b}", 10, true);
    ExpectTexts(sign->canvas, {{0, 0, U"a", 10}, {10, 0, U" / ", 10}, {40, 0, U"b", 10}});
    EXPECT_EQ(sign->canvas.texts[1].font.name, kFormelSymbolFace);
    EXPECT_EQ(sign->canvas.texts[2].font.name, "Liberation Sans");
}

TEST(FormelLayout, LessOrEqualDrawsTheSignButCentresWithTheOperatorText) {
    // The right operand b^c is 10 + 5 wide and 20 + Trunc(10 x 0.4) = 24 high.
    auto t = Layout(U"{a}<={{b}^{c}}", 10);
    EXPECT_EQ(t->size, (FormulaExtent{10 + 30 + 15, 24}));
    ASSERT_EQ(t->canvas.texts.size(), 4u);
    EXPECT_EQ(t->canvas.texts[0].y, 2);  // shorter operand moves down by (24 - 20) div 2
    EXPECT_EQ(t->canvas.texts[1].text, U" ≤ ");
    EXPECT_EQ(t->canvas.texts[1].y, (24 - 20) / 2);
}

TEST(FormelLayout, BinomialStacksAtTwoThirdsWithoutBrackets) {
    // 9 x 2/3 truncates to 6 only because two thirds is held rounded upward.
    auto t = Layout(U"{n}binom{k}", 9);
    EXPECT_EQ(t->size, (FormulaExtent{6, 24}));
    ExpectTexts(t->canvas, {{0, 0, U"n", 6}, {0, 12, U"k", 6}});
    EXPECT_TRUE(t->canvas.lines.empty());
    EXPECT_TRUE(t->canvas.fills.empty());
}

TEST(FormelLayout, OperatorMissingAnOperandMeasuresAsItsTextAndDrawsNothing) {
    auto t = Layout(U"nroot{3}{x}", 10);
    EXPECT_EQ(t->size, (FormulaExtent{50, 20}));
    EXPECT_TRUE(t->canvas.texts.empty());
    EXPECT_TRUE(t->canvas.lines.empty());
}

TEST(FormelLayout, OperatorWordsAloneAreText) {
    // A prefix tag in another letter case parses, but the layout does not know it: its operand is lost.
    const std::vector<std::pair<std::u32string, std::u32string>> cases{
        {U"=", U"="}, {U"over", U"over"}, {U"{a}{b}", U"{a}{b}"}, {U"SQRT{x}", U"SQRT"}, {U"{X}", U"{X}"}};
    for (const auto& [markup, drawn] : cases) {
        auto t = Layout(markup, 10);
        ExpectTexts(t->canvas, {{0, 0, drawn, 10}});
    }
}

TEST(FormelLayout, GreekLettersUseTheSymbolFaceOnlyWhenAsked) {
    auto greek = Layout(U"Δx", 10, true);
    EXPECT_EQ(greek->size, (FormulaExtent{21, 20}));
    ASSERT_EQ(greek->canvas.texts.size(), 2u);
    EXPECT_EQ(greek->canvas.texts[0].font.name, kFormelSymbolFace);
    EXPECT_EQ(greek->canvas.texts[1].x, 11);
    EXPECT_EQ(greek->canvas.texts[1].font.name, "Liberation Sans");

    auto plain = Layout(U"Δx", 10, false);
    EXPECT_EQ(plain->size, (FormulaExtent{20, 20}));
    ExpectTexts(plain->canvas, {{0, 0, U"Δx", 10}});
}

TEST(FormelLayout, SquareRootSignGeometry) {
    // K = abc: 30 x 20. w = Trunc(6.0) = 6, tick at y0 = 10, top yt = 2, gap g = 10 div 3 = 3.
    auto t = Layout(U"sqrt{abc}", 10);
    EXPECT_EQ(t->size, (FormulaExtent{3 + 6 + 30, 22}));
    const auto& l = t->canvas.lines;
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].from, (FormulaPoint{0, 10}));
    EXPECT_EQ(l[0].to, (FormulaPoint{2, 10}));
    EXPECT_EQ(l[1].to, (FormulaPoint{4, 22}));
    EXPECT_EQ(l[2].to, (FormulaPoint{6, 2}));
    EXPECT_EQ(l[3].to, (FormulaPoint{39, 2}));
    ExpectTexts(t->canvas, {{9, 2, U"abc", 10}});
    EXPECT_EQ(t->canvas.pen(), FormulaPen{});  // the pen is set back after the sign
}

TEST(FormelLayout, RootPenWidthIsAOneTwentiethOfTheFontSize) {
    EXPECT_EQ(Layout(U"sqrt{x}", 19)->canvas.lines.at(0).pen, (FormulaPen{0, true}));
    EXPECT_EQ(Layout(U"sqrt{x}", 40)->canvas.lines.at(0).pen, (FormulaPen{2, true}));
}

TEST(FormelLayout, RootWithIndexGeometry) {
    // Index 3 at Trunc(9 x 2/3) = 6: 6 x 12; radicand x: 9 x 18. Box 6 + 9 + RoundHalfEven(0.9) = 16
    // wide, 30 high. hw = 9 div 2 = 4, g = 9 div 3 = 3.
    auto t = Layout(U"{3}nroot{x}", 9);
    EXPECT_EQ(t->size, (FormulaExtent{16, 30}));
    ExpectTexts(t->canvas, {{0, 9, U"3", 6}, {13, 1, U"x", 9}});
    const auto& l = t->canvas.lines;
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].from, (FormulaPoint{0, 21}));
    EXPECT_EQ(l[0].to, (FormulaPoint{6, 21}));
    EXPECT_EQ(l[1].to, (FormulaPoint{8, 30}));
    EXPECT_EQ(l[2].to, (FormulaPoint{10, 1}));
    EXPECT_EQ(l[3].to, (FormulaPoint{22, 1}));
}

TEST(FormelLayout, SumEnlargesTheSignAndCentresTheOperand) {
    auto t = Layout(U"sum{x}", 10);
    EXPECT_EQ(t->size, (FormulaExtent{25, 30}));
    ExpectTexts(t->canvas, {{0, 0, U"Σ", 15}, {15, 5, U"x", 10}});
}

TEST(FormelLayout, SquareBracketsAreFilledBars) {
    // s = 12: arm a = Trunc(12 / 2.25) = 5, thickness v = 2, top t = 1, half width m = 6.
    auto t = Layout(U"[{x}", 12);
    EXPECT_EQ(t->size, (FormulaExtent{24, 24}));
    ExpectTexts(t->canvas, {{6, 0, U"x", 12}});
    std::vector<std::array<int, 4>> fills;
    for (const auto& f : t->canvas.fills) fills.push_back({f.left, f.top, f.right, f.bottom});
    EXPECT_EQ(
        fills,
        (std::vector<std::array<int, 4>>{
            {0, 1, 2, 24}, {0, 1, 5, 3}, {0, 22, 5, 24}, {22, 1, 24, 24}, {19, 1, 24, 3}, {19, 22, 24, 24}}));
}

TEST(FormelLayout, AbsMeasuresItsBarsInTheSizeTheOperandLeftBehind) {
    // The subscript's index is measured last, at Trunc(10 x 0.6) = 5, and measuring does not restore
    // the size: the bars are 5 wide. K: 10 + 5 = 15 wide, 20 + Trunc(10 x 0.4) = 24 high; TH("_") at
    // size 5 is 10.
    auto t = Layout(U"abs{{c}_{1}}", 10);
    EXPECT_EQ(t->size, (FormulaExtent{2 * 5 + 15, 24 + 10 / 10}));
}

TEST(FormelLayout, MaxOfAListClosesItsParenthesis) {
    auto t = Layout(U"Max({{a};{b}}", 10);
    EXPECT_EQ(t->size, (FormulaExtent{40 + 10 + 40, 20}));
    ExpectTexts(
        t->canvas,
        {{0, 0, U"Max(", 10}, {40, 0, U"a", 10}, {50, 0, U"; ", 10}, {70, 0, U"b", 10}, {80, 0, U")", 10}});
}

TEST(FormelLayout, ParenthesesAroundAnOperand) {
    auto t = Layout(U"({ab}", 10);
    EXPECT_EQ(t->size, (FormulaExtent{40, 20}));
    ExpectTexts(t->canvas, {{0, 0, U"(", 10}, {10, 0, U"ab", 10}, {30, 0, U")", 10}});
}

TEST(FormelLayout, BothIndicesOnOneBase) {
    // Base a^2: a 10 x 20, "2" at size 5: 5 x 10; the power is 15 x 24. The subscript starts below
    // the start of the superscript, at (15 - 5, 24 - 10), drawn at Trunc(10 x 2/3) = 6 then at its own 5.
    auto narrow = Layout(U"{{a}^{2}}_{i}", 10);
    EXPECT_EQ(narrow->size, (FormulaExtent{15, 24}));
    ExpectTexts(narrow->canvas, {{0, 2, U"a", 10}, {10, 0, U"2", 5}, {10, 14, U"i", 5}});

    // A subscript wider than the superscript widens the box to base + subscript.
    auto wide = Layout(U"{{a}^{2}}_{ij}", 10);
    EXPECT_EQ(wide->size, (FormulaExtent{10 + 10, 24}));
}

TEST(FormelLayout, NestedFractionOfEqualWidthGetsALongerBar) {
    // Numerator a over b: 10 x 40; denominator c: 10 x 20; e = 10 div 5 = 2.
    auto t = Layout(U"{{a}over{b}}over{c}", 10);
    EXPECT_EQ(t->size, (FormulaExtent{10, 60}));
    ExpectTexts(t->canvas, {{1, 0, U"a", 10}, {1, 21, U"b", 10}, {1, 41, U"c", 10}});
    ASSERT_EQ(t->canvas.lines.size(), 2u);
    EXPECT_EQ(t->canvas.lines[1].from, (FormulaPoint{0, 40}));
    EXPECT_EQ(t->canvas.lines[1].to, (FormulaPoint{12, 40}));
}

TEST(FormelLayout, BracketsAroundAFractionSitOnItsBar) {
    // a over b: 10 x 40, numerator 20 high; "(" is 20 high, so it is drawn at 20 - 10.
    auto paren = Layout(U"({{a}over{b}}", 10);
    EXPECT_EQ(paren->size, (FormulaExtent{30, 40}));
    ExpectTexts(paren->canvas,
                {{0, 10, U"(", 10}, {10, 0, U"a", 10}, {10, 21, U"b", 10}, {20, 10, U")", 10}});

    // abs adds a tenth of the height of its operand's operator text: TH("over") div 10 = 2.
    auto abs = Layout(U"abs{{a}over{b}}", 10);
    EXPECT_EQ(abs->size, (FormulaExtent{30, 42}));
    ExpectTexts(abs->canvas,
                {{0, 10, U"|", 10}, {10, 0, U"a", 10}, {10, 21, U"b", 10}, {20, 10, U"|", 10}});
}

TEST(FormelLayout, JuxtapositionCentresTheShorterPart) {
    // x: 10 x 20 beside a over b: 10 x 40; x moves down by 40 div 2 - 20 div 2.
    auto t = Layout(U"{x}add{{a}over{b}}", 10);
    EXPECT_EQ(t->size, (FormulaExtent{20, 40}));
    ExpectTexts(t->canvas, {{0, 10, U"x", 10}, {10, 0, U"a", 10}, {10, 21, U"b", 10}});
}

TEST(ExtendedArithmetic, TruncationsAtTheBoundaries) {
    using namespace formula_arith;
    EXPECT_EQ(TruncTimesRatio(10, 0.6), 5);
    EXPECT_EQ(TruncTimes(9, kTwoThirds), 6);
    EXPECT_EQ(TruncTimes(30, kOneThird), 10);
    EXPECT_EQ(RoundHalfEven(2.5L), 2);
    EXPECT_EQ(RoundHalfEven(3.5L), 4);
    EXPECT_EQ(RoundHalfEvenTimes(35, kTenth), 4);
    EXPECT_EQ(RoundHalfEvenTimes(25, kTenth), 2);
}

}  // namespace

}  // namespace formel_layout_test
