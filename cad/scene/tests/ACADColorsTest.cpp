/*
 * Checks the colour palette: its fixed table of 257 entries, the use counts behind BeginUse() and
 * EndUse(), and the blending and byte helpers. Each palette test builds its own TZorvCADColors, so
 * the first colour it adds lands on index 257. The second argument of AddColor() decides how long
 * a colour lives: one added with true is removed when its last use ends, one added with false
 * stays. Removal must leave the indexes of the other colours as they were. The table and blend
 * checks are parameterised, and their rows carry the expected numbers.
 */
#include <gtest/gtest.h>

#include "ACADColors.h"

namespace acad_colors_test {

namespace {

// Colour values are red-lowest: 0x0000FF is pure red.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;

// The name becomes the last part of the test's name, so it has to be unique and may hold just
// letters, digits and underscores. Where it ends in six hex digits they are RRGGBB: 993300 is
// expected as 0x003399, with the red 0x99 in the lowest byte.
struct TStandardRow {
    const char* name;
    int index;
    TColor color;
};

class StandardPalette : public testing::TestWithParam<TStandardRow> {};

TEST_P(StandardPalette, HoldsTheTableValue) {
    TZorvCADColors palette;
    // A new palette's entry and the static table both have to give the value, so the two cannot
    // drift apart.
    EXPECT_EQ(palette.Colors(GetParam().index)->Color(), GetParam().color);
    EXPECT_EQ(TZorvCADColors::StandardColors()[static_cast<size_t>(GetParam().index)], GetParam().color);
}

// Rows of the drawing world's colour table, written RRGGBB there and red-lowest here.
INSTANTIATE_TEST_SUITE_P(
    Table, StandardPalette,
    testing::Values(TStandardRow{"by_block_white", 0, 0xFFFFFF}, TStandardRow{"red", 1, kRed},
                    TStandardRow{"black_on_white", 7, 0x000000}, TStandardRow{"grey_8", 8, 0x808080},
                    TStandardRow{"irregular_24_993300", 24, 0x003399},
                    TStandardRow{"irregular_82_1EA600", 82, 0x00A61E},
                    TStandardRow{"irregular_94_009000", 94, 0x009000},
                    TStandardRow{"selection_172_0000A6", 172, 0xA60000},
                    TStandardRow{"irregular_242_9F0029", 242, 0x29009F},
                    TStandardRow{"grey_250_545454", 250, 0x545454}, TStandardRow{"white_255", 255, 0xFFFFFF},
                    TStandardRow{"by_layer_white", 256, 0xFFFFFF}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZorvCADColors, AddOrGetColorFindsTheFirstEqualColourAndAddsNewOnesOnce) {
    TZorvCADColors palette;
    EXPECT_EQ(palette.Count(), 257);
    EXPECT_EQ(palette.AddOrGetColor(kRed, false), 1);
    EXPECT_EQ(palette.AddOrGetColor(0xFFFFFF, false), 0) << "white is index 0 before 255 and 256";
    EXPECT_EQ(palette.AddOrGetColor(0x000000, false), 7);
    EXPECT_EQ(palette.AddOrGetColor(0x123456, false), 257);
    // The colour was added by the call before, so this one finds 257 and the count ends at 258,
    // not 259.
    EXPECT_EQ(palette.AddOrGetColor(0x123456, true), 257);
    EXPECT_EQ(palette.Count(), 258);
}

TEST(ZorvCADColors, OutOfRangeIndexesUseTheFallbackColour) {
    TZorvCADColors palette;
    TZorvCADColor* a = palette.BeginUse(-1);
    TZorvCADColor* b = palette.BeginUse(300);
    EXPECT_EQ(a, &palette.StdColor());
    EXPECT_EQ(b, &palette.StdColor());
    // Both bad indexes lead to the same shared object, so its count is 2. The two releases below
    // take off just one.
    EXPECT_EQ(palette.StdColor().RefCount(), 2);
    palette.EndUse(-1);
    palette.EndUse(300);  // ignored: not an index of the list
    EXPECT_EQ(palette.StdColor().RefCount(), 1);
    EXPECT_EQ(palette.StdColor().Color(), 0x000000u) << "emission of fresh face properties is black";
}

TEST(ZorvCADColors, CountedColourIsFreedAtItsLastEndUse) {
    TZorvCADColors palette;
    const int i = palette.AddColor(0x123456, true);
    ASSERT_EQ(i, 257);
    // A use can be ended through the pointer or through the index. Both lower the same count,
    // which goes 2, 1, 0 here, and at 0 the entry is removed.
    TZorvCADColor* c = palette.BeginUse(i);
    palette.BeginUse(i);
    palette.EndUse(c);
    EXPECT_EQ(palette.Count(), 258) << "still used once";
    palette.EndUse(i);
    EXPECT_EQ(palette.Count(), 257);
    // Index 257 is now past the end, where Colors() answers null. BeginUse() gives the fallback
    // colour for an index outside the list, so the two calls need different handling.
    EXPECT_EQ(palette.Colors(257), nullptr);
}

TEST(ZorvCADColors, UncountedColoursStayWhenNoLongerUsed) {
    TZorvCADColors palette;
    palette.BeginUse(5);
    palette.EndUse(5);
    palette.EndUse(5);  // a count never goes below 0
    EXPECT_EQ(palette.Colors(5)->RefCount(), 0);
    const int i = palette.AddColor(0x010203, false);
    palette.BeginUse(i);
    palette.EndUse(i);
    // The count is back at 0, yet the colour stays because it was added with false: 257 table
    // entries and this one.
    EXPECT_EQ(palette.Count(), 258);
}

// Entities and selection styles keep the index of an added colour; freeing another colour must
// not make that index name a different colour.
TEST(ZorvCADColors, RemovingACountedColourKeepsTheIndexesOfTheOthers) {
    TZorvCADColors palette;
    const int a = palette.AddColor(0x111111, true);
    const int b = palette.AddColor(0x222222, true);
    ASSERT_EQ(a, 257);
    ASSERT_EQ(b, 258);
    palette.BeginUse(a);
    palette.BeginUse(b);
    palette.EndUse(a);
    // The list keeps its length because b still sits behind the freed slot; closing the gap would
    // move b from 258 to 257. A freed colour at the end of the list does shorten it, as the
    // counted colour test shows.
    EXPECT_EQ(palette.Count(), 259);
    EXPECT_EQ(palette.Colors(a), nullptr);
    EXPECT_EQ(palette.Colors(b)->Color(), 0x222222u);
    EXPECT_EQ(palette.BeginUse(a), &palette.StdColor()) << "an empty slot hands out the fallback colour";
    EXPECT_EQ(palette.AddOrGetColor(0x333333, true), a) << "the free slot is reused";
    EXPECT_EQ(palette.Colors(b)->Color(), 0x222222u);
    EXPECT_EQ(palette.AddOrGetColor(0x222222, true), b);
}

// The intensity is the share of c2: 0 gives c1 unchanged and 255 gives c2.
struct TBlendRow {
    const char* name;
    TColor c1, c2;
    uint8_t intensity;
    TColor expected;
};

class BlendColors : public testing::TestWithParam<TBlendRow> {};

TEST_P(BlendColors, MixesEachChannel) {
    const TBlendRow& r = GetParam();
    EXPECT_EQ(TZorvCADColors::BlendColors(r.c1, r.c2, r.intensity), r.expected);
}

// c = c1 + (c2 - c1) * i / 255 per channel, to the nearest integer.
INSTANTIATE_TEST_SUITE_P(HandCalculated, BlendColors,
                         testing::Values(TBlendRow{"black_to_white_full", 0x000000, 0xFFFFFF, 255, 0xFFFFFF},
                                         TBlendRow{"red_to_blue_none", kRed, kBlue, 0, kRed},
                                         TBlendRow{"black_to_white_128_gives_128", 0x000000, 0xFFFFFF, 128,
                                                   0x808080},
                                         // red 255 - 255 * 64 / 255 = 191, blue 64
                                         TBlendRow{"red_to_blue_64", kRed, kBlue, 64, 0x4000BF},
                                         // 200 * 100 / 255 = 78.43 -> 78; 200 * 200 / 255 = 156.86 -> 157
                                         TBlendRow{"red_200_at_100", 0x000000, 0x0000C8, 100, 0x00004E},
                                         TBlendRow{"red_200_at_200", 0x000000, 0x0000C8, 200, 0x00009D},
                                         // selection red blended into black at the selection intensity 128:
                                         // 255 * 128 / 255 = 128
                                         TBlendRow{"black_to_red_128", 0x000000, kRed, 128, 0x000080}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ACADColorsBytes, SplitAndPackAreInverse) {
    // The lowest byte comes first, so 0x563412 splits into red 0x12, green 0x34 and blue 0x56.
    // Packing weighs them by 1, 256 and 65536 again.
    const auto b = ACADColors::ColorToRGBBytes(0x563412);
    EXPECT_EQ(b[0], 0x12);
    EXPECT_EQ(b[1], 0x34);
    EXPECT_EQ(b[2], 0x56);
    EXPECT_EQ(ACADColors::RGBBytesToColor({0x12, 0x34, 0x56}), 0x12u + 0x34u * 256u + 0x56u * 65536u);
}

TEST(ZorvCADColor, ColourIsTheSelfLitColourOfBothSides) {
    TZorvCADColors palette;
    TZorvCADColor* c = palette.Colors(1);
    // Index 1 is the table's red. Emission is the part of a material that shows without any light,
    // and both faces need it for the colour to look the same from either side.
    EXPECT_EQ(c->FrontProperties().Emission().AsWinColor(), kRed);
    EXPECT_EQ(c->BackProperties().Emission().AsWinColor(), kRed);
    EXPECT_FLOAT_EQ(c->FrontProperties().Emission().Alpha(), 1.0f);
    EXPECT_TRUE(c->ObjectStyle().Contains(TGLObjectStyle::osDirectDraw));
}

}  // namespace

}  // namespace acad_colors_test
