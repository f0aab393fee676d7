#pragma once
// The input panels' screen tips: popups owned by the panel, shown by the panel's manager over their
// associated control while the option "Screentips" is on.

#include <QPixmap>
#include <QString>
#include <QStringList>

#include "ScreenTips.h"

// A popup owned by panel under the designed name; it has no associate or manager yet.
TScreenTipsPopup* NewScreenTip(QObject* panel, const char* name, bool showFooter);
// Gives the popup the manager that shows it and the control it shows over.
void BindScreenTip(TScreenTipsPopup* popup, TScreenTipsManager* manager, QWidget* associate);
// Fills the tip (the previous description is replaced), hides the popup's own marker and lets the
// associate show the tip only when shown is set.
void FillScreenTip(TScreenTipsPopup* popup, const QString& header, const QStringList& lines,
                   const QPixmap& picture, bool shown);
// The named pictures; a name the program lacks is a programming error and propagates.
QPixmap BitmapPicture(const QString& name);
QPixmap PngPicture(const QString& name);
