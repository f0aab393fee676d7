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
class TIntegerDoubleList;
class TIntegerList2D;
class TRowPropertyList_Short;
class TUniversalSaveList;

class TUniversalSaveObject : public TUniversalObject {
  public:
    using TUniversalObject::TUniversalObject;

    // The local object this entry copies; not owned.
    TUniversalObject* SourceObject = nullptr;

    // The child list as a save list, created on first use; null when the object already has a
    // child list of another class.
    TUniversalSaveList* PrepareSaveChildList();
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
    // Removes short properties with a negative id in the whole tree, and the rows of table values
    // that hold a cell with a negative id; the number removed.
    int RemoveShortProperties_WithNegativeID();
    // Removes every object of a negative type, and every object whose parent ids point to a
    // removed one (recursively), each with its subtree; the number removed.
    int RemoveObjects_WithNegativeTypID();
    // Removes the objects with a negative parent id or a negative ZuordnungNr, all levels.
    int RemoveObjects_WithNegativeParentIDOrZuordnungID();
    // Removes the types whose image link (ZuordnungNr) is negative, all levels.
    int RemoveTypes_WithNegativeTypImageLink();
    // After properties were removed from the entries: drops the entries that no longer carry
    // any change, neither of their own nor below them; the number dropped.
    int UpdateObjectsToSaveAfterPropRemove();

    // Carry the recorded new ids of choice objects and of table rows into the choices of
    // another tree; True when anything was replaced there.
    bool Update_SavedChooseIDDefinition(TUniversalList* Tree) const;
    bool Update_SavedRowIDDefinition_ForChooseProps(TUniversalList* Tree, TUniversalList* TypList) const;
    // Tell Proc once per remembered new table row (kind 2) or column (kind 3): the owning
    // object's ids, the table property's id and the old and new row or column id.
    void AfterTableRowIDChangeUpdate(const TAfterIDChangeProc& Proc) const;
    void AfterTableColIDChangeUpdate(const TAfterIDChangeProc& Proc) const;

    // ---- further id carrying after a save (UniSaveListUpdates.cpp); each True when anything was
    // replaced. Object-id memories: the saved new objects; property memories: the saved new long
    // properties, found through the type of their owner (before or after the save).

    // The remembered last property page per type: TypID in column 0 of each row.
    bool Update_SavedTypIDDefinitionForLastPropertyPages(TIntegerList2D* LastPropertyPages) const;
    // The parted property pages: the object's ID in IntValue, the part in DblValue.
    bool Update_SavedIDDefinitionForPartedPropertyPages(TIntegerDoubleList* PartedPropertyPages) const;
    // Conditions named by other definitions of the same type (SourceConditionPropID).
    bool Update_SavedConditionPropIDDefinition(TUniversalList* Tree) const;
    // Unit definitions named by number and date definitions, in any not yet saved one too.
    bool Update_SavedUnitIDDefinition(TUniversalList* Tree) const;
    // Drawings of that GraphicTyp named by graphic links (ZeichnungsID).
    bool Update_SavedGraphicIDDefinition(TUniversalList* Tree, uint8_t GraphicTyp) const;
    // A child list names the object it belongs to by the list's ZuordnungNr.
    bool Update_SavedLinkZuordnungDefinition(TUniversalList* Tree) const;
    // Objects assigned to a saved object by their own ZuordnungNr.
    bool Update_SavedZuordnungID_Definition(TUniversalList* Tree) const;
    // References kept in the source-value tables of long properties under the key DataDef
    // (columns 1 and 2 hold ID and ID2).
    bool Update_SavedPropSourceIDDefinition(TUniversalList* Tree, int32_t DataDef) const;
    // A type names its image object by its ZuordnungNr.
    bool Update_SavedTypImageIDDefinition(TUniversalList* TypTree) const;
    // Link values of that LinkTyp that point to a saved object (DocumentID, DocumentID2).
    bool Update_SavedLinkDocumentIDDefinition(TUniversalList* Tree, uint8_t LinkTyp) const;
    // Property pages named by graphic link values (LinkPropertyPageID).
    bool Update_SavedPropertyPageIDDefinitionForGraphicLinks(TUniversalList* Tree) const;
    // After a save of types: every object of ObjectTree whose type (one of this list's entries)
    // holds a table definition binds its values to the renewed definitions; the number bound.
    int TableReferenzUpdate_AfterTypSave(TUniversalList* ObjectTree) const;
    // Tell Proc once per saved new object whose ids changed (kind 4): old and new id pair, and
    // the old and new TypID as detail.
    void AfterZuordnungIDChangeUpdate(const TAfterIDChangeProc& Proc) const;

    // ---- clearing the entries of references the server would refuse (UniSaveListCleanup.cpp);
    // each removes from the entries of this list only (the local tree keeps its values, still
    // marked for a later save) and answers the number removed.

    // Number and date definitions with a negative unit; tables with such a column.
    int RemoveProperties_WithNegativeUnitID();
    // Choice definitions of a not yet saved choice list; tables with such a column.
    int RemoveProperties_WithNegativeChooseObjectID();
    // Choices selecting a not yet saved row (long: default rows; short: selected rows); a table
    // value loses the rows that hold such a choice, a table definition goes with such a column.
    int RemoveProperties_WithNegativeChooseRows();
    // Graphic links to a not yet saved drawing (negative ZeichnungsID), long and short.
    int RemoveGraphicLinks_WithNegativeLinkID();
    // Graphic links naming a not yet saved construction in their ConstructionIDList.
    int RemoveGraphicLinks_WithNegativeConstructionID();
    // Definitions already on the server (ID above 0) whose condition is not (SourceConditionPropID
    // negative).
    int RemoveServerSavedPropsWithNegativeCourceConditionID();
    // Source-value references to not yet saved objects (column 1 negative) are dropped from the
    // entries' long and short properties; the number of references dropped.
    int PreparePropSourceIDs();
};
