#pragma once
// The steps of report-pdf: the command line, then the report of a position built as the print
// preview builds it (the same module, the same output run) and written as PDF, and as RTF on
// request. Like the print preview it prints only results calculated for the inputs the position
// holds: the chosen channel is calculated afresh first (ReportRecalculation.h). The program's side
// (app/tools) makes the application and, with --drawing, hands in the graphics window's pictures;
// without them picture boxes get a plain placeholder.
//
// Exit codes: 0 written; 1 wrong arguments; 2 project unreadable; 3 no such position; 4 language
// module or catalogue missing; 5 file not writable; 6 --drawing without a display that offers
// OpenGL; 7 the paper cannot be made: what the file holds of a position it prints (the position's,
// for a listing every position's stored results or inputs, a name or quantity it prints) or the
// project header is not what was saved with it, or the bolt such a position names does not go with
// its channel (named with its channel), each reason naming its position; or the plausibility checks
// or the calculation refuse the position (every error-level finding of the checks is named).
// Every failure prints one line saying why; the reasons come in the interface language of the
// user's options (British by default), the report in the language asked for.

#include <functional>
#include <string>

#include "PraxorTypeDefs.h"
#include "TextProvider.h"

class TProject;
class TPosition;
class TDBRailsList;
class TDBRailsLengthlist;
class TDBScrewslist;

struct TReportPdfOptions {
    std::string project, out, rtf;
    TReportType type = rtKurz;
    TLanguageselect language = lseng;
    long position = 1;  // counted from 1
    bool drawing = false;
};

// Reads the command line into options; false after printing the one line (exit code in code).
bool ParseReportPdfArgs(int argc, char** argv, TReportPdfOptions& options, int& code);

// Prints "report-pdf: why" and answers code.
int ReportPdfFail(int code, const std::string& why);

struct TReportPdfCatalogues {
    TDBRailsList* rails = nullptr;
    TDBRailsLengthlist* lengths = nullptr;  // none when its file is missing
    TDBScrewslist* screws = nullptr;
};

// Made once the project, its position and the catalogues are loaded (and living until the report
// is written); answers the report's picture requests.
using TReportPdfDrawing =
    std::function<TOnDrawToMetafile(TProject& project, TPosition& position, const TReportPdfCatalogues& catalogues)>;

// Loads, builds and writes; the application must exist. An empty drawing (or an empty answer of
// it) gives the placeholder pictures.
int WriteReportPdf(const TReportPdfOptions& options, const TReportPdfDrawing& drawing);
