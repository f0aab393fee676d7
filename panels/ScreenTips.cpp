/*
 * Shows rich tool tips in place of Qt's plain ones. A popup filters the events of its associated
 * control; a tool tip event makes the manager build a frame from the popup, and leaving or hiding
 * the control closes it. A manager has at most one tip open, because ShowTip closes the previous
 * one first. Tip, popup, manager and control are held through QPointer, so a destroyed one reads
 * as null.
 */
#include "ScreenTips.h"

#include <QFont>
#include <QHelpEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr const char* kShowHintProperty = "ShowHint";

QLabel* AddLabel(QVBoxLayout* layout, QWidget* parent, const QString& text, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setObjectName(bold ? "header" : "description");
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    layout->addWidget(label);
    return label;
}

void AddPicture(QVBoxLayout* layout, QWidget* parent, const QPixmap& picture, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(picture);
    layout->addWidget(label);
}
}  // namespace

void SetShowHint(QWidget* control, bool value) {
    if (control) control->setProperty(kShowHintProperty, value);
}

// A control whose property was never set counts as off, since an invalid QVariant converts to
// false.
bool ShowHint(const QWidget* control) { return control && control->property(kShowHintProperty).toBool(); }

TScreenTipsManager::TScreenTipsManager(QObject* parent) : QObject(parent) {}

TScreenTipsManager::~TScreenTipsManager() { HideTip(); }

void TScreenTipsManager::ShowTip(TScreenTipsPopup* popup, QPoint globalMousePos) {
    HideTip();
    if (!popup) return;
    // Runs before the offset is read below, so a handler that changes it moves this very tip.
    if (OnShowScreenTip) OnShowScreenTip(popup);
    auto* tip = new QFrame(nullptr, Qt::ToolTip);
    tip->setAttribute(Qt::WA_DeleteOnClose);
    tip->setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(tip);
    layout->setContentsMargins(6, 4, 6, 4);
    AddLabel(layout, tip, popup->Header, true);
    if (!popup->Picture.isNull()) AddPicture(layout, tip, popup->Picture, "picture");
    if (!popup->Description.isEmpty()) AddLabel(layout, tip, popup->Description.join('\n'), false);
    if (popup->ShowFooter && !FFooterPicture.isNull()) AddPicture(layout, tip, FFooterPicture, "footer");
    tip->adjustSize();
    tip->move(globalMousePos + FDisplayOffset);
    tip->show();
    FTip = tip;
    FShownPopup = popup;
}

void TScreenTipsManager::HideTip() {
    if (FTip) FTip->close();
    // close() deletes the frame later through WA_DeleteOnClose, so the pointer is cleared here at
    // once.
    FTip = nullptr;
    FShownPopup = nullptr;
}

QFrame* TScreenTipsManager::ShownTip() const { return FTip; }

TScreenTipsPopup::TScreenTipsPopup(QObject* parent) : QObject(parent) {}

void TScreenTipsPopup::SetAssociate(QWidget* control) {
    if (FAssociate) FAssociate->removeEventFilter(this);
    FAssociate = control;
    if (control) control->installEventFilter(this);
}

bool TScreenTipsPopup::eventFilter(QObject* watched, QEvent* e) {
    if (watched != FAssociate || !FManager) return QObject::eventFilter(watched, e);
    if (e->type() == QEvent::ToolTip) {
        // With the switch off nothing shows, yet the event is still consumed.
        if (ShowHint(FAssociate)) FManager->ShowTip(this, static_cast<QHelpEvent*>(e)->globalPos());
        return true;  // the control's own plain tool tip never competes with its screen tip
    }
    // Only the popup whose tip is up may close it, so leaving one control does not take down
    // another's tip.
    if ((e->type() == QEvent::Leave || e->type() == QEvent::Hide) && FManager->ShownPopup() == this)
        FManager->HideTip();
    return QObject::eventFilter(watched, e);
}
