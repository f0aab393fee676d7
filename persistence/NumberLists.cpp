/*
 * Implements growable number containers: plain int32 and double lists, a list of integer/double
 * pairs, and a table whose rows are such number lists. Callers add through NewItem or Insert,
 * which is where the duplicate and sort settings take effect, while shared helpers do the storage,
 * sorting and moving. A saved file holds a 16-bit version followed by a tagged record.
 * LoadEnvelope consumes the version and the tag, so the stream loaders start right behind the tag.
 * When loading a file fails, the former entries are put back.
 */
#include "NumberLists.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

#include "FileAttributes.h"
#include "UniErrors.h"

namespace fs = std::filesystem;

namespace {

// What the shared load and save helpers need to know about one list class. Tag is the record's
// first byte and is checked by LoadEnvelope, which reports WrongFile when it differs; Load is the
// text of GuardedLoad and Save that of SaveEnvelope.
struct TListTexts {
    uint8_t Tag;
    const char* Load;
    const char* Save;
    const char* WrongFile;
};

constexpr TListTexts kIntegerListTexts{
    tagIntegerList, "Beim Laden des Memory-Streams der IntegerListe ist ein Fehler aufgetreten.",
    "Die Daten der IntegerList wurden nicht ordnungsgemäß gespeichert.",
    "Diese Datei ist keine gültige Integerlist!"};
constexpr TListTexts kIntegerList2DTexts{
    tagIntegerList2D, "Beim Laden des Memory-Streams der IntegerListe2D ist ein Fehler aufgetreten.",
    "Die Daten der IntegerList2D wurden nicht ordnungsgemäß gespeichert.",
    "Diese Datei ist keine gültige Integerlist2D!"};
constexpr TListTexts kIntegerDoubleListTexts{
    tagIntegerDoubleList, "Beim Laden des Memory-Streams der IntegerDoubleListe ist ein Fehler aufgetreten.",
    "Die Daten der IntegerDoubleList wurden nicht ordnungsgemäß gespeichert.",
    "Diese Datei ist keine gültige IntegerDoubleList!"};
constexpr TListTexts kDoubleListTexts{
    tagDoubleList, "Beim Laden des Memory-Streams der DoubleListe ist ein Fehler aufgetreten.",
    "Die Daten der DoubleList wurden nicht ordnungsgemäß gespeichert.",
    "Diese Datei ist keine gültige Doublelist!"};
constexpr TListTexts kDoubleList2DTexts{
    tagDoubleList2D, "Beim Laden des Memory-Streams der DoubleListe2D ist ein Fehler aufgetreten.",
    "Die Daten der DoubleList2D wurden nicht ordnungsgemäß gespeichert.",
    "Diese Datei ist keine gültige Doublelist2D!"};

// Runs an allocation of a list's storage; a failure is a growth failure of the framework.
template <class F>
bool Grow(F&& allocate) {
    // Only the two exceptions a growing vector raises for lack of memory or excessive length are
    // turned into list errors; others pass through. Callers must treat false as "nothing was
    // added".
    try {
        allocate();
        return true;
    } catch (const std::bad_alloc& e) {
        ReportUniListError<EUniListError>(e.what());
    } catch (const std::length_error& e) {
        ReportUniListError<EUniListError>(e.what());
    }
    return false;
}

// The count is the number of further entries, not a total. With 8 entries and a capacity of 10, a
// request for 3 finds only 2 free slots and reserves 11. A count of zero or less answers false and
// changes nothing.
template <class T>
bool Reserve(std::vector<T>& items, int count) {
    if (count <= 0) return false;
    if (items.capacity() - items.size() < static_cast<size_t>(count))
        return Grow([&] { items.reserve(items.size() + static_cast<size_t>(count)); });
    return true;
}

// Empties the vector and gives back large storage, which clear() alone would keep. Swapping with a
// temporary frees the old buffer; a vector that had grown to 100 slots is left with room for about
// `slots` entries, while one already that small keeps its buffer.
template <class T>
void ClearKeeping(std::vector<T>& items, size_t slots) {
    items.clear();
    if (items.capacity() > slots) {
        std::vector<T>().swap(items);
        if (slots > 0) items.reserve(slots);
    }
}

// Gap (n - 1) / 2 (1 for two entries), halving down to 1; within a pass an entry sinks back by
// the gap while it belongs after its neighbour.
template <class T, class After>
void ShellSort(std::vector<T>& items, After after) {
    // Ten entries are sorted with the gaps 4, 2 and 1. Two entries need their own case, since (2 -
    // 1) / 2 is 0 and no pass would run. The inner loop ends even when `after` is true for equal
    // entries, because j drops by the gap each time. Entries with equal keys may change their
    // relative order.
    const int count = static_cast<int>(items.size());
    if (count < 2) return;
    for (int gap = count == 2 ? 1 : (count - 1) / 2; gap >= 1; gap /= 2)
        for (int i = 0; i <= count - gap - 1; ++i)
            for (int j = i; j >= 0 && after(items[j], items[j + gap]); j -= gap)
                std::swap(items[j], items[j + gap]);
}

// Moves one entry by rotating just the range between the two positions, so `to` is the index the
// entry has afterwards. In a b c d, moving 0 to 2 gives b c a d, and moving 3 to 1 gives a d b c.
// Equal indexes do nothing. Both must be valid.
template <class T>
void MoveEntry(std::vector<T>& items, int from, int to) {
    if (from < to)
        std::rotate(items.begin() + from, items.begin() + from + 1, items.begin() + to + 1);
    else if (from > to)
        std::rotate(items.begin() + to, items.begin() + from, items.begin() + from + 1);
}

// The entry at index moves in front of the first entry whose key is greater, so equal keys keep
// the order they were added in.
template <class T, class Key>
void SortIntoPlace(std::vector<T>& items, int index, Key key) {
    // Relies on the entries before index being sorted already; those behind it are not looked at.
    // With 1 3 5 and a new 3 at index 3, the first greater key is the 5 at index 2, giving 1 3 3
    // 5. When no key is greater, the entry stays where it is.
    if (index < 0 || index >= static_cast<int>(items.size()) || items.size() < 2) return;
    for (int i = 0; i < index; ++i) {
        if (key(items[i]) > key(items[index])) {
            MoveEntry(items, index, i);
            return;
        }
    }
}

// Looks only at the entries in front of index, so the first of several equal entries is never
// called a duplicate. The test is ==, under which a NaN does not equal even itself. The index must
// be valid.
template <class T>
bool HasEarlier(const std::vector<T>& items, int index) {
    return std::find(items.begin(), items.begin() + index, items[index]) != items.begin() + index;
}

// Pre-sizing only spares the stream repeated growth; the record is written in any case.
void PrepareStreamSize(TMemoryStream& mStream, int64_t saveSize) {
    // The size is counted from the current position, because the record may follow others in the
    // same stream. The stream is only ever enlarged here, so bytes already behind the position are
    // not cut off.
    const size_t wanted = mStream.Position() + static_cast<size_t>(saveSize);
    if (wanted > mStream.Size()) mStream.SetSize(wanted);
}

// A count from a stream is believed only when the stream still holds that many entries.
bool CountFits(int32_t count, const TMemoryStream& mStream, size_t entrySize) {
    // Dividing the remaining bytes avoids the overflow that multiplying the count could bring: 10
    // bytes left and entries of 4 allow a count of 2 at most. The sign is tested first, since a
    // negative count would turn into a huge unsigned one. The 1D readers depend on this check and
    // do not test each value they read.
    return count >= 0 && static_cast<uint64_t>(count) <= mStream.Remaining() / entrySize;
}

// Runs a record reader. Any failure clears the list. A framework exception is passed on as a read
// error only when the error-message switch is off (it has been dealt with otherwise); anything
// else, a malformed record included, is reported with the class's load text.
template <class Read, class Clear>
bool GuardedLoad(const TListTexts& texts, Read&& read, Clear&& clear) {
    bool ok = false;
    try {
        ok = read();
    } catch (const EUniListError& e) {
        // The list is emptied before anything is thrown, so a caller that catches the exception
        // never sees half a record. With messages switched on the method just answers false and
        // adds no second report.
        clear();
        if (!UniListSwitches().ErrorMessages) throw EUniListReadError(e.what());
        return false;
    } catch (...) {
        ok = false;
    }
    if (ok) return true;
    // Reached when the reader answered false or threw something other than a list error. Clearing
    // comes before the report, as the report itself may leave by an exception.
    clear();
    ReportUniListError<EUniListReadError>(texts.Load);
    return false;
}

// Checks the name and the read-only state first, then builds the version and the whole record in
// memory, and only then touches the file. An exception while the record is being built therefore
// leaves an existing file as it was. `write` must put the record's tag first, because LoadEnvelope
// expects it right behind the version.
template <class Write>
bool SaveEnvelope(const std::string& FileName, const TListTexts& texts, Write&& write) {
    if (FileName.empty()) {
        ReportUniListError<EUniListWriteError>("Ein Dateiname muß mindestens aus einem Buchstaben bestehen!");
        return false;
    }
    const fs::path path(FileName);
    if (IsReadOnlyFile(path)) {
        ReportUniListError<EUniListWriteError>(
            "Die Datei >" + FileName +
            "< ist schreibgeschützt vorhanden und kann nicht überschrieben werden.");
        return false;
    }
    if (path.has_parent_path()) {
        std::error_code ignored;  // a folder that cannot be made shows up as a write failure
        fs::create_directories(path.parent_path(), ignored);
    }
    std::string failure;
    try {
        TMemoryStream mStream;
        mStream.WriteValue<uint16_t>(1);
        write(mStream);
        // Cleared so that a value left by some earlier call is not taken for the reason this save
        // failed. If it is still 0 after a failure, the general text is used.
        errno = 0;
        if (mStream.SaveToFile(path)) return true;
        failure = errno != 0 ? std::error_code(errno, std::generic_category()).message()
                             : "Die Datei konnte nicht geschrieben werden.";
    } catch (const std::exception& e) {
        failure = e.what();
    }
    ReportUniListError<EUniListWriteError>(std::string(texts.Save) + "\r\n" + failure);
    return false;
}

// The list keeps what it held unless the whole file loaded: a damaged file answers false and
// leaves the entries (moved aside in `items` for the time of the load) as they were.
template <class Items, class Load>
bool LoadEnvelope(const std::string& FileName, const TListTexts& texts, Items& items, Load&& load) {
    const fs::path path(FileName);
    std::error_code ec;
    if (FileName.empty() || !fs::is_regular_file(path, ec)) {
        ReportUniListError<EUniListReadError>("Die Datei >" + FileName + "< wurde nicht gefunden!");
        return false;
    }
    // The old entries wait in `kept` while the load fills an empty list. The explicit clear() is
    // needed because a moved-from container has no guaranteed content, and the 2D reader refuses a
    // list that still holds rows. On success `kept` is simply dropped together with the old
    // entries.
    Items kept = std::move(items);
    items.clear();
    const auto restore = [&] { items = std::move(kept); };
    std::string failure;
    bool wrongFile = false;
    try {
        TMemoryStream mStream;
        uint16_t version = 0;  // written as 1, never examined
        uint8_t tag = 0;
        // Each branch relies on the ones before it: the tag is compared only after both header
        // values were read, and the record reader runs only when the tag fits. That reader
        // therefore starts at the byte behind the tag.
        if (!mStream.LoadFromFile(path)) {
            failure = "Die Datei konnte nicht gelesen werden.";
        } else if (!mStream.ReadValue(version) || !mStream.ReadValue(tag)) {
            failure = "Unerwartetes Dateiende.";
        } else if (tag != texts.Tag) {
            wrongFile = true;
        } else if (load(mStream)) {
            return true;
        } else {
            restore();  // the record reader has reported the failure
            return false;
        }
    } catch (const EUniListError&) {
        restore();
        throw;  // the record reader's report with the message switch off
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // The remaining failures are reported outside the try block, so an exception raised by the
    // report is not caught by the handlers above. The entries are back in place before that can
    // happen.
    restore();
    if (wrongFile) {
        ReportUniListError<EUniListReadError>(texts.WrongFile);
        return false;
    }
    ReportUniListError<EUniListReadError>("Die Daten der Datei >" + FileName +
                                          "< wurden nicht ordnungsgemäß geladen.\r\n" + failure);
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void TCustomNumberList::SetSorted(bool Value) {
    // Switching on sorts the present entries once; later additions are put into place singly.
    // Switching off leaves the order as it is.
    FSorted = Value;
    if (Value) Sort();
}

// True means that duplicates are allowed. Switching to false also removes those already present,
// so that the check made on each addition starts from a list without them.
void TCustomNumberList::SetDuplicates(bool Value) {
    FDuplicates = Value;
    if (!Value) DeleteAllDuplicates();
}

// ---------------------------------------------------------------------------------------------

class TIntegerList::TStatusScope {
  public:
    // Sets the list's status for one block and puts the previous one back on every way out,
    // exceptions included. Going back to the previous status instead of lsReady matters when
    // scopes nest: LoadFrom_File opens one and LoadFrom_MemoryStream another, and the end of the
    // inner one must not switch OnChange on again.
    TStatusScope(TIntegerList& list, TUniListStatus status) : list_(list), previous_(list.FListStatus) {
        list.FListStatus = status;
    }
    ~TStatusScope() { list_.FListStatus = previous_; }
    TStatusScope(const TStatusScope&) = delete;
    TStatusScope& operator=(const TStatusScope&) = delete;

  private:
    TIntegerList& list_;
    TUniListStatus previous_;
};

TIntegerList::TIntegerList() { FListStatus = lsReady; }

TIntegerList::~TIntegerList() {
    // The status silences OnChange for whatever a handler does during destruction. OnDeleting is
    // still called for the remaining numbers, through Clear.
    FListStatus = lsDestroying;
    try {
        Clear();
    } catch (...) {
        // An OnDeleting handler that throws must not take the program down with it.
    }
}

void TIntegerList::DoChange() {
    // Changes made while loading, assigning or destroying are not announced, and no OnChange is
    // made up for them afterwards. A handler on a loaded list must not wait for one.
    if (OnChange && FListStatus == lsReady) OnChange(*this);
}

// Common last step of NewItem and Insert: the number goes to the end, then OnChange runs. If three
// numbers were held, the handler still sees a Count of 3 although FItems already has four. Callers
// may use Count() - 1 as the new index only after this returns.
bool TIntegerList::AppendStored(int32_t Number_) {
    if (!Grow([&] { FItems.push_back(Number_); })) return false;
    // Count leaves the new number out until OnChange has run, even when the handler throws.
    struct TPending {
        bool& storing;
        explicit TPending(bool& flag) : storing(flag) { storing = true; }
        ~TPending() { storing = false; }
    } pending(FStoringNew);
    DoChange();
    return true;
}

// Every number is announced through OnDeleting while all of them are still in the list, so a
// handler can read them by index. OnChange is not raised for the clearing.
void TIntegerList::Clear() {
    if (OnDeleting) {
        for (int i = 0; i < Count(); ++i) {
            bool allow = true;  // the answer does not matter here
            OnDeleting(*this, i, allow);
        }
    }
    ClearKeeping(FItems, 4);
}

void TIntegerList::Sort() {
    ShellSort(FItems, [](int32_t a, int32_t b) { return a > b; });
}

void TIntegerList::DeleteAllDuplicates() {
    // Going backwards keeps the first of equal numbers and leaves the indexes still to be visited
    // unshifted: 5 7 5 5 becomes 5 7. Delete calls handlers that may shorten the list further,
    // hence the second test of i. A handler may also refuse a deletion, and then that duplicate
    // stays.
    for (int i = Count() - 1; i > 0; --i)
        if (i < Count() && HasEarlier(FItems, i)) Delete(i);
}

// Adds a number at the end, or at its sorted place. Handlers run before the sorting, so OnNewItem
// is given the index at the end of the list, which may differ from the number's final one. False
// means a refused duplicate or failed growth.
bool TIntegerList::NewItem(int32_t Number_) {
    if (!FDuplicates && IndexOfNumber(Number_) >= 0) return false;
    if (!AppendStored(Number_)) return false;
    const int index = Count() - 1;
    if (OnNewItem) OnNewItem(*this, index);
    if (FSorted) SortIntoPlace(FItems, index, [](int32_t v) { return v; });
    return true;
}

// A sorted list ignores Index and lets the order decide. Otherwise Count() itself is a valid Index
// and appends. The number is stored at the end and then moved, so OnChange runs before the move,
// while OnNewItem, unlike in NewItem, receives the final index.
bool TIntegerList::Insert(int Index, int32_t Number_) {
    if (FSorted) return NewItem(Number_);
    if (!CheckIndex(Index, Count())) return false;
    if (!FDuplicates && IndexOfNumber(Number_) >= 0) return false;
    if (!AppendStored(Number_)) return false;
    MoveEntry(FItems, Count() - 1, Index);
    if (OnNewItem) OnNewItem(*this, Index);
    return true;
}

bool TIntegerList::Delete(int Index) {
    if (!CheckIndex(Index, Count() - 1)) return false;
    bool allow = true;
    if (OnDeleting) OnDeleting(*this, Index, allow);
    // The handler may refuse the deletion, or may itself have removed entries. Index is therefore
    // compared with the count again before erasing, or erase could be given a position past the
    // end.
    if (!allow || Index >= Count()) return false;
    FItems.erase(FItems.begin() + Index);
    DoChange();
    return true;
}

// Exchanges by position without regard to FSorted, so a sorted list can lose its order here and in
// Move. SortIntoPlace relies on that order for later additions; Sort restores it.
void TIntegerList::Exchange(int Index1, int Index2) {
    if (!CheckIndex(Index1, Count() - 1) || !CheckIndex(Index2, Count() - 1)) return;
    std::swap(FItems[Index1], FItems[Index2]);
    DoChange();
}

void TIntegerList::Move(int CurIndex, int NewIndex) {
    if (!CheckIndex(CurIndex, Count() - 1) || !CheckIndex(NewIndex, Count() - 1)) return;
    if (CurIndex == NewIndex) return;
    MoveEntry(FItems, CurIndex, NewIndex);
    DoChange();
}

// Assigning a list to itself must stop before Clear, which would empty the source too. A null
// Source just clears. The numbers pass through NewItem, so this list's own settings apply: with
// duplicates forbidden, 4 4 9 arrives as 4 9. OnChange stays silent, but OnDeleting and OnNewItem
// still run.
void TIntegerList::Assign(const TIntegerList* Source) {
    if (Source == this) return;
    TStatusScope loading(*this, lsLoading);
    Clear();
    if (!Source) return;
    ReserveCapacity(Source->Count());
    for (int i = 0; i < Source->Count(); ++i) NewItem(Source->FItems[i]);
}

// A bad index reads as 0, which cannot be told apart from a stored 0. The upper bound given to
// CheckIndex is inclusive, so an empty list passes -1 and no index is valid.
int32_t TIntegerList::GetItem(int Index) const { return CheckIndex(Index, Count() - 1) ? FItems[Index] : 0; }

// Writes in place and applies neither the sort order nor the duplicate rule. Storing the value
// already there raises no OnChange.
void TIntegerList::SetItem(int Index, int32_t Value) {
    if (!CheckIndex(Index, Count() - 1) || FItems[Index] == Value) return;
    FItems[Index] = Value;
    DoChange();
}

// The search ends at Count(), so an OnChange handler called from AppendStored does not find the
// number that is just being added.
int TIntegerList::IndexOfNumber(int32_t Number_) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[i] == Number_) return i;
    return -1;
}

// Returns the index at which the number was found, or -1. The result does not tell whether an
// OnDeleting handler refused the deletion.
int TIntegerList::Remove(int32_t Number_) {
    const int index = IndexOfNumber(Number_);
    if (index >= 0) Delete(index);
    return index;
}

// Replaces every occurrence and raises OnChange after each one, so a handler may see the list with
// only some of them replaced. Sort order and the duplicate rule are not applied to the new value.
bool TIntegerList::SearchAndReplace(int32_t NumberToReplace_, int32_t NewNumber_) {
    if (NumberToReplace_ == NewNumber_) return false;
    bool any = false;
    for (int i = 0; i < Count(); ++i) {
        if (FItems[i] != NumberToReplace_) continue;
        FItems[i] = NewNumber_;
        any = true;
        DoChange();
    }
    return any;
}

// The callback answers true when its first number belongs behind the second; Param is handed on to
// it untouched. FSorted is not changed, so with sorting on, the next NewItem places its number by
// value in a list that may be ordered otherwise.
void TIntegerList::CustomSort(const TILICustomSortProc& ILICustomSortProc, void* Param) {
    if (!ILICustomSortProc) return;
    ShellSort(FItems, [&](int32_t a, int32_t b) { return ILICustomSortProc(a, b, Param); });
}

// Equal means the same numbers in the same order; a null list equals nothing. The counts are
// compared first, which keeps the comparison within the other list's entries.
bool TIntegerList::CompareList(const TIntegerList* ListToCompare) const {
    return ListToCompare && ListToCompare->Count() == Count() &&
           std::equal(FItems.begin(), FItems.begin() + Count(), ListToCompare->FItems.begin());
}

bool TIntegerList::ReserveCapacity(int NewItemCount_ToReserve) {
    return Reserve(FItems, NewItemCount_ToReserve);
}

void TIntegerList::ResetAllCapacity() { FItems.shrink_to_fit(); }

// One tag byte, four bytes of count and four per number, so three numbers take 17 bytes. The count
// is widened before the multiplication to keep large lists from overflowing an int.
int64_t TIntegerList::GetSaveSize() const { return 5 + 4 * static_cast<int64_t>(Count()); }

// Count() is used instead of the vector's size for both the count field and the data, so a save
// made from an OnChange handler still writes a record that agrees with itself.
void TIntegerList::SaveTo_MemoryStream(TMemoryStream& mStream, bool SetStreamSizeBeforeStart) {
    if (SetStreamSizeBeforeStart) PrepareStreamSize(mStream, GetSaveSize());
    mStream.WriteValue<uint8_t>(tagIntegerList);
    mStream.WriteValue<int32_t>(Count());
    mStream.Write(FItems.data(), sizeof(int32_t) * static_cast<size_t>(Count()));
}

// Reads the count and the numbers, with the tag already consumed by the caller. The numbers are
// added through NewItem, so the list's settings apply and it may end up with fewer entries than
// the count says; that is still a success. The 2D list calls this directly for its rows.
bool TIntegerList::ReadEntries(TMemoryStream& mStream) {
    int32_t count = 0;
    if (!mStream.ReadValue(count) || !CountFits(count, mStream, sizeof(int32_t))) return false;
    ReserveCapacity(count);
    for (int32_t i = 0; i < count; ++i) {
        int32_t value = 0;
        mStream.ReadValue(value);
        NewItem(value);
    }
    return true;
}

// The stream must stand right behind the tag. Numbers already in the list stay and the loaded ones
// join them, but a failed load clears both. LoadFrom_File avoids this by moving the old numbers
// away first.
bool TIntegerList::LoadFrom_MemoryStream(TMemoryStream& mStream) {
    TStatusScope loading(*this, lsLoading);
    return GuardedLoad(
        kIntegerListTexts, [&] { return ReadEntries(mStream); }, [&] { Clear(); });
}

bool TIntegerList::SaveTo_File(const std::string& FileName) {
    return SaveEnvelope(FileName, kIntegerListTexts, [&](TMemoryStream& m) { SaveTo_MemoryStream(m, true); });
}

// The scope is opened here as well, so that the whole file load counts as loading. The old numbers
// are set aside by LoadEnvelope and not by Clear, so OnDeleting is not called for them.
bool TIntegerList::LoadFrom_File(const std::string& FileName) {
    TStatusScope loading(*this, lsLoading);
    return LoadEnvelope(
        FileName, kIntegerListTexts, FItems, [&](TMemoryStream& m) { return LoadFrom_MemoryStream(m); });
}

// ---------------------------------------------------------------------------------------------

void TDoubleList::Clear() { ClearKeeping(FItems, 4); }

// Every comparison with NaN is false, so a NaN is never seen as belonging behind a neighbour, and
// its presence can leave the other numbers only partly ordered.
void TDoubleList::Sort() {
    ShellSort(FItems, [](double a, double b) { return a > b; });
}

void TDoubleList::DeleteAllDuplicates() {
    for (int i = Count() - 1; i > 0; --i)
        if (HasEarlier(FItems, i)) Delete(i);
}

// Works as in the integer list but without events, so the entry is appended and, if required,
// moved to its place in one go.
bool TDoubleList::NewItem(double Number_) {
    if (!FDuplicates && IndexOfNumber(Number_) >= 0) return false;
    if (!Grow([&] { FItems.push_back(Number_); })) return false;
    if (FSorted) SortIntoPlace(FItems, Count() - 1, [](double v) { return v; });
    return true;
}

bool TDoubleList::Insert(int Index, double Number_) {
    if (FSorted) return NewItem(Number_);
    if (!CheckIndex(Index, Count())) return false;
    if (!FDuplicates && IndexOfNumber(Number_) >= 0) return false;
    return Grow([&] { FItems.insert(FItems.begin() + Index, Number_); });
}

bool TDoubleList::Delete(int Index) {
    if (!CheckIndex(Index, Count() - 1)) return false;
    FItems.erase(FItems.begin() + Index);
    return true;
}

void TDoubleList::Exchange(int Index1, int Index2) {
    if (!CheckIndex(Index1, Count() - 1) || !CheckIndex(Index2, Count() - 1)) return;
    std::swap(FItems[Index1], FItems[Index2]);
}

void TDoubleList::Move(int CurIndex, int NewIndex) {
    if (!CheckIndex(CurIndex, Count() - 1) || !CheckIndex(NewIndex, Count() - 1)) return;
    MoveEntry(FItems, CurIndex, NewIndex);
}

// The source's numbers are added one by one under this list's own sort and duplicate settings,
// which are not copied from the source.
void TDoubleList::Assign(const TDoubleList* Source) {
    if (Source == this) return;
    Clear();
    if (!Source) return;
    ReserveCapacity(Source->Count());
    for (double v : Source->FItems) NewItem(v);
}

double TDoubleList::GetItem(int Index) const { return CheckIndex(Index, Count() - 1) ? FItems[Index] : 0.0; }

void TDoubleList::SetItem(int Index, double Value) {
    if (CheckIndex(Index, Count() - 1)) FItems[Index] = Value;
}

// Compares with ==, without tolerance: a stored 0.1 + 0.2 is not found by searching 0.3, and a NaN
// is never found. The duplicate check of NewItem and Insert uses this search, so it lets several
// NaNs in.
int TDoubleList::IndexOfNumber(double Number_) const {
    const auto it = std::find(FItems.begin(), FItems.end(), Number_);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

int TDoubleList::Remove(double Number_) {
    const int index = IndexOfNumber(Number_);
    if (index >= 0) Delete(index);
    return index;
}

bool TDoubleList::SearchAndReplace(double NumberToReplace_, double NewNumber_) {
    if (NumberToReplace_ == NewNumber_) return false;
    bool any = false;
    for (double& v : FItems) {
        if (v != NumberToReplace_) continue;
        v = NewNumber_;
        any = true;
    }
    return any;
}

bool TDoubleList::ReserveCapacity(int NewItemCount_ToReserve) {
    return Reserve(FItems, NewItemCount_ToReserve);
}

void TDoubleList::ResetAllCapacity() { FItems.shrink_to_fit(); }

// Tag and count take 5 bytes and each number 8, so two numbers need 21.
int64_t TDoubleList::GetSaveSize() const { return 5 + 8 * static_cast<int64_t>(Count()); }

void TDoubleList::SaveTo_MemoryStream(TMemoryStream& mStream, bool SetStreamSizeBeforeStart) {
    if (SetStreamSizeBeforeStart) PrepareStreamSize(mStream, GetSaveSize());
    mStream.WriteValue<uint8_t>(tagDoubleList);
    mStream.WriteValue<int32_t>(Count());
    mStream.Write(FItems.data(), sizeof(double) * FItems.size());
}

// CountFits has made sure that all the numbers are present, which is why the reads in the loop are
// not tested. As in the integer list, the entries already held are kept and the settings apply to
// each addition.
bool TDoubleList::ReadEntries(TMemoryStream& mStream) {
    int32_t count = 0;
    if (!mStream.ReadValue(count) || !CountFits(count, mStream, sizeof(double))) return false;
    ReserveCapacity(count);
    for (int32_t i = 0; i < count; ++i) {
        double value = 0.0;
        mStream.ReadValue(value);
        NewItem(value);
    }
    return true;
}

bool TDoubleList::LoadFrom_MemoryStream(TMemoryStream& mStream) {
    return GuardedLoad(
        kDoubleListTexts, [&] { return ReadEntries(mStream); }, [&] { Clear(); });
}

bool TDoubleList::SaveTo_File(const std::string& FileName) {
    return SaveEnvelope(FileName, kDoubleListTexts, [&](TMemoryStream& m) { SaveTo_MemoryStream(m, true); });
}

bool TDoubleList::LoadFrom_File(const std::string& FileName) {
    return LoadEnvelope(
        FileName, kDoubleListTexts, FItems, [&](TMemoryStream& m) { return LoadFrom_MemoryStream(m); });
}

// ---------------------------------------------------------------------------------------------

namespace {
// Each entry is stored as int32, 4 zero bytes, f64.
constexpr size_t kIntDblRecordSize = 16;
}  // namespace

// Unlike the plain number lists, which keep a few slots, this one gives all its storage back.
void TIntegerDoubleList::Clear() { ClearKeeping(FItems, 0); }

void TIntegerDoubleList::Sort() { SortByIntegerValues(true); }

// Two entries are duplicates when their integers agree, whatever their doubles are. The earliest
// stays: of (1, 2.5) and (1, 9.0) only (1, 2.5) is left.
void TIntegerDoubleList::DeleteAllDuplicates() {
    for (int i = Count() - 1; i > 0; --i) {
        const int32_t key = FItems[i].IntValue;
        if (std::any_of(FItems.begin(), FItems.begin() + i,
                        [&](const TIntDbl& e) { return e.IntValue == key; }))
            Delete(i);
    }
}

// The integer serves as the key for both the duplicate check and the sorted place. A pair whose
// key is already there is refused when duplicates are forbidden; its double does not replace the
// stored one, for which EditDblValue exists.
bool TIntegerDoubleList::NewItem(int32_t IntValue, double DblValue) {
    if (!FDuplicates && IndexOfIntValue(IntValue) >= 0) return false;
    if (!Grow([&] { FItems.push_back({IntValue, DblValue}); })) return false;
    if (FSorted) SortIntoPlace(FItems, Count() - 1, [](const TIntDbl& e) { return e.IntValue; });
    return true;
}

bool TIntegerDoubleList::Insert(int Index, int32_t IntValue, double DblValue) {
    if (FSorted) return NewItem(IntValue, DblValue);
    if (!CheckIndex(Index, Count())) return false;
    if (!FDuplicates && IndexOfIntValue(IntValue) >= 0) return false;
    return Grow([&] { FItems.insert(FItems.begin() + Index, TIntDbl{IntValue, DblValue}); });
}

bool TIntegerDoubleList::Delete(int Index) {
    if (!CheckIndex(Index, Count() - 1)) return false;
    FItems.erase(FItems.begin() + Index);
    return true;
}

void TIntegerDoubleList::Exchange(int Index1, int Index2) {
    if (!CheckIndex(Index1, Count() - 1) || !CheckIndex(Index2, Count() - 1)) return;
    std::swap(FItems[Index1], FItems[Index2]);
}

void TIntegerDoubleList::Move(int CurIndex, int NewIndex) {
    if (!CheckIndex(CurIndex, Count() - 1) || !CheckIndex(NewIndex, Count() - 1)) return;
    MoveEntry(FItems, CurIndex, NewIndex);
}

void TIntegerDoubleList::Assign(const TIntegerDoubleList* Source) {
    if (Source == this) return;
    Clear();
    if (!Source) return;
    ReserveCapacity(Source->Count());
    for (const TIntDbl& e : Source->FItems) NewItem(e.IntValue, e.DblValue);
}

TIntDbl TIntegerDoubleList::GetItem(int Index) const {
    return CheckIndex(Index, Count() - 1) ? FItems[Index] : TIntDbl{};
}

int TIntegerDoubleList::IndexOfIntValue(int32_t IntValue) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[i].IntValue == IntValue) return i;
    return -1;
}

int TIntegerDoubleList::RemoveByIntValue(int32_t IntValue) {
    const int index = IndexOfIntValue(IntValue);
    if (index >= 0) Delete(index);
    return index;
}

// Changes only the first entry with this key, which matters when duplicates are allowed. The
// position in the list stays, since the sort key is not touched.
bool TIntegerDoubleList::EditDblValue(int32_t IntValue, double NewDblValue) {
    const int index = IndexOfIntValue(IntValue);
    if (index < 0) return false;
    FItems[index].DblValue = NewDblValue;
    return true;
}

// Changes the keys in place, so a sorted list may lose its order and two entries may come to share
// a key. Call Sort or DeleteAllDuplicates afterwards where that matters.
bool TIntegerDoubleList::SearchAndReplaceIntValue(int32_t IntValueToReplace, int32_t NewIntValue) {
    if (IntValueToReplace == NewIntValue) return false;
    bool any = false;
    for (TIntDbl& e : FItems) {
        if (e.IntValue != IntValueToReplace) continue;
        e.IntValue = NewIntValue;
        any = true;
    }
    return any;
}

// The descending sorts swap whenever the first key is not above the second, equal keys included.
void TIntegerDoubleList::SortByIntegerValues(bool SortDirection_Forward) {
    if (SortDirection_Forward)
        ShellSort(FItems, [](const TIntDbl& a, const TIntDbl& b) { return a.IntValue > b.IntValue; });
    else
        ShellSort(FItems, [](const TIntDbl& a, const TIntDbl& b) { return !(a.IntValue > b.IntValue); });
}

// Orders the pairs by their doubles while FSorted keeps referring to the integers. On a sorted
// list, the next NewItem would look for its place by integer in a list ordered by double.
void TIntegerDoubleList::SortByDoubleValues(bool SortDirection_Forward) {
    if (SortDirection_Forward)
        ShellSort(FItems, [](const TIntDbl& a, const TIntDbl& b) { return a.DblValue > b.DblValue; });
    else
        ShellSort(FItems, [](const TIntDbl& a, const TIntDbl& b) { return !(a.DblValue > b.DblValue); });
}

bool TIntegerDoubleList::ReserveCapacity(int NewItemCount_ToReserve) {
    return Reserve(FItems, NewItemCount_ToReserve);
}

void TIntegerDoubleList::ResetAllCapacity() { FItems.shrink_to_fit(); }

int64_t TIntegerDoubleList::GetSaveSize() const { return 5 + 12 * static_cast<int64_t>(Count()); }

void TIntegerDoubleList::SaveTo_MemoryStream(TMemoryStream& mStream, bool SetStreamSizeBeforeStart) {
    if (SetStreamSizeBeforeStart) PrepareStreamSize(mStream, GetSaveSize());
    mStream.WriteValue<uint8_t>(tagIntegerDoubleList);
    mStream.WriteValue<int32_t>(Count());
    for (const TIntDbl& e : FItems) {
        mStream.WriteValue<int32_t>(e.IntValue);
        mStream.WriteValue<int32_t>(0);
        mStream.WriteValue<double>(e.DblValue);
    }
}

// The pairs are added through NewItem after the count was checked against 16 bytes for each entry.
// The four bytes between integer and double must be read to reach the double, but their value is
// not examined.
bool TIntegerDoubleList::LoadFrom_MemoryStream(TMemoryStream& mStream) {
    const auto read = [&] {
        int32_t count = 0;
        if (!mStream.ReadValue(count) || !CountFits(count, mStream, kIntDblRecordSize)) return false;
        ReserveCapacity(count);
        for (int32_t i = 0; i < count; ++i) {
            int32_t intValue = 0, unused = 0;
            double dblValue = 0.0;
            mStream.ReadValue(intValue);
            mStream.ReadValue(unused);
            mStream.ReadValue(dblValue);
            NewItem(intValue, dblValue);
        }
        return true;
    };
    return GuardedLoad(kIntegerDoubleListTexts, read, [&] { Clear(); });
}

bool TIntegerDoubleList::SaveTo_File(const std::string& FileName) {
    return SaveEnvelope(FileName, kIntegerDoubleListTexts,
                        [&](TMemoryStream& m) { SaveTo_MemoryStream(m, true); });
}

bool TIntegerDoubleList::LoadFrom_File(const std::string& FileName) {
    return LoadEnvelope(
        FileName, kIntegerDoubleListTexts, FItems, [&](TMemoryStream& m) { return LoadFrom_MemoryStream(m); });
}

// ---------------------------------------------------------------------------------------------

namespace {

// Links a row type to the tag and messages of its 2D list. The general template has no definition,
// so a 2D list over another row type does not compile until it gets a specialization of its own.
template <class TRow>
struct TList2DTraits;
template <>
struct TList2DTraits<TIntegerList> {
    static constexpr const TListTexts& Texts = kIntegerList2DTexts;
};
template <>
struct TList2DTraits<TDoubleList> {
    static constexpr const TListTexts& Texts = kDoubleList2DTexts;
};

// Rows are edited through the pointers the list hands out, so a row may be short; its missing
// columns read as 0.
template <class TRow>
typename TRow::TValue ColumnValue(const TRow& row, int col) {
    // The cast turns a negative column into a huge number, which then reads as 0 like a missing
    // column.
    const auto& values = row.Values();
    return static_cast<size_t>(col) < values.size() ? values[col] : typename TRow::TValue{};
}

// Smallest row record: its tag and its count.
constexpr size_t kMinRowRecordSize = 5;
// Every new row gets ColCount entries, so a lying count would make the next NewItem ask for
// gigabytes. The bound is fixed and not judged by the bytes that follow the record: those belong
// to whatever comes next, and what loads must save into bytes that load again. A new row of this
// many doubles takes half a megabyte.
constexpr int32_t kMaxColumns = 65536;

}  // namespace

// A negative column count becomes 0. The count is the length that NewItem and Insert demand of a
// given row and the length they give to a new one.
template <class TRow>
TNumberList2D<TRow>::TNumberList2D(int CountOfCol) : FColCount(std::max(0, CountOfCol)) {}

// Destroys the rows and releases the pointer storage, so row pointers handed out earlier must not
// be used any more.
template <class TRow>
void TNumberList2D<TRow>::Clear() {
    std::vector<std::unique_ptr<TRow>>().swap(FItems);
}

// Sorts by the first column, the same key that PlaceSorted uses for single additions. A list
// without columns is left as it is.
template <class TRow>
void TNumberList2D<TRow>::Sort() {
    DoSortAllItems(0);
}

// Rows are duplicates only when all their values and their lengths agree. The walk from the end
// keeps the first of them.
template <class TRow>
void TNumberList2D<TRow>::DeleteAllDuplicates() {
    for (int i = RowCount() - 1; i > 0; --i) {
        const auto& values = FItems[i]->Values();
        if (std::any_of(FItems.begin(), FItems.begin() + i,
                        [&](const std::unique_ptr<TRow>& r) { return r->Values() == values; }))
            Delete(i, true);
    }
}

template <class TRow>
bool TNumberList2D<TRow>::ReportWrongRowLength() const {
    if (UniListSwitches().ValueMessages)
        ShowUniListFailure({TUniListFailure::Internal, {}, false},
                           "Das gegebene Listenelement hat nicht die richtige Länge! ( " +
                               std::to_string(FColCount) + " Spalten sind erforderlich)",
                           TMsgDlgType::mtError, mbOK);
    return false;
}

template <class TRow>
bool TNumberList2D<TRow>::Contains(const TRow& Row) const {
    return std::any_of(FItems.begin(), FItems.end(),
                       [&](const std::unique_ptr<TRow>& r) { return r->Values() == Row.Values(); });
}

// Takes ownership of the row and returns a plain pointer to it, fetched before the move because
// Row is empty afterwards. The pointer stays valid while rows are inserted, sorted or moved, since
// only the owning pointers change places. On failed growth the row is freed and null is returned.
template <class TRow>
TRow* TNumberList2D<TRow>::Place(std::unique_ptr<TRow> Row, int Index) {
    TRow* placed = Row.get();
    if (!Grow([&] { FItems.insert(FItems.begin() + Index, std::move(Row)); })) return nullptr;
    return placed;
}

template <class TRow>
void TNumberList2D<TRow>::PlaceSorted(int Index) {
    SortIntoPlace(FItems, Index, [](const std::unique_ptr<TRow>& r) { return ColumnValue(*r, 0); });
}

template <class TRow>
TRow* TNumberList2D<TRow>::NewItem() {
    return Insert(RowCount());
}

// Stores a copy; Item stays with the caller. The length is checked before the duplicates, so a row
// of the wrong length is reported while a refused duplicate just gives null. The values are copied
// straight into the new row's storage, so the row's own sort and duplicate settings cannot drop or
// reorder columns.
template <class TRow>
TRow* TNumberList2D<TRow>::NewItem(const TRow* Item) {
    if (!Item || Item->Values().size() != static_cast<size_t>(FColCount)) {
        ReportWrongRowLength();
        return nullptr;
    }
    if (!FDuplicates && Contains(*Item)) return nullptr;
    std::unique_ptr<TRow> row;
    if (!Grow([&] {
            row = std::make_unique<TRow>();
            row->FItems = Item->Values();
        }))
        return nullptr;
    TRow* placed = Place(std::move(row), RowCount());
    // The new row is last at this point and moves in front of the first row with a greater first
    // column. `placed` still points to it afterwards.
    if (placed && FSorted) PlaceSorted(RowCount() - 1);
    return placed;
}

// Adds a row of FColCount zeros for the caller to fill through the returned pointer. The duplicate
// setting is not consulted, so several zero rows can stand side by side.
template <class TRow>
TRow* TNumberList2D<TRow>::Insert(int Index) {
    if (FSorted) Index = RowCount();  // a row of zeros is appended, never sorted in
    if (!CheckIndex(Index, RowCount())) return nullptr;
    std::unique_ptr<TRow> row;
    if (!Grow([&] {
            row = std::make_unique<TRow>();
            row->FItems.assign(static_cast<size_t>(FColCount), TValue{});
        }))
        return nullptr;
    return Place(std::move(row), Index);
}

// On a sorted list Index is ignored and NewItem finds the place. Otherwise the index is checked
// before the row, and RowCount() is accepted as the position behind the last row.
template <class TRow>
TRow* TNumberList2D<TRow>::Insert(int Index, const TRow* Item) {
    if (FSorted) return NewItem(Item);
    if (!CheckIndex(Index, RowCount())) return nullptr;
    if (!Item || Item->Values().size() != static_cast<size_t>(FColCount)) {
        ReportWrongRowLength();
        return nullptr;
    }
    if (!FDuplicates && Contains(*Item)) return nullptr;
    std::unique_ptr<TRow> row;
    if (!Grow([&] {
            row = std::make_unique<TRow>();
            row->FItems = Item->Values();
        }))
        return nullptr;
    return Place(std::move(row), Index);
}

// Takes the row out before its slot is erased. With DoFree false the caller receives the ownership
// in result.Row; with true the row is destroyed on return, and pointers to it become invalid.
// Result.Deleted is set only when the index was valid.
template <class TRow>
TDeletedRow<TRow> TNumberList2D<TRow>::Delete(int Index, bool DoFree) {
    TDeletedRow<TRow> result;
    if (!CheckIndex(Index, RowCount() - 1)) return result;
    std::unique_ptr<TRow> row = std::move(FItems[Index]);
    FItems.erase(FItems.begin() + Index);
    result.Deleted = true;
    if (!DoFree) result.Row = std::move(row);
    return result;
}

template <class TRow>
void TNumberList2D<TRow>::Exchange(int Index1, int Index2) {
    if (!CheckIndex(Index1, RowCount() - 1) || !CheckIndex(Index2, RowCount() - 1)) return;
    std::swap(FItems[Index1], FItems[Index2]);
}

template <class TRow>
void TNumberList2D<TRow>::Move(int CurIndex, int NewIndex) {
    if (!CheckIndex(CurIndex, RowCount() - 1) || !CheckIndex(NewIndex, RowCount() - 1)) return;
    MoveEntry(FItems, CurIndex, NewIndex);
}

template <class TRow>
void TNumberList2D<TRow>::Assign(const TNumberList2D* Source) {
    if (Source == this) return;
    Clear();
    if (!Source) return;
    // Must be taken over before the rows are added, as NewItem compares each row's length with it.
    // A source row that was shortened or lengthened through its pointer fails that check and is
    // left out.
    FColCount = Source->FColCount;
    ReserveCapacity(Source->RowCount());
    for (const auto& row : Source->FItems) NewItem(row.get());
}

// The row still belongs to the list, so the caller must not free it. A bad index gives null.
template <class TRow>
TRow* TNumberList2D<TRow>::GetItem(int Index) const {
    return CheckIndex(Index, RowCount() - 1) ? FItems[Index].get() : nullptr;
}

// Finds the first row holding the number in the given column. A search for 0 also finds rows too
// short to have that column, because ColumnValue reads it as 0.
template <class TRow>
int TNumberList2D<TRow>::IndexOfNumber(int32_t Number_, int ColIndex) const {
    if (ColIndex < 0 || ColIndex >= FColCount) return -1;
    for (int i = 0; i < RowCount(); ++i)
        if (ColumnValue(*FItems[i], ColIndex) == Number_) return i;
    return -1;
}

template <class TRow>
bool TNumberList2D<TRow>::RemoveByNumber(int32_t Number_, int ColIndex) {
    const int index = IndexOfNumber(Number_, ColIndex);
    if (index < 0) return false;
    Delete(index, true);
    return true;
}

// Compares addresses, not values: a copy of a row is not found. IndexOf_AllColValuesInOneRow
// searches by content.
template <class TRow>
int TNumberList2D<TRow>::IndexOfRow(const TRow* RowToSearch) const {
    for (int i = 0; i < RowCount(); ++i)
        if (FItems[i].get() == RowToSearch) return i;
    return -1;
}

// An empty list answers -1 before the length is checked, so it never shows the message about a
// wrong row length. A row edited to another length matches nothing.
template <class TRow>
int TNumberList2D<TRow>::IndexOf_AllColValuesInOneRow(std::span<const TValue> Values) const {
    if (FItems.empty()) return -1;
    if (Values.size() != static_cast<size_t>(FColCount)) {
        ReportWrongRowLength();
        return -1;
    }
    for (int i = 0; i < RowCount(); ++i)
        if (std::ranges::equal(FItems[i]->Values(), Values)) return i;
    return -1;
}

// Rows without this column are skipped, even when 0 is to be replaced, because there is no entry
// to write to. Writing goes through the row's SetItem, so an integer row raises its own OnChange.
// The rows are not sorted again.
template <class TRow>
bool TNumberList2D<TRow>::SearchAndReplace(int32_t NumberToReplace_, int32_t NewNumber_, int ColIndex) {
    if (NumberToReplace_ == NewNumber_ || ColIndex < 0 || ColIndex >= FColCount) return false;
    bool any = false;
    for (const auto& row : FItems) {
        if (static_cast<size_t>(ColIndex) >= row->Values().size()) continue;
        if (row->Values()[ColIndex] != NumberToReplace_) continue;
        row->SetItem(ColIndex, NewNumber_);
        any = true;
    }
    return any;
}

// Only the owning pointers are swapped, so row pointers held by callers keep pointing to the same
// rows. A column outside 0 to FColCount - 1 leaves the order alone.
template <class TRow>
void TNumberList2D<TRow>::DoSortAllItems(int ColIndex) {
    if (ColIndex < 0 || ColIndex >= FColCount) return;
    ShellSort(FItems, [ColIndex](const std::unique_ptr<TRow>& a, const std::unique_ptr<TRow>& b) {
        return ColumnValue(*a, ColIndex) > ColumnValue(*b, ColIndex);
    });
}

template <class TRow>
bool TNumberList2D<TRow>::ReserveCapacity(int NewItemCount_ToReserve) {
    return Reserve(FItems, NewItemCount_ToReserve);
}

template <class TRow>
int64_t TNumberList2D<TRow>::GetSaveSize() const {
    // From the rows' real lengths, so the estimate never exceeds what is written.
    int64_t size = 8;
    for (const auto& row : FItems) size += row->GetSaveSize();
    return size;
}

// The order of the fields must stay in step with ReadRecord: tag, column count, the two settings,
// row count, then the rows, each a full record with its own tag. The rows are told not to size the
// stream, as that was done once for the whole record.
template <class TRow>
void TNumberList2D<TRow>::SaveTo_MemoryStream(TMemoryStream& mStream, bool SetStreamSizeBeforeStart) {
    if (SetStreamSizeBeforeStart) PrepareStreamSize(mStream, GetSaveSize());
    mStream.WriteValue<uint8_t>(TList2DTraits<TRow>::Texts.Tag);
    mStream.WriteValue<int32_t>(FColCount);
    mStream.WriteValue<uint8_t>(FSorted ? 1 : 0);
    mStream.WriteValue<uint8_t>(FDuplicates ? 1 : 0);
    mStream.WriteValue<int32_t>(RowCount());
    for (const auto& row : FItems) row->SaveTo_MemoryStream(mStream, false);
}

// The rows are read into a list of their own and taken over only when the whole record was there.
template <class TRow>
bool TNumberList2D<TRow>::ReadRecord(TMemoryStream& mStream) {
    // Loading replaces and never appends, so the list must be empty on entry, which LoadFrom_File
    // arranges. A list with rows counts as a failed load, and GuardedLoad then clears it.
    if (!FItems.empty()) return false;
    int32_t colCount = 0, rowCount = 0;
    uint8_t sorted = 0, duplicates = 0;
    if (!mStream.ReadValue(colCount) || colCount < 0 || !mStream.ReadValue(sorted) ||
        !mStream.ReadValue(duplicates) || !mStream.ReadValue(rowCount) ||
        !CountFits(rowCount, mStream, kMinRowRecordSize))
        return false;
    if (colCount > kMaxColumns) return false;
    std::vector<std::unique_ptr<TRow>> rows;
    // The count has passed CountFits with 5 bytes for the smallest row, so 100 remaining bytes
    // allow at most 20 rows, and the reservation stays in proportion to the data.
    rows.reserve(static_cast<size_t>(rowCount));
    for (int32_t r = 0; r < rowCount; ++r) {
        uint8_t rowTag = 0;  // each row repeats its list's tag; it tells nothing new
        if (!mStream.ReadValue(rowTag)) return false;
        auto row = std::make_unique<TRow>();
        // Called directly instead of the row's LoadFrom_MemoryStream, so that a broken row ends
        // the whole record and is reported once, with the text of the 2D list.
        if (!row->ReadEntries(mStream)) return false;
        rows.push_back(std::move(row));
    }
    // From here on nothing can fail, so the columns, settings and rows change together or not at
    // all. The settings are assigned without SetSorted and SetDuplicates, so the rows keep the
    // order and number they were saved with.
    FColCount = colCount;
    FSorted = sorted != 0;
    FDuplicates = duplicates != 0;
    FItems = std::move(rows);
    return true;
}

template <class TRow>
bool TNumberList2D<TRow>::LoadFrom_MemoryStream(TMemoryStream& mStream) {
    return GuardedLoad(
        TList2DTraits<TRow>::Texts, [&] { return ReadRecord(mStream); }, [&] { Clear(); });
}

template <class TRow>
bool TNumberList2D<TRow>::SaveTo_File(const std::string& FileName) {
    return SaveEnvelope(FileName, TList2DTraits<TRow>::Texts,
                        [&](TMemoryStream& m) { SaveTo_MemoryStream(m, true); });
}

// Only the rows are set aside during the load. The column count and the settings need no such
// care, because ReadRecord changes them only once the record is complete, so after a failure they
// still fit the restored rows.
template <class TRow>
bool TNumberList2D<TRow>::LoadFrom_File(const std::string& FileName) {
    return LoadEnvelope(
        FileName, TList2DTraits<TRow>::Texts, FItems, [&](TMemoryStream& m) { return LoadFrom_MemoryStream(m); });
}

// The member templates are defined in this source file, so other files can link only against the
// row types instantiated here. A further row type needs a line here and a TList2DTraits
// specialization.
template class TNumberList2D<TIntegerList>;
template class TNumberList2D<TDoubleList>;
