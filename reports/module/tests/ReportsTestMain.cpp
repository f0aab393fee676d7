#include <gtest/gtest.h>

#include <QApplication>

// The layout measures text with the installed faces and the preview is a widget: one application
// object for the whole run, offscreen by default so that the test listing at build time runs
// without a display too.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
