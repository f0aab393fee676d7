// report-pdf PROJECT.wqx OUT.pdf [--type short|long|parts|tender] [--position N]
//            [--language GBR|USA|NLD|POL] [--rtf OUT.rtf]
//
// Builds the report of a position as the print preview does (the same module, the same output run)
// and writes it as PDF, and as RTF with --rtf. Position N counts from 1 (default: the first); the
// type defaults to the short report, the language to British English. Catalogues come from the data
// folder of the build (or ANKORADE_COMMON_DIR). The drawing is not part of this tool: picture boxes
// get a plain placeholder, as in the program before the design graphics exist.
//
// Exit codes: 0 written; 1 wrong arguments; 2 project unreadable; 3 no such position; 4 language
// module or catalogue missing; 5 file not writable. Every failure prints one line saying why.

#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "CommonFolders.h"
#include "GetResources.h"
#include "Metafile.h"
#include "Output.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "ReportDataModul.h"
#include "UniErrors.h"

namespace {

int Fail(int code, const std::string& why) {
    std::fprintf(stderr, "report-pdf: %s\n", why.c_str());
    return code;
}

std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

// A framed grey box where the drawing of the view goes.
void DrawPlaceholder(void*, TMetafile*& metafile, TGrafikAnsicht view) {
    if (!metafile) metafile = new TMetafile(QSize(640, 400));
    if (view == gr2D) return;
    const QSize size = metafile->PixelSize().isEmpty() ? QSize(640, 400) : metafile->PixelSize();
    QPainter p(metafile);
    p.fillRect(QRect(QPoint(0, 0), size), QColor(250, 250, 250));
    p.setPen(QPen(QColor(195, 195, 195), 3));
    p.drawRect(QRect(QPoint(0, 0), size).adjusted(2, 2, -3, -3));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string usage =
        "usage: report-pdf PROJECT.wqx OUT.pdf [--type short|long|parts|tender] [--position N] "
        "[--language GBR|USA|NLD|POL] [--rtf OUT.rtf]";
    std::string project, out, rtf;
    TReportType type = rtKurz;
    TLanguageselect language = lseng;
    long position = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool takesValue =
            arg == "--type" || arg == "--position" || arg == "--language" || arg == "--rtf";
        if (takesValue) {
            if (i + 1 >= argc) return Fail(1, arg + " needs a value; " + usage);
            const std::string value = argv[++i];
            if (arg == "--type") {
                if (value == "short")
                    type = rtKurz;
                else if (value == "long")
                    type = rtLang;
                else if (value == "parts")
                    type = rtStueckliste;
                else if (value == "tender")
                    type = rtAuschreibungstexte;
                else
                    return Fail(1, "type must be short, long, parts or tender; " + usage);
            } else if (arg == "--language") {
                if (value == "GBR")
                    language = lseng;
                else if (value == "USA")
                    language = lsusa;
                else if (value == "NLD")
                    language = lsnld;
                else if (value == "POL")
                    language = lspol;
                else
                    return Fail(1, "language must be GBR, USA, NLD or POL; " + usage);
            } else if (arg == "--position") {
                char* end = nullptr;
                position = std::strtol(value.c_str(), &end, 10);
                if (value.empty() || *end != '\0' || position < 1)
                    return Fail(1, "position must be a whole number from 1; " + usage);
            } else {
                rtf = value;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            return Fail(1, "unknown option " + arg + "; " + usage);
        } else if (project.empty()) {
            project = arg;
        } else if (out.empty()) {
            out = arg;
        } else {
            return Fail(1, usage);
        }
    }
    if (project.empty() || out.empty()) return Fail(1, usage);

    // Qt's own notes (run-time folders, fonts) are no reason of this tool's: the one line a failure
    // prints stays the only output. ANKORADE_REPORT_LOG=1 lets them through.
    if (qEnvironmentVariable("ANKORADE_REPORT_LOG") != "1")
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Text measurement needs the font database; no display is needed.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toUtf8());
    QGuiApplication app(argc, argv);

    TGetResources texts(language);
    if (!texts.HasModule() || texts.Languageselect() != language)
        return Fail(4, "the language module of that language is not installed");
    struct TBinding {
        explicit TBinding(const ITextProvider* p) { SetTextProvider(p); }
        ~TBinding() { SetTextProvider(nullptr); }
    } binding(&texts);
    std::string lastMessage;
    SetUniListMessageSink([&lastMessage](const std::string& msg, TMsgDlgType, unsigned, int) {
        lastMessage = msg;
        return static_cast<int>(mrOk);
    });

    std::error_code ec;
    if (!std::filesystem::is_regular_file(project, ec))
        return Fail(2, "cannot read project " + project + ": no such file");
    TProject theProject;
    if (!theProject.LoadFromFile(project))
        return Fail(
            2, "cannot read project " + project + (lastMessage.empty() ? "" : ": " + OneLine(lastMessage)));
    TPosition* thePosition = theProject.Positions().Position(static_cast<int>(position - 1));
    if (position > theProject.Positions().Count() || !thePosition)
        return Fail(3, "no position " + std::to_string(position) + " (the project holds " +
                           std::to_string(theProject.Positions().Count()) + ")");

    const std::string data = GetDataDir();
    TDBRailsList rails;
    TDBRailsLengthlist lengths;
    TDBScrewslist screws;
    if (!std::filesystem::is_regular_file(data + kRailsFileName, ec) ||
        !rails.Initialize(data + kRailsFileName))
        return Fail(4, "cannot read the channel catalogue " + data + kRailsFileName);
    if (!screws.Initialize(data + kScrewsFileName))
        return Fail(4, "cannot read the bolt catalogue " + data + kScrewsFileName);
    const bool haveLengths = lengths.Initialize(data + kRailsLengthFileName);

    TdataModulReport module;
    module.SetDrawToMetafile(DrawPlaceholder);
    module.UpdateReport(theProject, *thePosition, &rails, &screws, haveLengths ? &lengths : nullptr);
    module.SetReportType(type);
    const report::Document document = module.Run();
    QString error;
    if (!report::WritePdf(document, QString::fromStdString(out), &error))
        return Fail(5, "cannot write " + out + ": " + OneLine(error.toStdString()));
    if (!rtf.empty() && !report::WriteRtf(document, QString::fromStdString(rtf), &error))
        return Fail(5, "cannot write " + rtf + ": " + OneLine(error.toStdString()));
    return 0;
}
