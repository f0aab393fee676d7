#include "CADMainForm.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QResizeEvent>

#include "CADDocument.h"
#include "CADFang.h"
#include "CADView.h"
#include "CADZoom.h"

TCADMainForm::TCADMainForm(QWidget* Parent, bool Antialiasing) : QWidget(Parent), FAntialiasing(Antialiasing) {
    resize(589, 313);
    FPanel = new QWidget(this);
    FPanel->setGeometry(rect());
}

TCADMainForm::~TCADMainForm() {
    // The tools and the view hold the document: they go first, the view exactly once.
    if (FDocument) {
        FDocument->Dragging().Invalidate = nullptr;
        FDocument->Callbacks.invalidate = nullptr;
        FDocument->Callbacks.zoomAll = nullptr;
    }
    FChoose.reset();
    FZoom.reset();
    FFang.reset();
    // The view frees what hangs under its root: the document's lights go back to the document.
    if (FDocument) FDocument->SetLightRoot(nullptr);
    delete FView;
    FView = nullptr;
    FDocument.reset();
}

void TCADMainForm::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    FPanel->setGeometry(rect());
    if (FView) FView->setGeometry(FPanel->rect());
}

void TCADMainForm::closeEvent(QCloseEvent* Event) {
    if (OnFormClose) OnFormClose(this);
    QWidget::closeEvent(Event);
}

void TCADMainForm::Initialize() {
    if (FView) return;  // a second call keeps the one view
    FView = new TCAD_View(FPanel, FAntialiasing);
    FView->setGeometry(FPanel->rect());
    FFang = std::make_unique<TCAD_Fang>(*FDocument, *FView);
    FZoom = std::make_unique<TCAD_Zoom>(*FDocument, *FView, FFang.get());
    FChoose = std::make_unique<TCAD_Choose>(*FDocument, *FView);
    FFang->ZoomToSelection = [this] { return FZoom->Zoom_Selected(FFang->SelectedConstr(), true); };

    TCAD_Document* doc = FDocument.get();
    // The light entities' sources must be in the scene the view draws: without them every lit
    // face shows only the global ambient and its emission, which renders metal nearly black.
    doc->SetLightRoot(&FView->RootGLObject());
    FView->UpdateLimit = [doc](bool t, TCAD_ViewDimensions& l) { doc->UpdateTLimit(t, l); };
    doc->CurrentOCS = [this] { return FView->CurrentOCS(); };
    FView->OnBeforeRender = [doc](TRenderContextInfo& rci, bool s, bool c) { doc->DoBeforeRender(rci, s, c); };
    FView->OnRender = [doc](TRenderContextInfo& rci, bool s, bool c) { doc->Render(rci, s, c); };
    FView->OnAfterRender = [this](TRenderContextInfo&, bool, bool) {
        FZoom->RenderZoomrect();
        FChoose->RenderZoomrect();
        FFang->RenderRubberBand();
        FFang->RenderFangPoint();
    };
    FView->OnCancelZoom = [this] { FZoom->Zoom_Cancel(); };
    FZoom->OnContinueEvents = [this] {
        if (FChoose->ChooseStatus() == TCADChoose_Status::csWindow_FROM) FChoose->ChooseFenster_Start();
    };
    doc->Dragging().Invalidate = [this] { FView->Invalidate(); };
    doc->Callbacks.invalidate = [this] { FView->Invalidate(); };
    doc->Callbacks.zoomAll = [this] { FZoom->Zoom_Alles(); };
    // Presses and moves go to the tools in this order until one takes them; a release goes to all.
    FView->OnMouseDown = [this](QMouseEvent* e, const QPoint& p) {
        if (FChoose->HandleMouseDown(e->button(), p.x(), p.y())) return;
        if (FFang->HandleMouseDown(e->button(), e->modifiers(), p.x(), p.y())) return;
        FZoom->HandleMouseDown(e->button(), p.x(), p.y());
    };
    FView->OnMouseMove = [this, doc](QMouseEvent* e, const QPoint& p) {
        if (!FView->Initialized()) return;
        if (!FChoose->HandleMouseMove(p.x(), p.y()) && !FFang->HandleMouseMove(e->modifiers(), p.x(), p.y()))
            FZoom->HandleMouseMove(e->buttons(), p.x(), p.y());
        if (doc->Dragging().MoveStatus() == TMoveStatus::msMoving)
            doc->Dragging().Step(FView->Screen_to_CAD3D(TWinPoint{p.x(), p.y()}));
    };
    FView->OnMouseUp = [this, doc](QMouseEvent* e, const QPoint& p) {
        FZoom->HandleMouseUp(e->button(), p.x(), p.y());
        FChoose->HandleMouseUp();
        doc->Dragging().StopMoving();
    };
    FView->OnMouseWheel = [this](QWheelEvent* e) {
        if (OnMouseWheel) OnMouseWheel(e);
    };
    FView->OnZoomAllesBtnClick = [this](QObject*) {
        FZoom->Zoom_Cancel();
        FZoom->Zoom_Alles();
    };
    FView->OnZoomVorherBtnClick = [this](QObject*) { FZoom->Zoom_Vorher(); };
    FView->OnZoomFensterClick = [this](QObject*) { FZoom->ZoomFenster_Start(); };
    FView->OnZoomGroesserBtnClick = [this](QObject*) { FZoom->Zoom_Groesser(); };
    FView->OnZoomKleinerBtnClick = [this](QObject*) { FZoom->Zoom_Kleiner(); };
    FView->OnPanClick = [this](QObject*) { FZoom->Pan_Start(); };
    FView->OnRotateClick = [this](QObject*) { FZoom->Rotate_Start(); };
    FView->show();
}

void TCADMainForm::ChangeToVektoria(bool ScrollsVisible_, int BtnVisible_) {
    if (!FDocument) FDocument = std::make_unique<TCAD_Document>();
    Initialize();
    FDocument->New(true);
    FView->SetVisibleZoomButtons(BtnVisible_);
    FView->SetClientAreaColor(0xFFFFFF);
    FView->SetScrollsVisible(ScrollsVisible_);
}

void TCADMainForm::ChangeToDrawing(bool readonly_) {
    if (!FDocument) FDocument = std::make_unique<TCAD_Document>();
    FDocument->ReadOnly = readonly_;
    Initialize();
    FDocument->New(true);
    // New resets the switch; the caller asked for a read-only drawing.
    FDocument->ReadOnly = readonly_;
    FView->SetVisibleZoomButtons(29);
    FView->SetScrollsVisible(true);
}
