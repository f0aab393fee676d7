#include "UniversalList.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ComparePredicates.h"
#include "NumberLists.h"
#include "PropertyKinds.h"
#include "PropertyLists.h"
#include "TextCompare.h"
#include "UniErrors.h"

namespace {

// The run of this thread (TUniversalList::TAutoIDRun): for the last few lists walked, what the
// walk of FindNextFreeID would find there now (the highest ID2 and the smallest ID of it).
struct TAutoIDMemo {
    const TUniversalList* root = nullptr;
    int32_t id = 0;
    uint8_t id2 = 0;
};
struct TAutoIDRunState {
    int depth = 0;  // runs alive on this thread
    TAutoIDMemo memos[4];
    int next = 0;  // the slot the next new list takes
};
thread_local TAutoIDRunState tAutoID;

// The walk's rule for one more object.
void TakeIntoAccount(int32_t id, uint8_t id2, int32_t& candidate, uint8_t& candidate2) {
    if (id2 == candidate2) {
        candidate = std::min(candidate, id);
    } else if (id2 > candidate2) {
        candidate = id;
        candidate2 = id2;
    }
}

void PrefetchObject(const TUniversalObject* object) {
    const char* bytes = reinterpret_cast<const char*>(object);
    for (size_t offset = 0; offset < sizeof(TUniversalObject); offset += 64) __builtin_prefetch(bytes + offset);
}

bool IsBelow(const TUniversalList* list, const TUniversalList* root) {
    for (;;) {
        if (list == root) return true;
        const TUniversalObject* parent = list->ParentObject();
        if (!parent || !parent->ParentList()) return false;
        list = parent->ParentList();
    }
}

TAutoIDMemo* MemoOf(const TUniversalList* list) {
    for (TAutoIDMemo& m : tAutoID.memos)
        if (m.root == list) return &m;
    return nullptr;
}

}  // namespace

TUniversalList::TAutoIDRun::TAutoIDRun() {
    if (tAutoID.depth++ == 0) ForgetAutoIDRun();
}

TUniversalList::TAutoIDRun::~TAutoIDRun() {
    if (--tAutoID.depth == 0) ForgetAutoIDRun();
}

void TUniversalList::ForgetAutoIDRun() {
    for (TAutoIDMemo& m : tAutoID.memos) m = TAutoIDMemo{};
}

TUniversalList::TUniversalList(TUniversalObject* ParentObject_) : FParentObject(ParentObject_) { Clear(); }

TUniversalList::~TUniversalList() {
    if (tAutoID.depth > 0) ForgetAutoIDRun();  // a list of the same address must not inherit it
    FListStatus = lsDestroying;
    for (TUniversalObject* item : FItems) delete item;
}

void TUniversalList::Clear() {
    if (!FItems.empty()) ForgetAutoIDRun();
    // Detach first: an object's destructor must not find itself in a list being emptied.
    std::vector<TUniversalObject*> items;
    items.swap(FItems);
    for (TUniversalObject* item : items) delete item;
    ClearListOnly();
}

void TUniversalList::ClearListOnly() {
    if (!FItems.empty()) ForgetAutoIDRun();
    DeInitializeSearchNext();  // the cursor must not outlive the objects it points to
    FItems.clear();
    if (FItems.capacity() > 4) FItems.shrink_to_fit();
    LastUpdate = kDefaultUpdateDate;
    UpdateNr = 0;
    ZuordnungNr = 0;
    SuperProtection = false;
}

int32_t TUniversalList::GetParentID() const { return FParentObject ? FParentObject->ID() : 0; }
uint8_t TUniversalList::GetParentID2() const { return FParentObject ? FParentObject->ID2() : 0; }

TUniversalObject* TUniversalList::GetItem(int Index) const {
    if (!CheckIndex(Index, Count() - 1)) return nullptr;
    return FItems[Index];
}

TUniversalObject* TUniversalList::AppendSlot(TUniversalObject* item) {
    if (FItems.size() == FItems.capacity()) FItems.reserve(FItems.size() + (FItems.size() <= 15 ? 4 : 8));
    FItems.push_back(item);
    item->SetInternListIndex(Count() - 1);
    if (tAutoID.depth > 0) {
        // An object that brings objects of its own is not followed.
        const bool bringsChildren = item->ChildList() && item->ChildList()->Count() > 0;
        for (TAutoIDMemo& m : tAutoID.memos) {
            if (!m.root || !IsBelow(this, m.root)) continue;
            if (bringsChildren)
                m = TAutoIDMemo{};
            else
                TakeIntoAccount(item->ID(), item->ID2(), m.id, m.id2);
        }
    }
    return item;
}

TUniversalObject* TUniversalList::NewItem(int32_t ID_, uint8_t ID2_, int32_t TypID_,
                                          const std::string& Name_) {
    auto* item = new TUniversalObject(ID_, ID2_, TypID_, GetParentID(), GetParentID2(), Name_, this);
    return AppendSlot(item);
}

TUniversalObject* TUniversalList::NewItem(TUniversalList* ListForStartAutoIDSearch, int32_t TypID_,
                                          const std::string& Name_) {
    int32_t id = 0;
    uint8_t id2 = 0;
    (ListForStartAutoIDSearch ? ListForStartAutoIDSearch : TopList())->FindNextFreeID(id, id2);
    return NewItem(id, id2, TypID_, Name_);
}

TUniversalObject* TUniversalList::Add(TUniversalObject* Item, bool ChangeParentList) {
    if (!Item) return nullptr;
    AppendSlot(Item);
    if (ChangeParentList) Item->SetParentList(this);
    return Item;
}

bool TUniversalList::Insert(int Index, TUniversalObject* Item) {
    if (!Item || !CheckIndex(Index, Count())) return false;
    ForgetAutoIDRun();
    FItems.insert(FItems.begin() + Index, Item);
    for (int i = Index; i < Count(); ++i) FItems[i]->SetInternListIndex(i);
    return true;
}

TUniversalObject* TUniversalList::CopyItem(const TUniversalObject* ItemToCopy, bool CopyProperties,
                                           bool CopyChildLists, int MaxChildLevel) {
    if (!ItemToCopy) return nullptr;
    TUniversalObject* copy = NewItem(0, 0, 0, std::string());
    copy->Assign(ItemToCopy, CopyProperties, CopyChildLists, MaxChildLevel);
    return copy;
}

void TUniversalList::Assign(const TUniversalList* Source, bool OnlyOneLevel, bool CopyProperties,
                            int MaxChildLevel, bool OnlyAppendNewItems) {
    if (!OnlyAppendNewItems) Clear();
    if (!Source || Source == this || Source->Count() == 0) return;
    ReserveCapacity(Source->Count());
    const bool copyChildren = !OnlyOneLevel && MaxChildLevel != 1;
    const int level = MaxChildLevel > 1 ? MaxChildLevel - 1 : 0;
    for (TUniversalObject* item : Source->FItems) CopyItem(item, CopyProperties, copyChildren, level);
}

bool TUniversalList::CopyRetureItems(const TUniversalObject* Item, bool CopyProperties,
                                     TUniversalList* DestinationList) const {
    if (!DestinationList) return false;
    DestinationList->Clear();
    if (!Item) return true;
    std::vector<const TUniversalObject*> path;
    for (const TUniversalObject* o = Item; o; o = o->ParentList() ? o->ParentList()->ParentObject() : nullptr)
        path.push_back(o);
    TUniversalList* target = DestinationList;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        TUniversalObject* copy = target->CopyItem(*it, CopyProperties, false, 0);
        if (*it != Item) target = copy->PrepareChildList();
    }
    return true;
}

bool TUniversalList::Delete(int Index, bool DoFree) {
    if (!CheckIndex(Index, Count() - 1)) return false;
    ForgetAutoIDRun();
    TUniversalObject* item = FItems[Index];
    FItems.erase(FItems.begin() + Index);
    for (int i = Index; i < Count(); ++i) FItems[i]->SetInternListIndex(i);
    if (DoFree) {
        item->SetParentList(nullptr);  // its destructor must not look for it here again
        delete item;
    }
    return true;
}

int TUniversalList::Remove_Objekt(TUniversalObject* Item, bool DoFree) {
    const int index = IndexOfObject(Item);
    if (index >= 0) Delete(index, DoFree);
    return index;
}

int TUniversalList::Remove(int32_t ID_, uint8_t ID2_, int32_t TypID_, bool DoFree) {
    TUniversalObject* found = SearchObject(ID_, ID2_, TypID_, false);
    if (!found || !found->ParentList()) return -1;
    return found->ParentList()->Remove_Objekt(found, DoFree);
}

bool TUniversalList::Exchange(int Index1, int Index2) {
    if (!CheckIndex(Index1, Count() - 1) || !CheckIndex(Index2, Count() - 1)) return false;
    std::swap(FItems[Index1], FItems[Index2]);
    FItems[Index1]->SetInternListIndex(Index1);
    FItems[Index2]->SetInternListIndex(Index2);
    return true;
}

bool TUniversalList::Exchange(TUniversalObject* Object1, TUniversalObject* Object2) {
    const int i1 = IndexOfObject(Object1), i2 = IndexOfObject(Object2);
    if (i1 < 0 || i2 < 0) return false;
    return Exchange(i1, i2);
}

void TUniversalList::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex || !CheckIndex(CurIndex, Count() - 1) || !CheckIndex(NewIndex, Count() - 1))
        return;
    TUniversalObject* item = FItems[CurIndex];
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, item);
    for (int i = std::min(CurIndex, NewIndex); i <= std::max(CurIndex, NewIndex); ++i)
        FItems[i]->SetInternListIndex(i);
}

bool TUniversalList::MoveObjectIntoOtherChildList(TUniversalObject* ObjectToMove,
                                                  TUniversalList* DestinationChildList) {
    if (!ObjectToMove || !DestinationChildList) return false;
    ForgetAutoIDRun();
    TUniversalList* source = ObjectToMove->ParentList();
    if (!source || source == DestinationChildList) return false;
    source->Remove_Objekt(ObjectToMove, false);
    if (source->ParentObject()) source->ParentObject()->SetChildsExists(source->Count() > 0);
    DestinationChildList->Add(ObjectToMove, true);
    ObjectToMove->SetStatus_Moved(true);
    ObjectToMove->SetStatus_Changed(true);
    ObjectToMove->SetParentID(DestinationChildList->GetParentID());
    ObjectToMove->SetParentID2(DestinationChildList->GetParentID2());
    if (DestinationChildList->ParentObject()) DestinationChildList->ParentObject()->SetChildsExists(true);
    return true;
}

bool TUniversalList::ReserveCapacity(int NewItemCount_ToReserve) {
    if (NewItemCount_ToReserve <= 0) return false;
    const size_t wanted = FItems.size() + static_cast<size_t>(NewItemCount_ToReserve);
    try {
        if (FItems.capacity() < wanted) FItems.reserve(wanted);
    } catch (const std::exception& e) {
        ReportUniListError<EUniListError>(e.what());
        return false;
    }
    return true;
}

void TUniversalList::ResetAllCapacity(bool WithProps) {
    FItems.shrink_to_fit();
    for (TUniversalObject* item : FItems) {
        if (item->ChildList()) item->ChildList()->ResetAllCapacity(WithProps);
        if (!WithProps) continue;
        if (item->Props()) item->Props()->ResetCapacity();
        if (item->ShortProps()) item->ShortProps()->ResetCapacity();
        if (item->Refs()) item->Refs()->ResetCapacity();
    }
}

// ---- access

int TUniversalList::IndexOfObject(const TUniversalObject* UniObject) const {
    if (!UniObject) return -1;
    const int hint = UniObject->InternListIndex();
    if (hint >= 0 && hint < Count() && FItems[hint] == UniObject) return hint;
    for (int i = 0; i < Count(); ++i) {
        if (FItems[i] == UniObject) {
            // Refreshing the hint stores the same value whichever reader does it.
            const_cast<TUniversalObject*>(UniObject)->SetInternListIndex(i);
            return i;
        }
    }
    return -1;
}

int TUniversalList::IndexOfName(const std::string& Item_Name) const {
    const std::string wanted = UpperAsciiLetters(Item_Name);
    for (int i = 0; i < Count(); ++i)
        if (UpperAsciiLetters(FItems[i]->Name()) == wanted) return i;
    return -1;
}

int TUniversalList::IndexOfID(int32_t ID_, uint8_t ID2_) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[i]->ID() == ID_ && FItems[i]->ID2() == ID2_) return i;
    return -1;
}

std::string TUniversalList::NameOfTypID(int32_t TypID_, bool OnlyOneLevel) const {
    const TUniversalObject* o = SearchObjectByTypID(TypID_, OnlyOneLevel);
    return o ? o->Name() : std::string();
}

int32_t TUniversalList::TypIDOfName(const std::string& Name_, bool OnlyOneLevel) const {
    const TUniversalObject* o = SearchObjectByName(Name_, OnlyOneLevel, false);
    return o ? o->TypID() : -1;
}

TUniversalList* TUniversalList::TopList() {
    TUniversalList* list = this;
    while (list->FParentObject && list->FParentObject->ParentList()) list = list->FParentObject->ParentList();
    return list;
}

const TUniversalList* TUniversalList::TopList() const { return const_cast<TUniversalList*>(this)->TopList(); }

TUniversalObject* TUniversalList::TopItem() const {
    const TUniversalList* top = TopList();
    return top->Count() > 0 ? top->FItems.front() : nullptr;
}

TUniversalObject* TUniversalList::LastItem() const { return Count() > 0 ? FItems.back() : nullptr; }

int TUniversalList::Level() const {
    int level = 1;
    for (const TUniversalList* l = this; l->FParentObject && l->FParentObject->ParentList();
         l = l->FParentObject->ParentList())
        ++level;
    return level;
}

int TUniversalList::MaxLevel() const {
    int deepest = Count() > 0 ? Level() : 1;
    for (const TUniversalObject* item : FItems)
        if (item->ChildList()) deepest = std::max(deepest, item->ChildList()->MaxLevel());
    return deepest;
}

int TUniversalList::CountOfAllObjects() const {
    int count = Count();
    for (const TUniversalObject* item : FItems)
        if (item->ChildList()) count += item->ChildList()->CountOfAllObjects();
    return count;
}

TDateTime TUniversalList::MaxItemDate(bool TestOnlyObjects, bool OnlyOneLevel) const {
    TDateTime latest = 0.0;
    for (const TUniversalObject* item : FItems) {
        latest = std::max(latest, item->LastUpdate());
        if (!TestOnlyObjects) {
            if (item->Props()) latest = std::max(latest, item->Props()->MaxItemDate());
            if (item->ShortProps()) latest = std::max(latest, item->ShortProps()->MaxItemDate());
        }
        if (!OnlyOneLevel && item->ChildList())
            latest = std::max(latest, item->ChildList()->MaxItemDate(TestOnlyObjects, false));
    }
    return latest;
}

TDateTime TUniversalList::MaxItemDateByParent(int32_t ParentID_) const {
    TDateTime latest = 0.0;
    for (const TUniversalObject* item : FItems) {
        if (item->ParentID() == ParentID_) latest = std::max(latest, item->LastUpdate());
        if (item->ChildList()) latest = std::max(latest, item->ChildList()->MaxItemDateByParent(ParentID_));
    }
    return latest;
}

bool TUniversalList::GetParentOfParent_ObjectList(TUniversalObject* StartObject_,
                                                  TUniversalList* ParentOfParentList_,
                                                  bool StartAtTopList) const {
    if (!StartObject_ || !ParentOfParentList_) return false;
    ParentOfParentList_->Clear();
    std::vector<TUniversalObject*> owners;
    for (TUniversalList* l = StartObject_->ParentList(); l && l->ParentObject();
         l = l->ParentObject()->ParentList())
        owners.push_back(l->ParentObject());
    if (StartAtTopList) std::reverse(owners.begin(), owners.end());
    for (TUniversalObject* o : owners) ParentOfParentList_->Add(o, false);
    return true;
}

void TUniversalList::GetAllTypID(TIntegerList* TypIDList, bool OnlyOneLevel) const {
    if (!TypIDList) return;
    TypIDList->Clear();
    TypIDList->SetDuplicates(false);
    FindFirst(
        [TypIDList](const TUniversalObject& o) {
            TypIDList->NewItem(o.TypID());
            return false;
        },
        OnlyOneLevel);
}

// ---- searches

TUniversalObject* TUniversalList::FindFirst(const std::function<bool(const TUniversalObject&)>& matches,
                                            bool OnlyOneLevel) const {
    for (TUniversalObject* item : FItems) {
        if (matches(*item)) return item;
        if (!OnlyOneLevel && item->ChildList())
            if (TUniversalObject* found = item->ChildList()->FindFirst(matches, false)) return found;
    }
    return nullptr;
}

TUniversalObject* TUniversalList::SearchObject(int32_t ID_, uint8_t ID2_, int32_t TypID_,
                                               bool OnlyOneLevel) const {
    return FindFirst(
        [&](const TUniversalObject& o) { return o.ID() == ID_ && o.ID2() == ID2_ && o.TypID() == TypID_; },
        OnlyOneLevel);
}
TUniversalObject* TUniversalList::SearchObjectByID(int32_t ID_, uint8_t ID2_, bool OnlyOneLevel) const {
    return FindFirst([&](const TUniversalObject& o) { return o.ID() == ID_ && o.ID2() == ID2_; },
                     OnlyOneLevel);
}
TUniversalObject* TUniversalList::SearchObjectByParentID(int32_t ParentID_, uint8_t ParentID2_,
                                                         bool OnlyOneLevel) const {
    return FindFirst(
        [&](const TUniversalObject& o) { return o.ParentID() == ParentID_ && o.ParentID2() == ParentID2_; },
        OnlyOneLevel);
}
TUniversalObject* TUniversalList::SearchObjectByParent(int32_t ParentID_, uint8_t ParentID2_, int32_t TypID_,
                                                       bool OnlyOneLevel) const {
    return FindFirst(
        [&](const TUniversalObject& o) {
            return o.ParentID() == ParentID_ && o.ParentID2() == ParentID2_ && o.TypID() == TypID_;
        },
        OnlyOneLevel);
}
TUniversalObject* TUniversalList::SearchObjectByTypID(int32_t TypID_, bool OnlyOneLevel) const {
    return FindFirst([&](const TUniversalObject& o) { return o.TypID() == TypID_; }, OnlyOneLevel);
}
TUniversalObject* TUniversalList::SearchObjectBySecurityValue(int32_t SecurityValue_,
                                                              bool OnlyOneLevel) const {
    return FindFirst([&](const TUniversalObject& o) { return o.SecurityValue() == SecurityValue_; },
                     OnlyOneLevel);
}
TUniversalObject* TUniversalList::SearchObjectBySortOrder(int32_t SortOrder_, bool OnlyOneLevel) const {
    return FindFirst([&](const TUniversalObject& o) { return o.SortOrder() == SortOrder_; }, OnlyOneLevel);
}
TUniversalObject* TUniversalList::SearchObjectByZuordnungNr(int32_t Zuordnung_Nr, bool OnlyOneLevel) const {
    return FindFirst([&](const TUniversalObject& o) { return o.ZuordnungNr() == Zuordnung_Nr; },
                     OnlyOneLevel);
}
TUniversalObject* TUniversalList::SearchObjectByImageIndex(uint16_t ImageIndex_, bool OnlyOneLevel) const {
    return FindFirst([&](const TUniversalObject& o) { return o.ImageIndex() == ImageIndex_; }, OnlyOneLevel);
}
TUniversalObject* TUniversalList::SearchObjectBySelectedIndex(uint16_t SelectedIndex_,
                                                              bool OnlyOneLevel) const {
    return FindFirst([&](const TUniversalObject& o) { return o.SelectedIndex() == SelectedIndex_; },
                     OnlyOneLevel);
}
TUniversalObject* TUniversalList::SearchObjectByData(const void* Data_, bool OnlyOneLevel) const {
    return FindFirst([&](const TUniversalObject& o) { return o.Data() == Data_; }, OnlyOneLevel);
}

namespace {

bool NamesEqual(const std::string& a, const std::string& loweredWanted, const std::string& wanted,
                bool compareLowerCase) {
    return compareLowerCase ? LowerCaseText(a) == loweredWanted : a == wanted;
}

}  // namespace

TUniversalObject* TUniversalList::SearchObjectByName(const std::string& Item_Name, bool OnlyOneLevel,
                                                     bool CompareLowerCase) const {
    if (Count() == 0) return nullptr;
    const std::string lowered = CompareLowerCase ? LowerCaseText(Item_Name) : std::string();
    return FindFirst(
        [&](const TUniversalObject& o) { return NamesEqual(o.Name(), lowered, Item_Name, CompareLowerCase); },
        OnlyOneLevel);
}

TUniversalObject* TUniversalList::SearchObjectByNameAndParentID(const std::string& Item_Name,
                                                                int32_t Item_ParentID, bool OnlyOneLevel,
                                                                bool CompareLowerCase) const {
    const std::string lowered = CompareLowerCase ? LowerCaseText(Item_Name) : std::string();
    return FindFirst(
        [&](const TUniversalObject& o) {
            return o.ParentID() == Item_ParentID &&
                   NamesEqual(o.Name(), lowered, Item_Name, CompareLowerCase);
        },
        OnlyOneLevel);
}

TUniversalObject* TUniversalList::SearchObjectByNameAndSelectedIndex(const std::string& Item_Name,
                                                                     uint16_t Item_SelectedIndex,
                                                                     bool OnlyOneLevel,
                                                                     bool CompareLowerCase) const {
    const std::string lowered = CompareLowerCase ? LowerCaseText(Item_Name) : std::string();
    return FindFirst(
        [&](const TUniversalObject& o) {
            return o.SelectedIndex() == Item_SelectedIndex &&
                   NamesEqual(o.Name(), lowered, Item_Name, CompareLowerCase);
        },
        OnlyOneLevel);
}

TUniversalObject* TUniversalList::SearchObjectByRef(const TPropertyList_Short* Ref_,
                                                    bool OnlyOneLevel) const {
    if (!Ref_ || Ref_->Count() == 0) return nullptr;
    return FindFirst(
        [&](const TUniversalObject& o) {
            const TPropertyList_Short* refs = o.Refs();
            if (!refs || refs->Count() < Ref_->Count()) return false;
            for (int j = 0; j < Ref_->Count(); ++j)
                if (!ReferenceEntryMatches(Ref_->GetItem(j), refs->GetItem(j))) return false;
            return true;
        },
        OnlyOneLevel);
}

TPropertyObject* TUniversalList::SearchPropertyByName(const std::string& PropertyName_,
                                                      bool OnlyOneLevel) const {
    TPropertyObject* result = nullptr;
    FindFirst(
        [&](const TUniversalObject& o) {
            result = o.SearchPropertyByName(PropertyName_);
            return result != nullptr;
        },
        OnlyOneLevel);
    return result;
}

TPropertyObject* TUniversalList::SearchPropertyByID(int32_t TypID_, int32_t PropID_,
                                                    bool OnlyOneLevel) const {
    TPropertyObject* result = nullptr;
    FindFirst(
        [&](const TUniversalObject& o) {
            if (o.TypID() == TypID_) result = o.SearchPropertyByID(PropID_);
            return result != nullptr;
        },
        OnlyOneLevel);
    return result;
}

TPropertyObject_Short* TUniversalList::SearchShortPropertyByID(int32_t TypID_, int32_t PropID_,
                                                               bool OnlyOneLevel, bool UseTypID) const {
    // At this list's level the type counts only with UseTypID; below it, always.
    for (TUniversalObject* item : FItems) {
        if (!UseTypID || item->TypID() == TypID_)
            if (TPropertyObject_Short* p = item->SearchShortPropertyByID(PropID_)) return p;
        if (!OnlyOneLevel && item->ChildList())
            if (TPropertyObject_Short* p =
                    item->ChildList()->SearchShortPropertyByID(TypID_, PropID_, false, true))
                return p;
    }
    return nullptr;
}

// ---- ids and names

void TUniversalList::FindNextFreeID(int32_t& ID_, uint8_t& ID2_) const {
    int32_t candidate = -1;
    uint8_t candidate2 = 0;
    TAutoIDMemo* memo = tAutoID.depth > 0 ? MemoOf(this) : nullptr;
    bool walk = memo == nullptr;
#ifndef NDEBUG
    // Builds with checks compare the remembered answer with the walk now and then (every time
    // would make large runs as slow as without the run).
    thread_local unsigned remembered = 0;
    if (memo && ++remembered % 32 == 0) walk = true;
#endif
    if (!walk) {
        candidate = memo->id;
        candidate2 = memo->id2;
    } else {
        TakeIdsIntoAccount(candidate, candidate2);
        if (memo && (candidate != memo->id || candidate2 != memo->id2)) {
            std::fprintf(stderr, "TAutoIDRun: remembered id %d/%d, the tree says %d/%d\n", memo->id, memo->id2,
                         candidate, candidate2);
            std::abort();
        }
        if (tAutoID.depth > 0 && !memo) {
            memo = &tAutoID.memos[tAutoID.next];
            tAutoID.next = (tAutoID.next + 1) % 4;
            *memo = {this, candidate, candidate2};
        }
    }
    if (candidate == -2147483646 || candidate == INT32_MIN) {
        // The id range of this ID2 is used up: start again one ID2 higher.
        ID_ = -1;
        ID2_ = static_cast<uint8_t>(candidate2 + 1);
        return;
    }
    ID_ = candidate - 1;
    ID2_ = candidate2;
}

void TUniversalList::TakeIdsIntoAccount(int32_t& candidate, uint8_t& candidate2) const {
    // The objects lie wherever the pool put them, mostly out of the cache: asking for those a few
    // places ahead lets their misses overlap instead of coming one after the other.
    constexpr size_t kAhead = 4;
    const size_t count = FItems.size();
    for (size_t i = 0; i < std::min(count, kAhead); ++i) PrefetchObject(FItems[i]);
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) PrefetchObject(FItems[i + kAhead]);
        const TUniversalObject* item = FItems[i];
        TakeIntoAccount(item->ID(), item->ID2(), candidate, candidate2);
        if (const TUniversalList* children = item->ChildList())
            children->TakeIdsIntoAccount(candidate, candidate2);
    }
}

int32_t TUniversalList::FindNextFreeID_OnlyID1() const {
    int32_t id = 0;
    uint8_t id2 = 0;
    FindNextFreeID(id, id2);
    return id;
}

int32_t TUniversalList::FindNextFreeTypID() const {
    int32_t smallest = -1;
    FindFirst(
        [&](const TUniversalObject& o) {
            smallest = std::min(smallest, o.TypID());
            return false;
        },
        false);
    return smallest == INT32_MIN ? smallest : smallest - 1;
}

namespace {

template <typename Taken>
std::string UniqueName(const std::string& curName, bool numberFirst, Taken taken) {
    if (curName.empty()) return {};
    int number = numberFirst ? 1 : 0;
    std::string candidate = numberFirst ? curName + "1" : curName;
    while (taken(candidate)) candidate = curName + std::to_string(++number);
    return candidate;
}

}  // namespace

std::string TUniversalList::FindName_AlsEindeutig(const std::string& CurName, bool OnlyOneLevel,
                                                  bool CompareLowerCase,
                                                  bool MustNumberExtensionToFirstName) const {
    return UniqueName(CurName, MustNumberExtensionToFirstName, [&](const std::string& name) {
        return SearchObjectByName(name, OnlyOneLevel, CompareLowerCase) != nullptr;
    });
}

std::string TUniversalList::FindName_AlsEindeutig_WithParentID(const std::string& CurName,
                                                               int32_t CurParentID, bool OnlyOneLevel) const {
    return UniqueName(CurName, false, [&](const std::string& name) {
        return SearchObjectByNameAndParentID(name, CurParentID, OnlyOneLevel, true) != nullptr;
    });
}

std::string TUniversalList::FindName_AlsEindeutig_WithSelectedIndex(const std::string& CurName,
                                                                    uint16_t CurSelectedIndex,
                                                                    bool OnlyOneLevel) const {
    return UniqueName(CurName, false, [&](const std::string& name) {
        return SearchObjectByNameAndSelectedIndex(name, CurSelectedIndex, OnlyOneLevel, true) != nullptr;
    });
}

// ---- sorting

void TUniversalList::ShellSort(const TUOCustomSortProc& proc, int32_t param) {
    const int n = Count();
    if (n < 2) return;
    for (int gap = n == 2 ? 1 : (n - 1) / 2; gap > 0; gap /= 2) {
        for (int i = 0; i <= n - 1 - gap; ++i) {
            for (int j = i; j >= 0 && proc(FItems[j], FItems[j + gap], param); j -= gap) {
                std::swap(FItems[j], FItems[j + gap]);
                FItems[j]->SetInternListIndex(j);
                FItems[j + gap]->SetInternListIndex(j + gap);
            }
        }
    }
}

void TUniversalList::CustomSort(const TUOCustomSortProc& UOCustomSortProc, bool OnlyOneLevel, int32_t Param) {
    if (!UOCustomSortProc) return;
    if (!OnlyOneLevel)
        for (TUniversalObject* item : FItems)
            if (item->HasObjectChilds(akAll)) item->ChildList()->CustomSort(UOCustomSortProc, false, Param);
    ShellSort(UOCustomSortProc, Param);
}

void TUniversalList::AlphaSort(bool A_to_Z, bool OnlyOneLevel) {
    CustomSort(
        [A_to_Z](TUniversalObject* a, TUniversalObject* b, int32_t) {
            const bool greater = CompareText(a->Name(), b->Name()) > 0;
            return A_to_Z ? greater : !greater;
        },
        OnlyOneLevel, 0);
}

void TUniversalList::SortOrderSort(bool OnlyOneLevel, bool SortAscending) {
    CustomSort(
        [SortAscending](TUniversalObject* a, TUniversalObject* b, int32_t) {
            const bool below = b->SortOrder() < a->SortOrder();
            return SortAscending ? below : !below;
        },
        OnlyOneLevel, 0);
}

void TUniversalList::RefSort(bool OnlyOneLevel) {
    CustomSort([](TUniversalObject* a, TUniversalObject* b,
                  int32_t) { return CompareReferenceLists(a->Refs(), b->Refs()) == 1; },
               OnlyOneLevel, 0);
}

bool TUniversalList::HasListChanges(TSearchTyp SearchTyp, bool TestAllChildLists) const {
    for (const TUniversalObject* item : FItems)
        if (item->HasObjectChanges(SearchTyp, TestAllChildLists, TestAllChildLists)) return true;
    return false;
}

bool TUniversalList::HasListServerInfo(TServerInfos ServerInfos_, bool TestAllChildLists) const {
    for (const TUniversalObject* item : FItems)
        if (item->HasObjectServerInfo(ServerInfos_, TestAllChildLists, TestAllChildLists)) return true;
    return false;
}
