// The widget tests need one application object and the British texts for the whole run.
#include <gtest/gtest.h>

#include <QApplication>

#include "GetResources.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TGetResources texts(lseng);
    SetTextProvider(&texts);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    SetTextProvider(nullptr);
    return result;
}
