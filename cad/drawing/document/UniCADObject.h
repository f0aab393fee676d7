#pragma once
// The object tree of a drawing: floors (type 100) hold groups (101), groups hold constructions
// (102), and constructions hold the entities. A node belongs to one level (TUniversalCADList);
// floors and groups own a child level. The tree decides what is drawn (visible, not deleted),
// what takes part in picking (ShellFang) and what may be dragged (CanMove), and answers the
// searches of the pick, snap and zoom tools.
//
// Node identifiers are negative and handed out by the document (-100, -101, ...). A copy starts
// as -88 of type 88 until its source is assigned into it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CADEntityList.h"
#include "DrawTypes.h"
#include "PointTypes.h"
#include "WeakReference.h"

class TCAD_Document;
class TCAD_NodeIds;
class TUniversalCADList;

// Node kinds; the searches also accept the short codes 1, 2 and 3.
inline constexpr uint8_t kTypFloor = 100;
inline constexpr uint8_t kTypGroup = 101;
inline constexpr uint8_t kTypConstruction = 102;
inline constexpr int32_t kTempCopyID = -88;
inline constexpr uint8_t kTypTempCopy = 88;
// The name of the standard floor, group and construction (a stored name).
inline constexpr const char* kStandardNodeName = "Standard";

bool IsFloorTyp(int TypID);
bool IsGroupTyp(int TypID);
bool IsConstructionTyp(int TypID);

class TUniversalCADObject : public TCAD_EntityListOwner {
  public:
    TUniversalCADObject(int32_t ID_, uint8_t TypID_, int32_t ParentID_, const std::string& Name_,
                        TUniversalCADList* ParentList_);
    ~TUniversalCADObject() override;
    TUniversalCADObject(const TUniversalCADObject&) = delete;
    TUniversalCADObject& operator=(const TUniversalCADObject&) = delete;

    // Writing these marks the node changed.
    const std::string& Name() const { return FName; }
    void SetName(const std::string& v);
    int32_t ID() const { return FID; }
    void SetID(int32_t v);
    int32_t ParentID() const { return FParentID; }
    void SetParentID(int32_t v);
    uint8_t TypID() const { return FTypID; }
    void SetTypID(uint8_t v);
    const std::string& CustomName() const { return FCustomName; }
    void SetCustomName(const std::string& v);

    // Bit 3; setting it also sets it on every ancestor (clearing does not spread).
    bool Status_Changed() const { return (FStatusDef & 8) != 0; }
    void SetStatus_Changed(bool v);
    // Bit 4.
    bool Status_Deleted() const { return (FStatusDef & 16) != 0; }
    void SetStatus_Deleted(bool v);
    // Bit 7; writing marks the node changed.
    bool Status_StandardObject() const { return (FStatusDef & 128) != 0; }
    void SetStatus_StandardObject(bool v);
    uint8_t StatusDef() const { return FStatusDef; }
    void ResetStatus();
    // Bit 3 of CustomStatus: set at creation, set again by changes of the node's entities.
    bool Changed() const { return (FCustomStatus & 8) != 0; }
    void SetChanged(bool v);
    int32_t CustomStatus() const { return FCustomStatus; }
    void SetCustomStatus(int32_t v) { FCustomStatus = v; }

    bool Visible() const { return FVisible; }
    // A different value marks the node changed.
    void SetVisible(bool v);
    // Lets shadow planes refer to the node without owning it.
    const TLifetimeToken& LifetimeToken() const { return FLifetime; }
    bool ShellFang = true;
    bool CanMove = true;
    void* Data = nullptr;

    double LastUpdate = 0.0;
    int16_t UpdateNr = 0;
    int32_t SecurityValue = 0;
    int32_t SortOrder = 0;

    TUniversalCADList* ParentList() const { return FParentList; }
    void SetParentList(TUniversalCADList* v) { FParentList = v; }
    // Null until PrepareChildList (or Initialize_Standard of a floor or group).
    TUniversalCADList* ChildList() const { return FChildList.get(); }
    // The node's own entities; null until PrepareEntityList (or Initialize_Standard of a
    // construction).
    TCAD_EntityList* Entities() const { return FEntities.get(); }

    // Name, ID, parent ID, kind, CanMove, Visible, the status byte and CustomStatus (not the
    // sort order, ShellFang, update fields, data or custom name). With AssignChildList the own
    // child level is emptied and refilled with copies of the source's children.
    void Assign(const TUniversalCADObject& Source, bool AssignEntities, bool AssignChildList);

    TCAD_Document* GetCADDocument() const;
    bool HasObjectChilds() const;
    // Own entities; unless onlyOneLevel, also entities of any descendant.
    bool HasObjectEntities(bool onlyOneLevel) const;
    void PrepareChildList();
    // A standard list of the node's document, owned by the node.
    void PrepareEntityList();
    // Floors and groups get a child level, constructions an entity list.
    void Initialize_Standard();
    TUniversalCADObject* TopObject();
    TUniversalCADObject* ParentObject() const;
    // The node and every ancestor are visible.
    bool Parentsvisible() const;
    // Names from the topmost ancestor down to this node.
    std::string NameWithParent(const std::string& DelimiterStr) const;

    // Nothing for a deleted node, or an invisible one while OnlyVisibleConstructions; otherwise
    // widens the pair by the own entities' extents and then by the children's.
    void UpdateLimits(TPoint3D& emax, TPoint3D& emin, bool OnlyVisibleConstructions) const;
    // Own entities inside (touching) the window whose layer is visible, then the descendants';
    // nothing for an invisible node.
    void FindEntities_InsideRect(const TFangContextInfo& FangContext, const TWinPoint& Pmin,
                                 const TWinPoint& Pmax, std::vector<TCAD_Entity*>& Selection) const;
    void FindEntities_TouchedRect(const TFangContextInfo& FangContext, const TWinPoint& Pmin,
                                  const TWinPoint& Pmax, std::vector<TCAD_Entity*>& Selection) const;
    bool Entities_InsideRect(const TFangContextInfo& FangContext, const TWinPoint& Pmin,
                             const TWinPoint& Pmax) const;
    bool Entities_TouchedRect(const TFangContextInfo& FangContext, const TWinPoint& Pmin,
                              const TWinPoint& Pmax) const;
    // Tells the own list and every descendant's that their entities changed.
    void NotifyEntitiesChanged();

    // What the entity list asks of its owner.
    int32_t OwnerID() const override { return FID; }
    int32_t OwnerTypeID() const override { return FTypID; }
    bool OwnerVisible() const override { return FVisible; }
    TCAD_EntityListOwner* OwnerParent() const override { return ParentObject(); }
    void MarkChanged() override { SetChanged(true); }

  private:
    friend class TUniversalCADList;

    // The node and its descendants enter (leave) the index of the tree they are hung into (taken
    // out of).
    void IndexSubtree(TCAD_NodeIds* Index);
    void UnindexSubtree();

    std::string FName;
    int32_t FID;
    int32_t FParentID;
    uint8_t FTypID;
    uint8_t FStatusDef = 0;
    bool FVisible = true;
    TUniversalCADList* FParentList;
    std::unique_ptr<TCAD_EntityList> FEntities;
    std::unique_ptr<TUniversalCADList> FChildList;
    int32_t FCustomStatus = 8;
    std::string FCustomName;
    TLifetimeToken FLifetime;
    // The index that counts this node's identifier: the document's while the node hangs in its
    // tree, null otherwise.
    TCAD_NodeIds* FIdIndex = nullptr;
};

class TUniversalCADList {
  public:
    TUniversalCADList(TUniversalCADObject* ParentObject_, TCAD_Document* CADDocument_);
    ~TUniversalCADList();
    TUniversalCADList(const TUniversalCADList&) = delete;
    TUniversalCADList& operator=(const TUniversalCADList&) = delete;

    TCAD_Document* CADDocument() const { return FCADDocument; }
    void SetCADDocument(TCAD_Document* v) { FCADDocument = v; }
    TUniversalCADObject* ParentObject() const { return FParentObject; }
    void SetParentObject(TUniversalCADObject* v) { FParentObject = v; }
    double LastUpdate = 0.0;
    // The document's floor level counts the identifiers of its tree in Index (see CADNodeIds.h);
    // every level below a counted node counts into the same index by itself.
    void SetIdIndex(TCAD_NodeIds* Index) { FOwnIdIndex = Index; }
    // The index this level's nodes are counted in; null for a level outside a document's tree (a
    // copy being built, a node handed to a caller).
    TCAD_NodeIds* IdIndex() const;

    int Count() const { return static_cast<int>(FItems.size()); }
    // Null outside 0..Count-1.
    TUniversalCADObject* GetItem(int Index) const;

    void Clear();
    // Hands every node to the caller.
    std::vector<std::unique_ptr<TUniversalCADObject>> ClearListOnly();

    int Add(std::unique_ptr<TUniversalCADObject> Item);
    // Also makes this level the node's level and gives it this level's parent ID.
    int AddWithParent(std::unique_ptr<TUniversalCADObject> Item);
    // False for an index outside 0..Count; the node then stays with the caller.
    bool Insert(int Index, std::unique_ptr<TUniversalCADObject>& Item);
    // Out-of-range indices change nothing.
    void Exchange(int Index1, int Index2);
    void Move(int CurIndex, int NewIndex);
    // Removes the node at Index with its own subtree. With DoFree the node is freed, otherwise it
    // is handed to the caller. Only that node goes: other nodes at the same index under its
    // siblings are no business of this call, so onlyonelevel changes nothing. An index outside
    // the level changes nothing and answers null.
    std::unique_ptr<TUniversalCADObject> Delete(int Index, bool DoFree, bool onlyonelevel = true);
    // Removes the first node with Item's ID; unless onlyonelevel, also a node of that ID in the
    // child levels below. Without DoFree the first node removed is handed to the caller (a
    // further node of the same ID, which a sound tree never holds, is freed).
    std::unique_ptr<TUniversalCADObject> Remove(const TUniversalCADObject& Item, bool DoFree,
                                                bool onlyonelevel);

    TUniversalCADObject* NewItem(int32_t ID_, uint8_t TypID_, const std::string& Name_);
    TUniversalCADObject* NewFloor(const std::string& Name_);
    TUniversalCADObject* NewGroup(const std::string& Name_);
    TUniversalCADObject* NewConstruction(const std::string& Name_);
    // Appends one node with a copy of ItemToCopy (CopyBlocks has no effect).
    TUniversalCADObject* CopyItem(const TUniversalCADObject& ItemToCopy, bool CopyEntities, bool CopyBlocks,
                                  bool CopyChildLists);

    int IndexOfName(const std::string& Item_Name) const;  // case-sensitive
    int IndexOfID(int32_t ID_) const;
    int IndexOfObject(const TUniversalCADObject& UniObject) const;  // by ID

    // Depth first in list order; a node's children before its next sibling.
    TUniversalCADObject* SearchObjectByID(int32_t ID_, bool OnlyOneLevel) const;
    TUniversalCADObject* SearchObjectBySortOrder(int32_t SortOrder_, bool OnlyOneLevel) const;
    // CheckUppercase folds A-Z only.
    TUniversalCADObject* SearchObjectByName(const std::string& Item_Name, bool OnlyOneLevel,
                                            bool CheckUppercase) const;

    int32_t GetParentID() const;
    int CountOfAllObjects() const;
    TUniversalCADList* TopList();
    // 1 for the root level, 2 under a floor, 3 under a group.
    int Level() const;
    void Initialize_Standard(int TypID);
    bool FindAndReplace_ParentID(int32_t OldParentID_, int32_t NewParentID_, bool SetStatus_Changed,
                                 bool StopAfterFirstObject);
    // Empty for an empty name; the name when unused below this level, else the name with the
    // first free number appended.
    std::string FindName_AlsEindeutig(const std::string& CurName) const;

    // Every node that is visible (or every node when OnlyVisibleConstructions is false) and not
    // deleted: own entities' extents, then the children's.
    void UpdateLimits(TPoint3D& emax, TPoint3D& emin, bool OnlyVisibleConstructions) const;
    // Draws every visible, not deleted node with its subtree: its own entities, then its
    // children. With sdNotSelected the selected constructions are left out; diShellFang and
    // diLinked drop that test, diShellFang draws only nodes that take part in picking.
    void Render(TRenderContextInfo& rci, const TDrawOptions& DrawOptions, TParentDrawStates ParentDrawStates,
                TRenderMode aRenderMode);
    void NotifyEntityLists();
    // Snap points of every visible, not deleted node in pre-order; with StopAfterFirstSuccess it
    // stops as soon as the result holds an entity.
    void PunktFang(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult,
                   bool StopAfterFirstSuccess);
    // Appends, in tree order and once each, the IDs of the constructions that a visible entity
    // of theirs touches (window Pmin..Pmax) or contains (point P). Only visible, not deleted
    // nodes that take part in picking are searched, with their subtrees.
    void SearchConstruction_FromCAD3D(const TWinPoint& P, const TFangContextInfo& FangContext,
                                      const TWinPoint& Pmin, const TWinPoint& Pmax,
                                      std::vector<int32_t>& SelectionList) const;
    void FindEntities_TouchedRect(const TFangContextInfo& FangContext, const TWinPoint& Pmin,
                                  const TWinPoint& Pmax, std::vector<TCAD_Entity*>& Selection) const;
    void FindEntities_InsideRect(const TFangContextInfo& FangContext, const TWinPoint& Pmin,
                                 const TWinPoint& Pmax, std::vector<TCAD_Entity*>& Selection) const;
    // An entity of a visible node (or below) touches (lies inside) the window, has a visible
    // layer and does not carry QZFlag bit 64.
    bool Entities_TouchedRect(const TFangContextInfo& FangContext, const TWinPoint& Pmin,
                              const TWinPoint& Pmax) const;
    bool Entities_InsideRect(const TFangContextInfo& FangContext, const TWinPoint& Pmin,
                             const TWinPoint& Pmax) const;
    // Deleted and invisible nodes count too.
    bool IsLayerUsed(int32_t LayerID_) const;
    bool IsLTypeUsed(int32_t LTypeID_) const;
    // A text of any kind (or an attribute of a block reference) names the text style (exactly).
    bool IsStyleUsed(const std::string& Stylename_) const;
    // A dimension names the dimension style's handle (exactly).
    bool IsDimStyleUsed(const std::string& DimStyleHandle_) const;
    // Frees every entity whose handle is not listed and marks the node that held it changed.
    void DeleteNotUsedEntities(const std::vector<std::string>& Entityhandlelist);
    // From the last node to the first, children first: a construction without entities on any
    // level below it, not named "Standard", is freed when its ID is negative, else only marked
    // deleted. Floors and groups stay.
    void DeleteEmptyObjects();
    TCAD_Entity* GetEntityByHandle(const std::string& ahandle, bool onlyonelevel) const;
    TUniversalCADObject* SearchObjectByEntityList(const TCAD_EntityList* EntityList, bool OnlyOneLevel) const;

  private:
    bool ReplaceParentID(int32_t OldParentID_, int32_t NewParentID_, bool SetStatus_Changed,
                         bool StopAfterFirstObject, bool& Stop);
    bool NameUsedBelow(const std::string& Name) const;
    // Takes the node out of this level's items and out of the index: it goes to the caller.
    std::unique_ptr<TUniversalCADObject> TakeItem(int Index);

    TCAD_Document* FCADDocument;
    std::vector<std::unique_ptr<TUniversalCADObject>> FItems;
    TUniversalCADObject* FParentObject;
    TCAD_NodeIds* FOwnIdIndex = nullptr;
};

namespace UniCADObject {
// Drops the cached line-type pieces of every entity list of the document's tree and blocks, so
// that they are rebuilt at the next draw (the line-type scales changed).
void ClearLinetypeEntityLists(TCAD_Document& Document);
}  // namespace UniCADObject
