// The document's frame: opaque pass then blended pass, the five selection styles, the
// construction pass and the drawing limits, over a small tree of three constructions.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CADDocument.h"
#include "MaterialLibrary.h"
#include "TestEntity.h"

namespace cad_document_render_test {

namespace {

// Stands for one construction: it owns an entity list and is in turn that list's owner object.
// visible and deleted are plain switches the tests set; OwnerVisible reports the first and leaves
// out the second.
struct TestNode : TCAD_EntityListOwner {
    int32_t id = 0;
    bool visible = true;
    bool deleted = false;
    std::unique_ptr<TCAD_EntityList> entities;
    std::vector<int32_t> children;
    int32_t OwnerID() const override { return id; }
    int32_t OwnerTypeID() const override { return 102; }
    bool OwnerVisible() const override { return visible; }
    TCAD_EntityListOwner* OwnerParent() const override { return nullptr; }
    void MarkChanged() override {}
};

// A flat tree of constructions in the order given, drawn the way the object tree draws.
struct TestTree : TCAD_DrawingTree {
    TCAD_Document* doc = nullptr;
    std::vector<std::unique_ptr<TestNode>> nodes;
    TCAD_SpaceKind space = TCAD_SpaceKind::skModelSpace;
    Matrix paperMatrix = IdentityMatrix;
    bool paperFound = true;

    TestNode* Node(int32_t id) {
        for (auto& n : nodes)
            if (n->id == id) return n.get();
        return nullptr;
    }
    // Draws in tree order and leaves the split into opaque and blended to the mode handed on to
    // each list. With sdNotSelected the selected nodes are left out, so the document can draw the
    // rest separately; in other styles they stay in.
    void Render(TRenderContextInfo& rci, const TDrawOptions& Options, TParentDrawStates pds,
                TRenderMode mode) override {
        for (auto& n : nodes) {
            if (!n->visible || n->deleted) continue;
            if (Options.SelectDrawStyle == TSelectDrawStyle::sdNotSelected && doc->Fang().IsSelected(n->id))
                continue;
            if (n->entities) n->entities->Render_Primitives(rci, Options.SelectDrawStyle, pds, mode);
        }
    }
    // Hands back hidden and deleted nodes too, with their flags, and leaves it to the caller to
    // skip them. The entity list stays owned by the node; for an unknown id out is left as it was.
    bool FindNode(int32_t ID, TCAD_DrawingTreeNode& out) override {
        TestNode* n = Node(ID);
        if (!n) return false;
        out = {n->visible, n->deleted, n->entities.get(), n->children};
        return true;
    }
    // Widens emax and emin by each shown node's extents. The tests of visible, deleted and
    // entities stand before the call, so a hidden node can't enlarge the box. M is written for
    // paper space and left alone otherwise.
    TCAD_SpaceKind CurrentSpaceExtents(TPoint3D& emax, TPoint3D& emin, bool& Found, Matrix& M) override {
        Found = false;
        for (auto& n : nodes)
            if (n->visible && !n->deleted && n->entities && n->entities->max_min_extents(emax, emin))
                Found = true;
        if (space == TCAD_SpaceKind::skPaperSpace) {
            Found = Found && paperFound;
            M = paperMatrix;
        }
        return space;
    }
    // Unlike drawing, this counts hidden and deleted nodes as well: their entities still refer to
    // the layer, which must not be taken for unused.
    bool IsLayerUsed(int32_t LayerID) override {
        for (auto& n : nodes)
            if (n->entities && n->entities->UsesLayer(LayerID)) return true;
        return false;
    }
    bool IsLTypeUsed(int32_t LTypeID) override {
        for (auto& n : nodes)
            if (n->entities && n->entities->UsesLType(LTypeID)) return true;
        return false;
    }
};

// Constructions A (-102), B (-103), C (-104), each with an opaque entity "<X>1", a blended one
// "<X>2", one on a hidden layer and one on a frozen layer.
struct RenderFixture : ::testing::Test {
    TCAD_Document doc;
    TestTree tree;
    // Each drawn entity adds its name, @ and a style letter, so one comparison checks which
    // entities were drawn, their order and their style. In the construction pass S stands for
    // sdSelected.
    std::vector<std::string> drawn;
    TRenderContextInfo rci;

    void SetUp() override {
        doc.New(true);
        tree.doc = &doc;
        doc.SetDrawingTree(&tree);
        TCAD_Layer* hidden = doc.Layers().NewLayer("hidden");
        hidden->Visible = false;
        TCAD_Layer* frozen = doc.Layers().NewLayer("frozen");
        frozen->Lay_Eigenschaften = 1;
        TGLLibMaterial& glass = doc.MaterialLibrary().AddMaterial("glass");
        glass.Material.BlendingMode = TBlendingMode::bmTransparency;
        glass.Material.FrontProperties().Diffuse().SetAlpha(0.3f);
        int32_t id = -102;
        for (const char* name : {"A", "B", "C"}) {
            auto n = std::make_unique<TestNode>();
            n->id = id--;
            n->entities = std::make_unique<TCAD_EntityList>(&doc, TEntityListType::eltStandard);
            n->entities->SetParentObject(n.get());
            // Returns a plain pointer to the entity now owned by the list. Each call appends, so
            // "1" is Items(0) in each list, and tests that edit Items(0) depend on it being added
            // first.
            auto add = [&](const std::string& suffix, int32_t layer) {
                auto e = std::make_unique<TTestEntity_>(n->entities.get(), 7, layer, name + suffix);
                e->DrawLog = &drawn;
                e->LogStyle = true;
                return static_cast<TTestEntity_*>(n->entities->AddEntity(std::move(e)));
            };
            add("1", 0)->P2 = {1, 1, 0};
            add("2", 0)->SetPrivateBrush("glass");
            // The hidden and frozen entities reach to 1000 and -1000, so the limits tests would
            // show at once if one of them were counted.
            add("h", hidden->ID)->P2 = {1000, 1000, 0};
            add("f", frozen->ID)->P2 = {-1000, -1000, 0};
            tree.nodes.push_back(std::move(n));
        }
    }
};

using Names = std::vector<std::string>;

TEST_F(RenderFixture, WithoutSelectionOpaqueThenBlendedAndNothingFromHiddenOrFrozenLayers) {
    doc.Render(rci, true, true);
    EXPECT_EQ(drawn, (Names{"A1@L", "B1@L", "C1@L", "A2@L", "B2@L", "C2@L"}));
}

struct StyleRow {
    const char* name;
    TCADFang_Style style;
    Names expected;
};

class DocumentSelectionStyles : public RenderFixture, public ::testing::WithParamInterface<StyleRow> {};

// B (-103) is selected. Its list switches to the selected style in any pass that reaches it.
TEST_P(DocumentSelectionStyles, PassOrder) {
    doc.Fang().FangStyle = GetParam().style;
    doc.Fang().SelectedConstr = {-103};
    doc.Render(rci, true, true);
    EXPECT_EQ(drawn, GetParam().expected);
}

// With fsFangBold B is drawn twice in each pass, first in its place in the tree and then again on
// top. With fsRedAndGrey B comes first and the tree is drawn without it. The two one-pass styles
// give the same log. Blinking leaves the log empty for A and C too, not just for the selected B.
INSTANTIATE_TEST_SUITE_P(
    Table, DocumentSelectionStyles,
    ::testing::Values(StyleRow{"FangBold_all_then_selected_on_top", TCADFang_Style::fsFangBold,
                               Names{"A1@L", "B1@S", "C1@L", "B1@S", "A2@L", "B2@S", "C2@L", "B2@S"}},
                      StyleRow{"RedAndGrey_selected_first_then_the_rest_grey", TCADFang_Style::fsRedAndGrey,
                               Names{"B1@S", "A1@N", "C1@N", "B2@S", "A2@N", "C2@N"}},
                      StyleRow{"RedAndBold_one_pass_colours_from_the_list", TCADFang_Style::fsRed_and_Bold,
                               Names{"A1@L", "B1@S", "C1@L", "A2@L", "B2@S", "C2@L"}},
                      StyleRow{"BlendedAndBold_one_pass_colours_from_the_list",
                               TCADFang_Style::fsBlendedAndBold,
                               Names{"A1@L", "B1@S", "C1@L", "A2@L", "B2@S", "C2@L"}},
                      StyleRow{"Blinking_draws_nothing", TCADFang_Style::fsBlinking, Names{}}),
    [](const auto& info) { return std::string(info.param.name); });

// B is missing both from the tree pass and from the pass on top, and the unknown id is passed over
// without stopping the frame.
TEST_F(RenderFixture, SelectedButHiddenConstructionIsNotDrawnOnTop) {
    doc.Fang().FangStyle = TCADFang_Style::fsFangBold;
    doc.Fang().SelectedConstr = {-103, -999};  // one hidden, one that does not exist
    tree.Node(-103)->visible = false;
    doc.Render(rci, true, true);
    EXPECT_EQ(drawn, (Names{"A1@L", "C1@L", "A2@L", "C2@L"}));
}

// The root is drawn before its children; the deleted child C is skipped while the call still
// answers true. rmSolidOnly keeps the blended A2 and B2 out of the log. For a root that is deleted
// or unknown the answer is false.
TEST_F(RenderFixture, ConstructionPassWalksChildrenAndSkipsDeletedNodes) {
    tree.Node(-102)->children = {-103, -104};
    tree.Node(-104)->deleted = true;
    EXPECT_TRUE(
        doc.RenderConstruction(-102, TSelectDrawStyle::sdSelected, rci, {}, TRenderMode::rmSolidOnly));
    EXPECT_EQ(drawn, (Names{"A1@S", "B1@S"}));
    EXPECT_FALSE(doc.RenderConstruction(-104, TSelectDrawStyle::sdSelected, rci, {}, TRenderMode::rmAll));
    EXPECT_FALSE(doc.RenderConstruction(-5, TSelectDrawStyle::sdSelected, rci, {}, TRenderMode::rmAll));
}

TEST_F(RenderFixture, RenderWithSelectReportsASelectionEvenWhenEmpty) {
    // Starts as false, so the call itself must have set it, although the empty id list draws
    // nothing.
    bool has = false;
    doc.RenderWithSelect(rci, {}, TCADFang_Style::fsFangBold, {}, has, TRenderMode::rmAll);
    EXPECT_TRUE(has);
    EXPECT_TRUE(drawn.empty());
}

// ---- limits ----

void ExpectLimits(const TCAD_ViewDimensions& L, double xmin, double xmax, double ymin, double ymax) {
    EXPECT_DOUBLE_EQ(static_cast<double>(L.X().Min()), xmin);
    EXPECT_DOUBLE_EQ(static_cast<double>(L.X().Max()), xmax);
    EXPECT_DOUBLE_EQ(static_cast<double>(L.Y().Min()), ymin);
    EXPECT_DOUBLE_EQ(static_cast<double>(L.Y().Max()), ymax);
}

TEST_F(RenderFixture, LimitsComeFromShownEntitiesIntoTheCallersObject) {
    tree.Node(-104)->entities->Items(0)->SetColIndex(3);
    // Items gives the base class, so the cast is needed to reach P1. The coordinate is written
    // straight into the entity, and the move by zero that follows goes through the entity's own
    // code without shifting anything.
    static_cast<TTestEntity_*>(tree.Node(-104)->entities->Items(0))->P1 = {-3, -2, 0};
    tree.Node(-104)->entities->Items(0)->Move_({0, 0, 0});
    TCAD_ViewDimensions mine;
    // Init takes the three maxima first and then the minima. This box of 0 to 1 must be replaced
    // by the union of the constructions: x -3 to 1, y -2 to 1.
    mine.Init(1, 1, 1, 0, 0, 0);
    doc.UpdateTLimit(false, mine);
    ExpectLimits(mine, -3, 1, -2, 1);
    EXPECT_FALSE(doc.DrawingLimitsDirty());
    // The caller's object is a copy: changing it leaves the document's limits alone.
    mine.Init(9, 9, 9, 8, 8, 8);
    ExpectLimits(doc.Limits(), -3, 1, -2, 1);
}

TEST_F(RenderFixture, EmptyDrawingGivesStandardLimits) {
    // Hiding all nodes leaves Found false. Model space then falls back to -200 to 200 and the
    // limits still count as up to date; paper space leaves the caller's object alone instead.
    for (auto& n : tree.nodes) n->visible = false;
    TCAD_ViewDimensions l;
    doc.InvalidateDrawingLimits();
    doc.UpdateTLimit(false, l);
    ExpectLimits(l, -200, 200, -200, 200);
    EXPECT_FALSE(doc.DrawingLimitsDirty());
}

TEST_F(RenderFixture, TransformedLimitsTurnTheBoxCorners) {
    // A quarter turn about z: x' = -y, y' = x (row vectors).
    doc.CurrentOCS = [] {
        Matrix m = IdentityMatrix;
        m.val[0][0] = 0;
        m.val[0][1] = 1;
        m.val[1][0] = -1;
        m.val[1][1] = 0;
        return m;
    };
    static_cast<TTestEntity_*>(tree.Node(-102)->entities->Items(0))->P2 = {4, 1, 0};
    tree.Node(-102)->entities->Items(0)->Move_({0, 0, 0});
    TCAD_ViewDimensions l;
    doc.UpdateTLimit(true, l);
    // Box x 0..4, y 0..1 turned: x -1..0, y 0..4.
    ExpectLimits(l, -1, 0, 0, 4);
    // The turned box goes to the caller alone; the document keeps the unturned one.
    ExpectLimits(doc.Limits(), 0, 4, 0, 1);
}

TEST_F(RenderFixture, PaperSpaceWithoutEntitiesLeavesTheCallersObject) {
    tree.space = TCAD_SpaceKind::skPaperSpace;
    tree.paperFound = false;
    TCAD_ViewDimensions l;
    // A box unlike both the entities' extents and the standard limits, so it shows whether a call
    // wrote to it.
    l.Init(7, 7, 7, 6, 6, 6);
    doc.UpdateTLimit(false, l);
    ExpectLimits(l, 6, 7, 6, 7);
    // Without a current space the result is the same, even though the entities do have extents.
    tree.space = TCAD_SpaceKind::skNone;
    doc.UpdateTLimit(false, l);
    ExpectLimits(l, 6, 7, 6, 7);
}

TEST_F(RenderFixture, LayerAndLineTypeInUseAskTheTree) {
    EXPECT_TRUE(doc.IsLayerUsed(0));
    EXPECT_FALSE(doc.IsLayerUsed(55));
    EXPECT_TRUE(doc.Layers().Item(0)->ID == 0);
    EXPECT_FALSE(doc.IsLTypeUsed(3));
    tree.Node(-103)->entities->Items(0)->SetLinetypeID(3);
    EXPECT_TRUE(doc.IsLTypeUsed(3));
    // A standard line type without handle counts as used; one with a handle only when an
    // entity names it.
    TCAD_LType* dotted = doc.LTypes().Item(2);
    EXPECT_FALSE(dotted->IsLTypeUsed());
    dotted->Handle.clear();
    EXPECT_TRUE(dotted->IsLTypeUsed());
}

TEST_F(RenderFixture, EmptyLayersAreOfferedOnceAndDeletedOnYes) {
    doc.Layers().NewLayer("U1");
    doc.Layers().NewLayer("U2");
    doc.SetCurrentLayer(doc.Layers().NewLayer("current"));
    std::vector<std::string> asked;
    // Answers yes for U1 alone and records the order of the questions, so the test sees which
    // layers were offered as well as which were deleted.
    doc.Callbacks.confirm = [&](int id, const std::string& name) {
        EXPECT_EQ(id, kTextDeleteLayerQuestion);
        asked.push_back(name);
        return name == "U1";
    };
    EXPECT_TRUE(doc.Layers().GetLayer_ByName("hidden")->IsLayerUsed());
    EXPECT_FALSE(doc.Layers().GetLayer_ByName("U1")->IsLayerUsed());
    EXPECT_EQ(doc.Layers().Remove_Empty_Layers(), 0);
    // Layer "0", the used layers and the current layer are never offered.
    EXPECT_EQ(asked, (Names{"U1", "U2"}));
    EXPECT_EQ(doc.Layers().GetLayer_ByName("U1"), nullptr);
    EXPECT_NE(doc.Layers().GetLayer_ByName("U2"), nullptr);
    EXPECT_EQ(doc.CurrentLayer()->Name, "current");
    // Unbound, the answer is No.
    doc.Callbacks.confirm = nullptr;
    doc.Layers().Remove_Empty_Layers();
    EXPECT_NE(doc.Layers().GetLayer_ByName("U2"), nullptr);
}

// ---- the standard drawing ----

TEST(StandardDrawing, HandlesOfTheTablesAndTheFirstEntity) {
    TCAD_Document doc;
    doc.New(true);
    // Handles are dealt out in the order of creation: 2 to 6 for the line types, 7 for the
    // dimension style, 8 for the first entity. Creating another table entry in between would shift
    // those after it.
    EXPECT_EQ(doc.Globals().Dimstyle().DimStyle_Handle(), "01");
    ASSERT_EQ(doc.LTypes().Count(), 5);
    const char* handles[] = {"2", "3", "4", "5", "6"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(doc.LTypes().Item(i)->Handle, handles[i]);
        EXPECT_EQ(doc.LTypes().Item(i)->ID, i);
    }
    ASSERT_EQ(doc.DimStyles().Count(), 1);
    EXPECT_EQ(doc.DimStyles().Item(0)->DimStyle_Handle(), "7");
    TCAD_EntityList list(&doc, TEntityListType::eltStandard);
    TCAD_Entity* first = list.NewItem(kTestKind);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Entityhandle(), "8");
    EXPECT_EQ(list.NewItem(kTestKind)->Entityhandle(), "9");
}

TEST(StandardDrawing, TablesCurrentEntriesAndLimits) {
    TCAD_Document doc;
    // State left from earlier work, which New has to clear.
    doc.Fang().SelectedConstr = {-5};
    doc.ReadOnly = true;
    doc.New(true);
    ASSERT_NE(doc.CurrentLayer(), nullptr);
    EXPECT_EQ(doc.CurrentLayer()->Name, "0");
    EXPECT_EQ(doc.CurrentLayer()->ColIndex, 7);
    ASSERT_NE(doc.CurrentStyle(), nullptr);
    EXPECT_EQ(doc.CurrentStyle()->Name, "Standard");
    ASSERT_NE(doc.CurrentLType(), nullptr);
    EXPECT_EQ(doc.CurrentLType()->Name, "Continuous");
    ASSERT_NE(doc.CurrentDimStyle(), nullptr);
    EXPECT_EQ(doc.CurrentColIndex, 256);
    EXPECT_TRUE(doc.Fang().SelectedConstr.empty());
    EXPECT_FALSE(doc.ReadOnly);
    EXPECT_TRUE(doc.DrawingLimitsDirty());
    ExpectLimits(doc.Limits(), -200, 200, -200, 200);
    EXPECT_DOUBLE_EQ(static_cast<double>(doc.Limits().Z().Min()), -200);
    EXPECT_EQ(doc.Globals().Fillmode, 1);
    EXPECT_DOUBLE_EQ(doc.Globals().TextSize, 3.5);

    // A new entity takes the current colour, layer and line type.
    TCAD_EntityList list(&doc, TEntityListType::eltStandard);
    doc.SetCurrentLType(doc.LTypes().Item(3));
    int16_t col = 0;
    int32_t layer = -1, ltype = -1;
    std::string handle;
    list.GetCurrentIndexValues(col, layer, ltype, handle);
    EXPECT_EQ(col, 256);
    EXPECT_EQ(layer, 0);
    EXPECT_EQ(ltype, 3);

    // Without the standard tables New leaves no current entries. The list, which outlives the
    // change, must then answer 0 for the missing layer and line type.
    doc.New(false);
    EXPECT_EQ(doc.LTypes().Count(), 0);
    EXPECT_EQ(doc.CurrentLType(), nullptr);
    EXPECT_EQ(doc.CurrentLayer(), nullptr);
    list.GetCurrentIndexValues(col, layer, ltype, handle);
    EXPECT_EQ(ltype, 0);
    EXPECT_EQ(layer, 0);
}

// ---- the line type an entity draws with ----

TEST(EntityLineType, ByLayerByBlockAndMissingIDs) {
    TCAD_Document doc;
    doc.New(true);
    TCAD_LType* byLayer = doc.LTypes().NewLType("ByLayer");
    TCAD_LType* byBlock = doc.LTypes().NewLType("ByBlock");
    // The results tell the sources apart: by layer gives type 1 from layer 0, by block gives the
    // current type 2, and a missing id falls to type 0, Continuous.
    doc.Layers().Item(0)->LinetypeIndex = 1;  // "Dashed line"
    doc.SetCurrentLType(doc.LTypes().Item(2));
    TCAD_EntityList standard(&doc, TEntityListType::eltStandard);
    TCAD_EntityList block(&doc, TEntityListType::eltBlock);
    struct Row {
        const char* name;
        TCAD_EntityList* list;
        int32_t ltype;
        int32_t layer;
        const char* expected;
    };
    const Row rows[] = {
        {"own line type", &standard, 4, 0, "Dash-dot-dotted line"},
        {"missing id gives the first", &standard, 77, 0, "Continuous"},
        {"by layer", &standard, byLayer->ID, 0, "Dashed line"},
        {"by layer on a missing layer", &standard, byLayer->ID, 9, "Continuous"},
        {"by block outside a block", &standard, byBlock->ID, 0, "Continuous"},
        {"by block in a block", &block, byBlock->ID, 0, "Dotted line"},
    };
    for (const Row& r : rows) {
        // The entity is given its list but isn't added to it, so the rows don't affect each other;
        // GetEntityLType works from the pointer.
        TTestEntity_ e(r.list, 7, r.layer);
        e.SetLinetypeID(r.ltype);
        const TCAD_LType* t = r.list->GetEntityLType(&e);
        ASSERT_NE(t, nullptr) << r.name;
        EXPECT_EQ(t->Name, r.expected) << r.name;
    }
    // A document on which New was not called has no line types, so there isn't even a first one to
    // fall back on.
    TCAD_Document empty;
    TCAD_EntityList none(&empty, TEntityListType::eltStandard);
    TTestEntity_ e(&none);
    EXPECT_EQ(none.GetEntityLType(&e), nullptr);
}

}  // namespace

}  // namespace cad_document_render_test
