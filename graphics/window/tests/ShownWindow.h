#pragma once
// The state every GL test of the graphics window starts from: the window on screen, exposed by the
// window system, fitted to its position and its 3D view drawn once. The waits live here alone, so
// that a fix to them (a slower X server, a view that draws a frame later) reaches every test.

#include <QSize>
#include <QTest>

#include "GrafikWindow.h"
#include "WindowedGL.h"

// How long a view may take for a frame on a loaded machine.
inline constexpr int kViewFrameTimeoutMs = kGLFrameTimeoutMs;

// The view of that kind has drawn a frame (after a tab switch: once it became current and drew).
inline bool ViewDrawn(TGrafikWindow& window, TGrafikAnsicht kind) {
    return QTest::qWaitFor([&] { return window.View(kind)->HasRendered(); }, kViewFrameTimeoutMs);
}

// The window shown at `size`, fitted to its position, with its 3D view drawn; false when the
// window system did not expose it or no frame came.
inline bool ShowAndDrawFirstFrame(TGrafikWindow& window, QSize size) {
    window.resize(size);
    if (!ShownAndExposed(window)) return false;
    window.UpdateGrafikAndResetZoom();
    return ViewDrawn(window, gr3D);
}
