#include "GrafikWindow.h"

#include <QBuffer>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>

#include "ConstructionSortOrders.h"
#include "DrawnSizeLimit.h"
#include "Geometry.h"
#include "GrafikIcons.h"
#include "GrafikMaterials.h"
#include "LoadPointLimit.h"
#include "Metafile.h"
#include "PraxorParameter.h"
#include "QtText.h"
#include "Results.h"
#include "TextProvider.h"
#include "UserDialogs.h"

namespace {

// Index of each view kind in the window's table; -1 for the plain 2D kind, which has no view.
int SlotIndex(TGrafikAnsicht kind) {
    switch (kind) {
        case gr3D:
            return 0;
        case gr2DOben:
            return 1;
        case gr2DSeite:
            return 2;
        case gr2DErgebnis:
            return 3;
        case gr2D:
            return -1;
    }
    return -1;
}

// The text with its "%d" placeholders filled in order.
std::string FillNumbers(std::string text, std::initializer_list<int> numbers) {
    for (int n : numbers) {
        const size_t at = text.find("%d");
        if (at == std::string::npos) break;
        text.replace(at, 2, std::to_string(n));
    }
    return text;
}

// The text with its "%s" filled in.
std::string FillText(std::string text, const std::string& value) {
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

// Why the view cannot draw the position, as the message says it; empty when it can.
std::string DrawingRefusal(const TPosition& position, const IGrafikView& view, TGrafikAnsicht kind) {
    if (!SizesDrawable(position))
        return FillNumbers(GetRes(kTextDrawingTooLarge), {static_cast<int>(kMaxLengthMM / 1000.0)});
    const bool labels = view.ShowMassketten().Contains(smLasten) && (kind == gr3D || kind == gr2DOben);
    const int points = LoadPointCount(position);
    const int limit = LoadPointLimit(labels);
    if (points > limit) return FillNumbers(GetRes(kTextTooManyLoadPoints), {points, limit});
    return {};
}

constexpr int kDefaultMetafileWidth = 1800;
constexpr int kDefaultMetafileHeight = 1200;

}  // namespace

TGrafikWindow::TGrafikWindow(TGrafikViewFactory factory, QWidget* parent)
    : QWidget(parent), FFactory(std::move(factory)) {
    setObjectName("Grafik");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    BuildGrafikMaterials(FMaterials);
    FCursorSource = [] { return QCursor::pos(); };

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildPages();
    BuildToolBar();
    layout->addSpacing(1);
    layout->addWidget(FPages, 1);
    layout->addWidget(FTools);

    FZoomTimer = new QTimer(this);
    FZoomTimer->setInterval(20);
    connect(FZoomTimer, &QTimer::timeout, this, [this] { ZoomTick(); });

    // The result view goes in a host of its own that is never shown: it is drawn only for the
    // printout, never over another view.
    FResultHost = new QWidget(this);
    FResultHost->setObjectName("pnl2DErgebnis");
    FResultHost->setAttribute(Qt::WA_DontShowOnScreen);
    FResultHost->hide();
    FResultHost->resize(900, 600);

    LoadResourceStrings();
    const TGrafikAnsicht kinds[4] = {gr3D, gr2DOben, gr2DSeite, gr2DErgebnis};
    for (int i = 0; i < 4; ++i) {
        QWidget* host = i < 3 ? FPageHosts[static_cast<size_t>(i)] : FResultHost;
        FViews[static_cast<size_t>(i)] = FFactory(kinds[i], host, FMaterials);
        IGrafikView& v = *FViews[static_cast<size_t>(i)];
        if (i < 3)
            host->layout()->addWidget(v.Widget());
        else
            v.Widget()->resize(FResultHost->size());
        v.SetOnXPBarCollapsed(
            [this](TXPBarType bar) { return FOnXPBarCollapsed ? FOnXPBarCollapsed(bar) : true; });
        v.SetOnMouseWheel([this](int delta) { DoOnMouseWheel(delta, QPoint()); });
    }
    SwitchView(gr3D, false);
    connect(FPages, &QTabWidget::currentChanged, this, [this](int index) { PageChanged(index); });
}

TGrafikWindow::~TGrafikWindow() {
    FZoomTimer->stop();
    FCurrent = nullptr;
    for (auto& v : FViews) {
        if (!v) continue;
        v->SetOnCurrentStateChanged(nullptr);
        v->SetOnMouseWheel(nullptr);
        v.reset();
    }
}

void TGrafikWindow::BuildPages() {
    FPages = new QTabWidget(this);
    FPages->setObjectName("cxPageControlGrafik");
    FPages->setDocumentMode(true);
    const char* names[3] = {"pnl3D", "pnl2DVorn", "pnl2DSeite"};
    const char* pages[3] = {"ts3D", "ts2DOben", "ts2DSeite"};
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget;
        page->setObjectName(pages[i]);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        auto* host = new QWidget(page);
        host->setObjectName(names[i]);
        auto* hostLayout = new QVBoxLayout(host);
        hostLayout->setContentsMargins(0, 0, 0, 0);
        pageLayout->addWidget(host);
        FPageHosts[static_cast<size_t>(i)] = host;
        FPages->addTab(page, QString());
    }
}

void TGrafikWindow::BuildToolBar() {
    FTools = new QWidget(this);
    FTools->setObjectName("pnlTools");
    FTools->setFixedWidth(40);
    auto* layout = new QVBoxLayout(FTools);
    layout->setContentsMargins(0, 0, 0, 0);
    FToolBar = new QToolBar(FTools);
    FToolBar->setObjectName("tbCAD");
    FToolBar->setOrientation(Qt::Vertical);
    FToolBar->setIconSize(QSize(kGrafikIconSize, kGrafikIconSize));
    layout->addWidget(FToolBar);
    layout->addStretch(1);
    auto button = [this](const char* name, TGrafikIcon icon, bool checkable) {
        auto* b = new QToolButton(FToolBar);
        b->setObjectName(name);
        b->setIcon(GrafikIconSet(icon));
        b->setIconSize(QSize(kGrafikIconSize, kGrafikIconSize));
        b->setFixedSize(39, 38);
        b->setAutoRaise(true);
        b->setCheckable(checkable);
        FToolBar->addWidget(b);
        return b;
    };
    FZoomIn = button("tbtnZoomIn", giZoomIn, false);
    FZoomAll = button("tbtnZoom", giZoomAll, false);
    FZoomOut = button("tbtnZoomOut", giZoomOut, false);
    FRotate = button("tbtnRotate", giRotate, true);
    FRotateOrigin = button("tbtnRotateOrigin", giStandardView, false);
    FPan = button("tbtnPan", giPan, true);
    FExportDXF = button("tbtnExportDXF", giExportDXF, false);
    FSnapshot = button("tbtnExportSnapshot", giSnapshot, false);
    FExportDXF->setEnabled(false);

    // Holding a zoom button zooms on every timer tick: press and release are taken from the mouse
    // itself, so that coming back onto a held button does not start it again.
    FZoomIn->installEventFilter(this);
    FZoomOut->installEventFilter(this);
    connect(FZoomAll, &QToolButton::clicked, this, [this] {
        ReleaseRotate();
        ReleasePan();
        if (IGrafikView* v = CurrentDrawn()) v->ZoomAll();
    });
    connect(FRotate, &QToolButton::clicked, this, [this] {
        ReleasePan();
        if (FCurrent) FCurrent->EnableRotateMode(FRotate->isChecked());
    });
    connect(FPan, &QToolButton::clicked, this, [this] {
        ReleaseRotate();
        if (FCurrent) FCurrent->EnablePanMode(FPan->isChecked());
    });
    connect(FRotateOrigin, &QToolButton::clicked, this, [this] {
        ReleaseRotate();
        ReleasePan();
        if (IGrafikView* v = CurrentDrawn()) v->ResetView();
    });
    connect(FExportDXF, &QToolButton::clicked, this, [this] {
        if (FDxfExport) FDxfExport(Position(), FRailDB, FRailLengthDB);
    });
    connect(FSnapshot, &QToolButton::clicked, this, [this] { ExportSnapshot(); });
}

void TGrafikWindow::SetDxfExport(TDxfExport exporter) {
    FDxfExport = std::move(exporter);
    FExportDXF->setEnabled(static_cast<bool>(FDxfExport));
}

void TGrafikWindow::SetCursorSource(std::function<QPoint()> source) {
    FCursorSource = source ? std::move(source) : std::function<QPoint()>([] { return QCursor::pos(); });
}

IGrafikView* TGrafikWindow::Slot(TGrafikAnsicht kind) const {
    const int i = SlotIndex(kind);
    return i < 0 ? nullptr : FViews[static_cast<size_t>(i)].get();
}

IGrafikView* TGrafikWindow::View(TGrafikAnsicht kind) const { return Slot(kind); }

QWidget* TGrafikWindow::HostOf(TGrafikAnsicht kind) const {
    const int i = SlotIndex(kind);
    if (i < 0) return nullptr;
    return i < 3 ? FPageHosts[static_cast<size_t>(i)] : FResultHost;
}

// ---- model ---------------------------------------------------------------------------------

void TGrafikWindow::SetPositionSource(const ICurrentPosition* source) {
    FSource = source;
    for (auto& v : FViews) v->SetPositionSource(source);
}

void TGrafikWindow::SetCatalogues(TDBRailsList* rails, TDBRailsLengthlist* railLengths, TDBScrewslist* screws,
                                  TDBScrewConnectionlist* screwConnections) {
    FRailDB = rails;
    FRailLengthDB = railLengths;
    FScrewDB = screws;
    FScrewConnectionDB = screwConnections;
    for (auto& v : FViews) v->SetCatalogues(rails, railLengths, screws, screwConnections);
}

void TGrafikWindow::SetOnConstructionClicked(TConstructionClicked handler) {
    for (auto& v : FViews) v->SetOnConstructionClicked(handler);
}

void TGrafikWindow::SetIsErgebnisGrafik(bool value) {
    for (auto& v : FViews) v->SetIsErgebnisGrafik(value);
}

// ---- drawing --------------------------------------------------------------------------------

void TGrafikWindow::RedrawView(IGrafikView& view, TGrafikAnsicht kind) {
    if (Position()) {
        const std::string refusal = DrawingRefusal(*Position(), view, kind);
        if (!refusal.empty()) {
            // Drawing part of it would look like a finished drawing: show nothing, and say why
            // once for this position and reason, not on every later zoom or edit.
            view.ClearDrawing();
            if (FReportedPosition != Position() || FReportedRefusal != refusal) {
                FReportedPosition = Position();
                FReportedRefusal = refusal;
                UserDialogs().MessageDlg(refusal, TMsgDlgType::mtError, mbOK);
            }
            return;
        }
    }
    FReportedPosition = nullptr;
    FReportedRefusal.clear();
    view.Rebuild();
}

IGrafikView* TGrafikWindow::CurrentDrawn() {
    if (FCurrent && FCurrent->RebuildPending()) RedrawView(*FCurrent, FGrafikAnsicht);
    return FCurrent;
}

void TGrafikWindow::UpdateGrafik() {
    if (!FCurrent) return;
    FZoomTimer->stop();
    RedrawView(*FCurrent, FGrafikAnsicht);
    // A refresh at the same scale; it also ends a running zoom, pan or rotation.
    FCurrent->ZoomIn(0.0);
}

void TGrafikWindow::UpdateGrafikAndResetZoom() {
    if (!FCurrent) return;
    UpdateGrafik();
    FCurrent->ResetView();
}

void TGrafikWindow::ZoomIn(double factor) {
    if (IGrafikView* v = CurrentDrawn()) v->ZoomIn(factor);
}

void TGrafikWindow::ZoomOut(double factor) {
    if (IGrafikView* v = CurrentDrawn()) v->ZoomOut(factor);
}

void TGrafikWindow::ZoomBeton() {
    if (IGrafikView* v = CurrentDrawn()) v->ZoomBeton();
}
void TGrafikWindow::ZoomSchiene() {
    if (IGrafikView* v = CurrentDrawn()) v->ZoomSchiene();
}
void TGrafikWindow::ZoomLasten() {
    if (IGrafikView* v = CurrentDrawn()) v->ZoomLasten();
}
void TGrafikWindow::ZoomBewehrungZug() {
    if (IGrafikView* v = CurrentDrawn()) v->ZoomBewehrungZug();
}
void TGrafikWindow::ZoomBewehrungQuer() {
    IGrafikView* v = CurrentDrawn();
    if (!v) return;
    if (FGrafikAnsicht == gr3D)
        v->ZoomBewehrungQuer();
    else
        v->ZoomBeton();
}
void TGrafikWindow::ZoomAndHighlightLast(int aLastIndex) {
    if (IGrafikView* v = CurrentDrawn()) v->ZoomAndHighlightLast(aLastIndex);
}
void TGrafikWindow::HighlightConstruction(int aSortOrder) {
    if (IGrafikView* v = CurrentDrawn()) v->HighlightConstruction(aSortOrder);
}
void TGrafikWindow::HighlightLasten() { HighlightConstruction(soLasten); }
void TGrafikWindow::HighlightSchiene() { HighlightConstruction(soSchiene); }
void TGrafikWindow::UnHighlight() {
    if (IGrafikView* v = CurrentDrawn()) v->UnSelect(true);
}
void TGrafikWindow::HighlightBauteilrand(TBauteilrand aBauteilrand) {
    switch (aBauteilrand) {
        case brC11:
            HighlightConstruction(soBetonkanteC11);
            break;
        case brC12:
            HighlightConstruction(soBetonkanteC12);
            break;
        case brC21:
            HighlightConstruction(soBetonkanteC21);
            break;
        case brC22:
            HighlightConstruction(soBetonkanteC22);
            break;
    }
}

// ---- tabs -----------------------------------------------------------------------------------

void TGrafikWindow::SwitchView(TGrafikAnsicht kind, bool update) {
    for (auto& v : FViews) v->SetOnCurrentStateChanged(nullptr);
    IGrafikView* before = FCurrent;
    const TShowMassketten chains = before ? before->ShowMassketten() : TShowMassketten{};
    const int page = kind == gr2DOben ? 1 : kind == gr2DSeite ? 2 : 0;
    if (kind != gr2DOben && kind != gr2DSeite) kind = gr3D;
    {
        const QSignalBlocker quiet(FPages);
        FPages->setCurrentIndex(page);
    }
    FCurrent = Slot(kind);
    // The choice of dimension chains goes along to the new tab.
    if (before) FCurrent->SetShowMassketten(chains);
    FGrafikAnsicht = kind;
    if (update) UpdateGrafikAndResetZoom();
    FRotate->setEnabled(kind == gr3D);
    FRotateOrigin->setEnabled(kind == gr3D);
    FCurrent->SetOnCurrentStateChanged(
        [this](TViewInteraction oldState, TViewInteraction newState) { StateChanged(oldState, newState); });
}

void TGrafikWindow::PageChanged(int index) {
    ReleaseRotate();
    ReleasePan();
    SwitchView(index == 1 ? gr2DOben : index == 2 ? gr2DSeite : gr3D, true);
}

void TGrafikWindow::SetNextTabSheet() {
    FPages->setCurrentIndex((FPages->currentIndex() + 1) % FPages->count());
}

// ---- rotate, pan, zoom -------------------------------------------------------------------------

void TGrafikWindow::ReleaseRotate() {
    FRotate->setChecked(false);
    if (FCurrent && FCurrent->InteractionState() == TViewInteraction::csRotate)
        FCurrent->EnableRotateMode(false);
}

void TGrafikWindow::ReleasePan() {
    FPan->setChecked(false);
    if (FCurrent && FCurrent->InteractionState() == TViewInteraction::csPan) FCurrent->EnablePanMode(false);
}

void TGrafikWindow::StateChanged(TViewInteraction oldState, TViewInteraction newState) {
    if (oldState == TViewInteraction::csPan) FPan->setChecked(false);
    if (newState == TViewInteraction::csPan) {
        FPan->setChecked(true);
        return;
    }
    if (oldState == TViewInteraction::csRotate) FRotate->setChecked(false);
    if (newState == TViewInteraction::csRotate) FRotate->setChecked(true);
}

void TGrafikWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A position handed over before the window was on screen is drawn once the views have their
    // size, so that the first picture is zoomed to the whole drawing.
    QTimer::singleShot(0, this, [this] {
        if (FCurrent && Position() && FCurrent->RebuildPending()) {
            UpdateGrafikAndResetZoom();
            ResetWhenRendered(FCurrent, 100);
        }
    });
}

void TGrafikWindow::ResetWhenRendered(IGrafikView* view, int triesLeft) {
    // A perspective view fits the drawing by its projected corners, which it knows only after
    // its first frame: the first picture is fitted once more when it is there.
    if (view != FCurrent) return;
    if (view->HasRendered()) {
        view->ResetView();
        return;
    }
    if (triesLeft > 0)
        QTimer::singleShot(20, this, [this, view, triesLeft] { ResetWhenRendered(view, triesLeft - 1); });
}

bool TGrafikWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FZoomIn || watched == FZoomOut) {
        auto* button = static_cast<QToolButton*>(watched);
        if (event->type() == QEvent::MouseButtonPress && button->isEnabled() &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            ReleaseRotate();
            ReleasePan();
            StartZoomTimer(watched == FZoomIn ? 1 : 2);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            FZoomTimer->stop();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TGrafikWindow::StartZoomTimer(int tag) {
    FZoomTag = tag;
    FZoomTimer->start();
}

bool TGrafikWindow::ZoomTimerActive() const { return FZoomTimer->isActive(); }

bool TGrafikWindow::CursorOn(QToolButton* button) const {
    const QPoint p = button->mapFromGlobal(FCursorSource());
    // The edges count as on the button.
    return p.x() >= 0 && p.y() >= 0 && p.x() <= button->width() && p.y() <= button->height();
}

void TGrafikWindow::ZoomTick() {
    if (FZoomTag == 1 && CursorOn(FZoomIn)) {
        ZoomIn(0.05);
    } else if (FZoomTag == 2 && CursorOn(FZoomOut)) {
        ZoomOut(0.05);
    } else {
        FZoomTimer->stop();
    }
}

bool TGrafikWindow::DoOnMouseWheel(int wheelDelta, QPoint) {
    if (!FCurrent) return false;
    if (FCurrent->InteractionState() != TViewInteraction::csNone) return false;
    if (FGrafikAnsicht != gr3D && FGrafikAnsicht != gr2DOben && FGrafikAnsicht != gr2DSeite) return false;
    if (wheelDelta > 0)
        ZoomIn(0.1);
    else
        ZoomOut(0.1);
    return true;
}

// ---- texts ----------------------------------------------------------------------------------

void TGrafikWindow::LoadResourceStrings() {
    FZoomIn->setToolTip(Res(1283));
    FZoomAll->setToolTip(Res(1284));
    FZoomOut->setToolTip(Res(1285));
    FRotate->setToolTip(Res(1286));
    FRotateOrigin->setToolTip(Res(1287));
    FPan->setToolTip(Res(1288));
    FExportDXF->setToolTip(Res(1166));
    FSnapshot->setToolTip(Res(1297));
    FPages->setTabText(0, Res(1672));
    FPages->setTabText(1, Res(1670));
    FPages->setTabText(2, Res(1671));
    RedrawInLanguage();
}

void TGrafikWindow::RedrawInLanguage() {
    // The other views draw anew whenever they are shown or pictured.
    if (!FCurrent || !Position()) return;
    // A refusal said before is not said again only because its words changed.
    if (FReportedPosition == Position())
        FReportedRefusal = DrawingRefusal(*Position(), *FCurrent, FGrafikAnsicht);
    UpdateGrafik();
}

// ---- pictures -------------------------------------------------------------------------------

void TGrafikWindow::DrawToMetafile(TMetafile*& metafile, TGrafikAnsicht view) {
    if (!metafile) metafile = new TMetafile(QSize(kDefaultMetafileWidth, kDefaultMetafileHeight));
    IGrafikView* v = Slot(view);
    if (!v) return;  // the plain 2D view records nothing
    if (metafile->PixelSize().isEmpty())
        metafile->SetPixelSize(QSize(kDefaultMetafileWidth, kDefaultMetafileHeight));
    // A report's picture of a calculated position is the result at the governing load position
    // whatever the screen shows (and whatever input bar is open): the view draws in the result
    // state for the picture, then goes back to its own state and chains. It is drawn afresh from
    // its standard direction, and then the camera goes back to where the engineer left it: a
    // preview must not leave the drawing at the picture's zoom. The tab on screen stays.
    const bool wasResult = v->IsErgebnisGrafik();
    const bool asResult = !wasResult && Calculated();
    const TShowMassketten chains = v->ShowMassketten();
    v->KeepCamera();
    if (asResult) v->SetIsErgebnisGrafik(true);
    RedrawView(*v, view);
    v->ZoomIn(0.0);
    v->ResetView();
    // A bracket's 3D picture frames the bracket: in a picture of the whole member it would be a
    // few millimetres wide and its texts unreadable.
    if (view == gr3D && Position() && Position()->Geometry().IsKonsole())
        v->DrawAttachmentToMetafile(*metafile);
    else
        v->DrawToMetafile(*metafile);
    v->PutCameraBack();
    if (!asResult) return;
    v->SetIsErgebnisGrafik(false);
    v->SetShowMassketten(chains);
    // The view on screen is drawn again in its own state now, under the engineer's camera (the
    // labels' backgrounds are placed for its zoom); another view when it is next shown.
    if (v == FCurrent) {
        RedrawView(*v, view);
        v->ZoomIn(0.0);
    }
}

bool TGrafikWindow::Calculated() const {
    const TPosition* p = Position();
    const TResult* result = p ? p->Results().GetResultByChannelGUID(p->Channel().Typ()) : nullptr;
    return result && result->Laststellungslist().Count() > 0;
}

bool TGrafikWindow::GetSnapshot(QImage& bitmap) {
    if (!FCurrent) return false;
    const QImage image = FCurrent->Snapshot();
    if (image.isNull()) return false;
    bitmap = image;
    return true;
}

void TGrafikWindow::ExportSnapshot() {
    const std::string proposal =
        FProject ? QFileInfo(QString::fromStdString(FProject->FileName())).completeBaseName().toStdString()
                 : std::string();
    const std::vector<TFileTypeFilter> filters = {{"bmp", "*.bmp"}, {"jpg", "*.jpg"}};
    const std::optional<TSaveFileChoice> choice =
        UserDialogs().ChooseSaveFileTyped(GetRes(1297), proposal, filters, 2, "jpg");
    if (!choice || choice->FileName.empty()) return;
    const bool bmp = choice->FilterIndex == 1;
    // The file's name says what it holds: a name with the other type's extension gets its own.
    QString name = QString::fromStdString(choice->FileName);
    const QString suffix = bmp ? QStringLiteral("bmp") : QStringLiteral("jpg");
    const QString given = QFileInfo(name).suffix().toLower();
    if (given != suffix && !(suffix == QLatin1String("jpg") && given == QLatin1String("jpeg")))
        name += "." + suffix;
    QImage image;
    if (!GetSnapshot(image)) return;
    // Written beside and renamed, so that a failed write leaves an older file as it was.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, bmp ? "BMP" : "JPG") || !file.commit())
        UserDialogs().MessageDlg(FillText(GetRes(kTextSnapshotNotSaved), file.errorString().toStdString()),
                                 TMsgDlgType::mtError, mbOK);
}
