// report-pdf PROJECT.wqx OUT.pdf [--type short|long|parts|tender] [--position N]
//            [--language GBR|USA|NLD|POL] [--rtf OUT.rtf] [--drawing]
//
// Builds the report of a position as the print preview does (the same module, the same output run)
// and writes it as PDF, and as RTF with --rtf. Position N counts from 1 (default: the first); the
// type defaults to the short report, the language to British English. Catalogues come from the data
// folder of the build (or ANKORADE_COMMON_DIR). Without --drawing no display is needed and every
// picture box says that the report was made without the drawing; with it the pictures come from
// the program's graphics window and its design views, drawn off screen, which needs a display with
// OpenGL (xvfb-run -a will do).
// Exit codes: see ReportPdfTool.h.

#include <QApplication>
#include <memory>

#include "CurrentPosition.h"
#include "DesignGrafikView.h"
#include "GrafikMaker.h"
#include "GrafikWindow.h"
#include "Metafile.h"
#include "ReportPdfTool.h"

namespace {

// The graphics window as the program binds it, never shown: its pictures are drawn off screen.
struct TDrawingWindow {
    TFixedPosition source;
    TGrafikWindow window{TDesignGrafikView::Factory()};
    TDrawingWindow(TProject& project, TPosition& position, const TReportPdfCatalogues& catalogues)
        : source(&position) {
        window.SetProject(&project);
        window.SetCatalogues(catalogues.rails, catalogues.lengths, catalogues.screws, nullptr);
        window.SetPositionSource(&source);
    }
};

}  // namespace

int main(int argc, char** argv) {
    TReportPdfOptions options;
    int code = 0;
    if (!ParseReportPdfArgs(argc, argv, options, code)) return code;

    // Qt's own notes (run-time folders, fonts) are no reason of this tool's: the one line a failure
    // prints stays the only output. ANKORADE_REPORT_LOG=1 lets them through.
    if (qEnvironmentVariable("ANKORADE_REPORT_LOG") != "1")
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const char* noDisplay = "--drawing needs a display with OpenGL (run under xvfb-run -a)";
    if (!options.drawing) {
        // Text measurement needs the font database; no display is needed.
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toUtf8());
    } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
               qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        // Without any display the window system's platform would end the program on start.
        return ReportPdfFail(6, noDisplay);
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (options.drawing && !CanHostGrafikViews()) return ReportPdfFail(6, noDisplay);

    TReportPdfDrawing drawing;
    if (options.drawing)
        drawing = [](TProject& project, TPosition& position, const TReportPdfCatalogues& catalogues) {
            // Held by the report's callback, so the window goes with the report, before the
            // position and the catalogues it reads.
            auto held = std::make_shared<TDrawingWindow>(project, position, catalogues);
            return TOnDrawToMetafile([held](void*, TMetafile*& metafile, TGrafikAnsicht view) {
                held->window.DrawToMetafile(metafile, view);
            });
        };
    return WriteReportPdf(options, drawing);
}
