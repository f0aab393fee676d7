/*
 * Builds the frame of a dialog and runs it modally in a nested event loop. ShowModal resets
 * FModalResult, shows the window and waits; the buttons and Escape store their result and call
 * Close, which quits the loop, and ShowModal then hides the window and returns the result. FLoop
 * is set just while that loop runs and tells Close whether to end a modal run or simply hide. A
 * run that ends with no result chosen counts as cancelled.
 */
#include "CustomEingabeFenster.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "GetResources.h"
#include "TextIds.h"
#include "UniErrors.h"

TfrmCustomEingabeFenster::TfrmCustomEingabeFenster(QWidget* parent) : TfrmCustomEingabe(parent) {
    // The dialog flag makes this a window of its own even when it has a parent.
    setWindowFlags(Qt::Dialog);
    resize(684, 364);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    FClient = new QWidget(this);
    FClient->setObjectName("pnlClient");
    pnlBottomLine = new QWidget(this);
    pnlBottomLine->setObjectName("pnlBottomLine");
    pnlBottomLine->setFixedHeight(1);
    pnlBottomLine->setAutoFillBackground(true);
    QPalette line = pnlBottomLine->palette();
    line.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    pnlBottomLine->setPalette(line);
    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName("pnlBottom");
    pnlBottom->setFixedHeight(41);
    auto* buttons = new QHBoxLayout(pnlBottom);
    // The margins and the button height fill the fixed bar exactly: 9 + 22 + 10 = 41. Change them
    // together.
    buttons->setContentsMargins(0, 9, 10, 10);
    buttons->setSpacing(8);
    buttons->addStretch(1);
    btnOk = new QPushButton(pnlBottom);
    btnOk->setObjectName("btnOk");
    btnCancel = new QPushButton(pnlBottom);
    btnCancel->setObjectName("btnCancel");
    for (QPushButton* b : {btnOk, btnCancel}) {
        b->setFixedSize(75, 22);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    setTabOrder(btnOk, btnCancel);
    rows->addWidget(FClient, 1);
    rows->addWidget(pnlBottomLine);
    rows->addWidget(pnlBottom);
    connect(btnOk, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
}

// Leaves the buttons' own visibility flags alone, so a button hidden singly stays hidden when the
// bar returns.
void TfrmCustomEingabeFenster::ShowButtons(bool enable) {
    pnlBottomLine->setVisible(enable);
    pnlBottom->setVisible(enable);
}

void TfrmCustomEingabeFenster::ShowButtonOK(bool enable) { btnOk->setVisible(enable); }

void TfrmCustomEingabeFenster::ShowButtonCancel(bool enable) { btnCancel->setVisible(enable); }

void TfrmCustomEingabeFenster::CentreOnOwner() {
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QRect area;
    if (owner)
        area = owner->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isEmpty()) return;
    const QSize frame = frameGeometry().size();
    // For an owner of 1000 by 800 at 100, 100 and a frame of 684 by 364 the offset is 158, 218, so
    // the dialog goes to 258, 318. A dialog larger than the area gets a negative offset and
    // overhangs evenly.
    move(area.topLeft() + QPoint((area.width() - frame.width()) / 2, (area.height() - frame.height()) / 2));
}

int TfrmCustomEingabeFenster::ShowModal() {
    FModalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    // A top-level window without a place of its own would open where the window system puts it.
    // Showing lays the dialog out, which may change its size: it is centred again once shown and
    // once the events of showing have run.
    CentreOnOwner();
    show();
    CentreOnOwner();
    // Runs once the loop below processes events. With this as context the call is dropped if the
    // dialog is destroyed first.
    QTimer::singleShot(0, this, [this] { CentreOnOwner(); });
    QEventLoop loop;
    FLoop = &loop;
    loop.exec();
    // The loop is a local object: the pointer must be cleared before it goes, so that a later
    // Close takes the hiding branch.
    FLoop = nullptr;
    hide();
    return FModalResult;
}

void TfrmCustomEingabeFenster::Close() {
    // A result set earlier is kept, so callers store theirs before calling Close.
    if (FModalResult == mrNone) FModalResult = mrCancel;
    if (FLoop)
        FLoop->quit();
    else
        hide();
}

// Visibility relative to the dialog also covers a hidden button bar: then neither button takes the
// focus.
void TfrmCustomEingabeFenster::AfterShow() {
    TfrmCustomEingabe::AfterShow();
    if (btnOk->isVisibleTo(this))
        btnOk->setFocus(Qt::OtherFocusReason);
    else if (btnCancel->isVisibleTo(this))
        btnCancel->setFocus(Qt::OtherFocusReason);
}

void TfrmCustomEingabeFenster::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    btnOk->setText(QString::fromStdString(GetRes(kTextOK)));
    btnCancel->setText(QString::fromStdString(GetRes(kTextCancel)));
}

void TfrmCustomEingabeFenster::DialogKeyPress(int& key) {
    if (key != Qt::Key_Escape) return;
    // Zero tells keyPressEvent that the key is used up and must not reach the base class.
    key = 0;
    FModalResult = mrCancel;
    Close();
}

void TfrmCustomEingabeFenster::ButtonOKClick() {
    FModalResult = mrOk;
    Close();
}

void TfrmCustomEingabeFenster::ButtonCancelClick() {
    FModalResult = mrCancel;
    Close();
}

void TfrmCustomEingabeFenster::keyPressEvent(QKeyEvent* e) {
    int key = e->key();
    DialogKeyPress(key);
    if (key == 0) return;
    TfrmCustomEingabe::keyPressEvent(e);
}

void TfrmCustomEingabeFenster::resizeEvent(QResizeEvent* e) {
    TfrmCustomEingabe::resizeEvent(e);
    FormResize();
}

// Reached when the window itself is closed, for example from its title bar, without passing
// through Close; it therefore repeats the cancel default and ends the loop itself.
void TfrmCustomEingabeFenster::closeEvent(QCloseEvent* e) {
    if (FModalResult == mrNone) FModalResult = mrCancel;
    if (FLoop) FLoop->quit();
    e->accept();
}
