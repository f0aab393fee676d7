#pragma once

#include <QPixmap>
#include <QString>

// The twelve built-in 18 x 18 roll button pictures, by name: "ZorvXPCustomWinXPBarEXPAND" (on a
// collapsed bar) or "ZorvXPCustomWinXPBarCOLLAPSE" (on an expanded bar), then the state digit
// (0 normal, 1 highlighted, 2 pressed) and "WHITE" for the white set. Drawn here rather than loaded.
QString RollButtonPictureName(bool collapsed, int state, bool white);
QPixmap BuiltInRollButtonPicture(const QString& name);
