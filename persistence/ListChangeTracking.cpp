// Change tracking over a tree: counting and collecting changed objects, the flat search cursor,
// the extended searches with a search object, and the enumeration through a callback.

#include <unordered_set>

#include "ComparePredicates.h"
#include "NameMatch.h"
#include "PropertyKinds.h"
#include "PropertyLists.h"
#include "SaveListWalk.h"
#include "UniSaveList.h"
#include "UniStreamIO.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace {

// Adds the objects of one list and, recursively, of its child lists to the counters. All and the
// three Status counters overlap, whereas an object goes into at most one of the Only counters, the
// first that fits. A new object that is also changed raises StatusNew and StatusChanged, but of
// the Only group just OnlyStatusNew.
void CountStatus(const TUniversalList& list, bool IsTypList, bool belowDeleted, TObjectStatusCounts& c) {
    for (int i = 0; i < list.Count(); ++i) {
        const TUniversalObject* o = list.GetItem(i);
        // A negative number marks an object as new; type lists keep that number in TypID instead
        // of ID.
        const bool isNew = IsTypList ? o->TypID() < 0 : o->ID() < 0;
        ++c.All;
        if (isNew) ++c.StatusNew;
        if (o->Status_Changed()) ++c.StatusChanged;
        if (o->Status_Deleted()) ++c.StatusDeleted;
        if (belowDeleted) {
            ++c.OnlyDeletedChildren;
        } else if (o->Status_Deleted()) {
            ++c.OnlyStatusDeleted;
        } else if (isNew) {
            ++c.OnlyStatusNew;
        } else if (o->Status_Changed()) {
            ++c.OnlyChanged;
        }
        // Once an ancestor is deleted, the flag stays set for the whole branch, however deep,
        // whatever status the objects in between have.
        if (o->ChildList()) CountStatus(*o->ChildList(), IsTypList, belowDeleted || o->Status_Deleted(), c);
    }
}

// A copy of a found object for a result list: no properties, no children.
TUniversalObject* AddResult(TUniversalList* ResultList, const TUniversalObject* o, uint16_t selectedIndex) {
    TUniversalObject* copy = ResultList->CopyItem(o, false, false, 0);
    copy->SetSelectedIndex(selectedIndex);
    // The copy should not bring these two marks along from the found object into the result list.
    copy->SetStatus_Archiv(false);
    copy->SetStatus_X(false);
    return copy;
}

// Compares references entry by entry with a search object. Its Refs hold the wanted values, and
// its Props hold one Boolean per position telling whether that position counts. Bit 8 of its
// status turns the test round, so that each marked entry has to differ. With marks true and false
// and bit 8 set, the first entry must differ and the second is ignored.
bool ReferencesMatch(const TUniversalObject& search, const TUniversalObject& o) {
    const TPropertyList_Short* wanted = search.Refs();
    const TPropertyList* marks = search.Props();
    // A search without wanted values or without marks matches nothing, rather than everything.
    if (!wanted || wanted->Count() == 0 || !marks || marks->Count() == 0) return false;
    const TPropertyList_Short* actual = o.Refs();
    if (!actual || actual->Count() != wanted->Count()) return false;
    const bool mustDiffer = IsBitSet(search.ObjectStatus_AsInteger(), 8);
    for (int i = 0; i < wanted->Count() && i < marks->Count(); ++i) {
        auto* flag = dynamic_cast<const TPr_Boolean*>(marks->GetItem(i));
        // A mark that is not a Boolean property counts as not set, so its position is skipped.
        if (!flag || !flag->Value_Boolean()) continue;
        const bool equal = wanted->GetItem(i)->PropertyKind() == actual->GetItem(i)->PropertyKind() &&
                           wanted->GetItem(i)->CompareValue(actual->GetItem(i)) == 0;
        if (equal == mustDiffer) return false;
    }
    return true;
}

}  // namespace

int TUniversalList::CalcListWithChanges(TSearchTyp SearchTyp) const {
    const std::vector<TUniversalObject*> all = PreOrderObjects(*this);
    // Counts each object for its own changes, wherever it sits in the tree; GetList_With_Changes
    // uses the number to reserve space.
    int n = 0;
    for (const TUniversalObject* o : all)
        if (o->HasObjectChanges(SearchTyp, false, false)) ++n;
    return n;
}

TObjectStatusCounts TUniversalList::CountOfAllObjectStatus(bool IsTypList) const {
    TObjectStatusCounts counts;
    CountStatus(*this, IsTypList, false, counts);
    return counts;
}

namespace {

// Copies changed objects from all levels into one flat destination. Each copy receives only the
// properties that have changes themselves. A max of 0 or less means no limit.
void CollectChanges(const TUniversalList& list, TUniversalSaveList& destination, TSearchTyp searchTyp,
                    int max) {
    for (int i = 0; i < list.Count(); ++i) {
        // Tests the total collected so far, not the number from this level, so a limit reached
        // inside a child list also stops the loops above it.
        if (max > 0 && destination.Count() >= max) return;
        TUniversalObject* o = list.GetItem(i);
        if (o->HasObjectChanges(searchTyp, false, false)) {
            TUniversalSaveObject* copy = destination.CopySaveItem(o, false, false);
            if (const TPropertyList* props = o->Props()) {
                TPropertyList* target = copy->PreparePropertyList();
                for (int p = 0; p < props->Count(); ++p) {
                    TPropertyObject* property = props->GetItem(p);
                    if (property->PropertyKind() == pkError || !property->HasPropertyChanges(searchTyp))
                        continue;
                    if (TPropertyObject* c = target->CopyItem(property)) {
                        // Links the copy to the property it was made from.
                        c->SetSourceProperty(property);
                        // The mark for overwriting a newer version must survive the copying; any
                        // other server information is reset. The object itself gets the same
                        // treatment below.
                        if (c->PropServerInfo() != siOverWriteNewerVersion) c->SetPropServerInfo(siNone);
                    }
                }
            }
            if (o->ShortProps())
                o->ShortProps()->GetListWithChanges(copy->PreparePropertyListShort(), searchTyp);
            if (o->Refs()) {
                // References are handed over as a whole list, not filtered by change. The reset
                // that follows acts on the source's own list, so collecting is not a read-only
                // operation on this tree.
                copy->PrepareRefList(o->Refs());
                o->Refs()->ResetStatus();
            }
            if (copy->ServerInfo() != siOverWriteNewerVersion) copy->SetServerInfo(siNone);
        }
        // Looked at even if the object itself is unchanged, since a change may lie further down.
        // Branches that report none are not entered.
        if (o->ChildList() && o->ChildList()->HasListChanges(searchTyp, true))
            CollectChanges(*o->ChildList(), destination, searchTyp, max);
    }
}

}  // namespace

bool TUniversalList::GetList_With_Changes(TUniversalSaveList* Destination, TSearchTyp SearchTyp,
                                          int MaxSearchItemCount) {
    // This list cannot be its own destination, because the Clear that follows would empty the tree
    // about to be read.
    if (!Destination || Destination == this) return false;
    Destination->Clear();
    const int changed = CalcListWithChanges(SearchTyp);
    // With 50 changed objects and a limit of 20, space for 20 is reserved; without a limit, for
    // all 50.
    const int room = MaxSearchItemCount > 0 ? std::min(changed, MaxSearchItemCount) : changed;
    if (room > 0) Destination->ReserveCapacity(room);
    CollectChanges(*this, *Destination, SearchTyp, MaxSearchItemCount);
    return Destination->Count() > 0;
}

// ------------------------------------------------------------------------------------------------
// Flat search cursor

void TUniversalList::InitializeSearchNext(TSearchTyp SearchTyp, TOrderKind SearchOrderKind_) {
    FSearchCursor = TFlatSearchCursor();
    FSearchCursor.SearchTyp = SearchTyp;
    // A snapshot of pointers taken once: objects added later are not visited, and none of those
    // listed may be destroyed while the search is running.
    FSearchCursor.Objects = PreOrderObjects(*this);
    // Order 0 is a single pass. Order 1 is the first of two passes and leaves out deleted objects;
    // GetNextObject switches to 2 for the second.
    FSearchCursor.Order = SearchOrderKind_ == orDeletedLast ? 1 : 0;
}

// Returns the next object that fits, or null at the end. LastIndex is the position last looked at,
// so the search resumes one behind it. For the objects A, B and C with B deleted, a search with
// orDeletedLast gives A, C, B and then null.
TUniversalObject* TUniversalList::GetNextObject() {
    TFlatSearchCursor& c = FSearchCursor;
    for (;;) {
        const int next = c.LastIndex + 1;
        if (next >= static_cast<int>(c.Objects.size())) {
            if (c.Order == 1) {
                c.Order = 2;  // the second pass returns the deleted objects
                c.LastIndex = -1;
                continue;
            }
            // The cursor empties itself at the end, so another call finds no objects and returns
            // null again.
            DeInitializeSearchNext();
            return nullptr;
        }
        c.LastIndex = next;
        TUniversalObject* o = c.Objects[static_cast<size_t>(next)];
        if (c.SearchTyp != stAll && !o->HasObjectChanges(c.SearchTyp, false, false)) continue;
        if (c.Order == 1 && o->Status_Deleted()) continue;
        if (c.Order == 2 && !o->Status_Deleted()) continue;
        return o;
    }
}

// Called after GetNextObject, moves the cursor past the descendants of the object just returned.
// In pre-order they follow it directly, so the first object with an unknown parent ends the
// branch. For the IDs 1, 2 (parent 1), 3 (parent 2) and 4 (parent 0), standing on 1 skips 2 and 3,
// and 4 comes next. In a two-pass search this affects the current pass only.
void TUniversalList::SkipChildObjects() {
    TFlatSearchCursor& c = FSearchCursor;
    if (c.LastIndex < 0 || c.LastIndex + 1 >= static_cast<int>(c.Objects.size())) return;
    // Descent is judged by ID and ParentID alone.
    std::unordered_set<int32_t> ancestors{c.Objects[static_cast<size_t>(c.LastIndex)]->ID()};
    while (c.LastIndex + 1 < static_cast<int>(c.Objects.size())) {
        const TUniversalObject* next = c.Objects[static_cast<size_t>(c.LastIndex + 1)];
        if (!ancestors.count(next->ParentID())) break;
        // Each skipped object may be a parent itself, so its ID joins the set; otherwise
        // grandchildren would end the loop too early.
        ancestors.insert(next->ID());
        ++c.LastIndex;
    }
}

void TUniversalList::DeInitializeSearchNext() {
    FSearchCursor.Objects.clear();
    FSearchCursor.LastIndex = -1;
}

// ------------------------------------------------------------------------------------------------
// Extended searches

bool TUniversalList::SearchNameEx(const TUniversalObject* SearchObject, TUniversalList* ResultList,
                                  int& ResultCount, uint16_t ObjectArtAsSelectedIndex,
                                  int32_t ObjectZuordnungTyp) const {
    if (!SearchObject || !ResultList) return false;
    // The search object's status bits serve as the options here, both for choosing candidates and
    // for the way names are compared.
    const int32_t options = SearchObject->ObjectStatus_AsInteger();
    const std::vector<TUniversalObject*> all = PreOrderObjects(*this);
    bool found = false;
    for (const TUniversalObject* o : all) {
        const bool ownBit0 = IsBitSet(o->ObjectStatus_AsInteger(), 0);
        // Bit 5 admits objects whose own bit 0 is clear, bit 6 those where it is set. With neither
        // option set, nothing is found.
        const bool wanted = (IsBitSet(options, 5) && !ownBit0) || (ownBit0 && IsBitSet(options, 6));
        if (!wanted || !NameMatches(SearchObject->Name(), o->Name(), options)) continue;
        TUniversalObject* copy = AddResult(ResultList, o, ObjectArtAsSelectedIndex);
        if (ObjectArtAsSelectedIndex == 7) copy->SetTypID(ObjectZuordnungTyp);
        // Added to the caller's count, just as copies are added to a result list that is not
        // cleared first. Several searches can thus fill one list, but the caller must set the
        // starting value.
        ++ResultCount;
        found = true;
    }
    return found;
}

bool TUniversalList::SearchRefEx(const TUniversalObject* SearchObject, TUniversalList* ResultList,
                                 int& ResultCount, uint16_t ObjectArtAsSelectedIndex,
                                 int32_t ObjectZuordnungTyp) const {
    if (!SearchObject || !ResultList) return false;
    const std::vector<TUniversalObject*> all = PreOrderObjects(*this);
    bool found = false;
    for (const TUniversalObject* o : all) {
        if (!ReferencesMatch(*SearchObject, *o)) continue;
        TUniversalObject* copy = AddResult(ResultList, o, ObjectArtAsSelectedIndex);
        // Any index other than 0 assigns the type here, whereas the name search does so for 7
        // only.
        if (ObjectArtAsSelectedIndex != 0) copy->SetTypID(ObjectZuordnungTyp);
        ++ResultCount;
        found = true;
    }
    return found;
}

bool TUniversalList::SearchPropNameEx(const TUniversalObject* SearchObject, TUniversalList* ResultList,
                                      int& ResultCount, uint16_t ObjectArtAsSelectedIndex,
                                      bool SearchInTableCols) const {
    if (!SearchObject || !ResultList) return false;
    const std::vector<TUniversalObject*> all = PreOrderObjects(*this);
    bool found = false;
    // The compound assignment evaluates its right side each time, so the remaining objects are
    // still searched after a first hit.
    for (const TUniversalObject* o : all)
        if (o->Props())
            found |= o->Props()->SearchPropNameEx(SearchObject, ResultList, ResultCount,
                                                  ObjectArtAsSelectedIndex, nullptr, SearchInTableCols);
    return found;
}

// Reports the tree to a callback as nested start and end calls, in a fixed order within each
// object: references, properties, short properties, children. The same text is passed by reference
// through all levels, so the callback can build up its output in it.
void TUniversalList::EnumItems(const TUniListEnumProc& UniEnumProc, bool WithChilds, bool WithProps,
                               std::string& UniTxt) {
    if (!UniEnumProc) return;
    UniEnumProc(udd_UniList_Start, this, nullptr, nullptr, nullptr, nullptr, UniTxt);
    for (int i = 0; i < Count(); ++i) {
        TUniversalObject* o = FItems[static_cast<size_t>(i)];
        UniEnumProc(udd_UniObject_Start, this, o, nullptr, nullptr, nullptr, UniTxt);
        // An empty reference list is passed over entirely, without a start or end call.
        if (o->Refs() && o->Refs()->Count() > 0) {
            UniEnumProc(udd_RefList_Start, this, o, nullptr, o->Refs(), nullptr, UniTxt);
            o->Refs()->EnumItems(UniEnumProc, UniTxt);
            UniEnumProc(udd_RefList_End, this, o, nullptr, o->Refs(), nullptr, UniTxt);
        }
        if (WithProps) {
            if (o->Props()) o->Props()->EnumItems(UniEnumProc, UniTxt);
            if (o->ShortProps()) o->ShortProps()->EnumItems(UniEnumProc, UniTxt);
        }
        // The child list sends its own list start and end, and both fall between the start and end
        // of the object that holds it.
        if (WithChilds && o->ChildList())
            o->ChildList()->EnumItems(UniEnumProc, WithChilds, WithProps, UniTxt);
        UniEnumProc(udd_UniObject_End, this, o, nullptr, nullptr, nullptr, UniTxt);
    }
    UniEnumProc(udd_UniList_End, this, nullptr, nullptr, nullptr, nullptr, UniTxt);
}
