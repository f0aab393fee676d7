// drukkor-archive-pdf ARCHIVE OUT.pdf: draws a report archive written by libDrukkor's GetReport
// through the report engine into a PDF. Exit code 0 on success, 1 for wrong arguments, 2 for an
// archive that cannot be read, 3 for a PDF that cannot be written.

#include <QGuiApplication>
#include <cstdio>

#include "MemoryStream.h"
#include "Output.h"
#include "ReportArchive.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: drukkor-archive-pdf ARCHIVE OUT.pdf\n");
        return 1;
    }
    // Drawing into a PDF needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TMemoryStream stream;
    if (!stream.LoadFromFile(argv[1])) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 2;
    }
    report::Document document;
    switch (drukkor::ReadReportArchive(stream, document)) {
        case drukkor::TArchiveError::None:
            break;
        case drukkor::TArchiveError::NotAList:
        case drukkor::TArchiveError::NotAnArchive:
            std::fprintf(stderr, "%s: not a report archive\n", argv[1]);
            return 2;
        case drukkor::TArchiveError::NewerVersion:
            std::fprintf(stderr, "%s: a report archive of a later version\n", argv[1]);
            return 2;
        case drukkor::TArchiveError::Damaged:
            std::fprintf(stderr, "%s: a damaged report archive\n", argv[1]);
            return 2;
    }
    QString error;
    if (!report::WritePdf(document, QString::fromLocal8Bit(argv[2]), &error)) {
        std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(error));
        return 3;
    }
    return 0;
}
