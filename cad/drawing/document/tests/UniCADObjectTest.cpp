/*
 * The tests cover the object tree of a CAD document as a structure, without entities: floors hold
 * groups, and groups hold constructions. The fixture builds a small known tree, and the tests then
 * search, rename, delete, move, copy and reparent its nodes. They compare node pointers, IDs,
 * child counts and the change marks that climb from a node to its parents. New nodes get falling
 * negative IDs, so the order in which the fixture creates them fixes the IDs that some tests
 * expect.
 */
#include <gtest/gtest.h>

#include "CADDocument.h"
#include "UniCADObject.h"

namespace uni_cad_object_test {

namespace {

// A drawing as the design graphics builds it: the standard floor, group and construction, then
// two named groups with named constructions.
struct ObjectTree : ::testing::Test {
    TCAD_Document doc;
    TUniversalCADList& floors = doc.Floors();
    TUniversalCADObject* floor = nullptr;
    TUniversalCADObject* wall = nullptr;     // group "Wand"
    TUniversalCADObject* channel = nullptr;  // construction "Schiene" in "Wand"
    TUniversalCADObject* plate = nullptr;    // group "Platte"
    TUniversalCADObject* bolt = nullptr;     // construction "Bolzen" in "Platte"

    // The order matters for the IDs. The standard floor, group and construction take -100 to -102,
    // "Wand" gets -103 with its own "Standard" at -104 and "Schiene" at -105. "Platte" is -106,
    // its "Standard" -107 and "Bolzen" -108. Creating a node earlier would shift the parent IDs
    // expected by the name searches.
    void SetUp() override {
        doc.New(true);
        floor = floors.GetItem(0);
        wall = floor->ChildList()->NewGroup("Wand");
        channel = wall->ChildList()->NewConstruction("Schiene");
        plate = floor->ChildList()->NewGroup("Platte");
        bolt = plate->ChildList()->NewConstruction("Bolzen");
    }
};

TEST(ObjectTreeNew, StandardFloorGroupAndConstruction) {
    TCAD_Document doc;
    doc.New(true);
    ASSERT_EQ(doc.Floors().Count(), 1);
    TUniversalCADObject* floor = doc.Floors().GetItem(0);
    ASSERT_NE(floor->ChildList(), nullptr);
    ASSERT_EQ(floor->ChildList()->Count(), 1);
    TUniversalCADObject* group = floor->ChildList()->GetItem(0);
    ASSERT_EQ(group->ChildList()->Count(), 1);
    TUniversalCADObject* construction = group->ChildList()->GetItem(0);
    struct Row {
        TUniversalCADObject* node;
        int32_t id;
        uint8_t typ;
        int32_t parent;
    };
    // Each node names the ID of the one above as its parent, and the floor has 0 because nothing
    // is above it.
    for (const Row& r :
         {Row{floor, -100, 100, 0}, Row{group, -101, 101, -100}, Row{construction, -102, 102, -101}}) {
        EXPECT_EQ(r.node->Name(), "Standard");
        EXPECT_EQ(r.node->ID(), r.id);
        EXPECT_EQ(r.node->TypID(), r.typ);
        EXPECT_EQ(r.node->ParentID(), r.parent);
        EXPECT_TRUE(r.node->Status_StandardObject()) << r.id;
        EXPECT_TRUE(r.node->Visible());
        EXPECT_TRUE(r.node->ShellFang);
        EXPECT_TRUE(r.node->CanMove);
        EXPECT_TRUE(r.node->Changed());
        // This is the largest value of a signed 32-bit integer.
        EXPECT_EQ(r.node->SecurityValue, 2147483647);
    }
    EXPECT_EQ(doc.CurrentFloor(), floor);
    EXPECT_EQ(doc.CurrentGroup(), group);
    EXPECT_EQ(doc.CurrentConstruction(), construction);
    // A construction is the lowest level and has no child list at all, so callers have to check
    // for null before they go down further.
    EXPECT_EQ(construction->ChildList(), nullptr);

    // New(false) builds no standard nodes. It also has to clear the three current pointers, since
    // the nodes they referred to are gone.
    doc.New(false);
    EXPECT_EQ(doc.Floors().Count(), 0);
    EXPECT_EQ(doc.CurrentFloor(), nullptr);
    EXPECT_EQ(doc.CurrentGroup(), nullptr);
    EXPECT_EQ(doc.CurrentConstruction(), nullptr);
}

// Each call uses up an ID even if no node takes it, so two calls in a row answer -100 and -101.
// New starts the count again, and with -101 taken by a floor the second call goes on to -102.
TEST(ObjectTreeNew, NextFreeIDSkipsUsedIdentifiers) {
    TCAD_Document doc;
    doc.New(false);
    EXPECT_EQ(doc.FindNextFreeID(), -100);
    EXPECT_EQ(doc.FindNextFreeID(), -101);
    doc.New(false);
    doc.Floors().NewItem(-101, kTypFloor, "taken");
    EXPECT_EQ(doc.FindNextFreeID(), -100);
    EXPECT_EQ(doc.FindNextFreeID(), -102);
}

// The groups made by the fixture join the standard group and are not standard objects themselves,
// but the construction that each of them starts with is one.
TEST_F(ObjectTree, NewGroupIsStandardOnlyWhenAlone) {
    EXPECT_FALSE(wall->Status_StandardObject());
    TUniversalCADObject* standardChild = wall->ChildList()->GetItem(0);
    EXPECT_EQ(standardChild->Name(), "Standard");
    EXPECT_TRUE(standardChild->Status_StandardObject());
    EXPECT_FALSE(channel->Status_StandardObject());
    EXPECT_EQ(wall->ChildList()->IndexOfName("Schiene"), 1);
    // The group and construction made last are the current ones.
    EXPECT_EQ(doc.CurrentGroup(), plate);
    EXPECT_EQ(doc.CurrentConstruction(), bolt);
    EXPECT_EQ(channel->ParentID(), wall->ID());
    // One floor, three groups and five constructions: one in the standard group and two each in
    // "Wand" and "Platte".
    EXPECT_EQ(floors.CountOfAllObjects(), 1 + 3 + 5);
}

// Searches by name over the whole tree or one level.
struct NameSearchCase {
    const char* name;
    const char* search;
    bool onlyOneLevel;
    bool checkUppercase;
    const char* found;  // name of the node found, null for none
    int32_t foundParentID;
};

class ObjectTreeNameSearch : public ObjectTree, public ::testing::WithParamInterface<NameSearchCase> {};

// The parent ID is checked along with the name, because several nodes are called "Standard" and
// the name alone would not tell which was found.
TEST_P(ObjectTreeNameSearch, FindsDepthFirst) {
    const NameSearchCase& c = GetParam();
    TUniversalCADObject* node = floors.SearchObjectByName(c.search, c.onlyOneLevel, c.checkUppercase);
    if (!c.found) {
        EXPECT_EQ(node, nullptr);
        return;
    }
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Name(), c.found);
    EXPECT_EQ(node->ParentID(), c.foundParentID);
}

// Folding the case makes "standard" match the floor, whose parent ID is 0, before the group and
// constructions of the same name below it. "Bolzen" is found through the whole tree but not on the
// root level alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectTreeNameSearch,
    ::testing::Values(NameSearchCase{"standard_folded_finds_floor", "standard", false, true, "Standard", 0},
                      NameSearchCase{"standard_exact_case_misses", "standard", false, false, nullptr, 0},
                      NameSearchCase{"deep_name_found", "Bolzen", false, false, "Bolzen", -106},
                      NameSearchCase{"deep_name_not_on_one_level", "Bolzen", true, false, nullptr, 0},
                      NameSearchCase{"folding_only_ascii", "SCHIENE", false, true, "Schiene", -103},
                      NameSearchCase{"folding_keeps_umlauts_apart", "\xC3\x84", false, true, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// "Wand" and "Bolzen" share the sort order 7, and the walk meets "Wand" first. Limited to one
// level, the same searches find nothing, because the root level holds only the floor.
TEST_F(ObjectTree, SearchesByIDAndSortOrderInTreeOrder) {
    wall->SortOrder = 7;
    bolt->SortOrder = 7;
    EXPECT_EQ(floors.SearchObjectBySortOrder(7, false), wall);
    EXPECT_EQ(floors.SearchObjectBySortOrder(7, true), nullptr);
    EXPECT_EQ(floors.SearchObjectByID(bolt->ID(), false), bolt);
    EXPECT_EQ(floors.SearchObjectByID(bolt->ID(), true), nullptr);
    EXPECT_EQ(floors.SearchObjectByID(-999, false), nullptr);
}

TEST_F(ObjectTree, UniqueNamesCountOnFromOne) {
    TUniversalCADList& groups = *floor->ChildList();
    EXPECT_EQ(floors.FindName_AlsEindeutig(""), "");
    EXPECT_EQ(floors.FindName_AlsEindeutig("Neu"), "Neu");
    groups.NewGroup("Anker");
    groups.NewGroup("Anker1");
    // "Anker" and "Anker1" are both taken, so the number goes up until "Anker2" is free. A name
    // that is not in use comes back unchanged, and so does an empty one.
    EXPECT_EQ(floors.FindName_AlsEindeutig("Anker"), "Anker2");
    // Constructions deep below count too, and the comparison is case-sensitive.
    EXPECT_EQ(floors.FindName_AlsEindeutig("Bolzen"), "Bolzen1");
    EXPECT_EQ(floors.FindName_AlsEindeutig("bolzen"), "bolzen");
}

TEST_F(ObjectTree, DeleteTakesOnlyTheNodeWithItsSubtree) {
    // A second floor whose groups sit at the same indices as those of the first floor.
    TUniversalCADObject* second = floors.NewFloor("Zweites");
    second->ChildList()->NewGroup("G1");
    const int before = floors.CountOfAllObjects();
    TUniversalCADList& groups = *floor->ChildList();
    // The node itself counts as well, so "Wand" with its two constructions takes 3 off the total.
    const int wallSubtree = 1 + wall->ChildList()->CountOfAllObjects();
    EXPECT_EQ(groups.Delete(groups.IndexOfObject(*wall), true, false), nullptr);
    EXPECT_EQ(floors.CountOfAllObjects(), before - wallSubtree);
    EXPECT_EQ(second->ChildList()->Count(), 2);
    EXPECT_EQ(plate->ChildList()->Count(), 2);
    // Out of range: nothing happens.
    EXPECT_EQ(groups.Delete(17, true, false), nullptr);
    // Without DoFree the caller receives the node and its subtree.
    std::unique_ptr<TUniversalCADObject> kept = groups.Delete(groups.IndexOfObject(*plate), false);
    // The unique_ptr now owns "Platte", so the node and "Bolzen" below it live until the end of
    // the test, although they are no longer in the tree.
    ASSERT_EQ(kept.get(), plate);
    EXPECT_EQ(kept->ChildList()->GetItem(1), bolt);
}

TEST_F(ObjectTree, RemoveByIDReachesChildLevels) {
    // The probe shares only its ID with the bolt and is in no list. Remove therefore has to match
    // by ID and not by address.
    TUniversalCADObject probe(bolt->ID(), kTypConstruction, 0, "", nullptr);
    EXPECT_EQ(floors.Remove(probe, true, true), nullptr);
    EXPECT_EQ(plate->ChildList()->Count(), 2);  // one level only: not found at the root
    floors.Remove(probe, true, false);
    EXPECT_EQ(plate->ChildList()->Count(), 1);
    EXPECT_EQ(floors.SearchObjectByID(probe.ID(), false), nullptr);
}

TEST_F(ObjectTree, InsertExchangeAndMove) {
    TUniversalCADList& groups = *floor->ChildList();
    auto extra = std::make_unique<TUniversalCADObject>(-500, kTypGroup, 0, "X", &groups);
    // The level holds three groups, so 3 is the last index allowed and means the end, while 4 is
    // refused. The pointer is passed by reference and is given up only when the insertion
    // succeeds.
    EXPECT_FALSE(groups.Insert(4, extra));
    ASSERT_NE(extra, nullptr);  // refused: still the caller's
    EXPECT_TRUE(groups.Insert(3, extra));
    EXPECT_EQ(groups.GetItem(3)->Name(), "X");
    // The order goes from "Standard", "Wand", "Platte", "X" to "X", "Wand", "Platte", "Standard".
    // Move then takes "X" out and puts it back at index 2, which leaves "Wand" in front.
    groups.Exchange(0, 3);
    EXPECT_EQ(groups.GetItem(0)->Name(), "X");
    groups.Move(0, 2);
    EXPECT_EQ(groups.GetItem(2)->Name(), "X");
    EXPECT_EQ(groups.GetItem(0), wall);
}

TEST_F(ObjectTree, ChangedMarkClimbsToTheRootOnly) {
    // New nodes already carry the change mark, so it has to be cleared before the test can see
    // where a new one arrives.
    for (TUniversalCADObject* n : {floor, wall, channel, plate, bolt}) n->ResetStatus();
    channel->SetVisible(false);
    EXPECT_TRUE(channel->Status_Changed());
    EXPECT_TRUE(wall->Status_Changed());
    EXPECT_TRUE(floor->Status_Changed());
    EXPECT_FALSE(plate->Status_Changed());
    // Setting the mark climbs to the parents, but clearing it does not: "Wand" stays changed when
    // its child is reset.
    channel->SetStatus_Changed(false);
    EXPECT_TRUE(wall->Status_Changed());
    wall->ResetStatus();
    wall->SetVisible(true);  // same value: no mark
    EXPECT_FALSE(wall->Status_Changed());
    // Marking a node as deleted does not mark its parent as changed, unlike a change of
    // visibility.
    channel->SetStatus_Deleted(true);
    EXPECT_FALSE(wall->Status_Changed());
}

TEST_F(ObjectTree, RelativesAndLevels) {
    EXPECT_EQ(channel->TopObject(), floor);
    EXPECT_EQ(floor->TopObject(), floor);
    EXPECT_EQ(channel->NameWithParent("/"), "Standard/Wand/Schiene");
    EXPECT_EQ(wall->ChildList()->TopList(), &floors);
    EXPECT_EQ(floors.Level(), 1);
    EXPECT_EQ(floor->ChildList()->Level(), 2);
    EXPECT_EQ(wall->ChildList()->Level(), 3);
    EXPECT_TRUE(channel->Parentsvisible());
    // Hiding the floor is enough to change the answer for a node two levels further down, whose
    // own flag is untouched.
    floor->SetVisible(false);
    EXPECT_FALSE(channel->Parentsvisible());
    EXPECT_TRUE(wall->HasObjectChilds());
    EXPECT_FALSE(channel->HasObjectChilds());
    EXPECT_EQ(channel->GetCADDocument(), &doc);
}

// The values set on "Wand" differ from those of a new node, so each check below can tell a copied
// field from one left at its default.
TEST_F(ObjectTree, CopyItemAppendsOneDeepCopy) {
    wall->SortOrder = 44;
    wall->ShellFang = false;
    wall->CanMove = false;
    wall->SetCustomName("custom");
    TUniversalCADList& groups = *floor->ChildList();
    const int count = groups.Count();
    TUniversalCADObject* copy = groups.CopyItem(*wall, true, true, true);
    ASSERT_EQ(groups.Count(), count + 1);
    EXPECT_EQ(groups.GetItem(count), copy);
    EXPECT_EQ(copy->Name(), "Wand");
    EXPECT_EQ(copy->ID(), wall->ID());
    EXPECT_EQ(copy->TypID(), kTypGroup);
    EXPECT_EQ(copy->StatusDef(), wall->StatusDef());
    EXPECT_FALSE(copy->CanMove);
    EXPECT_TRUE(copy->ShellFang);       // not copied
    EXPECT_NE(copy->SortOrder, 44);     // not copied
    EXPECT_EQ(copy->CustomName(), "");  // not copied
    ASSERT_EQ(copy->ChildList()->Count(), 2);
    TUniversalCADObject* child = copy->ChildList()->GetItem(1);
    EXPECT_EQ(child->Name(), "Schiene");
    EXPECT_EQ(child->ID(), channel->ID());
    EXPECT_NE(child, channel);
    // The children are attached to the copy and not to the source, so the two subtrees can be
    // changed apart from each other.
    EXPECT_EQ(child->ParentObject(), copy);
    // The copy carries the ID of the source: IndexOfObject finds the first node of that ID.
    EXPECT_EQ(groups.IndexOfObject(*copy), groups.IndexOfObject(*wall));
}

TEST_F(ObjectTree, AssignFromOwnDescendantKeepsTheCopy) {
    // Assigning a node's own child into it replaces the children it is copied from.
    TUniversalCADObject* standardGroup = floor->ChildList()->GetItem(0);
    // "Wand" is itself a child of the floor and goes away with the old children. Its content has
    // to be copied before they are freed, and the pointers to "Wand" and "Schiene" must not be
    // used after this call.
    floor->Assign(*wall, false, true);
    EXPECT_EQ(floor->Name(), "Wand");
    ASSERT_EQ(floor->ChildList()->Count(), 2);
    EXPECT_EQ(floor->ChildList()->GetItem(1)->Name(), "Schiene");
    (void)standardGroup;
}

TEST_F(ObjectTree, ReplaceParentIDInPreOrder) {
    for (TUniversalCADObject* n : {floor, wall, channel, plate, bolt}) n->ResetStatus();
    // Both children of "Wand" are changed by this call, and without a change mark. Only the stored
    // parent ID differs afterwards: the nodes stay in their list.
    EXPECT_TRUE(floors.FindAndReplace_ParentID(wall->ID(), -777, false, false));
    EXPECT_EQ(channel->ParentID(), -777);
    EXPECT_EQ(wall->ChildList()->GetItem(0)->ParentID(), -777);
    EXPECT_FALSE(channel->Status_Changed());
    EXPECT_TRUE(floors.FindAndReplace_ParentID(-777, -778, true, true));
    EXPECT_EQ(wall->ChildList()->GetItem(0)->ParentID(), -778);
    EXPECT_EQ(channel->ParentID(), -777);  // stopped after the first
    EXPECT_TRUE(wall->Status_Changed());
    // No node has this parent ID, so nothing is replaced and the answer is false.
    EXPECT_FALSE(floors.FindAndReplace_ParentID(-5555, 1, true, false));
}

TEST_F(ObjectTree, AddWithParentTakesTheLevelsParent) {
    // The node starts with parent ID 0 and no list. AddWithParent fills in both from the level it
    // joins and marks the node and its new parent as changed.
    auto node = std::make_unique<TUniversalCADObject>(-600, kTypConstruction, 0, "Neu", nullptr);
    node->ResetStatus();
    // The raw pointer is taken before the move, which leaves the unique_ptr empty. It stays good
    // because the list now owns the same object.
    TUniversalCADObject* raw = node.get();
    plate->ResetStatus();
    plate->ChildList()->AddWithParent(std::move(node));
    EXPECT_EQ(raw->ParentID(), plate->ID());
    EXPECT_EQ(raw->ParentList(), plate->ChildList());
    EXPECT_TRUE(raw->Status_Changed());
    EXPECT_TRUE(plate->Status_Changed());
}

}  // namespace

}  // namespace uni_cad_object_test
