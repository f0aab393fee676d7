// The save list after a server's answer: new ids carried into the trees and lists that refer to
// them, entries cleared of references the server cannot store, and problems told with where the
// property stands.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>

#include "MessageCollector.h"
#include "NumberLists.h"
#include "PropertyKinds.h"
#include "PropertyKindsLinks.h"
#include "PropertyKindsNumeric.h"
#include "PropertyKindsTable.h"
#include "PropertyKindsText.h"
#include "PropertyLists.h"
#include "RowPropertyList.h"
#include "UniSaveList.h"
#include "UniversalList.h"

namespace uni_save_list_test {

namespace {

// Casts a property to the kind class that NewItem is expected to have built for it. A wrong kind
// is recorded as a test failure and comes back as null. EXPECT is used because the ASSERT macros
// return without a value and so can't stand in a function that returns a pointer.
template <typename T>
T* AsKind(TCustomPropertyObject* p) {
    auto* typed = dynamic_cast<T*>(p);
    EXPECT_NE(typed, nullptr);
    return typed;
}

// ---- carrying new ids: the answer numbered the new object -4 (second id 0) as 40 (second id 2)
// and its type -3 as 30.

struct Renumbered {
    TUniversalSaveList saved;
    TUniversalList tree;
    // Two columns, so a case can show that the renumbering touches one column and leaves the other
    // alone.
    TIntegerList2D lastPages{2};
    TIntegerDoubleList partedPages;
    Renumbered() { saved.SavedNewObjects.push_back({-4, 0, 40, 2, -3, 30, nullptr}); }
    // The default type 5 is neither the old type id -3 nor the new one 30 of the saved record, so
    // in most cases the match has to come from the object id -4 alone.
    TUniversalObject* Object(int32_t typID = 5) { return tree.NewItem(1, 0, typID, "o"); }
};

// One kind of reference with the call that renumbers it. arrange returns a closure that holds
// pointers into the tree of its Renumbered, or a reference to it, so the closure must not be used
// after that object is gone.
struct CarryCase {
    std::string name;
    // Builds a reference to the saved object and answers a check that it names the new id.
    std::function<std::function<bool()>(Renumbered&)> arrange;
    std::function<bool(Renumbered&)> carry;
};

class CarryNewIds : public ::testing::TestWithParam<CarryCase> {};

// The check has to fail before the carry; otherwise a reference that already read 40 would pass
// without any work being done. The second carry must return false: once -4 has become 40, nothing
// matches the record's old id any more, so the return value tells whether something was changed.
TEST_P(CarryNewIds, ReferenceFollowsAndASecondRunFindsNothing) {
    Renumbered r;
    const std::function<bool()> followed = GetParam().arrange(r);
    EXPECT_FALSE(followed());
    EXPECT_TRUE(GetParam().carry(r));
    EXPECT_TRUE(followed());
    EXPECT_FALSE(GetParam().carry(r));
}

const CarryCase kCarryCases[] = {
    {"unit of a number definition",
     [](Renumbered& r) {
         // The definition itself has the id 7, which no record mentions. What refers to the saved
         // object is its unit, and only that may change.
         auto* number = AsKind<TPr_CustomNum>(r.Object()->PreparePropertyList()->NewItem(7, "l", pkDouble));
         number->SetUnitDefID(-4);
         return [number] { return number->UnitDefID() == 40; };
     },
     [](Renumbered& r) { return r.saved.Update_SavedUnitIDDefinition(&r.tree); }},
    {"drawing of a graphic link of the saved type, not of another type",
     [](Renumbered& r) {
         // Both links name drawing -4, but drawing ids count per graphic type. The carry is asked
         // for type 2, so the type 3 link must keep -4 even though the number matches.
         TPropertyList_Short* values = r.Object()->PreparePropertyListShort();
         auto* ours = AsKind<TPr_GraphicLink_Short>(values->NewItem(nullptr, pkGraphicLink));
         auto* other = AsKind<TPr_GraphicLink_Short>(values->NewItem(nullptr, pkGraphicLink));
         ours->SetGraphicTyp(2);
         ours->SetZeichnungsID(-4);
         other->SetGraphicTyp(3);
         other->SetZeichnungsID(-4);
         return [ours, other] { return ours->ZeichnungsID() == 40 && other->ZeichnungsID() == -4; };
     },
     [](Renumbered& r) { return r.saved.Update_SavedGraphicIDDefinition(&r.tree, 2); }},
    {"property page of a graphic link",
     [](Renumbered& r) {
         // Unlike the drawing case, this carry takes no graphic type, and the link is left without
         // one. The page id alone decides the match.
         auto* link = AsKind<TPr_GraphicLink_Short>(
             r.Object()->PreparePropertyListShort()->NewItem(nullptr, pkGraphicLink));
         link->SetLinkPropertyPageID(-4);
         return [link] { return link->LinkPropertyPageID() == 40; };
     },
     [](Renumbered& r) { return r.saved.Update_SavedPropertyPageIDDefinitionForGraphicLinks(&r.tree); }},
    {"document of a link value takes both ids",
     [](Renumbered& r) {
         // The link type 2 set here is the one handed to the carry. DocumentID2 is never set in
         // the arrangement, so reading 2 afterwards proves that the second id of the record was
         // written along with the first.
         auto* link = AsKind<TPr_Link_Short>(r.Object()->PreparePropertyListShort()->NewItem(nullptr, pkLink));
         link->SetLinkTyp(2);
         link->SetDocumentID(-4);
         return [link] { return link->DocumentID() == 40 && link->DocumentID2() == 2; };
     },
     [](Renumbered& r) { return r.saved.Update_SavedLinkDocumentIDDefinition(&r.tree, 2); }},
    {"source value of a definition under its key",
     [](Renumbered& r) {
         // Key 11 holds numbered values: value 1 carries the id and value 2 the second id. Only
         // value 1 is filled here, so finding 2 in value 2 shows that the carry writes both under
         // the key it was given.
         TPropertyObject* p = r.Object()->PreparePropertyList()->NewItem(7, "q", pkText);
         p->SetPropSourceValue(11, 1, -4);
         return [p] { return p->GetPropSourceValue(11, 1) == 40 && p->GetPropSourceValue(11, 2) == 2; };
     },
     [](Renumbered& r) { return r.saved.Update_SavedPropSourceIDDefinition(&r.tree, 11); }},
    {"assignment of every object, on every level",
     [](Renumbered& r) {
         // Parent and child both carry -4, and one call must renumber both. A walk that stopped at
         // the top list would leave the child at -4.
         TUniversalObject* top = r.Object();
         top->SetZuordnungNr(-4);
         TUniversalObject* below = top->PrepareChildList()->NewItem(2, 0, 5, "b");
         below->SetZuordnungNr(-4);
         return [top, below] { return top->ZuordnungNr() == 40 && below->ZuordnungNr() == 40; };
     },
     [](Renumbered& r) { return r.saved.Update_SavedZuordnungID_Definition(&r.tree); }},
    {"image link of a type",
     [](Renumbered& r) {
         // Built with type id 30, the new type id in the saved record, instead of the default 5.
         // The reference that moves is still the assignment number, from -4 to 40.
         TUniversalObject* type = r.Object(30);
         type->SetZuordnungNr(-4);
         return [type] { return type->ZuordnungNr() == 40; };
     },
     [](Renumbered& r) { return r.saved.Update_SavedTypImageIDDefinition(&r.tree); }},
    {"assignment of a child list",
     [](Renumbered& r) {
         // The number sits on the list itself, not on an object in it. The child list stays empty
         // here, so the carry must visit lists as such and not just the objects they contain.
         TUniversalList* children = r.Object()->PrepareChildList();
         children->ZuordnungNr = -4;
         return [children] { return children->ZuordnungNr == 40; };
     },
     [](Renumbered& r) { return r.saved.Update_SavedLinkZuordnungDefinition(&r.tree); }},
    {"last property page of the type (column 0)",
     [](Renumbered& r) {
         // This case uses the type half of the record, -3 to 30, not the object half. Both columns
         // start at -3; column 0 becomes 30 while column 1 stays -3, because equal numbers in the
         // other column don't name the type.
         TIntegerList* row = r.lastPages.NewItem();
         row->SetItem(0, -3);
         row->SetItem(1, -3);
         return [row] { return row->GetItem(0) == 30 && row->GetItem(1) == -3; };
     },
     [](Renumbered& r) { return r.saved.Update_SavedTypIDDefinitionForLastPropertyPages(&r.lastPages); }},
    {"parted property page of the object keeps its part",
     [](Renumbered& r) {
         // The entry pairs an object id with a fraction. Rewriting -4 to 40 must happen in place:
         // the entry is still found at index 0 and still holds 0.25, a value a double stores
         // exactly, so comparing with == is sound.
         r.partedPages.NewItem(-4, 0.25);
         return [&r] {
             return r.partedPages.IndexOfIntValue(40) == 0 && r.partedPages.GetItem(0).DblValue == 0.25;
         };
     },
     [](Renumbered& r) { return r.saved.Update_SavedIDDefinitionForPartedPropertyPages(&r.partedPages); }},
};

INSTANTIATE_TEST_SUITE_P(SaveBookkeeping, CarryNewIds, ::testing::ValuesIn(kCarryCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so other characters become underscores: "type (column 0)"
                             // turns into "type__column_0_". Two case names must still differ
                             // after this, since duplicate names are refused. The cast is needed
                             // because isalnum is undefined for a negative char.
                             std::string name;
                             for (char c : info.param.name)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// A condition and the definition it governs were both new; the type itself was renumbered in the
// same answer and the tree already carries the new type id. Another type's reference stays.
TEST(SaveBookkeeping, ConditionReferencesFollowWithinTheirType) {
    // The property record names its type by the old id -3, while the tree already says 30. The
    // match succeeds only by way of the object record, which links -3 to 30.
    TUniversalSaveList saved;
    saved.SavedNewObjects.push_back({-1, 0, 10, 0, -3, 30, nullptr});
    saved.SavedNewProps.push_back({-1, 0, -3, -7, 70, nullptr});
    TUniversalList types;
    TPropertyList* ours = types.NewItem(10, 0, 30, "Typ")->PreparePropertyList();
    ours->NewItem(70, "Bedingung", pkCondition);
    // The governed definition still has its own local id -8. This update concerns the condition it
    // points to, -7 to 70, and needs no record for -8.
    TPropertyObject* governed = ours->NewItem(-8, "Wert", pkDouble);
    governed->SetSourceConditionPropID(-7);
    TPropertyObject* foreign =
        types.NewItem(11, 0, 5, "anderer Typ")->PreparePropertyList()->NewItem(3, "x", pkText);
    // The same -7 under type 5 means another definition, since property ids are told apart by
    // their type. Renumbering it would tie this property to a condition of the wrong type.
    foreign->SetSourceConditionPropID(-7);

    EXPECT_TRUE(saved.Update_SavedConditionPropIDDefinition(&types));
    EXPECT_EQ(governed->SourceConditionPropID(), 70);
    EXPECT_EQ(foreign->SourceConditionPropID(), -7);
}

// The values of a new definition follow its new id whether or not the tree already carries the
// new type id that the same answer gave to the definition's type.
TEST(SaveBookkeeping, ValueIdsFollowUnderTheOldAndTheNewTypeId) {
    // The single property record carries type -3. An object of type -3 matches it directly, one of
    // type 30 through the object record, and both values must go from -7 to 70.
    TUniversalSaveList saved;
    saved.SavedNewObjects.push_back({-1, 0, 10, 0, -3, 30, nullptr});
    saved.SavedNewProps.push_back({-1, 0, -3, -7, 70, nullptr});
    TUniversalList objects;
    TPropertyObject_Short* renumbered =
        objects.NewItem(1, 0, 30, "a")->PreparePropertyListShort()->NewItem(nullptr, pkText);
    renumbered->SetID(-7);
    TPropertyObject_Short* notYet =
        objects.NewItem(2, 0, -3, "b")->PreparePropertyListShort()->NewItem(nullptr, pkText);
    notYet->SetID(-7);
    EXPECT_TRUE(saved.Update_SavedPropIDDefinition(&objects));
    EXPECT_EQ(renumbered->ID(), 70);
    EXPECT_EQ(notYet->ID(), 70);
}

// The first record differs in its ids and must be told; the second has equal old and new ids, 9 to
// 9 and type 5 to 5, and must be passed over.
TEST(SaveBookkeeping, ZuordnungChangeIsToldOncePerRenumberedObject) {
    TUniversalSaveList saved;
    saved.SavedNewObjects.push_back({-4, 0, 40, 2, -3, 30, nullptr});
    saved.SavedNewObjects.push_back({9, 0, 9, 0, 5, 5, nullptr});  // kept its ids
    int told = 0;
    saved.AfterZuordnungIDChangeUpdate([&](int32_t kind, int32_t oldID, int32_t newID, int32_t oldID2,
                                           int32_t newID2, int32_t, int32_t, int32_t oldTyp, int32_t newTyp) {
        ++told;
        EXPECT_EQ(kind, 4);
        EXPECT_EQ(oldID, -4);
        EXPECT_EQ(newID, 40);
        EXPECT_EQ(oldID2, 0);
        EXPECT_EQ(newID2, 2);
        EXPECT_EQ(oldTyp, -3);
        EXPECT_EQ(newTyp, 30);
    });
    // The checks in the callback prove nothing if it is not called, so the count is what catches a
    // missing call as well as a surplus one.
    EXPECT_EQ(told, 1);
}

// A new table definition is saved; the values of an object of that type, bound to the local
// definition, take the ids the server gave to the table and its columns.
TEST(SaveBookkeeping, TableValuesTakeTheNewDefinitionIdsAfterATypeSave) {
    TUniversalList types;
    TUniversalObject* type = types.NewItem(-1, 0, 9, "Typ");
    // The definition and its columns have local ids: -5 for the table, -1 and -2 for the columns.
    // They become 40, 41 and 42 further down.
    auto* definition = AsKind<TPr_Table>(type->PreparePropertyList()->NewItem(-5, "Tabelle", pkTable));
    definition->HeaderRow()->NewItem(-1, "a", pkText);
    definition->HeaderRow()->NewItem(-2, "b", pkDouble);
    TUniversalList objects;
    TUniversalObject* item = objects.NewItem(3, 0, 9, "Objekt");
    // Handing the definition to NewItem binds the value to it. The default row then gets its cells
    // from the columns, which is why the second cell already has the id -2 of column "b".
    auto* value = AsKind<TPr_Table_Short>(item->PreparePropertyListShort()->NewItem(definition, pkTable));
    ASSERT_NE(value->NewRow_WithDefaultValues(-1), nullptr);
    ASSERT_EQ(value->GetRow(0)->GetItem(1)->ID(), -2);

    TUniversalSaveList toServer;
    ASSERT_TRUE(types.GetList_With_Changes(&toServer, stAllChanging, 0));
    TUniversalList answer;
    // The answer is a copy of what was sent, then edited as a server would: a status that says
    // newly stored, and final ids for object, table and columns. Sent and answered entries
    // therefore have the same shape.
    answer.Assign(&toServer, false, true, 0, false);
    answer.GetItem(0)->SetServerInfo(siPrivateNew);
    answer.GetItem(0)->SetID(100);
    auto* answered = AsKind<TPr_Table>(answer.GetItem(0)->Props()->GetItem(0));
    answered->SetPropServerInfo(siPrivateNew);
    answered->SetID(40);
    answered->GetCol(0)->SetID(41);
    answered->GetCol(1)->SetID(42);
    // This step has to come before the reference update. It brings the ids of the answer into the
    // save list; until then the list knows just the local ids and has no new number to pass on to
    // the values.
    ASSERT_EQ(toServer.Update_SavedListFromServer(&answer, false, true, false), 1);

    // One table value was updated, so the result is 1, although three ids changed: the table's own
    // and those of its two cells.
    EXPECT_EQ(toServer.TableReferenzUpdate_AfterTypSave(&objects), 1);
    EXPECT_EQ(value->ID(), 40);
    EXPECT_EQ(value->GetRow(0)->GetItem(0)->ID(), 41);
    EXPECT_EQ(value->GetRow(0)->GetItem(1)->ID(), 42);
}

// ---- clearing entries of what the server cannot store

struct RemovalCase {
    std::string name;
    // Fills the entry; each value that must go carries a negative id somewhere.
    std::function<void(TUniversalObject&)> arrange;
    // Pointer to the clearing method under test. The expected result counts removed properties and
    // removed table rows alike, so a table that loses one row adds 1 while the table itself stays.
    int (TUniversalSaveList::*remove)();
    int removed;
    int longLeft, shortLeft, rowsLeft;  // rows of the first short table value, -1 when none
};

class ClearingEntries : public ::testing::TestWithParam<RemovalCase> {};

// Both property lists are prepared before arrange runs, because the cases add through Props() and
// ShortProps() directly and the counts are read even where a list ends up empty.
TEST_P(ClearingEntries, RemovesWhatNamesAnUnsavedObjectAndKeepsTheRest) {
    TUniversalSaveList list;
    TUniversalObject* entry = list.NewItem(-1, 0, 5, "Eintrag");
    entry->PreparePropertyList();
    entry->PreparePropertyListShort();
    GetParam().arrange(*entry);
    EXPECT_EQ((list.*GetParam().remove)(), GetParam().removed);
    EXPECT_EQ(entry->Props()->Count(), GetParam().longLeft);
    EXPECT_EQ(entry->ShortProps()->Count(), GetParam().shortLeft);
    if (GetParam().rowsLeft >= 0) {
        // The row count is read from the first short value, so a case that expects rows must add
        // its table before other short values.
        auto* table = AsKind<TPr_Table_Short>(entry->ShortProps()->GetItem(0));
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->RowCount(), GetParam().rowsLeft);
    }
}

// Needs an entry whose property list has been prepared, since it adds through Props() without
// creating the list.
void AddDouble(TUniversalObject& o, int32_t id, int32_t unit) {
    AsKind<TPr_CustomNum>(o.Props()->NewItem(id, "n", pkDouble))->SetUnitDefID(unit);
}

// Each cell gets the column id 4, a saved one, so that nothing but a negative id among the
// selected rows can be the cause of a removal.
TPr_Choose_Short* AddChoiceCell(TRowPropertyList_Short& row, std::initializer_list<int32_t> selected) {
    auto* cell = AsKind<TPr_Choose_Short>(row.NewItem(nullptr, pkChoose));
    cell->SetID(4);
    for (int32_t id : selected) cell->ValueIDList().NewItem(id);
    return cell;
}

const RemovalCase kRemovalCases[] = {
    {"numbers with an unsaved unit",
     [](TUniversalObject& o) {
         // Unit -2 is unsaved and its number goes; unit 3 is saved and its number stays. That
         // gives one removed and one left.
         AddDouble(o, 1, -2);
         AddDouble(o, 2, 3);
     },
     &TUniversalSaveList::RemoveProperties_WithNegativeUnitID, 1, 1, 0, -1},
    {"table definition with an unsaved unit in a column",
     [](TUniversalObject& o) {
         // The table and its column have saved ids; only the unit of the column is negative. The
         // whole definition goes, not just the column, so no long property is left.
         auto* table = AsKind<TPr_Table>(o.Props()->NewItem(1, "t", pkTable));
         AsKind<TPr_CustomNum>(table->HeaderRow()->NewItem(2, "c", pkDouble))->SetUnitDefID(-2);
     },
     &TUniversalSaveList::RemoveProperties_WithNegativeUnitID, 1, 0, 0, -1},
    {"choices of an unsaved choice list, also as a table column",
     [](TUniversalObject& o) {
         // Property 1 goes for its own list -1 and property 3 for the list of its column. Property
         // 2 refers to list 5 and is the one that stays.
         AsKind<TPr_Choose>(o.Props()->NewItem(1, "c", pkChoose))->SetChooseObjectID(-1);
         AsKind<TPr_Choose>(o.Props()->NewItem(2, "d", pkChoose))->SetChooseObjectID(5);
         auto* table = AsKind<TPr_Table>(o.Props()->NewItem(3, "t", pkTable));
         AsKind<TPr_Choose>(table->HeaderRow()->NewItem(4, "c", pkChoose))->SetChooseObjectID(-1);
     },
     &TUniversalSaveList::RemoveProperties_WithNegativeChooseObjectID, 2, 1, 0, -1},
    {"choices selecting an unsaved row, as a default and as a value",
     [](TUniversalObject& o) {
         // One negative id in a selection is enough: the value with 3 and -2 goes, the one with
         // just 3 stays. With the default -1 of property 1 that makes two removals, one long and
         // one short.
         AsKind<TPr_Choose>(o.Props()->NewItem(1, "c", pkChoose))->DefaultValueIDList().NewItem(-1);
         AsKind<TPr_Choose>(o.Props()->NewItem(2, "d", pkChoose))->DefaultValueIDList().NewItem(1);
         AsKind<TPr_Choose_Short>(o.ShortProps()->NewItem(nullptr, pkChoose))->ValueIDList().NewItem(3);
         auto* value = AsKind<TPr_Choose_Short>(o.ShortProps()->NewItem(nullptr, pkChoose));
         value->ValueIDList().NewItem(3);
         value->ValueIDList().NewItem(-2);
     },
     &TUniversalSaveList::RemoveProperties_WithNegativeChooseRows, 2, 1, 1, -1},
    {"table value loses the rows whose choice selects an unsaved row",
     [](TUniversalObject& o) {
         // Values are treated row by row, unlike definitions. The row selecting 1 and -2 is
         // dropped, the row selecting 1 stays, and the table remains in the entry with one row.
         auto* table = AsKind<TPr_Table_Short>(o.ShortProps()->NewItem(nullptr, pkTable));
         AddChoiceCell(*table->NewRow(false, -1), {1});
         AddChoiceCell(*table->NewRow(false, -1), {1, -2});
     },
     &TUniversalSaveList::RemoveProperties_WithNegativeChooseRows, 1, 0, 1, 1},
    {"graphic links to an unsaved drawing, long and short",
     [](TUniversalObject& o) {
         // One call covers both property lists: drawing -1 is removed as definition and as value,
         // drawing 8 stays, so the result is 2.
         AsKind<TPr_GraphicLink>(o.Props()->NewItem(1, "", pkGraphicLink))->SetZeichnungsID(-1);
         AsKind<TPr_GraphicLink>(o.Props()->NewItem(2, "", pkGraphicLink))->SetZeichnungsID(8);
         AsKind<TPr_GraphicLink_Short>(o.ShortProps()->NewItem(nullptr, pkGraphicLink))->SetZeichnungsID(-1);
     },
     &TUniversalSaveList::RemoveGraphicLinks_WithNegativeLinkID, 2, 1, 0, -1},
    {"graphic link naming an unsaved construction",
     [](TUniversalObject& o) {
         auto* link = AsKind<TPr_GraphicLink_Short>(o.ShortProps()->NewItem(nullptr, pkGraphicLink));
         // A link may name several constructions. The saved 5 doesn't rescue the link from the
         // unsaved -6 beside it; the second link, which names 5 alone, stays.
         link->ConstructionIDList().NewItem(5);
         link->ConstructionIDList().NewItem(-6);
         AsKind<TPr_GraphicLink_Short>(o.ShortProps()->NewItem(nullptr, pkGraphicLink))->SetConstructionID(5);
     },
     &TUniversalSaveList::RemoveGraphicLinks_WithNegativeConstructionID, 1, 0, 1, -1},
    {"saved definition governed by an unsaved condition; a new one stays",
     [](TUniversalObject& o) {
         // Properties 12 and -13 point to the same condition -3, and what separates them is their
         // own id: the positive one is removed, the negative one kept. Property 14 stays because
         // its condition 3 is saved.
         o.Props()->NewItem(12, "gespeichert", pkText)->SetSourceConditionPropID(-3);
         o.Props()->NewItem(-13, "neu", pkText)->SetSourceConditionPropID(-3);
         o.Props()->NewItem(14, "frei", pkText)->SetSourceConditionPropID(3);
     },
     &TUniversalSaveList::RemoveServerSavedPropsWithNegativeCourceConditionID, 1, 2, 0, -1},
    {"table rows holding a cell of an unsaved column",
     [](TUniversalObject& o) {
         // The result 2 mixes both kinds of removal: the row whose cell has id -1, and the plain
         // text value -2. The table, with the saved id 6, keeps its first row.
         auto* table = AsKind<TPr_Table_Short>(o.ShortProps()->NewItem(nullptr, pkTable));
         table->SetID(6);
         table->NewRow(false, -1)->NewItem(nullptr, pkText)->SetID(3);
         table->NewRow(false, -1)->NewItem(nullptr, pkText)->SetID(-1);
         o.ShortProps()->NewItem(nullptr, pkText)->SetID(-2);
     },
     &TUniversalSaveList::RemoveShortProperties_WithNegativeID, 2, 0, 1, 1},
};

INSTANTIATE_TEST_SUITE_P(SaveBookkeeping, ClearingEntries, ::testing::ValuesIn(kRemovalCases),
                         [](const auto& info) {
                             std::string name;
                             for (char c : info.param.name)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Only the entry loses the value: the local property stays, still new, for a later save.
TEST(SaveBookkeeping, ClearingAnEntryLeavesTheLocalValue) {
    TUniversalList local;
    TUniversalObject* object = local.NewItem(-1, 0, 5, "neu");
    object->PreparePropertyList();
    AddDouble(*object, 1, -2);
    TUniversalSaveList toServer;
    // The entry gets a property list of its own, so removing from it can't reach the list of the
    // local object.
    ASSERT_TRUE(local.GetList_With_Changes(&toServer, stAllChanging, 0));
    EXPECT_EQ(toServer.RemoveProperties_WithNegativeUnitID(), 1);
    EXPECT_EQ(toServer.GetItem(0)->Props()->Count(), 0);
    ASSERT_EQ(object->Props()->Count(), 1);
    EXPECT_TRUE(object->Props()->GetItem(0)->Status_New());
}

TEST(SaveBookkeeping, SourceReferencesToUnsavedObjectsAreDropped) {
    TUniversalSaveList list;
    TUniversalObject* entry = list.NewItem(-1, 0, 5, "Eintrag");
    TPropertyObject* definition = entry->PreparePropertyList()->NewItem(1, "d", pkText);
    definition->SetPropSourceValue(1, 1, -4);
    definition->SetPropSourceValue(2, 1, 5);
    TPropertyObject_Short* value = entry->PreparePropertyListShort()->NewItem(nullptr, pkText);
    value->SetPropSourceValue(3, 1, -7);
    // The properties are kept and just their references are zeroed. Two are dropped, -4 on the
    // definition and -7 on the value, while the reference to 5 is left as it is.
    EXPECT_EQ(list.PreparePropSourceIDs(), 2);
    EXPECT_EQ(definition->GetPropSourceValue(1, 1), 0);
    EXPECT_EQ(definition->GetPropSourceValue(2, 1), 5);
    EXPECT_EQ(value->GetPropSourceValue(3, 1), 0);
}

// ---- problems told with where the property stands

struct Told {
    // What an event handed over last. As the count goes up with each call, a count of 1 means the
    // other fields come from the one and only event.
    TCustomPropertyObject* before = nullptr;
    TPropertySource source = psProperty;
    TCustomPropertyObject* table = nullptr;
    TRowPropertyList_Short* row = nullptr;
    int count = 0;
};

// Returns a handler that writes into the caller's record by reference, so the record must be alive
// whenever the list may raise the event. The old count is read while the new value is being built,
// before the assignment overwrites it.
TPropCheckEvent Recorder(Told& told) {
    return [&told](TUniversalSaveList*, TCustomPropertyObject* before, const TCustomPropertyObject*,
                   TPropertySource source, TCustomPropertyObject* table, TRowPropertyList_Short* row) {
        told = {before, source, table, row, told.count + 1};
    };
}

TEST(SaveBookkeeping, ACellProblemIsToldWithItsTableAndRow) {
    TUniversalList local;
    TUniversalObject* item = local.NewItem(3, 0, 1, "Objekt");
    auto* table = AsKind<TPr_Table_Short>(item->PreparePropertyListShort()->NewItem(nullptr, pkTable));
    table->SetID(6);
    TRowPropertyList_Short* row = table->NewRow(false, -1);
    row->NewItem(nullptr, pkText)->SetID(1);
    TPropertyObject_Short* cell = row->NewItem(nullptr, pkText);
    cell->SetID(2);

    TUniversalSaveList toServer;
    ASSERT_TRUE(local.GetList_With_Changes(&toServer, stAllChanging, 0));
    TUniversalList answer;
    answer.Assign(&toServer, false, true, 0, false);
    auto* answered = AsKind<TPr_Table_Short>(answer.GetItem(0)->ShortProps()->GetItem(0));
    // Just the second cell is refused, so the event has to find its way down from the value
    // through row 0 to that cell.
    answered->GetRow(0)->GetItem(1)->SetPropServerInfo(siError);
    Told told;
    // The handler must be in place before the update, which raises the event while it goes through
    // the answer.
    toServer.OnPropErrorCheck = Recorder(told);
    toServer.Update_SavedListFromServer(&answer, false, true, false);
    EXPECT_EQ(told.count, 1);
    // The pointers are compared with the local cell, table and row, not with copies in the save
    // list or the answer. A receiver can thus point to the place the user is editing.
    EXPECT_EQ(told.before, cell);
    EXPECT_EQ(told.source, psTableShortProperty);
    EXPECT_EQ(told.table, table);
    EXPECT_EQ(told.row, row);
}

TEST(SaveBookkeeping, AColumnProblemIsToldWithItsTableAndKeepsTheColumnId) {
    TUniversalList local;
    TUniversalObject* type = local.NewItem(-1, 0, 1, "Typ");
    auto* table = AsKind<TPr_Table>(type->PreparePropertyList()->NewItem(-5, "Tabelle", pkTable));
    TPropertyObject* refused = table->HeaderRow()->NewItem(-1, "a", pkText);
    table->HeaderRow()->NewItem(-2, "b", pkText);

    TUniversalSaveList toServer;
    ASSERT_TRUE(local.GetList_With_Changes(&toServer, stAllChanging, 0));
    TUniversalList answer;
    answer.Assign(&toServer, false, true, 0, false);
    auto* answered = AsKind<TPr_Table>(answer.GetItem(0)->Props()->GetItem(0));
    answered->SetID(40);
    answered->GetCol(0)->SetPropServerInfo(siNameAlreadyExists);
    // The answer offers 41 for the refused column too. The checks below want it ignored there,
    // leaving -1, while the accepted neighbour takes 42 in the same pass.
    answered->GetCol(0)->SetID(41);
    answered->GetCol(1)->SetID(42);
    Told told;
    toServer.OnPropNameAlreadyExistsCheck = Recorder(told);
    toServer.Update_SavedListFromServer(&answer, false, true, false);
    EXPECT_EQ(told.count, 1);
    EXPECT_EQ(told.before, refused);
    EXPECT_EQ(told.source, psTableProperty);
    EXPECT_EQ(told.table, table);
    // A column belongs to the definition and not to a row of values, so the table is told and the
    // row stays null.
    EXPECT_EQ(told.row, nullptr);
    EXPECT_EQ(refused->ID(), -1);
    EXPECT_EQ(table->GetCol(1)->ID(), 42);
}

TEST(SaveBookkeeping, AReferenceProblemIsToldAsAReference) {
    TUniversalList local;
    TUniversalObject* item = local.NewItem(-1, 0, 1, "Objekt");
    auto refs = std::make_unique<TPropertyList_Short>(item);
    // The raw pointer stays good after the list is handed to the object, because moving the
    // unique_ptr passes on the list without moving the properties in it.
    TPropertyObject_Short* ref = refs->NewItem(nullptr, pkLongInt);
    item->SetRefs(std::move(refs));

    TUniversalSaveList toServer;
    ASSERT_TRUE(local.GetList_With_Changes(&toServer, stAllChanging, 0));
    TUniversalList answer;
    answer.Assign(&toServer, false, true, 0, false);
    // References must survive both copies, into the save list and from there into the answer,
    // before one of them can be marked as refused.
    ASSERT_NE(answer.GetItem(0)->Refs(), nullptr);
    answer.GetItem(0)->Refs()->GetItem(0)->SetPropServerInfo(siNewerObjectExists);
    Told told;
    toServer.OnPropNewObjectExistsCheck = Recorder(told);
    toServer.Update_SavedListFromServer(&answer, false, true, false);
    EXPECT_EQ(told.count, 1);
    EXPECT_EQ(told.before, ref);
    EXPECT_EQ(told.source, psRef);
    EXPECT_EQ(told.table, nullptr);
}

}  // namespace

}  // namespace uni_save_list_test
