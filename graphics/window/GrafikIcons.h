#pragma once
// The pictures of the graphics window's tool bar (32 x 32), drawn here: one set for enabled
// buttons and a grey one for disabled buttons.

#include <QIcon>
#include <QPixmap>

// Picture numbers of the tool bar.
enum TGrafikIcon : int {
    giZoomIn = 0,
    giZoomAll = 1,
    giZoomOut = 2,
    giRotate = 3,
    giStandardView = 4,
    giPan = 5,
    giExportDXF = 7,
    giSnapshot = 8,
};
inline constexpr int kGrafikIconSize = 32;

QPixmap GrafikIconPixmap(TGrafikIcon icon, bool enabled);
// Both pictures, the grey one for the disabled state.
QIcon GrafikIconSet(TGrafikIcon icon);
