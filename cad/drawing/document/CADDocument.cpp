/*
 * Owns one drawing's tables, object tree and spaces, and draws and measures them through the
 * FDrawingTree interface. New empties the tables, creates a model space and sets the current
 * entries; those entries are raw pointers into the tables, so they must be nulled or replaced
 * before their targets are freed. Render walks the tree in two passes and sends it through
 * RenderWithSelect when constructions are selected. Changes in a space only mark the limits dirty,
 * and UpdateTLimit measures them when it is called. Requests to the user or the view leave through
 * Callbacks.
 */
#include "CADDocument.h"

#include <algorithm>
#include <cmath>

#include "CADEntityList.h"
#include "LightSource.h"

#include "Containment.h"
#include "MatrixMath.h"
#include "VectorMath.h"

// Members are built in the order the header declares them, not in the order written here. Each
// table receives a document that is still incomplete, so a table's constructor may only touch
// members declared above its own.
TCAD_Document::TCAD_Document()
    : FPalette(std::make_unique<TZorvCADColors>()),
      FMaterialLibrary(std::make_unique<TGLMaterialLibrary>()),
      FLTypes(std::make_unique<TCAD_LTypeList>(this)),
      FGlobals(std::make_unique<TCAD_Globals>(this)),
      FLayers(std::make_unique<TCAD_LayerList>(this)),
      FStyles(std::make_unique<TCAD_StyleList>(this)),
      FDimStyles(std::make_unique<TCAD_DimStyleList>(this)),
      FFloors(std::make_unique<TUniversalCADList>(nullptr, this)),
      FBlockliste(std::make_unique<TCAD_BlockList>(this)),
      FPaperSpaces(std::make_unique<TCAD_PaperSpaceList>(this)),
      FModelSpaces(std::make_unique<TCAD_ModelSpaceList>(this)),
      FLayouts(std::make_unique<TCAD_LayoutList>(this)),
      FTreeDrawing(std::make_unique<TCAD_ObjectTreeDrawing>(*this)),
      FDragging(std::make_unique<TCAD_Dragging>(*this)) {
    // The maximum corner comes first, then the minimum, the same order UpdateTLimit uses when it
    // passes emax before emin.
    FLimits.Init(200, 200, 200, -200, -200, -200);
    // Must be bound before the first node is added: FindNextFreeID looks only in FNodeIds to see
    // which identifiers the tree has taken.
    FFloors->SetIdIndex(&FNodeIds);
    SetDrawingTree(FTreeDrawing.get());
    // A new line-type scale changes every dashed outline: the cached pieces are dropped.
    FGlobals->OnClearLinetypeCaches = [this] { UniCADObject::ClearLinetypeEntityLists(*this); };
    // A space that changes its base point or its entities changes what the view must show.
    FModelSpaces->OnChange = [this](void* Sender) { SpaceChanged(Sender); };
    FPaperSpaces->OnChange = [this](void* Sender) { SpaceChanged(Sender); };
}

// Frees the tables by hand, because the order matters more than the order of declaration. With the
// drawing tree unset first, IsLayerUsed and its siblings answer false during teardown instead of
// walking half-freed nodes. FSceneRoot and FLightSources are left to the members' own destruction,
// so entities freed here can still call RemoveLightSource.
TCAD_Document::~TCAD_Document() {
    SetDrawingTree(nullptr);
    FTreeDrawing.reset();
    FCurrentModelSpace = nullptr;
    FCurrentPaperSpace = nullptr;
    FCurrentFloor = FCurrentGroup = FCurrentConstruction = nullptr;
    // Unbound so that spaces being freed below raise no change event into a document that is going
    // away.
    FModelSpaces->OnChange = nullptr;
    FPaperSpaces->OnChange = nullptr;
    // reset stores null before it deletes the table, which is why BlocklisteIfAlive already
    // answers null while the blocks are being destroyed.
    FBlockliste.reset();
    FFloors.reset();
    FLayouts.reset();
    FPaperSpaces.reset();
    FModelSpaces.reset();
    // The tables reset the current entries while the document is still whole.
    FLTypes.reset();
    FDimStyles.reset();
    FStyles.reset();
    FLayers.reset();
    FGlobals.reset();
    // Every table holding entities is gone now; only then the palette they took colours from.
    FMaterialLibrary.reset();
    FPalette.reset();
}

TGLLightSource* TCAD_Document::AddLightSource() {
    auto* L = LightRoot().AddNewChild<TGLLightSource>();
    // The root owns the light; this list only refers to it, so that SetLightRoot knows which
    // children to move.
    FLightSources.push_back(L);
    return L;
}

void TCAD_Document::RemoveLightSource(TGLLightSource* Light) {
    const auto it = std::find(FLightSources.begin(), FLightSources.end(), Light);
    // A light that is not listed is ignored, so a second call with the same pointer does not reach
    // RemoveChild.
    if (it == FLightSources.end()) return;
    FLightSources.erase(it);
    LightRoot().RemoveChild(Light);
}

TGLBaseSceneObject& TCAD_Document::LightRoot() {
    if (FViewLightRoot) return *FViewLightRoot;
    if (!FSceneRoot) FSceneRoot = std::make_unique<TGLBaseSceneObject>();
    return *FSceneRoot;
}

void TCAD_Document::SetLightRoot(TGLBaseSceneObject* ViewRoot) {
    // The old root has to be fetched before FViewLightRoot changes, since LightRoot answers from
    // that pointer.
    TGLBaseSceneObject& From = LightRoot();
    FViewLightRoot = ViewRoot;
    TGLBaseSceneObject& To = LightRoot();
    if (&From == &To) return;
    for (TGLLightSource* L : FLightSources) {
        // Ownership travels through the unique_ptr, so a light is never held by both roots. A
        // light that is not a child of the old root yields null and stays where it is.
        std::unique_ptr<TGLBaseSceneObject> Taken = From.TakeChild(L);
        if (Taken) To.AddChild(std::move(Taken));
    }
}

void TCAD_Document::SetMaterialLibrary(const TGLMaterialLibrary* Value) {
    if (!Value || Value == FMaterialLibrary.get()) return;
    FMaterialLibrary->Assign(*Value);
    // Counted only after a real copy; null or the document's own library leaves the generation
    // alone, so a remembered value stays valid.
    ++FMaterialGeneration;
}

void TCAD_Document::ResetDrawingState() {
    FFang.SelectedConstr.clear();
    ReadOnly = false;
    DocumentSaved = false;
    FDrawingLimitsDirty = true;
}

int32_t TCAD_Document::GetCurrentLTypeID() {
    if (!FCurrentLType && FLTypes->Count() > 0) FCurrentLType = FLTypes->Item(0);
    return FCurrentLType ? FCurrentLType->ID : 0;
}

int TCAD_Document::GetCurrentLTypeIndex() const {
    // Unlike GetCurrentLTypeID this selects nothing, so it can answer -1 for a filled table until
    // a line type has been made current.
    return FCurrentLType ? FLTypes->IndexOfID(FCurrentLType->ID) : -1;
}

// ---- drawing ----------------------------------------------------------------------------------

void TCAD_Document::DoBeforeRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
    // Tests the pointer instead of calling GLFontManager(), which would create a manager for a
    // drawing without texts.
    if (FGLFontManager) FGLFontManager->Clear();
    if (OnBeforeRender) OnBeforeRender(rci, renderSelf, renderChildren);
}

void TCAD_Document::Render(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
    (void)renderSelf;
    (void)renderChildren;
    if (!FDrawingTree) return;
    const TParentDrawStates states{false};
    // Opaque geometry is always complete before anything blended is drawn over it.
    for (TRenderMode mode : {TRenderMode::rmSolidOnly, TRenderMode::rmTransparentOnly}) {
        if (FFang.SelectedConstr.empty()) {
            FDrawingTree->Render(rci, TDrawOptions{TSelectDrawStyle::sdLayer, TDrawItems{TDrawItem::diAll}},
                                 states, mode);
        } else {
            bool hasSelection = false;
            // A copy: drawing must not be disturbed by a selection that changes meanwhile.
            const std::vector<int32_t> selection = FFang.SelectedConstr;
            RenderWithSelect(rci, selection, FFang.FangStyle, states, hasSelection, mode);
        }
    }
}

void TCAD_Document::RenderWithSelect(TRenderContextInfo& rci, const std::vector<int32_t>& Selection,
                                     TCADFang_Style FangStyle_, TParentDrawStates ParentDrawStates,
                                     bool& HasSelection, TRenderMode aRenderMode) {
    HasSelection = true;
    if (Selection.empty() || !FDrawingTree) return;
    const TDrawOptions all{TSelectDrawStyle::sdLayer, TDrawItems{TDrawItem::diAll}};
    auto drawSelected = [&]() {
        for (int32_t id : Selection) {
            // The selection holds identifiers, not pointers, so one whose node has gone is simply
            // skipped.
            TCAD_DrawingTreeNode node;
            if (FDrawingTree->FindNode(id, node) && node.Visible)
                RenderConstruction(id, TSelectDrawStyle::sdSelected, rci, ParentDrawStates, aRenderMode);
        }
    };
    switch (FangStyle_) {
        case TCADFang_Style::fsFangBold:
            FDrawingTree->Render(rci, all, ParentDrawStates, aRenderMode);
            drawSelected();
            break;
        case TCADFang_Style::fsRedAndGrey:
            // The selected constructions come first here, and the tree is then asked for the
            // unselected rest only, instead of being drawn whole as in the other drawing styles.
            drawSelected();
            FDrawingTree->Render(rci,
                                 TDrawOptions{TSelectDrawStyle::sdNotSelected, TDrawItems{TDrawItem::diAll}},
                                 ParentDrawStates, aRenderMode);
            break;
        case TCADFang_Style::fsRed_and_Bold:
        case TCADFang_Style::fsBlendedAndBold:
            FDrawingTree->Render(rci, all, ParentDrawStates, aRenderMode);
            break;
        case TCADFang_Style::fsBlinking:
            break;
    }
}

bool TCAD_Document::RenderConstruction(int32_t ConstructionID, TSelectDrawStyle DrawStyle,
                                       TRenderContextInfo& rci, TParentDrawStates ParentDrawStates,
                                       TRenderMode aRenderMode) {
    TCAD_DrawingTreeNode node;
    if (!FDrawingTree || !FDrawingTree->FindNode(ConstructionID, node)) return false;
    // A hidden or deleted node cuts off its whole subtree, even children that are visible
    // themselves.
    if (node.Deleted || !node.Visible) return false;
    bool drawn = false;
    if (node.Entities) {
        node.Entities->Render_Primitives(rci, DrawStyle, ParentDrawStates, aRenderMode);
        drawn = true;
    }
    // The call stands first in the condition so that every child is drawn; joining it behind
    // "drawn ||" would skip the siblings after the first success.
    for (int32_t child : node.ChildIDs)
        if (RenderConstruction(child, DrawStyle, rci, ParentDrawStates, aRenderMode)) drawn = true;
    return drawn;
}

// ---- limits -----------------------------------------------------------------------------------

void TCAD_Document::UpdateTLimit(bool ATransformed, TCAD_ViewDimensions& ACADLimits) {
    if (!FDrawingTree) return;
    TPoint3D emax = MinPoint3DValue, emin = MaxPoint3DValue;
    bool found = false;
    Matrix spaceMatrix = IdentityMatrix;
    const TCAD_SpaceKind kind = FDrawingTree->CurrentSpaceExtents(emax, emin, found, spaceMatrix);
    if (kind == TCAD_SpaceKind::skNone) return;
    // Leaves before the dirty flag is cleared, so FLimits keep their earlier values and still
    // count as unmeasured.
    if (kind == TCAD_SpaceKind::skPaperSpace && !found) return;
    if (emin.x == MaxSearchSentinel || emax.y == MinSearchSentinel)
        FLimits.Init(200, 200, 200, -200, -200, -200);
    else
        FLimits.Init(emax.x, emax.y, emax.z, emin.x, emin.y, emin.z);
    FDrawingLimitsDirty = false;
    // FLimits always hold the untransformed box; only the caller's copy is turned below.
    if (!ATransformed) {
        ACADLimits.Assign(FLimits);
        return;
    }
    const Matrix m =
        kind == TCAD_SpaceKind::skModelSpace ? (CurrentOCS ? CurrentOCS() : IdentityMatrix) : spaceMatrix;
    TPoint3D tmax = MinPoint3DValue, tmin = MaxPoint3DValue;
    // All corners are needed, because two opposite ones do not bound a turned box. The square from
    // (0,0) to (1,1) turned 45 degrees counterclockwise puts those two at (0,0) and (0,1.41), a
    // width of zero, while the other corners reach x = -0.71 and 0.71.
    for (const TPoint3D& corner : CADUtilities::ViewDimensionsCorners(FLimits)) {
        const TPoint3D p = CADUtilities::TransformPoint(corner, m);
        CADUtilities::MaxPoint3D(tmax, p);
        CADUtilities::MinPoint3D(tmin, p);
    }
    ACADLimits.Init(tmax.x, tmax.y, tmax.z, tmin.x, tmin.y, tmin.z);
}

void TCAD_Document::New(bool CreateStandard) {
    // The current pointers are dropped before the clears below free what they point to.
    FCurrentModelSpace = nullptr;
    FCurrentPaperSpace = nullptr;
    FCurrentFloor = FCurrentGroup = FCurrentConstruction = nullptr;
    FFloors->Clear();
    FInitialID = -100;
    // The order fixes the handles: the globals' default style takes "01", the tables follow.
    if (CreateStandard) FGlobals->Initialize();
    FBlockliste->Clear();
    FLayers->Clear(CreateStandard);
    FLTypes->Clear(CreateStandard);  // the standard line types take the handles "2" to "6"
    FStyles->Clear(CreateStandard);
    FDimStyles->Clear(CreateStandard);
    FPaperSpaces->Clear();
    FModelSpaces->Clear();
    // Done even without CreateStandard, so a current model space exists after every New.
    FModelSpaces->CreateStandardModelSpace();
    SetCurrentSpace(FModelSpaces->Item(0));
    FLayouts->Clear();
    CurrentColIndex = 256;
    ResetDrawingState();
    FLimits.Init(200, 200, 200, -200, -200, -200);
    if (CreateStandard) {
        // One floor "Standard" holding a group "Standard" with a construction "Standard".
        FFloors->Initialize_Standard(kTypFloor);
        FCurrentFloor = FFloors->GetItem(0);
        FCurrentGroup =
            FCurrentFloor && FCurrentFloor->ChildList() ? FCurrentFloor->ChildList()->GetItem(0) : nullptr;
        FCurrentConstruction =
            FCurrentGroup && FCurrentGroup->ChildList() ? FCurrentGroup->ChildList()->GetItem(0) : nullptr;
    }
}

// Counts down to an identifier the tree does not hold and reserves it by moving FInitialID past
// it, so two calls in a row differ even if no node was added between them. With -100 and -101 in
// the tree and no table identifier nearby, it returns -102 and the next search starts at -103.
// Identifiers freed above that point are not reused until New.
int32_t TCAD_Document::FindNextFreeID() {
    int32_t a = FInitialID;
    for (;;) {
        if (a == UniObjectID()) --a;
        if (a == FLayers->UniObjectID()) --a;
        if (a == FLTypes->UniObjectID()) --a;
        if (a == FBlockliste->UniObjectID) --a;
        if (!FNodeIds.Contains(a)) break;
        --a;
    }
    FInitialID = a - 1;
    return a;
}

// ---- the object tree as a client steps through it -----------------------------------------

namespace {
TUniversalCADObject* ChildAt(const TUniversalCADObject* node, int index) {
    return node && node->ChildList() ? node->ChildList()->GetItem(index) : nullptr;
}
}  // namespace

void TCAD_Document::SetCurPosition(int Floorinx, int Groupinx, int Coinx) {
    TUniversalCADObject* floor = FFloors->GetItem(Floorinx);
    TUniversalCADObject* group = ChildAt(floor, Groupinx);
    TUniversalCADObject* construction = ChildAt(group, Coinx);
    // A null floor or group passes down through ChildAt, so this one test covers all three
    // indices. The fallback replaces the whole path: a valid floor with a bad construction index
    // is not kept.
    if (!construction) {
        floor = FFloors->GetItem(0);
        group = ChildAt(floor, 0);
        construction = ChildAt(group, 0);
    }
    SetCurrentFloor(floor);
    SetCurrentGroup(group);
    SetCurrentConstruction(construction);
    FFang.SelectedConstr.clear();
    Draw();
}

void TCAD_Document::OnlyIndexedFloorVisible(int Index) {
    for (int f = 0; f < FFloors->Count(); ++f) {
        TUniversalCADObject* floor = FFloors->GetItem(f);
        floor->SetVisible(f == Index);
        // Groups and constructions of hidden floors keep their own switches; those of the shown
        // floor are all turned on, which overwrites any that were hidden singly.
        if (f != Index || !floor->ChildList()) continue;
        for (int g = 0; g < floor->ChildList()->Count(); ++g) {
            TUniversalCADObject* group = floor->ChildList()->GetItem(g);
            group->SetVisible(true);
            if (TUniversalCADList* constructions = group->ChildList())
                for (int c = 0; c < constructions->Count(); ++c) constructions->GetItem(c)->SetVisible(true);
        }
    }
}

// Stops at the first entity whose layer identifier is in the table. An empty list gives false, and
// child constructions are not searched.
bool TCAD_Document::IsThereAVisibleLayer(const TUniversalCADObject* Construction_) const {
    const TCAD_EntityList* list = Construction_ ? Construction_->Entities() : nullptr;
    if (!list) return false;
    for (int i = 0; i < list->Count(); ++i)
        if (FLayers->GetLayer_ByID(list->Items(i)->LayerID())) return true;
    return false;
}

void TCAD_Document::Draw() {
    if (Callbacks.invalidate) Callbacks.invalidate();
}

void TCAD_Document::DrawAndReNewOldZoom() {
    Draw();
    // Marked before the zoom, so that a handler checking DrawingLimitsDirty does not work with the
    // old extents.
    InvalidateDrawingLimits();
    if (Callbacks.zoomAll) Callbacks.zoomAll();
}

void TCAD_Document::SpaceChanged(void* Sender) {
    (void)Sender;
    InvalidateDrawingLimits();
}

int TCAD_Document::GetCurrentLayerIndex() const {
    // FLayers is null once the destructor has begun freeing the layers, hence the second test. The
    // search compares pointers, so a current layer that is not in the table gives -1.
    if (!FCurrentLayer || !FLayers) return -1;
    for (int i = 0; i < FLayers->Count(); ++i)
        if (FLayers->Item(i) == FCurrentLayer) return i;
    return -1;
}

void TCAD_Document::Warn(int textId) const {
    if (Callbacks.warn) Callbacks.warn(textId);
}

bool TCAD_Document::Confirm(int textId, const std::string& argument) const {
    return Callbacks.confirm && Callbacks.confirm(textId, argument);
}

void TCAD_Document::Report(int code, int32_t id, const std::string& text) const {
    if (Callbacks.report) Callbacks.report(code, id, text);
}

// The reference is good only until SetGLFontManager installs another manager, which destroys this
// one.
TGlyphFontManager& TCAD_Document::GLFontManager() {
    if (!FGLFontManager) FGLFontManager = std::make_unique<TGlyphFontManager>();
    return *FGLFontManager;
}
