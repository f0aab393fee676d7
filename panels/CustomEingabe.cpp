/*
 * Carries an input panel from its host to its first display and gives it the shared helpers for
 * sizing, focus and units. Both Init overloads store the model pointers first, then wire events,
 * build editors, load texts and set visibilities, because each later step may read what the
 * earlier ones left. The bar kept by Init is what the height and focus helpers work on; without a
 * bar the height helpers do nothing or return 0. CurrentPosition() is looked up again at each use,
 * and edits travel through FEdits to whichever session is bound at that moment.
 */
#include "CustomEingabe.h"

#include <QApplication>
#include <QLayout>
#include <QShowEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "EditControls.h"
#include "FormDesign.h"
#include "GetResources.h"
#include "GridPanel.h"
#include "PraxorParameter.h"
#include "PraxorRegistryOptions.h"
#include "ScreenTips.h"
#include "ZorvXPBar.h"

namespace {
// The bar lays its child 4 pixels inside its body, whose height is the client height plus 2.
constexpr int kBarBodyInset = 6;
}  // namespace

// The 1e-9 keeps floating-point noise in an exact product from costing an extra pixel. At 120
// pixels per inch 24 * 120 / 96 gives 30, at 110 the 27.5 becomes 28.
int DesignedRowHeight(double pixelsPerInch) {
    return static_cast<int>(std::ceil(24.0 * pixelsPerInch / 96.0 - 1e-9));
}

TfrmCustomEingabe::TfrmCustomEingabe(QWidget* parent)
    : QWidget(parent), FScreenTips(new TScreenTipsManager(this)) {
    FScreenTips->SetDisplayOffset({0, 10});
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    FPixelsPerInch = logicalDpiY() > 0 ? logicalDpiY() : 96.0;
    AdjustDesign();
}

TfrmCustomEingabe::~TfrmCustomEingabe() = default;

void TfrmCustomEingabe::InitEvents() {
    // Assigned rather than added, so a repeated Init does not stack handlers. The constructor's
    // offset of 0, 10 holds until this handler first runs.
    FScreenTips->OnShowScreenTip = [this](TScreenTipsPopup*) { FScreenTips->SetDisplayOffset({75, 30}); };
}

// Just the sign of the delta counts: -120 and -15 both scroll by 10 pixels, and a purely
// horizontal turn, with delta 0, scrolls nothing. Ignoring the event is what lets Qt pass it on to
// the parent.
void TfrmCustomEingabe::wheelEvent(QWheelEvent* e) {
    const int delta = e->angleDelta().y();
    if (delta < 0) FormMouseWheelDown();
    if (delta > 0) FormMouseWheelUp();
    e->ignore();
}

namespace {
// The scroll area the panel sits in, if any.
QScrollBar* HostScrollBar(QWidget* panel) {
    // Starts above the panel and stops at the nearest scroll area, so with nested areas the inner
    // one scrolls.
    for (QWidget* w = panel->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) return area->verticalScrollBar();
    return nullptr;
}
}  // namespace

void TfrmCustomEingabe::FormMouseWheelDown() {
    // The scroll bar limits the value to its own range, so no check is needed at either end.
    if (QScrollBar* bar = HostScrollBar(this)) bar->setValue(bar->value() + 10);
}

void TfrmCustomEingabe::FormMouseWheelUp() {
    if (QScrollBar* bar = HostScrollBar(this)) bar->setValue(bar->value() - 10);
}

void TfrmCustomEingabe::AdjustDesign() {
    const bool chinese = GlobalResources() && GlobalResources()->Languageselect() == lschn;
    AdjustFormDesign(this, this, true, TFormDesignEnvironment::ForWidget(this, chinese));
}

// Stores the three model pointers even when they are null, unlike the overload without a host.
// Moving a widget to another parent hides it, so the closing show() is needed; it also leads
// through showEvent to AfterShow, which sets the visibilities once more.
void TfrmCustomEingabe::Init(TProject* aProject, const ICurrentPosition* aPositionSource, TGrafik* aGrafik,
                             QWidget* aParent) {
    if (aParent) {
        if (auto* bar = qobject_cast<TZorvXPBar*>(aParent)) {
            FXPBar = bar;
            setParent(bar);
        } else {
            FParent = aParent;
            // A widget can have one layout only, so a layout the host already has is reused.
            if (!aParent->layout()) {
                auto* layout = new QVBoxLayout(aParent);
                layout->setContentsMargins(0, 0, 0, 0);
            }
            aParent->layout()->addWidget(this);
        }
    }
    FProject = aProject;
    FPositionSource = aPositionSource;
    FGrafik = aGrafik;
    InitEvents();
    InitEditoren();
    LoadResourceStrings();
    UpdateVisibilities();
    show();
}

void TfrmCustomEingabe::Init(TProject* aProject, const ICurrentPosition* aPositionSource) {
    if (aProject) FProject = aProject;
    if (aPositionSource) FPositionSource = aPositionSource;
    InitEvents();
    InitEditoren();
    LoadResourceStrings();
    UpdateVisibilities();
}

void TfrmCustomEingabe::UpdateEditoren() {
    InitEditoren();
    UpdateVisibilities();
}

void TfrmCustomEingabe::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored; they must not run AfterShow again.
    if (!e->spontaneous()) AfterShow();
}

void TfrmCustomEingabe::AfterShow() { UpdateVisibilities(); }

void TfrmCustomEingabe::LoadResourceStrings() { LoadScreenTips(); }

// Without a layout the size hint is invalid and this returns -1.
int TfrmCustomEingabe::NeededWidth() const { return minimumSizeHint().width(); }

void TfrmCustomEingabe::ConstructionClicked(int) {}

void TfrmCustomEingabe::ConstructionClicked(int, const TLastMassList&) {}

// Row numbers outside the grid are skipped. The grid's own height is a separate step: with rows of
// 24, 0 and 24, FitGridPanelHeight then fixes it at 48.
void TfrmCustomEingabe::SetGridPanelVisible(TGridPanel* grid, std::initializer_list<int> rows, bool visible) {
    if (!grid) return;
    const int height = visible ? DesignedRowHeight(FPixelsPerInch) : 0;
    for (int row : rows) {
        if (row >= 0 && row < grid->RowCount()) grid->SetRowValue(row, height);
    }
}

int TfrmCustomEingabe::GetGridPanelHeight(const TGridPanel* grid) const {
    // isHidden rather than !isVisible, so a grid can count while its panel is not on screen yet.
    if (!grid || grid->isHidden()) return 0;
    int sum = 0;
    for (int r = 0; r < grid->RowCount(); ++r) sum += static_cast<int>(std::lround(grid->Row(r).Value));
    return sum;
}

void TfrmCustomEingabe::FitGridPanelHeight(TGridPanel* grid) {
    if (!grid) return;
    int sum = 0;
    for (int r = 0; r < grid->RowCount(); ++r) sum += static_cast<int>(std::lround(grid->Row(r).Value));
    grid->setFixedHeight(sum);
}

void TfrmCustomEingabe::SetXPBarHeight(int aHeight) {
    if (!FXPBar) return;
    const QMargins m = FXPBar->contentsMargins();
    // RoomForPanel is the inverse and must use the same terms. With margins of 1 above and below,
    // a panel of 200 asks for 208, and a room of 208 gives 200 back.
    FXPBar->SetClientHeight(aHeight + kBarBodyInset + m.top() + m.bottom());
    if (OnXPBarHeightChanged) OnXPBarHeightChanged();
}

int TfrmCustomEingabe::RoomForPanel() const {
    if (!FXPBar || !OnBarRoom) return 0;
    const QMargins m = FXPBar->contentsMargins();
    return std::max(0, OnBarRoom() - kBarBodyInset - m.top() - m.bottom());
}

namespace {
bool CanTakeFocus(const QWidget* w) {
    // Visibility is asked relative to the window, so a control can qualify before the window
    // itself is shown.
    return w && w->isEnabled() && w->isVisibleTo(w->window()) && w->focusPolicy() != Qt::NoFocus;
}
}  // namespace

void TfrmCustomEingabe::FocusComboBox(TJvComboBox* box) {
    // Opened before CanTakeFocus is asked, so that the test sees the state after opening.
    if (FXPBar) FXPBar->SetCollapsed(false);
    if (CanTakeFocus(box)) box->setFocus(Qt::OtherFocusReason);
}

void TfrmCustomEingabe::FocusValidateEdit(TJvValidateEdit* edit) {
    if (FXPBar) FXPBar->SetCollapsed(false);
    if (CanTakeFocus(edit)) edit->setFocus(Qt::OtherFocusReason);
}

// Without a position the answer is metric and, in IsUSA, not USA. pmUSA_metric makes both true, so
// neither is the opposite of the other.
bool TfrmCustomEingabe::IsMetric() const {
    if (!CurrentPosition()) return true;
    const TProductMode mode = CurrentPosition()->Einstellungen().Bemessungsverfahren();
    return mode == pmEurope || mode == pmUSA_metric;
}

bool TfrmCustomEingabe::IsUSA() const {
    if (!CurrentPosition()) return false;
    const TProductMode mode = CurrentPosition()->Einstellungen().Bemessungsverfahren();
    return mode == pmUSA_imperial || mode == pmUSA_metric;
}

bool TfrmCustomEingabe::ScreenTipsShown() {
    TPraxorRegistry options;
    options.Load();
    return options.HintsAnzeigen;
}

void FocusNextControl(QWidget* window) {
    QWidget* from = QApplication::focusWidget();
    // Nothing moves when no control has the focus or the focus lies outside window; a null window
    // lifts that limit.
    if (!from || (window && !window->isAncestorOf(from) && from != window)) return;
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        // A compound control (a spin edit and its text field) counts as one stop.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() && !from->isAncestorOf(w) &&
            w->focusProxy() != from && (!window || window->isAncestorOf(w))) {
            // The tab reason makes a line edit select its text, as if Tab had been pressed.
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// An editor can keep the pointer from Edits() for the panel's lifetime; SetSessionEdits redirects
// it without the editor being told.
void TfrmCustomEingabe::TPanelEdits::Apply(const TSessionEdit& edit) {
    if (FPanel.FSessionEdits) FPanel.FSessionEdits->Apply(edit);
}

void TfrmCustomEingabe::TPanelEdits::ApplyToProject(const TProjectEdit& edit) {
    if (FPanel.FSessionEdits) FPanel.FSessionEdits->ApplyToProject(edit);
}
