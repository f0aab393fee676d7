#pragma once
// Test support for GL widgets that are shown: a shown QOpenGLWidget needs a real window system
// (the offscreen platform crashes in it), so such a test runs under an X server (xvfb-run -a).
// REQUIRE_WINDOWED_GL() fails the test with a message that says so when there is no OpenGL
// context or the application runs on the offscreen platform; it never crashes.

#include <QGuiApplication>
#include <QLatin1String>

#include "OffscreenGL.h"

#define REQUIRE_WINDOWED_GL()                                                                              \
    do {                                                                                                   \
        ANKORADE_REQUIRE_GL();                                                                             \
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {                               \
            GTEST_FAIL() << "shown GL widgets need an X server (xvfb-run -a), not the offscreen platform"; \
        }                                                                                                  \
    } while (0)
