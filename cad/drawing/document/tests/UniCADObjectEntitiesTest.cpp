/*
 * The tests check what a CAD document's object tree does with the entities held by its nodes:
 * drawing, picking, snapping, box limits, window tests, copying and deletion. Most build
 * constructions below one group, hang test entities with preset answers into them, then call the
 * root list or the document and compare the entities, IDs or boxes that come back. Nodes that are
 * hidden, deleted or closed to picking are mixed in, because each walk treats these states
 * differently. The last tests turn to the other holders of entities, the paper spaces and blocks,
 * and to the document calls that combine them with the tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CADDocument.h"
#include "TestEntity.h"
#include "UniCADObject.h"

namespace uni_cad_object_entities_test {

namespace {

// A test entity whose window tests answer what the test says.
class TPickEntity_ : public TTestEntity_ {
  public:
    using TTestEntity_::TTestEntity_;
    // All three answers start as false, so an entity is no hit until a test sets one of them. The
    // window and point arguments are ignored, so the coordinates passed to the searches do not
    // affect the outcome.
    bool touch = false;
    bool inside = false;
    bool pointInside = false;
    bool IsTouchRect3D(const TFangContextInfo&, const TWinPoint&, const TWinPoint&) override { return touch; }
    bool IsInsideRect3D(const TFangContextInfo&, const TWinPoint&, const TWinPoint&) override {
        return inside;
    }
    bool Is_Point_Inside_Object3D(const TWinPoint&, const TFangContextInfo&) override { return pointInside; }
};

}  // namespace

// The factory makes a bare TPickEntity_ for kTestKind from nothing but its list. The tests cast
// copied entities back to TPickEntity_, which works only if copies of this kind are of that class.
CAD_REGISTER_ENTITY_KIND(TreePickEntity, kTestKind,
                         [](TCAD_EntityList& L) { return std::make_unique<TPickEntity_>(&L, 0, 0); })

namespace {

// Floor "Standard" > group "Standard" > construction "Standard", then group G with the
// constructions named in the test.
struct TreeWithEntities : ::testing::Test {
    // The document has to be declared before the reference to its floors, since members are
    // initialised in the order of declaration. The reference stays in use after New has refilled
    // the document in SetUp.
    TCAD_Document doc;
    TUniversalCADList& floors = doc.Floors();
    TUniversalCADObject* group = nullptr;
    std::vector<std::string> drawn;

    void SetUp() override {
        doc.New(true);
        // NewGroup puts a construction "Standard" at index 0 of the new group, so the
        // constructions a test adds to G start at index 1. G itself is at index 1 of the floor,
        // behind the standard group.
        group = floors.GetItem(0)->ChildList()->NewGroup("G");
    }
    TUniversalCADObject* Construction(const std::string& name, TUniversalCADObject* in = nullptr) {
        return (in ? in : group)->ChildList()->NewConstruction(name);
    }
    TPickEntity_* Entity(TUniversalCADObject* node, const std::string& name, int32_t layer = 0) {
        // The list has to exist before the entity is made, because the entity takes a pointer to
        // it in its constructor. AddEntity then takes ownership, and the returned pointer is good
        // only as long as the node keeps the entity.
        node->PrepareEntityList();
        auto e = std::make_unique<TPickEntity_>(node->Entities(), 7, layer, name);
        // All entities of a test share this log, so its order is the order of drawing across
        // nodes.
        e->DrawLog = &drawn;
        return static_cast<TPickEntity_*>(node->Entities()->AddEntity(std::move(e)));
    }
    int32_t HiddenLayer() {
        TCAD_Layer* hidden = doc.Layers().NewLayer("aus");
        hidden->Visible = false;
        // Entities name their layer by ID, not by pointer or index, so the ID is what the tests
        // need.
        return hidden->ID;
    }
};

// Which constructions a render pass draws, by the node's state and the draw options.
struct RenderCase {
    const char* name;
    TSelectDrawStyle style;
    TDrawItems items;
    std::vector<std::string> drawn;
};

class TreeRender : public TreeWithEntities, public ::testing::WithParamInterface<RenderCase> {};

// The tree holds one construction for each state that can stop drawing, and every entity bears the
// name of its construction. The log therefore tells which nodes were passed over, and in which
// order the others were drawn.
TEST_P(TreeRender, DrawsVisibleNodesWithTheirSubtrees) {
    Entity(Construction("plain"), "plain");
    Construction("hidden")->SetVisible(false);
    // Index 2 is the construction "hidden": "Standard" is at 0 and "plain" at 1.
    Entity(group->ChildList()->GetItem(2), "hidden");
    TUniversalCADObject* deleted = Construction("deleted");
    Entity(deleted, "deleted");
    deleted->SetStatus_Deleted(true);
    TUniversalCADObject* noPick = Construction("noPick");
    noPick->ShellFang = false;
    Entity(noPick, "noPick");
    TUniversalCADObject* selected = Construction("selected");
    Entity(selected, "selected");
    // The selection is a list of construction IDs kept by the document, not a mark on the node.
    // Rendering has to look each node's ID up there.
    doc.Fang().SelectedConstr.push_back(selected->ID());
    // A hidden group hides its whole subtree.
    TUniversalCADObject* hiddenGroup = floors.GetItem(0)->ChildList()->NewGroup("H");
    Entity(Construction("underHidden", hiddenGroup), "underHidden");
    hiddenGroup->SetVisible(false);

    const RenderCase& c = GetParam();
    TRenderContextInfo rci;
    floors.Render(rci, TDrawOptions{c.style, c.items}, {}, TRenderMode::rmAll);
    EXPECT_EQ(drawn, c.drawn);
}

// The expected lists never hold "hidden", "deleted" or "underHidden", whatever the options.
// "selected" drops out only for sdNotSelected with diAll, and "noPick" only for diShellFang, the
// one item that asks for the node's ShellFang.
INSTANTIATE_TEST_SUITE_P(Cases, TreeRender,
                         ::testing::Values(RenderCase{"layer_style_draws_selected_too",
                                                      TSelectDrawStyle::sdLayer,
                                                      {TDrawItem::diAll},
                                                      {"plain", "noPick", "selected"}},
                                           RenderCase{"not_selected_leaves_out_the_selection",
                                                      TSelectDrawStyle::sdNotSelected,
                                                      {TDrawItem::diAll},
                                                      {"plain", "noPick"}},
                                           RenderCase{"shell_fang_drops_selection_test_keeps_pickable",
                                                      TSelectDrawStyle::sdNotSelected,
                                                      {TDrawItem::diShellFang},
                                                      {"plain", "selected"}},
                                           RenderCase{"linked_drops_selection_test",
                                                      TSelectDrawStyle::sdNotSelected,
                                                      {TDrawItem::diLinked},
                                                      {"plain", "noPick", "selected"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two passes have to split the entities between them without overlap. If both drew everything
// the log would hold four names, and if neither took an entity its name would be missing.
TEST_F(TreeWithEntities, OpaqueThenBlendedPassesDrawEveryEntityOnce) {
    Entity(Construction("a"), "a");
    Entity(Construction("b"), "b");
    TRenderContextInfo rci;
    const TDrawOptions all{TSelectDrawStyle::sdLayer, {TDrawItem::diAll}};
    floors.Render(rci, all, {}, TRenderMode::rmSolidOnly);
    floors.Render(rci, all, {}, TRenderMode::rmTransparentOnly);
    EXPECT_EQ(drawn, (std::vector<std::string>{"a", "b"}));
}

// Of all the constructions built here only three are hits, and their IDs come back in the order of
// the tree. The others each fail for one reason: no answer set, a hidden layer, a deleted node, or
// ShellFang off on the node or on its group.
TEST_F(TreeWithEntities, PickOrderIsTreeOrderOncePerConstruction) {
    const int32_t hiddenLayer = HiddenLayer();
    TUniversalCADObject* touched = Construction("touched");
    Entity(touched, "t1")->touch = true;
    Entity(touched, "t2")->touch = true;  // a second hit does not list it twice
    TUniversalCADObject* pointInside = Construction("pointInside");
    // The window test of this entity still answers false, so the point test alone is enough to
    // make its construction a hit.
    Entity(pointInside, "p")->pointInside = true;
    // The node is visible and the entity is touched. Only the hidden layer of the entity keeps the
    // construction out.
    Entity(Construction("onHiddenLayer"), "h", hiddenLayer)->touch = true;
    TUniversalCADObject* missed = Construction("missed");
    Entity(missed, "m");
    TUniversalCADObject* noPick = Construction("noPick");
    noPick->ShellFang = false;
    Entity(noPick, "n")->touch = true;
    TUniversalCADObject* deleted = Construction("deleted");
    Entity(deleted, "d")->touch = true;
    deleted->SetStatus_Deleted(true);
    // Entities of a group never make it a hit, but its constructions are searched.
    Entity(group, "groupEntity")->touch = true;
    // A construction in a later group comes after all of G's.
    TUniversalCADObject* later = floors.GetItem(0)->ChildList()->NewGroup("Later");
    TUniversalCADObject* laterHit = Construction("laterHit", later);
    Entity(laterHit, "l")->touch = true;
    // The hits of a group without ShellFang are not searched at all.
    TUniversalCADObject* closed = floors.GetItem(0)->ChildList()->NewGroup("Closed");
    closed->ShellFang = false;
    Entity(Construction("insideClosed", closed), "c")->touch = true;

    std::vector<int32_t> ids;
    floors.SearchConstruction_FromCAD3D({5, 5}, {}, {0, 0}, {10, 10}, ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{touched->ID(), pointInside->ID(), laterHit->ID()}));
}

// The same box is asked for from the root list and from the floor node, with and without hidden
// nodes. Construction "a" gives x from 0 to 1, "hidden" pulls the minimum down to -50 when hidden
// nodes count, and "far" with 100 to 101 must not show in any row.
TEST_F(TreeWithEntities, LimitsSkipDeletedNodesOnBothPaths) {
    TPickEntity_* a = Entity(Construction("a"), "a");
    a->P1 = {0, 0, 0};
    a->P2 = {1, 2, 3};
    TUniversalCADObject* far = Construction("far");
    TPickEntity_* f = Entity(far, "f");
    f->P1 = {100, 100, 100};
    f->P2 = {101, 101, 101};
    far->SetStatus_Deleted(true);
    TUniversalCADObject* hidden = Construction("hidden");
    TPickEntity_* h = Entity(hidden, "h");
    h->P1 = {-50, 0, 0};
    hidden->SetVisible(false);

    struct Row {
        const char* path;
        bool onlyVisible;
        double minX, maxX;
    };
    for (const Row& r : {Row{"level_visible", true, 0, 1}, Row{"level_all", false, -50, 1},
                         Row{"node_visible", true, 0, 1}, Row{"node_all", false, -50, 1}}) {
        // The box starts inside out, with the maximum at the lowest value and the minimum at the
        // highest, so the first point met replaces both. It is set up again for each row, as
        // UpdateLimits only widens what it is given.
        TPoint3D emax = MinPoint3DValue, emin = MaxPoint3DValue;
        // rfind with position 0 can match only at the start of the string, so this tests whether
        // the path begins with "level".
        if (std::string(r.path).rfind("level", 0) == 0)
            floors.UpdateLimits(emax, emin, r.onlyVisible);
        else
            floors.GetItem(0)->UpdateLimits(emax, emin, r.onlyVisible);
        EXPECT_EQ(emin.x, r.minX) << r.path;
        EXPECT_EQ(emax.x, r.maxX) << r.path;
        EXPECT_EQ(emax.z, 3) << r.path;  // the deleted node's 101 never counts
    }
    TPoint3D emax = MinPoint3DValue, emin = MaxPoint3DValue;
    // A deleted node adds nothing even when it is asked directly and hidden nodes are let in. The
    // maximum keeps its starting value.
    far->UpdateLimits(emax, emin, false);
    EXPECT_EQ(emax.x, MinPoint3DValue.x);
}

// Empty constructions meet two fates. One with a negative ID, as new nodes get, is freed, while
// one with a positive ID is only marked as deleted and can still be found.
TEST_F(TreeWithEntities, DeleteEmptyObjectsKeepsStandardAndPositiveIDs) {
    TUniversalCADObject* empty = Construction("Leer");
    const int32_t emptyID = empty->ID();
    TUniversalCADObject* filled = Construction("Voll");
    bool gone = false;
    TPickEntity_* kept = Entity(filled, "e");
    // The entity reports its own destruction through this pointer, so the flag has to outlive the
    // entity or be detached before the test ends.
    kept->Destroyed = &gone;
    TUniversalCADObject* stored = Construction("Gespeichert");
    // A new node has a negative ID. Setting 7 puts this empty construction under the rule for
    // positive IDs.
    stored->SetID(7);
    TUniversalCADObject* emptyGroup = floors.GetItem(0)->ChildList()->NewGroup("LeereGruppe");
    emptyGroup->ChildList()->NewConstruction("AuchLeer");
    // The construction made last becomes the current one. That makes "AuchLeer" the interesting
    // case, because the clean-up frees the very node the document points to.
    ASSERT_EQ(doc.CurrentConstruction()->Name(), "AuchLeer");

    floors.DeleteEmptyObjects();
    EXPECT_EQ(floors.SearchObjectByID(emptyID, false), nullptr);
    EXPECT_EQ(doc.CurrentConstruction(), nullptr);  // freed: the document lets go of it
    EXPECT_EQ(doc.CurrentGroup(), emptyGroup);
    EXPECT_NE(floors.SearchObjectByName("Voll", false, false), nullptr);
    EXPECT_FALSE(gone);
    kept->Destroyed = nullptr;  // the flag dies with this test body, the entity later
    EXPECT_TRUE(stored->Status_Deleted());
    EXPECT_EQ(floors.SearchObjectByID(7, false), stored);
    // Groups stay even when empty; every "Standard" construction stays.
    EXPECT_EQ(emptyGroup->ChildList()->Count(), 1);
    EXPECT_EQ(emptyGroup->ChildList()->GetItem(0)->Name(), "Standard");
    EXPECT_EQ(group->ChildList()->GetItem(0)->Name(), "Standard");
    // The floor still holds "Standard", "G" and "LeereGruppe", so the emptied group keeps index 2.
    EXPECT_EQ(floors.GetItem(0)->ChildList()->IndexOfName("LeereGruppe"), 2);
}

TEST_F(TreeWithEntities, CopiesHoldTheirOwnEntitiesAndDropTheOld) {
    TUniversalCADObject* source = Construction("Quelle");
    TPickEntity_* e = Entity(source, "e");
    e->P1 = {3, 4, 5};
    TUniversalCADObject* target = Construction("Ziel");
    bool oldGone = false;
    Entity(target, "old")->Destroyed = &oldGone;

    // Assign replaces the entities of the target and does not add to them: the old one is
    // destroyed and the count is 1, not 2. The copy is a separate object in a list that names the
    // target as its parent.
    target->Assign(*source, true, false);
    EXPECT_TRUE(oldGone);
    ASSERT_EQ(target->Entities()->Count(), 1);
    auto* copy = dynamic_cast<TPickEntity_*>(target->Entities()->Items(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, e);
    EXPECT_EQ(copy->P1.y, 4);
    EXPECT_EQ(target->Entities()->ParentObject(), target);

    // A source without entities leaves the target without entities too.
    target->Assign(*Construction("leer"), true, false);
    EXPECT_EQ(target->Entities()->Count(), 0);

    // Copying a group copies the entities of its constructions.
    TUniversalCADObject* groupCopy = floors.GetItem(0)->ChildList()->CopyItem(*group, true, false, true);
    TUniversalCADObject* copiedSource = groupCopy->ChildList()->SearchObjectByName("Quelle", true, false);
    ASSERT_NE(copiedSource, nullptr);
    ASSERT_EQ(copiedSource->Entities()->Count(), 1);
    EXPECT_NE(copiedSource->Entities()->Items(0), e);
    // The search goes by the address of the list. It leads to the copied construction and not to
    // "Quelle", which shows that the two nodes do not share one list.
    EXPECT_EQ(floors.SearchObjectByEntityList(copiedSource->Entities(), false), copiedSource);
}

// Two entities share the handle "AB", the second of them in a node that is both hidden and
// deleted. The lookup by handle answers the first in tree order.
TEST_F(TreeWithEntities, EntityQueriesOverTheWholeTree) {
    TUniversalCADObject* a = Construction("a");
    TPickEntity_* first = Entity(a, "first");
    first->SetEntityhandle("AB");
    TUniversalCADObject* b = Construction("b");
    TPickEntity_* second = Entity(b, "second");
    second->SetEntityhandle("AB");
    second->SetLinetypeID(3);
    b->SetVisible(false);
    b->SetStatus_Deleted(true);
    EXPECT_EQ(floors.GetEntityByHandle("AB", false), first);
    // With true only the level itself is searched. The root level holds the floor, and the entity
    // sits two levels below it.
    EXPECT_EQ(floors.GetEntityByHandle("AB", true), nullptr);
    EXPECT_EQ(floors.GetEntityByHandle("ab", false), nullptr);
    // Hidden and deleted nodes count for the table checks.
    EXPECT_TRUE(floors.IsLTypeUsed(3));
    // Layer 0 is the default of the Entity helper, so both entities use it, while no entity is on
    // layer 9.
    EXPECT_TRUE(floors.IsLayerUsed(0));
    EXPECT_FALSE(floors.IsLayerUsed(9));
    EXPECT_TRUE(group->HasObjectEntities(false));
    // The group has no entity of its own. With false its constructions are asked as well, and
    // there the answer is yes.
    EXPECT_FALSE(group->HasObjectEntities(true));
    EXPECT_EQ(floors.SearchObjectByEntityList(b->Entities(), false), b);
    EXPECT_EQ(floors.SearchObjectByEntityList(nullptr, false), nullptr);
}

// The argument lists the handles to keep, and an entity whose handle is not in it is freed. Here
// "D1" goes, while "K1" and "K2" stay.
TEST_F(TreeWithEntities, DeleteNotUsedEntitiesFreesUnlistedOnes) {
    TUniversalCADObject* a = Construction("a");
    Entity(a, "keep")->SetEntityhandle("K1");
    bool gone = false;
    TPickEntity_* drop = Entity(a, "drop");
    drop->SetEntityhandle("D1");
    drop->Destroyed = &gone;
    TUniversalCADObject* b = Construction("b");
    Entity(b, "keep2")->SetEntityhandle("K2");
    // New nodes and added entities leave change marks behind. They are cleared first, so that a
    // mark found afterwards can come only from the deletion: "a" lost an entity and is marked, "b"
    // lost none and is not.
    a->ResetStatus();
    b->ResetStatus();
    floors.DeleteNotUsedEntities({"K1", "K2"});
    EXPECT_TRUE(gone);
    EXPECT_EQ(a->Entities()->Count(), 1);
    EXPECT_EQ(b->Entities()->Count(), 1);
    EXPECT_TRUE(a->Status_Changed());
    EXPECT_FALSE(b->Status_Changed());
}

// The search point is (12, 12). "near" at (10, 10) comes first in the tree and is about 2.8 away,
// "exact" lies on the point. Without the stop the walk goes on and the closer entity replaces the
// first, with the stop the first one found is kept.
TEST_F(TreeWithEntities, SnapWalkKeepsTheClosestOrStopsAtTheFirst) {
    TPickEntity_* near = Entity(Construction("near"), "near");
    near->P1 = {10, 10, 0};
    TPickEntity_* exact = Entity(Construction("exact"), "exact");
    exact->P1 = {12, 12, 0};
    TUniversalCADObject* hidden = Construction("hidden");
    Entity(hidden, "hidden")->P1 = {12, 12, 0};
    hidden->SetVisible(false);
    for (bool stop : {false, true}) {
        // Each run needs a new result, because a hit left over from the run before would compete
        // with the new ones.
        TFangResult result;
        floors.PunktFang({12, 12}, {}, result, stop);
        EXPECT_EQ(result.Entity, stop ? static_cast<TCAD_Entity*>(near) : exact) << stop;
    }
}

// Of the three entities that answer yes only "in" may be found, as the other two are ruled out by
// a hidden layer and by a hidden node. The yes or no tests are then repeated on a level and on
// single nodes.
TEST_F(TreeWithEntities, WindowTestsOfLevelsAndNodes) {
    const int32_t hiddenLayer = HiddenLayer();
    TUniversalCADObject* a = Construction("a");
    TPickEntity_* in = Entity(a, "in");
    in->inside = true;
    in->touch = true;
    Entity(a, "onHidden", hiddenLayer)->inside = true;
    TUniversalCADObject* hidden = Construction("hidden");
    Entity(hidden, "hiddenNode")->inside = true;
    hidden->SetVisible(false);

    std::vector<TCAD_Entity*> found;
    floors.FindEntities_InsideRect({}, {0, 0}, {9, 9}, found);
    EXPECT_EQ(found, std::vector<TCAD_Entity*>{in});
    // The list is cleared between the two searches, so the second comparison sees only what the
    // second search found.
    found.clear();
    floors.FindEntities_TouchedRect({}, {0, 0}, {9, 9}, found);
    EXPECT_EQ(found, std::vector<TCAD_Entity*>{in});
    EXPECT_TRUE(floors.Entities_InsideRect({}, {0, 0}, {9, 9}));
    // QZFlag bit 64 keeps an entity out of the level's test, not out of the node's.
    in->SetQZFlag(64);
    EXPECT_FALSE(floors.Entities_InsideRect({}, {0, 0}, {9, 9}));
    EXPECT_FALSE(floors.Entities_TouchedRect({}, {0, 0}, {9, 9}));
    EXPECT_TRUE(a->Entities_InsideRect({}, {0, 0}, {9, 9}));
    // The node's own test passes over the entity flag, but it still answers no for a node that is
    // hidden.
    EXPECT_FALSE(hidden->Entities_InsideRect({}, {0, 0}, {9, 9}));
}

TEST_F(TreeWithEntities, FreeingANodeFreesItsEntities) {
    TUniversalCADObject* a = Construction("a");
    bool gone = false;
    Entity(a, "e")->Destroyed = &gone;
    // Both the status and the changed mark are reset after the first entity. Only the second
    // AddEntity can then set the mark again.
    a->ResetStatus();
    a->SetChanged(false);
    Entity(a, "f");
    EXPECT_TRUE(a->Changed());  // the list marks its node when its content changes
    group->ChildList()->Delete(group->ChildList()->IndexOfObject(*a), true);
    EXPECT_TRUE(gone);
}

// The paper spaces are searched in list order and compare handles with case. The rest covers their
// extents and the two ways of filling one space from another.
TEST_F(TreeWithEntities, PaperSpacesHoldTheirEntities) {
    TCAD_PaperSpaceList& spaces = doc.PaperSpaces();
    TCAD_PaperSpace* first = spaces.NewPaperSpace("Eins");
    TCAD_PaperSpace* second = spaces.NewPaperSpace("Zwei");
    auto add = [](TCAD_PaperSpace* s, const std::string& handle, TPoint3D p) {
        auto e = std::make_unique<TPickEntity_>(&s->EntityList(), 7, 0, handle);
        // Both corners get the same point, so the extents of a space with one entity are just that
        // point.
        e->P1 = p;
        e->P2 = p;
        e->SetEntityhandle(handle);
        return static_cast<TPickEntity_*>(s->EntityList().AddEntity(std::move(e)));
    };
    // The second space gets its "AA" before the first one does. The lookup still answers the
    // entity of the first space, so the order of the spaces decides and not the order of adding.
    add(second, "AA", {5, 5, 0});
    TPickEntity_* a = add(first, "AA", {1, 2, 0});
    EXPECT_EQ(spaces.GetEntityByHandle("AA"), a);
    EXPECT_EQ(spaces.GetEntityByHandle("aa"), nullptr);
    TPoint3D emax = MinPoint3DValue, emin = MaxPoint3DValue;
    EXPECT_TRUE(first->max_min_extents(emax, emin));
    EXPECT_EQ(emax.y, 2);
    // A space without entities reports false, which tells the caller that it has no extents to
    // offer.
    EXPECT_FALSE(spaces.NewPaperSpace("leer")->max_min_extents(emax, emin));

    TCAD_PaperSpace copy(&doc);
    copy.assign(*first);
    ASSERT_EQ(copy.EntityList().Count(), 1);
    EXPECT_NE(copy.EntityList().Items(0), a);
    // A copied entity takes a handle of its own.
    const std::string copyHandle = copy.EntityList().Items(0)->Entityhandle();
    EXPECT_NE(copyHandle, "AA");
    EXPECT_EQ(copy.GetEntityByHandle(copyHandle), copy.EntityList().Items(0));
    // SetEntityList replaces the content: the count stays 1, and x is 5 from the second space
    // where it was 1 from the first.
    copy.SetEntityList(&second->EntityList());
    ASSERT_EQ(copy.EntityList().Count(), 1);
    EXPECT_EQ(dynamic_cast<TPickEntity_*>(copy.EntityList().Items(0))->P1.x, 5);
}

// The log shows the order of drawing for three states: no selection, a selection in the
// red-and-grey style, and the same selection in the blinking style.
TEST_F(TreeWithEntities, DocumentDrawsTheTreeInItsPasses) {
    TUniversalCADObject* a = Construction("a");
    Entity(a, "a");
    Entity(Construction("b"), "b");
    TRenderContextInfo rci;
    doc.Render(rci, true, true);
    EXPECT_EQ(drawn, (std::vector<std::string>{"a", "b"}));
    // A selection in the red-and-grey style: the selected construction first, then the rest.
    doc.Fang().FangStyle = TCADFang_Style::fsRedAndGrey;
    // Index 2 of the group is "b", behind "Standard" and "a". It is chosen because drawing it
    // first reverses the order of the tree.
    doc.Fang().SelectedConstr = {group->ChildList()->GetItem(2)->ID()};
    drawn.clear();
    doc.Render(rci, true, true);
    EXPECT_EQ(drawn, (std::vector<std::string>{"b", "a"}));
    doc.Fang().FangStyle = TCADFang_Style::fsBlinking;
    drawn.clear();
    doc.Render(rci, true, true);
    // The selection from above still holds here. In this style the call draws nothing at all, not
    // even "a", which is not selected.
    EXPECT_TRUE(drawn.empty());
}

// While no paper space is current the box comes from the object tree, without the deleted node
// that reaches to 1000. After SetCurrentSpace it comes from the entities of that paper space
// alone.
TEST_F(TreeWithEntities, DocumentLimitsComeFromTheCurrentSpace) {
    TPickEntity_* a = Entity(Construction("a"), "a");
    a->P1 = {-1, -2, -3};
    a->P2 = {4, 5, 6};
    TUniversalCADObject* far = Construction("far");
    TPickEntity_* f = Entity(far, "far");
    f->P2 = {1000, 1000, 1000};
    far->SetStatus_Deleted(true);
    TCAD_ViewDimensions limits;
    doc.UpdateTLimit(false, limits);
    EXPECT_EQ(limits.X().Min(), -1);
    EXPECT_EQ(limits.X().Max(), 4);
    EXPECT_EQ(limits.Z().Max(), 6);

    TCAD_PaperSpace* paper = doc.PaperSpaces().NewPaperSpace("Blatt");
    doc.SetCurrentSpace(paper);
    // A small known box is set, so that a call that leaves it alone can be told from one that
    // writes to it.
    limits.Init(1, 1, 1, 0, 0, 0);
    doc.UpdateTLimit(false, limits);  // a paper space without entities leaves the caller's box
    EXPECT_EQ(limits.X().Max(), 1);
    auto e = std::make_unique<TPickEntity_>(&paper->EntityList(), 7, 0, "p");
    e->P1 = {10, 20, 0};
    e->P2 = {30, 40, 0};
    paper->EntityList().AddEntity(std::move(e));
    doc.UpdateTLimit(false, limits);
    // The old box is replaced and not widened. Its upper x was 1, so a merged box could not have a
    // minimum of 10.
    EXPECT_EQ(limits.X().Min(), 10);
    EXPECT_EQ(limits.Y().Max(), 40);
}

// An entity in a block counts as a use of its layer and line type, although it is not part of the
// object tree. Layer 6 becomes used only once an entity of the tree names it.
TEST_F(TreeWithEntities, LayerAndLineTypeUseCountsBlocks) {
    TCAD_Block* block = doc.Blockliste().NewItem();
    auto e = std::make_unique<TPickEntity_>(&block->EntityList(), 7, 5, "b");
    TCAD_Entity* inBlock = block->EntityList().AddEntity(std::move(e));
    inBlock->SetLinetypeID(4);
    EXPECT_TRUE(doc.IsLayerUsed(5));
    EXPECT_TRUE(doc.IsLTypeUsed(4));
    EXPECT_FALSE(doc.IsLayerUsed(6));
    Entity(Construction("c"), "c", 6);
    EXPECT_TRUE(doc.IsLayerUsed(6));
}

TEST_F(TreeWithEntities, AVisibleLayerIsOneTheTableHoldsWhetherShownOrNot) {
    TUniversalCADObject* c = Construction("c");
    EXPECT_FALSE(doc.IsThereAVisibleLayer(c)) << "no entities";
    // No layer with the ID 77 is in the table, so this entity does not count.
    Entity(c, "onNoLayer", 77);
    EXPECT_FALSE(doc.IsThereAVisibleLayer(c));
    Entity(c, "onHidden", HiddenLayer());
    EXPECT_TRUE(doc.IsThereAVisibleLayer(c)) << "the layer's visibility is not consulted";
    // Only the node's own list counts: the group above holds no entity itself.
    EXPECT_FALSE(doc.IsThereAVisibleLayer(group));
    EXPECT_FALSE(doc.IsThereAVisibleLayer(nullptr));
}

TEST_F(TreeWithEntities, NewLineTypeScaleReachesTreeAndBlocks) {
    Entity(Construction("a"), "a");
    TCAD_Block* block = doc.Blockliste().NewItem();
    block->EntityList().AddEntity(std::make_unique<TPickEntity_>(&block->EntityList(), 7, 0, "b"));
    // The document installs this hook itself, as nothing in the test sets it. It connects the
    // globals, where the scale is kept, with the entity lists of the document.
    ASSERT_TRUE(doc.Globals().OnClearLinetypeCaches);
    const int before = doc.Blockliste().Item(0)->EntityList().Count();
    // Doubling makes sure that the value really changes. The counts before and after show that
    // only derived data was dropped, not the entities.
    doc.Globals().SetLTScale(doc.Globals().LTScale() * 2);  // drops the cached pieces, keeps entities
    EXPECT_EQ(doc.Blockliste().Item(0)->EntityList().Count(), before);
    EXPECT_EQ(group->ChildList()->GetItem(1)->Entities()->Count(), 1);
}

}  // namespace

}  // namespace uni_cad_object_entities_test
