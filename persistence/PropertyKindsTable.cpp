/*
 * Implements the table property kind in two halves: TPr_Table holds the column definitions with a
 * parallel width and sort key per column, and TPr_Table_Short owns the rows of cells. The halves
 * meet through the source property, which the rows cast back to a TPr_Table to learn their
 * columns. Cells are mostly addressed by column position, so ReferenzUpdate has to align the rows
 * with the definition after its columns change. Row sorting picks a comparer from a sample cell
 * and runs one shared Shell sort, refined level by level when several columns have sort keys. Both
 * halves read older streams by substituting defaults for fields those versions lack.
 */
#include "PropertyKindsTable.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "CompoundRecords.h"
#include "PropertyKinds.h"
#include "PropertyLists.h"
#include "RowComparePredicates.h"
#include "RowPropertyList.h"
#include "StreamReading.h"
#include "UniErrors.h"
#include "UniversalList.h"
#include "UniversalObject.h"

const char* const kTextReferenzUpdateFailed = "Fehler beim Referenzupdate der Tabelle.";

namespace {

// The placeholders take row, column, table, object, cell kind and column kind in that order;
// FormatCellMismatch passes its arguments to match, so a reworded text must keep both order and
// types.
const char* const kTextCellKindMismatch =
    "Zeile %d, Spalte %d der Tabelle >%s< des Objektes >%s< kann nicht aktualisiert werden!\r\n"
    "Unterschiedliche PropertyKind (%s <> %s).";

// A row record holds at least an empty cell list and the row's own fields.
constexpr size_t kMinRowRecord = 6 + 24;

using TRowSwap = std::function<bool(TRowPropertyList_Short*, TRowPropertyList_Short*)>;

// The framework's Shell sort over n slots reached through at(k); swaps(a, b) answers whether a
// belongs after b.
template <typename At, typename Swap>
void ShellSortSlots(int n, At at, Swap swapSlots, const TRowSwap& swaps) {
    // Fewer than two slots need no sorting. For n = 2 the gap formula (n - 1) / 2 would give 0 and
    // skip the sort, hence the fixed start gap of 1; n = 8 runs with gaps 3 and 1. After each swap
    // the inner loop steps back by the gap, so an item travels as far forward as the comparer
    // demands.
    if (n < 2) return;
    for (int gap = n == 2 ? 1 : (n - 1) / 2; gap > 0; gap /= 2)
        for (int i = 0; i <= n - gap - 1; ++i)
            for (int j = i; j >= 0 && swaps(at(j), at(j + gap)); j -= gap) swapSlots(j, j + gap);
}

std::string FormatCellMismatch(int row, int col, const std::string& table, const std::string& object,
                               const std::string& cellKind, const std::string& colKind) {
    // snprintf cuts the message at 1023 characters, so long table or object names shorten the text
    // instead of overrunning the buffer.
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, kTextCellKindMismatch, row, col, table.c_str(), object.c_str(),
                  cellKind.c_str(), colKind.c_str());
    return buffer;
}

// The value families of CountOfExistingValues; date-time, cardinal and the compound kinds never
// count.
bool SameCellValue(const TPropertyObject_Short* a, const TPropertyObject_Short* b) {
    // Both cells must belong to the same family: a whole number 5 and a real 5.0 do not match,
    // while two different whole number kinds holding 5 do.
    const TPropertyKind ka = a->PropertyKind(), kb = b->PropertyKind();
    if (IsTextKind(ka) && IsTextKind(kb)) {
        auto* x = dynamic_cast<const TPr_Text_Short*>(a);
        auto* y = dynamic_cast<const TPr_Text_Short*>(b);
        // Two text kinds without a TPr_Text_Short behind them count as different, since the casts
        // yield null.
        return x && y && x->Value_Text() == y->Value_Text();
    }
    const bool numbers = (IsWholeNumberKind(ka) && IsWholeNumberKind(kb)) ||
                         (IsRealKind(ka) && IsRealKind(kb)) || (ka == pkDate && kb == pkDate) ||
                         (ka == pkTime && kb == pkTime);
    if (numbers) {
        bool okA = false, okB = false;
        const double va = a->GetValueAsDouble(okA), vb = b->GetValueAsDouble(okB);
        // A value that cannot be read as a double matches nothing, not even another unreadable
        // one.
        return okA && okB && va == vb;
    }
    if (ka == pkBoolean && kb == pkBoolean) return a->CompareValue(b) == 0;
    return false;
}

// Gives null for a column the row does not have, so callers can handle rows that are shorter than
// the definition.
TPropertyObject_Short* CellAt(const TRowPropertyList_Short* row, int index) {
    return index >= 0 && index < row->Count() ? row->GetItem(index) : nullptr;
}

std::string NameOf(const TUniversalObject* o) { return o ? o->Name() : std::string(); }

}  // namespace

// One level of a multi-level row sort.
struct TTableSortLevel {
    int32_t PropID = 0;
    // Position of the cell within a row, used to compare neighbours when grouping; the row
    // comparers look the cell up by PropID instead.
    int ColIndex = 0;
    // Absolute value of the column's sort key; the smallest number is sorted first.
    int32_t Priority = 0;
    bool Ascending = true;
};

// Chooses the row comparer by the class of a sample cell. The lambdas capture by value, so the
// result stays usable after the arguments are gone. A null cell or a class not listed here gives
// an empty function, which callers must test before sorting.
std::function<bool(TRowPropertyList_Short*, TRowPropertyList_Short*)> RowSortProcOf(
    const TPropertyObject_Short* cell, int32_t ColID, bool Aufsteigend,
    const TChooseCompareProc& ChooseCompareProc) {
    if (dynamic_cast<const TPr_Text_Short*>(cell))
        return [=](TRowPropertyList_Short* a, TRowPropertyList_Short* b) {
            return RowTextByPropID(a, b, ColID, Aufsteigend);
        };
    if (dynamic_cast<const TPr_Boolean_Short*>(cell))
        return [=](TRowPropertyList_Short* a, TRowPropertyList_Short* b) {
            return RowFlagByPropID(a, b, ColID, Aufsteigend);
        };
    if (dynamic_cast<const TPr_CustomNum_Short*>(cell))
        return [=](TRowPropertyList_Short* a, TRowPropertyList_Short* b) {
            return RowNumberByPropID(a, b, ColID, Aufsteigend);
        };
    if (dynamic_cast<const TPr_Choose_Short*>(cell))
        return [=](TRowPropertyList_Short* a, TRowPropertyList_Short* b) {
            return RowChoiceByPropID(a, b, ColID, Aufsteigend, ChooseCompareProc);
        };
    return {};
}

// =============================================================================================
// TPr_Table

TPr_Table::TPr_Table(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPropertyObject(id, name, parentObject, pkTable),
      FColValue(std::make_unique<TPropertyList>(parentObject)) {}

TPr_Table::~TPr_Table() = default;

int TPr_Table::GetSaveSize() const {
    // The 18 bytes are the fixed fields written by SaveTo_MemoryStream: four 32-bit values (format
    // bits, header height, column width, row height) and the 16-bit view height, 4 * 4 + 2. A new
    // stored field has to be added here too.
    return TPropertyObject::GetSaveSize() + FColValue->SaveSize() + IntegerListSaveSize(FColWidths) +
           IntegerListSaveSize(FColSortIndexes) + 18;
}

// The order of the writes is the record format and has to match LoadFrom_MemoryStream field by
// field.
void TPr_Table::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    TPropertyObject::SaveTo_MemoryStream(stream, version);
    stream.WriteValue<int32_t>(FFormatDef);
    FColValue->SaveTo_MemoryStream(stream, version);
    // The casts are needed because the member is const here while the integer list's save method
    // is not callable on a const list.
    const_cast<TIntegerList&>(FColWidths).SaveTo_MemoryStream(stream, false);
    const_cast<TIntegerList&>(FColSortIndexes).SaveTo_MemoryStream(stream, false);
    stream.WriteValue<int32_t>(FHeaderRowHeight);
    stream.WriteValue<int32_t>(FDefaultColWidth);
    stream.WriteValue<int32_t>(FDefaultRowHeight);
    stream.WriteValue<int16_t>(FViewHeight);
}

void TPr_Table::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TCompoundNestingGuard guard;
    TPropertyObject::LoadFrom_MemoryStream(stream, version);
    FFormatDef = ReadOrThrow<int32_t>(stream);
    // The column list's own load starts after this byte, so it must be consumed first or all later
    // reads shift by one.
    ReadOrThrow<uint8_t>(stream);  // opening byte 5 of the column list
    FColValue->Clear();
    if (!FColValue->LoadFrom_MemoryStream(stream, version)) ThrowNestedReadFailure();
    ReadIntegerListRecord(stream, FColWidths);
    // Streams before version 13 carry no sort keys. Each column gets 0, meaning unsorted, which is
    // why the columns must already be loaded at this point.
    if (version >= 13) {
        ReadIntegerListRecord(stream, FColSortIndexes);
    } else {
        FColSortIndexes.Clear();
        for (int i = 0; i < ColCount(); ++i) FColSortIndexes.NewItem(0);
    }
    FHeaderRowHeight = ReadOrThrow<int32_t>(stream);
    FDefaultColWidth = ReadOrThrow<int32_t>(stream);
    FDefaultRowHeight = ReadOrThrow<int32_t>(stream);
    // Before version 11 no view height was stored; -1 stands in for it and nothing is read.
    FViewHeight = version >= 11 ? ReadOrThrow<int16_t>(stream) : int16_t{-1};
}

std::string TPr_Table::GetValueAsString() const { return PassThroughHook("Tabelle"); }

void TPr_Table::Assign(const TPropertyObject* source) {
    // The lists are emptied before the type check, so a null source or one of another kind leaves
    // a table without columns, while the remaining fields keep their values.
    FColValue->Clear();
    FColWidths.Clear();
    FColSortIndexes.Clear();
    auto* other = dynamic_cast<const TPr_Table*>(source);
    if (!other) return;
    FColValue->Assign(other->FColValue.get());
    CopyIntegerList(FColWidths, other->FColWidths);
    CopyIntegerList(FColSortIndexes, other->FColSortIndexes);
    FFormatDef = other->FFormatDef;
    FHeaderRowHeight = other->FHeaderRowHeight;
    FDefaultColWidth = other->FDefaultColWidth;
    FDefaultRowHeight = other->FDefaultRowHeight;
    FViewHeight = other->FViewHeight;
    TPropertyObject::Assign(source);
}

void TPr_Table::SetSourcePropertyNil() {
    TPropertyObject::SetSourcePropertyNil();
    for (int i = 0; i < ColCount(); ++i) FColValue->GetItem(i)->SetSourcePropertyNil();
}

bool TPr_Table::HasProperty_NegativeUnitID() const {
    for (int i = 0; i < ColCount(); ++i)
        if (FColValue->GetItem(i)->HasProperty_NegativeUnitID()) return true;
    return false;
}

int TPr_Table::ColCount() const { return FColValue->Count(); }

TPropertyObject* TPr_Table::GetCol(int Index) const { return FColValue->GetItem(Index); }

// A missing entry reads as 0, which the sort treats as "not a sort column", so the key list may be
// shorter than the column list.
int32_t TPr_Table::GetColSortIndex(int ColIndex) const {
    if (ColIndex < 0 || ColIndex >= FColSortIndexes.Count()) return 0;
    return FColSortIndexes.Values()[ColIndex];
}

// The argument is a zero-based bit position, not a mask: bit 3 changes the value 8 and leaves the
// other flags alone.
void TPr_Table::SetFormatBit(int bit, bool on) {
    if (on)
        FFormatDef |= (1 << bit);
    else
        FFormatDef &= ~(1 << bit);
}

void TPr_Table::SetHeaderRowHeight(int32_t value) {
    FHeaderRowHeight = value;
    MarkChanged();
}

void TPr_Table::SetDefaultColWidth(int32_t value) {
    FDefaultColWidth = value;
    MarkChanged();
}

void TPr_Table::SetDefaultRowHeight(int32_t value) {
    FDefaultRowHeight = value;
    MarkChanged();
}

void TPr_Table::SetViewHeight(int16_t value) {
    FViewHeight = value;
    MarkChanged();
}

void TPr_Table::FillColumnLists() {
    while (FColWidths.Count() < ColCount()) FColWidths.NewItem(FDefaultColWidth);
    while (FColSortIndexes.Count() < ColCount()) FColSortIndexes.NewItem(0);
}

void TPr_Table::MoveCol(int FromIndex, int NewIndex) {
    if (FromIndex == NewIndex) return;
    // Both positions are checked before anything moves, so a bad index leaves the columns and
    // their parallel lists in step.
    if (!CheckIndex(FromIndex, ColCount() - 1) || !CheckIndex(NewIndex, ColCount() - 1)) return;
    FColValue->Move(FromIndex, NewIndex);
    // A short list has to be padded before the moves, otherwise an index valid for the columns
    // could lie beyond the widths or sort keys.
    FillColumnLists();
    FColWidths.Move(FromIndex, NewIndex);
    FColSortIndexes.Move(FromIndex, NewIndex);
}

// Sorts the columns ascending by their sort order. The sort runs on a list of indexes only; the
// columns, widths and sort keys are then rearranged from that result in one pass.
void TPr_Table::SortHeader() {
    const int n = ColCount();
    if (n < 2) return;
    // The width and sort-key entries move with their columns, so each column needs one.
    FillColumnLists();
    std::vector<int> order(static_cast<size_t>(n));
    // Starts as the identity. Column sort orders 30, 10, 20 turn it into 1, 2, 0, meaning the old
    // column 1 comes first.
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    auto sortOrderOf = [&](int slot) {
        return FColValue->GetItem(order[static_cast<size_t>(slot)])->PropSortOrder();
    };
    for (int gap = n == 2 ? 1 : (n - 1) / 2; gap > 0; gap /= 2)
        for (int i = 0; i <= n - gap - 1; ++i)
            for (int j = i; j >= 0 && sortOrderOf(j) > sortOrderOf(j + gap); j -= gap)
                std::swap(order[static_cast<size_t>(j)], order[static_cast<size_t>(j + gap)]);
    // Snapshot in target order. The loop below overwrites the width and key lists in place, so
    // their old values have to be saved first.
    std::vector<TPropertyObject*> columns;
    std::vector<int32_t> widths, keys;
    for (int index : order) {
        columns.push_back(FColValue->GetItem(index));
        widths.push_back(FColWidths.Values()[static_cast<size_t>(index)]);
        keys.push_back(FColSortIndexes.Values()[static_cast<size_t>(index)]);
    }
    for (int k = 0; k < n; ++k) {
        // The position is looked up afresh because earlier moves have shifted the columns. Slots
        // before k are already final, so the column sought sits at k or later and the move does
        // not disturb them.
        FColValue->Move(FColValue->IndexOfProperty(columns[static_cast<size_t>(k)]), k);
        FColWidths.SetItem(k, widths[static_cast<size_t>(k)]);
        FColSortIndexes.SetItem(k, keys[static_cast<size_t>(k)]);
    }
}

void TPr_Table::DeleteColByID(int32_t ColIDToDelete) {
    // The index has to be taken before the column goes, as it also locates the width and sort key.
    const int index = FColValue->IndexOfID(ColIDToDelete);
    if (index < 0) return;
    FColValue->Delete(index, true);
    // Either parallel list may be shorter than the column list, so each is checked on its own.
    if (index < FColWidths.Count()) FColWidths.Delete(index);
    if (index < FColSortIndexes.Count()) FColSortIndexes.Delete(index);
}

// Makes both parallel lists exactly as long as the column list, padding short ones and cutting
// long ones from the end.
void TPr_Table::UpdateColWidthMemory() {
    FillColumnLists();
    while (FColWidths.Count() > ColCount()) FColWidths.Delete(FColWidths.Count() - 1);
    while (FColSortIndexes.Count() > ColCount()) FColSortIndexes.Delete(FColSortIndexes.Count() - 1);
}

// True when a column has the top sort priority, in either direction. Keys such as 2 or -3 alone do
// not count.
bool TPr_Table::ExistsStaticSortOrder() const {
    for (int32_t key : FColSortIndexes.Values())
        if (key == 1 || key == -1) return true;
    return false;
}

void TPr_Table::ResetStatusTableValues() {
    for (int i = 0; i < ColCount(); ++i) FColValue->GetItem(i)->ResetStatus(false, false);
}

// The column definitions are reset only on request; the multi-list flag has no effect for a table.
void TPr_Table::ResetCompoundStatus(bool withTableValues, bool /*withMultiListValues*/) {
    if (withTableValues) ResetStatusTableValues();
}

bool TPr_Table::HasCompoundServerInfo(TServerInfos serverInfos) const {
    return FColValue->HasListServerInfo(serverInfos);
}

bool TPr_Table::HasCompoundChanges(TSearchTyp searchTyp) const {
    // Other search types answer false without looking at the columns. The range test relies on the
    // order of the enumerators between stPropertyNew and stPropertyAllChanging.
    const bool asked =
        searchTyp == stAllChanging || (searchTyp >= stPropertyNew && searchTyp <= stPropertyAllChanging);
    return asked && FColValue->HasListChanges(searchTyp);
}

// =============================================================================================
// TPr_Table_Short

TPr_Table_Short::TPr_Table_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                                 TPropertyKind kind)
    : TPropertyObject_Short(sourceProperty, parentObject, kind) {}

TPr_Table_Short::~TPr_Table_Short() = default;

int TPr_Table_Short::GetSaveSize() const {
    // The row part multiplies the first row's size by the row count: 3 rows with a first row of 50
    // bytes give 150. The added 6 bytes are the 32-bit row count and the 16-bit view height.
    const int rowSize = FItems.empty() ? 0 : FItems.front()->SaveSize();
    return TPropertyObject_Short::GetSaveSize() + 6 + RowCount() * rowSize;
}

void TPr_Table_Short::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    TPropertyObject_Short::SaveTo_MemoryStream(stream, version);
    // The count precedes the rows because the reader loops by it; the view height follows the last
    // row.
    stream.WriteValue<int32_t>(RowCount());
    for (const auto& row : FItems) row->SaveTo_MemoryStream(stream, version);
    stream.WriteValue<int16_t>(FViewHeight);
}

void TPr_Table_Short::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TCompoundNestingGuard guard;
    TPropertyObject_Short::LoadFrom_MemoryStream(stream, version);
    // Existing rows are dropped before the count is read, so a failed read does not bring them
    // back.
    Clear();
    const int32_t count = ReadOrThrow<int32_t>(stream);
    // With 300 bytes left, at most 300 / 30 = 10 rows are reserved, whatever count the stream
    // claims. A negative count reserves nothing and the loop below reads no rows.
    if (count > 0) {
        // The count is only a reservation hint for what the remaining bytes can hold.
        FItems.reserve(std::min<size_t>(static_cast<size_t>(count), stream.Remaining() / kMinRowRecord));
    }
    for (int32_t i = 0; i < count; ++i) {
        ReadOrThrow<uint8_t>(stream);  // opening byte 9 of the row's cell list
        // The stored row fields replace every value a new row would get, so the row is made
        // directly rather than through NewRow (whose sort-order scan would make this quadratic).
        FItems.push_back(std::make_unique<TRowPropertyList_Short>(FParentObject, this));
        // The row is already in the list while it is being read, so after a failure the table
        // holds the rows read so far plus the incomplete one.
        if (!FItems.back()->LoadFrom_MemoryStream(stream, version)) ThrowNestedReadFailure();
    }
    FViewHeight = version >= 11 ? ReadOrThrow<int16_t>(stream) : int16_t{-1};
}

std::string TPr_Table_Short::GetValueAsString() const { return PassThroughHook("Tabelle"); }

// Replaces the rows with copies of the source's rows. The table is cleared first, so a source of
// another kind leaves it empty and gives false.
bool TPr_Table_Short::AssignValue(const TCustomPropertyObject* source) {
    Clear();
    auto* other = dynamic_cast<const TPr_Table_Short*>(source);
    if (!other) return false;
    for (const auto& sourceRow : other->FItems) {
        // No row id is searched for here, since the source row's content is assigned right
        // afterwards.
        TRowPropertyList_Short* row = NewRow(false, -1);
        if (!row) break;
        row->Assign(sourceRow.get(), false);
    }
    FViewHeight = other->FViewHeight;
    return true;
}

void TPr_Table_Short::Assign(const TPropertyObject_Short* source) {
    // The result is ignored on purpose of the flow: the base fields are assigned even when the
    // source is no table.
    AssignValue(source);
    TPropertyObject_Short::Assign(source);
}

void TPr_Table_Short::SetSourcePropertyNil() {
    TPropertyObject_Short::SetSourcePropertyNil();
    // Each cell keeps its own link to a column definition, so clearing the table's link alone
    // would leave the cells pointing at the old columns.
    for (auto& row : FItems)
        for (int c = 0; c < row->Count(); ++c) row->GetItem(c)->SetSourcePropertyNil();
}

TRowPropertyList_Short* TPr_Table_Short::GetRow(int Index) const {
    if (!CheckIndex(Index, RowCount() - 1)) return nullptr;
    return FItems[static_cast<size_t>(Index)].get();
}

// Only the row index is checked here; the column index goes to the row as it is.
TPropertyObject_Short* TPr_Table_Short::GetCell(int RowIndex, int ColIndex) const {
    TRowPropertyList_Short* row = GetRow(RowIndex);
    return row ? row->GetItem(ColIndex) : nullptr;
}

void TPr_Table_Short::SetViewHeight(int16_t value) {
    FViewHeight = value;
    MarkChanged();
}

// Null when the source property is unset or not a table. Methods that need the columns have to
// test for this.
TPr_Table* TPr_Table_Short::Definition() const { return dynamic_cast<TPr_Table*>(FSourceProperty); }

// Secures a free slot so that the push_back or insert that follows needs no reallocation. Growth
// is by 4 up to 15 rows and by 8 beyond: a full list of 15 asks for 19, one of 16 for 24. Lack of
// memory is reported and answered with false.
bool TPr_Table_Short::MakeRoomForOne() {
    try {
        if (FItems.size() == FItems.capacity()) FItems.reserve(FItems.size() + (FItems.size() <= 15 ? 4 : 8));
        return true;
    } catch (const std::bad_alloc&) {
        ReportUniListError<EUniListError>(kTextOutOfMemory, TUniListFailure::OutOfMemory);
        return false;
    }
}

// Appends an empty row and returns a pointer that the table still owns, or null when there is no
// room.
TRowPropertyList_Short* TPr_Table_Short::NewRow(bool WithNextFreeRowID, int32_t StartIDSearch) {
    if (!MakeRoomForOne()) return nullptr;
    auto row = std::make_unique<TRowPropertyList_Short>(FParentObject, this);
    // The id is searched before the row joins the list, so the row's own initial id cannot get in
    // the way.
    if (WithNextFreeRowID) row->SetRowID(FindNextFreeRowID(StartIDSearch));
    // Places the row after all others: with a highest sort order of 7 it gets 8, and the first row
    // of a table gets 1.
    row->FPropSortOrder = static_cast<int16_t>(MaxPropSortOrder() + 1);
    FItems.push_back(std::move(row));
    return FItems.back().get();
}

TRowPropertyList_Short* TPr_Table_Short::NewRow_WithDefaultValues(int32_t StartIDSearch) {
    TPr_Table* definition = Definition();
    // Checked before the row is made, so a table without a definition does not end up with a row
    // that has no cells.
    if (!definition) return nullptr;
    TRowPropertyList_Short* row = NewRow(true, StartIDSearch);
    if (!row) return nullptr;
    // Cells are created in column order, which makes the cell index equal to the column index that
    // sorting and counting use.
    for (int c = 0; c < definition->ColCount(); ++c) {
        TPropertyObject* column = definition->GetCol(c);
        TPropertyObject_Short* cell = row->NewItem(column, column->PropertyKind());
        if (cell) cell->SetStandardValue();
    }
    return row;
}

// Takes ownership in any case: if there is no room, the row passed in is destroyed when the method
// returns null. Its row id and sort order are kept as they are.
TRowPropertyList_Short* TPr_Table_Short::AddRow(std::unique_ptr<TRowPropertyList_Short> Row) {
    if (!Row || !MakeRoomForOne()) return nullptr;
    FItems.push_back(std::move(Row));
    return FItems.back().get();
}

TRowPropertyList_Short* TPr_Table_Short::InsertRow(int Index) {
    // An index equal to the row count is allowed and appends.
    if (!CheckIndex(Index, RowCount())) return nullptr;
    if (!MakeRoomForOne()) return nullptr;
    // Unlike NewRow, this assigns neither a row id nor a sort order; UpdateRowSortOrder can
    // renumber the rows after the insertion.
    auto row = std::make_unique<TRowPropertyList_Short>(FParentObject, this);
    TRowPropertyList_Short* result = row.get();
    FItems.insert(FItems.begin() + Index, std::move(row));
    return result;
}

bool TPr_Table_Short::DeleteRow(int Index, bool DoFree) {
    if (!CheckIndex(Index, RowCount() - 1)) return false;
    // Without DoFree the table gives up ownership and the row lives on. The caller must already
    // hold a pointer to it, because none is returned here.
    if (!DoFree) (void)FItems[static_cast<size_t>(Index)].release();
    FItems.erase(FItems.begin() + Index);
    return true;
}

// Returns the position the row had, or -1 if it is not in this table. With DoFree the pointer
// passed in is dangling afterwards.
int TPr_Table_Short::RemoveRow(TRowPropertyList_Short* RowToRemove, bool DoFree) {
    const int index = IndexOfRow(RowToRemove);
    if (index < 0) return -1;
    return DeleteRow(index, DoFree) ? index : -1;
}

bool TPr_Table_Short::ReserveRowCapacity(int NewItemCount_ToReserve) {
    if (NewItemCount_ToReserve <= 0) return false;
    try {
        // The argument counts additional rows, not the total: 10 existing rows and a request for 5
        // reserve 15.
        FItems.reserve(FItems.size() + static_cast<size_t>(NewItemCount_ToReserve));
    } catch (const std::exception& e) {
        ReportUniListError<EUniListReadError>(e.what());
        return false;
    }
    return true;
}

// Destroys the rows, so row and cell pointers handed out earlier become invalid, including those
// put into combo items.
void TPr_Table_Short::Clear() {
    for (auto& row : FItems) row->Clear();
    FItems.clear();
    FItems.shrink_to_fit();
}

// Compares addresses, not contents or ids.
int TPr_Table_Short::IndexOfRow(const TRowPropertyList_Short* Row_) const {
    if (!Row_) return -1;
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == Row_) return static_cast<int>(i);
    return -1;
}

// With duplicate ids the first row wins.
int TPr_Table_Short::IndexOfRowID(int32_t RowID_) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->RowID() == RowID_) return static_cast<int>(i);
    return -1;
}

TRowPropertyList_Short* TPr_Table_Short::SearchRowByRowID(int32_t RowID_) const {
    const int index = IndexOfRowID(RowID_);
    return index >= 0 ? FItems[static_cast<size_t>(index)].get() : nullptr;
}

int32_t TPr_Table_Short::FindNextFreeRowID(int32_t StartIDSearch) const {
    // Searches downwards through negative ids, and any start above -1 is treated as -1. With -1
    // and -2 taken the result is -3; a start of -10 gives -10 if it is free. Each step scans all
    // rows, so a caller adding many can shorten the search by passing a lower start. The INT32_MIN
    // test keeps the decrement from overflowing.
    int32_t id = StartIDSearch < -1 ? StartIDSearch : -1;
    while (IndexOfRowID(id) >= 0 && id > INT32_MIN) --id;
    return id;
}

int32_t TPr_Table_Short::CalcMaxRowID() const {
    // This start value is also the result for a table without rows, so callers have to expect it.
    int32_t result = -2147483647;
    for (const auto& row : FItems) result = std::max(result, row->RowID());
    return result;
}

int16_t TPr_Table_Short::MaxPropSortOrder() const {
    // Starting at 0 means negative sort orders never determine the result, and an empty table
    // gives 0.
    int16_t result = 0;
    for (const auto& row : FItems) result = std::max(result, row->PropSortOrder());
    return result;
}

int TPr_Table_Short::CountOfExistingValues(int ColIndex, const TPropertyObject_Short* SearchedValue) const {
    if (!SearchedValue) return 0;
    int n = 0;
    for (const auto& row : FItems) {
        // Rows too short to have this column are skipped rather than counted as empty values.
        const TPropertyObject_Short* cell = CellAt(row.get(), ColIndex);
        if (cell && SameCellValue(cell, SearchedValue)) ++n;
    }
    return n;
}

// Sorts only the rows at the given positions among themselves: with positions 2, 3, 4 the rows 0
// and 1 stay put. The owning pointers are swapped, not the rows, so row pointers held elsewhere
// remain valid.
void TPr_Table_Short::SortPositions(const std::vector<int>& positions, const TRowSwap& swaps) {
    ShellSortSlots(
        static_cast<int>(positions.size()),
        [&](int k) { return FItems[static_cast<size_t>(positions[static_cast<size_t>(k)])].get(); },
        [&](int a, int b) {
            std::swap(FItems[static_cast<size_t>(positions[static_cast<size_t>(a)])],
                      FItems[static_cast<size_t>(positions[static_cast<size_t>(b)])]);
        },
        swaps);
}

namespace {

// The identity list 0 to n - 1, which makes SortPositions work on the whole table.
std::vector<int> AllPositions(int n) {
    std::vector<int> positions(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) positions[static_cast<size_t>(i)] = i;
    return positions;
}

}  // namespace

void TPr_Table_Short::RowSortOrderSort() {
    SortPositions(AllPositions(RowCount()), [](TRowPropertyList_Short* a, TRowPropertyList_Short* b) {
        // Strictly greater, so rows with equal sort order are not exchanged when compared.
        return a->PropSortOrder() > b->PropSortOrder();
    });
}

void TPr_Table_Short::RowCustomSort(const TRowCustomSortProc& RowCustomSortProc, int32_t ColID,
                                    const TChooseCompareProc& ChooseCompareProc) {
    if (!RowCustomSortProc) return;
    SortPositions(AllPositions(RowCount()), [&](TRowPropertyList_Short* a, TRowPropertyList_Short* b) {
        return RowCustomSortProc(a, b, ColID, ChooseCompareProc);
    });
}

void TPr_Table_Short::RowSortByCol(int32_t ColID, bool Aufsteigend,
                                   const TChooseCompareProc& ChooseCompareProc) {
    if (RowCount() < 2) return;
    TRowSwap swaps =
        RowSortProcOf(FItems.front()->SearchProperty(ColID), ColID, Aufsteigend, ChooseCompareProc);
    if (swaps) SortPositions(AllPositions(RowCount()), swaps);
}

// Refines rows already sorted by level - 1, so level must be at least 1. Runs of equal values at
// the previous level are sorted by the current one and then passed to the next. Previous values A,
// A, B, B, B at positions 0 to 4 give the groups 0-1 and 2-4, and no row leaves its group.
void TPr_Table_Short::SortLevels(const std::vector<int>& positions,
                                 const std::vector<TTableSortLevel>& levels, size_t level,
                                 const TChooseCompareProc& ChooseCompareProc) {
    if (level >= levels.size()) return;
    const int previousCol = levels[level - 1].ColIndex;
    size_t start = 0;
    while (start < positions.size()) {
        // A group: the run of rows whose cell at the previous level compares equal to the first's.
        const TPropertyObject_Short* first =
            CellAt(FItems[static_cast<size_t>(positions[start])].get(), previousCol);
        size_t end = start + 1;
        // A row without a cell at the previous level forms a group of its own, because nothing can
        // be compared with it.
        while (end < positions.size() && first) {
            const TPropertyObject_Short* next =
                CellAt(FItems[static_cast<size_t>(positions[end])].get(), previousCol);
            if (!next || first->CompareValue(next) != 0) break;
            ++end;
        }
        if (end - start >= 2) {
            std::vector<int> group(positions.begin() + static_cast<long>(start),
                                   positions.begin() + static_cast<long>(end));
            const TTableSortLevel& l = levels[level];
            // The comparer is chosen anew for each group from its first row.
            TRowSwap swaps =
                RowSortProcOf(CellAt(FItems[static_cast<size_t>(group.front())].get(), l.ColIndex), l.PropID,
                              l.Ascending, ChooseCompareProc);
            if (swaps) SortPositions(group, swaps);
            // Runs even when this level had no comparer, so later levels can still order rows that
            // are adjacent and equal.
            SortLevels(group, levels, level + 1, ChooseCompareProc);
        }
        start = end;
    }
}

void TPr_Table_Short::RowSortByTypDefinition(const TChooseCompareProc& ChooseCompareProc) {
    TPr_Table* definition = Definition();
    if (RowCount() < 2 || !definition) return;
    try {
        std::vector<TTableSortLevel> levels;
        for (int c = 0; c < definition->ColCount(); ++c) {
            // The key carries two facts: its size is the priority and its sign the direction. Keys
            // 0, 2, -1 give two levels: the third column descending first, then the second column
            // ascending.
            const int32_t key = definition->GetColSortIndex(c);
            if (key != 0) levels.push_back({definition->GetCol(c)->ID(), c, key < 0 ? -key : key, key > 0});
        }
        if (levels.empty()) return;
        // Ordered by priority with the framework sort, which also decides ties.
        const int n = static_cast<int>(levels.size());
        for (int gap = n == 2 ? 1 : (n - 1) / 2; gap > 0; gap /= 2)
            for (int i = 0; i <= n - gap - 1; ++i)
                for (int j = i; j >= 0 && levels[static_cast<size_t>(j + gap)].Priority <
                                              levels[static_cast<size_t>(j)].Priority;
                     j -= gap)
                    std::swap(levels[static_cast<size_t>(j)], levels[static_cast<size_t>(j + gap)]);
        // The first level must order the whole table before SortLevels runs, since that only finds
        // equal values standing next to each other.
        RowSortByCol(levels.front().PropID, levels.front().Ascending, ChooseCompareProc);
        if (levels.size() > 1) SortLevels(AllPositions(RowCount()), levels, 1, ChooseCompareProc);
    } catch (const std::exception&) {
        // The rows stay as far as they were sorted.
    }
}

// Numbers the rows 1, 2, 3 and so on in their current order. Only rows whose number differs go
// through the setter: orders 1, 5, 3 change just the second row, to 2.
void TPr_Table_Short::UpdateRowSortOrder() {
    if (RowCount() < 2) return;
    for (int i = 0; i < RowCount(); ++i) {
        TRowPropertyList_Short* row = FItems[static_cast<size_t>(i)].get();
        if (row->PropSortOrder() != i + 1) row->SetPropSortOrder(static_cast<int16_t>(i + 1));
    }
}

// Aligns each row's cells with the reference columns, going left to right so that cells before c
// are already in place. With columns 10, 20, 30 and a row holding 20, 10, the cell 10 moves to the
// front and a default cell for 30 is added. False means a kind mismatch or a reported failure.
bool TPr_Table_Short::ReferenzUpdate(TPr_Table* ReferenzTableProperty) {
    if (!ReferenzTableProperty) return false;
    bool result = true;
    try {
        const int cols = ReferenzTableProperty->ColCount();
        // A definition without columns leaves nothing to hold, so the rows are removed and this
        // counts as success.
        if (cols == 0) {
            Clear();
            return true;
        }
        for (int r = 0; r < RowCount(); ++r) {
            TRowPropertyList_Short* row = FItems[static_cast<size_t>(r)].get();
            for (int c = 0; c < cols; ++c) {
                TPropertyObject* column = ReferenzTableProperty->GetCol(c);
                auto addCellAt = [&](int index) {
                    // New cells are appended and then moved into place, which pushes the cells
                    // from that index on one position to the right.
                    TPropertyObject_Short* cell = row->NewItem(column, column->PropertyKind());
                    // A column kind for which no cell can be made ends the whole update; rows
                    // handled before keep their new layout.
                    if (!cell) throw EUniListError(kTextKindNotSupported);
                    cell->SetStandardValue();
                    cell->ResetStatus(false, false);
                    row->Move(row->Count() - 1, index);
                };
                if (row->Count() < c + 1) addCellAt(c);
                TPropertyObject_Short* cell = row->GetItem(c);
                if (cell->ID() != column->ID()) {
                    int elsewhere = -1;
                    // The search starts after c because the earlier positions already belong to
                    // earlier columns.
                    for (int k = c + 1; k < row->Count() && elsewhere < 0; ++k)
                        if (row->GetItem(k)->ID() == column->ID()) elsewhere = k;
                    if (elsewhere >= 0) {
                        row->Move(elsewhere, c);
                    } else if (cell->PropertyKind() == column->PropertyKind() && cell->ID() < 0 &&
                               column->ID() > 0) {
                        // Binding is not an edit: the id is taken over without a change mark.
                        const bool changed = cell->Status_Changed();
                        cell->SetID(column->ID());
                        cell->SetStatus_Changed(changed);
                    } else {
                        addCellAt(c);
                    }
                    // The cell at c may be a different one after the move or insertion, so the
                    // pointer is fetched again.
                    cell = row->GetItem(c);
                }
                if (cell->PropertyKind() == column->PropertyKind()) {
                    cell->SetSourceProperty(column);
                } else {
                    if (UniListSwitches().ValueMessages)
                        ShowUniListFailure(
                            {TUniListFailure::Internal, {}, false},
                            FormatCellMismatch(r, c, ReferenzTableProperty->Name(), NameOf(FParentObject),
                                               PropertyKindName(cell->PropertyKind()),
                                               PropertyKindName(column->PropertyKind())),
                            TMsgDlgType::mtError, mbOK);
                    result = false;
                }
            }
            while (row->Count() > cols) row->Delete(row->Count() - 1, true);
        }
    } catch (const std::exception& e) {
        const std::string text = std::string(e.what()) + "\r\n" + kTextReferenzUpdateFailed;
        // With error messages switched off the failure leaves as an exception, otherwise it is
        // shown and false is returned; callers have to handle both.
        if (!UniListSwitches().ErrorMessages) throw EUniListError(text);
        ShowUniListFailure({TUniListFailure::Internal, {}, false}, text, TMsgDlgType::mtError, mbOK);
        return false;
    }
    return result;
}

void TPr_Table_Short::ResetStatusTableValues() {
    for (auto& row : FItems) row->ResetStatus();
}

bool TPr_Table_Short::FindAndReplace_LinkDocumentID(uint8_t LinkTyp_, int32_t OldDocumentID_,
                                                    int32_t NewDocumentID_, int32_t OldDocumentID2_,
                                                    int32_t NewDocumentID2_, bool SetStatus_Changed,
                                                    bool EditOnlyNotServerSavedProps) {
    bool replaced = false;
    for (auto& row : FItems)
        replaced |= row->FindAndReplace_LinkDocumentID(LinkTyp_, OldDocumentID_, NewDocumentID_,
                                                       OldDocumentID2_, NewDocumentID2_, SetStatus_Changed,
                                                       EditOnlyNotServerSavedProps);
    return replaced;
}

bool TPr_Table_Short::FindAndReplace_ChooseRowIDValues(int32_t ChooseID_, int32_t TableID_, int32_t OldRowID_,
                                                       int32_t NewRowID_, bool SetStatus_Changed,
                                                       TUniversalList* TypList,
                                                       bool EditOnlyNotServerSavedProps) {
    bool replaced = false;
    for (auto& row : FItems)
        replaced |=
            row->FindAndReplace_ChooseRowIDValues(ChooseID_, TableID_, OldRowID_, NewRowID_,
                                                  SetStatus_Changed, TypList, EditOnlyNotServerSavedProps);
    return replaced;
}

int TPr_Table_Short::UpdateColComboItems(
    TComboItems* CbxItems, int32_t ChoosedID_,
    const TShortPropertyValue_To_FormatedStringProc& ShortPropValueToString) {
    // Without a target list or rows nothing is added and -1 is returned, the same answer as for an
    // id that is not found.
    if (!CbxItems || FItems.empty()) return -1;
    int result = -1;
    for (size_t i = 0; i < FItems.size(); ++i) {
        TRowPropertyList_Short* row = FItems[i].get();
        TPropertyObject_Short* first = CellAt(row, 0);
        // A row without a first cell, or a call without a formatter, still adds an entry with
        // empty text, so entries and rows stay in step.
        std::string text = first && ShortPropValueToString ? ShortPropValueToString(first) : std::string();
        // The entry refers to the row without owning it, so the list must be refilled after rows
        // are deleted.
        CbxItems->push_back({std::move(text), row});
        // The result is the row index. It equals the entry's position only if the list was empty
        // at the start, because entries are appended. With duplicate ids the last row wins, unlike
        // in IndexOfRowID.
        if (row->RowID() == ChoosedID_) result = static_cast<int>(i);
    }
    return result;
}

void TPr_Table_Short::ResetCompoundStatus(bool withTableValues, bool /*withMultiListValues*/) {
    if (withTableValues) ResetStatusTableValues();
}

bool TPr_Table_Short::HasCompoundServerInfo(TServerInfos serverInfos) const {
    for (const auto& row : FItems)
        if (row->HasListServerInfo(serverInfos)) return true;
    return false;
}

// The search type goes to the rows unfiltered, whereas TPr_Table first limits it to certain types.
bool TPr_Table_Short::HasCompoundChanges(TSearchTyp searchTyp) const {
    for (const auto& row : FItems)
        if (row->HasListChanges(searchTyp)) return true;
    return false;
}
