#include "ReportPdfTool.h"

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
#include "TextProvider.h"
#include "UniErrors.h"

namespace {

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

int ReportPdfFail(int code, const std::string& why) {
    std::fprintf(stderr, "report-pdf: %s\n", why.c_str());
    return code;
}

bool ParseReportPdfArgs(int argc, char** argv, TReportPdfOptions& options, int& code) {
    const std::string usage =
        "usage: report-pdf PROJECT.wqx OUT.pdf [--type short|long|parts|tender] [--position N] "
        "[--language GBR|USA|NLD|POL] [--rtf OUT.rtf] [--drawing]";
    const auto Fail = [&code](int c, const std::string& why) {
        code = ReportPdfFail(c, why);
        return false;
    };
    std::string& project = options.project;
    std::string& out = options.out;
    std::string& rtf = options.rtf;
    TReportType& type = options.type;
    TLanguageselect& language = options.language;
    long& position = options.position;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--drawing") {
            options.drawing = true;
            continue;
        }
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
    code = 0;
    return true;
}

int WriteReportPdf(const TReportPdfOptions& options, const TReportPdfDrawing& drawing) {
    const auto& Fail = ReportPdfFail;
    const std::string& project = options.project;
    const std::string& out = options.out;
    const std::string& rtf = options.rtf;
    const TReportType type = options.type;
    const TLanguageselect language = options.language;
    const long position = options.position;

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

    TOnDrawToMetafile pictures;
    if (drawing) pictures = drawing(theProject, *thePosition, {&rails, haveLengths ? &lengths : nullptr, &screws});
    TdataModulReport module;
    module.SetDrawToMetafile(pictures ? std::move(pictures) : TOnDrawToMetafile(DrawPlaceholder));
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
