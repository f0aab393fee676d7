// The accordion of input bars and the navigation between the drawing and the bars.
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolBar>
#include <QWheelEvent>
#include <algorithm>

#include "AnkoraMain.h"
#include "CustomEingabe.h"
#include "InputPanelHost.h"
#include "RegistryHelper.h"
#include "ZorvXPBar.h"

namespace {

// Room the column keeps below the bars before the oldest open bar rolls in.
constexpr int kBarSpaceReserve = 48;

}  // namespace

TMainBar TAnkoraMainForm::BarKind(const TZorvXPBar* bar) const {
    for (int i = 0; i < kMainBarCount; ++i)
        if (FBars[i] == bar) return static_cast<TMainBar>(i);
    return TMainBar::xpErgebnis;
}

// Rolling in is the program's business: allowed only while one of its commands runs, or while the
// result bar is open (then every other bar rolls in).
void TAnkoraMainForm::xpCollapsedChanging(QObject*, bool Collapsing, bool& AllowChange) {
    AllowChange = !Collapsing || FXPBarAllowCollapse || !Bar(TMainBar::xpErgebnis)->Collapsed();
}

// A click on the result bar is a look at the results. Results that belong to the inputs as they
// stand are shown as they are, with the channel and bolt chosen on them; otherwise the click
// calculates every channel, keeping the current channel and bolt while they pass, and Escape in the
// overview leaves them as they were (CalcSucceeded). Only the Calculate command chooses the
// governing channel.
void TAnkoraMainForm::xpErgebnisCollapsedChanging(QObject*, bool Collapsing, bool& AllowChange) {
    if (Collapsing) {
        AllowChange = true;
        return;
    }
    AllowChange = !FErgebnisHandlerAttached;
    if (!FErgebnisHandlerAttached) return;
    if (FSession->HoldsKeptResults() && HasCalculatedChannelResult()) {
        AllowChange = true;
        UpdateResultBar();
        Action("actPrintPreview")->setEnabled(true);
        return;
    }
    FErgebnisSchieneAnzeigeClick = false;
    FErgebnisTyp = etSchiene;
    FResultBarRun = true;
    if (OnCalculate) OnCalculate();
    FResultBarRun = false;
}

void TAnkoraMainForm::xpErgebnisBeforeCollapsedChange(QObject*, bool Collapsing) {
    if (Collapsing && FGrafik) FGrafik->SetIsErgebnisGrafik(false);
}

void TAnkoraMainForm::OpenResultBar() {
    FErgebnisHandlerAttached = false;
    Bar(TMainBar::xpErgebnis)->SetCollapsed(false);
    FErgebnisHandlerAttached = true;
}

void TAnkoraMainForm::xpAfterCollapsedChange(QObject* Sender, bool Collapsed) {
    auto* bar = qobject_cast<TZorvXPBar*>(Sender);
    if (!bar) return;
    if (!Collapsed) ZoomToBar(bar);
    BarCollapsedChanged(bar, Collapsed);
    // An opened panel may show rows that need more room than before.
    if (!Collapsed) FitLeftColumn();
    // Another bar took room from the load bar's column or gave it back.
    if (TfrmCustomEingabe* load = EingabeBelastung(); load && bar != Bar(TMainBar::xpBelastung))
        load->RoomChanged();
}

void TAnkoraMainForm::xpMouseDown(TZorvXPBar*) {
    FXPBarAllowCollapse = true;
    if (!Bar(TMainBar::xpErgebnis)->Collapsed()) Bar(TMainBar::xpErgebnis)->SetCollapsed(true);
}

void TAnkoraMainForm::BarCollapsedChanged(TZorvXPBar* changed, bool Collapsed) {
    bool wasNewest = false;
    if (changed) {
        auto it = std::find(FExpandedXPBars.begin(), FExpandedXPBars.end(), changed);
        if (Collapsed) {
            if (it != FExpandedXPBars.end()) {
                wasNewest = std::next(it) == FExpandedXPBars.end();
                FExpandedXPBars.erase(it);
            }
        } else if (it == FExpandedXPBars.end()) {
            FExpandedXPBars.push_back(changed);
        }
        if (TfrmCustomEingabe* panel = PanelOfBar(BarKind(changed))) panel->UpdateVisibilities();
        RepaintBars();
    }
    CheckBarSpace();
    FXPBarAllowCollapse = false;
    if (wasNewest && !FExpandedXPBars.empty()) ZoomToBar(FExpandedXPBars.back());
}

void TAnkoraMainForm::CheckBarSpace() {
    if (!xpContainerMain) return;
    int sum = 0;
    // All nine count, a hidden one too: the rule was tuned that way.
    for (TZorvXPBar* bar : FBars) sum += bar->height();
    if (xpContainerMain->height() >= sum + kBarSpaceReserve || FExpandedXPBars.size() < 2) return;
    TZorvXPBar* oldest = FExpandedXPBars.front();
    FExpandedXPBars.erase(FExpandedXPBars.begin());
    FXPBarAllowCollapse = true;
    oldest->SetCollapsed(true);
}

int TAnkoraMainForm::BarRoom(const QWidget* host) const {
    if (!xpContainerMain) return 0;
    const TZorvXPBar* own = nullptr;
    int others = 0;
    // Counted as CheckBarSpace counts, so that a bar that takes this room closes no other.
    for (const TZorvXPBar* bar : FBars) {
        if (bar == host)
            own = bar;
        else
            others += bar->height();
    }
    if (!own) return 0;
    return std::max(0, xpContainerMain->height() - kBarSpaceReserve - others - own->HeaderHeight());
}

void TAnkoraMainForm::ZoomToBar(TZorvXPBar* bar) {
    TGrafikUpdateAction zoom = uaNone;
    switch (BarKind(bar)) {
        case TMainBar::xpSchieneSchraube:
            zoom = uaZoomSchiene;
            break;
        case TMainBar::xpBeton:
        case TMainBar::xpBewehrungFlaeche:
            zoom = uaZoomBeton;
            break;
        case TMainBar::xpBewehrungZug:
            zoom = uaZoomBewehrungZug;
            break;
        case TMainBar::xpBewehrungQuer:
            zoom = uaZoomBewehrungQuer;
            break;
        case TMainBar::xpBelastung:
            zoom = uaZoomLasten;
            break;
        default:
            break;
    }
    if (zoom != uaNone) {
        SetGrafikUpdateAction(uaUpdate);
        SetGrafikUpdateAction(zoom);
        ProcessGrafikUpdates();
    }
    bar->update();
}

void TAnkoraMainForm::SetBarCollapsedByProgram(TMainBar bar, bool collapsed) {
    FXPBarAllowCollapse = true;
    Bar(bar)->SetCollapsed(collapsed);
}

void TAnkoraMainForm::ResetBars(bool ProjectBarOpen) {
    FXPBarAllowCollapse = true;
    Bar(TMainBar::xpProjektverwaltung)->SetCollapsed(!ProjectBarOpen);
    Bar(TMainBar::xpSchieneSchraube)->SetCollapsed(ProjectBarOpen);
    for (int i = static_cast<int>(TMainBar::xpBeton); i < kMainBarCount; ++i) {
        FXPBarAllowCollapse = true;
        FBars[i]->SetCollapsed(true);
    }
}

void TAnkoraMainForm::ArrangeBars() {
    const TProductMode mode = CurrentPosition() ? CurrentPosition()->ProductMode() : pmEurope;
    Bar(TMainBar::xpBewehrungFlaeche)->setVisible(mode == pmEurope);
    Bar(TMainBar::xpSeismic)->setVisible(IsUSMode(mode) && IsSupervisorSeismic());
    FitLeftColumn();
}

void TAnkoraMainForm::RepaintBars() {
    for (TZorvXPBar* bar : FBars) bar->update();
}

void TAnkoraMainForm::ConstructionClicked(int Code, const TLastMassList& LastMassList) {
    FPanels->ConstructionClicked(Code, LastMassList);
    TMainBar bar;
    switch (Code) {
        case 0:
            if (tbMain) tbMain->setFocus(Qt::OtherFocusReason);
            return;
        case 10:
        case 11:
        case 12:
        case 50:
        case 201:
            bar = TMainBar::xpBelastung;
            break;
        case 20:
        case 21:
            bar = TMainBar::xpBeton;
            break;
        case 30:
        case 60:
            bar = TMainBar::xpSchieneSchraube;
            break;
        case 41:
            bar = TMainBar::xpBewehrungFlaeche;
            break;
        case 42:
            bar = TMainBar::xpBewehrungZug;
            break;
        case 43:
            bar = TMainBar::xpBewehrungQuer;
            break;
        default:
            if (Code >= 20000 && Code <= 29999) {
                bar = TMainBar::xpBelastung;
                break;
            }
            return;
    }
    Bar(bar)->SetCollapsed(false);
}

bool TAnkoraMainForm::IsXPBarCollapsed(TXPBarType Kind) const {
    switch (Kind) {
        case xpBewehrung:
            return Bar(TMainBar::xpBewehrungFlaeche)->Collapsed();
        case xpZug:
            return Bar(TMainBar::xpBewehrungZug)->Collapsed();
        case xpQuer:
            return Bar(TMainBar::xpBewehrungQuer)->Collapsed();
    }
    return true;
}

// The newest open bar carries the darker header; an arrow at the right shows the state.
void TAnkoraMainForm::xpDrawHeader(QObject* Sender, QPainter& Canvas, QRect& Rect) {
    auto* bar = qobject_cast<TZorvXPBar*>(Sender);
    const bool newest = bar && !FExpandedXPBars.empty() && FExpandedXPBars.back() == bar;
    QLinearGradient gradient(Rect.topLeft(), Rect.bottomLeft());
    if (newest) {
        gradient.setColorAt(0, QColor(226, 0, 26));
        gradient.setColorAt(1, QColor(160, 0, 18));
    } else {
        gradient.setColorAt(0, QColor(150, 150, 150));
        gradient.setColorAt(1, QColor(110, 110, 110));
    }
    Canvas.fillRect(Rect, gradient);
    if (bar && bar->HeaderRounded()) {
        const QColor parentColour =
            bar->parentWidget() ? bar->parentWidget()->palette().color(QPalette::Window) : QColor(Qt::white);
        for (QPoint p : {Rect.topLeft(), Rect.topRight()})
            Canvas.fillRect(QRect(p, QSize(1, 1)), parentColour);
    }
    const bool collapsed = bar ? bar->Collapsed() : true;
    const int x = Rect.right() - 24;
    const int y = Rect.top() + (bar ? (bar->HeaderHeight() - 18) / 2 : 0);
    QPainterPath arrow;
    if (collapsed) {
        arrow.moveTo(x + 4, y + 6);
        arrow.lineTo(x + 14, y + 6);
        arrow.lineTo(x + 9, y + 12);
    } else {
        arrow.moveTo(x + 4, y + 12);
        arrow.lineTo(x + 14, y + 12);
        arrow.lineTo(x + 9, y + 6);
    }
    Canvas.save();
    Canvas.setRenderHint(QPainter::Antialiasing);
    Canvas.fillPath(arrow, Qt::white);
    Canvas.restore();
    Rect.setRight(Rect.right() - 25);
}

// Keys with Ctrl held, before the controls see them: Q closes, T shows the next drawing tab,
// X opens the project bar alone.
bool TAnkoraMainForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (!(modifiers & Qt::ControlModifier)) return false;
    switch (key) {
        case Qt::Key_Q:
            close();
            return true;
        case Qt::Key_T:
            if (FGrafik) FGrafik->SetNextTabSheet();
            return true;
        case Qt::Key_X:
            FXPBarAllowCollapse = true;
            Bar(TMainBar::xpProjektverwaltung)->SetCollapsed(false);
            for (int i = static_cast<int>(TMainBar::xpSchieneSchraube); i < kMainBarCount; ++i) {
                FXPBarAllowCollapse = true;
                FBars[i]->SetCollapsed(true);
            }
            ZoomToBar(Bar(TMainBar::xpProjektverwaltung));
            Bar(TMainBar::xpProjektverwaltung)->setFocus(Qt::ShortcutFocusReason);
            return true;
        default:
            return false;
    }
}

bool TAnkoraMainForm::FormMouseWheel(QWheelEvent* e) {
    const QPoint at = pnlCADMain->mapFromGlobal(e->globalPosition().toPoint());
    if (at.x() < 0 || at.y() < 0 || at.x() > pnlCADMain->width() || at.y() > pnlCADMain->height())
        return false;
    if (pnlCADMain->focusPolicy() != Qt::NoFocus) pnlCADMain->setFocus(Qt::MouseFocusReason);
    if (FGrafik) FGrafik->DoOnMouseWheel(e->angleDelta().y(), at);
    return true;
}
