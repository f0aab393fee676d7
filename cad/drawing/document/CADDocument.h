#pragma once
// The CAD document: the header variables and the tables of one drawing, with the current entry
// of each table. Library code never shows a dialog: refusals and reports go to the callbacks
// that the graphics window binds.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ACADColors.h"
#include "CADBlocks.h"
#include "CADDimStyles.h"
#include "CADDragging.h"
#include "CADDrawingTree.h"
#include "CADFangSettings.h"
#include "CADGlobals.h"
#include "CADLayer.h"
#include "CADLayout.h"
#include "CADLimits.h"
#include "CADModelSpaces.h"
#include "CADNodeIds.h"
#include "CADObjectTreeDrawing.h"
#include "CADPaperSpaces.h"
#include "CADLtype.h"
#include "CADStyles.h"
#include "GlyphFonts.h"
#include "MaterialLibrary.h"
#include "UniCADObject.h"

class TZorvResourceReader;
class TGLBaseSceneObject;
class TGLLightSource;

// Text ids of the document's warnings (language tables).
constexpr int kTextCanNotDeleteLayer = 29001700;
constexpr int kTextCanNotDeleteStyle = 29001701;

struct TCADDocumentCallbacks {
    // A warning with an OK button; the argument is a text id.
    std::function<void(int textId)> warn;
    // A report of a table: its code, the number and text that go with it.
    std::function<void(int code, int32_t id, const std::string& text)> report;
    // A question with Yes and No buttons: the text id and the text that fills its %s. Unbound,
    // the answer is No.
    std::function<bool(int textId, const std::string& argument)> confirm;
    // The view that shows the document (bound by its host form; unbound, nothing happens): a new
    // frame, and the zoom to the whole drawing.
    std::function<void()> invalidate;
    std::function<void()> zoomAll;
};

class TCAD_Document {
  public:
    TCAD_Document();
    ~TCAD_Document();
    TCAD_Document(const TCAD_Document&) = delete;
    TCAD_Document& operator=(const TCAD_Document&) = delete;

    // A new drawing: with True the header variables of a new drawing and the standard entry of
    // every table; with False empty tables.
    void New(bool CreateStandard);

    TCAD_Globals& Globals() { return *FGlobals; }
    TCAD_LayerList& Layers() { return *FLayers; }
    TCAD_StyleList& Styles() { return *FStyles; }
    TCAD_DimStyleList& DimStyles() { return *FDimStyles; }

    // The palette outlives every table that holds entities: entities hand their colours back
    // to it when they are freed.
    TZorvCADColors& Palette() { return *FPalette; }
    TGLMaterialLibrary& MaterialLibrary() { return *FMaterialLibrary; }
    // Copies the materials of Value into the document's own library (which stays the same
    // object); entities then find their materials again by name. Nothing for nullptr.
    void SetMaterialLibrary(const TGLMaterialLibrary* Value);
    // Changes whenever the library's materials were replaced.
    uint32_t MaterialGeneration() const { return FMaterialGeneration; }
    TCAD_FangSettings& Fang() { return FFang; }
    const TCAD_FangSettings& Fang() const { return FFang; }
    // Where texture names that are no file are looked up; none by default.
    const TZorvResourceReader* Resources = nullptr;

    TCAD_Layer* CurrentLayer() const { return FCurrentLayer; }
    void SetCurrentLayer(TCAD_Layer* v) { FCurrentLayer = v; }
    TCAD_Style* CurrentStyle() const { return FCurrentStyle; }
    void SetCurrentStyle(TCAD_Style* v) { FCurrentStyle = v; }
    TCAD_DimStyle* CurrentDimStyle() const { return FCurrentDimStyle; }
    void SetCurrentDimStyle(TCAD_DimStyle* v) { FCurrentDimStyle = v; }
    // -1 without a current layer.
    int GetCurrentLayerIndex() const;

    // The ID a new entity takes for its line type: the current line type's, the first line
    // type becoming current when there is none; 0 without line types.
    int32_t GetCurrentLTypeID();
    TCAD_LTypeList& LTypes() { return *FLTypes; }
    TCAD_LType* CurrentLType() const { return FCurrentLType; }
    void SetCurrentLType(TCAD_LType* v) { FCurrentLType = v; }
    // -1 without a current line type.
    int GetCurrentLTypeIndex() const;

    // The object tree and spaces the document draws (not owned); see CADDrawingTree.h.
    void SetDrawingTree(TCAD_DrawingTree* Tree) { FDrawingTree = Tree; }
    TCAD_DrawingTree* DrawingTree() const { return FDrawingTree; }
    bool IsLayerUsed(int32_t LayerID) const { return FDrawingTree && FDrawingTree->IsLayerUsed(LayerID); }
    bool IsLTypeUsed(int32_t LTypeID) const { return FDrawingTree && FDrawingTree->IsLTypeUsed(LTypeID); }
    bool IsStyleUsed(const std::string& StyleName) const {
        return FDrawingTree && FDrawingTree->IsStyleUsed(StyleName);
    }
    bool IsDimStyleUsed(const std::string& StyleHandle) const {
        return FDrawingTree && FDrawingTree->IsDimStyleUsed(StyleHandle);
    }

    // Before every frame: the glyph fonts drop their entries (each text takes its own again
    // while it draws, the outlines and lists staying cached), then OnBeforeRender.
    void DoBeforeRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren);
    std::function<void(TRenderContextInfo& rci, bool renderSelf, bool renderChildren)> OnBeforeRender;
    // One frame of the drawing: every opaque entity first, then every blended one; with a
    // selection in the order the snap tool's style asks for.
    void Render(TRenderContextInfo& rci, bool renderSelf, bool renderChildren);
    void RenderWithSelect(TRenderContextInfo& rci, const std::vector<int32_t>& Selection,
                          TCADFang_Style FangStyle_, TParentDrawStates ParentDrawStates, bool& HasSelection,
                          TRenderMode aRenderMode);
    // The node of that identifier and its subtree, when visible and not deleted. True when a
    // list was drawn.
    bool RenderConstruction(int32_t ConstructionID, TSelectDrawStyle DrawStyle, TRenderContextInfo& rci,
                            TParentDrawStates ParentDrawStates, TRenderMode aRenderMode);

    // The drawing limits from the current space's extents (-200..200 on every axis when empty),
    // copied into the caller's object; with ATransformed the box is turned by the view's
    // coordinate system (CurrentOCS) or the paper space's matrix first. Without a current space,
    // or with a paper space without entities, the caller's object stays as it is.
    void UpdateTLimit(bool ATransformed, TCAD_ViewDimensions& ACADLimits);
    void InvalidateDrawingLimits() { FDrawingLimitsDirty = true; }
    // A model or paper space changed (the space tables' change event): the limits are measured
    // again.
    void SpaceChanged(void* Sender);
    bool DrawingLimitsDirty() const { return FDrawingLimitsDirty; }
    // The view's current coordinate system (bound by the view); the identity while unbound.
    std::function<Matrix()> CurrentOCS;

    bool ReadOnly = false;
    bool DocumentSaved = false;
    // Whether attributes are shown; saved and restored with the snap options.
    bool ShowAttribs = false;

    // ---- dragging the selected constructions on a raster (off unless a client allows it) ----
    // The raster step in drawing units.
    double MovingRaster = 1.0;
    TCAD_Dragging& Dragging() { return *FDragging; }

    int32_t SecurityValue() const { return 2147483647; }
    int CurrentColIndex = 256;
    TCAD_ViewDimensions& Limits() { return FLimits; }

    // The object tree, its current nodes and the space tables.
    TUniversalCADList& Floors() { return *FFloors; }
    TCAD_BlockList& Blockliste() { return *FBlockliste; }
    // Null while the document tears the table down (and after): for owners of blocks that go then.
    TCAD_BlockList* BlocklisteIfAlive() const { return FBlockliste.get(); }
    TCAD_ModelSpaceList& ModelSpaces() { return *FModelSpaces; }
    TCAD_PaperSpaceList& PaperSpaces() { return *FPaperSpaces; }
    const TCAD_PaperSpaceList& PaperSpaces() const { return *FPaperSpaces; }
    TCAD_LayoutList& Layouts() { return *FLayouts; }
    TUniversalCADObject* CurrentFloor() const { return FCurrentFloor; }
    void SetCurrentFloor(TUniversalCADObject* v) { FCurrentFloor = v; }
    TUniversalCADObject* CurrentGroup() const { return FCurrentGroup; }
    void SetCurrentGroup(TUniversalCADObject* v) { FCurrentGroup = v; }
    TUniversalCADObject* CurrentConstruction() const { return FCurrentConstruction; }
    void SetCurrentConstruction(TUniversalCADObject* v) { FCurrentConstruction = v; }
    // The model space or the paper space that is shown; null before New.
    TCAD_ModelSpace* CurrentModelSpace() const { return FCurrentModelSpace; }
    TCAD_PaperSpace* CurrentPaperSpace() const { return FCurrentPaperSpace; }
    void SetCurrentSpace(TCAD_ModelSpace* v) {
        FCurrentModelSpace = v;
        FCurrentPaperSpace = nullptr;
    }
    void SetCurrentSpace(TCAD_PaperSpace* v) {
        FCurrentPaperSpace = v;
        FCurrentModelSpace = nullptr;
    }
    // Makes the floor at Floorinx, that floor's group at Groupinx and that group's construction
    // at Coinx current, empties the snap selection and asks for a new frame. When an index lies
    // outside its level, the first floor, group and construction become current instead (none
    // where a level is empty).
    void SetCurPosition(int Floorinx, int Groupinx, int Coinx);
    // Hides every floor but the one at Index, and shows that floor with all its groups and their
    // constructions (an Index outside the tree hides every floor).
    void OnlyIndexedFloorVisible(int Index);
    // Whether an entity of the construction's own list is on a layer the table holds; whether
    // that layer is shown does not matter. False for null.
    bool IsThereAVisibleLayer(const TUniversalCADObject* Construction_) const;
    // Asks the view for a new frame.
    void Draw();
    // A new frame, the limits marked for measuring, then the zoom to the whole drawing.
    void DrawAndReNewOldZoom();
    // The identifier of a new tree node: counts down from -100, skipping the identifiers of the
    // document, its tables and every node of the tree.
    int32_t FindNextFreeID();
    // The identifiers of the nodes in the tree, as the tree's levels keep them.
    const TCAD_NodeIds& NodeIds() const { return FNodeIds; }
    int32_t UniObjectID() const { return -1; }
    // Record attributes copied into every new tree node.
    double LastUpdate = 0.0;
    int16_t UpdateNr = 0;
    int32_t SortOrder = 0;

    // The glyph fonts of the drawing's texts, made at first use.
    TGlyphFontManager& GLFontManager();
    // Another glyph source (tests pin a font file); set before any text is made.
    void SetGLFontManager(std::unique_ptr<TGlyphFontManager> Manager) { FGLFontManager = std::move(Manager); }
    // Where the texts read glyph metrics from: the font manager, unless a table was set (tests).
    TGlyphMetricsSource& TextMetrics() { return FTextMetrics ? *FTextMetrics : GLFontManager(); }
    void SetTextMetrics(TGlyphMetricsSource* Metrics) { FTextMetrics = Metrics; }

    TCADDocumentCallbacks Callbacks;

    // Light sources of light entities. They hang under the root object of the view that shows
    // the document (SetLightRoot), or, while there is none, under the document's own root;
    // changing the root moves them along, so that each is freed exactly once: by its entity
    // (RemoveLightSource) or by the root that holds it last. A view that goes away hands its
    // root back with SetLightRoot(nullptr) first.
    TGLLightSource* AddLightSource();
    void RemoveLightSource(TGLLightSource* Light);
    TGLBaseSceneObject& LightRoot();
    void SetLightRoot(TGLBaseSceneObject* ViewRoot);
    const std::vector<TGLLightSource*>& LightSources() const { return FLightSources; }
    void Warn(int textId) const;
    bool Confirm(int textId, const std::string& argument) const;
    void Report(int code, int32_t id, const std::string& text) const;

  private:
    // What New resets besides the tables: selection, switches, the limits' dirty flag.
    void ResetDrawingState();
    // Declared before everything that may hold entities, so that lights can still remove their
    // light sources while the document frees its tables.
    std::unique_ptr<TGLBaseSceneObject> FSceneRoot;
    TGLBaseSceneObject* FViewLightRoot = nullptr;
    std::vector<TGLLightSource*> FLightSources;
    // Declared first so that it is destroyed last.
    std::unique_ptr<TZorvCADColors> FPalette;
    std::unique_ptr<TGLMaterialLibrary> FMaterialLibrary;
    // Outlives the entities, which give their font entries back when they go.
    std::unique_ptr<TGlyphFontManager> FGLFontManager;
    TGlyphMetricsSource* FTextMetrics = nullptr;
    TCAD_FangSettings FFang;
    TCAD_DrawingTree* FDrawingTree = nullptr;
    uint32_t FMaterialGeneration = 0;
    TCAD_LType* FCurrentLType = nullptr;
    bool FDrawingLimitsDirty = true;
    std::unique_ptr<TCAD_LTypeList> FLTypes;
    TCAD_Layer* FCurrentLayer = nullptr;
    TCAD_Style* FCurrentStyle = nullptr;
    TCAD_DimStyle* FCurrentDimStyle = nullptr;
    TUniversalCADObject* FCurrentFloor = nullptr;
    TUniversalCADObject* FCurrentGroup = nullptr;
    TUniversalCADObject* FCurrentConstruction = nullptr;
    TCAD_ModelSpace* FCurrentModelSpace = nullptr;
    TCAD_PaperSpace* FCurrentPaperSpace = nullptr;
    int32_t FInitialID = -100;
    // Declared before the tree, whose nodes leave it as they are freed.
    TCAD_NodeIds FNodeIds;
    TCAD_ViewDimensions FLimits;
    std::unique_ptr<TCAD_Globals> FGlobals;
    std::unique_ptr<TCAD_LayerList> FLayers;
    std::unique_ptr<TCAD_StyleList> FStyles;
    std::unique_ptr<TCAD_DimStyleList> FDimStyles;
    std::unique_ptr<TUniversalCADList> FFloors;
    std::unique_ptr<TCAD_BlockList> FBlockliste;
    std::unique_ptr<TCAD_PaperSpaceList> FPaperSpaces;
    std::unique_ptr<TCAD_ModelSpaceList> FModelSpaces;
    std::unique_ptr<TCAD_LayoutList> FLayouts;
    // What the document draws through its drawing-tree interface.
    std::unique_ptr<TCAD_ObjectTreeDrawing> FTreeDrawing;
    std::unique_ptr<TCAD_Dragging> FDragging;
};
