// Table definitions and table values: records, row management, sorts and the binding to a
// definition.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ByteBuilder.h"
#include "MessageCollector.h"
#include "PropertyKinds.h"
#include "PropertyKindsTable.h"
#include "PropertyLists.h"
#include "RowPropertyList.h"
#include "UniversalList.h"

namespace property_kinds_table_test {

namespace {

// A definition with the given column kinds (ids 1, 2, ...).
void AddColumns(TPr_Table& table, std::vector<TPropertyKind> kinds) {
    // Numbering starts at 1, so the columns get ids 1, 2, 3 and so on, with names "c1", "c2";
    // other tests rely on these ids, for example when they delete the column with id 3.
    int32_t id = 1;
    for (TPropertyKind k : kinds) {
        // This adds to the header row only. The width and sort lists stay as they were, so a test
        // that needs entries there adds them itself.
        table.HeaderRow()->NewItem(id, "c" + std::to_string(id), k);
        ++id;
    }
}

// Appends a row with a text cell of id 1 and a number cell of id 2, the ids that AddColumns gives
// its first two columns. The row id is set by hand, so a test can recognise each row after
// sorting. The casts rely on NewItem creating the class that belongs to the kind.
TRowPropertyList_Short* Row(TPr_Table_Short& t, int32_t rowID, const std::string& text, double number) {
    TRowPropertyList_Short* row = t.NewRow(false, -1);
    row->SetRowID(rowID);
    auto* cellText = dynamic_cast<TPr_Text_Short*>(row->NewItem(nullptr, pkText));
    cellText->SetID(1);
    cellText->SetValue_Text(text);
    auto* cellNumber = dynamic_cast<TPr_Double_Short*>(row->NewItem(nullptr, pkDouble));
    cellNumber->SetID(2);
    cellNumber->SetValue_Double(number);
    return row;
}

// Takes the row ids in their current row order, so comparing two such lists checks both which rows
// exist and how they are sorted.
std::vector<int32_t> RowIDs(const TPr_Table_Short& t) {
    std::vector<int32_t> ids;
    for (int i = 0; i < t.RowCount(); ++i) ids.push_back(t.GetRow(i)->RowID());
    return ids;
}

TEST(TableDefinition, Version12RecordHasNoSortListAndGetsZeros) {
    ByteBuilder b;
    b.U8(7).U8(pkTable).I32(3).U8(9).U8(0).F64(36526.0).I16(0).I32(0);  // frame, no table byte below 15
    b.I16(0).Str("T", 12).I32(0).I32(0).I32(0).I32(0);
    b.I32(0).U8(0).U8(8);  // legacy source values of version 12, closing byte
    b.I32(30);             // FormatDef
    b.U8(5).I32(2);        // two column definitions
    // Each column record repeats the frame and the long part, ends that part with the closing byte
    // 8, and then has one more byte for its boolean value.
    for (int32_t id : {1, 2}) {
        b.U8(7).U8(pkBoolean).I32(id).U8(0).U8(0).F64(36526.0).I16(0).I32(0);
        b.I16(0).Str("b", 12).I32(0).I32(0).I32(0).I32(0).I32(0).U8(0).U8(8).U8(1);
    }
    // Closes the column list that 5 and the count 2 opened above.
    b.U8(6);
    // The table's four view values follow directly after the width. A reader that looked for a
    // sort list here would consume them, and the later checks on ViewHeight and on the remaining
    // bytes would fail.
    b.U8(21).I32(1).I32(80);  // one width only
    b.I32(24).I32(64).I32(24).I16(100);
    ByteBuilder body;
    // The outer list body begins at its item count of 1, without the 5 that opens the inner column
    // list, and ends with 6.
    body.I32(1).Raw(b.bytes).U8(6);
    TMemoryStream stream(body.bytes);
    TPropertyList list(nullptr);
    ASSERT_TRUE(list.LoadFrom_MemoryStream(stream, 12));
    EXPECT_EQ(stream.Remaining(), 0u);
    auto* table = dynamic_cast<TPr_Table*>(list.GetItem(0));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->FormatDef(), 30);
    EXPECT_EQ(table->ColCount(), 2);
    // The sort list is filled with one zero per column, while the width list keeps the single
    // entry from the stream.
    EXPECT_EQ(table->ColSortIndexes().Values(), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(table->ColWidths().Values(), std::vector<int32_t>{80});
    EXPECT_EQ(table->ViewHeight(), 100);
}

// Saves a table, loads it into an empty one and saves again. The copy starts with id 0 and no
// name, so equal bytes mean that these too came from the stream.
TEST(TableDefinition, WrittenRecordReadsBackByteForByte) {
    TPr_Table table(3, "T", nullptr);
    AddColumns(table, {pkText, pkLongInt});
    table.ColWidths().NewItem(70);
    // A negative index stands for a descending sort key; this one entry is what makes
    // ExistsStaticSortOrder true on the copy.
    table.ColSortIndexes().NewItem(-1);
    table.SetViewHeight(5);
    TMemoryStream first;
    table.SaveTo_MemoryStream(first, 17);
    TPr_Table copy(0, "", nullptr);
    TMemoryStream in(first.Bytes());
    in.SetPosition(2);  // opener and kind byte belong to the list reader
    copy.LoadFrom_MemoryStream(in, 17);
    EXPECT_EQ(in.Remaining(), 0u);
    TMemoryStream second;
    copy.SaveTo_MemoryStream(second, 17);
    EXPECT_EQ(second.Bytes(), first.Bytes());
    EXPECT_TRUE(copy.ExistsStaticSortOrder());
}

// UpdateColWidthMemory keeps the entries that exist and appends the rest: widths {10} become {10,
// 50, 50} with the default width 50. It fills the sort list in the same call, with zeros.
TEST(TableDefinition, ColumnListsFilledToTheColumnCount) {
    TPr_Table table(3, "T", nullptr);
    AddColumns(table, {pkText, pkText, pkText});
    table.SetDefaultColWidth(50);
    table.ColWidths().NewItem(10);
    table.UpdateColWidthMemory();
    EXPECT_EQ(table.ColWidths().Values(), (std::vector<int32_t>{10, 50, 50}));
    EXPECT_EQ(table.ColSortIndexes().Values(), (std::vector<int32_t>{0, 0, 0}));
}

// Ids 1, 2, 3 have sort orders 3, 1, 2, so the header becomes 2, 3, 1. Widths 100, 101, 102 must
// follow as 101, 102, 100. Deleting id 3 then takes out the middle column together with its width
// 102.
TEST(TableDefinition, SortHeaderMovesWidthsWithTheirColumns) {
    TPr_Table table(3, "T", nullptr);
    AddColumns(table, {pkText, pkLongInt, pkBoolean});
    const int16_t orders[] = {3, 1, 2};
    for (int c = 0; c < 3; ++c) {
        table.GetCol(c)->SetPropSortOrder(orders[c]);
        table.ColWidths().NewItem(100 + c);
    }
    table.SortHeader();
    EXPECT_EQ(table.GetCol(0)->ID(), 2);
    EXPECT_EQ(table.GetCol(2)->ID(), 1);
    EXPECT_EQ(table.ColWidths().Values(), (std::vector<int32_t>{101, 102, 100}));
    table.DeleteColByID(3);
    EXPECT_EQ(table.ColCount(), 2);
    EXPECT_EQ(table.ColWidths().Values(), (std::vector<int32_t>{101, 100}));
}

TEST(TableValue, RowIdsAndSortOrders) {
    TPr_Table_Short t(nullptr, nullptr, pkTable);
    // An empty table answers with the smallest row id it uses as a start value, not with 0.
    EXPECT_EQ(t.CalcMaxRowID(), -2147483647);
    // Both calls ask for -1. The second finds it taken and gets -2, so free row ids are searched
    // downwards.
    t.NewRow(true, -1);
    t.NewRow(true, -1);
    EXPECT_EQ(RowIDs(t), (std::vector<int32_t>{-1, -2}));
    // A start of 5 is not returned although no row has it: the search goes to -3, the first free
    // id below -1 and -2. The free negative start -10 comes back unchanged.
    EXPECT_EQ(t.FindNextFreeRowID(5), -3);
    EXPECT_EQ(t.FindNextFreeRowID(-10), -10);
    EXPECT_EQ(t.GetRow(1)->PropSortOrder(), 2);
    EXPECT_EQ(t.GetRow(1)->GetListIndex(), 1);
    EXPECT_EQ(t.CalcMaxRowID(), -1);
}

TEST(TableValue, RowSortOrderChangeMarksTheTable) {
    TPr_Table_Short t(nullptr, nullptr, pkTable);
    TRowPropertyList_Short* row = t.NewRow(true, -1);
    t.ResetStatus(false, false);
    // Writing the value that is already there must not count as a change; only the 9 below does,
    // and it marks the table as well as the row.
    row->SetPropSortOrder(row->PropSortOrder());
    EXPECT_FALSE(t.Status_Changed());
    row->SetPropSortOrder(9);
    EXPECT_TRUE(t.Status_Changed());
    t.ResetStatus(false, false);
    EXPECT_FALSE(row->Status_Changed());  // the table's reset reaches its rows
}

// Both rows hold the same text, so any move comes from the sort itself. Ascending order leaves
// equal rows alone, descending order swaps them, and so a descending sort must not be taken as
// stable.
TEST(TableValue, DescendingTextSortSwapsEqualNeighbours) {
    TPr_Table_Short t(nullptr, nullptr, pkTable);
    Row(t, -1, "b", 0);
    Row(t, -2, "b", 0);
    t.RowSortByCol(1, true, {});
    EXPECT_EQ(RowIDs(t), (std::vector<int32_t>{-1, -2}));
    t.RowSortByCol(1, false, {});
    EXPECT_EQ(RowIDs(t), (std::vector<int32_t>{-2, -1}));
}

TEST(TableValue, SortByDefinitionUsesPriorityThenDirection) {
    TPr_Table def(9, "T", nullptr);
    AddColumns(def, {pkText, pkDouble});
    // The size of an index ranks the key and its sign gives the direction, so -1 goes ahead of 2
    // even though it belongs to the later column.
    def.ColSortIndexes().NewItem(2);   // column 0: second key, ascending
    def.ColSortIndexes().NewItem(-1);  // column 1: first key, descending
    TPr_Table_Short t(&def, nullptr, pkTable);
    Row(t, -1, "b", 1);
    Row(t, -2, "a", 2);
    Row(t, -3, "c", 2);
    Row(t, -4, "a", 1);
    t.RowSortByTypDefinition({});
    // column 1 descending: 2, 2, 1, 1; then column 0 ascending within equal numbers
    EXPECT_EQ(RowIDs(t), (std::vector<int32_t>{-2, -3, -4, -1}));
}

// The call answers true although the row is gone, so its result does not tell whether rows
// survived.
TEST(TableValue, ReferenzUpdateAgainstADefinitionWithoutColumnsEmptiesTheTable) {
    TPr_Table def(9, "T", nullptr);
    TPr_Table_Short t(&def, nullptr, pkTable);
    Row(t, -1, "x", 1);
    EXPECT_TRUE(t.ReferenzUpdate(&def));
    EXPECT_EQ(t.RowCount(), 0);
}

TEST(TableValue, ReferenzUpdateBindsCellsToColumns) {
    TPr_Table def(9, "T", nullptr);
    def.HeaderRow()->NewItem(12, "n", pkDouble);
    def.HeaderRow()->NewItem(13, "t", pkText);
    TPr_Table_Short t(&def, nullptr, pkTable);
    TRowPropertyList_Short* row = t.NewRow(true, -1);
    TPropertyObject_Short* cell = row->NewItem(nullptr, pkDouble);
    // Neither column has id -3, yet the cell is kept: the same object ends up at index 0 with id
    // 12 and its source set to that column. The boolean cell 77 is removed and a text cell is
    // added, which makes two cells again.
    cell->SetID(-3);
    row->NewItem(nullptr, pkBoolean)->SetID(77);  // surplus, of no column
    EXPECT_TRUE(t.ReferenzUpdate(&def));
    ASSERT_EQ(row->Count(), 2);
    EXPECT_EQ(row->GetItem(0), cell);
    EXPECT_EQ(cell->ID(), 12);
    EXPECT_EQ(cell->SourceProperty(), def.GetCol(0));
    EXPECT_EQ(row->GetItem(1)->ID(), 13);  // added for the missing column
    EXPECT_EQ(row->GetItem(1)->PropertyKind(), pkText);
}

TEST(TableValue, ReferenzUpdateReportsACellOfAnotherKind) {
    MessageCollector messages;
    TPr_Table def(9, "T", nullptr);
    def.HeaderRow()->NewItem(12, "n", pkDouble);
    TPr_Table_Short t(&def, nullptr, pkTable);
    // The id matches column 12 but the kind does not. The message names the cell's kind first and
    // the column's kind second.
    t.NewRow(true, -1)->NewItem(nullptr, pkText)->SetID(12);
    EXPECT_FALSE(t.ReferenzUpdate(&def));
    EXPECT_TRUE(messages.Contains("Unterschiedliche PropertyKind (pkText <> pkDouble)."));
}

TEST(TableValue, AssignValueOnlyFromAShortTable) {
    TPr_Table_Short source(nullptr, nullptr, pkTable);
    Row(source, -1, "x", 1);
    source.SetViewHeight(40);
    TPr_Table_Short target(nullptr, nullptr, pkTable);
    Row(target, -5, "y", 2);
    TPr_Text_Short text(nullptr, nullptr, pkText);
    // A refused source still empties the target: its row -5 is gone after the call.
    EXPECT_FALSE(target.AssignValue(&text));
    EXPECT_EQ(target.RowCount(), 0);
    EXPECT_TRUE(target.AssignValue(&source));
    EXPECT_EQ(RowIDs(target), std::vector<int32_t>{-1});
    EXPECT_EQ(target.ViewHeight(), 40);
    // The rows are copied into new objects, so the two tables do not share them.
    EXPECT_NE(target.GetRow(0), source.GetRow(0));
}

TEST(TableValue, CountOfExistingValuesNeverCountsDateTime) {
    TPr_Table_Short t(nullptr, nullptr, pkTable);
    for (int i = 0; i < 2; ++i) {
        // These rows have a single cell. The later count on column 1 therefore has to pass over
        // rows that have no such cell.
        auto* cell = dynamic_cast<TPr_DateTime_Short*>(t.NewRow(true, -1)->NewItem(nullptr, pkDateTime));
        cell->SetValue_DateTime(45000.5);
    }
    TPr_DateTime_Short wanted(nullptr, nullptr, pkDateTime);
    wanted.SetValue_DateTime(45000.5);
    EXPECT_EQ(t.CountOfExistingValues(0, &wanted), 0);
    Row(t, -9, "x", 3.0);
    TPr_Single_Short three(nullptr, nullptr, pkSingle);
    // 3.0 is exact in both single and double precision, so the two values can match. CompareValue,
    // in contrast, calls a double and a single not comparable.
    three.SetValue_Single(3.0f);
    EXPECT_EQ(t.CountOfExistingValues(1, &three), 1);  // the real kinds compare with each other
}

TEST(TableValue, RowsSurviveAStreamRoundTripAndReferenceTheirTable) {
    TPr_Table_Short t(nullptr, nullptr, pkTable);
    Row(t, -1, "x", 1.5);
    Row(t, -2, "y", 2.5);
    TMemoryStream out;
    t.SaveTo_MemoryStream(out, 17);
    TPr_Table_Short copy(nullptr, nullptr, pkTable);
    TMemoryStream in(out.Bytes());
    // Skips the opener and the kind byte, which LoadFrom_MemoryStream expects to have been read
    // already.
    in.SetPosition(2);
    copy.LoadFrom_MemoryStream(in, 17);
    EXPECT_EQ(RowIDs(copy), (std::vector<int32_t>{-1, -2}));
    // A loaded row must point to the table that read it, not to the one that wrote it.
    EXPECT_EQ(copy.GetRow(1)->OwnerTableShort(), &copy);
    TMemoryStream again;
    copy.SaveTo_MemoryStream(again, 17);
    EXPECT_EQ(again.Bytes(), out.Bytes());
}

TEST(TableValue, ComboItemsFromTheChoiceObjectsTable) {
    TUniversalList choices;
    // The id 42 is the link between the two sides: the choice finds this object through
    // SetChooseObjectID.
    TUniversalObject* choiceObject = choices.NewItem(42, 0, 1, "Farben");
    auto* table =
        dynamic_cast<TPr_Table_Short*>(choiceObject->PreparePropertyListShort()->NewItem(nullptr, pkTable));
    Row(*table, -1, "rot", 0);
    Row(*table, -2, "blau", 0);
    TPr_Choose choice(1, "C", nullptr);
    choice.SetChooseObjectID(42);
    TComboItems items;
    auto text = [](TPropertyObject_Short* p) { return p->GetValueAsString(); };
    // Row id -2 is the second row, so the selected index is 1. The callback turns a cell into the
    // entry's text.
    EXPECT_EQ(choice.UpdateComboItems(&items, &choices, -2, text), 1);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Text, "rot");
    EXPECT_EQ(items[1].Row, table->GetRow(1));

    MessageCollector messages;
    // No object has id 43. The two entries from the first call must be cleared, so that no old
    // choices remain next to the result -1.
    choice.SetChooseObjectID(43);
    EXPECT_EQ(choice.UpdateComboItems(&items, &choices, -2, text), -1);
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(messages.Contains("Auswahleigenschaft wurde nicht gefunden"));
}

TEST(TableValue, NewRowWithDefaultsNeedsADefinition) {
    TPr_Table_Short orphan(nullptr, nullptr, pkTable);
    // Without a definition there are no columns to build cells from, so the call returns null and
    // adds no row.
    EXPECT_EQ(orphan.NewRow_WithDefaultValues(-1), nullptr);
    EXPECT_EQ(orphan.RowCount(), 0);
    TPr_Table def(9, "T", nullptr);
    AddColumns(def, {pkText, pkBoolean});
    // Set on the definition's column before the row is made; the new row's boolean cell must take
    // over this true.
    dynamic_cast<TPr_Boolean*>(def.GetCol(1))->SetValue_Boolean(true);
    TPr_Table_Short t(&def, nullptr, pkTable);
    TRowPropertyList_Short* row = t.NewRow_WithDefaultValues(-1);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->Count(), 2);
    EXPECT_TRUE(dynamic_cast<TPr_Boolean_Short*>(row->GetItem(1))->Value_Boolean());
    EXPECT_EQ(row->RowID(), -1);
}

}  // namespace

}  // namespace property_kinds_table_test
