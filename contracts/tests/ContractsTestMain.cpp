#include <gtest/gtest.h>

#include <QApplication>

#include "QtUserSettingsFolder.h"

// Widget tests need an application object. CTest runs them with QT_QPA_PLATFORM=offscreen; the test
// listing at build time runs without it, so offscreen is the default here too. The file dialogs the
// tests open remember their folders in settings of the program's own, gone after the application.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toUtf8());
    const TQtUserSettingsFolder settings;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
