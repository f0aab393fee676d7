#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QApplication>
#include <chrono>
#include <thread>

#include "OffscreenGL.h"

namespace {

// One X server serves every test program of a parallel run, and now and then it turns a new
// connection away while it is busy: the platform plugin would then end the program before its
// first test. Waits up to ten seconds for the server to take one; after that the plugin reports.
void WaitForTheDisplay() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        const bool connected = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        if (connected) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

}  // namespace

// The main of GL test programs. Display lists are shared between every context of the program,
// as in the program itself. Without any display the window system's default platform would end
// the program before a test runs; the offscreen platform lets it start, and the GL tests then fail
// with their own message (widget-only tests still run).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!qEnvironmentVariableIsEmpty("DISPLAY") && (platform.isEmpty() || platform == "xcb"))
        WaitForTheDisplay();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    scenetest::TOffscreenGL::ReleaseShared();
    return rc;
}
