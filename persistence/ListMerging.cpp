// Bulk operations of the universal list: copying a list's objects in as new objects, merging
// another tree object by object, and replacing ids throughout a tree after a renumbering.

#include <cstdio>

#include "PropertyKindsCompound.h"
#include "PropertyLists.h"
#include "UniErrors.h"
#include "UniStreamIO.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace {

const char* const kTextTypWithoutTypID =
    "Typ >%s< wird nicht \xC3\xBC"
    "bernommen, da TypID=0! (Keine eindeutige Zuordnung m\xC3\xB6glich)";
const char* const kTextObjectWithoutID =
    "Objekt >%s< wird nicht \xC3\xBC"
    "bernommen, da ID=0! (Keine eindeutige Zuordnung m\xC3\xB6glich)";
const char* const kTextObjectWithoutTypID =
    "Objekt >%s< wird nicht \xC3\xBC"
    "bernommen, da TypID=0! (Keine eindeutige Zuordnung m\xC3\xB6glich)";

void Notice(const char* format, const std::string& name) {
    if (!UniListSwitches().ValueMessages) return;
    char text[512];
    std::snprintf(text, sizeof text, format, name.c_str());
    ShowUniListFailure({TUniListFailure::Internal, {}, false}, text, TMsgDlgType::mtError, mbOK);
}

// The identity setters mark the object changed; the replacements write the fields "directly"
// and mark only when asked.
class ObjectMark {
  public:
    ObjectMark(TUniversalObject* o, bool mark) : o_(o), was_(o->Status_Changed()), mark_(mark) {}
    ~ObjectMark() { o_->SetStatus_Changed(mark_ || was_); }

  private:
    TUniversalObject* o_;
    bool was_;
    bool mark_;
};

void MarkNew(TCustomPropertyObject* p) {
    p->SetPropServerInfo(siNone);
    p->SetStatus_Deleted(false);
    p->SetStatus_Changed(true);
    p->SetStatus_New(true);
    p->SetUpdateNr(0);
    p->SetLastUpdate(kDefaultUpdateDate);
}

// Every object of the subtree in pre-order, the walk the subtree operations share.
template <typename Visit>
void ForEachObject(const TUniversalList& list, Visit visit) {
    for (int i = 0; i < list.Count(); ++i) {
        TUniversalObject* o = list.GetItem(i);
        visit(o);
        if (o->ChildList()) ForEachObject(*o->ChildList(), visit);
    }
}

// The first object of the subtree that matches.
TUniversalObject* FirstObject(const TUniversalList& list,
                              const std::function<bool(TUniversalObject*)>& matches) {
    return list.FindFirst(
        [&](const TUniversalObject& o) { return matches(const_cast<TUniversalObject*>(&o)); }, false);
}

TUniversalObject* FindSame(const TUniversalList& list, const TUniversalObject* item, bool IsTypObject) {
    for (int i = 0; i < list.Count(); ++i) {
        TUniversalObject* o = list.GetItem(i);
        if (IsTypObject ? o->TypID() == item->TypID() : (o->ID() == item->ID() && o->ID2() == item->ID2()))
            return o;
    }
    return nullptr;
}

void ResetValueStatus(TUniversalObject* o, bool props) {
    if (props) {
        if (o->Props())
            for (int i = 0; i < o->Props()->Count(); ++i) o->Props()->GetItem(i)->ResetStatus(false, false);
        if (o->ShortProps()) o->ShortProps()->ResetStatus();
    }
    if (o->Refs()) o->Refs()->ResetStatus();
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Copying and merging

void TUniversalList::AddAsNewItems(const TUniversalList* ItemList_, bool WithProperties_,
                                   bool WithChildLists_, bool AutoID_, bool PropertyAutoID_,
                                   bool NameNichtMehrfach_, bool PropertyID_Unveraendert_,
                                   const TBulkProgressProc& Progress, TUniversalList* MainTopList) {
    if (!ItemList_ || ItemList_->Count() == 0 || ItemList_ == this) return;
    TUniversalList* top = MainTopList ? MainTopList : TopList();
    ReserveCapacity(ItemList_->Count());
    const bool ownerBit0 = FParentObject && IsBitSet(FParentObject->ObjectStatus_AsInteger(), 0);
    for (int i = 0; i < ItemList_->Count(); ++i) {
        const TUniversalObject* source = ItemList_->GetItem(i);
        if (Progress) Progress("Bearbeite: " + source->Name());
        int32_t id = 0;
        uint8_t id2 = 0;
        if (AutoID_) top->FindNextFreeID(id, id2);
        TUniversalObject* copy = CopyItem(source, false, false, 0);
        if (AutoID_) {
            copy->SetID(id);
            copy->SetID2(id2);
        }
        // The copy is already in this list, so its own name is taken and always gets a number.
        if (NameNichtMehrfach_) copy->SetName(FindName_AlsEindeutig(copy->Name(), false, false, false));
        copy->SetParentID(GetParentID());
        copy->SetParentID2(GetParentID2());
        copy->SetServerInfo(siNone);
        copy->ResetStatus(false);
        copy->SetStatus_Changed(true);
        copy->SetProperties_Loaded(true);
        copy->SetObjectStatusBit(0, ownerBit0);
        copy->SetUpdateNr(0);
        copy->SetLastUpdate(kDefaultUpdateDate);
        if (WithProperties_) {
            if (const TPropertyList* props = source->Props()) {
                TPropertyList* target = copy->PreparePropertyList();
                for (int p = 0; p < props->Count(); ++p) {
                    TPropertyObject* property = target->CopyItem(props->GetItem(p));
                    if (!property) continue;
                    if (!PropertyID_Unveraendert_)
                        property->SetID(PropertyAutoID_ ? target->FindNextFreeID(-1) : 0);
                    MarkNew(property);
                }
            }
            if (const TPropertyList_Short* values = source->ShortProps()) {
                TPropertyList_Short* target = copy->PreparePropertyListShort();
                for (int p = 0; p < values->Count(); ++p)
                    if (TPropertyObject_Short* value = target->CopyItem(values->GetItem(p))) MarkNew(value);
            }
        }
        if (WithChildLists_ && source->ChildList())
            copy->PrepareChildList()->AddAsNewItems(source->ChildList(), WithProperties_, WithChildLists_,
                                                    AutoID_, PropertyAutoID_, NameNichtMehrfach_,
                                                    PropertyID_Unveraendert_, Progress, top);
    }
}

TUniversalObject* TUniversalList::AddOrUpdate(const TUniversalObject* Item, bool WithProperties,
                                              bool IsTypObject, bool DoResetStatus) {
    if (!Item) return nullptr;
    TUniversalObject* target = FindSame(*this, Item, IsTypObject);
    if (target) {
        target->Assign(Item, WithProperties, false, 0);
    } else {
        target = CopyItem(Item, WithProperties, false, 0);
    }
    if (WithProperties && DoResetStatus) ResetValueStatus(target, true);
    if (DoResetStatus) target->ResetStatus(false);
    return target;
}

TUniversalObject* TUniversalList::AddOrUpdate_WithTime(
    const TUniversalObject* Item, bool WithProperties, bool UseLastUpdateTimeProperties,
    bool UseLastUpdateTimeTables, bool IsTypObject, bool& NewObjectCreated, bool& ListObjectChanged,
    bool AssignImageIndex, bool& ImageIndexChanged, bool& OnlySecurityChanged,
    TUniversalObject* SearchedObjectToUpdate, bool TestOnlyLastUpdate) {
    NewObjectCreated = false;
    ListObjectChanged = false;
    ImageIndexChanged = false;
    if (!Item) return nullptr;
    TUniversalObject* target =
        SearchedObjectToUpdate ? SearchedObjectToUpdate : FindSame(*this, Item, IsTypObject);
    if (target) {
        const uint16_t imageIndex = target->ImageIndex();
        target->Assign_OnlyNewerData(Item, WithProperties, UseLastUpdateTimeProperties,
                                     UseLastUpdateTimeTables, true, false, AssignImageIndex,
                                     ListObjectChanged, TestOnlyLastUpdate, OnlySecurityChanged);
        ImageIndexChanged = target->ImageIndex() != imageIndex;
        return target;
    }
    TUniversalObject* copy = CopyItem(Item, WithProperties, false, 0);
    // Values the server refused are not taken over; the others start unchanged.
    if (TPropertyList* props = copy->Props())
        for (int p = props->Count() - 1; p >= 0; --p)
            if (props->GetItem(p)->PropServerInfo() == siError) props->Delete(p, true);
    if (TPropertyList_Short* values = copy->ShortProps())
        for (int p = values->Count() - 1; p >= 0; --p)
            if (values->GetItem(p)->PropServerInfo() == siError) values->Delete(p, true);
    ResetValueStatus(copy, true);
    NewObjectCreated = true;
    ListObjectChanged = true;
    copy->ResetStatus(false);
    return copy;
}

void TUniversalList::Update_WithOtherList(const TUniversalList* OtherList, bool IsTypList,
                                          bool AcceptIDValue_0, bool AcceptTypIDValue_0,
                                          bool SearchParentObject) {
    if (!OtherList || OtherList->Count() == 0 || OtherList == this) return;
    const TUniListStatus before = FListStatus;
    FListStatus = lsUpdating;
    std::vector<const TUniversalObject*> objects;
    ForEachObject(*OtherList, [&](TUniversalObject* o) { objects.push_back(o); });
    for (const TUniversalObject* o : objects) {
        if (IsTypList) {
            if (o->TypID() != 0 || AcceptTypIDValue_0)
                TopList()->AddOrUpdate(o, true, true, true);
            else
                Notice(kTextTypWithoutTypID, o->Name());
            continue;
        }
        if (o->ID() == 0 && !AcceptIDValue_0) {
            Notice(kTextObjectWithoutID, o->Name());
            continue;
        }
        if (o->TypID() == 0 && !AcceptTypIDValue_0) {
            Notice(kTextObjectWithoutTypID, o->Name());
            continue;
        }
        TUniversalList* destination = this;
        if (SearchParentObject) {
            destination = TopList();
            if (o->ParentID() != 0)
                if (TUniversalObject* parent =
                        TopList()->SearchObjectByID(o->ParentID(), o->ParentID2(), false))
                    destination = parent->PrepareChildList();
        }
        destination->AddOrUpdate(o, true, false, true);
    }
    FListStatus = before == lsUpdating ? lsReady : before;
}

void TUniversalList::UpdateImageIndex_WithTypList(const TUniversalList* TypList_, bool OnlyOneLevel) {
    if (!TypList_) return;
    auto update = [&](TUniversalObject* o) {
        const TUniversalObject* typ = TypList_->SearchObjectByTypID(o->TypID(), false);
        o->SetImageIndex(typ ? typ->ImageIndex() : 0);
        o->SetSelectedIndex(typ ? typ->SelectedIndex() : 0);
    };
    if (OnlyOneLevel) {
        for (TUniversalObject* o : FItems) update(o);
    } else {
        ForEachObject(*this, update);
    }
}

// ------------------------------------------------------------------------------------------------
// Id replacement

bool TUniversalList::FindAndReplace_TypID(int32_t OldTypID_, int32_t NewTypID_, bool SetStatus_Changed) {
    if (OldTypID_ == NewTypID_) return false;
    TUniversalObject* o = FirstObject(*this, [&](TUniversalObject* x) { return x->TypID() == OldTypID_; });
    if (!o) return false;
    ObjectMark mark(o, SetStatus_Changed);
    o->SetTypID(NewTypID_);
    return true;
}

bool TUniversalList::FindAndReplace_ObjectID(int32_t OldID_, int32_t NewID_, uint8_t OldID2_, uint8_t NewID2_,
                                             bool SetStatus_Changed) {
    if (OldID_ == NewID_ && OldID2_ == NewID2_) return false;
    TUniversalObject* o =
        FirstObject(*this, [&](TUniversalObject* x) { return x->ID() == OldID_ && x->ID2() == OldID2_; });
    if (!o) return false;
    ObjectMark mark(o, SetStatus_Changed);
    o->SetID(NewID_);
    o->SetID2(NewID2_);
    return true;
}

bool TUniversalList::FindAndReplace_ZuordnungNr(int32_t OldZuordnungNr_, int32_t NewZuordnungNr_,
                                                bool SetStatus_Changed) {
    if (OldZuordnungNr_ == NewZuordnungNr_) return false;
    TUniversalObject* o =
        FirstObject(*this, [&](TUniversalObject* x) { return x->ZuordnungNr() == OldZuordnungNr_; });
    if (!o) return false;
    ObjectMark mark(o, SetStatus_Changed);
    o->SetZuordnungNr(NewZuordnungNr_);
    return true;
}

bool TUniversalList::FindAndReplace_ShortPropID(int32_t TypID_, int32_t OldPropID_, int32_t NewPropID_,
                                                bool SetStatus_Changed, bool UseTypID) {
    if (OldPropID_ == NewPropID_) return false;
    TPropertyObject_Short* p = SearchShortPropertyByID(TypID_, OldPropID_, false, UseTypID);
    if (!p) return false;
    const bool was = p->Status_Changed();
    p->SetID(NewPropID_);
    p->SetStatus_Changed(SetStatus_Changed || was);
    return true;
}

bool TUniversalList::FindAndReplace_ParentID(int32_t OldParentID_, uint8_t OldParentID2_,
                                             int32_t NewParentID_, uint8_t NewParentID2_,
                                             bool SetStatus_Changed, bool StopAfterFirstObject) {
    bool replaced = false;
    for (TUniversalObject* o : FItems) {
        if (o->ParentID() == OldParentID_ && o->ParentID2() == OldParentID2_) {
            ObjectMark mark(o, SetStatus_Changed);
            o->SetParentID(NewParentID_);
            o->SetParentID2(NewParentID2_);
            replaced = true;
            if (StopAfterFirstObject) return true;
        }
        if (o->ChildList() &&
            o->ChildList()->FindAndReplace_ParentID(OldParentID_, OldParentID2_, NewParentID_, NewParentID2_,
                                                    SetStatus_Changed, StopAfterFirstObject)) {
            replaced = true;
            if (StopAfterFirstObject) return true;
        }
    }
    return replaced;
}

bool TUniversalList::FindAndReplace_SortOrder(int32_t TypID_, int32_t OldSortOrder_, int32_t NewSortOrder_,
                                              bool SetStatus_Changed) {
    bool replaced = false;
    for (TUniversalObject* o : FItems) {
        if (o->TypID() != TypID_ || o->SortOrder() != OldSortOrder_) continue;
        ObjectMark mark(o, SetStatus_Changed);
        o->SetSortOrder(NewSortOrder_);
        replaced = true;
    }
    return replaced;
}

bool TUniversalList::FindAndReplace_UnitDefID(int32_t OldUnitDefID_, int32_t NewUnitDefID_,
                                              bool SetStatus_Changed, bool EditOnlyNotServerSavedProps) {
    bool replaced = false;
    ForEachObject(*this, [&](TUniversalObject* o) {
        if (o->Props())
            replaced |= o->Props()->FindAndReplace_UnitDefID(OldUnitDefID_, NewUnitDefID_, SetStatus_Changed,
                                                             EditOnlyNotServerSavedProps);
    });
    return replaced;
}

bool TUniversalList::FindAndReplace_ChooseID(int32_t OldChooseObjectID_, int32_t NewChooseObjectID_,
                                             bool SetStatus_Changed) {
    bool replaced = false;
    ForEachObject(*this, [&](TUniversalObject* o) {
        if (o->Props())
            replaced |= o->Props()->FindAndReplace_ChooseID(OldChooseObjectID_, NewChooseObjectID_,
                                                            SetStatus_Changed);
    });
    return replaced;
}

bool TUniversalList::FindAndReplace_GraphicLink_ID(uint8_t GraphicTyp, int32_t OldID, int32_t NewID,
                                                   bool SetStatus_Changed, bool EditOnlyNotServerSavedProps) {
    bool replaced = false;
    ForEachObject(*this, [&](TUniversalObject* o) {
        if (o->Props())
            replaced |= o->Props()->FindAndReplace_GraphicLink_ID(GraphicTyp, OldID, NewID, SetStatus_Changed,
                                                                  EditOnlyNotServerSavedProps);
        if (o->ShortProps())
            replaced |= o->ShortProps()->FindAndReplace_GraphicLink_ID(
                GraphicTyp, OldID, NewID, SetStatus_Changed, EditOnlyNotServerSavedProps);
    });
    return replaced;
}

bool TUniversalList::FindAndReplace_ChooseRowIDValues(int32_t ChooseID_, int32_t TableID_, int32_t OldRowID_,
                                                      int32_t NewRowID_, bool SetStatus_Changed,
                                                      TUniversalList* TypList,
                                                      bool EditOnlyNotServerSavedProps) {
    bool replaced = false;
    ForEachObject(*this, [&](TUniversalObject* o) {
        if (o->Props())
            replaced |= o->Props()->FindAndReplace_ChooseRowIDValues(
                ChooseID_, TableID_, OldRowID_, NewRowID_, SetStatus_Changed, EditOnlyNotServerSavedProps);
        if (o->ShortProps())
            replaced |= o->ShortProps()->FindAndReplace_ChooseRowIDValues(
                ChooseID_, TableID_, OldRowID_, NewRowID_, SetStatus_Changed, TypList,
                EditOnlyNotServerSavedProps);
    });
    return replaced;
}

bool TUniversalList::FindAndReplace_DocumentID(uint8_t LinkTyp_, int32_t OldDocumentID_,
                                               int32_t NewDocumentID_, int32_t OldDocumentID2_,
                                               int32_t NewDocumentID2_, bool SetStatus_Changed,
                                               bool EditOnlyNotServerSavedProps_) {
    bool replaced = false;
    ForEachObject(*this, [&](TUniversalObject* o) {
        if (o->Props())
            replaced |= o->Props()->FindAndReplace_DocumentID(
                LinkTyp_, OldDocumentID_, NewDocumentID_, OldDocumentID2_, NewDocumentID2_, SetStatus_Changed,
                EditOnlyNotServerSavedProps_);
        if (o->ShortProps())
            replaced |= o->ShortProps()->FindAndReplace_LinkDocumentID(
                LinkTyp_, OldDocumentID_, NewDocumentID_, OldDocumentID2_, NewDocumentID2_, SetStatus_Changed,
                EditOnlyNotServerSavedProps_);
    });
    return replaced;
}

bool TUniversalList::ConvertPropertyKind_ImagesToStreams() {
    bool converted = false;
    for (TUniversalObject* o = TopList()->TopItem(); o; o = o->GetNext())
        if (o->Props()) converted |= o->Props()->ConvertPropertyKind_ImagesToStreams();
    return converted;
}

bool TUniversalList::ConvertPropertyKind_StreamsToImages() {
    bool converted = false;
    for (TUniversalObject* o = TopList()->TopItem(); o; o = o->GetNext())
        if (o->Props()) converted |= o->Props()->ConvertPropertyKind_StreamsToImages();
    return converted;
}
