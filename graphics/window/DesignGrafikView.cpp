#include "DesignGrafikView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <iterator>

#include "Arcball.h"
#include "CADDocument.h"
#include "CADFang.h"
#include "CADMainForm.h"
#include "CADPictures.h"
#include "CADView.h"
#include "CADZoom.h"
#include "GrafikPictures.h"
#include "Metafile.h"
#include "SceneViewer.h"
#include "UniCADObject.h"
#include "UserDialogs.h"
#include "VandrekGrafiken.h"

// The one place the four views of a window report a refused drawing: the first view that refuses
// says it, the others (drawn on a tab change or for the printout) stay silent until a view draws
// the position again.
class TRefusalGate : public IUserDialogs {
  public:
    int MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons) override {
        if (FShown) return mrOk;
        FShown = true;
        return UserDialogs().MessageDlg(text, type, buttons);
    }
    std::optional<std::string> ChooseSaveFile(const std::string& title,
                                              const std::string& proposal) override {
        return UserDialogs().ChooseSaveFile(title, proposal);
    }
    void Drawn() { FShown = false; }

  private:
    bool FShown = false;
};

namespace {

std::unique_ptr<TVandrekCustomGrafik> MakeDesignView(TGrafikAnsicht kind, QWidget* parent,
                                                     const TGLMaterialLibrary* materials) {
    switch (kind) {
        case gr3D:
            return std::make_unique<TVandrekGrafik_3D>(parent, materials);
        case gr2DSeite:
            return std::make_unique<TVandrekGrafik_2D_Seite>(parent, materials);
        case gr2DErgebnis:
            return std::make_unique<TVandrekGrafik_2D_Ergebnis>(parent, materials);
        case gr2DOben:
        default:
            return std::make_unique<TVandrekGrafik_2D_Oben>(parent, materials);
    }
}

bool FloorHasNodes(TCAD_Document* doc) {
    TUniversalCADObject* floor = doc ? doc->CurrentFloor() : nullptr;
    return floor && floor->ChildList() && floor->ChildList()->Count() > 0;
}

// How far the mouse may move between press and release for the two to count as a click (device
// pixels): a hand never holds quite still, a drag moves further.
constexpr int kClickSlop = 4;

void AppendMatrix(std::vector<double>& out, const Matrix& m) {
    for (const auto& row : m.val) out.insert(out.end(), std::begin(row), std::end(row));
}

}  // namespace

// Tells of every size change of the widget it watches.
class TResizeWatch : public QObject {
  public:
    TResizeWatch(QWidget* watched, std::function<void()> resized)
        : QObject(watched), FResized(std::move(resized)) {
        watched->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize && FResized) FResized();
        return false;
    }

  private:
    std::function<void()> FResized;
};

TDesignGrafikView::TDesignGrafikView(TGrafikAnsicht kind, QWidget* parent, const TGLMaterialLibrary& materials,
                                     std::shared_ptr<TRefusalGate> gate)
    : FKind(kind),
      FView(MakeDesignView(kind, parent, &materials)),
      FGate(std::move(gate)),
      FPictures(std::make_unique<TPictureContext>()) {
    FView->SetDialogs(FGate.get());
    // The result view's picture host is a window of its own, never on screen: it must not keep
    // the program running once the main window is closed.
    if (kind == gr2DErgebnis)
        if (QWidget* host = static_cast<TVandrekGrafik_2D_Ergebnis&>(*FView).Host())
            host->setAttribute(Qt::WA_QuitOnClose, false);
    TCADMainForm* form = FView->CADForm();
    form->setObjectName(QStringLiteral("GrafikView%1").arg(static_cast<int>(kind)));
    form->OnMouseWheel = [this](QWheelEvent* e) {
        if (FOnWheel) FOnWheel(e->angleDelta().y());
    };
    // The view's tools (selection, pick, zoom) keep their handlers; this view decides when they
    // see a press.
    if (TCAD_View* view = FView->View()) {
        FToolsDown = view->OnMouseDown;
        FToolsMove = view->OnMouseMove;
        FToolsUp = view->OnMouseUp;
        view->OnMouseDown = [this](QMouseEvent* e, const QPoint& p) { MousePressed(e, p); };
        view->OnMouseMove = [this](QMouseEvent* e, const QPoint& p) { MouseMoved(e, p); };
        view->OnMouseUp = [this](QMouseEvent* e, const QPoint& p) { MouseReleased(e, p); };
    }
    FResizeWatch = new TResizeWatch(form, [this] { Resized(); });
}

TDesignGrafikView::~TDesignGrafikView() {
    delete FResizeWatch.data();
    if (TCADMainForm* form = FView->CADForm()) form->OnMouseWheel = nullptr;
    FView->SetDialogs(nullptr);
    FView.reset();
    FPictures.reset();
}

TGrafikViewFactory TDesignGrafikView::Factory() {
    // One gate per window: the factory is made once per window.
    auto gate = std::make_shared<TRefusalGate>();
    return [gate](TGrafikAnsicht kind, QWidget* parent, const TGLMaterialLibrary& materials) {
        return std::unique_ptr<IGrafikView>(new TDesignGrafikView(kind, parent, materials, gate));
    };
}

QWidget* TDesignGrafikView::Widget() {
    if (FKind == gr2DErgebnis)
        if (QWidget* host = static_cast<TVandrekGrafik_2D_Ergebnis&>(*FView).Host()) return host;
    return FView->CADForm();
}

void TDesignGrafikView::SetPositionSource(const ICurrentPosition* source) {
    FSource = source;
    FSourcePending = true;
}

void TDesignGrafikView::ReadPosition() {
    FView->SetPosition(FSource ? FSource->CurrentPosition() : nullptr);
    FSourcePending = false;
}

void TDesignGrafikView::SetCatalogues(TDBRailsList* rails, TDBRailsLengthlist* railLengths,
                                      TDBScrewslist* screws, TDBScrewConnectionlist* screwConnections) {
    FView->SetCatalogues(rails, railLengths, screws, screwConnections);
    FSourcePending = true;
}

void TDesignGrafikView::SetIsErgebnisGrafik(bool value) { FView->SetIsErgebnisGrafik(value); }
bool TDesignGrafikView::IsErgebnisGrafik() const { return FView->IsErgebnisGrafik(); }

void TDesignGrafikView::SetOnConstructionClicked(TConstructionClicked handler) {
    FView->OnConstructionClicked = std::move(handler);
}

void TDesignGrafikView::SetOnXPBarCollapsed(TOnXPBarCollapsed handler) {
    FView->OnXPBarCollapsed = std::move(handler);
}

TShowMassketten TDesignGrafikView::ShowMassketten() const { return FView->ShowMassketten(); }

void TDesignGrafikView::SetShowMassketten(TShowMassketten value) { FView->SetShowMassketten(value); }

void TDesignGrafikView::Rebuild() {
    // Every rebuild reads the position afresh: the design view keeps its own reading, and an edit
    // changes the position in place.
    ReadPosition();
    TCAD_View* view = FView->View();
    if (view) view->BeginUpdate();
    FView->Rebuild();
    if (FloorHasNodes(FView->Document())) FGate->Drawn();
    if (TCAD_Document* doc = FView->Document()) doc->InvalidateDrawingLimits();
    if (view) {
        view->EndUpdate();
        view->Invalidate();
    }
    KeepTextsWhole();
}

void TDesignGrafikView::KeepTextsWhole() {
    if (FFitted != TFit::None && FKind != gr2DErgebnis) FView->TakeCutTextsWhole();
}

void TDesignGrafikView::ClearDrawing() {
    if (TCAD_Zoom* z = FView->ZoomTool()) z->Zoom_Cancel();
    FView->ClearFloor();
    // The design view marks itself current only by a rebuild; a rebuild without a position draws
    // nothing and does exactly that.
    FView->SetPosition(nullptr);
    FView->Rebuild();
    FSourcePending = false;
    if (TCAD_View* v = FView->View()) v->Invalidate();
}

bool TDesignGrafikView::RebuildPending() const { return FSourcePending || FView->RebuildPending(); }

void TDesignGrafikView::RebuildIfPending() {
    if (RebuildPending()) Rebuild();
}

void TDesignGrafikView::ResetView() {
    SetState(TViewInteraction::csNone);
    FView->ResetView();
    FFitted = TFit::Whole;
}

void TDesignGrafikView::KeepCamera() {
    if (TCAD_View* view = FView->View()) FKeptCamera = view->ViewState();
    FKeptFitted = FFitted;
}

void TDesignGrafikView::PutCameraBack() {
    if (FKeptCamera.Empty()) return;
    if (TCAD_View* view = FView->View()) view->RestoreViewState(FKeptCamera);
    FFitted = FKeptFitted;
    FKeptCamera = {};
}

void TDesignGrafikView::CancelTools() {
    if (TCAD_Zoom* z = FView->ZoomTool()) z->Zoom_Cancel();
    if (FView->RotatePanStatus() == TVandrekCustomGrafik::rpsPan) FView->EnablePanMode(false);
    if (FView->RotatePanStatus() == TVandrekCustomGrafik::rpsRotate) FView->EnableRotateMode(false);
    SetState(TViewInteraction::csNone);
}

void TDesignGrafikView::ZoomIn(double factor) {
    CancelTools();
    FView->ZoomIn(factor);
    if (factor != 0.0) FFitted = TFit::None;
}

void TDesignGrafikView::ZoomOut(double factor) {
    CancelTools();
    FView->ZoomOut(factor);
    if (factor != 0.0) FFitted = TFit::None;
}

void TDesignGrafikView::ZoomAll() {
    CancelTools();
    FView->ZoomAll();
    FFitted = TFit::Whole;
    if (TCAD_View* v = FView->View()) v->Invalidate();
}

// The design view's zooms and highlights make its own drawing current; the position is read
// first so that they never work on a stale reading. A view that a subject's zoom leaves alone
// keeps whether it was fitted.
void TDesignGrafikView::ZoomBeton() {
    RebuildIfPending();
    if (FView->ZoomBeton()) FFitted = TFit::Whole;  // the concrete is the whole drawing
    KeepTextsWhole();
}

void TDesignGrafikView::ZoomSchiene() {
    RebuildIfPending();
    if (FView->ZoomSchiene()) FFitted = TFit::Part;
    KeepTextsWhole();
}

void TDesignGrafikView::ZoomLasten() {
    RebuildIfPending();
    if (FView->ZoomLasten()) FFitted = TFit::Part;
    KeepTextsWhole();
}

void TDesignGrafikView::ZoomBewehrungZug() {
    RebuildIfPending();
    if (FView->ZoomBewehrungZug()) FFitted = TFit::Part;
    KeepTextsWhole();
}

void TDesignGrafikView::ZoomBewehrungQuer() {
    RebuildIfPending();
    if (FView->ZoomBewehrungQuer()) FFitted = TFit::Part;
    KeepTextsWhole();
}

void TDesignGrafikView::ZoomAndHighlightLast(int lastIndex) {
    RebuildIfPending();
    if (FView->ZoomAndHighlightLast(lastIndex)) FFitted = TFit::Part;
    KeepTextsWhole();
}

void TDesignGrafikView::HighlightConstruction(int sortOrder) {
    RebuildIfPending();
    FView->HighlightConstruction(sortOrder);
}

void TDesignGrafikView::UnSelect(bool invalidate) {
    FView->UnSelect(invalidate);
    RebuildIfPending();
}

void TDesignGrafikView::EnablePanMode(bool on) {
    if (TCAD_Zoom* z = FView->ZoomTool()) z->Zoom_Cancel();
    FView->EnablePanMode(on);
    SetState(on ? TViewInteraction::csPan : TViewInteraction::csNone);
}

void TDesignGrafikView::EnableRotateMode(bool on) {
    if (TCAD_Zoom* z = FView->ZoomTool()) z->Zoom_Cancel();
    FView->EnableRotateMode(on);
    SetState(on ? TViewInteraction::csRotate : TViewInteraction::csNone);
}

// ---- mouse ------------------------------------------------------------------------------------

std::vector<double> TDesignGrafikView::ViewStamp() const {
    std::vector<double> stamp;
    TCAD_View* view = FView->View();
    if (!view) return stamp;
    stamp.push_back(view->ClientAreaCamera().SceneScale);
    AppendMatrix(stamp, view->ClientAreaCamera().LocalMatrix());
    AppendMatrix(stamp, view->RootGLObject().LocalMatrix());
    for (const auto& row : view->ClientAreaCamera().Arcball().Matrix().val)
        stamp.insert(stamp.end(), row, row + 4);
    return stamp;
}

void TDesignGrafikView::StartTool() {
    TCAD_Zoom* zoom = FView->ZoomTool();
    if (!zoom || zoom->ZoomStatus() != TCADZoom_Status::zsNothing) return;
    if (FState == TViewInteraction::csPan)
        zoom->Pan_Start();
    else if (FState == TViewInteraction::csRotate)
        zoom->Rotate_Start();
}

void TDesignGrafikView::MousePressed(QMouseEvent* e, const QPoint& p) {
    FClick.reset();
    if (FState != TViewInteraction::csNone) {
        // The pan and rotate tools stay on until the window switches them off; a press goes to the
        // running tool, which keeps the pick off, never to the pick. After each move of the
        // drawing the tool waits for the next one.
        FFitted = TFit::None;
        StartTool();
        if (FToolsDown) FToolsDown(e, p);
        StartTool();
        return;
    }
    TCAD_Zoom* zoom = FView->ZoomTool();
    TCAD_Fang* fang = FView->Fang();
    const bool idle = zoom && zoom->ZoomStatus() == TCADZoom_Status::zsNothing && fang &&
                      fang->Fangstatus() == TCADFang_Status::fsNothing;
    if (e->button() == Qt::LeftButton && idle) {
        // A pick waits for the release: a press that becomes a drag, or during which the view
        // moves, picks nothing.
        FClick = TPendingClick{p, ViewStamp()};
        return;
    }
    if (FToolsDown) FToolsDown(e, p);
}

void TDesignGrafikView::MouseMoved(QMouseEvent* e, const QPoint& p) {
    if (FClick && (p - FClick->at).manhattanLength() > kClickSlop) FClick.reset();
    if (FToolsMove) FToolsMove(e, p);
}

void TDesignGrafikView::MouseReleased(QMouseEvent* e, const QPoint& p) {
    if (FToolsUp) FToolsUp(e, p);
    std::optional<TPendingClick> click;
    click.swap(FClick);
    if (!click || e->button() != Qt::LeftButton || FState != TViewInteraction::csNone) return;
    if ((p - click->at).manhattanLength() > kClickSlop || ViewStamp() != click->stamp) return;
    // The pick sees the click where the press was.
    if (FToolsDown) FToolsDown(e, click->at);
}

void TDesignGrafikView::Resized() {
    if (FFitted == TFit::None) return;
    // The view takes its new size when the event has been handled: the fit waits for it.
    QTimer::singleShot(0, FResizeWatch.data(), [this] {
        if (FFitted == TFit::None || FKind == gr2DErgebnis) return;
        RebuildIfPending();
        // A part is framed again while its drawing stands (a rebuild forgets it).
        if (FFitted == TFit::Whole)
            FView->ZoomAll();
        else
            FView->ZoomToConstructionsAgain();
        if (TCAD_View* v = FView->View()) v->Invalidate();
    });
}

void TDesignGrafikView::SetState(TViewInteraction state) {
    if (state == FState) return;
    const TViewInteraction old = FState;
    FState = state;
    if (FOnStateChanged) FOnStateChanged(old, state);
}

bool TDesignGrafikView::DrawToMetafile(TMetafile& metafile) {
    RebuildIfPending();
    // Through the document's picture path where the view has been on screen; a view that never
    // was (a tab not yet opened, the result view) has no context of its own to lend it, and is
    // drawn with a context of ours.
    if (FView->DrawToMetafile(metafile)) return true;
    return DrawOffscreen(metafile);
}

bool TDesignGrafikView::DrawAttachmentToMetafile(TMetafile& metafile) {
    RebuildIfPending();
    const TCustomGrafik::TIntegerList ids = FView->AnbauteilConstructionIDs();
    if (FView->DrawFramedToMetafile(metafile, ids)) return true;
    return DrawOffscreen(metafile,
                         [this, ids](TCAD_View& fitted) { return FView->PictureFrame(fitted, ids); });
}

bool TDesignGrafikView::DrawOffscreen(TMetafile& metafile,
                                      const std::function<std::optional<QRectF>(TCAD_View&)>& part) {
    TCAD_View* view = FView->View();
    if (!view) return false;
    const QSize size = metafile.PixelSize();
    const QImage image = RenderViewOffscreen(*FPictures, *view, size.width(), size.height(), true,
                                             kPictureDPI, part, FView->OnPictureDrawn);
    if (image.isNull()) return false;
    QPainter p(&metafile);
    p.drawImage(QRect(QPoint(0, 0), size), image);
    return p.end();
}

QImage TDesignGrafikView::Snapshot() {
    TCAD_View* view = FView->View();
    if (!view) return {};
    const int w = std::max(1, view->ViewerWidth()), h = std::max(1, view->ViewerHeight());
    return RenderViewOffscreen(*FPictures, *view, w, h, false, 96);
}

bool TDesignGrafikView::HasRendered() const {
    TCAD_View* view = FView->View();
    const TGLSceneViewer* viewer = view ? view->ClientAreaGL() : nullptr;
    return viewer && viewer->IsInitialised() && viewer->Buffer().HasRendered();
}
