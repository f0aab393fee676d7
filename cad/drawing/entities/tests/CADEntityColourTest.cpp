// The colour an entity draws with: snap-tool style x list draw style x colour index (by block,
// a palette colour, by layer) x standard or block list, and the list's own blending.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "CADDocument.h"
#include "TestEntity.h"

namespace cad_entity_colour_test {

namespace {

constexpr int kOwn = -2;     // the entity's own colour object or material
constexpr int kBlend = -99;  // a palette colour added for the blend with the selection colour

// Columns: colour 0 standard, 0 block, 3 standard, 3 block, 256 standard, 256 block.
struct ColourRow {
    const char* name;
    TCADFang_Style style;
    TSelectDrawStyle drawStyle;
    std::array<int, 6> expected;
    bool lit;
};

// Selection colour 1, not-selected colour 9, the block list's colour 5, layer "0" in colour 2.
// Colour 0 outside a block draws as 7 under every style that uses the normal rule.
constexpr std::array<int, 6> kNormal{7, 5, kOwn, kOwn, 2, 2};
constexpr std::array<int, 6> kAllOwn{kOwn, kOwn, kOwn, kOwn, kOwn, kOwn};
constexpr std::array<int, 6> kAllSel{1, 1, 1, 1, 1, 1};
constexpr std::array<int, 6> kAllNotSel{9, 9, 9, 9, 9, 9};
constexpr std::array<int, 6> kAllBlend{kBlend, kBlend, kBlend, kBlend, kBlend, kBlend};

using S = TCADFang_Style;
using D = TSelectDrawStyle;

const ColourRow kRows[] = {
    {"FangBold layer", S::fsFangBold, D::sdLayer, kNormal, true},
    {"FangBold selected", S::fsFangBold, D::sdSelected, kNormal, true},
    {"FangBold not selected", S::fsFangBold, D::sdNotSelected, kNormal, true},
    {"FangBold none", S::fsFangBold, D::sdNone, kNormal, true},
    {"RedAndGrey layer", S::fsRedAndGrey, D::sdLayer, kNormal, true},
    {"RedAndGrey selected", S::fsRedAndGrey, D::sdSelected, kAllSel, false},
    {"RedAndGrey not selected", S::fsRedAndGrey, D::sdNotSelected, kAllNotSel, false},
    {"RedAndGrey none", S::fsRedAndGrey, D::sdNone, kAllNotSel, false},
    {"Blinking layer", S::fsBlinking, D::sdLayer, kAllOwn, true},
    {"Blinking selected", S::fsBlinking, D::sdSelected, kAllOwn, true},
    {"Blinking not selected", S::fsBlinking, D::sdNotSelected, kAllOwn, true},
    {"Blinking none", S::fsBlinking, D::sdNone, kAllOwn, true},
    {"RedBold layer", S::fsRed_and_Bold, D::sdLayer, kNormal, true},
    {"RedBold selected", S::fsRed_and_Bold, D::sdSelected, kAllSel, true},
    {"RedBold not selected", S::fsRed_and_Bold, D::sdNotSelected, kNormal, true},
    {"RedBold none", S::fsRed_and_Bold, D::sdNone, kAllOwn, true},
    {"BlendedBold layer", S::fsBlendedAndBold, D::sdLayer, kNormal, true},
    {"BlendedBold selected", S::fsBlendedAndBold, D::sdSelected, kAllBlend, true},
    {"BlendedBold not selected", S::fsBlendedAndBold, D::sdNotSelected, kNormal, true},
    {"BlendedBold none", S::fsBlendedAndBold, D::sdNone, kAllOwn, true},
};

class EntityColour : public ::testing::TestWithParam<ColourRow> {};

TEST_P(EntityColour, DecisionTable) {
    const ColourRow& row = GetParam();
    TCAD_Document doc;
    doc.New(true);
    doc.Layers().Item(0)->ColIndex = 2;
    doc.Fang().FangStyle = row.style;
    TCAD_EntityList standard(&doc, TEntityListType::eltStandard);
    TCAD_EntityList block(&doc, TEntityListType::eltBlock);
    block.SetBlockColInx(5);
    standard.SetDrawStyle(row.drawStyle);
    block.SetDrawStyle(row.drawStyle);

    const int16_t colours[3] = {0, 3, 256};
    // The entity's colour blended half-way (128/255) towards red, by hand: white gives
    // (255, 127, 127), green (128, 127, 0); red in the lowest byte.
    const TColor blends[3] = {0x7F7FFF, 0x007F80, 0x7F7FFF};
    for (int c = 0; c < 3; ++c) {
        for (int b = 0; b < 2; ++b) {
            TCAD_EntityList& list = b ? block : standard;
            TTestEntity_ e(&list, colours[c], 0);
            bool lighting = true;
            const int got = e.GetDrawColorIndex(lighting);
            const int want = row.expected[static_cast<size_t>(c * 2 + b)];
            const std::string where = "colour " + std::to_string(colours[c]) + (b ? " block" : " standard");
            if (want == kBlend) {
                ASSERT_GE(got, TZorvCADColors::kStandardCount) << where;
                ASSERT_NE(doc.Palette().Colors(got), nullptr) << where;
                EXPECT_EQ(doc.Palette().Colors(got)->Color(), blends[c]) << where;
            } else {
                EXPECT_EQ(got, want) << where;
            }
            EXPECT_EQ(lighting, row.lit) << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EntityColour, ::testing::ValuesIn(kRows), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (ch == ' ') ch = '_';
    return n;
});

TEST(EntityColourRules, ByLayerWithMissingLayerDrawsSeven) {
    TCAD_Document doc;
    doc.New(true);
    doc.Fang().FangStyle = TCADFang_Style::fsFangBold;
    TCAD_EntityList list(&doc, TEntityListType::eltStandard);
    TTestEntity_ e(&list, 256, 42);
    bool lighting = true;
    EXPECT_EQ(e.GetDrawColorIndex(lighting), 7);
}

struct ListBlendRow {
    const char* name;
    uint8_t intensity;
    TColor blendColor;
    int16_t colour;
    int expected;
};

class EntityListBlend : public ::testing::TestWithParam<ListBlendRow> {};

TEST_P(EntityListBlend, ReplacesTheColourOnlyWhenBothAreSet) {
    const ListBlendRow& row = GetParam();
    TCAD_Document doc;
    doc.New(true);
    doc.Fang().FangStyle = TCADFang_Style::fsFangBold;
    TCAD_EntityList list(&doc, TEntityListType::eltStandard);
    list.BlendIntensity = row.intensity;
    list.BlendColor = row.blendColor;
    TTestEntity_ e(&list, row.colour, 0);
    bool lighting = true;
    EXPECT_EQ(e.GetDrawColorIndex(lighting), row.expected);
}

// Full intensity gives the blend colour itself; the palette answers its first index of it.
INSTANTIATE_TEST_SUITE_P(Table, EntityListBlend,
                         ::testing::Values(ListBlendRow{"intensity_0", 0, 0xFF0000, 3, kOwn},
                                           ListBlendRow{"colour_none", 255, clNone, 3, kOwn},
                                           ListBlendRow{"own_colour_to_blue", 255, 0xFF0000, 3, 5},
                                           ListBlendRow{"index_7_to_red", 255, 0x0000FF, 0, 1},
                                           ListBlendRow{"black_nothing_of_white", 0, clWhite, 0, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace cad_entity_colour_test
