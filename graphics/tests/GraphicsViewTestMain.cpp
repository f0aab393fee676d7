#include <gtest/gtest.h>

#include <QApplication>

// The views need an application object; their drawing is built and inspected without a viewer
// (the offscreen platform has no OpenGL).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
