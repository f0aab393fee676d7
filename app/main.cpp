// Ankorade: design of cast-in anchor channels.
//
// Start-up in this order: the process-wide state (StartUp), the application object, the check
// that a language module can be loaded (without one the program says so and stops), the main
// window whose construction does the whole set-up, the splash, the message loop; after the loop
// the main window is torn down and the process-wide state goes in reverse order.
//
// ANKORADE_NO_SPLASH=1 leaves out the splash; ANKORADE_STARTUP_PROBE=1 prints the milliseconds
// to the usable window on standard output and closes the program after its first activation
// (for the start-up test and for measuring); before that it checks every module the program
// loads (ProgramModules) and ends with code 3 naming each one that is missing or broken.
// With the probe, the drawing is checked too: on a display with OpenGL the program waits for the
// first frame of the 3D view and prints how many of its pixels are drawn; where the drawing's
// stand-in is in use (no OpenGL, the offscreen platform) it says so.
// ANKORADE_LIST_MODULES=1 prints the path of each of those modules and ends (for the build test
// that the program's target brings them along).
#include <QApplication>
#include <QImage>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AnkoraMain.h"
#include "ExportDXFDialog.h"
#include "GrafikMaker.h"
#include "GrafikPlaceholder.h"
#include "ProgramModules.h"
#include "ProjectPanels.h"
#include "ReportFactory.h"
#include "Splash.h"
#include "StandardPanels.h"
#include "StartUp.h"
#include "UserDialogs.h"

namespace {

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::string(v) != "0";
}

// Without a display the toolkit would abort; say why instead.
bool HasDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return true;
    return (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) ||
           (std::getenv("WAYLAND_DISPLAY") && *std::getenv("WAYLAND_DISPLAY"));
}

// Pixels of a picture that are drawn rather than background (dark enough to be a line).
int DrawnPixels(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (qGray(rgb.pixel(x, y)) < 200) ++n;
    return n;
}

// For the start-up probe: reports the drawing once its 3D view has drawn a frame (or that the
// stand-in is in use), then closes the window. Gives up after ten seconds.
void ReportDrawingAndClose(TAnkoraMainForm& form, TGrafikWindow* window, int triesLeft = 200) {
    if (!window) {
        std::printf("drawing stand-in in use\n");
    } else if (!window->View(gr3D)->HasRendered() && triesLeft > 0) {
        QTimer::singleShot(
            50, &form, [&form, window, triesLeft] { ReportDrawingAndClose(form, window, triesLeft - 1); });
        return;
    } else if (triesLeft >= 0) {
        // The first frame is fitted once more when it is there: look after that.
        QTimer::singleShot(300, &form, [&form, window] { ReportDrawingAndClose(form, window, -1); });
        return;
    } else {
        QImage shot;
        if (window->View(gr3D)->HasRendered() && window->GetSnapshot(shot))
            std::printf("3D view drawn: %d pixels\n", DrawnPixels(shot));
        else
            std::printf("3D view not drawn\n");
    }
    std::fflush(stdout);
    QTimer::singleShot(0, &form, &QWidget::close);
}

// The main window's life: its construction does the whole set-up, then the splash, the loop.
int RunMainWindow(const std::string& firstArgument, std::chrono::steady_clock::time_point started,
                  TGrafikWindow* const& window) {
    TAnkoraMainForm form(firstArgument);
    if (EnvSet("ANKORADE_STARTUP_PROBE")) {
        QObject::connect(&form, &TAnkoraMainForm::FirstActivated, &form, [&form, &window, started] {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - started)
                                .count();
            std::printf("usable main window after %lld ms\n", static_cast<long long>(ms));
            std::fflush(stdout);
            ReportDrawingAndClose(form, window);
        });
    }
    if (!EnvSet("ANKORADE_NO_SPLASH")) {
        TfrmSplash splash;
        splash.exec();
    }
    form.show();
    form.activateWindow();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    if (EnvSet("ANKORADE_LIST_MODULES")) {
        for (const TProgramModule& module : ProgramModules()) std::printf("%s\n", module.path.c_str());
        return 0;
    }
    if (EnvSet("ANKORADE_STARTUP_PROBE")) {
        const std::vector<std::string> missing = MissingProgramModules();
        for (const std::string& line : missing)
            std::fprintf(stderr, "Ankorade: module not usable: %s\n", line.c_str());
        if (!missing.empty()) return 3;
    }
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "Ankorade needs a graphical display (neither DISPLAY nor WAYLAND_DISPLAY is set).\n");
        return 1;
    }
    RunUnitInitialisations();
    RegisterStandardInputPanels();
    RegisterProjectPanels();
    int result = 0;
    {
        // The views' display lists serve every GL context of the program (on screen and the
        // pictures drawn off screen).
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        QApplication app(argc, argv);
        QApplication::setApplicationName("Ankorade");
        // The print commands build their reports with the report module and show its preview.
        TReportFactory reportFactory;
        SetReportFactory(&reportFactory);
        // The drawing: the graphics window where OpenGL can be had, else the stand-in; its export
        // button writes the channel's CAD drawing.
        TGrafikWindow* grafikWindow = nullptr;
        TAnkoraMainForm::SetGrafikMaker([&grafikWindow] {
            std::unique_ptr<TGrafik> grafik =
                MakeGrafik([] { return std::make_unique<TGrafikPlaceholder>(); },
                           [](TPosition* position, TDBRailsList* rails, TDBRailsLengthlist* lengths) {
                               tbtnExportDXFClick(UserDialogs(), position, rails, lengths);
                           });
            grafikWindow = dynamic_cast<TGrafikWindow*>(grafik.get());
            return grafik;
        });
        struct TUnbind {
            ~TUnbind() {
                SetReportFactory(nullptr);
                TAnkoraMainForm::SetGrafikMaker(nullptr);
            }
        } unbindReports;
        // Without a language module every window would be blank: say so and stop.
        if (CheckLanguageModule())
            result = RunMainWindow(argc > 1 ? argv[1] : std::string(), started, grafikWindow);
        else
            result = 1;
    }
    RunUnitFinalisations();
    return result;
}
