// report-fixture OUTPUT [RECORDS]: lays the fixture report out and writes it as PDF, RTF or PNG page
// images (by OUTPUT's extension: .pdf, .rtf, or .png for OUTPUT-1.png, OUTPUT-2.png, ...), so that a
// person can look at the engine's output without the program.
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

#include "FixtureReport.h"
#include "Layout.h"
#include "Output.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toUtf8());
    QGuiApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: report-fixture OUTPUT.pdf|OUTPUT.rtf|OUTPUT.png [RECORDS]\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    const int records = argc == 3 ? QString(argv[2]).toInt(&ok) : 30;
    if (!ok || records < 0 || records > 100000) {
        std::fprintf(stderr, "RECORDS must be a whole number from 0 to 100000\n");
        return 2;
    }
    auto fixture = MakeFixtureReport(records);
    const report::Document document = report::LayoutReport(fixture->report);
    const QString suffix = QFileInfo(output).suffix().toLower();
    QString error;
    bool written = false;
    if (suffix == "pdf") {
        written = report::WritePdf(document, output, &error);
    } else if (suffix == "rtf") {
        written = report::WriteRtf(document, output, &error);
    } else if (suffix == "png") {
        written = true;
        const QString stem = output.left(output.size() - 4);
        for (std::size_t k = 0; k < document.pages.size() && written; ++k) {
            written =
                report::RenderPage(document.pages[k], 100).save(QString("%1-%2.png").arg(stem).arg(k + 1));
        }
        if (!written) error = "a page image could not be written";
    } else {
        error = "unknown output kind (use .pdf, .rtf or .png)";
    }
    if (!written) {
        std::fprintf(stderr, "report-fixture: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%zu pages\n", document.pages.size());
    for (const QString& note : document.log) std::printf("note: %s\n", qPrintable(note));
    return 0;
}
