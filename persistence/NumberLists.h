#pragma once
// The framework's growable number lists: int32, double and (int32, double) entries, and the two
// two-dimensional lists whose rows are integer or double lists of a fixed column count. Each has
// its own stream record (tags 21 to 25), a file envelope (uint16 1, then the record) and the two
// options Sorted and Duplicates.
//
// Failures follow the framework's reporting rule (UniErrors.h): with the message switches on the
// text goes to the message sink and the call returns its failure value, with them off the named
// exception is thrown.
//
// Records read from a stream come from other people's files: every reader checks a count against
// the bytes that are left before it reserves or reads anything.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "MemoryStream.h"
#include "UniTypes.h"

template <class TRow>
class TNumberList2D;

// Options shared by all five lists. Lists are not copyable: use Assign.
class TCustomNumberList {
  public:
    TCustomNumberList() = default;
    TCustomNumberList(const TCustomNumberList&) = delete;
    TCustomNumberList& operator=(const TCustomNumberList&) = delete;
    virtual ~TCustomNumberList() = default;

    bool Sorted() const { return FSorted; }
    // True sorts the list at once.
    void SetSorted(bool Value);
    bool Duplicates() const { return FDuplicates; }
    // False removes the duplicates at once (the first occurrence stays).
    void SetDuplicates(bool Value);

    // Ascending by the list's key.
    virtual void Sort() = 0;
    // From the last entry to the first, deletes every entry whose key occurs at a lower index.
    virtual void DeleteAllDuplicates() = 0;

  protected:
    bool FSorted = false;
    bool FDuplicates = true;
};

// ---------------------------------------------------------------------------------------------

class TIntegerList : public TCustomNumberList {
  public:
    using TValue = int32_t;
    using TNotifyEvent = std::function<void(TIntegerList& Sender)>;
    using TNewItemEvent = std::function<void(TIntegerList& Sender, int Index)>;
    using TDeletingEvent = std::function<void(TIntegerList& Sender, int Index, bool& Allow)>;
    // True means Item1 belongs after Item2.
    using TILICustomSortProc = std::function<bool(int32_t Item1, int32_t Item2, void* Param)>;

    TIntegerList();
    // Sets lsDestroying and clears, so OnDeleting is still asked for every entry.
    ~TIntegerList() override;

    // Raised for every changed number while ListStatus is lsReady. For an append or insertion it
    // comes as soon as the number is stored, before Count includes it and before an inserted
    // number reaches its index; for the other changes afterwards. Clear, Assign, the loaders and
    // the sorts raise none.
    TNotifyEvent OnChange;
    // After each append or insertion (also while loading) with the index the entry was stored at;
    // a sorted list moves the entry into place only after this call.
    TNewItemEvent OnNewItem;
    // Before a Delete (Allow starts true; false keeps the entry) and, unasked, for every entry
    // that Clear removes.
    TDeletingEvent OnDeleting;

    int Count() const { return static_cast<int>(FItems.size()) - (FStoringNew ? 1 : 0); }
    TUniListStatus ListStatus() const { return FListStatus; }
    // The numbers in order, for reading without index checks.
    const std::vector<int32_t>& Values() const { return FItems; }

    void Clear();
    void Sort() override;
    void DeleteAllDuplicates() override;

    // False when refused by the duplicate rule or when the list could not grow.
    bool NewItem(int32_t Number_);
    // With Sorted set acts as NewItem and ignores Index; otherwise 0 <= Index <= Count.
    bool Insert(int Index, int32_t Number_);
    bool Delete(int Index);
    void Exchange(int Index1, int Index2);
    void Move(int CurIndex, int NewIndex);
    // Clears, then appends Source's numbers through NewItem, so this list's options apply.
    void Assign(const TIntegerList* Source);

    // 0 (after the index message) when Index is outside the list.
    int32_t GetItem(int Index) const;
    void SetItem(int Index, int32_t Value);

    int IndexOfNumber(int32_t Number_) const;
    // Deletes the first occurrence; returns its index, or -1 when the number is absent.
    int Remove(int32_t Number_);
    // Replaces every occurrence; false when none or when both numbers are equal.
    bool SearchAndReplace(int32_t NumberToReplace_, int32_t NewNumber_);
    void CustomSort(const TILICustomSortProc& ILICustomSortProc, void* Param);
    // True when both hold the same numbers in the same order; false for nil.
    bool CompareList(const TIntegerList* ListToCompare) const;

    // False for 0 or less; otherwise makes room for that many more entries.
    bool ReserveCapacity(int NewItemCount_ToReserve);
    void ResetAllCapacity();

    int64_t GetSaveSize() const;
    // Writes the record (tag 21 included) at the stream's position.
    void SaveTo_MemoryStream(TMemoryStream& mStream, bool SetStreamSizeBeforeStart);
    // Reads a record whose tag the caller consumed and appends its numbers through NewItem.
    // On failure the list is cleared, the failure is reported and the result is false.
    bool LoadFrom_MemoryStream(TMemoryStream& mStream);
    bool SaveTo_File(const std::string& FileName);
    bool LoadFrom_File(const std::string& FileName);

  private:
    template <class>
    friend class TNumberList2D;
    class TStatusScope;

    void DoChange();
    bool AppendStored(int32_t Number_);  // stores at the end and raises OnChange; no OnNewItem
    bool ReadEntries(TMemoryStream& mStream);

    std::vector<int32_t> FItems;
    TUniListStatus FListStatus = lsCreating;
    bool FStoringNew = false;  // the last slot holds a number Count does not include yet
};

// ---------------------------------------------------------------------------------------------

class TDoubleList : public TCustomNumberList {
  public:
    using TValue = double;

    TDoubleList() = default;

    int Count() const { return static_cast<int>(FItems.size()); }
    const std::vector<double>& Values() const { return FItems; }

    void Clear();
    void Sort() override;
    void DeleteAllDuplicates() override;

    bool NewItem(double Number_);
    bool Insert(int Index, double Number_);
    bool Delete(int Index);
    void Exchange(int Index1, int Index2);
    void Move(int CurIndex, int NewIndex);
    void Assign(const TDoubleList* Source);

    double GetItem(int Index) const;
    void SetItem(int Index, double Value);

    // Doubles compare exactly.
    int IndexOfNumber(double Number_) const;
    int Remove(double Number_);
    bool SearchAndReplace(double NumberToReplace_, double NewNumber_);

    bool ReserveCapacity(int NewItemCount_ToReserve);
    void ResetAllCapacity();

    int64_t GetSaveSize() const;
    void SaveTo_MemoryStream(TMemoryStream& mStream, bool SetStreamSizeBeforeStart);
    bool LoadFrom_MemoryStream(TMemoryStream& mStream);
    bool SaveTo_File(const std::string& FileName);
    bool LoadFrom_File(const std::string& FileName);

  private:
    template <class>
    friend class TNumberList2D;

    bool ReadEntries(TMemoryStream& mStream);

    std::vector<double> FItems;
};

// ---------------------------------------------------------------------------------------------

struct TIntDbl {
    int32_t IntValue = 0;
    double DblValue = 0.0;
};

// The key is IntValue for the duplicate rule, the searches and Sorted.
class TIntegerDoubleList : public TCustomNumberList {
  public:
    TIntegerDoubleList() = default;

    int Count() const { return static_cast<int>(FItems.size()); }
    const std::vector<TIntDbl>& Values() const { return FItems; }

    void Clear();
    // SortByIntegerValues(true).
    void Sort() override;
    void DeleteAllDuplicates() override;

    bool NewItem(int32_t IntValue, double DblValue);
    bool Insert(int Index, int32_t IntValue, double DblValue);
    bool Delete(int Index);
    void Exchange(int Index1, int Index2);
    void Move(int CurIndex, int NewIndex);
    void Assign(const TIntegerDoubleList* Source);

    // Zeros (after the index message) when Index is outside the list.
    TIntDbl GetItem(int Index) const;

    int IndexOfIntValue(int32_t IntValue) const;
    // Deletes the first entry with that IntValue; returns its index, or -1.
    int RemoveByIntValue(int32_t IntValue);
    // The first entry with that IntValue gets the new double; false when absent.
    bool EditDblValue(int32_t IntValue, double NewDblValue);
    bool SearchAndReplaceIntValue(int32_t IntValueToReplace, int32_t NewIntValue);
    void SortByIntegerValues(bool SortDirection_Forward);
    void SortByDoubleValues(bool SortDirection_Forward);

    bool ReserveCapacity(int NewItemCount_ToReserve);
    void ResetAllCapacity();

    int64_t GetSaveSize() const;
    void SaveTo_MemoryStream(TMemoryStream& mStream, bool SetStreamSizeBeforeStart);
    bool LoadFrom_MemoryStream(TMemoryStream& mStream);
    bool SaveTo_File(const std::string& FileName);
    bool LoadFrom_File(const std::string& FileName);

  private:
    std::vector<TIntDbl> FItems;
};

// ---------------------------------------------------------------------------------------------

// What Delete of a two-dimensional list gives back: whether a row was deleted and, unless it was
// freed, the row itself. Dropping the result frees the row.
template <class TRow>
struct TDeletedRow {
    bool Deleted = false;
    std::unique_ptr<TRow> Row;
    explicit operator bool() const { return Deleted; }
};

// Rows of ColCount numbers, each an owned TIntegerList or TDoubleList. The Sorted key is column
// 0; the duplicate rule compares whole rows. Row pointers handed out stay owned by the list.
// Rows may be edited through those pointers; a row that no longer has ColCount entries reads as
// 0 in its missing columns.
template <class TRow>
class TNumberList2D : public TCustomNumberList {
  public:
    using TValue = typename TRow::TValue;

    explicit TNumberList2D(int CountOfCol);

    int ColCount() const { return FColCount; }
    int RowCount() const { return static_cast<int>(FItems.size()); }

    void Clear();
    // DoSortAllItems(0).
    void Sort() override;
    void DeleteAllDuplicates() override;

    // A new row of ColCount zeros, appended without the duplicate rule or sorting.
    TRow* NewItem();
    // A new row holding a copy of Item's numbers; nil when Item has not exactly ColCount
    // entries (with a message under the value-message switch) or when refused as a duplicate.
    TRow* NewItem(const TRow* Item);
    // With Sorted set these act as NewItem and ignore Index; otherwise 0 <= Index <= RowCount.
    TRow* Insert(int Index);
    TRow* Insert(int Index, const TRow* Item);
    // Without DoFree the row is handed to the caller in the result.
    TDeletedRow<TRow> Delete(int Index, bool DoFree = false);
    void Exchange(int Index1, int Index2);
    void Move(int CurIndex, int NewIndex);
    // Takes Source's ColCount, then appends copies of its rows through NewItem.
    void Assign(const TNumberList2D* Source);

    // Nil (after the index message) when Index is outside the list.
    TRow* GetItem(int Index) const;

    // First row whose column ColIndex equals the number; -1, also for a ColIndex outside the
    // columns. Both lists take an int32 number (the double list compares it with its doubles).
    int IndexOfNumber(int32_t Number_, int ColIndex) const;
    // Deletes and frees that row; false when none.
    bool RemoveByNumber(int32_t Number_, int ColIndex);
    int IndexOfRow(const TRow* RowToSearch) const;
    // First row equal to Values in every column; -1 when the list is empty or when Values has
    // not ColCount entries (then with the message of a wrong row length).
    int IndexOf_AllColValuesInOneRow(std::span<const TValue> Values) const;
    bool SearchAndReplace(int32_t NumberToReplace_, int32_t NewNumber_, int ColIndex);
    // Ascending by that column; nothing for a ColIndex outside the columns.
    void DoSortAllItems(int ColIndex);

    bool ReserveCapacity(int NewItemCount_ToReserve);

    int64_t GetSaveSize() const;
    void SaveTo_MemoryStream(TMemoryStream& mStream, bool SetStreamSizeBeforeStart);
    // The list must be empty; the record's ColCount, Sorted and Duplicates replace this list's.
    bool LoadFrom_MemoryStream(TMemoryStream& mStream);
    bool SaveTo_File(const std::string& FileName);
    bool LoadFrom_File(const std::string& FileName);

  private:
    bool ReportWrongRowLength() const;
    bool Contains(const TRow& Row) const;
    TRow* Place(std::unique_ptr<TRow> Row, int Index);
    void PlaceSorted(int Index);
    bool ReadRecord(TMemoryStream& mStream);

    int FColCount = 0;
    std::vector<std::unique_ptr<TRow>> FItems;
};

class TIntegerList2D final : public TNumberList2D<TIntegerList> {
  public:
    using TNumberList2D::TNumberList2D;
};

class TDoubleList2D final : public TNumberList2D<TDoubleList> {
  public:
    using TNumberList2D::TNumberList2D;
};

extern template class TNumberList2D<TIntegerList>;
extern template class TNumberList2D<TDoubleList>;
