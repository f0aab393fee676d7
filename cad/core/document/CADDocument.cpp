/*
 * Owns the tables of a drawing and keeps track of its current space, floor, group and
 * construction. New empties the tables and, on request, fills them with standard entries, in an
 * order on which the handles depend. The current entries are plain pointers into the tables, so
 * both New and the destructor clear them before touching what they point to. Warnings and reports
 * go out through optional callbacks.
 */
#include "CADDocument.h"

TCAD_Document::TCAD_Document()
    : FPalette(std::make_unique<TZorvCADColors>()),
      FMaterialLibrary(std::make_unique<TGLMaterialLibrary>()),
      FGlobals(std::make_unique<TCAD_Globals>(this)),
      FLayers(std::make_unique<TCAD_LayerList>(this)),
      FStyles(std::make_unique<TCAD_StyleList>(this)),
      FDimStyles(std::make_unique<TCAD_DimStyleList>(this)),
      FFloors(std::make_unique<TUniversalCADList>(nullptr, this)),
      FBlockliste(std::make_unique<TCAD_BlockList>(this)),
      FPaperSpaces(std::make_unique<TCAD_PaperSpaceList>(this)),
      FModelSpaces(std::make_unique<TCAD_ModelSpaceList>(this)),
      FLayouts(std::make_unique<TCAD_LayoutList>(this)) {
    // The three maxima come first, then the minima, so X, Y and Z run from -200 to 200.
    FLimits.Init(200, 200, 200, -200, -200, -200);
}

TCAD_Document::~TCAD_Document() {
    FCurrentModelSpace = nullptr;
    FCurrentPaperSpace = nullptr;
    // The current layer and styles are left out here because their tables reset them below.
    FCurrentFloor = FCurrentGroup = FCurrentConstruction = nullptr;
    FBlockliste.reset();
    FFloors.reset();
    FLayouts.reset();
    FPaperSpaces.reset();
    FModelSpaces.reset();
    // The tables reset the current entries while the document is still whole.
    FDimStyles.reset();
    FStyles.reset();
    FLayers.reset();
    FGlobals.reset();
    // Every table holding entities is gone now; only then the palette they took colours from.
    FMaterialLibrary.reset();
    FPalette.reset();
}

int32_t TCAD_Document::GetCurrentLTypeID() { return 0; }

void TCAD_Document::New(bool CreateStandard) {
    FCurrentModelSpace = nullptr;
    FCurrentPaperSpace = nullptr;
    FCurrentFloor = FCurrentGroup = FCurrentConstruction = nullptr;
    FFloors->Clear();
    // The search for free ids starts over at -100, since the floors that used the earlier ids are
    // gone.
    FInitialID = -100;
    // The order fixes the handles: the globals' default style takes "01", the tables follow.
    if (CreateStandard) FGlobals->Initialize();
    FBlockliste->Clear();
    FLayers->Clear(CreateStandard);
    FStyles->Clear(CreateStandard);
    FDimStyles->Clear(CreateStandard);
    FPaperSpaces->Clear();
    FModelSpaces->Clear();
    FModelSpaces->CreateStandardModelSpace();
    // Clear has dropped the old model spaces, so the standard one has to be made before it can
    // become current.
    SetCurrentSpace(FModelSpaces->Item(0));
    FLayouts->Clear();
    CurrentColIndex = 256;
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

// Walks downwards from the last start, past the ids of the document and its tables. An id found
// among the floors moves on by one and repeats the checks. The next call starts below the result:
// after -100 it begins at -101.
int32_t TCAD_Document::FindNextFreeID() {
    int32_t a = FInitialID;
    for (;;) {
        if (a == UniObjectID()) --a;
        if (a == FLayers->UniObjectID()) --a;
        if (a == -3) --a;  // the line-type table
        if (a == FBlockliste->UniObjectID) --a;
        if (!FFloors->SearchObjectByID(a, false)) break;
        --a;
    }
    FInitialID = a - 1;
    return a;
}

// Compares by pointer, not by name, and gives -1 without a current layer.
int TCAD_Document::GetCurrentLayerIndex() const {
    if (!FCurrentLayer || !FLayers) return -1;
    for (int i = 0; i < FLayers->Count(); ++i)
        if (FLayers->Item(i) == FCurrentLayer) return i;
    return -1;
}

void TCAD_Document::Warn(int textId) const {
    if (Callbacks.warn) Callbacks.warn(textId);
}

void TCAD_Document::Report(int code, int32_t id, const std::string& text) const {
    if (Callbacks.report) Callbacks.report(code, id, text);
}
