#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

// The layout measures text with the installed faces and the preview is a widget: one application
// object for the whole run, offscreen by default so that the test listing at build time runs
// without a display too.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toUtf8());
    // Options (the utilisation limit, the supervisor switches) come from a folder of this run, never
    // from the user's own settings. The options store makes the folder when a test saves options,
    // so that a run stopped before its end (a listing cut short, a crash) leaves none behind unless
    // it saved some.
    const auto options = std::filesystem::temp_directory_path() /
                         ("ankorade-reports-tests-" + std::to_string(static_cast<long long>(::getpid())));
    setenv("XDG_CONFIG_HOME", options.c_str(), 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(options, ignored);
    return result;
}
