// The colour a block reference hands to its block's entities while it draws them: the layer's
// colour for "by layer" (256), its own colour otherwise; entities "by block" (0) take it.

#include <gtest/gtest.h>

#include "CADDocument.h"
#include "CADInsert.h"
#include "OffscreenGL.h"
#include "TestEntity.h"

namespace cad_insert_gl_test {

namespace {

// Records the colour index it would draw in, each time it is drawn.
class TColourProbe_ : public TTestEntity_ {
  public:
    TColourProbe_(TCAD_EntityList* List, int16_t ColIndex, int32_t LayerID) : TTestEntity_(List, ColIndex, LayerID) {}
    std::vector<int> Seen;
    void RenderEntity(TRenderContextInfo&, TParentDrawStates) override {
        bool lighting = true;
        Seen.push_back(GetDrawColorIndex(lighting));
    }
};

struct ColourCase {
    const char* name;
    int16_t insertColour;
    bool insertOnLayer;     // on the layer of colour 3, or on a layer that does not exist
    int16_t entityColour;   // of the entity inside the block
    int expected;           // -2: the entity's own colour
};

class InsertColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(InsertColours, TheBlocksEntitiesTakeTheColourTheReferenceHandsThem) {
    ANKORADE_REQUIRE_GL();
    const ColourCase& c = GetParam();
    TCAD_Document doc;
    doc.New(true);
    TCAD_Layer* green = doc.Layers().NewLayer("Green");
    green->ColIndex = 3;
    TCAD_Layer* cyan = doc.Layers().NewLayer("Cyan");
    cyan->ColIndex = 4;
    TCAD_Block* blk = doc.Blockliste().NewItem();
    blk->SetBlockName("B");
    auto* probe = static_cast<TColourProbe_*>(
        blk->EntityList().AddEntity(std::make_unique<TColourProbe_>(&blk->EntityList(), c.entityColour, cyan->ID)));
    TCAD_EntityList list(&doc, TEntityListType::eltStandard);
    list.SetDrawStyle(TSelectDrawStyle::sdLayer);  // as the drawing draws it without a selection
    auto* ref = static_cast<TInsert_*>(list.AddEntity(std::make_unique<TInsert_>(
        1, 1.0, true, ZAxis3D, 0.0, TPoint3D{0, 0, 0}, TPoint3D{1, 1, 1}, 0.0, 0.0, 0.0, 0, 1, 1, "B",
        c.insertColour, c.insertOnLayer ? green->ID : 987654, 0, &list, EntityKind::Insert, "")));
    scenetest::TOffscreenGL::Shared()->RenderWith(20, 20, [&] {
        TRenderContextInfo rci;
        ref->DoRender(rci, true, true, {});
    });
    ASSERT_EQ(probe->Seen.size(), 1u);
    EXPECT_EQ(probe->Seen[0], c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InsertColours,
    ::testing::Values(ColourCase{"ByLayerTakesTheReferencesLayer", 256, true, 0, 3},
                      ColourCase{"ByLayerOnAMissingLayerIsWhite", 256, false, 0, 7},
                      ColourCase{"OwnColourOfTheReference", 5, true, 0, 5},
                      ColourCase{"AnEntityByLayerKeepsItsOwnLayer", 256, true, 256, 4},
                      ColourCase{"AnEntityWithItsOwnColourKeepsIt", 256, true, 2, -2}),
    [](const ::testing::TestParamInfo<ColourCase>& i) { return std::string(i.param.name); });

}  // namespace

}  // namespace cad_insert_gl_test
