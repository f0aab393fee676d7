#include <gtest/gtest.h>

#include <QApplication>

#include "OffscreenGL.h"

// The main of GL test programs. Display lists are shared between every context of the program,
// as in the program itself. Without any display the window system's default platform would end
// the program before a test runs; the offscreen platform lets it start, and the GL tests then fail
// with their own message (widget-only tests still run).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    scenetest::TOffscreenGL::ReleaseShared();
    return rc;
}
