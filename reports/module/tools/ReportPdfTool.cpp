#include "ReportPdfTool.h"

#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "CalcDriver.h"
#include "CommonFolders.h"
#include "FileFailureText.h"
#include "GetResources.h"
#include "LanguageTable.h"
#include "Metafile.h"
#include "Output.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "NumberFormat.h"
#include "ReportDataModul.h"
#include "ReportRecalculation.h"
#include "TextProvider.h"
#include "UniErrors.h"

namespace {

// "The file %s could not be written. A file of that name that was there before is left unchanged."
constexpr int kTextFileNotWritten = 29001900;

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

namespace {

// Binds a text provider for the life of the object and brings back the one bound before.
class TTextBinding {
  public:
    explicit TTextBinding(const ITextProvider* provider) : previous_(&TextProvider()) {
        SetTextProvider(provider);
    }
    ~TTextBinding() { SetTextProvider(previous_); }
    TTextBinding(const TTextBinding&) = delete;
    TTextBinding& operator=(const TTextBinding&) = delete;

  private:
    const ITextProvider* previous_;
};

// Why the file was not written, in the bound language: the file system's reason where the write
// itself failed.
std::string NotWritten(const std::string& path, int writeError) {
    std::string why = FormatText(GetRes(kTextFileNotWritten), {path});
    if (writeError != 0) why += " " + WriteErrorReason(writeError);
    return OneLine(why);
}

}  // namespace

int WriteReportPdf(const TReportPdfOptions& options, const TReportPdfDrawing& drawing) {
    const auto& Fail = ReportPdfFail;
    const std::string& project = options.project;
    const std::string& out = options.out;
    const std::string& rtf = options.rtf;
    const long position = options.position;

    TGetResources reportTexts(options.language);
    if (!reportTexts.HasModule() || reportTexts.Languageselect() != options.language)
        return Fail(4, "the language module of that language is not installed");
    // The reasons of a failure in the program's interface language: British where the options name
    // none, or where the module they name is not installed.
    TGetResources interfaceTexts(LanguageOfStartID(TGetResources::GetLastUsedLanguage()));
    const TTextBinding messages(interfaceTexts.HasModule() ? &interfaceTexts : &reportTexts);
    // The framework's own messages are not for the user: the failure's kind is, in the user's words.
    SetUniListMessageSink([](const std::string&, TMsgDlgType, unsigned, int) { return static_cast<int>(mrOk); });

    ClearUniListFailure();
    TProject theProject;
    if (!theProject.LoadFromFile(project)) {
        TUniListFailureInfo failure = FirstUniListFailure();
        if (failure.Kind == TUniListFailure::None) failure.Kind = TUniListFailure::Damaged;
        return Fail(2, "cannot read project " + project + ": " + OneLine(FileFailureReason(failure)));
    }
    TPosition* thePosition = theProject.Positions().Position(static_cast<int>(position - 1));
    if (position > theProject.Positions().Count() || !thePosition)
        return Fail(3, "no position " + std::to_string(position) + " (the project holds " +
                           std::to_string(theProject.Positions().Count()) + ")");

    const std::string data = GetDataDir();
    std::error_code ec;
    TDBRailsList rails;
    TDBRailsLengthlist lengths;
    TDBScrewslist screws;
    TDBScrewConnectionlist connections;
    if (!std::filesystem::is_regular_file(data + kRailsFileName, ec) ||
        !rails.Initialize(data + kRailsFileName))
        return Fail(4, "cannot read the channel catalogue " + data + kRailsFileName);
    if (!screws.Initialize(data + kScrewsFileName))
        return Fail(4, "cannot read the bolt catalogue " + data + kScrewsFileName);
    const bool haveLengths = lengths.Initialize(data + kRailsLengthFileName);
    const bool haveConnections = connections.Initialize(data + kScrewConnectFileName);
    // The catalogue rows answer in the position's units, as the program's catalogues do.
    rails.SetProductMode(thePosition->ProductMode());
    screws.SetProductMode(thePosition->ProductMode());
    connections.SetProductMode(thePosition->ProductMode());

    const std::string refused = RecalculateForReport(
        *thePosition,
        {&rails, haveLengths ? &lengths : nullptr, &screws, haveConnections ? &connections : nullptr},
        ProfilonLibraryPath());
    if (!refused.empty()) return Fail(7, "position " + std::to_string(position) + " not calculated: " + OneLine(refused));

    report::Document document;
    {
        const TTextBinding reportLanguage(&reportTexts);
        TOnDrawToMetafile pictures;
        if (drawing)
            pictures = drawing(theProject, *thePosition, {&rails, haveLengths ? &lengths : nullptr, &screws});
        TdataModulReport module;
        module.SetDrawToMetafile(pictures ? std::move(pictures) : TOnDrawToMetafile(DrawPlaceholder));
        module.UpdateReport(theProject, *thePosition, &rails, &screws, haveLengths ? &lengths : nullptr);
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
