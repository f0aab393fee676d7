#pragma once
// The container that owns entities (TCAD_EntityList). Tree nodes, paper spaces, blocks, hatches
// and line-type expansions keep their entities in one. The list creates entities by kind, gives
// new ones the document's current colour, layer, line type and a fresh handle, draws them in the
// pass the caller asks for, gathers their extents and snap points, copies them and stores them
// as XML.
//
// BeginWrite/EndWrite only count nesting; every change and notification runs inside such a
// bracket, so the counter is at least 1 while OnChange runs. Notifications never redraw a view.

#include <cstdint>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "CADEntity.h"

class TCAD_Document;
class TCAD_LType;

enum class TEntityListType : uint8_t {
    eltStandard,
    eltBlock,
    eltLinetype,
    eltHatchlist,
    eltDimension,
    eltAttrib
};
// Which entities a pass draws: the opaque ones, the blended ones, or all.
enum class TRenderMode : uint8_t { rmSolidOnly, rmTransparentOnly, rmAll };

// What owns a list in the object tree. The list asks it for its identifier (is it a selected
// construction?), its visibility, and tells it when the content changed.
class TCAD_EntityListOwner {
  public:
    virtual ~TCAD_EntityListOwner() = default;
    virtual int32_t OwnerID() const = 0;
    // 100/1 floor, 101/2 group, 102/3 construction.
    virtual int32_t OwnerTypeID() const = 0;
    virtual bool OwnerVisible() const = 0;
    virtual TCAD_EntityListOwner* OwnerParent() const = 0;
    // The node's content changed (the drawing needs saving).
    virtual void MarkChanged() = 0;
};

class TCAD_EntityList {
  public:
    TCAD_EntityList(TCAD_Document* Document_, TEntityListType ListType);
    // Frees every entity without raising events.
    ~TCAD_EntityList();
    TCAD_EntityList(const TCAD_EntityList&) = delete;
    TCAD_EntityList& operator=(const TCAD_EntityList&) = delete;

    // ---- access ----
    TCAD_Document* Document() const { return FDocument; }
    int Count() const { return static_cast<int>(FEntities.size()); }
    // Nullptr outside 0..Count-1.
    TCAD_Entity* Items(int Index) const;
    TCAD_Entity* operator[](int Index) const { return Items(Index); }
    int IndexOf(const TCAD_Entity* Entity) const;
    // The first entity of exactly that handle, nullptr when none.
    TCAD_Entity* GetEntityByHandle(const std::string& ahandle) const;
    // The values a new entity takes from the document. Without a current layer (line type) the
    // first one becomes current; 0 when the document has none. The handle is empty, so that
    // AddEntity draws a new one.
    void GetCurrentIndexValues(int16_t& ColIndex, int32_t& LayerID, int32_t& LinetypeID,
                               std::string& Entityhandle) const;

    TSelectDrawStyle DrawStyle() const { return FDrawStyle; }
    void SetDrawStyle(TSelectDrawStyle Value);
    TEntityListType ListType = TEntityListType::eltStandard;
    int32_t BlockColInx() const { return FBlockcolinx; }
    void SetBlockColInx(int32_t Value);
    TCAD_EntityListOwner* ParentObject() const { return FParentObject; }
    void SetParentObject(TCAD_EntityListOwner* Value);
    const Matrix& parentMatrix() const { return FParentmatrix; }
    void SetParentMatrix(const Matrix& M) { FParentmatrix = M; }
    TMaterialInfo BlockMaterialInfo;
    int32_t ListFlag = 0;
    TColor BlendColor = clNone;
    uint8_t BlendIntensity = 0;
    int32_t accessflag() const { return FAccessflag; }
    std::function<void(const void* Sender)> OnChange;
    std::function<void(const void* Sender)> OnDataChange;

    // ---- adding and removing ----
    // Takes the entity (whose ParentEntityList must be this list), binds its OnChange, gives it
    // the document's next handle when it has none. Answers the entity (nullptr for nullptr).
    TCAD_Entity* AddEntity(std::unique_ptr<TCAD_Entity> Entity);
    // The same, after making this list the entity's list.
    TCAD_Entity* AddEntityWithParent(std::unique_ptr<TCAD_Entity> Entity);
    // An empty entity of a registered kind, added; nullptr for any other code.
    TCAD_Entity* NewItem(uint8_t EntityKind_);
    // The same, of the class the source names where a kind has several classes.
    TCAD_Entity* NewItem(uint8_t EntityKind_, const TCAD_EntitySource& Source);
    // False when the entity is not in the list. With DoDeleteEntity false the entity is left
    // alive and the caller owns it; TakeEntity hands it back as owner.
    bool RemoveEntity(TCAD_Entity* Entity, bool DoDeleteEntity);
    [[nodiscard]] std::unique_ptr<TCAD_Entity> TakeEntity(TCAD_Entity* Entity);
    void Clear();
    // Empties the list without freeing: the entities are handed to the caller.
    [[nodiscard]] std::vector<std::unique_ptr<TCAD_Entity>> ClearListOnly();
    void ChooseAll(bool aChoosed);
    // False for 0 or when the capacity cannot be raised.
    bool ReserveCapacity(uint16_t ItemCount_ToReserve);
    void ResetCapacity();

    // ---- drawing and queries ----
    void Render_Primitives(TRenderContextInfo& rci, TSelectDrawStyle DrawStyle,
                           TParentDrawStates ParentDrawStates, TRenderMode aRenderMode);
    bool max_min_extents(TPoint3D& emax, TPoint3D& emin);
    void ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult);
    void Move_AllEntities(const TPoint3D& Relativ_dPoint);
    bool GetEntityVisible(const TCAD_Entity* AEntity) const;
    const TCAD_LType* GetEntityLType(const TCAD_Entity* Entity) const;
    uint8_t GetEntityLineWidth(const TCAD_Entity* Entity, bool ParentChoosed) const;
    // Whether an entity of this list names the layer (line type); for the tables' in-use tests.
    bool UsesLayer(int32_t LayerID) const;
    bool UsesLType(int32_t LTypeID) const;

    // ---- copying ----
    // A copy of a registered kind, added; nullptr when the kind cannot be made.
    TCAD_Entity* CopyItem(const TCAD_Entity* SourceItem);
    void CopyEntityList(const TCAD_EntityList* SourceList);
    // Frees what the list held, then copies the source's settings and entities.
    void assign(const TCAD_EntityList* Source);

    // ---- change handling ----
    void EntityChanged(TCAD_Entity* Entity);
    void EntitiesChanged(const TCAD_EntityList& AEntities);
    void DoChange(const void* Sender);
    void DoDataChange(const void* Sender);
    void ClearAllLtypeELists();
    void BeginWrite() { ++FAccessflag; }
    void EndWrite() { --FAccessflag; }

    // ---- XML ----
    bool SaveToXML(pugi::xml_node aParentNode, const std::string& aName);
    // Clears the list first; False for a missing node or another element, else the AND of the
    // entities' answers (an entity of a kind that cannot be made counts as False).
    bool LoadFromXML(pugi::xml_node aEntityListNode);

  private:
    struct TWriteBracket {
        TCAD_EntityList& L;
        explicit TWriteBracket(TCAD_EntityList& List) : L(List) { L.BeginWrite(); }
        ~TWriteBracket() { L.EndWrite(); }
    };
    void BindEntity(TCAD_Entity& E);

    int32_t FAccessflag = 0;
    TCAD_Document* FDocument;
    TSelectDrawStyle FDrawStyle = TSelectDrawStyle::sdNone;
    int32_t FBlockcolinx = 0;
    TCAD_EntityListOwner* FParentObject = nullptr;
    Matrix FParentmatrix = IdentityMatrix;
    std::vector<std::unique_ptr<TCAD_Entity>> FEntities;
};
