/*
 * Implements two owning property lists: the long one holds named definitions, the short one the
 * values that refer to them. Both keep their items in a vector of unique_ptr, so the raw pointers
 * they hand out stay valid while the vector grows, until the item itself goes. Loading runs from
 * LoadFrom_MemoryStream through ReadBody, which appends an item by kind with NewItem and then lets
 * that item read its own record; a failed load leaves the list empty. Freshly loaded short values
 * have no definition yet, so ReferenzUpdate has to run against the type's long list before they
 * are bound. The templates in the first unnamed namespace carry the growth, sorting, moving and
 * link replacement that both lists share.
 */
#include "PropertyLists.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <set>
#include <stdexcept>
#include <utility>

#include "NumberLists.h"
#include "PropertyKinds.h"
#include "PropertyKindsTable.h"
#include "PropertyReplacement.h"
#include "RowPropertyList.h"
#include "StreamReading.h"
#include "TextCompare.h"
#include "UniErrors.h"
#include "UniStreamIO.h"
#include "UniversalObject.h"

// The umlauts are written as UTF-8 bytes in hex escapes. Such an escape swallows following hex
// digits, so a letter from a to f directly after one needs the literal to be split there.
const char* const kTextUnicodeNotEnabled =
    "Die Programmseitige Unterst\xC3\xBCtzung f\xC3\xBCr Unicode ist nicht aktiviert!";
const char* const kTextKindNotSupported = "Die angeforderte Eigenschaftsart wird nicht unterst\xC3\xBCtzt.";
const char* const kTextOutOfMemory = "Nicht gen\xC3\xBCgend Speicher im System vorhanden!";
const char* const kTextLoadFailedLong =
    "Beim Laden des Memory-Streams ist in einer Propertyliste ein Fehler aufgetreten.";
const char* const kTextLoadFailedShort =
    "Beim Laden des Memory-Streams ist in einer Propertylist_Short ein Fehler aufgetreten.";

namespace {

// Thrown by the long ReadBody for pkULMOUser. The short reader has no branch for that kind: there
// NewItem answers null and the load ends with kTextKindNotSupported.
const char* const kTextCalcInternRefused =
    "Die Eigenschaftsart pkCalcIntern wird nicht mehr unterst\xC3\xBCtzt!";
const char* const kTextCalcLevelRefused =
    "Die Eigenschaftsart pkCalcLevel wird nicht mehr unterst\xC3\xBCtzt!";
// The placeholders take kind name, ID, object name and type name in this order. FormatText gets
// the format as a variable, so an argument list that no longer fits may go unnoticed when
// compiling; change text and calls together.
const char* const kTextReferenzNoDefinition =
    "Ein gespeicherter Eigenschaftswert (Typ: %s / PropID: %d des Objektes >%s< kann keiner "
    "Eigenschaftsdefinition des Objekttypes >%s< mehr zugeordnet werden. Soll dieser Wert gel\xC3\xB6scht "
    "werden?";
// Same four arguments as the text above, followed by a fifth: the kind name of the definition that
// was found under the ID.
const char* const kTextReferenzOtherKind =
    "Ein Eigenschaftswert (Typ: %s / PropID: %d des Objektes >%s< kann keiner Eigenschaftsdefinition des "
    "Objekttypes >%s< zugeordnet werden, da die entsprechende Typdefinition von einem abweichenden "
    "Eigenschaftstyp (%s) ist. Soll dieser Wert gel\xC3\xB6scht werden?";
const char* const kTextReferenzHint =
    "\r\nHinweis: Sie sollten schnellstm\xC3\xB6glich Ihre lokalen Daten verwerfen und neu vom Server laden!";

// A failure of the record reader that is not of the framework's own kind: the refusals of the
// obsolete kinds and a factory that created nothing. The user sees the general load text.
class ForeignReadFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The stream's own read error. StreamReading raises it as EUniListReadError, but to the list
// reader it is a broken stream, not a failure the framework already reported.
bool IsStreamTruncation(const EUniListError& e) {
    // Relies on the handlers catching by reference. Caught by value, the exception would be sliced
    // to EUniListError and a broken stream would pass for an error that was already reported.
    return dynamic_cast<const EUniListTruncated*>(&e) != nullptr;
}

// Formats in two passes: the first snprintf only measures, the second writes. "ID %d" with -12
// measures 6, so 7 bytes are allocated for text and terminator and the result is cut back to 6.
// Texts must be passed as c_str(), not as std::string, and must live until the call ends.
std::string FormatText(const char* format, auto... args) {
    int n = std::snprintf(nullptr, 0, format, args...);
    // A format error (negative) and an empty result (0) both give an empty text.
    if (n <= 0) return {};
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, args...);
    text.resize(static_cast<size_t>(n));
    return text;
}

// Reports a factory failure by the framework rule; returns so that NewItem can answer nil.
void ReportFactoryFailure(const std::string& failureText, const char* frame, TPropertyKind kind) {
    // The cause comes first, then on a new line the frame sentence. The frame must hold exactly
    // one %s, which takes the kind name.
    std::string text = failureText + "\r\n" + FormatText(frame, PropertyKindName(kind).c_str());
    ReportUniListError<EUniListError>(text);
}

// Amortised growth of the item arrays: 4 slots while the list is small, 8 afterwards.
template <typename Vec>
void GrowForOne(Vec& items) {
    // Once room is made, the push_back or insert that follows cannot allocate and so cannot fail
    // for lack of memory. Filled one by one from empty, the requested capacities are 4, 8, 12, 16,
    // 24, 32: at 12 items the step is still 4, at 16 it is 8.
    if (items.size() < items.capacity()) return;
    size_t step = items.size() <= 15 ? 4 : 8;
    items.reserve(items.size() + step);
}

// Clearing a vector keeps its memory, so a fresh one is swapped in and the old block goes when
// this function returns. A capacity of 24 drops to 4, while a list that never allocated stays at
// 0. Items still held by the old block are destroyed with it.
template <typename Vec>
void ShrinkToAtMostFour(Vec& items) {
    size_t keep = std::min<size_t>(items.capacity(), 4);
    Vec fresh;
    fresh.reserve(keep);
    items.swap(fresh);
}

// Shell sort shared by both lists; Swaps(i, j) answers whether item i belongs after item j.
template <typename Vec, typename Swaps>
void ShellSort(Vec& items, Swaps swaps) {
    // Ten items are sorted with the gaps 4, 2 and 1. For two items (n - 1) / 2 would be 0 and no
    // pass would run, hence the special case. The indices are signed because j falls below 0 at
    // the end of an insertion. It falls by gap in each step, so the loop ends even if Swaps
    // answers true for equal items. From five items on the first gap exceeds 1, and equal items
    // may change their order.
    const int n = static_cast<int>(items.size());
    if (n < 2) return;
    for (int gap = n == 2 ? 1 : (n - 1) / 2; gap > 0; gap /= 2) {
        for (int i = 0; i <= n - gap - 1; ++i) {
            for (int j = i; j >= 0 && swaps(items[j].get(), items[j + gap].get()); j -= gap)
                std::swap(items[j], items[j + gap]);
        }
    }
}

// NewIndex is the position the item has afterwards, not a gap before the removal. Moving 0 to 2 in
// A B C D removes A, leaving B C D, and inserts it at 2: B C A D. The insert reuses the slot the
// erase freed, so it does not allocate. The caller must have checked both indices.
template <typename Vec>
void MoveItem(Vec& items, int CurIndex, int NewIndex) {
    auto moved = std::move(items[CurIndex]);
    items.erase(items.begin() + CurIndex);
    items.insert(items.begin() + NewIndex, std::move(moved));
}

// Kinds whose classes descend from the numeric base (TPr_CustomNum, TPr_CustomNum_Short).
bool IsNumericOrDateKind(TPropertyKind k) {
    // The first test is a range over the order of the enum: a kind inserted between pkDate and
    // pkMoney counts as numeric here without further change.
    return (k >= pkDate && k <= pkMoney) || k == pkDateTime || k == pkCardinal;
}

// Serves the long and the short link class alike. Type and both document IDs must match; otherwise
// the link stays untouched and the answer is false.
template <typename TLink>
bool ReplaceLinkDocumentID(TLink* link, uint8_t LinkTyp_, int32_t OldDocumentID_, int32_t NewDocumentID_,
                           int32_t OldDocumentID2_, int32_t NewDocumentID2_, bool SetStatus_Changed) {
    if (link->LinkTyp() != LinkTyp_ || link->DocumentID() != OldDocumentID_ ||
        link->DocumentID2() != OldDocumentID2_)
        return false;
    // Has to stand before the setters and live to the end of the function, since it decides
    // whether the changes made below leave a change mark.
    TChangeMarkGuard guard(link, SetStatus_Changed);
    link->SetDocumentID(NewDocumentID_);
    link->SetDocumentID2(NewDocumentID2_);
    // A link of a type above 1 that loses its document also loses its text: type 3 with IDs 40/0
    // replaced by 0/0 ends up empty. Type 1 keeps its text, and the second ID plays no part in
    // this test.
    if (link->LinkTyp() > 1 && NewDocumentID_ == 0) link->SetValue_Link("");
    return true;
}

// Changes the text only, for a link whose type and both IDs match. The answer true means that the
// link matched, even when it already carried the new caption.
template <typename TLink>
bool ReplaceLinkName(TLink* link, uint8_t _LinkTyp, int32_t _DocumentID, int32_t _DocumentID2,
                     const std::string& _NewLinkCaption, bool SetStatus_Changed) {
    if (link->LinkTyp() != _LinkTyp || link->DocumentID() != _DocumentID ||
        link->DocumentID2() != _DocumentID2)
        return false;
    TChangeMarkGuard guard(link, SetStatus_Changed);
    link->SetValue_Link(_NewLinkCaption);
    return true;
}

// A missing parent gives an empty name, so messages can be built without a check at each call.
std::string ParentName(const TUniversalObject* o) { return o ? o->Name() : std::string(); }

// Shared by the long and the short list, whose item storage is the same.
template <typename E, typename Vec>
bool ReserveItems(Vec& items, int count) {
    // The count is the number of items to come, not the total. With 3 items and a capacity of 8, a
    // count of 5 fits as it is and a count of 6 reserves 9. A count of 0 or less answers false
    // without a report.
    if (count <= 0) return false;
    try {
        if (items.capacity() - items.size() < static_cast<size_t>(count))
            items.reserve(items.size() + static_cast<size_t>(count));
    } catch (const std::exception& e) {
        // The wide catch above is needed because reserve may throw length_error as well as
        // bad_alloc. E decides under which exception class the failure is reported, and the two
        // lists choose differently.
        ReportUniListError<E>(e.what());
        return false;
    }
    return true;
}

// Compares addresses, not contents: an equal copy of an item is not found. Null answers -1.
template <typename Vec, typename Item>
int IndexOfItem(const Vec& items, const Item* item) {
    if (!item) return -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == item) return static_cast<int>(i);
    return -1;
}

// The first item with the ID wins, so later ones with the same ID cannot be reached this way. IDs
// may be negative themselves; only the returned index uses -1 for not found.
template <typename Vec>
int IndexOfItemID(const Vec& items, int32_t id) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->ID() == id) return static_cast<int>(i);
    return -1;
}

// Appends the item create makes, after makeRoom has made room for it; a failure of either, and a
// kind the factory does not know, is reported in frame and answers nil.
template <typename TItem, typename TCreate, typename TMakeRoom>
TItem* AppendCreatedItem(std::vector<std::unique_ptr<TItem>>& items, const char* frame, TPropertyKind kind,
                         TCreate create, TMakeRoom makeRoom) {
    // Holds the new item until it is in the list, so every early return frees it.
    std::unique_ptr<TItem> item;
    try {
        item = create();
        // A failed makeRoom is turned into bad_alloc so that it takes the same reporting path as a
        // factory that ran out of memory.
        if (item && !makeRoom()) throw std::bad_alloc();
    } catch (const std::exception& e) {
        // Lack of memory gets the German text; any other exception is reported with its own
        // message.
        ReportFactoryFailure(dynamic_cast<const std::bad_alloc*>(&e) ? kTextOutOfMemory : e.what(), frame,
                             kind);
        return nullptr;
    }
    if (!item) {
        ReportFactoryFailure(kTextKindNotSupported, frame, kind);
        return nullptr;
    }
    // The room was made above, so this cannot throw outside the try block. The returned pointer is
    // a view only; the list owns the item.
    items.push_back(std::move(item));
    return items.back().get();
}

}  // namespace

// =============================================================================================
// TPropertyList

TPropertyList::TPropertyList(TUniversalObject* ParentObject_) : FParentObject(ParentObject_) {}

TPropertyList::~TPropertyList() { Clear(); }

// CheckIndex gets the highest index allowed. For an empty list that is -1, so no index passes. The
// item stays owned by the list.
TPropertyObject* TPropertyList::GetItem(int Index) const {
    if (!CheckIndex(Index, Count() - 1)) return nullptr;
    return FItems[Index].get();
}

// Exchanges the item at Index and hands the former one to the caller, whose variable is empty
// afterwards. With a bad index the answer is null and Item still holds the object, so a null
// result must not be taken as a successful exchange.
std::unique_ptr<TPropertyObject> TPropertyList::SetItem(int Index, std::unique_ptr<TPropertyObject>& Item) {
    if (!CheckIndex(Index, Count() - 1)) return nullptr;
    std::swap(FItems[Index], Item);
    // Item is a reference, not a local variable, so it needs the explicit move to leave through
    // the return value.
    return std::move(Item);
}

// Turns lack of memory into an answer, so that NewItem and Add can each report it in their own way
// before anything in the list has changed.
bool TPropertyList::MakeRoomForOne() {
    try {
        GrowForOne(FItems);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Creates an item of the kind at the end of the list with this list's parent object. The list owns
// it; null means that nothing was added.
TPropertyObject* TPropertyList::NewItem(int32_t ID_, const std::string& Name_, TPropertyKind PropertyKind_) {
    static const char* const kFrame =
        "Beim Erzeugen einer Eigenschaft vom Typ %s ist ein Fehler aufgetreten.";
    // These kinds answer null without a message. ReadBody treats them before it calls here, so a
    // stream with an obsolete record does not depend on this branch.
    if (PropertyKind_ == pkULMOUser || PropertyKind_ == pkMultiBit || PropertyKind_ == pkTableFormel)
        return nullptr;
    if (PropertyKind_ == pkWideString) {
        ReportFactoryFailure(kTextUnicodeNotEnabled, kFrame, PropertyKind_);
        return nullptr;
    }
    return AppendCreatedItem(
        FItems, kFrame, PropertyKind_,
        [&] { return CreateLongPropertyOfKind(PropertyKind_, ID_, Name_, FParentObject); },
        [this] { return MakeRoomForOne(); });
}

// Ownership passes only on success. After a failure for lack of memory the caller's unique_ptr
// still holds the item, because it is moved from only after the room is made.
TPropertyObject* TPropertyList::Add(std::unique_ptr<TPropertyObject>&& Item_) {
    if (!Item_) return nullptr;
    if (!MakeRoomForOne()) {
        ShowUniListFailure({TUniListFailure::OutOfMemory, {}, false}, kTextOutOfMemory, TMsgDlgType::mtError,
                           mbOK);
        return nullptr;
    }
    FItems.push_back(std::move(Item_));
    return FItems.back().get();
}

// NewItem picks the class from the kind, so the copy and its source are of one class, as Assign
// requires. The copy lands at the end of this list, also when the source belongs to another one.
TPropertyObject* TPropertyList::CopyItem(const TPropertyObject* ItemToCopy) {
    if (!ItemToCopy) return nullptr;
    TPropertyObject* copy = NewItem(ItemToCopy->ID(), ItemToCopy->Name(), ItemToCopy->PropertyKind());
    if (copy) copy->Assign(ItemToCopy);
    return copy;
}

// Matches by ID alone. Same ID and same kind updates the existing object, so pointers to it stay
// valid; a changed kind destroys it and puts a new object in its place.
TPropertyObject* TPropertyList::AddOrUpdate(const TPropertyObject* Item) {
    if (!Item) return nullptr;
    TPropertyObject* result = nullptr;
    int index = IndexOfID(Item->ID());
    if (index >= 0 && FItems[index]->PropertyKind() == Item->PropertyKind()) {
        result = FItems[index].get();
        result->Assign(Item);
    } else if (index >= 0) {
        // Assign needs two objects of one class: a property whose kind changed is replaced in
        // place by a copy of the new one.
        result = CopyItem(Item);
        // With 5 items and index 2 the copy is appended at 5 and moved to 2, which pushes the old
        // item to 3, and index + 1 is erased. If the copy fails, the old item stays and the answer
        // is null.
        if (result) {
            Move(Count() - 1, index);
            FItems.erase(FItems.begin() + index + 1);
        }
    } else {
        result = CopyItem(Item);
    }
    // Comes after Assign so that the reset has the last word on the item's status.
    if (result) result->ResetStatus(false, false);
    return result;
}

// Merges only: items that ListWithNews lacks remain here. If it holds an ID twice, the later item
// overwrites the earlier one. The list itself is refused as source, because it would be walked
// while it is being changed.
void TPropertyList::UpdateWithOtherList(const TPropertyList* ListWithNews) {
    if (!ListWithNews || ListWithNews == this) return;
    for (const auto& item : ListWithNews->FItems) AddOrUpdate(item.get());
}

void TPropertyList::Assign(TPropertyObject* Destination, const TPropertyObject* Source) {
    if (!Destination || !Source || Destination == Source) return;
    if (Destination->PropertyKind() != Source->PropertyKind()) return;  // Assign needs one class
    Destination->Assign(Source);
}

void TPropertyList::Assign(const TPropertyList* Source) {
    // Must stand before Clear, or assigning a list to itself would empty it. A null or empty
    // source does leave this list empty.
    if (Source == this) return;
    Clear();
    if (!Source || Source->Count() == 0) return;
    ReserveCapacity(Source->Count());
    // An item that cannot be created is left out, so the result may hold fewer items than Source.
    for (const auto& item : Source->FItems) CopyItem(item.get());
}

bool TPropertyList::Delete(int Index, bool DoFree) {
    if (!CheckIndex(Index, Count() - 1)) return false;
    // Releasing first leaves an empty unique_ptr for the erase to destroy. The pointer is
    // discarded here, so with DoFree false the caller must already hold it and takes over the
    // deletion.
    if (!DoFree) (void)FItems[Index].release();
    FItems.erase(FItems.begin() + Index);
    return true;
}

// Answers the index the item had, or -1 if it was not in the list. With DoFree true the passed
// pointer is dangling afterwards.
int TPropertyList::Remove_ByProperty(const TPropertyObject* Item, bool DoFree) {
    int index = IndexOfProperty(Item);
    if (index >= 0) Delete(index, DoFree);
    return index;
}

// Removes only the first item of that name and always frees it; further ones with the same name
// stay.
int TPropertyList::Remove_ByName(const std::string& Item_Name) {
    int index = IndexOfName(Item_Name);
    if (index >= 0) Delete(index, true);
    return index;
}

int TPropertyList::Remove_ByID(int32_t ID_) {
    int index = IndexOfID(ID_);
    if (index >= 0) Delete(index, true);
    return index;
}

// NewIndex is the final position of the item. Equal indices return before the range check.
void TPropertyList::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    if (!CheckIndex(CurIndex, Count() - 1) || !CheckIndex(NewIndex, Count() - 1)) return;
    MoveItem(FItems, CurIndex, NewIndex);
}

// The callback answers true when its first item belongs after its second. It should answer false
// for equal items, otherwise they are swapped for nothing.
void TPropertyList::CustomSort(const TPropCustomSortProc& PropCustomSortProc) {
    if (!PropCustomSortProc) return;
    ShellSort(FItems, PropCustomSortProc);
}

// Ascending. Items with the same sort order may change places among themselves once the list has
// five or more items.
void TPropertyList::SortOrderSort() {
    ShellSort(FItems,
              [](TPropertyObject* a, TPropertyObject* b) { return a->PropSortOrder() > b->PropSortOrder(); });
}

void TPropertyList::AlphaSort_ByPropertyNames(bool A_to_Z) {
    // Descending is the plain negation, so equal names swap too (kept: saved orders depend on it).
    ShellSort(FItems, [A_to_Z](TPropertyObject* a, TPropertyObject* b) {
        // With two equal names and A_to_Z false, greater is false and its negation true, so one
        // call swaps the two and the next call swaps them back.
        bool greater = CompareText(a->Name(), b->Name()) > 0;
        return A_to_Z ? greater : !greater;
    });
}

// Puts the item that governs another one in front of it. The IDs -1, -2, -3, where -1 refers to
// -3, become -3, -1, -2.
void TPropertyList::ConditionSort() {
    const int n = Count();
    if (n < 2) return;
    // Two conditions that govern each other would make the restarts go on for ever; an acyclic
    // list settles long before this many moves.
    long movesLeft = static_cast<long>(n) * n + n;
    int p = 0;
    while (p < Count()) {
        int32_t ref = FItems[p]->SourceConditionPropID();
        // Only negative references are followed. An unknown ID gives c = -1 and a reference to
        // itself gives c = p, so neither moves anything.
        if (ref < 0) {
            int c = IndexOfID(ref);
            if (c > p) {
                if (--movesLeft < 0) return;
                Move(c, p);
                if (p < Count() - 1) {
                    // Starts over because the item just moved may itself refer to one that stands
                    // further back.
                    p = 0;
                    continue;
                }
                return;
            }
        }
        ++p;
    }
}

// Gives the items up without deleting them, so the caller must hold the pointers beforehand. The
// release has to come before the shrinking, which would otherwise destroy them along with the old
// storage.
void TPropertyList::ClearListOnly() {
    for (auto& item : FItems) (void)item.release();
    ShrinkToAtMostFour(FItems);
}

// Destroys all items and gives back the storage beyond four slots.
void TPropertyList::Clear() {
    FItems.clear();
    ShrinkToAtMostFour(FItems);
}

// Counts additional items, not the total, and changes no item.
bool TPropertyList::ReserveCapacity(int NewItemCount_ToReserve) {
    return ReserveItems<EUniListError>(FItems, NewItemCount_ToReserve);
}

void TPropertyList::ResetCapacity() { FItems.shrink_to_fit(); }

int TPropertyList::IndexOfProperty(const TPropertyObject* Item) const { return IndexOfItem(FItems, Item); }

int TPropertyList::IndexOfID(int32_t ID_) const { return IndexOfItemID(FItems, ID_); }

TPropertyObject* TPropertyList::SearchProperty(int32_t ID_) const {
    int index = IndexOfID(ID_);
    return index >= 0 ? FItems[index].get() : nullptr;
}

// Answers the first match. Both names pass through UpperAsciiLetters before the comparison, the
// wanted one only once.
int TPropertyList::IndexOfName(const std::string& Item_Name) const {
    const std::string wanted = UpperAsciiLetters(Item_Name);
    for (int i = 0; i < Count(); ++i)
        if (UpperAsciiLetters(FItems[i]->Name()) == wanted) return i;
    return -1;
}

int TPropertyList::CountOfNames(const std::string& Item_Name) const {
    const std::string wanted = UpperAsciiLetters(Item_Name);
    int n = 0;
    for (const auto& item : FItems)
        if (UpperAsciiLetters(item->Name()) == wanted) ++n;
    return n;
}

// Folds with LowerCaseText, not with UpperAsciiLetters as IndexOfName does. Check names with
// letters outside ASCII before replacing one lookup with the other.
TPropertyObject* TPropertyList::SearchPropertyByName(const std::string& PropName) const {
    const std::string wanted = LowerCaseText(PropName);
    for (const auto& item : FItems)
        if (LowerCaseText(item->Name()) == wanted) return item.get();
    return nullptr;
}

// Fixed-length texts and links descend from TPr_Text and are served as well. An unknown name, an
// item of another kind and a stored empty text all give the same empty answer. Only the first item
// of the name is looked at.
std::string TPropertyList::GetStringValueByPropertyName(const std::string& PropertyName_) const {
    int index = IndexOfName(PropertyName_);
    if (index < 0) return {};
    if (auto* text = dynamic_cast<const TPr_Text*>(FItems[index].get())) return text->Value_Text();
    return {};
}

// No conversion between number classes: an item that does not descend from TPr_CustomNumInteger
// gives 0, just like an unknown name.
int32_t TPropertyList::GetIntegerValueByPropertyName(const std::string& PropertyName_) const {
    int index = IndexOfName(PropertyName_);
    if (index < 0) return 0;
    if (auto* number = dynamic_cast<const TPr_CustomNumInteger*>(FItems[index].get()))
        return number->GetValueAsInteger();
    return 0;
}

// The counterpart for TPr_CustomNumReal; everything else gives 0.0.
double TPropertyList::GetDoubleValueByPropertyName(const std::string& PropertyName_) const {
    int index = IndexOfName(PropertyName_);
    if (index < 0) return 0.0;
    if (auto* number = dynamic_cast<const TPr_CustomNumReal*>(FItems[index].get()))
        return number->GetValueAsDouble();
    return 0.0;
}

// Starts at 0, so an empty list and one with only negative sort orders both answer 0.
int16_t TPropertyList::MaxPropSortOrder() const {
    int16_t result = 0;
    for (const auto& item : FItems) result = std::max(result, item->PropSortOrder());
    return result;
}

TDateTime TPropertyList::MaxItemDate() const {
    TDateTime result = 0.0;
    for (const auto& item : FItems) result = std::max(result, item->LastUpdate());
    return result;
}

int32_t TPropertyList::FindNextFreeID(int32_t StartID) const {
    // Free IDs are sought downwards among the negative numbers: with -1 and -2 taken, a start of 5
    // is first lowered to -1 and ends at -3. The test against INT32_MIN keeps the decrement from
    // overflowing.
    int32_t id = std::min<int32_t>(StartID, -1);
    while (IndexOfID(id) >= 0 && id > INT32_MIN) --id;
    return id;
}

// Appends the smallest number from 1 upwards that makes the name free: with "Size" and "Size1"
// present, "Size" becomes "Size2". A name that is still free comes back unchanged, an empty one
// stays empty.
std::string TPropertyList::FindName_AlsEindeutig(const std::string& CurName) const {
    if (CurName.empty()) return {};
    if (IndexOfName(CurName) < 0) return CurName;
    for (long n = 1;; ++n) {
        std::string candidate = CurName + std::to_string(n);
        if (IndexOfName(candidate) < 0) return candidate;
    }
}

int TPropertyList::CountOfPropViewObjects() const {
    int n = 0;
    for (const auto& item : FItems)
        if (item->IsPropertyToView()) ++n;
    return n;
}

bool TPropertyList::HasListChanges(TSearchTyp SearchTyp) const {
    for (const auto& item : FItems)
        if (item->HasPropertyChanges(SearchTyp)) return true;
    return false;
}

bool TPropertyList::HasListServerInfo(TServerInfos ServerInfos_) const {
    for (const auto& item : FItems)
        if (item->HasPropertyServerInfo(ServerInfos_)) return true;
    return false;
}

// Appends to Destination without clearing it. The list itself is refused, since appending to it
// would invalidate the running loop.
void TPropertyList::GetListWithChanges(TPropertyList* Destination, TSearchTyp SearchTyp) const {
    if (!Destination || Destination == this) return;
    for (const auto& item : FItems) {
        if (!item->HasPropertyChanges(SearchTyp)) continue;
        TPropertyObject* copy = Destination->CopyItem(item.get());
        if (!copy) continue;
        // The copy points back to the item it was made from, not to that item's own source. It
        // holds a plain pointer, so the original has to outlive any use of it.
        copy->SetSourceProperty(item.get());
        // The copy starts without server information, except for the request to overwrite a newer
        // version, which has to survive the copying.
        if (copy->PropServerInfo() != siOverWriteNewerVersion) copy->SetPropServerInfo(siNone);
    }
}

void TPropertyList::SetAllProps_Status_Changed() {
    for (auto& item : FItems) item->SetStatus_Changed(true);
}

// Answers true if at least one item or table header was changed.
bool TPropertyList::FindAndReplace_UnitDefID(int32_t OldUnitDefID_, int32_t NewUnitDefID_,
                                             bool SetStatus_Changed, bool EditOnlyNotServerSavedProps) {
    bool replaced = false;
    for (auto& item : FItems) {
        // Comes before the kind filter below, which would skip the table item. The |= always
        // evaluates its right side, so an earlier hit does not keep later tables from being
        // processed.
        if (auto* table = dynamic_cast<TPr_Table*>(item.get()))
            replaced |= table->HeaderRow()->FindAndReplace_UnitDefID(OldUnitDefID_, NewUnitDefID_, SetStatus_Changed,
                                                                    EditOnlyNotServerSavedProps);
        // IsNumericOrDateKind also accepts pkDateTime, so that kind is excluded separately here.
        if (item->PropertyKind() == pkDateTime || !IsNumericOrDateKind(item->PropertyKind())) continue;
        if (SkipServerSaved(item.get(), EditOnlyNotServerSavedProps)) continue;
        auto* number = dynamic_cast<TPr_CustomNum*>(item.get());
        if (!number || number->UnitDefID() != OldUnitDefID_) continue;
        TChangeMarkGuard guard(number, SetStatus_Changed);
        number->SetUnitDefID(NewUnitDefID_);
        replaced = true;
    }
    return replaced;
}

// Works on the links of this list and on the header rows of its tables. The filter is SkipNotNew
// here, not SkipServerSaved as for the unit IDs.
bool TPropertyList::FindAndReplace_DocumentID(uint8_t LinkTyp_, int32_t OldDocumentID_,
                                              int32_t NewDocumentID_, int32_t OldDocumentID2_,
                                              int32_t NewDocumentID2_, bool SetStatus_Changed,
                                              bool EditOnlyNotServerSavedProps) {
    bool replaced = false;
    for (auto& item : FItems) {
        if (auto* table = dynamic_cast<TPr_Table*>(item.get()))
            replaced |= table->HeaderRow()->FindAndReplace_DocumentID(LinkTyp_, OldDocumentID_, NewDocumentID_,
                                                                     OldDocumentID2_, NewDocumentID2_,
                                                                     SetStatus_Changed, EditOnlyNotServerSavedProps);
        if (item->PropertyKind() != pkLink || SkipNotNew(item.get(), EditOnlyNotServerSavedProps)) continue;
        if (auto* link = dynamic_cast<TPr_Link*>(item.get()))
            replaced |= ReplaceLinkDocumentID(link, LinkTyp_, OldDocumentID_, NewDocumentID_, OldDocumentID2_,
                                              NewDocumentID2_, SetStatus_Changed);
    }
    return replaced;
}

// The two flags at the end stand in the opposite order to FindAndReplace_DocumentID: here the
// filter comes first and the change mark second. Both are bool, so the compiler accepts them when
// swapped.
bool TPropertyList::FindAndReplace_LinkName(uint8_t _LinkTyp, int32_t _DocumentID, int32_t _DocumentID2,
                                            const std::string& _NewLinkCaption,
                                            bool ReplaceNameOnlyInNotServerSavedProps,
                                            bool SetStatus_Changed) {
    bool replaced = false;
    for (auto& item : FItems) {
        if (auto* table = dynamic_cast<TPr_Table*>(item.get()))
            replaced |= table->HeaderRow()->FindAndReplace_LinkName(_LinkTyp, _DocumentID, _DocumentID2,
                                                                   _NewLinkCaption,
                                                                   ReplaceNameOnlyInNotServerSavedProps,
                                                                   SetStatus_Changed);
        if (item->PropertyKind() != pkLink || SkipNotNew(item.get(), ReplaceNameOnlyInNotServerSavedProps))
            continue;
        if (auto* link = dynamic_cast<TPr_Link*>(item.get()))
            replaced |= ReplaceLinkName(link, _LinkTyp, _DocumentID, _DocumentID2, _NewLinkCaption,
                                        SetStatus_Changed);
    }
    return replaced;
}

// Has no filter for items the server already knows. A reference of 0 means no condition, so an
// OldValue of 0 would give NewValue to every item without one.
bool TPropertyList::FindAndReplace_SourceConditionID(int32_t OldValue, int32_t NewValue,
                                                     bool DoSetStatus_Changed) {
    bool replaced = false;
    for (auto& item : FItems) {
        if (item->SourceConditionPropID() != OldValue) continue;
        TChangeMarkGuard guard(item.get(), DoSetStatus_Changed);
        item->SetSourceConditionPropID(NewValue);
        replaced = true;
    }
    return replaced;
}

// An item takes part only if its source table has an entry for DataDef. Values 1 and 2 of that
// entry are the ID pair: both must match the old pair, and both are replaced.
bool TPropertyList::FindAndReplace_PropSourceID(int32_t OldID, int32_t OldID2, int32_t NewID, int32_t NewID2,
                                                bool SetStatus_Changed, int32_t DataDef) {
    bool replaced = false;
    for (auto& item : FItems) {
        const TIntegerList2D* table = item->PropSourceTable();
        if (!table || table->IndexOfNumber(DataDef, 0) < 0) continue;
        if (item->GetPropSourceValue(DataDef, 1) != OldID || item->GetPropSourceValue(DataDef, 2) != OldID2)
            continue;
        TChangeMarkGuard guard(item.get(), SetStatus_Changed);
        item->SetPropSourceValue(DataDef, 1, NewID);
        item->SetPropSourceValue(DataDef, 2, NewID2);
        replaced = true;
    }
    return replaced;
}

// Follows the chain from the item to its condition, then to the condition governing that one, and
// so on. A single false condition hides the item: if X is true but is itself governed by Y, which
// is false, the answer is false. A bad index, an unknown ID, a reference to itself or to something
// that is no condition count as visible.
bool TPropertyList::IsPropertyToView_ByCondition(int PropIndex, bool IsTypProperty) const {
    if (IsTypProperty) return true;
    const TPropertyObject* current = GetItem(PropIndex);
    if (!current) return true;
    std::set<const TPropertyObject*> visited{current};
    for (;;) {
        int32_t ref = current->SourceConditionPropID();
        if (ref == 0) return true;
        const TPropertyObject* named = SearchProperty(ref);
        if (!named || named == current) return true;
        if (named->PropertyKind() != pkCondition) return true;
        auto* condition = dynamic_cast<const TPr_Condition*>(named);
        // A condition marked deleted does not hide anything, but the walk still goes on to the
        // condition that governs it.
        if (condition && !condition->Value_Condition() && !condition->Status_Deleted()) return false;
        // Conditions that refer to each other in a ring would keep the loop running for ever;
        // meeting one a second time ends it with visible.
        if (!visited.insert(named).second) return true;
        current = named;
    }
}

// Calls come in the order list start, then start and end for each item, then list end. The loop
// goes by index and reads Count anew each time, so a callback that appends does not break it. An
// item must survive its own start call, because the end call passes the same pointer.
void TPropertyList::EnumItems(const TUniEnumProc& UniEnumProc, std::string& UniTxt) {
    if (!UniEnumProc) return;
    TUniversalList* owner = FParentObject ? FParentObject->ParentList() : nullptr;
    UniEnumProc(udd_PropertyList_Start, owner, FParentObject, this, nullptr, nullptr, UniTxt);
    for (int i = 0; i < Count(); ++i) {
        TPropertyObject* item = FItems[i].get();
        UniEnumProc(udd_PropertyObject_Start, owner, FParentObject, this, nullptr, item, UniTxt);
        UniEnumProc(udd_PropertyObject_End, owner, FParentObject, this, nullptr, item, UniTxt);
    }
    UniEnumProc(udd_PropertyList_End, owner, FParentObject, this, nullptr, nullptr, UniTxt);
}

int TPropertyList::GetSaveSize() const {
    int size = 5;
    for (const auto& item : FItems) size += item->SaveSize();
    return size;
}

// Layout: start tag, item count as int32, the records, end tag.
void TPropertyList::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    stream.WriteValue<uint8_t>(tagPropertyListStart);
    stream.WriteValue<int32_t>(Count());
    for (const auto& item : FItems) item->SaveTo_MemoryStream(stream, version);
    stream.WriteValue<uint8_t>(tagPropertyListEnd);
}

// Expects the stream behind the start tag, since the first thing read is the count. Reading ends
// at the end tag, not after count records.
void TPropertyList::ReadBody(TMemoryStream& stream, int version) {
    int32_t count = ReadOrThrow<int32_t>(stream);
    // The stored count is a hint only: never more than the remaining bytes can hold.
    size_t plausible = stream.Remaining() / kMinLongPropertyRecord;
    if (count > 0) ReserveCapacity(static_cast<int>(std::min<size_t>(static_cast<size_t>(count), plausible)));
    for (;;) {
        uint8_t tag = ReadOrThrow<uint8_t>(stream);
        if (tag == tagPropertyListEnd) return;
        if (tag != tagPropertyStart) continue;  // stray bytes between records are tolerated
        auto kind = static_cast<TPropertyKind>(ReadOrThrow<uint8_t>(stream));
        // The refusals below are not EUniListError, so LoadFrom_MemoryStream takes them through
        // its general handler.
        if (kind == pkULMOUser) throw ForeignReadFailure(kTextCalcInternRefused);
        if (kind == pkMultiBit) throw ForeignReadFailure(kTextCalcLevelRefused);
        if (kind == pkTableFormel) {
            // Obsolete formula record: read through and dropped.
            TPropertyObject dropped(0, std::string(), FParentObject, pkTableFormel);
            // The base class reads the common part; the four reads below consume the rest of the
            // record. Their order and sizes must stay, or the next tag would be looked for in the
            // middle of this record.
            dropped.LoadFrom_MemoryStream(stream, version);
            ReadOrThrow<int32_t>(stream);
            ReadOrThrow<int32_t>(stream);
            ReadUniStringOrThrow(stream, version);
            ReadOrThrow<uint8_t>(stream);
            continue;
        }
        // The item joins the list with ID 0 and an empty name, and its own load fills both in. If
        // that load throws, the half-read item is still in the list until LoadFrom_MemoryStream
        // clears it.
        TPropertyObject* item = NewItem(0, std::string(), kind);
        if (!item) throw ForeignReadFailure(kTextKindNotSupported);
        item->LoadFrom_MemoryStream(stream, version);
    }
}

// Answers true only when the end tag was reached. After any failure the list is empty; records
// read before the failure are not kept.
bool TPropertyList::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    try {
        ReadBody(stream, version);
        return true;
    } catch (const EUniListError& e) {
        // Has to come before the report, because this handler may be left by an exception.
        Clear();
        if (IsStreamTruncation(e)) {
            ReportUniListError<EUniListReadError>(kTextLoadFailedLong);
        } else if (!UniListSwitches().ErrorMessages) {
            // An error the framework already reported is not shown again: with messages on, the
            // answer is just false, with messages off it goes on to the caller as
            // EUniListReadError with the same text. The handler below does not catch this throw,
            // since it belongs to the same try block.
            throw EUniListReadError(e.what());
        }
    } catch (const std::exception&) {
        Clear();
        ReportUniListError<EUniListReadError>(kTextLoadFailedLong);
    }
    return false;
}

// =============================================================================================
// TPropertyList_Short

TPropertyList_Short::TPropertyList_Short(TUniversalObject* ParentObject_) : FParentObject(ParentObject_) {}

TPropertyList_Short::~TPropertyList_Short() { FItems.clear(); }

TPropertyObject_Short* TPropertyList_Short::GetItem(int Index) const {
    if (!CheckIndex(Index, Count() - 1)) return nullptr;
    return FItems[Index].get();
}

bool TPropertyList_Short::MakeRoomForOne() {
    try {
        GrowForOne(FItems);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The 6 bytes are start tag (1), count (4) and end tag (1), as written by SaveTo_MemoryStream
// below.
int TPropertyList_Short::GetSaveSize() const {
    int size = 6;
    for (const auto& item : FItems) size += item->SaveSize();
    return size;
}

void TPropertyList_Short::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    stream.WriteValue<uint8_t>(tagShortPropertyListStart);
    stream.WriteValue<int32_t>(Count());
    for (const auto& item : FItems) item->SaveTo_MemoryStream(stream, version);
    stream.WriteValue<uint8_t>(tagShortPropertyListEnd);
}

// Same scheme as in the long list: the stream stands behind the start tag, the count only serves
// to reserve, the end tag ends the loop and unknown bytes between records are skipped.
void TPropertyList_Short::ReadBody(TMemoryStream& stream, int version) {
    int32_t count = ReadOrThrow<int32_t>(stream);
    size_t plausible = stream.Remaining() / kMinShortPropertyRecord;
    if (count > 0) ReserveCapacity(static_cast<int>(std::min<size_t>(static_cast<size_t>(count), plausible)));
    for (;;) {
        uint8_t tag = ReadOrThrow<uint8_t>(stream);
        if (tag == tagShortPropertyListEnd) return;
        if (tag != tagShortProperty) continue;
        auto kind = static_cast<TPropertyKind>(ReadOrThrow<uint8_t>(stream));
        if (kind == pkMultiBit) throw ForeignReadFailure(kTextCalcLevelRefused);
        if (kind == pkTableFormel) {
            TPropertyObject_Short dropped(nullptr, FParentObject, pkTableFormel);
            dropped.LoadFrom_MemoryStream(stream, version);
            // The tail of the obsolete record is a single string in the short form; reading it
            // brings the stream to the next tag.
            ReadUniStringOrThrow(stream, version);
            continue;
        }
        // No definition is known while reading, so the value starts unbound. ReferenzUpdate later
        // finds the definition by the ID that the item's load reads.
        TPropertyObject_Short* item = NewItem(nullptr, kind);
        if (!item) throw ForeignReadFailure(kTextKindNotSupported);
        item->LoadFrom_MemoryStream(stream, version);
    }
}

// May only be called from within a catch block: the bare throw raises the current exception again
// to sort it by class, and without one the program would terminate.
void TPropertyList_Short::HandleReadFailure() {
    Clear();
    try {
        throw;
    } catch (const EUniListError& e) {
        if (IsStreamTruncation(e)) {
            ReportUniListError<EUniListReadError>(kTextLoadFailedShort);
        } else if (!UniListSwitches().ErrorMessages) {
            // Leaves this function, and with it LoadFrom_MemoryStream, as EUniListReadError; the
            // list was emptied before.
            throw EUniListReadError(e.what());
        }
    } catch (const std::exception&) {
        ReportUniListError<EUniListReadError>(kTextLoadFailedShort);
    }
}

bool TPropertyList_Short::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    try {
        ReadBody(stream, version);
        return true;
    } catch (const std::exception&) {
        HandleReadFailure();
    }
    return false;
}

// Replaces the content with copies. Items that cannot be created are left out, and with
// DoResetStatus the copies do not keep the status taken over from Source.
void TPropertyList_Short::Assign(const TPropertyList_Short* Source, bool DoResetStatus) {
    if (Source == this) return;
    Clear();
    if (!Source || Source->Count() == 0) return;
    ReserveCapacity(Source->Count());
    for (const auto& item : Source->FItems) {
        TPropertyObject_Short* copy = CopyItem(item.get());
        if (copy && DoResetStatus) copy->ResetStatus(false, false);
    }
}

void TPropertyList_Short::ResetStatus() {
    for (auto& item : FItems) item->ResetStatus(false, false);
}

bool TPropertyList_Short::HasListChanges(TSearchTyp SearchTyp) const {
    for (const auto& item : FItems)
        if (item->HasPropertyChanges(SearchTyp)) return true;
    return false;
}

bool TPropertyList_Short::HasListServerInfo(TServerInfos ServerInfos_) const {
    for (const auto& item : FItems)
        if (item->HasPropertyServerInfo(ServerInfos_)) return true;
    return false;
}

// SourceProperty_ may be null, as it is during reading; the value is then unbound. Unlike the long
// list, this one also refuses pkError before asking the factory.
TPropertyObject_Short* TPropertyList_Short::NewItem(TCustomPropertyObject* SourceProperty_,
                                                    TPropertyKind PK_) {
    static const char* const kFrame =
        "Beim Erzeugen eines Eigenschaftswertes vom Typ %s ist ein Fehler aufgetreten.";
    if (PK_ == pkULMOUser || PK_ == pkMultiBit || PK_ == pkTableFormel) return nullptr;
    if (PK_ == pkWideString || PK_ == pkError) {
        ReportFactoryFailure(PK_ == pkWideString ? kTextUnicodeNotEnabled : kTextKindNotSupported, kFrame,
                             PK_);
        return nullptr;
    }
    return AppendCreatedItem(
        FItems, kFrame, PK_, [&] { return CreateShortPropertyOfKind(PK_, SourceProperty_, FParentObject); },
        [this] { return MakeRoomForOne(); });
}

// As in the long list, the caller keeps the item when the answer is null.
TPropertyObject_Short* TPropertyList_Short::Add(std::unique_ptr<TPropertyObject_Short>&& Item_) {
    if (!Item_) return nullptr;
    if (!MakeRoomForOne()) {
        ShowUniListFailure({TUniListFailure::OutOfMemory, {}, false}, kTextOutOfMemory, TMsgDlgType::mtError,
                           mbOK);
        return nullptr;
    }
    FItems.push_back(std::move(Item_));
    return FItems.back().get();
}

// Index may equal Count(), which appends; this is why the upper bound is one higher than
// elsewhere. If the answer is false, the item still belongs to the caller.
bool TPropertyList_Short::Insert(std::unique_ptr<TPropertyObject_Short>&& Item_, int Index) {
    if (!CheckIndex(Index, Count())) return false;
    if (!MakeRoomForOne()) {
        ShowUniListFailure({TUniListFailure::OutOfMemory, {}, false}, kTextOutOfMemory, TMsgDlgType::mtError,
                           mbOK);
        return false;
    }
    FItems.insert(FItems.begin() + Index, std::move(Item_));
    return true;
}

TPropertyObject_Short* TPropertyList_Short::CopyItem(const TPropertyObject_Short* ItemToCopy) {
    if (!ItemToCopy) return nullptr;
    // Only a long property can be a definition; a short source (a change copy's origin) is not
    // handed on.
    auto* source = dynamic_cast<TPropertyObject*>(ItemToCopy->SourceProperty());
    // With a null source the copy is unbound, and ReferenzUpdate can bind it later by its ID.
    TPropertyObject_Short* copy = NewItem(source, ItemToCopy->PropertyKind());
    if (copy) copy->Assign(ItemToCopy);
    return copy;
}

void TPropertyList_Short::Assign(TPropertyObject_Short* Destination, const TPropertyObject_Short* Source,
                                 bool DoResetStatus) {
    if (!Destination || !Source || Destination == Source) return;
    if (Destination->PropertyKind() != Source->PropertyKind()) return;  // Assign needs one class
    Destination->Assign(Source);
    if (DoResetStatus) Destination->ResetStatus(false, false);
}

bool TPropertyList_Short::Delete(int Index, bool DoFree) {
    if (!CheckIndex(Index, Count() - 1)) return false;
    if (!DoFree) (void)FItems[Index].release();
    FItems.erase(FItems.begin() + Index);
    return true;
}

int TPropertyList_Short::Remove_ByProperty(const TPropertyObject_Short* Item, bool DoFree) {
    int index = IndexOfProperty(Item);
    if (index >= 0) Delete(index, DoFree);
    return index;
}

int TPropertyList_Short::Remove_ByID(int32_t ID_) {
    int index = IndexOfID(ID_);
    if (index >= 0) Delete(index, true);
    return index;
}

void TPropertyList_Short::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    if (!CheckIndex(CurIndex, Count() - 1) || !CheckIndex(NewIndex, Count() - 1)) return;
    MoveItem(FItems, CurIndex, NewIndex);
}

bool TPropertyList_Short::Exchange(int Index1, int Index2) {
    if (!CheckIndex(Index1, Count() - 1) || !CheckIndex(Index2, Count() - 1)) return false;
    std::swap(FItems[Index1], FItems[Index2]);
    return true;
}

// Param is handed to each call of the callback unchanged. The callback answers true when its first
// item belongs after its second.
void TPropertyList_Short::CustomSort(const TShortPropCustomSortProcEx& ShortPropCustomSortProcEx,
                                     void* Param) {
    if (!ShortPropCustomSortProcEx) return;
    ShellSort(FItems, [&](TPropertyObject_Short* a, TPropertyObject_Short* b) {
        return ShortPropCustomSortProcEx(a, b, Param);
    });
}

// The items are not deleted; whoever calls this must already hold the pointers.
void TPropertyList_Short::ClearListOnly() {
    for (auto& item : FItems) (void)item.release();
    ShrinkToAtMostFour(FItems);
}

void TPropertyList_Short::Clear() {
    FItems.clear();
    ShrinkToAtMostFour(FItems);
}

// Reports a failure as EUniListReadError, where the long list uses EUniListError.
bool TPropertyList_Short::ReserveCapacity(int NewItemCount_ToReserve) {
    return ReserveItems<EUniListReadError>(FItems, NewItemCount_ToReserve);
}

void TPropertyList_Short::ResetCapacity() { FItems.shrink_to_fit(); }

int TPropertyList_Short::IndexOfProperty(const TPropertyObject_Short* Item) const {
    return IndexOfItem(FItems, Item);
}

int TPropertyList_Short::IndexOfID(int32_t ID_) const { return IndexOfItemID(FItems, ID_); }

TPropertyObject_Short* TPropertyList_Short::SearchProperty(int32_t ID_) const {
    int index = IndexOfID(ID_);
    return index >= 0 ? FItems[index].get() : nullptr;
}

TDateTime TPropertyList_Short::MaxItemDate() const {
    TDateTime result = 0.0;
    for (const auto& item : FItems) result = std::max(result, item->LastUpdate());
    return result;
}

namespace {

// Equality of two short values within one family of kinds; other pairs never count.
bool SameValueInFamily(const TPropertyObject_Short* a, const TPropertyObject_Short* b) {
    // The kinds need not be the same, only the family: two texts of different text kinds are equal
    // if their characters are.
    const TPropertyKind ka = a->PropertyKind();
    const TPropertyKind kb = b->PropertyKind();
    if (IsTextKind(ka) && IsTextKind(kb)) {
        auto* ta = dynamic_cast<const TPr_Text_Short*>(a);
        auto* tb = dynamic_cast<const TPr_Text_Short*>(b);
        return ta && tb && ta->Value_Text() == tb->Value_Text();
    }
    if (IsWholeNumberKind(ka) && IsWholeNumberKind(kb)) {
        auto* ia = dynamic_cast<const TPr_CustomNumInteger_Short*>(a);
        auto* ib = dynamic_cast<const TPr_CustomNumInteger_Short*>(b);
        return ia && ib && ia->GetValueAsInteger() == ib->GetValueAsInteger();
    }
    if (IsRealKind(ka) && IsRealKind(kb)) {
        auto* ra = dynamic_cast<const TPr_CustomNumReal_Short*>(a);
        auto* rb = dynamic_cast<const TPr_CustomNumReal_Short*>(b);
        // Exact comparison of doubles: 0.1 + 0.2 does not equal 0.3 here.
        return ra && rb && ra->GetValueAsDouble() == rb->GetValueAsDouble();
    }
    // Date and time are compared only with their own kind, and both conversions must succeed; two
    // values that cannot be converted do not count as equal.
    if ((ka == pkDate && kb == pkDate) || (ka == pkTime && kb == pkTime)) {
        bool okA = false, okB = false;
        double va = a->GetValueAsDouble(okA);
        double vb = b->GetValueAsDouble(okB);
        return okA && okB && va == vb;
    }
    // Flags: CompareValue of the flag kind is exact (0 only for equal values).
    if (ka == pkBoolean && kb == pkBoolean) return a->CompareValue(b) == 0;
    return false;
}

// The value of an integer, real, date or time item as a double; false for every other kind.
bool CalcValueOf(const TPropertyObject_Short* item, double& value) {
    // Accepts null, so the result of SearchProperty can be passed directly. The value may have
    // been written even when the answer is false, so use it only after true.
    if (!item) return false;
    const TPropertyKind k = item->PropertyKind();
    if (!(IsWholeNumberKind(k) || IsRealKind(k) || k == pkDate || k == pkTime)) return false;
    bool success = false;
    value = item->GetValueAsDouble(success);
    return success;
}

}  // namespace

int TPropertyList_Short::CountOfExistingValues(const TPropertyObject_Short* SearchedValue) const {
    if (!SearchedValue) return 0;
    int n = 0;
    for (const auto& item : FItems)
        if (SameValueInFamily(item.get(), SearchedValue)) ++n;
    return n;
}

// ValueToCalc is a running maximum that the caller seeds and carries from list to list. Starting
// at 10, a value of 12 raises it and answers true; a 7 in the next list leaves 12 and answers
// false. A NaN value fails the comparison and changes nothing.
bool TPropertyList_Short::CalcMaxValue(int32_t PropertyID, double& ValueToCalc) const {
    double value = 0.0;
    if (!CalcValueOf(SearchProperty(PropertyID), value) || !(value > ValueToCalc)) return false;
    ValueToCalc = value;
    return true;
}

// The same for the minimum. The seed must not lie below the expected values: with a seed of 0,
// positive values never get in.
bool TPropertyList_Short::CalcMinValue(int32_t PropertyID, double& ValueToCalc) const {
    double value = 0.0;
    if (!CalcValueOf(SearchProperty(PropertyID), value) || !(value < ValueToCalc)) return false;
    ValueToCalc = value;
    return true;
}

// Compares position by position, so the same values in another order are different. Two empty
// lists also answer false.
bool TPropertyList_Short::CompareListValues(const TPropertyList_Short* Source) const {
    if (!Source || Count() == 0 || Count() != Source->Count()) return false;
    for (int i = 0; i < Count(); ++i) {
        const TPropertyObject_Short* own = FItems[i].get();
        const TPropertyObject_Short* other = Source->FItems[i].get();
        // The kind is tested first because CompareValue of the text forms accepts any other text
        // form; without the test, equal texts of different kinds would pass as equal.
        if (own->PropertyKind() != other->PropertyKind() || own->CompareValue(other) != 0) return false;
    }
    return true;
}

void TPropertyList_Short::GetListWithChanges(TPropertyList_Short* Destination, TSearchTyp SearchTyp) const {
    if (!Destination || Destination == this) return;
    for (const auto& item : FItems) {
        if (!item->HasPropertyChanges(SearchTyp)) continue;
        TPropertyObject_Short* copy = Destination->CopyItem(item.get());
        if (!copy) continue;
        // Replaces the definition that CopyItem passed on: a change copy refers to the value it
        // was made from. That value must outlive any use of this pointer.
        copy->SetSourceProperty(item.get());
        if (copy->PropServerInfo() != siOverWriteNewerVersion) copy->SetPropServerInfo(siNone);
    }
}

void TPropertyList_Short::SetNumberValueTest_BySourceProperty(bool NewValue) {
    for (auto& item : FItems)
        if (auto* number = dynamic_cast<TPr_CustomNum_Short*>(item.get()))
            number->SetValueTest_BySourceProperty(NewValue);
}

// A table receives the whole request itself and passes on the filter as well; only links standing
// directly in this list are handled here.
bool TPropertyList_Short::FindAndReplace_LinkDocumentID(uint8_t LinkTyp_, int32_t OldDocumentID_,
                                                        int32_t NewDocumentID_, int32_t OldDocumentID2_,
                                                        int32_t NewDocumentID2_, bool SetStatus_Changed,
                                                        bool EditOnlyNotServerSavedProps) {
    bool replaced = false;
    for (auto& item : FItems) {
        if (auto* table = dynamic_cast<TPr_Table_Short*>(item.get()))
            replaced |= table->FindAndReplace_LinkDocumentID(LinkTyp_, OldDocumentID_, NewDocumentID_,
                                                             OldDocumentID2_, NewDocumentID2_, SetStatus_Changed,
                                                             EditOnlyNotServerSavedProps);
        if (item->PropertyKind() != pkLink || SkipNotNew(item.get(), EditOnlyNotServerSavedProps)) continue;
        if (auto* link = dynamic_cast<TPr_Link_Short*>(item.get()))
            replaced |= ReplaceLinkDocumentID(link, LinkTyp_, OldDocumentID_, NewDocumentID_, OldDocumentID2_,
                                              NewDocumentID2_, SetStatus_Changed);
    }
    return replaced;
}

// Tables are walked row by row here, each row running this replacement for its own items. As in
// the long list, the filter flag precedes the change flag, the reverse of
// FindAndReplace_LinkDocumentID.
bool TPropertyList_Short::FindAndReplace_LinkName(uint8_t _LinkTyp, int32_t _DocumentID, int32_t _DocumentID2,
                                                  const std::string& _NewLinkCaption,
                                                  bool ReplaceNameOnlyInNotServerSavedProps,
                                                  bool SetStatus_Changed) {
    bool replaced = false;
    for (auto& item : FItems) {
        if (auto* table = dynamic_cast<TPr_Table_Short*>(item.get()))
            for (int r = 0; r < table->RowCount(); ++r)
                replaced |= table->GetRow(r)->FindAndReplace_LinkName(_LinkTyp, _DocumentID, _DocumentID2,
                                                                      _NewLinkCaption,
                                                                      ReplaceNameOnlyInNotServerSavedProps,
                                                                      SetStatus_Changed);
        if (item->PropertyKind() != pkLink || SkipNotNew(item.get(), ReplaceNameOnlyInNotServerSavedProps))
            continue;
        if (auto* link = dynamic_cast<TPr_Link_Short*>(item.get()))
            replaced |= ReplaceLinkName(link, _LinkTyp, _DocumentID, _DocumentID2, _NewLinkCaption,
                                        SetStatus_Changed);
    }
    return replaced;
}

// Renumbers every item with OldID, not just the first one.
bool TPropertyList_Short::FindAndReplacePropertyID(int32_t OldID, int32_t NewID, bool SetStatus_Changed) {
    bool replaced = false;
    for (auto& item : FItems) {
        if (item->ID() != OldID) continue;
        item->SetID(NewID);  // the ID setter always marks changed
        if (SetStatus_Changed) item->SetStatus_Changed(true);
        replaced = true;
    }
    return replaced;
}

// The definitions in SourcePropertyList supply the chain of conditions, this list supplies their
// values. Without a definition list, a definition or a condition the property is visible.
bool TPropertyList_Short::IsShortPropertyToView_ByCondition(int32_t PropID,
                                                            const TPropertyList* SourcePropertyList) const {
    if (!SourcePropertyList) return true;
    const TPropertyObject* start = SourcePropertyList->SearchProperty(PropID);
    if (!start) return true;
    int32_t ref = start->SourceConditionPropID();
    if (ref == 0) return true;
    const TPropertyObject* conditionDef = SourcePropertyList->SearchProperty(ref);
    if (!conditionDef || conditionDef == start) return true;
    // Only the first definition has its kind checked here; further along the chain the kind of the
    // stored value decides.
    if (conditionDef->PropertyKind() != pkCondition) return true;
    std::set<const TPropertyObject*> visited{start};
    for (;;) {
        if (!visited.insert(conditionDef).second) return true;
        const TPropertyObject_Short* value = SearchProperty(conditionDef->ID());
        if (value && value->PropertyKind() != pkCondition) return true;
        // A condition without a value in this list hides the property: if property 5 depends on
        // condition 8 and no item here has the ID 8, the answer is false.
        if (!value || IsBitSet(value->PropStatus, 1) || IsBitSet(value->PropStatus, 2)) return false;
        auto* condition = dynamic_cast<const TPr_Condition_Short*>(value);
        if (condition && !condition->Value_Condition() && !condition->Status_Deleted()) return false;
        int32_t next = conditionDef->SourceConditionPropID();
        if (next == 0) return true;
        const TPropertyObject* nextDef = SourcePropertyList->SearchProperty(next);
        // A missing definition, or a chain that leads back to the property it started from, ends
        // the walk with visible.
        if (!nextDef || nextDef == start) return true;
        conditionDef = nextDef;
    }
}

namespace {

// Binds a short table that survived the binding to its definition, row by row. False when the
// binding failed and the user chose to delete the table.
template <typename AskDelete>
bool BindTableValue(TPropertyObject_Short* item, AskDelete askDelete) {
    // True means that the item may stay. Items that are no tables and tables without a definition
    // pass without a question, and a table whose rows failed to bind stays unless the user agrees
    // to delete it.
    auto* table = dynamic_cast<TPr_Table_Short*>(item);
    if (!table) return true;
    TPr_Table* definition = table->Definition();
    if (!definition || table->ReferenzUpdate(definition)) return true;
    static const char* const kQuestion = "Soll die fehlerhafte Tabelle des Objektes %s gel\xC3\xB6scht werden?";
    return !askDelete(FormatText(kQuestion, ParentName(item->ParentObject()).c_str()));
}

}  // namespace

// Gives each value its definition from the object type's list. Values that fit none are deleted
// only if the user agrees; otherwise they stay as they are and come up again at the next call.
void TPropertyList_Short::ReferenzUpdate(TPropertyList* ObjectTyp_PropertyList) {
    if (Count() == 0 || !ObjectTyp_PropertyList) return;
    const bool ask = UniListSwitches().ValueMessages;
    const std::string objectName = ParentName(FParentObject);
    const std::string typName = ParentName(ObjectTyp_PropertyList->ParentObject());
    auto askDelete = [&](const std::string& question) {
        // With ValueMessages off no dialog appears and the answer is no, so nothing is deleted
        // silently.
        return ask && ShowUniListMessage(question, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    int i = 0;
    while (i < Count()) {
        TPropertyObject_Short* item = FItems[i].get();
        const std::string kindName = PropertyKindName(item->PropertyKind());
        bool deleteIt = false;
        if (item->SourceProperty()) {
            auto* definition = dynamic_cast<TPropertyObject*>(item->SourceProperty());
            // Looks for the very object, not for an equal ID. A definition from another list, or a
            // source that is a short property, counts as lost.
            if (definition && ObjectTyp_PropertyList->IndexOfProperty(definition) >= 0) {
                // An item with a negative ID takes over the positive one its definition has since
                // received, for example -3 becomes 120.
                if (item->ID() < 0 && definition->ID() > 0) {
                    // Binding is not an edit: the ID is taken over without a change mark.
                    TChangeMarkGuard guard(item, false);
                    item->SetID(definition->ID());
                }
            } else {
                deleteIt = askDelete(FormatText(kTextReferenzNoDefinition, kindName.c_str(), item->ID(),
                                                objectName.c_str(), typName.c_str()) +
                                     kTextReferenzHint);
            }
        } else if (TPropertyObject* definition = ObjectTyp_PropertyList->SearchProperty(item->ID())) {
            // Binding requires the same kind. The ID alone is not enough, because a definition may
            // carry the ID with a different kind.
            if (definition->PropertyKind() == item->PropertyKind()) {
                item->SetSourceProperty(definition);
            } else {
                const std::string definitionKind = PropertyKindName(definition->PropertyKind());
                deleteIt = askDelete(FormatText(kTextReferenzOtherKind, kindName.c_str(), item->ID(),
                                                objectName.c_str(), typName.c_str(), definitionKind.c_str()) +
                                     kTextReferenzHint);
            }
        } else {
            deleteIt = askDelete(FormatText(kTextReferenzNoDefinition, kindName.c_str(), item->ID(),
                                            objectName.c_str(), typName.c_str()) +
                                 kTextReferenzHint);
        }
        // Runs after the item's own binding, so a table bound just above gets its rows checked
        // too. An item already marked for deletion is skipped and causes no second question.
        if (!deleteIt) deleteIt = !BindTableValue(item, askDelete);
        if (deleteIt) {
            Delete(i, true);
            continue;  // the following item now stands at i
        }
        ++i;
    }
}

// The calls follow the order of the long list, but the list is passed in the fifth argument and
// the fourth is null, which lets a callback tell the two apart.
void TPropertyList_Short::EnumItems(const TUniEnumProc& UniEnumProc, std::string& UniTxt) {
    if (!UniEnumProc) return;
    TUniversalList* owner = FParentObject ? FParentObject->ParentList() : nullptr;
    UniEnumProc(udd_ShortPropertyList_Start, owner, FParentObject, nullptr, this, nullptr, UniTxt);
    for (int i = 0; i < Count(); ++i) {
        TPropertyObject_Short* item = FItems[i].get();
        UniEnumProc(udd_ShortPropertyObject_Start, owner, FParentObject, nullptr, this, item, UniTxt);
        UniEnumProc(udd_ShortPropertyObject_End, owner, FParentObject, nullptr, this, item, UniTxt);
    }
    UniEnumProc(udd_ShortPropertyList_End, owner, FParentObject, nullptr, this, nullptr, UniTxt);
}
