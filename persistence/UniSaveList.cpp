#include "UniSaveList.h"

#include "PropertyLists.h"
#include "UniErrors.h"

const char* const kTextServerListLengthDiffers =
    "Die vom Server aktualisierte Liste hat nicht die gleiche L\xC3\xA4nge wie die abgeschickte Liste. Damit "
    "ist "
    "die bearbeitete Liste nicht mehr aktuell. Bitte aktualisieren Sie die Liste manuell oder starten das "
    "Programm neu!";

namespace {

std::vector<TUniversalObject*> PreOrder(const TUniversalList& list) {
    std::vector<TUniversalObject*> objects;
    for (int i = 0; i < list.Count(); ++i) {
        TUniversalObject* o = list.GetItem(i);
        objects.push_back(o);
        if (o->ChildList()) {
            std::vector<TUniversalObject*> below = PreOrder(*o->ChildList());
            objects.insert(objects.end(), below.begin(), below.end());
        }
    }
    return objects;
}

TUniversalObject* OwnerOf(const TUniversalObject* o) {
    return o->ParentList() ? o->ParentList()->ParentObject() : nullptr;
}

}  // namespace

TUniversalSaveList::TUniversalSaveList(TUniversalObject* ParentObject_) : TUniversalList(ParentObject_) {}

TUniversalSaveList::~TUniversalSaveList() = default;

void TUniversalSaveList::ClearMemory() {
    SavedNewObjects.clear();
    SavedNewProps.clear();
    SavedNewShortProps.clear();
    SavedNewTableRows.clear();
    SavedNewTableCols.clear();
    DeletedObjects.clear();
    DeletedProps.clear();
    DeletedShortProps.clear();
    DeletedTableRows.clear();
}

TUniversalSaveObject* TUniversalSaveList::CopySaveItem(const TUniversalObject* ItemToCopy,
                                                       bool CopyProperties, bool CopyChildLists) {
    if (!ItemToCopy) return nullptr;
    auto* copy = new TUniversalSaveObject(ItemToCopy->ID(), ItemToCopy->ID2(), ItemToCopy->TypID(),
                                          GetParentID(), GetParentID2(), std::string(), this);
    Add(copy, true);
    copy->Assign(ItemToCopy, CopyProperties, CopyChildLists, 0);
    copy->SourceObject = const_cast<TUniversalObject*>(ItemToCopy);
    return copy;
}

namespace {

// Matches the property copies of a save entry with the server's answer by position and carries
// the decisions into the local properties (the copies' source properties).
template <typename TList, typename TProp>
void ApplyPropertyAnswers(TUniversalSaveList& self, TList* sent, const TList* answered,
                          TUniversalObject* local, TPropertySource source, bool deleteDirectly,
                          std::vector<RcSavedNewPropMemory>& saved,
                          std::vector<RcDeletedPropMemory>& deleted) {
    if (!sent || !answered) return;
    const int n = std::min(sent->Count(), answered->Count());
    for (int i = 0; i < n; ++i) {
        TProp* copy = sent->GetItem(i);
        const TProp* answer = answered->GetItem(i);
        auto* original = dynamic_cast<TProp*>(copy->SourceProperty());
        if (!original) continue;
        switch (answer->PropServerInfo()) {
            case siPrivateNew:
            case siPrivateChanged:
            case siNone: {
                const int32_t oldID = original->ID();
                original->SetID(answer->ID());
                original->SetLastUpdate(answer->LastUpdate());
                original->SetUpdateNr(answer->UpdateNr());
                original->SetPropServerInfo(siNone);
                original->ResetStatus(false, false);
                if (self.SaveNewValues && oldID != answer->ID())
                    saved.push_back(
                        {local->ID(), local->ID2(), local->TypID(), oldID, answer->ID(), original});
                break;
            }
            case siPrivateDeleted:
            case siDeletedSuccess:
                if (self.SaveDeletedValues)
                    deleted.push_back({local->ID(), local->ID2(), local->TypID(), original->ID(),
                                       deleteDirectly ? nullptr : original});
                if (deleteDirectly) {
                    original->Delete();
                } else {
                    original->SetPropServerInfo(siDeletedSuccess);
                }
                break;
            case siNameAlreadyExists:
                if (self.OnPropNameAlreadyExistsCheck)
                    self.OnPropNameAlreadyExistsCheck(&self, original, answer, source, nullptr, nullptr);
                break;
            case siNewerObjectExists:
                if (self.OnPropNewObjectExistsCheck)
                    self.OnPropNewObjectExistsCheck(&self, original, answer, source, nullptr, nullptr);
                break;
            case siError:
                if (self.OnPropErrorCheck)
                    self.OnPropErrorCheck(&self, original, answer, source, nullptr, nullptr);
                break;
            default:
                break;
        }
    }
}

}  // namespace

int32_t TUniversalSaveList::Update_SavedListFromServer(const TUniversalList* ListAfterSave,
                                                       bool DeleteValuesDirectly, bool UpdateChildParentIDs,
                                                       bool UpdateParentObjectStatus) {
    if (!ListAfterSave || ListAfterSave->CountOfAllObjects() != CountOfAllObjects()) {
        ReportUniListError<EUniListError>(kTextServerListLengthDiffers);
        return -1;
    }
    const std::vector<TUniversalObject*> sent = PreOrder(*this);
    const std::vector<TUniversalObject*> answered = PreOrder(*ListAfterSave);
    for (size_t i = 0; i < sent.size(); ++i) {
        auto* entry = dynamic_cast<TUniversalSaveObject*>(sent[i]);
        const TUniversalObject* answer = answered[i];
        TUniversalObject* local = entry ? entry->SourceObject : nullptr;
        if (!local) continue;
        // Properties first: a deleted object takes its properties with it.
        ApplyPropertyAnswers<TPropertyList, TPropertyObject>(*this, entry->Props(), answer->Props(), local,
                                                             psProperty, DeleteValuesDirectly, SavedNewProps,
                                                             DeletedProps);
        ApplyPropertyAnswers<TPropertyList_Short, TPropertyObject_Short>(
            *this, entry->ShortProps(), answer->ShortProps(), local, psShortProperty, DeleteValuesDirectly,
            SavedNewShortProps, DeletedShortProps);
        switch (answer->ServerInfo()) {
            case siPrivateNew: {
                RcSavedNewObjectMemory memory{local->ID(),    local->ID2(),    answer->ID(), answer->ID2(),
                                              local->TypID(), answer->TypID(), local};
                local->SetID(answer->ID());
                local->SetID2(answer->ID2());
                local->SetParentID(answer->ParentID());
                local->SetParentID2(answer->ParentID2());
                local->SetTypID(answer->TypID());
                local->SetSecurityValue(answer->SecurityValue());
                local->SetLastUpdate(answer->LastUpdate());
                local->SetUpdateNr(answer->UpdateNr());
                local->SetZuordnungNr(answer->ZuordnungNr());
                local->SetServerInfo(siNone);
                local->ResetStatus(false);
                if (UpdateParentObjectStatus)
                    if (TUniversalObject* owner = OwnerOf(local)) owner->SetObjectStatusBit(8, true);
                if (UpdateChildParentIDs && local->ChildList())
                    for (int c = 0; c < local->ChildList()->Count(); ++c) {
                        TUniversalObject* child = local->ChildList()->GetItem(c);
                        const bool changed = child->Status_Changed();
                        child->SetParentID(local->ID());
                        child->SetParentID2(local->ID2());
                        child->SetStatus_Changed(changed);
                    }
                if (SaveNewValues) SavedNewObjects.push_back(memory);
                break;
            }
            case siPrivateChanged:
            case siNone:
                local->SetLastUpdate(answer->LastUpdate());
                local->SetUpdateNr(answer->UpdateNr());
                local->SetServerInfo(siNone);
                local->ResetStatus(false);
                break;
            case siPrivateDeleted:
            case siDeletedSuccess:
                if (SaveDeletedValues)
                    DeletedObjects.push_back({local->ID(), local->ID2(), local->TypID(), local});
                local->SetServerInfo(siDeletedSuccess);
                break;
            case siNameAlreadyExists:
                if (OnUONameAlreadyExistsCheck) OnUONameAlreadyExistsCheck(this, local, answer);
                break;
            case siNewerObjectExists:
                if (OnUONewObjectExistsCheck) OnUONewObjectExistsCheck(this, local, answer);
                break;
            case siError:
                if (OnUOErrorCheck) OnUOErrorCheck(this, local, answer);
                break;
            default:
                break;
        }
    }
    return static_cast<int32_t>(sent.size());
}

bool TUniversalSaveList::Update_SavedObjectIDDefinition(TUniversalList* Tree) const {
    if (!Tree) return false;
    bool replaced = false;
    for (const RcSavedNewObjectMemory& m : SavedNewObjects) {
        while (Tree->FindAndReplace_ObjectID(m.OldID, m.NewID, m.OldID2, m.NewID2, true)) replaced = true;
        replaced |= Tree->FindAndReplace_ParentID(m.OldID, m.OldID2, m.NewID, m.NewID2, true, false);
    }
    return replaced;
}

bool TUniversalSaveList::Update_SavedTypIDDefinition(TUniversalList* Tree) const {
    if (!Tree) return false;
    bool replaced = false;
    for (const RcSavedNewObjectMemory& m : SavedNewObjects)
        if (m.OldTypID != m.NewTypID)
            while (Tree->FindAndReplace_TypID(m.OldTypID, m.NewTypID, true)) replaced = true;
    return replaced;
}

bool TUniversalSaveList::Update_SavedPropIDDefinition(TUniversalList* Tree) const {
    if (!Tree) return false;
    bool replaced = false;
    for (const RcSavedNewPropMemory& m : SavedNewProps)
        while (Tree->FindAndReplace_ShortPropID(m.TypID, m.OldPropID, m.NewPropID, true, true))
            replaced = true;
    return replaced;
}

void TUniversalSaveList::AfterObjectIDChangeUpdate(const TAfterIDChangeProc& Proc) const {
    if (!Proc) return;
    for (const RcSavedNewObjectMemory& m : SavedNewObjects)
        Proc(0, m.OldID, m.NewID, m.OldID2, m.NewID2, 0, 0, 0, 0);
}

void TUniversalSaveList::AfterPropIDChangeUpdate(const TAfterIDChangeProc& Proc) const {
    if (!Proc) return;
    for (const RcSavedNewPropMemory& m : SavedNewProps)
        Proc(1, m.ID, m.ID, m.ID2, m.ID2, m.OldPropID, m.NewPropID, 0, 0);
}

namespace {

int RemoveWithNegativeParent(TUniversalList& list, bool allLevels) {
    int removed = 0;
    for (int i = list.Count() - 1; i >= 0; --i) {
        TUniversalObject* o = list.GetItem(i);
        if (o->ParentID() < 0) {
            list.Delete(i, true);
            ++removed;
        } else if (allLevels && o->ChildList()) {
            removed += RemoveWithNegativeParent(*o->ChildList(), true);
        }
    }
    return removed;
}

}  // namespace

int TUniversalSaveList::RemoveObjects_WithNegativeParentID() { return RemoveWithNegativeParent(*this, true); }

int TUniversalSaveList::RemoveOneLevelObjects_WithNegativeParentID() {
    return RemoveWithNegativeParent(*this, false);
}

int TUniversalSaveList::RemoveShortProperties_WithNegativeID() {
    int removed = 0;
    for (TUniversalObject* o : PreOrder(*this)) {
        TPropertyList_Short* values = o->ShortProps();
        if (!values) continue;
        for (int p = values->Count() - 1; p >= 0; --p)
            if (values->GetItem(p)->ID() < 0) {
                values->Delete(p, true);
                ++removed;
            }
    }
    return removed;
}
