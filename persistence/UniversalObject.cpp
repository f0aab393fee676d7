#include "UniversalObject.h"

#include "PropertyFormat.h"
#include "PropertyKinds.h"
#include "PropertyLists.h"
#include "UniErrors.h"
#include "UniStreamIO.h"
#include "UniversalList.h"

TUniversalObject::TUniversalObject(int32_t ID_, uint8_t ID2_, int32_t TypID_, int32_t ParentID_,
                                   uint8_t ParentID2_, const std::string& Name_, TUniversalList* ParentList_)
    : FName(Name_),
      FID(ID_),
      FID2(ID2_),
      FParentID(ParentID_),
      FParentID2(ParentID2_),
      FTypID(TypID_),
      FParentList(ParentList_) {
    SetStatus_Changed(true);  // a new object reads as changed
}

TUniversalObject::~TUniversalObject() {
    FProps.reset();
    FRefs.reset();
    FChildList.reset();
    FShortProps.reset();
}

void TUniversalObject::Delete() {
    if (FParentList) FParentList->Remove_Objekt(this, false);
    delete this;
}

void TUniversalObject::SetName(const std::string& value) {
    FName = value;
    SetStatus_Changed(true);
}
void TUniversalObject::SetID(int32_t value) {
    TUniversalList::ForgetAutoIDRun();
    FID = value;
    SetStatus_Changed(true);
}
void TUniversalObject::SetID2(uint8_t value) {
    TUniversalList::ForgetAutoIDRun();
    FID2 = value;
    SetStatus_Changed(true);
}
void TUniversalObject::SetParentID(int32_t value) {
    FParentID = value;
    SetStatus_Changed(true);
}
void TUniversalObject::SetParentID2(uint8_t value) {
    FParentID2 = value;
    SetStatus_Changed(true);
}
void TUniversalObject::SetTypID(int32_t value) {
    FTypID = value;
    SetStatus_Changed(true);
}
void TUniversalObject::SetZuordnungNr(int32_t value) {
    FZuordnungNr = value;
    SetStatus_Changed(true);
}
void TUniversalObject::SetSecurityValue(int32_t value) {
    FSecurityValue = value;
    SetStatus_Changed(true);
}
void TUniversalObject::SetSortOrder(int32_t value) {
    if (value == FSortOrder) return;
    FSortOrder = value;
    SetStatus_Changed(true);
}

bool TUniversalObject::IsObjectStatusBitSet(int bit) const { return IsBitSet(FObjectStatus, bit); }
void TUniversalObject::SetObjectStatusBit(int bit, bool on) { SetBit(FObjectStatus, bit, on); }
bool TUniversalObject::StatusBit(TUniObjectStatusBit bit) const { return IsBitSet(FStatusDef, bit); }
void TUniversalObject::SetStatusBit(TUniObjectStatusBit bit, bool on) { SetBit(FStatusDef, bit, on); }

void TUniversalObject::SetStatus_Deleted(bool on) {
    SetStatusBit(sbStatus_Deleted, on);
    if (on) SetStatus_Changed(true);
}

std::unique_ptr<TPropertyList_Short> TUniversalObject::SetRefs(std::unique_ptr<TPropertyList_Short> refs) {
    std::unique_ptr<TPropertyList_Short> old = std::move(FRefs);
    FRefs = std::move(refs);
    return old;
}

TUniversalList* TUniversalObject::PrepareChildList() {
    if (!FChildList) FChildList = std::make_unique<TUniversalList>(this);
    return FChildList.get();
}

void TUniversalObject::AdoptChildList(std::unique_ptr<TUniversalList> list) {
    if (!FChildList) FChildList = std::move(list);
}

TPropertyList* TUniversalObject::PreparePropertyList() {
    if (!FProps) FProps = std::make_unique<TPropertyList>(this);
    return FProps.get();
}

TPropertyList_Short* TUniversalObject::PreparePropertyListShort() {
    if (!FShortProps) FShortProps = std::make_unique<TPropertyList_Short>(this);
    return FShortProps.get();
}

TPropertyList_Short* TUniversalObject::PrepareRefList(const TPropertyList_Short* RefVorlage_) {
    if (!FRefs && RefVorlage_ && RefVorlage_->Count() > 0) {
        FRefs = std::make_unique<TPropertyList_Short>(this);
        for (int i = 0; i < RefVorlage_->Count(); ++i) FRefs->CopyItem(RefVorlage_->GetItem(i));
    }
    return FRefs.get();
}

void TUniversalObject::FreeAndNilChildList() { FChildList.reset(); }
void TUniversalObject::FreeAndNilRefList() { FRefs.reset(); }
void TUniversalObject::FreeAndNilPropertyList() { FProps.reset(); }
void TUniversalObject::FreeAndNilShortPropertyList() { FShortProps.reset(); }

bool TUniversalObject::HasObjectProps() const { return FProps && FProps->Count() > 0; }
bool TUniversalObject::HasObjectShortProps() const { return FShortProps && FShortProps->Count() > 0; }
bool TUniversalObject::HasObjectRefs() const { return FRefs && FRefs->Count() > 0; }

bool TUniversalObject::HasObjectChilds(TAccessKind MinAccessKind) const {
    if (!FChildList || FChildList->Count() == 0) return false;
    if (MinAccessKind == akAll) return true;
    const int kind = MinAccessKind;
    if (kind != akExecute && kind > UniListSwitches().AccessCeiling) return false;
    for (int i = 0; i < FChildList->Count(); ++i)
        if (IsBitSet(FChildList->GetItem(i)->SecurityValue(), kind)) return true;
    return false;
}

TPropertyObject* TUniversalObject::SearchPropertyByName(const std::string& PropertyName_) const {
    if (!FProps || FProps->Count() == 0) return nullptr;
    return FProps->SearchPropertyByName(PropertyName_);
}

TPropertyObject* TUniversalObject::SearchPropertyByID(int32_t PropID_) const {
    if (!FProps || FProps->Count() == 0) return nullptr;
    return FProps->SearchProperty(PropID_);
}

TPropertyObject_Short* TUniversalObject::SearchShortPropertyByID(int32_t PropID_) const {
    if (!FShortProps) return nullptr;
    return FShortProps->SearchProperty(PropID_);
}

std::string TUniversalObject::GetStringValueByPropertyName(const std::string& PropertyName_) const {
    if (!FProps) return {};
    return FProps->GetStringValueByPropertyName(PropertyName_);
}

void TUniversalObject::Assign(const TUniversalObject* Source, bool AssignProps, bool AssignChildList,
                              int MaxChildLevel) {
    if (!Source) {
        Delete();
        return;
    }
    if (Source == this) return;
    FName = Source->FName;
    FID = Source->FID;
    FID2 = Source->FID2;
    FParentID = Source->FParentID;
    FParentID2 = Source->FParentID2;
    FTypID = Source->FTypID;
    FZuordnungNr = Source->FZuordnungNr;
    FSecurityValue = Source->FSecurityValue;
    FLastUpdate = Source->FLastUpdate;
    FUpdateNr = Source->FUpdateNr;
    FData = Source->FData;
    FStatusDef = Source->FStatusDef;
    FServerInfo = Source->FServerInfo;
    FSortOrder = Source->FSortOrder;
    FObjectStatus = Source->FObjectStatus;
    FSelectedIndex = Source->FSelectedIndex;
    FImageIndex = Source->FImageIndex;

    if (AssignProps) {
        if (FProps) FProps->Clear();
        if (Source->HasObjectProps()) PreparePropertyList()->Assign(Source->FProps.get());
        if (FShortProps) FShortProps->Clear();
        if (Source->HasObjectShortProps())
            PreparePropertyListShort()->Assign(Source->FShortProps.get(), false);
    }
    // References travel whatever AssignProps says: they are the object's key.
    FRefs.reset();
    if (Source->FRefs) {
        FRefs = std::make_unique<TPropertyList_Short>(this);
        FRefs->Assign(Source->FRefs.get(), false);
    }
    if (AssignChildList) {
        if (FChildList) FChildList->Clear();
        if (Source->HasObjectChilds(akAll))
            PrepareChildList()->Assign(Source->FChildList.get(), false, AssignProps, MaxChildLevel, false);
    }
}

std::unique_ptr<TUniversalObject> TUniversalObject::DuplicateObject(bool SetParentList,
                                                                    bool WithProps_And_ShortProps,
                                                                    bool WithChildLists) const {
    auto copy = std::make_unique<TUniversalObject>(0, 0, 0, 0, 0, std::string(), nullptr);
    if (SetParentList) copy->FParentList = FParentList;
    copy->Assign(this, WithProps_And_ShortProps, WithChildLists, 0);
    return copy;
}

namespace {

template <typename List>
void ResetAll(List* list) {
    if (!list) return;
    for (int i = 0; i < list->Count(); ++i) list->GetItem(i)->ResetStatus(false, false);
}

constexpr double kFiveSeconds = 5.0 / 86400.0;

}  // namespace

void TUniversalObject::Assign_OnlyNewerData(const TUniversalObject* Source, bool AssignProps,
                                            bool UseLastUpdateTimeProperties,
                                            bool /*UseLastUpdateTimeTables*/, bool ResetStatusAssignedData,
                                            bool AssignData, bool AssignImageIndex, bool& ListObjectChanged,
                                            bool TestOnlyLastUpdate, bool& OnlySecurityChanged) {
    ListObjectChanged = false;
    OnlySecurityChanged = false;
    if (!Source) return;

    bool sourceNewer;
    if (TestOnlyLastUpdate)
        sourceNewer = FLastUpdate < Source->FLastUpdate;
    else if (FUpdateNr < Source->FUpdateNr)
        sourceNewer = true;
    else if (FUpdateNr == Source->FUpdateNr)
        sourceNewer = false;
    else
        sourceNewer = FLastUpdate < Source->FLastUpdate;

    if (sourceNewer && FServerInfo != siOverWriteNewerVersion) {
        ListObjectChanged = true;
        void* data = FData;
        const uint16_t image = FImageIndex, selected = FSelectedIndex;
        Assign(Source, !UseLastUpdateTimeProperties, false, 0);
        if (!AssignData) FData = data;
        if (!AssignImageIndex) {
            FImageIndex = image;
            FSelectedIndex = selected;
        }
        if (ResetStatusAssignedData) {
            ResetStatus(false);
            ResetAll(FRefs.get());
            if (!UseLastUpdateTimeProperties) {
                ResetAll(FProps.get());
                ResetAll(FShortProps.get());
            }
        }
    } else if (!sourceNewer && FUpdateNr == Source->FUpdateNr && FSecurityValue != Source->FSecurityValue) {
        FSecurityValue = Source->FSecurityValue;
        ListObjectChanged = true;
        OnlySecurityChanged = true;
    }

    if (!UseLastUpdateTimeProperties || !AssignProps) return;

    if (Source->FProps) {
        for (int i = 0; i < Source->FProps->Count(); ++i) {
            TPropertyObject* src = Source->FProps->GetItem(i);
            if (src->PropServerInfo() == siError) continue;
            TPropertyObject* own = FProps ? FProps->SearchProperty(src->ID()) : nullptr;
            if (own && own->PropertyKind() != src->PropertyKind()) own = nullptr;
            if (!own) {
                TPropertyObject* copy = PreparePropertyList()->CopyItem(src);
                if (copy && ResetStatusAssignedData) copy->ResetStatus(false, false);
                ListObjectChanged = true;
            } else if (own->PropServerInfo() != siOverWriteNewerVersion &&
                       own->UpdateNr() != src->UpdateNr() && src->LastUpdate() > own->LastUpdate() &&
                       src->PropServerInfo() != siOverWriteNewerVersion) {
                own->Assign(src);
                if (ResetStatusAssignedData) own->ResetStatus(false, false);
                ListObjectChanged = true;
            }
        }
    }
    if (Source->FShortProps) {
        for (int i = 0; i < Source->FShortProps->Count(); ++i) {
            TPropertyObject_Short* src = Source->FShortProps->GetItem(i);
            if (src->PropServerInfo() == siError) continue;
            TPropertyObject_Short* own = FShortProps ? FShortProps->SearchProperty(src->ID()) : nullptr;
            if (own && own->PropertyKind() != src->PropertyKind()) own = nullptr;
            if (!own) {
                TPropertyObject_Short* copy = PreparePropertyListShort()->CopyItem(src);
                if (copy && ResetStatusAssignedData) copy->ResetStatus(false, false);
                ListObjectChanged = true;
                continue;
            }
            if (own->PropServerInfo() == siOverWriteNewerVersion ||
                src->PropServerInfo() == siOverWriteNewerVersion)
                continue;
            bool take = (own->UpdateNr() != src->UpdateNr() && src->LastUpdate() > own->LastUpdate()) ||
                        own->LastUpdate() < src->LastUpdate() - kFiveSeconds;
            if (!take && own->PropertyKind() == pkTable && IsBitSet(own->PropStatus, 9) &&
                !IsBitSet(src->PropStatus, 9) && own->UpdateNr() == src->UpdateNr() &&
                CompareDouble(own->LastUpdate(), src->LastUpdate()) == 0)
                take = true;
            if (take) {
                own->Assign(src);
                if (ResetStatusAssignedData) own->ResetStatus(false, false);
                ListObjectChanged = true;
            }
        }
    }
}

void TUniversalObject::ResetStatus(bool WithProps) {
    for (TUniObjectStatusBit bit :
         {sbStatus_Changed, sbStatus_Deleted, sbStatus_Moved, sbStatus_NameChanged, sbParentObjStatusDeleted})
        SetStatusBit(bit, false);
    if (!WithProps) return;
    ResetAll(FProps.get());
    ResetAll(FShortProps.get());
    ResetAll(FRefs.get());
}

bool TUniversalObject::IsObjectOneChild(const TUniversalObject* TreeStartObject) const {
    for (const TUniversalObject* o = this; o; o = o->FParentList ? o->FParentList->ParentObject() : nullptr)
        if (o == TreeStartObject) return true;
    return false;
}

bool TUniversalObject::HasObjectChanges(TSearchTyp SearchTyp, bool TestOwnChildList,
                                        bool TestAllChildLists) const {
    const auto is = [SearchTyp](std::initializer_list<TSearchTyp> kinds) {
        for (TSearchTyp k : kinds)
            if (k == SearchTyp) return true;
        return false;
    };
    const auto inRange = [SearchTyp](TSearchTyp from, TSearchTyp to) {
        return SearchTyp == stAllChanging || (SearchTyp >= from && SearchTyp <= to);
    };
    if (SearchTyp == stAll) return true;
    if (is({stAllChanging, stObjectNew, stObjectAllChanging}) && FID < 0) return true;
    if (is({stAllChanging, stObjectTypNew, stObjectAllChanging}) && FTypID < 0) return true;
    if (is({stAllChanging, stObjectChanged, stObjectAllChanging}) && Status_Changed()) return true;
    if (is({stAllChanging, stObjectToDelete, stObjectAllChanging}) && Status_Deleted()) return true;
    if (FProps && inRange(stPropertyNew, stPropertyAllChanging) && FProps->HasListChanges(SearchTyp))
        return true;
    if (FShortProps && inRange(stProperty_ShortNew, stProperty_ShortAllChanging) &&
        FShortProps->HasListChanges(SearchTyp))
        return true;
    if (FRefs && inRange(stRefNew, stRefAllChanging) && FRefs->HasListChanges(SearchTyp)) return true;
    return FChildList && TestOwnChildList && FChildList->HasListChanges(SearchTyp, TestAllChildLists);
}

bool TUniversalObject::HasObjectServerInfo(TServerInfos ServerInfos_, bool TestOwnChildList,
                                           bool TestAllChildLists) const {
    if (InServerInfos(ServerInfos_, FServerInfo)) return true;
    if (FProps && FProps->HasListServerInfo(ServerInfos_)) return true;
    if (FShortProps && FShortProps->HasListServerInfo(ServerInfos_)) return true;
    if (FRefs && FRefs->HasListServerInfo(ServerInfos_)) return true;
    return TestOwnChildList && FChildList && FChildList->HasListServerInfo(ServerInfos_, TestAllChildLists);
}

// ---- navigation

TUniversalObject* TUniversalObject::GetFirstChild() const {
    return FChildList && FChildList->Count() > 0 ? FChildList->FItems.front() : nullptr;
}
TUniversalObject* TUniversalObject::GetLastChild() const {
    return FChildList && FChildList->Count() > 0 ? FChildList->FItems.back() : nullptr;
}
TUniversalObject* TUniversalObject::GetFirstSibling() const {
    return FParentList && FParentList->Count() > 0 ? FParentList->FItems.front() : nullptr;
}
TUniversalObject* TUniversalObject::GetLastSibling() const {
    return FParentList && FParentList->Count() > 0 ? FParentList->FItems.back() : nullptr;
}

int TUniversalObject::GetListIndex() const { return FParentList ? FParentList->IndexOfObject(this) : -1; }

TUniversalObject* TUniversalObject::GetNextSibling() const {
    const int i = GetListIndex();
    if (i < 0 || i + 1 >= FParentList->Count()) return nullptr;
    return FParentList->FItems[i + 1];
}

TUniversalObject* TUniversalObject::GetPrevSibling() const {
    const int i = GetListIndex();
    if (i <= 0) return nullptr;
    return FParentList->FItems[i - 1];
}

TUniversalObject* TUniversalObject::GetNextSiblingEx() const {
    for (const TUniversalObject* o = this; o;) {
        if (TUniversalObject* next = o->GetNextSibling()) return next;
        o = o->FParentList ? o->FParentList->ParentObject() : nullptr;
    }
    return nullptr;
}

TUniversalObject* TUniversalObject::GetNext() const {
    if (TUniversalObject* child = GetFirstChild()) return child;
    return GetNextSiblingEx();
}

TUniversalObject* TUniversalObject::GetPrev() const {
    TUniversalObject* prev = GetPrevSibling();
    if (!prev) return FParentList ? FParentList->ParentObject() : nullptr;
    while (TUniversalObject* last = prev->GetLastChild()) prev = last;
    return prev;
}

namespace {

template <typename Step, typename Test>
TUniversalObject* Repeat(const TUniversalObject* start, Step step, Test test) {
    for (TUniversalObject* o = step(start); o; o = step(o))
        if (test(o)) return o;
    return nullptr;
}

}  // namespace

#define ANKORADE_NAV_BY_SEARCHTYP(Method)                                                               \
    TUniversalObject* TUniversalObject::Method(TSearchTyp SearchTyp) const {                            \
        return Repeat(                                                                                  \
            this, [](const TUniversalObject* o) { return o->Method(); },                                \
            [SearchTyp](TUniversalObject* o) { return o->HasObjectChanges(SearchTyp, false, false); }); \
    }                                                                                                   \
    TUniversalObject* TUniversalObject::Method(const TUOCompareProc& CompareProc,                       \
                                               TUniversalObject* ValueItem) const {                     \
        return Repeat(                                                                                  \
            this, [](const TUniversalObject* o) { return o->Method(); },                                \
            [&](TUniversalObject* o) { return CompareProc && CompareProc(o, ValueItem); });             \
    }

ANKORADE_NAV_BY_SEARCHTYP(GetNext)
ANKORADE_NAV_BY_SEARCHTYP(GetPrev)
ANKORADE_NAV_BY_SEARCHTYP(GetNextSibling)
ANKORADE_NAV_BY_SEARCHTYP(GetPrevSibling)
#undef ANKORADE_NAV_BY_SEARCHTYP
