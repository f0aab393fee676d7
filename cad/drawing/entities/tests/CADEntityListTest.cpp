/*
 * Checks how a TCAD_EntityList owns, draws, measures, copies and stores its entities, and what it
 * reports when they change. Most tests share a fixture with one document and one standard list:
 * they add test entities that write their names into a log when drawn, call the list, then compare
 * the log, counters and fields. Line width is checked from a table in which each row builds its
 * own document. The test kind has to be registered with the entity factory before creation by
 * kind, copying or XML loading can succeed, and a second kind is left out to exercise the
 * refusals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CADDocument.h"
#include "CADXml.h"
#include "MaterialLibrary.h"
#include "TestEntity.h"

namespace cad_entity_list_test {

// The test kind registers itself the way every real kind does.
CAD_REGISTER_ENTITY_KIND(TestEntity, kTestKind,
                         [](TCAD_EntityList& L) { return std::make_unique<TTestEntity_>(&L, 0, 0); })

namespace {

// Must stay out of the factory: the tests for NewItem, copying and XML loading count on this kind
// having no maker. An entity of this kind can still be constructed directly and added.
constexpr uint8_t kUnregisteredKind = 201;

// A tree node as the object tree will provide it.
struct TestOwner : TCAD_EntityListOwner {
    int32_t id = -102;
    // The visibility test keeps this value for its lowest node and gives 101 to the node above and
    // 100 to the top one.
    int32_t type = 102;
    bool visible = true;
    TestOwner* parent = nullptr;
    // Counts calls, so a test can tell one notification from several.
    int changed = 0;
    int32_t OwnerID() const override { return id; }
    int32_t OwnerTypeID() const override { return type; }
    bool OwnerVisible() const override { return visible; }
    TCAD_EntityListOwner* OwnerParent() const override { return parent; }
    void MarkChanged() override { ++changed; }
};

// The list keeps working on the document passed to it, so doc is declared first: members are built
// in order and destroyed in reverse, and the list goes while its document still exists.
struct ListFixture : ::testing::Test {
    TCAD_Document doc;
    TCAD_EntityList list{&doc, TEntityListType::eltStandard};
    std::vector<std::string> drawn;
    void SetUp() override { doc.New(true); }
    // The list takes ownership and the caller gets a plain pointer, good only until the entity is
    // removed with freeing or the list is cleared. The cast back holds because the object was made
    // as a TTestEntity_ just above, whatever kind number it carries.
    TTestEntity_* Add(const std::string& name, int32_t layer = 0, uint8_t kind = kTestKind) {
        auto e = std::make_unique<TTestEntity_>(&list, 7, layer, name, kind);
        e->DrawLog = &drawn;
        return static_cast<TTestEntity_*>(list.AddEntity(std::move(e)));
    }
};

TEST_F(ListFixture, NewListDefaults) {
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.DrawStyle(), TSelectDrawStyle::sdNone);
    EXPECT_EQ(list.BlockColInx(), 0);
    EXPECT_EQ(list.BlendColor, clNone);
    EXPECT_EQ(list.BlendIntensity, 0);
    EXPECT_EQ(list.accessflag(), 0);
    EXPECT_EQ(list.ParentObject(), nullptr);
    EXPECT_EQ(list.parentMatrix().val[3][3], 1.0);
    // Indexes outside the list answer null instead of failing, both just past the end and below
    // zero.
    EXPECT_EQ(list.Items(0), nullptr);
    EXPECT_EQ(list.Items(-1), nullptr);
}

TEST_F(ListFixture, AddedEntitiesTakeTheNextHandlesAndKeepTheirOwn) {
    // Copied before the first Add, because the handles given out afterwards are compared with it.
    const std::string seed = doc.Globals().Handseed;
    TTestEntity_* a = Add("a");
    TTestEntity_* b = Add("b");
    EXPECT_EQ(a->Entityhandle(), seed);
    // Handles are hexadecimal text and count up by one: after a seed of 1F the next would be 20,
    // which a comparison of the text as decimal would miss.
    EXPECT_EQ(std::stoul(b->Entityhandle(), nullptr, 16), std::stoul(seed, nullptr, 16) + 1);
    auto own = std::make_unique<TTestEntity_>(&list);
    own->SetEntityhandle("ABC");
    TCAD_Entity* c = list.AddEntity(std::move(own));
    EXPECT_EQ(c->Entityhandle(), "ABC");
    EXPECT_EQ(list.GetEntityByHandle("ABC"), c);
    // The lookup compares handles exactly, so case matters.
    EXPECT_EQ(list.GetEntityByHandle("abc"), nullptr);
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(ListFixture, CurrentValuesMakeTheFirstLayerCurrentWhenNoneIs) {
    doc.Layers().NewLayer("L1");
    doc.SetCurrentLayer(nullptr);
    doc.CurrentColIndex = 42;
    int16_t col = 0;
    // The outputs start with values the call must not leave behind, so a field it forgot to write
    // would show up as -1 or x.
    int32_t layer = -1, ltype = -1;
    std::string handle = "x";
    list.GetCurrentIndexValues(col, layer, ltype, handle);
    EXPECT_EQ(col, 42);
    EXPECT_EQ(layer, doc.Layers().Item(0)->ID);
    // The query has a side effect: with no current layer it makes the first one current in the
    // document, and does not just report its ID.
    EXPECT_EQ(doc.CurrentLayer(), doc.Layers().Item(0));
    EXPECT_TRUE(handle.empty());
    doc.SetCurrentLayer(doc.Layers().Item(1));
    list.GetCurrentIndexValues(col, layer, ltype, handle);
    EXPECT_EQ(layer, doc.Layers().Item(1)->ID);
}

TEST_F(ListFixture, NewItemMakesRegisteredKindsOnly) {
    TCAD_Entity* e = list.NewItem(kTestKind);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->EntityKind(), kTestKind);
    EXPECT_EQ(e->ParentEntityList(), &list);
    EXPECT_EQ(e->LineWidth(), 1);
    EXPECT_EQ(e->ColIndex(), 0);
    EXPECT_EQ(e->LayerID(), 0);
    EXPECT_TRUE(e->Visibility());
    EXPECT_EQ(e->LineTypeScale(), 1.0);
    EXPECT_FALSE(e->Entityhandle().empty());
    int changes = 0;
    // Bound only after the successful NewItem, so the single change counted below comes from the
    // refused request: the list calls OnChange there although it adds nothing.
    list.OnChange = [&](const void*) { ++changes; };
    EXPECT_EQ(list.NewItem(kUnregisteredKind), nullptr);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(TCAD_EntityFactory::IsRegistered(kTestKind));
    // A kind number can be taken once; a second registration is answered with false.
    EXPECT_FALSE(TCAD_EntityFactory::Register(
        kTestKind, [](TCAD_EntityList& L) { return std::make_unique<TTestEntity_>(&L); }));
}

TEST_F(ListFixture, RemoveAnswersFalseForAnAbsentEntityAndFreesOnlyWhenAsked) {
    bool aGone = false, bGone = false;
    TTestEntity_* a = Add("a");
    TTestEntity_* b = Add("b");
    a->Destroyed = &aGone;
    b->Destroyed = &bGone;
    // Lives on the stack and was never added. Asking for it to be freed must therefore return
    // false without deleting it.
    TTestEntity_ stranger(&list);
    EXPECT_FALSE(list.RemoveEntity(&stranger, true));
    // Ownership moves to keep, so the entity survives. Its OnChange is cleared as well, otherwise
    // a change made later would still be sent to a list that no longer holds it.
    std::unique_ptr<TCAD_Entity> keep = list.TakeEntity(a);
    ASSERT_EQ(keep.get(), a);
    EXPECT_FALSE(aGone);
    EXPECT_FALSE(a->OnChange);
    EXPECT_TRUE(list.RemoveEntity(b, true));
    EXPECT_TRUE(bGone);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.RemoveEntity(b, true));
}

TEST_F(ListFixture, ClearListOnlyHandsEveryEntityBackAlive) {
    // Declared before out, so the flag still exists when the entities are destroyed together with
    // out at the end of the test.
    bool gone = false;
    Add("a")->Destroyed = &gone;
    Add("b");
    // The entities come back as owning pointers in list order, and they live as long as the
    // returned vector.
    auto out = list.ClearListOnly();
    EXPECT_EQ(list.Count(), 0);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_FALSE(gone);
    EXPECT_EQ(static_cast<TTestEntity_*>(out[0].get())->Name, "a");
}

// ---- render pass ----

TEST_F(ListFixture, TwoPassesDrawEveryVisibleEntityOnceAndSkipHiddenLayers) {
    TCAD_Layer* hidden = doc.Layers().NewLayer("hidden");
    hidden->Visible = false;
    TCAD_Layer* frozen = doc.Layers().NewLayer("frozen");
    TGLLibMaterial& glass = doc.MaterialLibrary().AddMaterial("glass");
    glass.Material.BlendingMode = TBlendingMode::bmTransparency;
    // Blending needs both the transparency mode and an alpha below 1. This material has both and
    // goes to the transparent pass; the next one has the mode alone and is drawn with the solids.
    glass.Material.FrontProperties().Diffuse().SetAlpha(0.4f);
    TGLLibMaterial& sheet = doc.MaterialLibrary().AddMaterial("sheet");
    sheet.Material.BlendingMode = TBlendingMode::bmTransparency;  // but alpha 1: opaque

    Add("opaque");
    Add("glass")->SetPrivateBrush("glass");
    Add("sheet")->SetPrivateBrush("sheet");
    Add("invisible")->SetVisibility(false);
    Add("hidden layer", hidden->ID);
    // No layer has the ID 99. An entity whose layer cannot be found is left out of the drawing,
    // just like one on a hidden layer.
    Add("missing layer", 99);
    Add("frozen", frozen->ID);
    // Switched off after its entity was added, so the pass has to read the layer's state when it
    // draws and cannot rely on what held at the time of adding.
    frozen->Visible = false;
    Add("last");

    TRenderContextInfo rci;
    list.Render_Primitives(rci, TSelectDrawStyle::sdLayer, {}, TRenderMode::rmSolidOnly);
    EXPECT_EQ(drawn, (std::vector<std::string>{"opaque", "sheet", "last"}));
    drawn.clear();
    list.Render_Primitives(rci, TSelectDrawStyle::sdLayer, {}, TRenderMode::rmTransparentOnly);
    EXPECT_EQ(drawn, (std::vector<std::string>{"glass"}));
    drawn.clear();
    // A single pass keeps list order, so glass comes between the two solids here, while the
    // separate passes above draw it after both.
    list.Render_Primitives(rci, TSelectDrawStyle::sdNone, {}, TRenderMode::rmAll);
    EXPECT_EQ(drawn, (std::vector<std::string>{"opaque", "glass", "sheet", "last"}));
}

TEST_F(ListFixture, DrawStyleStaysSelectedAndFollowsASelectedConstruction) {
    Add("a");
    TRenderContextInfo rci;
    list.Render_Primitives(rci, TSelectDrawStyle::sdSelected, {}, TRenderMode::rmAll);
    // sdNone does not replace sdSelected: the list stays selected until a call brings another
    // style, as sdLayer does below.
    list.Render_Primitives(rci, TSelectDrawStyle::sdNone, {}, TRenderMode::rmAll);
    EXPECT_EQ(list.DrawStyle(), TSelectDrawStyle::sdSelected);
    list.Render_Primitives(rci, TSelectDrawStyle::sdLayer, {}, TRenderMode::rmAll);
    EXPECT_EQ(list.DrawStyle(), TSelectDrawStyle::sdLayer);

    TestOwner owner;
    list.SetParentObject(&owner);
    // The second number is the owner's id. Once it matches, a request for sdLayer ends up as
    // sdSelected, so the document's selection overrides the style passed in.
    doc.Fang().SelectedConstr = {-105, owner.id};
    list.Render_Primitives(rci, TSelectDrawStyle::sdLayer, {}, TRenderMode::rmAll);
    EXPECT_EQ(list.DrawStyle(), TSelectDrawStyle::sdSelected);
}

// ---- line width ----

struct WidthRow {
    const char* name;
    TEntityListType type;
    // Passed to GetEntityLineWidth as an argument, whereas choosed is set on the entity and
    // drawStyle on the list.
    bool parentChoosed;
    bool choosed;
    TSelectDrawStyle drawStyle;
    TCADFang_Style style;
    int expected;  // the entity's own width is 2
};

class ListLineWidth : public ::testing::TestWithParam<WidthRow> {};

// The expected width is the entity's 2, plus 1 if it is chosen, plus 1 if the list is drawn
// selected under a bold style. A chosen parent counts like the entity's own flag, but not in a
// standard list.
TEST_P(ListLineWidth, Table) {
    const WidthRow& r = GetParam();
    TCAD_Document doc;
    doc.New(true);
    doc.Fang().FangStyle = r.style;
    TCAD_EntityList list(&doc, r.type);
    list.SetDrawStyle(r.drawStyle);
    TTestEntity_ e(&list);
    e.SetLineWidth(2);
    e.SetChoosed(r.choosed);
    EXPECT_EQ(list.GetEntityLineWidth(&e, r.parentChoosed), r.expected);
}

using T = TEntityListType;
using D = TSelectDrawStyle;
using S = TCADFang_Style;
// Chosen and selected add up: selected_red_and_bold_chosen gives 2 + 1 + 1 = 4. A chosen parent
// and a chosen entity are one reason, so parent_and_own_count_once gives 3. Red-and-grey and
// blinking add nothing for the selection. The row names become test names, so they must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ListLineWidth,
    ::testing::Values(
        WidthRow{"plain", T::eltStandard, false, false, D::sdLayer, S::fsFangBold, 2},
        WidthRow{"chosen", T::eltStandard, false, true, D::sdLayer, S::fsFangBold, 3},
        WidthRow{"parent_chosen_ignored_in_standard", T::eltStandard, true, false, D::sdLayer, S::fsFangBold,
                 2},
        WidthRow{"parent_chosen_block", T::eltBlock, true, false, D::sdLayer, S::fsFangBold, 3},
        WidthRow{"parent_and_own_count_once", T::eltLinetype, true, true, D::sdLayer, S::fsFangBold, 3},
        WidthRow{"selected_bold", T::eltStandard, false, false, D::sdSelected, S::fsFangBold, 3},
        WidthRow{"selected_red_and_bold_chosen", T::eltStandard, false, true, D::sdSelected,
                 S::fsRed_and_Bold, 4},
        WidthRow{"selected_blended_bold", T::eltBlock, true, false, D::sdSelected, S::fsBlendedAndBold, 4},
        WidthRow{"selected_red_and_grey_not_bold", T::eltStandard, false, false, D::sdSelected,
                 S::fsRedAndGrey, 2},
        WidthRow{"selected_blinking_not_bold", T::eltStandard, false, false, D::sdSelected, S::fsBlinking,
                 2}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- visibility in the tree ----

TEST_F(ListFixture, EntityVisibleNeedsItsNodeItsParentsAndItsLayer) {
    TTestEntity_* e = Add("e");
    EXPECT_TRUE(list.GetEntityVisible(e));  // no node: always
    TestOwner floor, group, constr;
    floor.type = 100;
    group.type = 101;
    group.parent = &floor;
    // The chain runs from constr through group to floor. Hiding floor, two steps up, must hide the
    // entity, so checking the direct parent alone would not be enough.
    constr.parent = &group;
    list.SetParentObject(&constr);
    EXPECT_TRUE(list.GetEntityVisible(e));
    floor.visible = false;
    EXPECT_FALSE(list.GetEntityVisible(e));
    floor.visible = true;
    e->SetLayerID(77);
    EXPECT_FALSE(list.GetEntityVisible(e));
    e->SetLayerID(0);
    // Node, parents and layer are all visible again at this point, so the false below comes from
    // the list type alone.
    list.ListType = TEntityListType::eltBlock;
    EXPECT_FALSE(list.GetEntityVisible(e));
    list.ListType = TEntityListType::eltStandard;
    list.SetParentObject(&group);  // a group needs only its floor
    group.visible = true;
    floor.visible = false;
    EXPECT_FALSE(list.GetEntityVisible(e));
}

// ---- extents, snap, move ----

TEST_F(ListFixture, ExtentsOfAListGatherOnlyContributingEntities) {
    // The box starts inside out, maximum at the lowest value and minimum at the highest, so the
    // first contributing point replaces both. An empty list answers false.
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    EXPECT_FALSE(list.max_min_extents(mx, mn));
    TTestEntity_* a = Add("a");
    a->P1 = {-1, 0, 0};
    a->P2 = {1, 1, 0};
    TTestEntity_* b = Add("b");
    b->P1 = {10, 10, 10};
    // The invisible entity at 10 must not widen the box, so the maximum x stays 1.
    b->SetVisibility(false);
    EXPECT_TRUE(list.max_min_extents(mx, mn));
    EXPECT_EQ(mx.x, 1);
    EXPECT_EQ(mn.x, -1);
    list.Move_AllEntities({5, 0, 0});
    // Reset to the inside-out start so that the old box cannot linger in the new one. The right
    // edge then moves from 1 to 1 + 5 = 6.
    mx = MinPoint3DValue;
    mn = MaxPoint3DValue;
    list.max_min_extents(mx, mn);
    EXPECT_EQ(mx.x, 6);
}

TEST_F(ListFixture, SnapAsksEveryEntityWithTheSameResult) {
    Add("far")->P1 = {50, 50, 0};
    TTestEntity_* nearE = Add("near");
    nearE->P1 = {3, 4, 0};
    TFangResult r;
    // Both entities work on the same r, and the nearer one has to win although it is asked second.
    // The distance is left squared: 3 * 3 + 4 * 4 = 25, not 5.
    list.ClosestVertex({0, 0}, {}, r);
    EXPECT_EQ(r.Entity, nearE);
    EXPECT_EQ(r.Distance, 25.0);
}

// ---- notifications ----

TEST_F(ListFixture, EntityChangesReachTheListInsideAWriteBracket) {
    TTestEntity_* e = Add("e");
    TestOwner owner;
    list.SetParentObject(&owner);
    std::vector<const void*> senders;
    int bracketDepth = 0;
    list.OnChange = [&](const void* s) {
        senders.push_back(s);
        // Read during the callback, because the bracket is closed again by the time the setter
        // returns and the flag is back to 0.
        bracketDepth = list.accessflag();
    };
    e->SetLayerID(0);  // equal: nothing
    EXPECT_TRUE(senders.empty());
    e->SetThickness(1.0);
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], e);
    EXPECT_GE(bracketDepth, 1);
    EXPECT_EQ(list.accessflag(), 0);
    int data = 0;
    list.OnDataChange = [&](const void*) { ++data; };
    Add("f");
    // A property change names the entity as sender, while adding one names the list itself.
    EXPECT_EQ(senders.back(), &list);
    EXPECT_EQ(data, 1);
    // The thickness change and the added entity together mark the owner once, not twice.
    EXPECT_EQ(owner.changed, 1);
}

// ---- copying ----

TEST_F(ListFixture, CopiesCarryTheCommonFieldsAndSkipKindsNobodyMakes) {
    TTestEntity_* a = Add("a");
    a->SetColIndex(3);
    a->SetThickness(2.5);
    a->P1 = {1, 2, 3};
    // AddEntity accepts the ready-made object, but a copy has to be created through the factory,
    // which has no maker for this kind. The copied list therefore ends up with one entity instead
    // of two.
    Add("odd", 0, kUnregisteredKind);
    TCAD_EntityList target(&doc, TEntityListType::eltStandard);
    EXPECT_EQ(target.CopyItem(list.Items(1)), nullptr);  // no crash, nothing added
    target.CopyEntityList(&list);
    ASSERT_EQ(target.Count(), 1);
    auto* c = static_cast<TTestEntity_*>(target.Items(0));
    EXPECT_EQ(c->ColIndex(), 3);
    // The copy carries more than the index: its colour object is the palette entry for 3.
    EXPECT_EQ(c->EntityGLColor(), doc.Palette().Colors(3));
    EXPECT_EQ(c->Thickness(), 2.5);
    EXPECT_EQ(c->P1.z, 3);
    EXPECT_EQ(c->ParentEntityList(), &target);
    // Both lists belong to one document, so a copy gets a handle of its own instead of repeating
    // the original's.
    EXPECT_NE(c->Entityhandle(), a->Entityhandle());
}

TEST_F(ListFixture, AssignFreesWhatTheTargetHeldAndTakesTheSettings) {
    Add("a");
    list.SetBlockColInx(4);
    list.ListFlag = 9;
    list.SetDrawStyle(TSelectDrawStyle::sdNotSelected);
    TCAD_EntityList target(&doc, TEntityListType::eltBlock);
    bool oldGone = false;
    auto old = std::make_unique<TTestEntity_>(&target);
    old->Destroyed = &oldGone;
    target.AddEntity(std::move(old));
    target.assign(&list);
    EXPECT_TRUE(oldGone);
    ASSERT_EQ(target.Count(), 1);
    EXPECT_EQ(target.BlockColInx(), 4);
    EXPECT_EQ(target.ListFlag, 9);
    EXPECT_EQ(target.DrawStyle(), TSelectDrawStyle::sdNotSelected);
    // Null is a valid source and leaves the target empty.
    target.assign(nullptr);
    EXPECT_EQ(target.Count(), 0);
}

// ---- line-type expansion ----

TEST_F(ListFixture, LineTypeExpansionIsBuiltOnceAndDroppedByChanges) {
    int builds = 0;
    // The program binds its own expander; the test puts it back when done.
    const TCAD_Entity::TLineTypeExpander Bound = TCAD_Entity::LineTypeExpander();
    // Stands in for the real expansion and fills the list it is given with two pieces that log
    // their names. It refers to locals of this test, so it must not be called after the test has
    // ended.
    TCAD_Entity::LineTypeExpander() = [&](TCAD_Entity& E, const TCAD_LType&, TCAD_EntityList& L) {
        ++builds;
        L.ListType = TEntityListType::eltLinetype;
        for (const char* n : {"dash1", "dash2"}) {
            auto d = std::make_unique<TTestEntity_>(&L, 7, E.LayerID(), n);
            d->DrawLog = &drawn;
            L.AddEntity(std::move(d));
        }
    };
    TTestEntity_* e = Add("e");
    e->EnableLightning(false);
    const TCAD_LType* dashed = doc.LTypes().Item(1);
    TRenderContextInfo rci;
    e->DrawLineTypeEntities(dashed, rci, false);
    e->DrawLineTypeEntities(dashed, rci, false);
    // Two draws give four log entries but one build: the second draw reuses the pieces kept by the
    // entity.
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(drawn, (std::vector<std::string>{"dash1", "dash2", "dash1", "dash2"}));
    ASSERT_NE(e->LineTypeEntityList(), nullptr);
    // The pieces take the entity's lighting option.
    EXPECT_TRUE(e->LineTypeEntityList()->Items(0)->EntitiyOptions().Contains(TEntityOption::eoNoLightning));

    struct Drop {
        const char* name;
        std::function<void()> change;
    };
    const Drop drops[] = {
        {"geometry change",
         [&] {
             e->Move_({1, 0, 0});
         }},
        {"line width", [&] { e->SetLineWidth(3); }},
        {"line-type scale of the drawing", [&] { list.ClearAllLtypeELists(); }},
        {"explicit", [&] { e->DeleteLineTypeEntityList(); }},
        // The pieces carry the entity's colour: a new colour needs new pieces.
        {"colour", [&] { e->SetColIndex(2); }},
    };
    // Each round draws first, because the previous change has thrown the pieces away. Without the
    // check that they exist again, the null expected after the change would prove nothing.
    for (const Drop& d : drops) {
        e->DrawLineTypeEntities(dashed, rci, false);
        ASSERT_NE(e->LineTypeEntityList(), nullptr) << d.name;
        d.change();
        EXPECT_EQ(e->LineTypeEntityList(), nullptr) << d.name;
    }
    // A change of the tag or the texture name leaves them.
    e->DrawLineTypeEntities(dashed, rci, false);
    e->Tag = 5;
    e->SetPrivateBrush("none");
    EXPECT_NE(e->LineTypeEntityList(), nullptr);
    TCAD_Entity::LineTypeExpander() = Bound;
}

// ---- XML ----

TEST_F(ListFixture, EmptyListWritesItsFiveFieldsAndNoEntity) {
    pugi::xml_document x;
    EXPECT_TRUE(list.SaveToXML(x, "L"));
    pugi::xml_node l = x.child("entitylist");
    EXPECT_STREQ(l.attribute("name").value(), "L");
    // The order matters: the fields are compared by position as well as by name.
    const char* names[] = {"accessflag", "FBlockcolinx", "FListFlag", "FDrawStyle", "FListType"};
    int i = 0;
    for (pugi::xml_node c : l.children()) {
        // Ends the test before names is read past its fifth element if the list writes more
        // children than expected.
        ASSERT_LT(i, 5);
        EXPECT_STREQ(c.name(), "int");
        EXPECT_STREQ(c.attribute("name").value(), names[i]);
        ++i;
    }
    EXPECT_EQ(i, 5);
}

TEST_F(ListFixture, XmlRoundTripRebuildsEntitiesAndTheirExtents) {
    TTestEntity_* a = Add("a");
    a->SetColIndex(3);
    a->SetLineWidth(5);
    Add("b")->SetVisibility(false);
    list.SetBlockColInx(6);
    list.ListFlag = 2;
    list.ListType = TEntityListType::eltHatchlist;
    list.SetDrawStyle(TSelectDrawStyle::sdLayer);
    pugi::xml_document x;
    ASSERT_TRUE(list.SaveToXML(x, ""));

    // Starts with another list type and default settings, so every value matched below must have
    // come from the XML.
    TCAD_EntityList back(&doc, TEntityListType::eltStandard);
    back.AddEntity(std::make_unique<TTestEntity_>(&back));  // cleared by the load
    ASSERT_TRUE(back.LoadFromXML(x.child("entitylist")));
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.BlockColInx(), 6);
    EXPECT_EQ(back.ListFlag, 2);
    EXPECT_EQ(back.ListType, TEntityListType::eltHatchlist);
    EXPECT_EQ(back.DrawStyle(), TSelectDrawStyle::sdLayer);
    EXPECT_EQ(back.accessflag(), 0);
    auto* a2 = static_cast<TTestEntity_*>(back.Items(0));
    EXPECT_EQ(a2->ColIndex(), 3);
    EXPECT_EQ(a2->LineWidth(), 5);
    // Loading keeps the stored handle, unlike copying, which hands out a new one.
    EXPECT_EQ(a2->Entityhandle(), a->Entityhandle());
    EXPECT_FALSE(back.Items(1)->Visibility());
    // The load computes the extents itself, once, and leaves neither dirty flag set, so nothing is
    // pending for the first use.
    EXPECT_EQ(a2->CalcExtentsCalls, 1);
    EXPECT_FALSE(a2->EntitiyOptions().Contains(TEntityOption::eoExtentsDirty));
    EXPECT_FALSE(a2->EntitiyOptions().Contains(TEntityOption::eoOCSWCSDirty));
}

TEST_F(ListFixture, XmlLoadReportsKindsItCannotMakeAndRefusesOtherNodes) {
    Add("a");
    Add("odd", 0, kUnregisteredKind);
    pugi::xml_document x;
    list.SaveToXML(x, "");
    TCAD_EntityList back(&doc, TEntityListType::eltStandard);
    // False does not mean that nothing was loaded: the entity of the known kind is kept and only
    // the other one is missing.
    EXPECT_FALSE(back.LoadFromXML(x.child("entitylist")));
    EXPECT_EQ(back.Count(), 1);
    EXPECT_FALSE(back.LoadFromXML(x.child("entity")));
    // The refused load still empties the list: the count falls from 1 to 0.
    EXPECT_EQ(back.Count(), 0);
}

}  // namespace

}  // namespace cad_entity_list_test
