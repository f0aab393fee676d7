// Merging lists, replacing ids through a tree, tracking changes, and carrying a server's answer
// back into the local tree.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "MessageCollector.h"
#include "NameMatch.h"
#include "PropertyKinds.h"
#include "PropertyKindsTable.h"
#include "PropertyLists.h"
#include "RowPropertyList.h"
#include "UniSaveList.h"
#include "UniversalList.h"

namespace list_merging_test {

namespace {

std::vector<std::string> Names(const std::vector<TUniversalObject*>& objects) {
    std::vector<std::string> names;
    for (auto* o : objects) names.push_back(o->Name());
    return names;
}

// Continues from the list's own cursor until it returns null. It does not start the search, so
// InitializeSearchNext has to be called first to set filter and order.
std::vector<TUniversalObject*> Walk(TUniversalList& list) {
    std::vector<TUniversalObject*> seen;
    while (TUniversalObject* o = list.GetNextObject()) seen.push_back(o);
    return seen;
}

// Copies an object with a long property, a short property and a child into an empty list. The name
// gets its number although nothing there clashes with it, and the long property's id 12 becomes 0
// while the short one keeps its 4.
TEST(AddAsNewItems, NamesAlwaysGetANumberAndPropertiesGetIdZero) {
    TUniversalList source;
    TUniversalObject* pos = source.NewItem(5, 0, 3, "Pos");
    pos->PreparePropertyList()->NewItem(12, "Breite", pkDouble);
    pos->PreparePropertyListShort()->NewItem(nullptr, pkLongInt)->SetID(4);
    pos->PrepareChildList()->NewItem(6, 0, 3, "Kind");
    TUniversalList target;
    std::vector<std::string> progress;
    target.AddAsNewItems(&source, true, true, true, false, true, false,
                         [&](const std::string& caption) { progress.push_back(caption); });
    ASSERT_EQ(target.Count(), 1);
    TUniversalObject* copy = target.GetItem(0);
    EXPECT_EQ(copy->Name(), "Pos1");
    // The copy does not keep the source's id 5 but takes a negative one.
    EXPECT_LT(copy->ID(), 0);
    EXPECT_TRUE(copy->Status_Changed());
    EXPECT_EQ(copy->Props()->GetItem(0)->ID(), 0);
    EXPECT_TRUE(copy->Props()->GetItem(0)->Status_New());
    EXPECT_EQ(copy->ShortProps()->GetItem(0)->ID(), 4);
    ASSERT_NE(copy->ChildList(), nullptr);
    // The child has to name the copy's new id as its parent, so the link is renewed along with the
    // id.
    EXPECT_EQ(copy->ChildList()->GetItem(0)->ParentID(), copy->ID());
    // One progress text per object, parent before child, with the source's name rather than the
    // numbered one.
    EXPECT_EQ(progress, (std::vector<std::string>{"Bearbeite: Pos", "Bearbeite: Kind"}));
}

TEST(AddOrUpdate, AssignsIntoTheObjectWithTheSameIdsAndResetsIt) {
    TUniversalList list;
    TUniversalObject* existing = list.NewItem(5, 1, 3, "alt");
    TUniversalObject item(5, 1, 3, 0, 0, "neu", nullptr);
    // The property is there so that the reset can be checked on the object's properties as well as
    // on the object.
    item.PreparePropertyListShort()->NewItem(nullptr, pkText);
    // Returning the existing pointer shows that the content was assigned into the object, so
    // pointers held elsewhere stay valid.
    EXPECT_EQ(list.AddOrUpdate(&item, true, false, true), existing);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(existing->Name(), "neu");
    EXPECT_FALSE(existing->Status_Changed());
    EXPECT_FALSE(existing->ShortProps()->GetItem(0)->Status_Changed());
    // Id 6 matches nothing in the list, so this call adds a second object.
    TUniversalObject other(6, 1, 3, 0, 0, "anders", nullptr);
    EXPECT_NE(list.AddOrUpdate(&other, false, false, false), existing);
    EXPECT_EQ(list.Count(), 2);
}

TEST(UpdateWithOtherList, PlacesObjectsUnderTheirParentsAndRefusesIdZero) {
    TUniversalList local;
    local.NewItem(10, 0, 1, "Eltern");
    TUniversalList other;
    TUniversalObject* child = other.NewItem(20, 0, 1, "Kind");
    // The child lies at the top level of the other list and names its parent only by id; the
    // update has to find object 10 in the local list and hang it there.
    child->SetParentID(10);
    other.NewItem(0, 0, 1, "OhneID");
    MessageCollector messages;
    local.Update_WithOtherList(&other, false, false, false, true);
    // Still one object at the top: the child went below its parent, and the object with id 0 was
    // refused with a message.
    EXPECT_EQ(local.Count(), 1);
    ASSERT_NE(local.GetItem(0)->ChildList(), nullptr);
    EXPECT_EQ(local.GetItem(0)->ChildList()->GetItem(0)->Name(), "Kind");
    EXPECT_TRUE(messages.Contains("Objekt >OhneID< wird nicht"));
    EXPECT_EQ(local.ListStatus(), lsReady);
}

TEST(FlatCursor, DeletedLastOrderAndSkippingChildren) {
    TUniversalList list;
    list.NewItem(1, 0, 1, "A");
    list.NewItem(2, 0, 1, "B")->SetStatus_Deleted(true);
    list.NewItem(3, 0, 1, "C");
    // The deleted B is held back until the others are through, which gives A, C, B instead of the
    // list order.
    list.InitializeSearchNext(stAll, orDeletedLast);
    EXPECT_EQ(Names(Walk(list)), (std::vector<std::string>{"A", "C", "B"}));
    // A cursor that has reached its end stays there; it does not begin again by itself.
    EXPECT_EQ(list.GetNextObject(), nullptr);

    TUniversalList tree;
    TUniversalObject* a = tree.NewItem(1, 0, 1, "A");
    a->PrepareChildList()->NewItem(11, 0, 1, "A1")->PrepareChildList()->NewItem(111, 0, 1, "A11");
    tree.NewItem(2, 0, 1, "B");
    tree.InitializeSearchNext(stAll, orNormal);
    EXPECT_EQ(tree.GetNextObject()->Name(), "A");
    // Skipping after A passes over its whole subtree, A1 and A11 alike, and not just the next
    // level.
    tree.SkipChildObjects();
    EXPECT_EQ(tree.GetNextObject()->Name(), "B");

    TUniversalList empty;
    // An empty list must end at once, also in the order that visits deleted objects separately.
    empty.InitializeSearchNext(stAllChanging, orDeletedLast);
    EXPECT_EQ(empty.GetNextObject(), nullptr);
}

TEST(IdReplacement, ParentIdsEverywhereSortOrderOnlyOnThisLevel) {
    TUniversalList tree;
    TUniversalObject* a = tree.NewItem(1, 0, 1, "A");
    // Parent and child both name -5 as their parent id, so a single call has to replace it on two
    // levels.
    a->SetParentID(-5);
    TUniversalObject* child = a->PrepareChildList()->NewItem(2, 0, 1, "B");
    child->SetParentID(-5);
    child->SetSortOrder(3);
    // Clears the marks left by the setters above; otherwise the status checks below would prove
    // nothing about the replacement.
    child->ResetStatus(false);
    a->PrepareChildList()->NewItem(3, 0, 1, "C");  // the last list searched holds no match
    EXPECT_TRUE(tree.FindAndReplace_ParentID(-5, 0, 50, 0, false, false));
    EXPECT_EQ(a->ParentID(), 50);
    EXPECT_EQ(child->ParentID(), 50);
    // With false as the last argument the replaced id leaves no change mark; the sort order call
    // further down passes true and does leave one.
    EXPECT_FALSE(child->Status_Changed());
    // The child has sort order 3 but lies one level below, so the search from the top finds
    // nothing. The same search on A's child list succeeds.
    EXPECT_FALSE(tree.FindAndReplace_SortOrder(1, 3, 4, false));
    EXPECT_TRUE(a->ChildList()->FindAndReplace_SortOrder(1, 3, 4, true));
    EXPECT_TRUE(child->Status_Changed());
    EXPECT_TRUE(tree.FindAndReplace_ObjectID(2, 20, 0, 0, false));
    // The second call finds no object 2 any more, since the first turned it into 20; the result
    // tells whether anything was replaced.
    EXPECT_FALSE(tree.FindAndReplace_ObjectID(2, 20, 0, 0, false));
    EXPECT_EQ(child->ID(), 20);
}

// Three objects: D is deleted, C is a changed child of D, and N has a negative id. The plain
// counts may overlap, while the Only counts put each object in a single group: D under deleted, C
// under deleted children and N under new.
TEST(ChangeCounts, ChildrenOfADeletedObjectCountOnlyAsDeletedChildren) {
    TUniversalList tree;
    TUniversalObject* d = tree.NewItem(1, 0, 1, "D");
    d->SetStatus_Deleted(true);
    TUniversalObject* c = d->PrepareChildList()->NewItem(2, 0, 1, "C");
    c->SetStatus_Changed(true);
    TUniversalObject* n = tree.NewItem(-3, 0, 1, "N");
    // N still counts as new after this reset, but no longer as changed, which is why StatusChanged
    // is 2 and not 3.
    n->ResetStatus(false);
    const TObjectStatusCounts counts = tree.CountOfAllObjectStatus(false);
    EXPECT_EQ(counts.All, 3);
    EXPECT_EQ(counts.StatusChanged, 2);  // D (deleting marks changed) and C
    EXPECT_EQ(counts.OnlyDeletedChildren, 1);
    EXPECT_EQ(counts.OnlyChanged, 0);
    EXPECT_EQ(counts.OnlyStatusDeleted, 1);
    EXPECT_EQ(counts.StatusNew, 1);
    EXPECT_EQ(counts.OnlyStatusNew, 1);
    EXPECT_EQ(tree.CalcListWithChanges(stObjectChanged), 2);
}

// One row of the pattern table. The name becomes part of the test's name, so it has to be unique
// and may hold only letters, digits and underscores; options is a set of the bit masks defined
// below.
struct NameCase {
    std::string name;
    std::string pattern;
    std::string subject;
    int32_t options;
    bool matches;
};

// GoogleTest finds this through the argument's namespace and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class NameMatchTable : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameMatchTable, Matches) {
    EXPECT_EQ(NameMatches(GetParam().pattern, GetParam().subject, GetParam().options), GetParam().matches);
}

// The library's constants are bit positions, so they are shifted into masks that can be combined
// with a bitwise or.
constexpr int32_t kExact = 1 << kNameMatchExactCase;
constexpr int32_t kAnchored = 1 << kNameMatchAnchored;
constexpr int32_t kStars = 1 << kNameMatchStarSplits;

// Unanchored, "p?s" is found inside "xpos" from the second character on. Star parts must follow
// one another: in "xaybzc" the a, b and c stand at positions 1, 3 and 5, whereas after the c of
// "abc" no a is left. Anchored, "ab*bc" needs at least four characters, because the one b of "abc"
// cannot serve both parts.
INSTANTIATE_TEST_SUITE_P(
    Patterns, NameMatchTable,
    ::testing::Values(NameCase{"star_matches_all", "*", "anything", 0, true},
                      NameCase{"star_dot_star_matches_all", "*.*", "x", kExact, true},
                      NameCase{"lowered_without_exact_bit", "POS", "pos 1", 0, true},
                      NameCase{"exact_case_with_bit_1", "POS", "pos", kExact, false},
                      NameCase{"question_mark_any_character", "p?s", "xpos", 0, true},
                      NameCase{"anchored_needs_same_length", "pos", "pos1", kAnchored, false},
                      NameCase{"anchored_question_marks", "p??", "pos", kAnchored, true},
                      NameCase{"star_literal_without_bit_3", "a*b", "axb", 0, false},
                      NameCase{"star_parts_in_order", "a*b*c", "xaybzc", kStars, true},
                      NameCase{"star_parts_out_of_order", "c*a", "abc", kStars, false},
                      NameCase{"anchored_parts_start_and_end", "ab*yz", "abmidyz", kStars | kAnchored, true},
                      NameCase{"anchored_last_part_must_end", "ab*y", "abmidyz", kStars | kAnchored, false},
                      NameCase{"anchored_parts_may_not_overlap", "ab*bc", "abc", kStars | kAnchored, false}),
    [](const auto& info) { return info.param.name; });

TEST(ExtendedSearches, NamesByOptionBitsAndReferencesByMarkedPositions) {
    TUniversalList tree;
    tree.NewItem(1, 0, 1, "Stahl");
    TUniversalObject* marked = tree.NewItem(2, 0, 1, "Stahlbeton");
    // Both names fit the pattern, so only this mark keeps "Stahlbeton" out of the results.
    marked->SetObjectStatusBit(0, true);
    TUniversalObject search(0, 0, 0, 0, 0, "stahl*", nullptr);
    // The search object carries the options in its status bits. The exact-case bit is not set, so
    // the lower-case pattern finds "Stahl".
    search.SetObjectStatus_AsInteger((1 << 5) | kStars);  // unmarked objects only
    TUniversalList results;
    int count = 0;
    // The 7 and the 99 come back on the result as selected index and type id; the found object
    // itself has type 1.
    EXPECT_TRUE(tree.SearchNameEx(&search, &results, count, 7, 99));
    ASSERT_EQ(results.Count(), 1);
    EXPECT_EQ(results.GetItem(0)->Name(), "Stahl");
    EXPECT_EQ(results.GetItem(0)->TypID(), 99);
    EXPECT_EQ(results.GetItem(0)->SelectedIndex(), 7);

    // References: only positions whose flag in the search object is set are compared.
    for (TUniversalObject* o : {tree.GetItem(0), tree.GetItem(1)}) {
        TPropertyList_Short* refs = o->PrepareRefList(nullptr);
        // PrepareRefList can return null here, in which case a list is attached first and then
        // read back. The comma expression keeps that order, and the object owns the list.
        if (!refs) refs = (o->SetRefs(std::make_unique<TPropertyList_Short>(o)), o->Refs());
        dynamic_cast<TPr_LongInt_Short*>(refs->NewItem(nullptr, pkLongInt))->SetValue_LongInt(o->ID());
        // Position 1 holds 7 in both objects while the search object has 0 there. Comparing it
        // would rule out both, so the single hit proves that it was skipped.
        dynamic_cast<TPr_LongInt_Short*>(refs->NewItem(nullptr, pkLongInt))->SetValue_LongInt(7);
    }
    TUniversalObject refSearch(0, 0, 0, 0, 0, "", nullptr);
    refSearch.SetRefs(std::make_unique<TPropertyList_Short>(&refSearch));
    dynamic_cast<TPr_LongInt_Short*>(refSearch.Refs()->NewItem(nullptr, pkLongInt))->SetValue_LongInt(2);
    dynamic_cast<TPr_LongInt_Short*>(refSearch.Refs()->NewItem(nullptr, pkLongInt))->SetValue_LongInt(0);
    // The boolean properties act as flags matched by position: the first switches on the
    // comparison of reference 0.
    dynamic_cast<TPr_Boolean*>(refSearch.PreparePropertyList()->NewItem(1, "m0", pkBoolean))
        ->SetValue_Boolean(true);
    refSearch.Props()->NewItem(2, "m1", pkBoolean);  // position 1 not compared
    TUniversalList refResults;
    // The first search received this variable by reference, so it is set back before it is used
    // again.
    count = 0;
    EXPECT_TRUE(tree.SearchRefEx(&refSearch, &refResults, count, 0, 0));
    ASSERT_EQ(refResults.Count(), 1);
    EXPECT_EQ(refResults.GetItem(0)->ID(), 2);
}

// Records the order of the callbacks for A, which has one short property and one child. The
// properties come before the child list, and the child's events lie between A's start and end. B
// has no lists, so its start is followed directly by its end.
TEST(Enumeration, EventsInTreeOrder) {
    TUniversalList tree;
    TUniversalObject* a = tree.NewItem(1, 0, 1, "A");
    a->PreparePropertyListShort()->NewItem(nullptr, pkText);
    a->PrepareChildList()->NewItem(2, 0, 1, "B");
    std::vector<int> events;
    std::string text = "t";
    tree.EnumItems(
        [&](TUniDataDef d, TUniversalList*, TUniversalObject*, TPropertyList*, TPropertyList_Short*,
            TCustomPropertyObject*, std::string& t) {
            events.push_back(d);
            // The caller's text reaches every callback unchanged.
            EXPECT_EQ(t, "t");
        },
        true, true, text);
    const std::vector<int> expected = {udd_UniList_Start,           udd_UniObject_Start,
                                       udd_ShortPropertyList_Start, udd_ShortPropertyObject_Start,
                                       udd_ShortPropertyObject_End, udd_ShortPropertyList_End,
                                       udd_UniList_Start,           udd_UniObject_Start,
                                       udd_UniObject_End,           udd_UniList_End,
                                       udd_UniObject_End,           udd_UniList_End};
    EXPECT_EQ(events, expected);
}

// ---- a save against a server copy

TEST(SaveBookkeeping, ChangesCollectedAnsweredAndCarriedBack) {
    // Three levels: a saved object, a new one below it and a new grandchild. The test collects the
    // changes, plays the server's answer and checks that ids and status arrive in the local
    // objects.
    TUniversalList local;
    TUniversalObject* saved = local.NewItem(10, 0, 1, "gespeichert");
    saved->PreparePropertyListShort()->NewItem(nullptr, pkText)->SetID(3);
    // Comes after the property is added, so that this object has nothing left to save and only the
    // two below it are collected.
    saved->ResetStatus(true);
    TUniversalObject* fresh = saved->PrepareChildList()->NewItem(-1, 0, 1, "neu");
    TUniversalObject* grandChild = fresh->PrepareChildList()->NewItem(-2, 0, 1, "Enkel");
    // Even without a change mark the grandchild is collected, as the count of 2 below shows.
    grandChild->ResetStatus(false);
    TPropertyObject* property = fresh->PreparePropertyList()->NewItem(-7, "Wert", pkDouble);
    // The long list now holds two entries, but only the double property may reach the save list.
    fresh->PreparePropertyList()->NewError(1, 0, "", 0, 0, "", "");

    TUniversalSaveList toServer;
    toServer.SaveNewValues = true;
    EXPECT_TRUE(local.GetList_With_Changes(&toServer, stAllChanging, 0));
    ASSERT_EQ(toServer.Count(), 2);  // the new object and its new child, flat
    auto* entry = dynamic_cast<TUniversalSaveObject*>(toServer.GetItem(0));
    ASSERT_NE(entry, nullptr);
    // Each entry remembers the local object it was copied from; that is the way back for the
    // server's answer.
    EXPECT_EQ(entry->SourceObject, fresh);
    ASSERT_NE(entry->Props(), nullptr);
    EXPECT_EQ(entry->Props()->Count(), 1);  // no error reports travel

    // The server answers with the same list, its final ids and its decisions.
    TUniversalList answer;
    // The answer starts as a copy of the save list, because answers are matched to entries by
    // position.
    answer.Assign(&toServer, false, true, 0, false);
    answer.GetItem(0)->SetServerInfo(siPrivateNew);
    answer.GetItem(0)->SetID(500);
    answer.GetItem(0)->Props()->GetItem(0)->SetPropServerInfo(siPrivateNew);
    answer.GetItem(0)->Props()->GetItem(0)->SetID(70);
    answer.GetItem(1)->SetServerInfo(siError);
    int errors = 0;
    // The callback receives the local grandchild itself, not its copy in the save list.
    toServer.OnUOErrorCheck = [&](TUniversalSaveList*, TUniversalObject* before, const TUniversalObject*) {
        EXPECT_EQ(before, grandChild);
        ++errors;
    };
    EXPECT_EQ(toServer.Update_SavedListFromServer(&answer, false, true, false), 2);
    EXPECT_EQ(fresh->ID(), 500);
    EXPECT_FALSE(fresh->Status_Changed());
    // The grandchild's own save was refused, yet its parent id follows the parent's change from -1
    // to 500.
    EXPECT_EQ(grandChild->ParentID(), 500);
    EXPECT_EQ(property->ID(), 70);
    EXPECT_FALSE(property->Status_New());
    EXPECT_EQ(errors, 1);
    ASSERT_EQ(toServer.SavedNewObjects.size(), 1u);
    // The old id is kept next to the object so that other trees can be brought up to date
    // afterwards, as the next step does.
    EXPECT_EQ(toServer.SavedNewObjects[0].OldID, -1);

    // Another tree that referred to the old id follows.
    TUniversalList other;
    TUniversalObject* referring = other.NewItem(1, 0, 1, "x");
    referring->SetParentID(-1);
    EXPECT_TRUE(toServer.Update_SavedObjectIDDefinition(&other));
    EXPECT_EQ(referring->ParentID(), 500);
}

// The save list has one entry and the answer none. Matching by position is then impossible, so the
// update returns -1 and the local id stays as it was.
TEST(SaveBookkeeping, AnAnswerOfAnotherLengthChangesNothing) {
    TUniversalList local;
    local.NewItem(-1, 0, 1, "neu");
    TUniversalSaveList toServer;
    local.GetList_With_Changes(&toServer, stAllChanging, 0);
    TUniversalList answer;
    MessageCollector messages;
    EXPECT_EQ(toServer.Update_SavedListFromServer(&answer, false, false, false), -1);
    EXPECT_TRUE(messages.Contains("nicht die gleiche L\xC3\xA4nge"));
    EXPECT_EQ(local.GetItem(0)->ID(), -1);
}

// Five new objects are offered and the limit of 3 ends the collection. The other tests pass 0 and
// still get every change they expect.
TEST(SaveBookkeeping, MaximumCountStopsTheCollection) {
    TUniversalList local;
    for (int i = 1; i <= 5; ++i) local.NewItem(-i, 0, 1, "n");
    TUniversalSaveList toServer;
    EXPECT_TRUE(local.GetList_With_Changes(&toServer, stAllChanging, 3));
    EXPECT_EQ(toServer.Count(), 3);
}

// A new table definition: the server numbers its columns; the local columns take those ids by
// position and the replaced ids are remembered.
TEST(SaveBookkeeping, NewTableColumnsTakeTheServersIds) {
    TUniversalList local;
    TUniversalObject* type = local.NewItem(-1, 0, 1, "Typ");
    auto* table = dynamic_cast<TPr_Table*>(type->PreparePropertyList()->NewItem(-5, "Tabelle", pkTable));
    ASSERT_NE(table, nullptr);
    table->HeaderRow()->NewItem(-1, "a", pkText);
    table->HeaderRow()->NewItem(-2, "b", pkDouble);

    TUniversalSaveList toServer;
    // Has to be set before the update, which then records the replaced column ids in
    // SavedNewTableCols.
    toServer.SaveNewTableCols = true;
    ASSERT_TRUE(local.GetList_With_Changes(&toServer, stAllChanging, 0));
    TUniversalList answer;
    answer.Assign(&toServer, false, true, 0, false);
    answer.GetItem(0)->SetServerInfo(siPrivateNew);
    TPropertyObject* answeredTable = answer.GetItem(0)->Props()->GetItem(0);
    answeredTable->SetPropServerInfo(siPrivateNew);
    answeredTable->SetID(40);
    auto* answeredDef = dynamic_cast<TPr_Table*>(answeredTable);
    ASSERT_NE(answeredDef, nullptr);
    // Positions 0 and 1 correspond to the local columns -1 and -2, which therefore become 41 and
    // 42.
    answeredDef->GetCol(0)->SetID(41);
    answeredDef->GetCol(1)->SetID(42);

    EXPECT_EQ(toServer.Update_SavedListFromServer(&answer, false, true, false), 1);
    EXPECT_EQ(table->ID(), 40);
    EXPECT_EQ(table->GetCol(0)->ID(), 41);
    EXPECT_EQ(table->GetCol(1)->ID(), 42);
    ASSERT_EQ(toServer.SavedNewTableCols.size(), 2u);
    EXPECT_EQ(toServer.SavedNewTableCols[1].OldColID, -2);
    EXPECT_EQ(toServer.SavedNewTableCols[1].NewColID, 42);
    // The record names the table by its new id 40, not by the -5 it had when it was collected.
    EXPECT_EQ(toServer.SavedNewTableCols[1].TablePropID, 40);
    // The reference points to the column in the local tree, not to the copy in the save list.
    EXPECT_EQ(toServer.SavedNewTableCols[1].ColReferenz, table->GetCol(1));
}

// A save entry's child list is a save list, made once; an entry that already has a plain child
// list gets none.
TEST(SaveBookkeeping, SaveChildListIsASaveList) {
    TUniversalSaveList toServer;
    TUniversalObject source(7, 0, 1, 0, 0, "Quelle", nullptr);
    TUniversalSaveObject* entry = toServer.CopySaveItem(&source, false, false);
    TUniversalSaveList* children = entry->PrepareSaveChildList();
    ASSERT_NE(children, nullptr);
    // A second call returns the same list, so children already added are not lost.
    EXPECT_EQ(entry->PrepareSaveChildList(), children);
    EXPECT_EQ(entry->ChildList(), children);

    TUniversalSaveObject* plain = toServer.CopySaveItem(&source, false, false);
    // Makes the plain child list first; the later request for a save list then returns null and
    // does not convert it.
    plain->PrepareChildList();
    EXPECT_EQ(plain->PrepareSaveChildList(), nullptr);
}

// Rows of a table value: a new row takes the server's row id, a row the server deleted goes.
TEST(SaveBookkeeping, TableRowsTakeTheServersDecisions) {
    TUniversalList local;
    TUniversalObject* item = local.NewItem(-1, 0, 1, "Objekt");
    auto* table = dynamic_cast<TPr_Table_Short*>(item->PreparePropertyListShort()->NewItem(nullptr, pkTable));
    ASSERT_NE(table, nullptr);
    table->SetID(6);
    // The negative row id stands for a row the server has yet to number; row 8 already has its
    // final id.
    table->NewRow(false, -1)->SetRowID(-3);
    table->NewRow(false, -1)->SetRowID(8);

    TUniversalSaveList toServer;
    toServer.SaveNewTableRows = true;
    toServer.SaveDeletedTableRows = true;
    ASSERT_TRUE(local.GetList_With_Changes(&toServer, stAllChanging, 0));
    TUniversalList answer;
    answer.Assign(&toServer, false, true, 0, false);
    auto* answeredTable = dynamic_cast<TPr_Table_Short*>(answer.GetItem(0)->ShortProps()->GetItem(0));
    ASSERT_NE(answeredTable, nullptr);
    ASSERT_EQ(answeredTable->RowCount(), 2);
    answeredTable->GetRow(0)->SetPropServerInfo(siPrivateNew);
    answeredTable->GetRow(0)->SetRowID(90);
    // The server alone decides here: row 8 was never marked as deleted locally, but this answer
    // removes it.
    answeredTable->GetRow(1)->SetPropServerInfo(siDeletedSuccess);

    toServer.Update_SavedListFromServer(&answer, true, true, false);
    ASSERT_EQ(table->RowCount(), 1);
    EXPECT_EQ(table->GetRow(0)->RowID(), 90);
    ASSERT_EQ(toServer.SavedNewTableRows.size(), 1u);
    EXPECT_EQ(toServer.SavedNewTableRows[0].OldRowID, -3);
    // The record holds the table property's id 6, so a row is identified together with its table.
    EXPECT_EQ(toServer.SavedNewTableRows[0].TablePropID, 6);
    ASSERT_EQ(toServer.DeletedTableRows.size(), 1u);
    EXPECT_EQ(toServer.DeletedTableRows[0].RowID, 8);
    // The local row is gone by now, so the record keeps its id and no pointer.
    EXPECT_EQ(toServer.DeletedTableRows[0].RowReferenz, nullptr);
    std::vector<std::pair<int32_t, int32_t>> told;
    toServer.AfterTableRowIDChangeUpdate([&](int32_t kind, int32_t, int32_t, int32_t, int32_t, int32_t,
                                             int32_t, int32_t oldRow, int32_t newRow) {
        EXPECT_EQ(kind, 2);
        told.push_back({oldRow, newRow});
    });
    // Only the renumbered row is reported, as old id -3 and new id 90; the deleted row 8 does not
    // appear.
    EXPECT_EQ(told, (std::vector<std::pair<int32_t, int32_t>>{{-3, 90}}));
}

// What the server refused is cleared away: an object of a negative type takes along everything
// that names it (or one of those) as its parent, on any level.
TEST(SaveBookkeeping, RemovingRefusedObjects) {
    // Object 1 goes for its type, 2 because it names 1, and 3 because it names 2. Together with
    // object 6, refused below the kept one, that makes four.
    TUniversalSaveList list;
    list.NewItem(1, 0, -1, "refused type");
    list.NewItem(2, 0, 5, "child of 1")->SetParentID(1);
    list.NewItem(3, 0, 5, "child of 2")->SetParentID(2);
    TUniversalObject* kept = list.NewItem(4, 0, 5, "kept");
    kept->PrepareChildList()->NewItem(6, 0, -2, "refused below");
    // The negative ZuordnungNr does not matter to the first removal, which looks at types and
    // parents; it is what the second removal acts on.
    kept->ChildList()->NewItem(7, 0, 5, "kept below")->SetZuordnungNr(-1);
    EXPECT_EQ(list.RemoveObjects_WithNegativeTypID(), 4);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0), kept);
    ASSERT_EQ(kept->ChildList()->Count(), 1);

    EXPECT_EQ(list.RemoveTypes_WithNegativeTypImageLink(), 1);
    EXPECT_EQ(kept->ChildList()->Count(), 0);
    // Set only now, so that the object outlasts the first two removals and the third has exactly
    // one to take.
    kept->SetParentID(-9);
    EXPECT_EQ(list.RemoveObjects_WithNegativeParentIDOrZuordnungID(), 1);
    EXPECT_EQ(list.Count(), 0);
}

// An entry whose last changed property was removed has nothing left to save.
TEST(SaveBookkeeping, EntriesWithoutChangesAreDroppedAfterAPropertyRemoval) {
    TUniversalSaveList list;
    TUniversalObject* unchanged = list.NewItem(1, 0, 5, "nothing left");
    // Leaves this entry without any change, the state in which it is to be dropped.
    unchanged->ResetStatus(true);
    TUniversalObject* changed = list.NewItem(2, 0, 5, "still new");
    // Makes sure the second object really counts as changed; otherwise its survival below would
    // prove nothing.
    ASSERT_TRUE(changed->HasObjectChanges(stAllChanging, false, false));
    // The result is the number of entries dropped.
    EXPECT_EQ(list.UpdateObjectsToSaveAfterPropRemove(), 1);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0), changed);
}

}  // namespace

}  // namespace list_merging_test
