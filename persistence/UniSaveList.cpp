/*
 * Carries the server's answer to a saved list back into the local objects, then renumbers other
 * trees that still use the old ids. Each entry is a copy whose SourceObject points to the local
 * object; Update_SavedListFromServer pairs entries with the answer purely by position and writes
 * ids, update stamps and states into those sources. While the Save... switches are on, it also
 * appends old and new ids to the Saved... and Deleted... records. The Update_Saved...Definition
 * and After...Update methods only replay these records, so they must run after it and before
 * ClearMemory. The Remove... methods shrink the list itself, so using them between sending the
 * list and applying its answer breaks the pairing.
 */
#include "UniSaveList.h"

#include <algorithm>

#include "PropertyKindsTable.h"
#include "PropertyLists.h"
#include "RowPropertyList.h"
#include "SaveListWalk.h"
#include "UniErrors.h"

// The umlaut is spelled as its two UTF-8 bytes, so the text does not depend on the encoding of the
// source. The escape ends at the following n only because n is no hex digit; a letter from a to f
// there would be read as part of it.
const char* const kTextServerListLengthDiffers =
    "Die vom Server aktualisierte Liste hat nicht die gleiche L\xC3\xA4nge wie die abgeschickte Liste. Damit "
    "ist "
    "die bearbeitete Liste nicht mehr aktuell. Bitte aktualisieren Sie die Liste manuell oder starten das "
    "Programm neu!";

namespace {

// An object comes before its children, and these before its next sibling: A with children A1 and
// A2, followed by B, gives A, A1, A2, B. The pointers are borrowed from the list and last only as
// long as its objects do.
void CollectPreOrder(const TUniversalList& list, std::vector<TUniversalObject*>& objects) {
    for (int i = 0; i < list.Count(); ++i) {
        TUniversalObject* o = list.GetItem(i);
        objects.push_back(o);
        if (o->ChildList()) CollectPreOrder(*o->ChildList(), objects);
    }
}

std::vector<TUniversalObject*> PreOrder(const TUniversalList& list) { return PreOrderObjects(list); }

// Null both for an object in no list and for one whose list hangs under no object, so the caller
// has to test the result.
TUniversalObject* OwnerOf(const TUniversalObject* o) {
    return o->ParentList() ? o->ParentList()->ParentObject() : nullptr;
}

}  // namespace

// Two lists of the same shape give vectors in which equal indexes mean corresponding objects;
// Update_SavedListFromServer builds on this.
std::vector<TUniversalObject*> PreOrderObjects(const TUniversalList& list) {
    std::vector<TUniversalObject*> objects;
    CollectPreOrder(list, objects);
    return objects;
}

// Properties are recorded before their object takes the server's type id, so a record may name a
// type that has since been renumbered. The result starts with the recorded id and adds each
// different new id given to it: for -5 with saved pairs -5 to 40, -5 to 40 and -5 to 41 it is -5,
// 40, 41. Only one step is followed; a further change of 40 is not looked up.
std::vector<int32_t> OwnerTypIDs(const std::vector<RcSavedNewObjectMemory>& saved, int32_t recordedTypID) {
    std::vector<int32_t> typIDs{recordedTypID};
    for (const RcSavedNewObjectMemory& m : saved)
        if (m.OldTypID == recordedTypID &&
            std::find(typIDs.begin(), typIDs.end(), m.NewTypID) == typIDs.end())
            typIDs.push_back(m.NewTypID);
    return typIDs;
}

// Creates the child list on first use and hands back the same one later. A child list that already
// exists but is no TUniversalSaveList gives null through the cast.
TUniversalSaveList* TUniversalSaveObject::PrepareSaveChildList() {
    if (!ChildList()) AdoptChildList(std::make_unique<TUniversalSaveList>(this));
    return dynamic_cast<TUniversalSaveList*>(ChildList());
}

TUniversalSaveList::TUniversalSaveList(TUniversalObject* ParentObject_) : TUniversalList(ParentObject_) {}

TUniversalSaveList::~TUniversalSaveList() = default;

// Forgets the records only; the entries of the list stay. Update_SavedListFromServer appends
// without clearing, so unless this is called between two saves, the replaying methods work through
// the records of the earlier save as well.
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

// Appends an entry for the item and returns it, or null for a null item. The entry is constructed
// with the parent ids of this list, not with those of the item, before Assign copies the content.
TUniversalSaveObject* TUniversalSaveList::CopySaveItem(const TUniversalObject* ItemToCopy,
                                                       bool CopyProperties, bool CopyChildLists) {
    if (!ItemToCopy) return nullptr;
    auto* copy = new TUniversalSaveObject(ItemToCopy->ID(), ItemToCopy->ID2(), ItemToCopy->TypID(),
                                          GetParentID(), GetParentID2(), std::string(), this);
    Add(copy, true);
    copy->Assign(ItemToCopy, CopyProperties, CopyChildLists, 0);
    // The const is cast away because the server's answer is later written into the source through
    // this pointer. The entry does not own the source, which must stay alive until the answer has
    // been applied.
    copy->SourceObject = const_cast<TUniversalObject*>(ItemToCopy);
    return copy;
}

namespace {

// Tells the event that belongs to a problem state of a property in the server's answer; False
// when the state is no problem. Table and row name where the property stands when it is a column
// definition or a cell.
bool TellPropertyProblem(TUniversalSaveList& self, TServerInfo state, TCustomPropertyObject* before,
                         const TCustomPropertyObject* after, TPropertySource source,
                         TCustomPropertyObject* table, TRowPropertyList_Short* row) {
    // Points at the event member of the list instead of copying the function object; it is set on
    // each path that reaches the call below.
    const TPropCheckEvent* event = nullptr;
    switch (state) {
        case siNameAlreadyExists:
            event = &self.OnPropNameAlreadyExistsCheck;
            break;
        case siNewerObjectExists:
            event = &self.OnPropNewObjectExistsCheck;
            break;
        case siError:
            event = &self.OnPropErrorCheck;
            break;
        default:
            return false;
    }
    // A problem without a handler still returns true. ApplyTableColAnswers relies on that to leave
    // the id of a refused column alone whether or not anyone listens.
    if (*event) (*event)(&self, before, after, source, table, row);
    return true;
}

// The cells of one row, matched by position with the answer's row: their problems are told with
// the table value and the row.
void TellCellProblems(TUniversalSaveList& self, const TRowPropertyList_Short* answered,
                      TRowPropertyList_Short* row, TPr_Table_Short* table) {
    // The local row may have more or fewer cells than the answer; cells without a partner are
    // passed over.
    const int n = std::min(answered->Count(), row->Count());
    for (int c = 0; c < n; ++c) {
        const TPropertyObject_Short* answer = answered->GetItem(c);
        TellPropertyProblem(self, answer->PropServerInfo(), row->GetItem(c), answer, psTableShortProperty,
                            table, row);
    }
}

// Rows of a table value, matched by position between the sent copy, the answer and the local
// value: new rows take the server's row ids, deleted ones go or are marked, problems are told.
void ApplyTableRowAnswers(TUniversalSaveList& self, const TPropertyObject_Short* copy,
                          const TPropertyObject_Short* answer, TPropertyObject_Short* original,
                          TUniversalObject* local, bool deleteDirectly) {
    // ApplyPropertyAnswers sends every accepted short property through here, so an ordinary value
    // is the normal case and leaves at the test below. Only when all three are table values is
    // there anything to match.
    const auto* sentTable = dynamic_cast<const TPr_Table_Short*>(copy);
    const auto* answerTable = dynamic_cast<const TPr_Table_Short*>(answer);
    auto* localTable = dynamic_cast<TPr_Table_Short*>(original);
    if (!sentTable || !answerTable || !localTable) return;
    // The shortest of the three sets the range, since the local table may have changed after the
    // copy was made. With 3 rows sent, 3 answered and 5 local ones, rows 2, 1 and 0 are handled
    // and local rows 3 and 4 stay untouched.
    const int n = std::min({sentTable->RowCount(), answerTable->RowCount(), localTable->RowCount()});
    // From the end, so that deleting a row leaves the positions before it as they are.
    for (int r = n - 1; r >= 0; --r) {
        TRowPropertyList_Short* row = localTable->GetRow(r);
        const TRowPropertyList_Short* answered = answerTable->GetRow(r);
        switch (answered->PropServerInfo()) {
            case siPrivateNew:
            case siPrivateChanged:
            case siNone: {
                TellCellProblems(self, answered, row, localTable);
                // Read before SetRowID overwrites it, as both the comparison and the record below
                // need the old number.
                const int32_t oldRowID = row->RowID();
                if (oldRowID != answered->RowID()) row->SetRowID(answered->RowID());
                row->SetPropServerInfo(siNone);
                row->ResetStatus();
                // Only a row whose id really changed is recorded. The object ids in the record are
                // still those from before the save, because the object is renumbered after its
                // properties, while the table property id is already the server's.
                if (self.SaveNewTableRows && oldRowID != answered->RowID())
                    self.SavedNewTableRows.push_back({local->ID(), local->ID2(), local->TypID(), answer->ID(),
                                                      oldRowID, answered->RowID(), row});
                break;
            }
            case siPrivateDeleted:
            case siDeletedSuccess:
                // Recorded first, because the row and its id are gone once DeleteRow has run. With
                // direct deletion the record holds null instead of a pointer to the row.
                if (self.SaveDeletedTableRows)
                    self.DeletedTableRows.push_back({local->ID(), local->TypID(), answer->ID(), row->RowID(),
                                                     deleteDirectly ? nullptr : row});
                if (deleteDirectly)
                    localTable->DeleteRow(r, true);
                else
                    row->SetPropServerInfo(siDeletedSuccess);
                break;
            // The row keeps its id and status here and in the error case, so nothing of the local
            // edit is lost. Cell problems are told before the problem of the row itself.
            case siNewerObjectExists:
                TellCellProblems(self, answered, row, localTable);
                if (self.OnTableRowNewObjectExistsCheck)
                    self.OnTableRowNewObjectExistsCheck(&self, row, answered, original);
                break;
            case siError:
                TellCellProblems(self, answered, row, localTable);
                if (self.OnTableRowErrorCheck) self.OnTableRowErrorCheck(&self, row, answered, original);
                break;
            // States without a row event of their own, such as siNameAlreadyExists, still have
            // their cell problems told.
            default:
                TellCellProblems(self, answered, row, localTable);
                break;
        }
    }
}

// Columns of a table definition, matched by position: each local column takes the server's id;
// a column the server had a problem with keeps its id and is told with its table.
void ApplyTableColAnswers(TUniversalSaveList& self, const TPropertyObject* answer, TPropertyObject* original,
                          TUniversalObject* local) {
    // Unlike the rows, columns are matched between the answer and the local definition alone; the
    // sent copy plays no part. A property that is no table definition leaves at the test below.
    const auto* answerTable = dynamic_cast<const TPr_Table*>(answer);
    auto* localTable = dynamic_cast<TPr_Table*>(original);
    if (!answerTable || !localTable) return;
    const int n = std::min(answerTable->ColCount(), localTable->ColCount());
    for (int c = 0; c < n; ++c) {
        TPropertyObject* col = localTable->GetCol(c);
        const TPropertyObject* answered = answerTable->GetCol(c);
        if (!col || !answered) continue;
        if (TellPropertyProblem(self, answered->PropServerInfo(), col, answered, psTableProperty, localTable,
                                nullptr))
            continue;
        // An unchanged id needs neither a write nor a record: a column going from -2 to 31 is
        // recorded, one that stays 7 is not.
        if (col->ID() == answered->ID()) continue;
        const int32_t oldColID = col->ID();
        col->SetID(answered->ID());
        if (self.SaveNewTableCols)
            self.SavedNewTableCols.push_back(
                {local->ID(), local->TypID(), answer->ID(), oldColID, answered->ID(), col});
    }
}

// Overload for values: the template ApplyPropertyAnswers calls ApplyTableAnswers by one name, and
// the static property type decides whether rows (here) or columns (the next overload) are matched.
void ApplyTableAnswers(TUniversalSaveList& self, const TPropertyObject_Short* copy,
                       const TPropertyObject_Short* answer, TPropertyObject_Short* original,
                       TUniversalObject* local, bool deleteDirectly) {
    ApplyTableRowAnswers(self, copy, answer, original, local, deleteDirectly);
}

// The unnamed parameters serve no purpose for columns but keep the signature equal to the overload
// for values, so that the template can call both alike.
void ApplyTableAnswers(TUniversalSaveList& self, const TPropertyObject*, const TPropertyObject* answer,
                       TPropertyObject* original, TUniversalObject* local, bool) {
    ApplyTableColAnswers(self, answer, original, local);
}

// References travel as a full copy (the local ones were reset when they were collected): only
// the server's problems with them are told, matched by position.
void TellReferenceProblems(TUniversalSaveList& self, const TPropertyList_Short* answered,
                           TPropertyList_Short* local) {
    // Either side may have no reference list at all, which simply means there is nothing to tell.
    if (!answered || !local) return;
    const int n = std::min(answered->Count(), local->Count());
    for (int i = 0; i < n; ++i) {
        const TPropertyObject_Short* answer = answered->GetItem(i);
        TellPropertyProblem(self, answer->PropServerInfo(), local->GetItem(i), answer, psRef, nullptr,
                            nullptr);
    }
}

}  // namespace

namespace {

// Matches the property copies of a save entry with the server's answer by position and carries
// the decisions into the local properties (the copies' source properties).
template <typename TList, typename TProp>
void ApplyPropertyAnswers(TUniversalSaveList& self, TList* sent, const TList* answered,
                          TUniversalObject* local, TPropertySource source, bool deleteDirectly,
                          std::vector<RcSavedNewPropMemory>& saved,
                          std::vector<RcDeletedPropMemory>& deleted) {
    if (!sent || !answered) return;
    // A surplus on either side is ignored: with 4 copies and 3 answers, the fourth local property
    // keeps its id and status.
    const int n = std::min(sent->Count(), answered->Count());
    for (int i = 0; i < n; ++i) {
        TProp* copy = sent->GetItem(i);
        const TProp* answer = answered->GetItem(i);
        // The copy leads to the local property. A copy without a source, or with one of another
        // class, is skipped, though its position still counts for the matching.
        auto* original = dynamic_cast<TProp*>(copy->SourceProperty());
        if (!original) continue;
        switch (answer->PropServerInfo()) {
            case siPrivateNew:
            case siPrivateChanged:
            case siNone: {
                // Kept for the record, since SetID below replaces it.
                const int32_t oldID = original->ID();
                ApplyTableAnswers(self, copy, answer, original, local, deleteDirectly);
                original->SetID(answer->ID());
                original->SetLastUpdate(answer->LastUpdate());
                original->SetUpdateNr(answer->UpdateNr());
                original->SetPropServerInfo(siNone);
                // Comes after the setters, so that whatever status they leave behind is cleared
                // too and the property counts as saved.
                original->ResetStatus(false, false);
                if (self.SaveNewValues && oldID != answer->ID())
                    saved.push_back(
                        {local->ID(), local->ID2(), local->TypID(), oldID, answer->ID(), original});
                break;
            }
            case siPrivateDeleted:
            case siDeletedSuccess:
                // The record reads the id before the property may be deleted, and holds null for
                // the pointer if it will be.
                if (self.SaveDeletedValues)
                    deleted.push_back({local->ID(), local->ID2(), local->TypID(), original->ID(),
                                       deleteDirectly ? nullptr : original});
                // The loop walks the sent copies and not the local list, so a local deletion
                // shifts no index here.
                if (deleteDirectly) {
                    original->Delete();
                } else {
                    original->SetPropServerInfo(siDeletedSuccess);
                }
                break;
            // A refused property keeps its id, update number and status. States that are no
            // problem either fall through TellPropertyProblem without effect.
            default:
                TellPropertyProblem(self, answer->PropServerInfo(), original, answer, source, nullptr,
                                    nullptr);
                break;
        }
    }
}

}  // namespace

// Returns the number of entries on all levels, including those skipped for want of a source
// object, or -1 when the lists do not fit together. With the error-message switch off, a misfit
// throws EUniListError instead. In both cases no local object has been touched yet.
int32_t TUniversalSaveList::Update_SavedListFromServer(const TUniversalList* ListAfterSave,
                                                       bool DeleteValuesDirectly, bool UpdateChildParentIDs,
                                                       bool UpdateParentObjectStatus) {
    // Everything below pairs by index, so a different length would attach answers to the wrong
    // objects or read past the end. Only the totals are compared, not the ids; the server has to
    // keep the order of the entries.
    if (!ListAfterSave || ListAfterSave->CountOfAllObjects() != CountOfAllObjects()) {
        ReportUniListError<EUniListError>(kTextServerListLengthDiffers);
        return -1;
    }
    // Both walks are taken once, before any event is raised. A handler must therefore not remove
    // objects from either list, as the loop goes on using these pointers.
    const std::vector<TUniversalObject*> sent = PreOrder(*this);
    const std::vector<TUniversalObject*> answered = PreOrder(*ListAfterSave);
    for (size_t i = 0; i < sent.size(); ++i) {
        auto* entry = dynamic_cast<TUniversalSaveObject*>(sent[i]);
        const TUniversalObject* answer = answered[i];
        // An entry that is no save object, or has no source, has nothing to receive the answer and
        // is passed over.
        TUniversalObject* local = entry ? entry->SourceObject : nullptr;
        if (!local) continue;
        // Properties first: a deleted object takes its properties with it.
        ApplyPropertyAnswers<TPropertyList, TPropertyObject>(*this, entry->Props(), answer->Props(), local,
                                                             psProperty, DeleteValuesDirectly, SavedNewProps,
                                                             DeletedProps);
        ApplyPropertyAnswers<TPropertyList_Short, TPropertyObject_Short>(
            *this, entry->ShortProps(), answer->ShortProps(), local, psShortProperty, DeleteValuesDirectly,
            SavedNewShortProps, DeletedShortProps);
        TellReferenceProblems(*this, answer->Refs(), local->Refs());
        switch (answer->ServerInfo()) {
            case siPrivateNew: {
                // Filled before the setters below, while the local object still has its old ids:
                // for an object -3 that the server stored as 120, the record keeps -3 as old and
                // 120 as new.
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
                // Only direct children are touched, because deeper levels refer to their own
                // parent. The walk reaches an object before its children, so a child that is new
                // itself later takes the parent ids from its own answer.
                if (UpdateChildParentIDs && local->ChildList())
                    for (int c = 0; c < local->ChildList()->Count(); ++c) {
                        TUniversalObject* child = local->ChildList()->GetItem(c);
                        // The changed flag is put back after the parent ids are set: following the
                        // parent's new number is no edit by the user and must not mark the child
                        // for another save.
                        const bool changed = child->Status_Changed();
                        child->SetParentID(local->ID());
                        child->SetParentID2(local->ID2());
                        child->SetStatus_Changed(changed);
                    }
                if (SaveNewValues) SavedNewObjects.push_back(memory);
                break;
            }
            // An object the server already knew keeps its ids, parent and type; just the stamp and
            // number of the update are taken over.
            case siPrivateChanged:
            case siNone:
                local->SetLastUpdate(answer->LastUpdate());
                local->SetUpdateNr(answer->UpdateNr());
                local->SetServerInfo(siNone);
                local->ResetStatus(false);
                break;
            case siPrivateDeleted:
            case siDeletedSuccess:
                // DeleteValuesDirectly governs properties and table rows only. The object itself
                // is marked and stays in its list, so the pointer in the record is set in either
                // mode.
                if (SaveDeletedValues)
                    DeletedObjects.push_back({local->ID(), local->ID2(), local->TypID(), local});
                local->SetServerInfo(siDeletedSuccess);
                break;
            // In the three problem states the object keeps its ids and status. Its properties have
            // been dealt with above, each by its own state, even if the object was refused.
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

// Replays the recorded object ids on another tree and returns whether anything was replaced.
// Object ids are replaced one find at a time until none is left, parent ids in a single call. Mind
// the argument order: the first call takes old and new id, then old and new second id, while the
// second takes both old ones and then both new ones.
bool TUniversalSaveList::Update_SavedObjectIDDefinition(TUniversalList* Tree) const {
    if (!Tree) return false;
    bool replaced = false;
    for (const RcSavedNewObjectMemory& m : SavedNewObjects) {
        while (Tree->FindAndReplace_ObjectID(m.OldID, m.NewID, m.OldID2, m.NewID2, true)) replaced = true;
        replaced |= Tree->FindAndReplace_ParentID(m.OldID, m.OldID2, m.NewID, m.NewID2, true, false);
    }
    return replaced;
}

// Objects that kept their type are left out, which the inner loop needs in order to end: replacing
// 7 by 7 would leave a 7 to be found again.
bool TUniversalSaveList::Update_SavedTypIDDefinition(TUniversalList* Tree) const {
    if (!Tree) return false;
    bool replaced = false;
    for (const RcSavedNewObjectMemory& m : SavedNewObjects)
        if (m.OldTypID != m.NewTypID)
            while (Tree->FindAndReplace_TypID(m.OldTypID, m.NewTypID, true)) replaced = true;
    return replaced;
}

// The tree may still use the old type id or already the new one, so each property is looked up
// under both. If property -2 became 31 in an object whose type went from -5 to 40, the pairs -5/-2
// and 40/-2 are both searched.
bool TUniversalSaveList::Update_SavedPropIDDefinition(TUniversalList* Tree) const {
    if (!Tree) return false;
    bool replaced = false;
    for (const RcSavedNewPropMemory& m : SavedNewProps)
        for (int32_t typID : OwnerTypIDs(SavedNewObjects, m.TypID))
            while (Tree->FindAndReplace_ShortPropID(typID, m.OldPropID, m.NewPropID, true, true))
                replaced = true;
    return replaced;
}

// The four After...Update methods share one callback layout: a kind (0 object, 1 property, 2 table
// row, 3 table column), then old and new pairs for the id, the second id, the property id and the
// row or column id. Object -3 stored as 120 arrives as 0, -3, 120 and so on, with zeros for the
// unused pairs.
void TUniversalSaveList::AfterObjectIDChangeUpdate(const TAfterIDChangeProc& Proc) const {
    if (!Proc) return;
    for (const RcSavedNewObjectMemory& m : SavedNewObjects)
        Proc(0, m.OldID, m.NewID, m.OldID2, m.NewID2, 0, 0, 0, 0);
}

// The object id is passed twice because the property id is what changed here. It is the id the
// object had before the save, even if the object was renumbered in the same answer.
void TUniversalSaveList::AfterPropIDChangeUpdate(const TAfterIDChangeProc& Proc) const {
    if (!Proc) return;
    for (const RcSavedNewPropMemory& m : SavedNewProps)
        Proc(1, m.ID, m.ID, m.ID2, m.ID2, m.OldPropID, m.NewPropID, 0, 0);
}

namespace {

// Runs from the end so that a deletion leaves the positions still to visit unchanged. A removed
// object counts as one: its children are neither visited nor counted.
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

// Looks at the objects of this list alone; negative parent ids further down stay.
int TUniversalSaveList::RemoveOneLevelObjects_WithNegativeParentID() {
    return RemoveWithNegativeParent(*this, false);
}

namespace {

// A row whose cell belongs to a column the server has not numbered cannot be stored there.
int RemoveRowsWithNegativeCellID(TPr_Table_Short& table) {
    int removed = 0;
    for (int r = table.RowCount() - 1; r >= 0; --r) {
        const TRowPropertyList_Short* row = table.GetRow(r);
        bool negative = false;
        // One negative cell condemns the row, so the search stops at the first.
        for (int c = 0; c < row->Count() && !negative; ++c) negative = row->GetItem(c)->ID() < 0;
        if (negative && table.DeleteRow(r, true)) ++removed;
    }
    return removed;
}

}  // namespace

// The result adds up two things: values removed whole and rows removed from table values that
// stay. One value with id -4 and a table that loses two rows give 3. A table left without rows is
// kept.
int TUniversalSaveList::RemoveShortProperties_WithNegativeID() {
    int removed = 0;
    for (TUniversalObject* o : PreOrder(*this)) {
        TPropertyList_Short* values = o->ShortProps();
        if (!values) continue;
        for (int p = values->Count() - 1; p >= 0; --p) {
            TPropertyObject_Short* value = values->GetItem(p);
            if (value->ID() < 0) {
                values->Delete(p, true);
                ++removed;
            } else if (auto* table = dynamic_cast<TPr_Table_Short*>(value)) {
                removed += RemoveRowsWithNegativeCellID(*table);
            }
        }
    }
    return removed;
}

namespace {

// Removes, on every level, the objects the predicate picks (each with its subtree); the walk
// goes on with what follows a removed subtree.
int RemoveWhere(TUniversalList& list, const std::function<bool(const TUniversalObject&)>& pick,
                std::vector<std::pair<int32_t, uint8_t>>* removedIds) {
    int removed = 0;
    for (int i = list.Count() - 1; i >= 0; --i) {
        TUniversalObject* o = list.GetItem(i);
        if (pick(*o)) {
            // The ids are noted before Delete, after which the object can no longer be read.
            if (removedIds) removedIds->push_back({o->ID(), o->ID2()});
            list.Delete(i, true);
            ++removed;
        } else if (o->ChildList()) {
            removed += RemoveWhere(*o->ChildList(), pick, removedIds);
        }
    }
    return removed;
}

}  // namespace

// Works in rounds. If object 10 has a negative type, 20 names 10 as its parent and 30 names 20,
// all side by side in the list, the rounds remove 10, 20 and 30; the next finds nothing and ends
// the loop with the result 3.
int TUniversalSaveList::RemoveObjects_WithNegativeTypID() {
    std::vector<std::pair<int32_t, uint8_t>> gone;
    int removed = RemoveWhere(
        *this, [](const TUniversalObject& o) { return o.TypID() < 0; }, &gone);
    // Objects that point to a removed one by their parent ids go too, and so on.
    while (!gone.empty()) {
        // The ids of the last round move to a vector of their own, because the predicate reads
        // them while RemoveWhere is already filling gone for the next round.
        const std::vector<std::pair<int32_t, uint8_t>> parents = std::move(gone);
        gone.clear();
        removed += RemoveWhere(
            *this,
            [&parents](const TUniversalObject& o) {
                // Both halves of the parent id must match: an object with parent 10/1 stays when
                // only 10/0 was removed.
                return std::find(parents.begin(), parents.end(),
                                 std::make_pair(o.ParentID(), o.ParentID2())) != parents.end();
            },
            &gone);
    }
    return removed;
}

int TUniversalSaveList::RemoveObjects_WithNegativeParentIDOrZuordnungID() {
    return RemoveWhere(
        *this, [](const TUniversalObject& o) { return o.ParentID() < 0 || o.ZuordnungNr() < 0; }, nullptr);
}

int TUniversalSaveList::RemoveTypes_WithNegativeTypImageLink() {
    return RemoveWhere(
        *this, [](const TUniversalObject& o) { return o.ZuordnungNr() < 0; }, nullptr);
}

// Useful after the methods that remove properties, which can leave entries with nothing to save.
// It changes the number of entries, so the list has to be in this state before it is sent.
int TUniversalSaveList::UpdateObjectsToSaveAfterPropRemove() {
    return RemoveWhere(
        *this, [](const TUniversalObject& o) { return !o.HasObjectChanges(stAllChanging, true, true); },
        nullptr);
}

bool TUniversalSaveList::Update_SavedChooseIDDefinition(TUniversalList* Tree) const {
    if (!Tree) return false;
    bool replaced = false;
    // Matches by the first id alone; the second id plays no part here.
    for (const RcSavedNewObjectMemory& m : SavedNewObjects)
        if (m.OldID != m.NewID) replaced |= Tree->FindAndReplace_ChooseID(m.OldID, m.NewID, true);
    return replaced;
}

// Each record names the row by object id, table property id and old row id. Records exist only if
// SaveNewTableRows was on while the answer was applied; otherwise the result is false. TypList is
// handed on without a test.
bool TUniversalSaveList::Update_SavedRowIDDefinition_ForChooseProps(TUniversalList* Tree,
                                                                    TUniversalList* TypList) const {
    if (!Tree) return false;
    bool replaced = false;
    for (const RcSavedNewTableRowMemory& m : SavedNewTableRows)
        replaced |= Tree->FindAndReplace_ChooseRowIDValues(m.ID, m.TablePropID, m.OldRowID, m.NewRowID, true,
                                                           TypList, false);
    return replaced;
}

void TUniversalSaveList::AfterTableRowIDChangeUpdate(const TAfterIDChangeProc& Proc) const {
    if (!Proc) return;
    for (const RcSavedNewTableRowMemory& m : SavedNewTableRows)
        Proc(2, m.ID, m.ID, m.ID2, m.ID2, m.TablePropID, m.TablePropID, m.OldRowID, m.NewRowID);
}

void TUniversalSaveList::AfterTableColIDChangeUpdate(const TAfterIDChangeProc& Proc) const {
    if (!Proc) return;
    // Column records hold no second id, hence the two zeros in its place.
    for (const RcSavedNewTableColMemory& m : SavedNewTableCols)
        Proc(3, m.ID, m.ID, 0, 0, m.TablePropID, m.TablePropID, m.OldColID, m.NewColID);
}
