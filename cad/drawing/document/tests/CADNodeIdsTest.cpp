// The document's index of node identifiers: after every way a node can come into the tree, leave
// it, move or change its identifier, the index counts exactly what a walk of the tree finds, and a
// new node's identifier is the one the walk would give (the next free one counting down).

#include <gtest/gtest.h>

#include <map>

#include "CADDocument.h"
#include "UniCADObject.h"

namespace cad_node_ids_test {

namespace {

// The fixture's tree, with the identifiers New and the factories hand out:
// floor -100 { Standard -101 { Standard -102 }, Wand -103 { Standard -104, Schiene -105 },
//              Platte -106 { Standard -107, Bolzen -108 } }; the next new node takes -109.
struct NodeIdTree {
    TCAD_Document doc;
    TUniversalCADObject* floor = nullptr;
    TUniversalCADObject* wall = nullptr;
    TUniversalCADObject* channel = nullptr;
    TUniversalCADObject* plate = nullptr;
    TUniversalCADObject* bolt = nullptr;
    // A node the test holds outside the tree.
    std::unique_ptr<TUniversalCADObject> held;

    NodeIdTree() {
        doc.New(true);
        floor = doc.Floors().GetItem(0);
        wall = floor->ChildList()->NewGroup("Wand");
        channel = wall->ChildList()->NewConstruction("Schiene");
        plate = floor->ChildList()->NewGroup("Platte");
        bolt = plate->ChildList()->NewConstruction("Bolzen");
    }
    TUniversalCADList& Groups() { return *floor->ChildList(); }
};

std::map<int32_t, int> WalkedIds(const TUniversalCADList& level) {
    std::map<int32_t, int> ids;
    for (int i = 0; i < level.Count(); ++i) {
        const TUniversalCADObject* node = level.GetItem(i);
        ++ids[node->ID()];
        if (node->ChildList())
            for (const auto& [id, n] : WalkedIds(*node->ChildList())) ids[id] += n;
    }
    return ids;
}

void ExpectIndexAsWalked(const TCAD_Document& doc, const TUniversalCADList& floors) {
    int total = 0;
    for (const auto& [id, n] : WalkedIds(floors)) {
        EXPECT_EQ(doc.NodeIds().CountOf(id), n) << "identifier " << id;
        total += n;
    }
    EXPECT_EQ(doc.NodeIds().Total(), total) << "the index counts nodes the tree no longer holds";
}

struct NodeIdCase {
    const char* name;
    void (*change)(NodeIdTree&);
    int32_t nextId;  // what FindNextFreeID answers afterwards (hand count along the tree above)
};

class NodeIds : public ::testing::TestWithParam<NodeIdCase> {};

TEST_P(NodeIds, CountWhatTheTreeHoldsAndGiveTheNextFreeIdentifier) {
    NodeIdTree t;
    ExpectIndexAsWalked(t.doc, t.doc.Floors());
    GetParam().change(t);
    ExpectIndexAsWalked(t.doc, t.doc.Floors());
    EXPECT_EQ(t.doc.FindNextFreeID(), GetParam().nextId);
    ExpectIndexAsWalked(t.doc, t.doc.Floors());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, NodeIds,
    ::testing::Values(NodeIdCase{"nothing_changed", [](NodeIdTree&) {}, -109},
                      NodeIdCase{"a_node_made_with_the_next_identifier",
                                 [](NodeIdTree& t) { t.Groups().NewItem(-109, kTypGroup, "Hand"); }, -110},
                      NodeIdCase{"a_node_renamed_to_the_next_identifier",
                                 [](NodeIdTree& t) { t.channel->SetID(-109); }, -110},
                      NodeIdCase{"a_node_renamed_twice_frees_the_first",
                                 [](NodeIdTree& t) {
                                     t.channel->SetID(-109);
                                     t.channel->SetID(-50);
                                 },
                                 -109},
                      NodeIdCase{"a_subtree_taken_out_frees_its_identifiers",
                                 [](NodeIdTree& t) {
                                     t.channel->SetID(-109);
                                     t.held = t.Groups().Delete(t.Groups().IndexOfName("Wand"), false);
                                 },
                                 -109},
                      NodeIdCase{"a_subtree_freed_frees_its_identifiers",
                                 [](NodeIdTree& t) {
                                     t.bolt->SetID(-109);
                                     t.Groups().Delete(t.Groups().IndexOfName("Platte"), true);
                                 },
                                 -109},
                      NodeIdCase{"a_subtree_taken_out_and_hung_in_again",
                                 [](NodeIdTree& t) {
                                     t.channel->SetID(-109);
                                     t.held = t.Groups().Delete(t.Groups().IndexOfName("Wand"), false);
                                     t.plate->ChildList()->Add(std::move(t.held));
                                 },
                                 -110},
                      NodeIdCase{"a_subtree_inserted_at_the_front",
                                 [](NodeIdTree& t) {
                                     t.channel->SetID(-109);
                                     t.held = t.Groups().Delete(t.Groups().IndexOfName("Wand"), false);
                                     t.doc.Floors().Insert(0, t.held);
                                 },
                                 -110},
                      NodeIdCase{"a_node_built_outside_counts_once_hung_in",
                                 [](NodeIdTree& t) {
                                     t.held = t.Groups().Delete(t.Groups().IndexOfName("Wand"), false);
                                     // Outside the tree the held group's new construction takes -109; given
                                     // -110 there, it is counted only once the group hangs in the tree again.
                                     t.held->ChildList()->NewConstruction("Draussen");
                                     t.held->ChildList()->GetItem(2)->SetID(-110);
                                     t.Groups().AddWithParent(std::move(t.held));
                                 },
                                 -111},
                      NodeIdCase{"a_copy_shares_its_sources_identifier_until_one_goes",
                                 [](NodeIdTree& t) {
                                     t.channel->SetID(-109);
                                     t.wall->ChildList()->CopyItem(*t.channel, false, false, false);
                                     t.wall->ChildList()->Delete(t.wall->ChildList()->IndexOfName("Schiene"),
                                                                 true);
                                 },
                                 -110},
                      NodeIdCase{"a_group_assigned_with_its_children",
                                 [](NodeIdTree& t) {
                                     t.bolt->SetID(-109);
                                     // The wall becomes a copy of the plate: its old children go, the plate's
                                     // identifiers are counted twice, and the copy's bolt keeps -109 taken.
                                     t.wall->Assign(*t.plate, true, true);
                                     t.plate->ChildList()->Delete(t.plate->ChildList()->IndexOfName("Bolzen"),
                                                                  true);
                                 },
                                 -110},
                      NodeIdCase{"a_level_emptied_hands_its_nodes_over",
                                 [](NodeIdTree& t) {
                                     t.channel->SetID(-109);
                                     for (auto& node : t.wall->ChildList()->ClearListOnly())
                                         if (node->ID() == -109) t.held = std::move(node);
                                 },
                                 -109},
                      NodeIdCase{"a_node_removed_by_identifier_below_the_top_level",
                                 [](NodeIdTree& t) {
                                     t.bolt->SetID(-109);
                                     t.held = t.doc.Floors().Remove(*t.bolt, false, false);
                                 },
                                 -109},
                      NodeIdCase{"a_new_drawing_starts_afresh",
                                 [](NodeIdTree& t) {
                                     t.channel->SetID(-109);
                                     t.doc.New(false);
                                 },
                                 -100}),
    [](const auto& info) { return std::string(info.param.name); });

// A node held outside when its document's tree is emptied, and freed afterwards, leaves the index
// alone: it left the index when it was taken out.
TEST(NodeIdsOutside, ANodeFreedOutsideTheTreeLeavesTheIndexAlone) {
    NodeIdTree t;
    t.held = t.Groups().Delete(t.Groups().IndexOfName("Platte"), false);
    const int counted = t.doc.NodeIds().Total();
    t.held.reset();
    EXPECT_EQ(t.doc.NodeIds().Total(), counted);
    ExpectIndexAsWalked(t.doc, t.doc.Floors());
}

}  // namespace

}  // namespace cad_node_ids_test
