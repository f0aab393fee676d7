#include <gtest/gtest.h>

#include <QGuiApplication>

// Text measurement needs the font database, hence an application object; offscreen by default so that
// the test listing at build time runs without a display too.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toUtf8());
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
