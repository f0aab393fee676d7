#pragma once
// The window's view over a design view (3D, plan, side or result): it reads the position from the
// source whenever it draws, forwards zooms, highlights and clicks, keeps the pan and rotate state
// for the window's check buttons, and records pictures. The four views of one window share one
// message gate, so a position the drawing refuses is reported once, not once per view.

#include <QPoint>
#include <QPointer>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "CADView.h"
#include "GrafikView.h"

class QMouseEvent;
class TVandrekCustomGrafik;
class TRefusalGate;
class TPictureContext;
class TResizeWatch;

class TDesignGrafikView : public IGrafikView {
  public:
    TDesignGrafikView(TGrafikAnsicht kind, QWidget* parent, const TGLMaterialLibrary& materials,
                      std::shared_ptr<TRefusalGate> gate);
    ~TDesignGrafikView() override;

    // Makes the design views of one window (sharing one message gate).
    static TGrafikViewFactory Factory();

    TGrafikAnsicht Kind() const { return FKind; }
    TVandrekCustomGrafik& Design() const { return *FView; }

    QWidget* Widget() override;
    void SetPositionSource(const ICurrentPosition* source) override;
    void SetCatalogues(TDBRailsList* rails, TDBRailsLengthlist* railLengths, TDBScrewslist* screws,
                       TDBScrewConnectionlist* screwConnections) override;
    void SetIsErgebnisGrafik(bool value) override;
    bool IsErgebnisGrafik() const override;
    void SetOnConstructionClicked(TConstructionClicked handler) override;
    void SetOnXPBarCollapsed(TOnXPBarCollapsed handler) override;
    TShowMassketten ShowMassketten() const override;
    void SetShowMassketten(TShowMassketten value) override;

    void Rebuild() override;
    void ClearDrawing() override;
    bool RebuildPending() const override;
    void ResetView() override;
    void KeepCamera() override;
    void PutCameraBack() override;
    // Camera and turn of the drawing: equal stamps show the same view.
    std::vector<double> ViewStamp() const;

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
    bool DrawAttachmentToMetafile(TMetafile& metafile) override;
    QImage Snapshot() override;
    bool HasRendered() const override;

  private:
    // The source's position handed to the design view (it keeps a reading of its own).
    void ReadPosition();
    void RebuildIfPending();
    void CancelTools();
    void SetState(TViewInteraction state);
    // The view fitted to its whole drawing (narrowed to a part of it when part answers one) drawn
    // into the metafile with a context of ours.
    bool DrawOffscreen(TMetafile& metafile,
                       const std::function<std::optional<QRectF>(TCAD_View&)>& part = {});

    // The mouse: a click (press and release in one place, the view unmoved, no pan or rotate tool
    // on) picks; a press with a tool on goes to the tool.
    void MousePressed(QMouseEvent* e, const QPoint& p);
    void MouseMoved(QMouseEvent* e, const QPoint& p);
    void MouseReleased(QMouseEvent* e, const QPoint& p);
    // Starts the pan or rotate tool of the current state when none is running.
    void StartTool();
    // A drawing fitted to the view is fitted again to the view's new size.
    void Resized();
    // A drawing the program fitted to the view (not one the engineer zoomed, moved or turned)
    // shows whole every text its edge would cut, also after a rebuild with other chains.
    void KeepTextsWhole();

    TGrafikAnsicht FKind;
    std::unique_ptr<TVandrekCustomGrafik> FView;
    std::shared_ptr<TRefusalGate> FGate;
    std::unique_ptr<TPictureContext> FPictures;
    const ICurrentPosition* FSource = nullptr;
    bool FSourcePending = true;
    TStateChanged FOnStateChanged;
    std::function<void(int)> FOnWheel;
    TViewInteraction FState = TViewInteraction::csNone;
    TCAD_View::TMouseHandler FToolsDown, FToolsMove, FToolsUp;
    struct TPendingClick {
        QPoint at;
        std::vector<double> stamp;
    };
    std::optional<TPendingClick> FClick;
    // How the program last fitted the drawing to the view: whole (zoom all, standard view), a part
    // (a subject brought into sight), or not at all since the engineer zoomed, moved or turned it.
    // A new size fits it again the same way.
    enum class TFit : uint8_t { None, Whole, Part };
    TFit FFitted = TFit::None;
    // The camera kept by KeepCamera, with how the drawing was fitted then.
    TCAD_ViewState FKeptCamera;
    TFit FKeptFitted = TFit::None;
    QPointer<QObject> FResizeWatch;
};
