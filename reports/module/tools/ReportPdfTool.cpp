#include "ReportPdfTool.h"

#include <cstdio>
#include <string>

#include "CalcDriver.h"
#include "FileChecksum.h"
#include "FileFailureText.h"
#include "InputDigest.h"
#include "InterfaceTexts.h"
#include "Metafile.h"
#include "NumberFormat.h"
#include "Output.h"
#include "ReportDataModul.h"
#include "ReportRecalculation.h"
#include "ToolProject.h"

namespace {

// "The file %s could not be written. A file of that name that was there before is left unchanged."
constexpr int kTextFileNotWritten = 29001900;
constexpr int kTextPositionNotCalculated = 29004100;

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
                if (!ParseToolPositionNumber(value, position))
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

namespace {

// Why the file was not written, in the bound language: the file system's reason where the write
// itself failed.
std::string NotWritten(const std::string& path, int writeError) {
    std::string why = FormatText(GetRes(kTextFileNotWritten), {path});
    if (writeError != 0) why += " " + WriteErrorReason(writeError);
    return OneLineMessage(why);
}

}  // namespace

int WriteReportPdf(const TReportPdfOptions& options, const TReportPdfDrawing& drawing) {
    const auto& Fail = ReportPdfFail;
    const std::string& project = options.project;
    const std::string& out = options.out;
    const std::string& rtf = options.rtf;
    const long position = options.position;

    TGetResources reportTexts(options.language);
    if (!reportTexts.DamagedModule().empty())
        return Fail(4, "the language module " + reportTexts.DamagedModule() +
                           " is damaged (cut short, altered or not built for this computer)");
    if (!reportTexts.UncheckedModule().empty())
        return Fail(4, "the language module " + reportTexts.UncheckedModule() +
                           " cannot be checked: its checksum file " +
                           ChecksumFileOf(reportTexts.UncheckedModule()).string() + " is missing");
    if (!reportTexts.HasModule() || reportTexts.Languageselect() != options.language)
        return Fail(4, "the language module of that language is not installed");
    // The reasons of a failure in the program's interface language: British where the options name
    // none, or where the module they name is not installed.
    const TInterfaceTexts messages(&reportTexts);
    for (const std::string& warning : RefusedOptionsFileWarnings())
        std::fprintf(stderr, "report-pdf: %s\n", OneLineMessage(warning).c_str());
    TToolProject tool;
    if (!tool.Open(project, position) || !tool.LoadCatalogues(true))
        return Fail(tool.Failure().code, tool.Failure().why);
    // Each reason names its position and says why in the interface language; the parts list and
    // the tender texts order every position's bolt, a report verifies its own.
    if (const std::string refused = tool.RefusalOfStoredData(PaperOf(options.type)); !refused.empty())
        return Fail(7, refused);
    // Its results are calculated afresh below, as every report's are; the engineer hears why the
    // stored ones were not even looked at.
    if (tool.ChangedByEarlierVersion())
        std::fprintf(stderr, "report-pdf: %s\n",
                     OneLineMessage(ChangedByEarlierVersionMessage({tool.PositionInTexts()}, true,
                                                                   HoldsStoredResults(tool.Position())))
                         .c_str());
    tool.FollowProductMode();
    TPosition* thePosition = &tool.Position();
    TDBRailsList& rails = tool.Rails();
    TDBScrewslist& screws = tool.Screws();

    const std::string refused = RecalculateForReport(
        *thePosition, {&rails, tool.Lengths(), &screws, tool.Connections()}, ProfilonLibraryPath());
    if (!refused.empty())
        return Fail(7, FormatText(GetRes(kTextPositionNotCalculated),
                                  {std::to_string(position), OneLineMessage(refused)}));

    report::Document document;
    {
        const TTextBinding reportLanguage(&reportTexts);
        TOnDrawToMetafile pictures;
        if (drawing) pictures = drawing(tool.Project(), *thePosition, {&rails, tool.Lengths(), &screws});
        TdataModulReport module;
        // Without the drawing every picture box says that the report was made without it.
        module.SetDrawToMetafile(std::move(pictures));
        module.UpdateReport(tool.Project(), *thePosition, &rails, &screws, tool.Lengths());
        module.SetReportType(options.type);
        document = module.Run();
    }
    QString error;
    int writeError = 0;
    if (!report::WritePdf(document, QString::fromStdString(out), &error, &writeError))
        return Fail(5, NotWritten(out, writeError));
    if (!rtf.empty() && !report::WriteRtf(document, QString::fromStdString(rtf), &error, &writeError))
        return Fail(5, NotWritten(rtf, writeError));
    return 0;
}
