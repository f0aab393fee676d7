// The widget tests need one application object for the whole run.
#include <gtest/gtest.h>

#include <QApplication>

#include "QtUserSettingsFolder.h"

int main(int argc, char** argv) {
    // CTest sets it too; test discovery runs the binary without that environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The file dialogs the tests open remember their folders in settings of the program's own.
    const TQtUserSettingsFolder settings;
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
