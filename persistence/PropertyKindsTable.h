#pragma once
// The table kind: the long form is the table definition (column definitions, widths, sort keys,
// display settings), the short form holds the rows, one TRowPropertyList_Short each, whose cells
// belong to the columns of the definition by index.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NumberLists.h"
#include "PropertyKindsLinks.h"
#include "PropertyObject.h"

class TPropertyList;
class TRowPropertyList_Short;

// Orders two choice values (rows of the choice object ChooseID); positive: the first goes after
// the second.
using TChooseCompareProc =
    std::function<int32_t(int32_t ChooseID, int32_t RowID1, int32_t RowID2, bool AufSteigend)>;
// Whether row Item1 goes after row Item2.
using TRowCustomSortProc = std::function<bool(TRowPropertyList_Short* Item1, TRowPropertyList_Short* Item2,
                                              int32_t ColID, const TChooseCompareProc& ChooseCompareProc)>;

extern const char* const kTextReferenzUpdateFailed;

class TPr_Table : public TPropertyObject {
  public:
    TPr_Table(int32_t id, const std::string& name, TUniversalObject* parentObject);
    ~TPr_Table() override;

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    std::string GetValueAsString() const override;
    void Assign(const TPropertyObject* source) override;
    void SetSourcePropertyNil() override;
    bool HasProperty_NegativeUnitID() const override;

    TPropertyList* HeaderRow() const { return FColValue.get(); }
    int ColCount() const;
    // nullptr after the index check failed.
    TPropertyObject* GetCol(int Index) const;
    // 0 when the sort list is shorter.
    int32_t GetColSortIndex(int ColIndex) const;
    TIntegerList& ColWidths() { return FColWidths; }
    TIntegerList& ColSortIndexes() { return FColSortIndexes; }

    int32_t FormatDef() const { return FFormatDef; }
    void SetFormatDef(int32_t value) { FFormatDef = value; }
    // The four bits of FormatDef; writing them does not mark the property changed.
    bool ShowVerticalGridLines() const { return FormatBit(1); }
    void SetShowVerticalGridLines(bool on) { SetFormatBit(1, on); }
    bool ShowHorizontalGridLines() const { return FormatBit(2); }
    void SetShowHorizontalGridLines(bool on) { SetFormatBit(2, on); }
    bool RowSizing() const { return FormatBit(3); }
    void SetRowSizing(bool on) { SetFormatBit(3, on); }
    bool ColSizing() const { return FormatBit(4); }
    void SetColSizing(bool on) { SetFormatBit(4, on); }
    int32_t HeaderRowHeight() const { return FHeaderRowHeight; }
    void SetHeaderRowHeight(int32_t value);
    int32_t DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int32_t value);
    int32_t DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int32_t value);
    int16_t ViewHeight() const { return FViewHeight; }
    void SetViewHeight(int16_t value);

    void MoveCol(int FromIndex, int NewIndex);
    void SortHeader();
    void DeleteColByID(int32_t ColIDToDelete);
    void UpdateColWidthMemory();
    bool ExistsStaticSortOrder() const;
    void ResetStatusTableValues();

  protected:
    void ResetCompoundStatus(bool withTableValues, bool withMultiListValues) override;
    bool HasCompoundServerInfo(TServerInfos serverInfos) const override;
    bool HasCompoundChanges(TSearchTyp searchTyp) const override;

  private:
    bool FormatBit(int bit) const { return (FFormatDef >> bit) & 1; }
    void SetFormatBit(int bit, bool on);
    // Fills both per-column lists up to ColCount entries.
    void FillColumnLists();

    std::unique_ptr<TPropertyList> FColValue;
    TIntegerList FColWidths;
    TIntegerList FColSortIndexes;
    int32_t FHeaderRowHeight = 24;
    int32_t FFormatDef = 30;
    int32_t FDefaultColWidth = 64;
    int32_t FDefaultRowHeight = 24;
    int16_t FViewHeight = -1;
};

class TPr_Table_Short : public TPropertyObject_Short {
  public:
    TPr_Table_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                    TPropertyKind kind);
    ~TPr_Table_Short() override;

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    std::string GetValueAsString() const override;
    // From another short table: a copy of every row and the view height; anything else empties.
    bool AssignValue(const TCustomPropertyObject* source) override;
    void Assign(const TPropertyObject_Short* source) override;
    void SetSourcePropertyNil() override;

    int RowCount() const { return static_cast<int>(FItems.size()); }
    TRowPropertyList_Short* GetRow(int Index) const;
    TPropertyObject_Short* GetCell(int RowIndex, int ColIndex) const;
    int16_t ViewHeight() const { return FViewHeight; }
    void SetViewHeight(int16_t value);
    // The definition this value belongs to, when its source property is one.
    TPr_Table* Definition() const;

    // ---- rows
    TRowPropertyList_Short* NewRow(bool WithNextFreeRowID, int32_t StartIDSearch);
    TRowPropertyList_Short* NewRow_WithDefaultValues(int32_t StartIDSearch);
    // Takes ownership; nil (row left with the caller) when the array cannot grow.
    TRowPropertyList_Short* AddRow(std::unique_ptr<TRowPropertyList_Short> Row);
    TRowPropertyList_Short* InsertRow(int Index);
    bool DeleteRow(int Index, bool DoFree);
    int RemoveRow(TRowPropertyList_Short* RowToRemove, bool DoFree);
    bool ReserveRowCapacity(int NewItemCount_ToReserve);
    void Clear();

    // ---- lookups
    int IndexOfRow(const TRowPropertyList_Short* Row_) const;
    int IndexOfRowID(int32_t RowID_) const;
    TRowPropertyList_Short* SearchRowByRowID(int32_t RowID_) const;
    int32_t FindNextFreeRowID(int32_t StartIDSearch) const;
    int32_t CalcMaxRowID() const;
    int16_t MaxPropSortOrder() const;
    int CountOfExistingValues(int ColIndex, const TPropertyObject_Short* SearchedValue) const;

    // ---- sorting
    void RowSortOrderSort();
    void RowCustomSort(const TRowCustomSortProc& RowCustomSortProc, int32_t ColID,
                       const TChooseCompareProc& ChooseCompareProc);
    void RowSortByCol(int32_t ColID, bool Aufsteigend, const TChooseCompareProc& ChooseCompareProc);
    void RowSortByTypDefinition(const TChooseCompareProc& ChooseCompareProc);
    void UpdateRowSortOrder();

    // ---- maintenance
    bool ReferenzUpdate(TPr_Table* ReferenzTableProperty);
    void ResetStatusTableValues();
    bool FindAndReplace_LinkDocumentID(uint8_t LinkTyp_, int32_t OldDocumentID_, int32_t NewDocumentID_,
                                       int32_t OldDocumentID2_, int32_t NewDocumentID2_,
                                       bool SetStatus_Changed, bool EditOnlyNotServerSavedProps);
    bool FindAndReplace_ChooseRowIDValues(int32_t ChooseID_, int32_t TableID_, int32_t OldRowID_,
                                          int32_t NewRowID_, bool SetStatus_Changed, TUniversalList* TypList,
                                          bool EditOnlyNotServerSavedProps);
    int UpdateColComboItems(TComboItems* CbxItems, int32_t ChoosedID_,
                            const TShortPropertyValue_To_FormatedStringProc& ShortPropValueToString);

  protected:
    void ResetCompoundStatus(bool withTableValues, bool withMultiListValues) override;
    bool HasCompoundServerInfo(TServerInfos serverInfos) const override;
    bool HasCompoundChanges(TSearchTyp searchTyp) const override;

  private:
    bool MakeRoomForOne();
    // Sorts the rows at the given table positions (ascending) with the predicate.
    void SortPositions(const std::vector<int>& positions,
                       const std::function<bool(TRowPropertyList_Short*, TRowPropertyList_Short*)>& swaps);
    void SortLevels(const std::vector<int>& positions, const std::vector<struct TTableSortLevel>& levels,
                    size_t level, const TChooseCompareProc& ChooseCompareProc);

    std::vector<std::unique_ptr<TRowPropertyList_Short>> FItems;
    int16_t FViewHeight = -1;
};

// The row sort predicate for a cell kind (text, flag, number, choice); empty for other kinds.
std::function<bool(TRowPropertyList_Short*, TRowPropertyList_Short*)> RowSortProcOf(
    const TPropertyObject_Short* cell, int32_t ColID, bool Aufsteigend,
    const TChooseCompareProc& ChooseCompareProc);
