#pragma once
// The base of every drawable CAD object (TCAD_Entity) and the registry through which each entity
// kind makes itself known, so that an entity list can create any kind by its code.
//
// An entity is owned by exactly one entity list; through it the entity reaches its document
// (layers, palette, materials, header variables, selection settings). The common attributes
// notify the list when they change; extents and the object-to-world matrix are caches rebuilt
// lazily after a change. Drawing runs on the user-interface thread with a context current.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "Containment.h"
#include "GLConversions.h"
#include "GLZorvObjects.h"
#include "PointTypes.h"
#include "SceneObject.h"

class TCAD_Document;
class TCAD_EntityList;
class TCAD_Entity;
class TGLMaterialLibrary;
class TGLLibMaterial;
class TZorvCADColor;
class TCAD_LType;

// Entity kind codes as stored in drawings and XML. 0 marks the temporary entities of the
// intersection tests, which are never stored.
namespace EntityKind {
inline constexpr uint8_t Temporary = 0;
inline constexpr uint8_t Point = 1;
inline constexpr uint8_t Line = 2;
inline constexpr uint8_t Circle = 3;
inline constexpr uint8_t Arc = 4;
inline constexpr uint8_t Text = 5;
inline constexpr uint8_t Attrib = 6;
inline constexpr uint8_t Attdef = 7;
inline constexpr uint8_t Ellipse = 8;
inline constexpr uint8_t Insert = 9;
inline constexpr uint8_t LWPolyline = 12;
inline constexpr uint8_t Face3D = 13;
inline constexpr uint8_t Solid = 14;
inline constexpr uint8_t PolyfaceMesh = 15;
inline constexpr uint8_t PolygonMesh = 16;
inline constexpr uint8_t MText = 17;
inline constexpr uint8_t Ray = 18;
inline constexpr uint8_t Spline = 19;
inline constexpr uint8_t Hatch = 20;
inline constexpr uint8_t Polyline = 21;
inline constexpr uint8_t RoundArrow = 24;
inline constexpr uint8_t Arrow = 25;
inline constexpr uint8_t Light = 26;
inline constexpr uint8_t Dimension = 27;
inline constexpr uint8_t Viewport = 29;
inline constexpr uint8_t Leader = 31;
inline constexpr uint8_t LensFlare = 33;
inline constexpr uint8_t Plane = 34;
inline constexpr uint8_t ShadowPlane = 35;
inline constexpr uint8_t Sphere = 36;
inline constexpr uint8_t XLine = 37;
}  // namespace EntityKind

enum class TEntityOption : uint8_t { eoExtentsDirty = 1, eoOCSWCSDirty = 2, eoNoLightning = 4 };
using TEntityOptions = TFlagSet<TEntityOption>;

// The material that carries an entity's texture; neither pointer is owned.
struct TMaterialInfo {
    TGLMaterialLibrary* MaterialLibrary = nullptr;
    TGLLibMaterial* LibMaterial = nullptr;
};

// The context of a snap or window test, filled by the snap and selection tools and by block
// references for the entities of their block.
struct TFangContextInfo {
    uint8_t Fangrectwidth = 10;          // side of the pick square in pixels
    CADUtilities::coord_convert map_fn;  // world point (times the matrix given) to window pixel
    const Matrix* OCS = nullptr;         // matrix of the enclosing block reference, or none
    const TPoint3D* P = nullptr;         // a point of the caller
    int32_t Tag = 0;
    const TCAD_Entity* ExcludeEntity = nullptr;
};

// The running result of a snap search.
struct TFangResult {
    TPoint3D closest_vertex;
    int32_t OsModeFlag = 0;
    // Squared window distance of the best point so far.
    double Distance = std::numeric_limits<double>::max();
    // Entities whose pick square was touched (kinds append themselves).
    std::vector<TCAD_Entity*> EList;
    TCAD_Entity* Entity = nullptr;
};

// Bit of QZFlag that marks an entity as selected.
inline constexpr int32_t kChoosedFlag = 0x200;

class TCAD_Entity : public TGLZorvSceneObject {
  public:
    // The list must already have its document. A line-type scale of 0 becomes 1.0; the
    // extrusion is stored as given; a nonzero colour index takes its palette colour at once.
    TCAD_Entity(uint8_t LineWidth_, double LineTypeScale_, bool Visibility_, const TPoint3D& Extr_,
                int16_t ColIndex_, int32_t LayerID_, int32_t LinetypeID_, double Thickness_,
                TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_, const std::string& Entityhandle_);
    ~TCAD_Entity() override;

    // ---- attributes ----
    uint8_t EntityKind() const { return FEntityKind; }
    TCAD_EntityList* ParentEntityList() const { return FParentEntityList; }
    void SetParentEntityList(TCAD_EntityList* Value);
    TCAD_Document* Document() const;

    int16_t ColIndex() const { return FColIndex; }
    void SetColIndex(int16_t Value);
    // The palette colour held for ColIndex; none for an entity created with colour 0.
    TZorvCADColor* EntityGLColor() const { return FEntityGLColor; }
    int32_t LayerID() const { return FLayerID; }
    void SetLayerID(int32_t Value);
    int32_t LinetypeID() const { return FLineTypID; }
    void SetLinetypeID(int32_t Value);
    double LineTypeScale() const { return FLineTypScale; }
    void SetLineTypeScale(double Value);
    bool Visibility() const { return FVisibility; }
    void SetVisibility(bool Value);
    uint8_t LineWidth() const { return FLineWidth; }
    void SetLineWidth(uint8_t Value);
    const std::string& Entityhandle() const { return FEntityHandle; }
    void SetEntityhandle(const std::string& Value);
    const TPoint3D& Extrusion() const { return FExtrusion; }
    void SetExtrusion(const TPoint3D& Value);
    double Thickness() const { return FThickness; }
    void SetThickness(double Value);
    int32_t QZFlag() const { return FQZFlag; }
    void SetQZFlag(int32_t Value);
    bool Choosed() const { return (FQZFlag & kChoosedFlag) != 0; }
    // Notifies even when the mark does not change.
    void SetChoosed(bool Value);
    const std::string& PrivateBrush() const { return FPrivateBrush; }
    void SetPrivateBrush(const std::string& Value);
    // Found again by name when the document's material library was replaced since.
    const TMaterialInfo& MaterialInfo() const;
    TEntityOptions EntitiyOptions() const { return FEntityOptions; }

    // Raised with this entity after any change; bound by the owning list.
    std::function<void(TCAD_Entity* Entity)> OnChange;
    // Raised after a change of the entity's data.
    std::function<void(TCAD_Entity* Entity)> OnDataChange;
    int32_t Tag = 0;
    // Bands in which extruded walls are drawn.
    int32_t Stacks = 1;

    // ---- geometry caches ----
    // The object-to-world matrix, rebuilt when dirty (which marks the extents dirty).
    const Matrix* OCS_WCS();
    // Stores a copy of the given matrix (none for nullptr).
    void SetOCS_WCS(const Matrix* Value);
    // Adds the entity's world extents to the caller's pair (started at MinPoint3DValue and
    // MaxPoint3DValue). False, with the pair unchanged, for an invisible entity, one on a hidden
    // or missing layer, and one without extents.
    bool max_min_extents(TPoint3D& emax, TPoint3D& emin);
    // The cached corners as they stand (no recomputation).
    const TPoint3D& MaxExtent() const { return FMaxExtent; }
    const TPoint3D& MinExtent() const { return FMinExtent; }
    bool IsInsideRect(const TPoint3D& P1, const TPoint3D& P2, bool Only2D);
    void TestEntityInRect(const TPoint3D& P1, const TPoint3D& P2, bool Only2D, bool& PmaxOK, bool& PminOK);
    virtual void init_OCS_WCS_matrix(const TPoint3D& OCSaxis);
    // The base only notifies; every kind moves its points.
    virtual void Move_(const TPoint3D& Relativ_dPoint);

    // ---- change notification ----
    // Drops the line-type expansion and tells the list (unless a material part is the sender),
    // marks matrix and extents dirty.
    void NotifyChange(const void* Sender) override;
    virtual void NotifyEntityDataChange(const void* Sender);

    // ---- picking and snapping ----
    virtual void ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) = 0;
    virtual bool IsInsideRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1,
                                const TWinPoint& RectP2) = 0;
    virtual bool IsTouchRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1,
                               const TWinPoint& RectP2) = 0;
    virtual bool Is_Point_Inside_Object3D(const TWinPoint& p, const TFangContextInfo& FangContext);
    virtual bool IsIntersection(const TWinPoint& P, int inx, const TFangContextInfo& FCI,
                                TFangResult& Fangresult);
    virtual bool RayCastIntersect(const TVector4f& rayStart, const TVector4f& rayVector,
                                  TVector4f* intersectPoint, TVector4f* intersectNormal,
                                  const Matrix* WorldMatrix);
    // Offers ThePoint as snap candidate: taken only when strictly nearer than the best so far.
    static bool Check_closest_vertex(const TWinPoint& OwnPoint, const TWinPoint& SearchPoint,
                                     TFangResult& Fangresult, int32_t Osmodeflag, const TPoint3D& ThePoint);

    // ---- drawing ----
    // The drawing protocol around the kind's BuildList.
    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                  TParentDrawStates ParentDrawStates) override;
    // What a list's render pass calls for each entity it draws: the scene object's Render.
    virtual void RenderEntity(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates);
    virtual void EnableLightning(bool Value);
    // The palette index the entity draws with, or -2 for its own colour object or material.
    // Lighting is cleared where the selection style draws unlit.
    int GetDrawColorIndex(bool& Lighting);
    // The entity's colour as the palette shows it (or its material's, when filled).
    TColor EntityColor() const;
    // True when its material blends and the material's front diffuse alpha is below 1.
    bool IsBlended() const;
    bool IsLayerVisible() const;
    void DrawLineTypeEntities(const TCAD_LType* LType, TRenderContextInfo& rci, bool ParentChoosed);
    void DeleteLineTypeEntityList();
    TCAD_EntityList* LineTypeEntityList() const { return FLTypeElist.get(); }
    // Fills a line-type expansion list from an entity's outline; bound by the line-type module.
    using TLineTypeExpander =
        std::function<void(TCAD_Entity& Entity, const TCAD_LType& LType, TCAD_EntityList& List)>;
    static TLineTypeExpander& LineTypeExpander();
    // An angle in radians brought into [0, 2*pi).
    static double NormalizeAngle(double x);
    TPoint3D SegmentNormal(const TPoint3D& A, const TPoint3D& B) const;

    // ---- copying and XML ----
    // From another entity: line-type scale, visibility, colour (taking its palette colour),
    // layer, line type, extrusion, texture name and thickness; then notifies. Kind, handle,
    // line width, flags, tag and list stay this entity's own.
    void Assign(const TGLZorvSceneObject& Source) override;
    // An "entity" element with the common attributes; kinds append their own children to it.
    virtual bool SaveToXML(pugi::xml_node aParentNode, const std::string& aName);
    // False for a missing node or another element. Values go into the fields without change
    // notifications; the colour takes its palette colour.
    virtual bool LoadFromXML(pugi::xml_node aEntityNode);
    pugi::xml_node EntityXMLNode() const { return FEntityXMLNode; }

  protected:
    virtual uint32_t GetPolygonMode() const;
    // Computes the world extents into MaxExtent/MinExtent and clears eoExtentsDirty.
    virtual void CalcExtents() = 0;
    virtual void UpdateOCS_WCS();
    virtual void ApplyMaterial(TRenderContextInfo& rci);
    virtual bool UnApplyMaterial(TRenderContextInfo& rci);
    virtual void ApplyLineWidth(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates);
    virtual void DrawExtrudedEdge(const TPoint3D& A, const TPoint3D& B, bool BothFaces);
    void DrawExtrudedSegment(TPoint3D A, TPoint3D B, bool Reverse);
    void SetExtents(const TPoint3D& Max, const TPoint3D& Min);
    void IncludeOption(TEntityOption O) { FEntityOptions.Include(O); }
    void ExcludeOption(TEntityOption O) { FEntityOptions.Exclude(O); }

    TPoint3D FMaxExtent = MinPoint3DValue;
    TPoint3D FMinExtent = MaxPoint3DValue;
    pugi::xml_node FEntityXMLNode;

    // The kind's data changed: drawing caches, matrix and extents are renewed, the list is told.
    void Changed();
    // The notifying setter every kind needs: nothing happens when the value is already there.
    template <class TField, class TValue>
    void SetAndNotify(TField& Field, const TValue& Value) {
        if (Field == Value) return;
        Field = Value;
        Changed();
    }

  private:
    friend class TCAD_EntityList;  // rebuilds matrix and extents of what it loaded
    void RenewColour(int16_t Value);
    void ReleaseColour();
    void LoadPrivateBrushTexture();
    bool ListBlends() const;

    uint8_t FEntityKind;
    TCAD_EntityList* FParentEntityList;
    int16_t FColIndex = 0;
    int32_t FLayerID;
    int32_t FLineTypID;
    double FLineTypScale;
    bool FVisibility;
    uint8_t FLineWidth;
    std::string FEntityHandle;
    std::unique_ptr<Matrix> FOCS_WCS;
    TPoint3D FExtrusion;
    int32_t FQZFlag = 0;
    std::unique_ptr<TCAD_EntityList> FLTypeElist;
    TEntityOptions FEntityOptions{TEntityOption::eoExtentsDirty, TEntityOption::eoOCSWCSDirty};
    TZorvCADColor* FEntityGLColor = nullptr;
    double FThickness;
    std::string FPrivateBrush;
    mutable TMaterialInfo FMaterialInfo;
    mutable uint32_t FMaterialGeneration = 0;
};

// ---- the registry of entity kinds ----

using TCAD_EntityCreator = std::function<std::unique_ptr<TCAD_Entity>(TCAD_EntityList& List)>;

// What a new entity is made after: the entity a copy is made of, or the element it is read from.
// Kinds whose classes share one code (the aligned and the linear dimension) tell their classes
// apart by a stored field of it.
struct TCAD_EntitySource {
    const TCAD_Entity* Entity = nullptr;
    pugi::xml_node Element;
};
// Answers the empty entity of the class the source names; nullptr for a source naming no class
// the kind has.
using TCAD_EntityChooser =
    std::function<std::unique_ptr<TCAD_Entity>(TCAD_EntityList& List, const TCAD_EntitySource& Source)>;

// Each kind registers an empty-entity creator for its code from its own source file with
// CAD_REGISTER_ENTITY_KIND, and adds cad_entity_kind(<Symbol>) to the library's CMakeLists.txt so
// that the linker keeps the registration. A creator makes the entity as NewItem describes it:
// line width 1, no handle, colour 0, layer 0, line type 0, zero geometry, extrusion (0, 0, 1),
// visible, line-type scale 1.
class TCAD_EntityFactory {
  public:
    // False when the code is taken already (the first registration stays).
    static bool Register(uint8_t Kind, TCAD_EntityCreator Creator);
    static bool IsRegistered(uint8_t Kind);
    // Nullptr for a kind nobody registered.
    static std::unique_ptr<TCAD_Entity> Create(uint8_t Kind, TCAD_EntityList& List);
    // Registered codes in ascending order.
    static std::vector<uint8_t> RegisteredKinds();
    // A kind of several classes registers, beside its creator, how to choose among them.
    static bool RegisterChooser(uint8_t Kind, TCAD_EntityChooser Chooser);
    // The empty entity of the class the source names (through the kind's chooser), else as Create.
    static std::unique_ptr<TCAD_Entity> CreateFor(uint8_t Kind, TCAD_EntityList& List,
                                                  const TCAD_EntitySource& Source);
};

#define CAD_REGISTER_ENTITY_KIND(Symbol, Kind, Creator)                                \
    extern "C" {                                                                       \
    bool AnkoradeCadEntityKind_##Symbol = TCAD_EntityFactory::Register(Kind, Creator); \
    }
