#pragma once
// A plain view on the CAD host form for the graphics window's own tests and benchmark: it shows the
// concrete block, the channel and one arrow per load point of the position as outlines, and does
// every navigation, highlight and picture operation of a view, so that the window's tabs, tool bar,
// zoom and pictures are checked on a drawing whose geometry a test can name. The program's window
// holds the design views.

#include <memory>

#include "CADView.h"
#include "GrafikPictures.h"
#include "GrafikView.h"

class TCADMainForm;

class TSimpleGrafikView : public IGrafikView {
  public:
    TSimpleGrafikView(TGrafikAnsicht kind, QWidget* parent, const TGLMaterialLibrary& materials);
    ~TSimpleGrafikView() override;

    // Makes the simple views of the window.
    static TGrafikViewFactory Factory();

    TGrafikAnsicht Kind() const { return FKind; }
    TCADMainForm& Form() const { return *FForm; }
    // The camera's zoom (tests and the window's hold-to-zoom follow it).
    double SceneScale() const;
    // How often the drawing was built.
    int RebuildCount() const { return FRebuildCount; }

    QWidget* Widget() override;
    void SetPositionSource(const ICurrentPosition* source) override;
    void SetCatalogues(TDBRailsList* rails, TDBRailsLengthlist*, TDBScrewslist*,
                       TDBScrewConnectionlist*) override;
    void SetIsErgebnisGrafik(bool value) override;
    bool IsErgebnisGrafik() const override { return FIsErgebnisGrafik; }
    void SetOnConstructionClicked(TConstructionClicked handler) override { FOnClicked = std::move(handler); }
    void SetOnXPBarCollapsed(TOnXPBarCollapsed handler) override { FOnXPBarCollapsed = std::move(handler); }
    TShowMassketten ShowMassketten() const override { return FShowMassketten; }
    void SetShowMassketten(TShowMassketten value) override;

    void Rebuild() override;
    void ClearDrawing() override;
    bool RebuildPending() const override { return FRebuildPending; }
    void ResetView() override;
    void KeepCamera() override;
    void PutCameraBack() override;

    void ZoomIn(double factor) override;
    void ZoomOut(double factor) override;
    void ZoomAll() override;
    void ZoomBeton() override;
    void ZoomSchiene() override;
    void ZoomLasten() override;
    void ZoomBewehrungZug() override;
    void ZoomBewehrungQuer() override;
    void ZoomAndHighlightLast(int lastIndex) override;
    void HighlightConstruction(int sortOrder) override;
    void UnSelect(bool invalidate) override;
    void EnablePanMode(bool on) override;
    void EnableRotateMode(bool on) override;
    TViewInteraction InteractionState() const override { return FState; }
    void SetOnCurrentStateChanged(TStateChanged handler) override { FOnStateChanged = std::move(handler); }
    void SetOnMouseWheel(std::function<void(int)> handler) override { FOnWheel = std::move(handler); }

    bool DrawToMetafile(TMetafile& metafile) override;
    QImage Snapshot() override;
    bool HasRendered() const override;

  private:
    void RebuildIfPending();
    void ClearScene();
    void DrawPosition();
    void ZoomSortOrders(const std::vector<int32_t>& sortOrders);
    void SetState(TViewInteraction state);
    void ConstructionsSelected();

    TGrafikAnsicht FKind;
    std::unique_ptr<TCADMainForm> FForm;
    TCAD_ViewState FKeptCamera;
    TPictureContext FPictures;
    const ICurrentPosition* FSource = nullptr;
    TPosition* Position() const { return FSource ? FSource->CurrentPosition() : nullptr; }
    TDBRailsList* FRails = nullptr;
    TConstructionClicked FOnClicked;
    TOnXPBarCollapsed FOnXPBarCollapsed;
    TStateChanged FOnStateChanged;
    std::function<void(int)> FOnWheel;
    TShowMassketten FShowMassketten{smBeton, smRest};
    TLastMassList FLastMassList;
    bool FIsErgebnisGrafik = false;
    bool FRebuildPending = true;
    int FRebuildCount = 0;
    TViewInteraction FState = TViewInteraction::csNone;
};
