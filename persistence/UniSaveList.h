#pragma once
// Save bookkeeping: a flat list of copies of the new and changed objects of a local tree, sent to
// a server; the server's answer (the same list with its decisions and final ids) is then carried
// back into the local tree, and the ids it replaced are recorded for the other trees that refer
// to them.

#include <cstdint>
#include <functional>
#include <vector>

#include "UniversalList.h"
#include "UniversalObject.h"

class TCustomPropertyObject;
class TRowPropertyList_Short;
class TUniversalSaveList;

class TUniversalSaveObject : public TUniversalObject {
  public:
    using TUniversalObject::TUniversalObject;

    // The local object this entry copies; not owned.
    TUniversalObject* SourceObject = nullptr;
};

enum TPropertySource : uint8_t { psProperty, psShortProperty, psRef, psTableProperty, psTableShortProperty };

struct RcSavedNewObjectMemory {
    int32_t OldID = 0;
    uint8_t OldID2 = 0;
    int32_t NewID = 0;
    uint8_t NewID2 = 0;
    int32_t OldTypID = 0;
    int32_t NewTypID = 0;
    TUniversalObject* Referenz = nullptr;
};
struct RcSavedNewPropMemory {
    int32_t ID = 0;
    uint8_t ID2 = 0;
    int32_t TypID = 0;
    int32_t OldPropID = 0;
    int32_t NewPropID = 0;
    TCustomPropertyObject* PropReferenz = nullptr;
};
struct RcSavedNewTableRowMemory {
    int32_t ID = 0;
    uint8_t ID2 = 0;
    int32_t TypID = 0;
    int32_t TablePropID = 0;
    int32_t OldRowID = 0;
    int32_t NewRowID = 0;
    TRowPropertyList_Short* RowReferenz = nullptr;
};
struct RcSavedNewTableColMemory {
    int32_t ID = 0;
    int32_t TypID = 0;
    int32_t TablePropID = 0;
    int32_t OldColID = 0;
    int32_t NewColID = 0;
    TCustomPropertyObject* ColReferenz = nullptr;
};
struct RcDeletedObjectMemory {
    int32_t ID = 0;
    uint8_t ID2 = 0;
    int32_t TypID = 0;
    TUniversalObject* Referenz = nullptr;
};
struct RcDeletedPropMemory {
    int32_t ID = 0;
    uint8_t ID2 = 0;
    int32_t TypID = 0;
    int32_t PropID = 0;
    TCustomPropertyObject* PropReferenz = nullptr;
};
struct RcDeletedTableRowMemory {
    int32_t ID = 0;
    int32_t TypID = 0;
    int32_t TablePropID = 0;
    int32_t RowID = 0;
    TRowPropertyList_Short* RowReferenz = nullptr;
};

using TUOCheckEvent = std::function<void(TUniversalSaveList* Sender, TUniversalObject* BeforeSave,
                                         const TUniversalObject* AfterSave)>;
using TPropCheckEvent = std::function<void(
    TUniversalSaveList* Sender, TCustomPropertyObject* BeforeSave, const TCustomPropertyObject* AfterSave,
    TPropertySource PropSource, TCustomPropertyObject* TableProperty, TRowPropertyList_Short* TableRow)>;
using TTableRowCheckEvent =
    std::function<void(TUniversalSaveList* Sender, TRowPropertyList_Short* BeforeSave,
                       const TRowPropertyList_Short* AfterSave, TCustomPropertyObject* TableProperty)>;
// Told once per memory entry after a save: which kind of id changed and its old and new values.
using TAfterIDChangeProc =
    std::function<void(int32_t ObjectArt, int32_t OldID, int32_t NewID, int32_t OldID2, int32_t NewID2,
                       int32_t OldPropID, int32_t NewPropID, int32_t OldDetailID, int32_t NewDetailID)>;

extern const char* const kTextServerListLengthDiffers;

class TUniversalSaveList : public TUniversalList {
  public:
    explicit TUniversalSaveList(TUniversalObject* ParentObject_ = nullptr);
    ~TUniversalSaveList() override;

    TUOCheckEvent OnUONameAlreadyExistsCheck;
    TUOCheckEvent OnUONewObjectExistsCheck;
    TUOCheckEvent OnUOErrorCheck;
    TPropCheckEvent OnPropNameAlreadyExistsCheck;
    TPropCheckEvent OnPropNewObjectExistsCheck;
    TPropCheckEvent OnPropErrorCheck;
    TTableRowCheckEvent OnTableRowNewObjectExistsCheck;
    TTableRowCheckEvent OnTableRowErrorCheck;

    std::vector<RcSavedNewObjectMemory> SavedNewObjects;
    std::vector<RcSavedNewPropMemory> SavedNewProps;
    std::vector<RcSavedNewPropMemory> SavedNewShortProps;
    std::vector<RcSavedNewTableRowMemory> SavedNewTableRows;
    std::vector<RcSavedNewTableColMemory> SavedNewTableCols;
    std::vector<RcDeletedObjectMemory> DeletedObjects;
    std::vector<RcDeletedPropMemory> DeletedProps;
    std::vector<RcDeletedPropMemory> DeletedShortProps;
    std::vector<RcDeletedTableRowMemory> DeletedTableRows;

    bool SaveNewValues = false;
    bool SaveDeletedValues = false;
    bool SaveNewTableRows = false;
    bool SaveDeletedTableRows = false;
    bool SaveNewTableCols = false;

    void ClearMemory();
    // A flat copy of ItemToCopy that remembers it as its source.
    TUniversalSaveObject* CopySaveItem(const TUniversalObject* ItemToCopy, bool CopyProperties,
                                       bool CopyChildLists);
    // Applies the server's answer to the local objects; the number of objects walked, or -1 when
    // the answer does not hold as many objects as this list (nothing is applied then).
    int32_t Update_SavedListFromServer(const TUniversalList* ListAfterSave, bool DeleteValuesDirectly,
                                       bool UpdateChildParentIDs, bool UpdateParentObjectStatus);

    // Carry the recorded new ids into another tree; True when anything was replaced there.
    bool Update_SavedObjectIDDefinition(TUniversalList* Tree) const;
    bool Update_SavedTypIDDefinition(TUniversalList* Tree) const;
    bool Update_SavedPropIDDefinition(TUniversalList* Tree) const;
    void AfterObjectIDChangeUpdate(const TAfterIDChangeProc& Proc) const;
    void AfterPropIDChangeUpdate(const TAfterIDChangeProc& Proc) const;

    // Removes objects the server refused (still with a negative parent id), each with its
    // subtree; the number removed.
    int RemoveObjects_WithNegativeParentID();
    int RemoveOneLevelObjects_WithNegativeParentID();
    // Removes short properties with a negative id in the whole tree; the number removed.
    int RemoveShortProperties_WithNegativeID();
};
