// The property-list operations that exist only for the compound kinds: error reports, drawing
// links, choices and tables, and the image/stream conversion.

#include <algorithm>

#include "NameMatch.h"
#include "PropertyKindsCompound.h"
#include "PropertyKindsLinks.h"
#include "PropertyKindsTable.h"
#include "PropertyLists.h"
#include "PropertyReplacement.h"
#include "RowPropertyList.h"
#include "UniErrors.h"
#include "UniStreamIO.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace {

// Goes through the whole list without stopping at the first hit, so duplicates are replaced too:
// 5, 7, 5 with 5 to 9 becomes 9, 7, 9. The result tells whether the old value was found, so it is
// also true when old and new are equal.
bool ReplaceInList(TIntegerList& list, int32_t oldValue, int32_t newValue) {
    bool replaced = false;
    for (int i = 0; i < list.Count(); ++i) {
        if (list.Values()[static_cast<size_t>(i)] != oldValue) continue;
        list.SetItem(i, newValue);
        replaced = true;
    }
    return replaced;
}

// A template because the long and short lists hold separate link classes with the same accessors.
// Both the graphic type and the drawing ID must match, since the ID is compared only within its
// type. A link that does not match returns before the guard exists and stays untouched.
template <typename TLink>
bool ReplaceGraphicLinkID(TLink* link, uint8_t graphicTyp, int32_t oldID, int32_t newID, bool mark) {
    if (link->GraphicTyp() != graphicTyp || link->ZeichnungsID() != oldID) return false;
    // The guard is built before the setter and lives to the end of the function, so the write
    // falls inside its lifetime. Placed below the setter it would come too late to cover the
    // change.
    TChangeMarkGuard keep(link, mark);
    link->SetZeichnungsID(newID);
    return true;
}

// ZeichnungsID picks the link, and oldID and newID apply to the entries of its construction list.
// The same construction number under another drawing is therefore left alone.
template <typename TLink>
bool ReplaceConstructionIDs(TLink* link, int32_t zeichnungsID, int32_t oldID, int32_t newID, bool mark) {
    if (link->ZeichnungsID() != zeichnungsID) return false;
    TChangeMarkGuard keep(link, mark);
    // The return value is computed while the guard is still alive, so the edits of the list are
    // covered by it as well.
    return ReplaceInList(link->ConstructionIDList(), oldID, newID);
}

// Accepts a null link, which lets the searches pass the result of their dynamic_cast straight in.
// A link can carry several constructions, and a hit anywhere in its list counts, including index
// 0.
template <typename TLink>
bool IsConstructionOf(const TLink* link, int32_t constructionID, int32_t zeichnungsID) {
    return link && link->ZeichnungsID() == zeichnungsID &&
           link->ConstructionIDList().IndexOfNumber(constructionID) >= 0;
}

// Compares the complete construction list, where IsConstructionOf asks for a single member. A null
// link or a null list is no match; CompareList decides when two lists are equal.
template <typename TLink>
bool IsConstructionListOf(const TLink* link, const TIntegerList* list, int32_t zeichnungsID) {
    return link && list && link->ZeichnungsID() == zeichnungsID &&
           link->ConstructionIDList().CompareList(list);
}

}  // namespace

// =============================================================================================
// Long list: choices and tables

TPropertyObject* TPropertyList::SearchPropertyByChooseID(int32_t ChooseID_) const {
    // Looks at the choices that stand directly in this list and returns the first one with the ID.
    // Choices used as table columns are not visited here; SearchPropertyTableByChooseID covers
    // those.
    for (const auto& item : FItems)
        if (auto* choice = dynamic_cast<TPr_Choose*>(item.get());
            choice && choice->ChooseObjectID() == ChooseID_)
            return choice;
    return nullptr;
}

// Asks the header row of each table for a column with this choice ID. The loop does not stop at a
// hit, so with two matching tables the later one is returned, and ColProp belongs to that same
// table. Without a match both the result and ColProp are null, whatever ColProp held before.
TPr_Table* TPropertyList::SearchPropertyTableByChooseID(int32_t ChooseID_, TPropertyObject*& ColProp) const {
    TPr_Table* result = nullptr;
    ColProp = nullptr;
    for (const auto& item : FItems) {
        auto* table = dynamic_cast<TPr_Table*>(item.get());
        if (!table) continue;
        if (TPropertyObject* column = table->HeaderRow()->SearchPropertyByChooseID(ChooseID_)) {
            result = table;
            ColProp = column;
        }
    }
    return result;
}

// =============================================================================================
// Long list: error reports

TPr_Error* TPropertyList::NewError(int32_t FehlerNummer_, uint8_t Schweregrad_, const std::string& Sender_,
                                   uint8_t FehlerObjektOrt_, int32_t FehlerObjektIndex_,
                                   const std::string& FehlermeldungEinfach_,
                                   const std::string& FehlermeldungErweitert_) {
    // The cast covers two failures at once: NewItem giving null and NewItem giving an object of
    // another class. In both cases the caller gets null and no field is written.
    auto* error = dynamic_cast<TPr_Error*>(NewItem(kErrorPropertyID, kErrorPropertyName, pkError));
    if (!error) return nullptr;
    // Each report gets the same property ID and name, so these fields are what tells one from
    // another. GetError relies on FehlerObjektOrt and FehlerObjektIndex for its lookup.
    error->FehlerNummer = FehlerNummer_;
    error->Schweregrad = Schweregrad_;
    error->Sender = Sender_;
    error->FehlerObjektOrt = FehlerObjektOrt_;
    error->FehlerObjektIndex = FehlerObjektIndex_;
    error->FehlermeldungEinfach = FehlermeldungEinfach_;
    error->FehlermeldungErweitert = FehlermeldungErweitert_;
    return error;
}

// Place and index must both match. NewError does not check for an earlier report on the same
// place, so several can exist; the first in list order is returned.
TPr_Error* TPropertyList::GetError(uint8_t FehlerObjektOrt_, int32_t FehlerObjektIndex_) const {
    for (const auto& item : FItems)
        if (auto* e = dynamic_cast<TPr_Error*>(item.get());
            e && e->FehlerObjektOrt == FehlerObjektOrt_ && e->FehlerObjektIndex == FehlerObjektIndex_)
            return e;
    return nullptr;
}

TPr_Error* TPropertyList::GetFirstError() const {
    for (const auto& item : FItems)
        if (auto* e = dynamic_cast<TPr_Error*>(item.get())) return e;
    return nullptr;
}

int TPropertyList::CountOfAllErrorProps() const {
    // Tests the stored kind instead of casting. Each entry is dereferenced without a check, so the
    // list must not contain empty pointers.
    return static_cast<int>(std::count_if(FItems.begin(), FItems.end(),
                                          [](const auto& item) { return item->PropertyKind() == pkError; }));
}

int TPropertyList::Delete_AllErrors() {
    int n = 0;
    // Runs from the end so that a removal shifts only entries already visited. Going forward,
    // deleting index 2 would move the entry at 3 to 2 and the next step would pass over it.
    for (int i = Count() - 1; i >= 0; --i) {
        if (FItems[static_cast<size_t>(i)]->PropertyKind() != pkError) continue;
        Delete(i, true);
        ++n;
    }
    return n;
}

// Hands ownership of the error reports to another list instead of copying them. A null target, or
// this list itself, leaves everything as it is. The scan runs backwards, so the last report is
// handed over first.
void TPropertyList::Move_AllErrors_ToErrorList(TPropertyList* ErrorList) {
    if (!ErrorList || ErrorList == this) return;
    for (int i = Count() - 1; i >= 0; --i) {
        if (FItems[static_cast<size_t>(i)]->PropertyKind() != pkError) continue;
        // After the move the slot holds an empty pointer. It has to be erased before anything else
        // walks the list, because other loops, such as the kind counts, dereference entries
        // unchecked.
        std::unique_ptr<TPropertyObject> error = std::move(FItems[static_cast<size_t>(i)]);
        FItems.erase(FItems.begin() + i);
        if (!ErrorList->Add(std::move(error))) break;  // the memory message has been shown
    }
}

// =============================================================================================
// Drawing links

int TPropertyList::CountOfAllCADConstructions() const {
    return static_cast<int>(std::count_if(FItems.begin(), FItems.end(), [](const auto& item) {
        return item->PropertyKind() == pkGraphicLink;
    }));
}

TPr_GraphicLink* TPropertyList::NewCADConstruction(int32_t ConstructionID_, int32_t ZeichnungsID_) {
    // The link gets a free ID of its own, independent of the construction and drawing numbers.
    // That ID is what FindFirstUnAssignedCADConstruction later looks up in a short list.
    auto* link = dynamic_cast<TPr_GraphicLink*>(NewItem(FindNextFreeID(-1), std::string(), pkGraphicLink));
    if (!link) return nullptr;
    link->SetZeichnungsID(ZeichnungsID_);
    link->SetConstructionID(ConstructionID_);
    return link;
}

TPr_GraphicLink* TPropertyList::FindFirstCADConstruction() const {
    for (const auto& item : FItems)
        if (auto* link = dynamic_cast<TPr_GraphicLink*>(item.get())) return link;
    return nullptr;
}

// A link counts as unassigned when the object's short list has no entry with the same property ID;
// construction and drawing numbers play no part. Null means either that each link has its
// counterpart or that no short list was passed.
TPr_GraphicLink* TPropertyList::FindFirstUnAssignedCADConstruction(
    const TPropertyList_Short* ObjectPropertyList_Short) const {
    if (!ObjectPropertyList_Short) return nullptr;
    for (const auto& item : FItems)
        if (auto* link = dynamic_cast<TPr_GraphicLink*>(item.get());
            link && ObjectPropertyList_Short->IndexOfID(link->ID()) < 0)
            return link;
    return nullptr;
}

// Returns the first link of the given drawing whose construction list contains the number, even if
// that link holds further constructions. Use SearchConstructionByList when the whole set has to
// agree.
TPr_GraphicLink* TPropertyList::SearchConstruction(int32_t ConstructionID_, int32_t ZeichnungsID_) const {
    for (const auto& item : FItems)
        if (auto* link = dynamic_cast<TPr_GraphicLink*>(item.get());
            IsConstructionOf(link, ConstructionID_, ZeichnungsID_))
            return link;
    return nullptr;
}

TPr_GraphicLink* TPropertyList::SearchConstructionByList(const TIntegerList* ConstructionIDList_,
                                                         int32_t ZeichnungsID_) const {
    for (const auto& item : FItems)
        if (auto* link = dynamic_cast<TPr_GraphicLink*>(item.get());
            IsConstructionListOf(link, ConstructionIDList_, ZeichnungsID_))
            return link;
    return nullptr;
}

// Same rule as in the long list, applied to the short link class; both share IsConstructionOf, so
// a change to the matching there affects the two searches alike.
TPropertyObject_Short* TPropertyList_Short::SearchConstruction(int32_t ConstructionID_,
                                                               int32_t ZeichnungsID_) const {
    for (const auto& item : FItems)
        if (auto* link = dynamic_cast<TPr_GraphicLink_Short*>(item.get());
            IsConstructionOf(link, ConstructionID_, ZeichnungsID_))
            return link;
    return nullptr;
}

TPropertyObject_Short* TPropertyList_Short::SearchConstructionByList(const TIntegerList* ConstructionIDList_,
                                                                     int32_t ZeichnungsID_) const {
    for (const auto& item : FItems)
        if (auto* link = dynamic_cast<TPr_GraphicLink_Short*>(item.get());
            IsConstructionListOf(link, ConstructionIDList_, ZeichnungsID_))
            return link;
    return nullptr;
}

// Type 0 serves as a wildcard and counts the links of all graphic types.
// GetSortedCADConstructionList depends on this to learn how many entries it will insert.
int TPropertyList_Short::CADConstructionCount(uint8_t GraphicTyp_) const {
    int n = 0;
    for (const auto& item : FItems)
        if (auto* link = dynamic_cast<TPr_GraphicLink_Short*>(item.get());
            link && (GraphicTyp_ == 0 || link->GraphicTyp() == GraphicTyp_))
            ++n;
    return n;
}

TPr_GraphicLink_Short* TPropertyList_Short::GetFirstGraphicLink(int32_t ZeichnungsID_) const {
    for (const auto& item : FItems)
        if (auto* link = dynamic_cast<TPr_GraphicLink_Short*>(item.get());
            link && link->ZeichnungsID() == ZeichnungsID_)
            return link;
    return nullptr;
}

// Fills Destination with this list's links in ascending Priority and returns their number. 0 means
// there are none, with Destination emptied; -1 means a null or identical destination, or an
// exception. The list passed in loses its previous entries, so it should be one that merely
// borrows objects.
int TPropertyList_Short::GetSortedCADConstructionList(TPropertyList_Short* Destination) const {
    if (!Destination || Destination == this) return -1;
    try {
        // Emptying first also guarantees that Destination holds nothing but links afterwards,
        // which the static_cast in the comparison below requires.
        Destination->ClearListOnly();
        const int count = CADConstructionCount(0);
        if (count == 0) return 0;
        // Reserving room for all links up front means the inserts need no reallocation. An
        // allocation failure therefore shows up here, before any borrowed pointer is wrapped in a
        // unique_ptr.
        Destination->FItems.reserve(static_cast<size_t>(count));
        for (const auto& item : FItems) {
            auto* link = dynamic_cast<TPr_GraphicLink_Short*>(item.get());
            if (!link) continue;
            // Finds the first entry with a strictly greater priority and inserts before it, so
            // equal priorities keep their source order. Links with priorities 2, 1, 2 end up as 1,
            // 2, 2, with the first 2 still ahead of the other.
            auto before =
                std::find_if(Destination->FItems.begin(), Destination->FItems.end(), [&](const auto& d) {
                    return static_cast<TPr_GraphicLink_Short*>(d.get())->Priority() > link->Priority();
                });
            // The destination borrows the objects; its owner releases them with ClearListOnly.
            Destination->FItems.insert(before, std::unique_ptr<TPropertyObject_Short>(link));
        }
        return count;
    } catch (const std::exception&) {
        // ClearListOnly is needed here rather than a normal clear: the entries still belong to the
        // source list, and destroying them would leave that list with dangling pointers.
        Destination->ClearListOnly();
        return -1;
    }
}

// Changes the drawing ID on each link that matches type and old ID, not just on the first. With
// EditOnlyNotServerSavedProps set, SkipNotNew decides which links are left out.
bool TPropertyList::FindAndReplace_GraphicLink_ID(uint8_t _GraphicTyp, int32_t _OldID, int32_t _NewID,
                                                  bool SetStatus_Changed, bool EditOnlyNotServerSavedProps) {
    bool replaced = false;
    for (auto& item : FItems)
        if (auto* link = dynamic_cast<TPr_GraphicLink*>(item.get());
            link && !SkipNotNew(link, EditOnlyNotServerSavedProps))
            replaced |= ReplaceGraphicLinkID(link, _GraphicTyp, _OldID, _NewID, SetStatus_Changed);
    return replaced;
}

bool TPropertyList_Short::FindAndReplace_GraphicLink_ID(uint8_t _GraphicTyp, int32_t _OldID, int32_t _NewID,
                                                        bool SetStatus_Changed,
                                                        bool EditOnlyNotServerSavedProps) {
    bool replaced = false;
    for (auto& item : FItems)
        if (auto* link = dynamic_cast<TPr_GraphicLink_Short*>(item.get());
            link && !SkipNotNew(link, EditOnlyNotServerSavedProps))
            replaced |= ReplaceGraphicLinkID(link, _GraphicTyp, _OldID, _NewID, SetStatus_Changed);
    return replaced;
}

// The drawing ID restricts the search and stays unchanged; what is replaced are construction
// numbers inside the links of that drawing. The result is true if at least one number was
// exchanged.
bool TPropertyList::FindAndReplace_ConstructionIDs(int32_t ZeichnungsID_, int32_t _OldConstrID,
                                                   int32_t _NewConstrID, bool SetStatus_Changed,
                                                   bool EditOnlyNotServerSavedProps) {
    bool replaced = false;
    for (auto& item : FItems)
        if (auto* link = dynamic_cast<TPr_GraphicLink*>(item.get());
            link && !SkipNotNew(link, EditOnlyNotServerSavedProps))
            replaced |=
                ReplaceConstructionIDs(link, ZeichnungsID_, _OldConstrID, _NewConstrID, SetStatus_Changed);
    return replaced;
}

bool TPropertyList_Short::FindAndReplace_ConstructionIDs(int32_t ZeichnungsID_, int32_t _OldConstrID,
                                                         int32_t _NewConstrID, bool SetStatus_Changed,
                                                         bool EditOnlyNotServerSavedProps) {
    bool replaced = false;
    for (auto& item : FItems)
        if (auto* link = dynamic_cast<TPr_GraphicLink_Short*>(item.get());
            link && !SkipNotNew(link, EditOnlyNotServerSavedProps))
            replaced |=
                ReplaceConstructionIDs(link, ZeichnungsID_, _OldConstrID, _NewConstrID, SetStatus_Changed);
    return replaced;
}

// Works on the property page a link refers to, regardless of its graphic type or drawing. A link
// with another page ID is passed over before a guard is created for it.
bool TPropertyList_Short::FindAndReplace_GraphicLinkPropertyPageID(int32_t OldPageID, int32_t NewPageID,
                                                                   bool SetStatus_Changed) {
    bool replaced = false;
    for (auto& item : FItems) {
        auto* link = dynamic_cast<TPr_GraphicLink_Short*>(item.get());
        if (!link || link->LinkPropertyPageID() != OldPageID) continue;
        TChangeMarkGuard keep(link, SetStatus_Changed);
        link->SetLinkPropertyPageID(NewPageID);
        replaced = true;
    }
    return replaced;
}

// =============================================================================================
// Choice search and replace

bool TPropertyList::FindAndReplace_ChooseID(int32_t OldChooseObjectID_, int32_t NewChooseObjectID_,
                                            bool SetStatus_Changed) {
    bool replaced = false;
    for (auto& item : FItems) {
        if (auto* table = dynamic_cast<TPr_Table*>(item.get())) {
            // The columns of a table sit in its header row, so the same request is passed on to
            // it, and its answer is merged into the result.
            replaced |= table->HeaderRow()->FindAndReplace_ChooseID(OldChooseObjectID_, NewChooseObjectID_,
                                                                    SetStatus_Changed);
            continue;
        }
        auto* choice = dynamic_cast<TPr_Choose*>(item.get());
        if (!choice || choice->ChooseObjectID() != OldChooseObjectID_) continue;
        TChangeMarkGuard keep(choice, SetStatus_Changed);
        choice->SetChooseObjectID(NewChooseObjectID_);
        replaced = true;
    }
    return replaced;
}

// Replaces a row ID in the default selections of those choices that use ChooseID_. A choice can
// have several default rows, and each occurrence of the old ID is exchanged.
bool TPropertyList::FindAndReplace_ChooseRowIDValues(int32_t ChooseID_, int32_t TableID_, int32_t OldRowID_,
                                                     int32_t NewRowID_, bool SetStatus_Changed,
                                                     bool EditOnlyNotServerSavedProps) {
    bool replaced = false;
    for (auto& item : FItems) {
        // The filter comes before the table branch, so a table that is skipped takes its columns
        // with it. For tables that pass, the flag is handed down and applied again to each column.
        if (SkipServerSaved(item.get(), EditOnlyNotServerSavedProps)) continue;
        if (auto* table = dynamic_cast<TPr_Table*>(item.get())) {
            replaced |= table->HeaderRow()->FindAndReplace_ChooseRowIDValues(
                ChooseID_, TableID_, OldRowID_, NewRowID_, SetStatus_Changed, EditOnlyNotServerSavedProps);
            continue;
        }
        auto* choice = dynamic_cast<TPr_Choose*>(item.get());
        if (!choice || choice->ChooseObjectID() != ChooseID_) continue;
        try {
            TChangeMarkGuard keep(choice, SetStatus_Changed);
            replaced |= ReplaceInList(choice->DefaultValueIDList(), OldRowID_, NewRowID_);
        } catch (const std::exception&) {
            // A failure skips the rest of this property.
        }
    }
    return replaced;
}

// The short counterpart works on the selected values instead of the defaults. A short choice gets
// its choice ID from the definition it is bound to, so an unbound one must first be bound through
// TypList. Choices already bound are handled even when TypList is null.
bool TPropertyList_Short::FindAndReplace_ChooseRowIDValues(int32_t ChooseID_, int32_t TableID_,
                                                           int32_t OldRowID_, int32_t NewRowID_,
                                                           bool SetStatus_Changed, TUniversalList* TypList,
                                                           bool EditOnlyNotServerSavedProps) {
    bool replaced = false;
    // An index loop with Count() read anew each round, because the binding below can remove
    // entries from the list while it is being walked. Iterators of a range-based loop would not
    // survive that.
    for (int i = 0; i < Count(); ++i) {
        TPropertyObject_Short* item = FItems[static_cast<size_t>(i)].get();
        if (SkipServerSaved(item, EditOnlyNotServerSavedProps)) continue;
        if (auto* table = dynamic_cast<TPr_Table_Short*>(item)) {
            replaced |= table->FindAndReplace_ChooseRowIDValues(ChooseID_, TableID_, OldRowID_, NewRowID_,
                                                                SetStatus_Changed, TypList,
                                                                EditOnlyNotServerSavedProps);
            continue;
        }
        auto* choice = dynamic_cast<TPr_Choose_Short*>(item);
        if (!choice) continue;
        try {
            if (!choice->SourceProperty()) {
                // Bind the owner's values to its type first, so the choice learns its definition.
                TUniversalObject* owner = FParentObject;
                TUniversalObject* typ =
                    owner && TypList ? TypList->SearchObjectByTypID(owner->TypID(), false) : nullptr;
                // Without a type, its property list or the owner's short properties there is
                // nothing to bind to. The choice ID then stays unknown, and the value is left
                // unchanged.
                if (!typ || !typ->Props() || !owner->ShortProps()) continue;
                owner->ShortProps()->ReferenzUpdate(typ->Props());
                // From here on choice may point to a destroyed object, so it is looked up by
                // pointer before any further use. If the choice at index 3 was removed, its
                // successor now stands at 3; stepping back to 2 lets the loop's increment visit
                // it.
                if (IndexOfProperty(choice) < 0) {  // the binding deleted it
                    --i;
                    continue;
                }
            }
            // Read again after the binding, which may have just set it. If it is still null or is
            // not a choice definition, the cast gives null and the item is skipped.
            auto* definition = dynamic_cast<const TPr_Choose*>(choice->SourceProperty());
            if (!definition || definition->ChooseObjectID() != ChooseID_) continue;
            TChangeMarkGuard keep(choice, SetStatus_Changed);
            replaced |= ReplaceInList(choice->ValueIDList(), OldRowID_, NewRowID_);
        } catch (const std::exception&) {
            // A failure skips the rest of this property.
        }
    }
    return replaced;
}

// =============================================================================================
// Image and stream conversion

namespace {

// Replaces each property of one kind by a new one of the other kind at the same position, keeping
// its ID, name and status. The content is transferred by the function passed in. Failures are
// handled per property: the new object is removed, the old one stays, and the loop goes on.
template <typename TFrom, typename TTo>
bool ConvertKind(TPropertyList& list, TPropertyKind from, TPropertyKind to,
                 void (*move)(const TFrom&, TTo&)) {
    bool converted = false;
    // One count is enough for the whole run, since a successful round adds one entry and removes
    // one, and a failed round takes its addition back.
    const int count = list.Count();
    for (int i = 0; i < count; ++i) {
        auto* old = dynamic_cast<TFrom*>(list.GetItem(i));
        // The kind is checked in addition to the cast, because the cast would also accept classes
        // derived from TFrom that carry another kind.
        if (!old || old->PropertyKind() != from) continue;
        TPropertyObject* created = nullptr;
        try {
            created = list.NewItem(old->ID(), old->Name(), to);
            auto* fresh = dynamic_cast<TTo*>(created);
            // Throwing sends a null result or a wrong class through the same clean-up as any other
            // failure, so a wrongly typed entry does not remain in the list.
            if (!fresh) throw std::runtime_error("kind");
            // Brings the new entry from the end to the old one's place, which pushes the old one
            // back by one. For A, B, C with B converted: A, B, C, B' becomes A, B', B, C, and
            // removing B leaves A, B', C.
            list.Move(list.Count() - 1, i);
            move(*old, *fresh);
            fresh->SetExternFormatID(old->ExternFormatID());
            fresh->SetPropSecurityValue(old->PropSecurityValue());
            fresh->SetPropSortOrder(old->PropSortOrder());
            fresh->SetSourceProperty(old->SourceProperty());
            fresh->SetPropServerInfo(old->PropServerInfo());
            fresh->SetLastUpdate(old->LastUpdate());
            fresh->SetUpdateNr(old->UpdateNr());
            fresh->PropStatus = old->PropStatus;
            fresh->SetStatus_Changed(old->Status_Changed());
            fresh->SetStatus_Deleted(old->Status_Deleted());
            fresh->SetStatus_New(old->Status_New());
            fresh->SetEmpty(old->Empty());
            // Set a second time after the other setters, so that the changed flag ends with the
            // old property's value even if one of them touched it.
            fresh->SetStatus_Changed(old->Status_Changed());
            // Must stay the last step: all the lines above read from old, and until this point a
            // failure can still fall back on it.
            list.Remove_ByProperty(old, true);
            converted = true;
        } catch (const std::exception&) {
            // That property stays as it was.
            if (created) list.Remove_ByProperty(created, true);
        }
    }
    return converted;
}

// A missing or empty picture transfers nothing, and the new stream stays as NewItem created it.
// The property is still converted in that case, because ConvertKind does not regard it as a
// failure.
void ImageIntoStream(const TPr_Image& image, TPr_Stream& stream) {
    if (image.Value_Image() && !image.Value_Image()->Empty()) {
        TMemoryStream bytes(image.Value_Image()->Bytes);
        stream.SetValue_Stream(&bytes);
    }
}

void StreamIntoImage(const TPr_Stream& stream, TPr_Image& image) {
    // The stream's bytes are the picture's file: kept as a bitmap unless they say otherwise.
    if (!stream.Value_Stream() || stream.Value_Stream()->Size() == 0) return;
    TUniPicture picture;
    picture.Bytes = ToByteVector(stream.Value_Stream()->Bytes());
    // A JPEG file starts with the bytes FF D8. The size is tested first so that a one-byte stream
    // is not read past its end; FF D8 FF gives gfJpeg, while 42 4D or a single FF gives gfBitmap.
    picture.GraphicFormat =
        picture.Bytes.size() >= 2 && picture.Bytes[0] == 0xFF && picture.Bytes[1] == 0xD8 ? gfJpeg : gfBitmap;
    image.SetValue_Image(&picture);
}

}  // namespace

bool TPropertyList::ConvertPropertyKind_ImagesToStreams() {
    return ConvertKind<TPr_Image, TPr_Stream>(*this, pkImage, pkStream, &ImageIntoStream);
}

bool TPropertyList::ConvertPropertyKind_StreamsToImages() {
    return ConvertKind<TPr_Stream, TPr_Image>(*this, pkStream, pkImage, &StreamIntoImage);
}

// =============================================================================================
// Extended property-name search

bool TPropertyList::SearchPropNameEx(const TUniversalObject* SearchObject, TUniversalList* ResultList,
                                     int& ResultCount, uint16_t ObjectArtAsSelectedIndex,
                                     const TPr_Table* TableProp, bool SearchInTableCols) const {
    if (!SearchObject || !ResultList) return false;
    bool found = false;
    for (const auto& item : FItems) {
        // In this mode the names of direct properties, tables included, are not compared. Each
        // header row is searched by a second call with the flag off, and the table goes along so
        // that the hit can be shown inside it.
        if (SearchInTableCols) {
            if (auto* table = dynamic_cast<const TPr_Table*>(item.get()))
                found |= table->HeaderRow()->SearchPropNameEx(SearchObject, ResultList, ResultCount,
                                                              ObjectArtAsSelectedIndex, table, false);
            continue;
        }
        if (!NameMatches(SearchObject->Name(), item->Name(), SearchObject->ObjectStatus_AsInteger()))
            continue;
        // The parent is what gets listed as the result, so a matching property without one cannot
        // be reported and is not counted.
        TUniversalObject* parent = item->ParentObject();
        if (!parent) continue;
        TUniversalObject* copy = ResultList->CopyItem(parent, false, false, 0);
        if (!copy) continue;
        copy->SetSelectedIndex(ObjectArtAsSelectedIndex);
        TPropertyList* props = copy->PreparePropertyList();
        if (TableProp) {
            auto* tableCopy = dynamic_cast<TPr_Table*>(props->CopyItem(TableProp));
            if (tableCopy) {
                // The copied table brings all its columns along. They are cleared and the matching
                // one is put back, so the result shows the table with the found column alone.
                tableCopy->HeaderRow()->Clear();
                tableCopy->HeaderRow()->CopyItem(item.get());
            }
        } else {
            props->CopyItem(item.get());
        }
        ++ResultCount;
        found = true;
    }
    return found;
}
