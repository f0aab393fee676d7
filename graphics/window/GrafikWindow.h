#pragma once
// The drawing area of the main window: three tabs (3D, plan, side) each showing one view of the
// position, a fourth view for the printout that is never on screen, and a vertical tool bar for
// zooming (also by holding a button), turning, moving, the standard view, the CAD export and
// snapshots. The main window reaches it only through TGrafik.

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "Grafik.h"
#include "GrafikView.h"
#include "MaterialLibrary.h"

class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

// Text of the message for a position whose load points the drawing cannot number.
inline constexpr int kTextTooManyLoadPoints = 29002301;
// Text of the message for a snapshot that could not be written.
inline constexpr int kTextSnapshotNotSaved = 29002302;
// Text of the message for a position larger than the drawing shows (%d: the limit in metres).
inline constexpr int kTextDrawingTooLarge = 29002310;

class TGrafikWindow : public QWidget, public TGrafik {
    Q_OBJECT

  public:
    // The CAD export of the position's channel (the export button); the button is disabled
    // without one.
    using TDxfExport =
        std::function<void(TPosition* position, TDBRailsList* rails, TDBRailsLengthlist* lengths)>;

    explicit TGrafikWindow(TGrafikViewFactory factory, QWidget* parent = nullptr);
    ~TGrafikWindow() override;

    void SetDxfExport(TDxfExport exporter);
    // Where the hold-to-zoom looks for the mouse (global coordinates); the real cursor unless a
    // test gives its own.
    void SetCursorSource(std::function<QPoint()> source);

    // ---- TGrafik ----
    QWidget* Widget() override { return this; }
    void SetProject(TProject* project) override { FProject = project; }
    void SetPositionSource(const ICurrentPosition* source) override;
    void SetCatalogues(TDBRailsList* rails, TDBRailsLengthlist* railLengths, TDBScrewslist* screws,
                       TDBScrewConnectionlist* screwConnections) override;
    void SetOnConstructionClicked(TConstructionClicked handler) override;
    void SetOnXPBarCollapsed(TOnXPBarCollapsed handler) override { FOnXPBarCollapsed = std::move(handler); }
    void UpdateGrafik() override;
    void UpdateGrafikAndResetZoom() override;
    void ZoomBeton() override;
    void ZoomSchiene() override;
    void ZoomLasten() override;
    void ZoomBewehrungZug() override;
    void ZoomBewehrungQuer() override;
    void ZoomAndHighlightLast(int aLastIndex) override;
    void HighlightConstruction(int aSortOrder) override;
    void UnHighlight() override;
    void HighlightBauteilrand(TBauteilrand aBauteilrand) override;
    void SetIsErgebnisGrafik(bool value) override;
    void SetNextTabSheet() override;
    bool DoOnMouseWheel(int wheelDelta, QPoint mousePos) override;
    void LoadResourceStrings() override;
    void DrawToMetafile(TMetafile*& metafile, TGrafikAnsicht view) override;

    // ---- further operations ----
    void ZoomIn(double factor);
    void ZoomOut(double factor);
    // The current view lights up the loads (sort order 10: the whole load group) or the channel
    // (30).
    void HighlightLasten();
    void HighlightSchiene();
    // Nothing: the reinforcement panels light up their dimension chains, and a click on the bars
    // lights up the tension reinforcement.
    void HighlightBewehrungFeld() {}
    void HighlightBewehrungQuer() {}
    void HighlightBewehrungZug() {}
    // The current view as on screen; false without a view or a picture.
    bool GetSnapshot(QImage& bitmap);
    // The snapshot button: asks for the file (BMP or JPEG) and writes it.
    void ExportSnapshot();

    // ---- state, for the main window's tests and the window's own ----
    IGrafikView* View(TGrafikAnsicht kind) const;
    IGrafikView* CurrentView() const { return FCurrent; }
    TGrafikAnsicht GrafikAnsicht() const { return FGrafikAnsicht; }
    QTabWidget* Pages() const { return FPages; }
    const TGLMaterialLibrary& Materials() const { return FMaterials; }
    QToolButton* ZoomInButton() const { return FZoomIn; }
    QToolButton* ZoomAllButton() const { return FZoomAll; }
    QToolButton* ZoomOutButton() const { return FZoomOut; }
    QToolButton* RotateButton() const { return FRotate; }
    QToolButton* StandardViewButton() const { return FRotateOrigin; }
    QToolButton* PanButton() const { return FPan; }
    QToolButton* ExportDXFButton() const { return FExportDXF; }
    QToolButton* SnapshotButton() const { return FSnapshot; }
    bool ZoomTimerActive() const;
    // The page that hosts the view of that kind; the result view's host is never shown.
    QWidget* HostOf(TGrafikAnsicht kind) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildToolBar();
    void BuildPages();
    void SwitchView(TGrafikAnsicht kind, bool update);
    void PageChanged(int index);
    void ReleaseRotate();
    void ReleasePan();
    void StateChanged(TViewInteraction oldState, TViewInteraction newState);
    void StartZoomTimer(int tag);
    void ResetWhenRendered(IGrafikView* view, int triesLeft);
    void ZoomTick();
    // The drawings' own texts (the note over loads labelled where they govern) follow the
    // interface language: the view on screen draws anew at once.
    void RedrawInLanguage();
    // Rebuilds the view, or clears it when the position is larger than the drawing shows or has
    // more load points than it can number (said once per position and reason).
    void RedrawView(IGrafikView& view, TGrafikAnsicht kind);
    // A view whose drawing is out of date is redrawn before it zooms or highlights.
    IGrafikView* CurrentDrawn();
    bool CursorOn(QToolButton* button) const;
    IGrafikView* Slot(TGrafikAnsicht kind) const;
    // The position has a calculated load position on its channel (the result state has loads to
    // show).
    bool Calculated() const;

    TGrafikViewFactory FFactory;
    TGLMaterialLibrary FMaterials;
    TDxfExport FDxfExport;
    std::function<QPoint()> FCursorSource;
    TOnXPBarCollapsed FOnXPBarCollapsed;
    TProject* FProject = nullptr;
    const ICurrentPosition* FSource = nullptr;
    TPosition* Position() const { return FSource ? FSource->CurrentPosition() : nullptr; }
    TDBRailsList* FRailDB = nullptr;
    TDBRailsLengthlist* FRailLengthDB = nullptr;
    TDBScrewslist* FScrewDB = nullptr;
    TDBScrewConnectionlist* FScrewConnectionDB = nullptr;

    // In the order 3D, top, side, result.
    std::array<std::unique_ptr<IGrafikView>, 4> FViews;
    IGrafikView* FCurrent = nullptr;
    TGrafikAnsicht FGrafikAnsicht = gr3D;
    const TPosition* FReportedPosition = nullptr;
    std::string FReportedRefusal;

    QWidget* FTools = nullptr;
    QToolBar* FToolBar = nullptr;
    QToolButton* FZoomIn = nullptr;
    QToolButton* FZoomAll = nullptr;
    QToolButton* FZoomOut = nullptr;
    QToolButton* FRotate = nullptr;
    QToolButton* FRotateOrigin = nullptr;
    QToolButton* FPan = nullptr;
    QToolButton* FExportDXF = nullptr;
    QToolButton* FSnapshot = nullptr;
    QTabWidget* FPages = nullptr;
    std::array<QWidget*, 3> FPageHosts{};
    QWidget* FResultHost = nullptr;
    QTimer* FZoomTimer = nullptr;
    int FZoomTag = 0;
};
