/*
 * Runs the start window as a chain of three timers that share one opacity value. The constructor
 * starts the fade-in, its last step starts the hold, and the end of the hold starts the fade-out,
 * which closes the dialog with accept(). Each handler stops its own timer before the next phase
 * begins.
 */
#include "Splash.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "TextIds.h"
#include "TextProvider.h"

int NextFadeInOpacity(int opacity) { return opacity > 244 ? 255 : opacity + 10; }

// From 255 the value is 5 after 25 ticks; the clamp makes the next one 0 instead of -5.
int NextFadeOutOpacity(int opacity) { return opacity <= 10 ? 0 : opacity - 10; }

TfrmSplash::TfrmSplash(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setFixedSize(800, 600);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    ApplyOpacity();
    FTmr1.setInterval(50);
    FTmr2.setInterval(1000);
    FTmr2.setSingleShot(true);
    FTmr3.setInterval(50);
    connect(&FTmr1, &QTimer::timeout, this, &TfrmSplash::tmr1Timer);
    connect(&FTmr2, &QTimer::timeout, this, &TfrmSplash::tmr2Timer);
    connect(&FTmr3, &QTimer::timeout, this, &TfrmSplash::tmr3Timer);
    FTmr1.start();
}

void TfrmSplash::tmr1Timer() {
    if (FOpacity < 255) {
        FOpacity = NextFadeInOpacity(FOpacity);
        ApplyOpacity();
        if (FOpacity < 255) return;
    }
    FTmr1.stop();
    FTmr2.start();
}

void TfrmSplash::tmr2Timer() {
    FTmr2.stop();
    FTmr3.start();
}

void TfrmSplash::tmr3Timer() {
    if (FOpacity > 0) {
        FOpacity = NextFadeOutOpacity(FOpacity);
        ApplyOpacity();
        if (FOpacity > 0) return;
    }
    FTmr3.stop();
    accept();
}

void TfrmSplash::ApplyOpacity() { setWindowOpacity(FOpacity / 255.0); }

// No picture is delivered with the program: the splash shows the program title on white.
void TfrmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    QFont font = p.font();
    font.setPointSize(20);
    p.setFont(font);
    p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdString(GetRes(kTextProgramTitle)));
}
