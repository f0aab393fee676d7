/*
 * Tests the document as a whole: what New sets up or clears, what happens before a frame is
 * rendered, how a client steps through the tree of floors, groups and constructions, and when the
 * drawing limits must be measured again. The view is replaced by callbacks that write their calls
 * into a list, so both the calls and their order can be checked. Tests about the limits first
 * measure them with UpdateTLimit, because a change can only be seen to mark them if they were
 * unmarked before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CADDocument.h"

namespace cad_document_test {

namespace {

// The seed and the colour index are altered first, so the values checked afterwards must come from
// the second New and not from the construction. The handle "01" shows that the seed 55 was
// dropped, and the colour index goes from 3 back to 256.
TEST(CADDocument, NewWithStandardEntries) {
    TCAD_Document doc;
    doc.New(false);
    doc.Globals().Handseed = "55";
    doc.CurrentColIndex = 3;
    doc.New(true);
    EXPECT_EQ(doc.Globals().Dimstyle().DimStyle_Handle(), "01");
    ASSERT_NE(doc.CurrentLayer(), nullptr);
    EXPECT_EQ(doc.CurrentLayer()->Name, "0");
    ASSERT_NE(doc.CurrentStyle(), nullptr);
    EXPECT_EQ(doc.CurrentStyle()->Name, "Standard");
    EXPECT_EQ(doc.CurrentStyle()->ID, 0);
    ASSERT_NE(doc.CurrentDimStyle(), nullptr);
    EXPECT_EQ(doc.CurrentDimStyle()->DimStyle_Name(), "Standard");
    EXPECT_EQ(doc.DimStyles().Count(), 1);
    // Layers and text styles take no handle; the table's standard style takes the next one.
    EXPECT_EQ(doc.CurrentLayer()->Handle, "");
    EXPECT_EQ(doc.CurrentStyle()->Handle, "");
    EXPECT_EQ(doc.CurrentColIndex, 256);
    EXPECT_EQ(doc.Limits().X().Min(), -200);
    EXPECT_EQ(doc.Limits().Z().Max(), 200);
    EXPECT_EQ(doc.DimStyles().UniObjectID(), -10);
    EXPECT_EQ(doc.DimStyles().SecurityValue(), 2147483647);
}

// The first New fills the tables, so the second has something to remove. Without standard entries
// the current layer, style and dimension style are null, and callers must expect that.
TEST(CADDocument, NewWithoutStandardEntriesLeavesEmptyTables) {
    TCAD_Document doc;
    doc.New(true);
    doc.New(false);
    EXPECT_EQ(doc.Layers().Count(), 0);
    EXPECT_EQ(doc.Styles().Count(), 0);
    EXPECT_EQ(doc.DimStyles().Count(), 0);
    EXPECT_EQ(doc.CurrentLayer(), nullptr);
    EXPECT_EQ(doc.CurrentStyle(), nullptr);
    EXPECT_EQ(doc.CurrentDimStyle(), nullptr);
}

}  // namespace

namespace {
// Counts how often the font manager tells its client that an entry was dropped.
struct TDroppedClient : TGlyphFontClient {
    int dropped = 0;
    void FontEntryDropped(TGlyphFontEntry*) override { ++dropped; }
};
}  // namespace

// The order matters to a host that asks for fonts in its event: the old entries are already gone
// by then, so the clear cannot remove what it has just requested. The first call, made before any
// font exists, shows that there need not be an entry.
TEST(CADDocument, BeforeEveryFrameTheFontEntriesAreDroppedThenTheHostIsTold) {
    TCAD_Document doc;
    doc.New(true);
    TRenderContextInfo rci;
    doc.DoBeforeRender(rci, true, true);  // no text yet: nothing to drop, nothing made
    TDroppedClient client;
    doc.GLFontManager().GetFontBase("Arial", {}, 0.0f, &client);
    ASSERT_EQ(doc.GLFontManager().EntryCount(), 1);
    // Starts at -1 so that an event that never came cannot pass for one that saw 0 entries.
    int entriesSeen = -1;
    doc.OnBeforeRender = [&](TRenderContextInfo&, bool, bool) { entriesSeen = doc.GLFontManager().EntryCount(); };
    doc.DoBeforeRender(rci, true, true);
    EXPECT_EQ(client.dropped, 1);
    EXPECT_EQ(entriesSeen, 0) << "the host's event comes after the clear";
}

// ---- the object tree as a client steps through it ------------------------------------------

namespace {

// Floor 0 "Standard" > groups "Standard" (constructions "Standard") and "G" (constructions
// "Standard", "A", "B"); floor 1 "F2" > group "Standard" > construction "Standard".
struct SteppedTree : ::testing::Test {
    TCAD_Document doc;
    std::vector<std::string> viewCalls;

    void SetUp() override {
        doc.New(true);
        TUniversalCADObject* g = doc.Floors().GetItem(0)->ChildList()->NewGroup("G");
        g->ChildList()->NewConstruction("A");
        g->ChildList()->NewConstruction("B");
        doc.Floors().NewFloor("F2");
        // Set only after the tree is built, so viewCalls holds nothing from the set-up and can be
        // compared whole.
        doc.Callbacks.invalidate = [this] { viewCalls.push_back("invalidate"); };
        doc.Callbacks.zoomAll = [this] {
            // Notes the state of the limits at the moment of the call; checking it after the test
            // would not show whether they were marked before or after zooming.
            viewCalls.push_back(doc.DrawingLimitsDirty() ? "zoomAll(dirty)" : "zoomAll(clean)");
        };
    }
    // Names the current floor, group and construction as one string, with "-" for a level that has
    // none, so that a single comparison covers all three.
    static std::string Path(const TCAD_Document& d) {
        const auto Name = [](const TUniversalCADObject* n) { return n ? n->Name() : std::string("-"); };
        return Name(d.CurrentFloor()) + "/" + Name(d.CurrentGroup()) + "/" + Name(d.CurrentConstruction());
    }
};

struct PositionCase {
    const char* name;
    int floor, group, construction;
    const char* expected;  // floor/group/construction made current
};

class SetCurPositionCases : public SteppedTree, public ::testing::WithParamInterface<PositionCase> {};

// A selection is put in first, since an empty one would prove nothing. Exactly one redraw is
// expected, for indexes outside the tree as well as for valid ones.
TEST_P(SetCurPositionCases, MakesTheNodesCurrentEmptiesTheSelectionAndRedraws) {
    const PositionCase& c = GetParam();
    doc.Fang().SelectedConstr = {-105, -106};
    doc.SetCurPosition(c.floor, c.group, c.construction);
    EXPECT_EQ(Path(doc), c.expected);
    EXPECT_TRUE(doc.Fang().SelectedConstr.empty());
    EXPECT_EQ(viewCalls, std::vector<std::string>{"invalidate"});
}

// One index outside its level rejects the whole position, not just that level. Group G has three
// constructions, so 0, 1, 3 is one too far and the expected path is the first floor, group and
// construction, not G with some other construction. Negative indexes count as outside too.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetCurPositionCases,
    ::testing::Values(PositionCase{"inside_every_level", 0, 1, 2, "Standard/G/B"},
                      PositionCase{"second_floor", 1, 0, 0, "F2/Standard/Standard"},
                      PositionCase{"construction_outside_its_group", 0, 1, 3, "Standard/Standard/Standard"},
                      PositionCase{"group_outside_its_floor", 0, 2, 0, "Standard/Standard/Standard"},
                      PositionCase{"floor_outside_the_tree", 2, 0, 0, "Standard/Standard/Standard"},
                      PositionCase{"negative_index", 0, -1, 0, "Standard/Standard/Standard"}),
    [](const auto& info) { return std::string(info.param.name); });

// After New(false) there is no first floor to turn to, so even 0, 0, 0 lies outside and all three
// current nodes are null.
TEST(CADDocumentTree, SetCurPositionOnAnEmptyTreeMakesNothingCurrent) {
    TCAD_Document doc;
    doc.New(false);
    doc.SetCurPosition(0, 0, 0);
    EXPECT_EQ(doc.CurrentFloor(), nullptr);
    EXPECT_EQ(doc.CurrentGroup(), nullptr);
    EXPECT_EQ(doc.CurrentConstruction(), nullptr);
}

TEST_F(SteppedTree, OnlyTheIndexedFloorIsShownWithEverythingBelowIt) {
    TUniversalCADObject* floor0 = doc.Floors().GetItem(0);
    TUniversalCADObject* floor1 = doc.Floors().GetItem(1);
    TUniversalCADObject* g = floor0->ChildList()->GetItem(1);
    TUniversalCADObject* a = g->ChildList()->GetItem(1);
    // A floor, a group and a construction are all hidden beforehand, so each one found visible
    // below was shown by the call.
    g->SetVisible(false);
    a->SetVisible(false);
    floor0->SetVisible(false);

    doc.OnlyIndexedFloorVisible(0);
    EXPECT_TRUE(floor0->Visible());
    EXPECT_TRUE(g->Visible());
    EXPECT_TRUE(a->Visible());
    EXPECT_FALSE(floor1->Visible());

    // Showing the other floor leaves the hidden one's groups and constructions as they are.
    a->SetVisible(false);
    doc.OnlyIndexedFloorVisible(1);
    EXPECT_FALSE(floor0->Visible());
    EXPECT_FALSE(a->Visible());
    EXPECT_TRUE(floor1->Visible());

    // An index outside the tree is not ignored: no floor matches it, so all floors end up hidden.
    doc.OnlyIndexedFloorVisible(5);
    EXPECT_FALSE(floor0->Visible());
    EXPECT_FALSE(floor1->Visible());
}

// The limits are measured first, so the "dirty" noted by zoomAll proves that DrawAndReNewOldZoom
// marks them itself, and does so before it zooms. In the other order the zoom would work with the
// old limits.
TEST_F(SteppedTree, DrawAndReNewOldZoomRedrawsAndZoomsOverLimitsMarkedForMeasuring) {
    TCAD_ViewDimensions limits;
    doc.UpdateTLimit(false, limits);
    ASSERT_FALSE(doc.DrawingLimitsDirty());
    doc.DrawAndReNewOldZoom();
    EXPECT_EQ(viewCalls, (std::vector<std::string>{"invalidate", "zoomAll(dirty)"}));
}

// No callback is set here, as in a document used without a window, so both calls must cope with
// missing ones.
TEST(CADDocumentTree, WithoutAViewDrawingDoesNothing) {
    TCAD_Document doc;
    doc.New(true);
    doc.Draw();
    doc.DrawAndReNewOldZoom();
    EXPECT_TRUE(doc.DrawingLimitsDirty());
}

// What a change of a space does to the drawing limits: they are measured again.
struct SpaceChangeCase {
    const char* name;
    // Makes one change to a document that has a model space and a paper space at index 0 and
    // freshly measured limits.
    std::function<void(TCAD_Document&)> change;
};

class SpaceChanges : public ::testing::TestWithParam<SpaceChangeCase> {};

// The paper space is made before the measuring, because adding one marks the limits by itself and
// would hide the effect of the change under test.
TEST_P(SpaceChanges, MarkTheDrawingLimitsForMeasuring) {
    TCAD_Document doc;
    doc.New(true);
    doc.PaperSpaces().NewPaperSpace("Blatt");
    TCAD_ViewDimensions limits;
    doc.UpdateTLimit(false, limits);
    ASSERT_FALSE(doc.DrawingLimitsDirty());
    GetParam().change(doc);
    EXPECT_TRUE(doc.DrawingLimitsDirty());
}

// The changes come in at different levels: a setter on a single space, an operation on a whole
// list, and a direct call on the document. The first two have to reach the document on their own,
// since nothing here calls InvalidateDrawingLimits for them. A new setter that affects the limits
// belongs in this table.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpaceChanges,
    ::testing::Values(
        SpaceChangeCase{"model_space_base_point",
                        [](TCAD_Document& d) {
                            d.ModelSpaces().Item(0)->SetBasePoint({1, 2, 3});
                        }},
        SpaceChangeCase{"model_space_name", [](TCAD_Document& d) { d.ModelSpaces().Item(0)->SetName("M"); }},
        SpaceChangeCase{"model_spaces_cleared", [](TCAD_Document& d) { d.ModelSpaces().Clear(); }},
        SpaceChangeCase{"paper_space_base_point",
                        [](TCAD_Document& d) {
                            d.PaperSpaces().Item(0)->SetBasePoint({0, 5, 0});
                        }},
        SpaceChangeCase{"paper_space_added",
                        [](TCAD_Document& d) { d.PaperSpaces().Add(std::make_unique<TCAD_PaperSpace>(&d)); }},
        SpaceChangeCase{"paper_spaces_cleared", [](TCAD_Document& d) { d.PaperSpaces().Clear(); }},
        SpaceChangeCase{"an_explicit_call_as_the_design_graphics_make",
                        [](TCAD_Document& d) { d.InvalidateDrawingLimits(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace cad_document_test
