#pragma once
// The screen tips of the channel and concrete panels: a header, description lines and an optional
// picture shown over the tip's control while the option "Screentips" is on. The tip's parts are
// kept on the control as properties too, so that what a control offers can be read back.

#include <QPixmap>
#include <QString>
#include <QStringList>

class QWidget;

struct TScreenTip {
    QString Header;
    QStringList Lines;
    QString Picture;  // name of a picture drawn by ScreenTipPicture, or empty
};

// Attaches the tip to the control (show) or takes every tip off it (not show).
void ApplyScreenTip(QWidget* associate, const TScreenTip& tip, bool show);
// The tip's header, lines and picture name as attached, empty when none.
TScreenTip ScreenTipOf(const QWidget* associate);

// Pictures of the tips by name: "Abstandsmontage", "LanglochKonsole", "Biegerisse", "Betonfase",
// "IMAGE_RANDABSTAND" and "IMAGE_RANDABSTAND_US". An unknown name gives a null pixmap.
QPixmap ScreenTipPicture(const QString& name);
