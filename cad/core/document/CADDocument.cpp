#include "CADDocument.h"

TCAD_Document::TCAD_Document()
    : FPalette(std::make_unique<TZorvCADColors>()),
      FMaterialLibrary(std::make_unique<TGLMaterialLibrary>()),
      FGlobals(std::make_unique<TCAD_Globals>(this)),
      FLayers(std::make_unique<TCAD_LayerList>(this)),
      FStyles(std::make_unique<TCAD_StyleList>(this)),
      FDimStyles(std::make_unique<TCAD_DimStyleList>(this)) {
    FLimits.Init(200, 200, 200, -200, -200, -200);
}

TCAD_Document::~TCAD_Document() {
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
    // The order fixes the handles: the globals' default style takes "01", the tables follow.
    if (CreateStandard) FGlobals->Initialize();
    FLayers->Clear(CreateStandard);
    FStyles->Clear(CreateStandard);
    FDimStyles->Clear(CreateStandard);
    CurrentColIndex = 256;
    FLimits.Init(200, 200, 200, -200, -200, -200);
}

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
