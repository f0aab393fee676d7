#pragma once
// The pictures of the print preview's tool buttons (32 x 32), drawn here so that every button
// shows its own picture whatever icon theme the desktop has (without one, a button would show its
// caption clipped to the button's width).

#include <QIcon>

enum class TPreviewIcon {
    Print,
    Pdf,
    Rtf,
    ZoomWholePage,
    ZoomPageWidth,
    Zoom100Percent,
    FirstPage,
    PreviousPage,
    NextPage,
    LastPage,
};

// The picture with a grey one for the disabled state.
QIcon PreviewIcon(TPreviewIcon icon);
