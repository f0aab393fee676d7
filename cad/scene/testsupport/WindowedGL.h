#pragma once
// Test support for GL widgets that are shown: a shown QOpenGLWidget needs a real window system
// (the offscreen platform crashes in it), so such a test runs under an X server (xvfb-run -a).
// REQUIRE_WINDOWED_GL() fails the test with a message that says so when there is no OpenGL
// context or the application runs on the offscreen platform; it never crashes.
// ShownAndFirstRendered() is the one wait of every such test for its widget on screen and drawn
// once: a fix to it (a slower X server, a view that draws a frame later) reaches each.

#include <QGuiApplication>
#include <QLatin1String>
#include <QTest>
#include <QWidget>
#include <functional>

#include "OffscreenGL.h"

#define REQUIRE_WINDOWED_GL()                                                                              \
    do {                                                                                                   \
        ANKORADE_REQUIRE_GL();                                                                             \
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {                               \
            GTEST_FAIL() << "shown GL widgets need an X server (xvfb-run -a), not the offscreen platform"; \
        }                                                                                                  \
    } while (0)

// How long a shown GL widget may take for a frame on a loaded machine.
inline constexpr int kGLFrameTimeoutMs = 5000;

// The widget shown and exposed by the window system; false when it was not in time.
inline bool ShownAndExposed(QWidget& widget) {
    widget.show();
    return QTest::qWaitForWindowExposed(&widget);
}

// The widget shown, exposed, and drawn once as `rendered` tells; false when either did not come.
inline bool ShownAndFirstRendered(QWidget& widget, const std::function<bool()>& rendered) {
    return ShownAndExposed(widget) && QTest::qWaitFor(rendered, kGLFrameTimeoutMs);
}
