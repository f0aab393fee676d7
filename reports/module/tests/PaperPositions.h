#pragma once
// Named positions whose papers went back to the engineer: a page of header and footer alone, a
// check left undone without a bolt yet the result OK, a check made at another load point called
// "Not decisive", sums and factors printed without their derivation, an RTF that breaks its pages
// elsewhere than the PDF. Each is calculated by the real libraries (EndToEndSupport.h).

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "EndToEndSupport.h"

struct TPaperPosition {
    std::string name;
    TProductMode mode;
    std::function<void(TPosition&)> setup;
    const char* rail = kReportRailGUID;
    const char* bolt = kEndToEndBoltGUID;  // "" names no bolt
};

// A test's name shows the position's.
inline void PrintTo(const TPaperPosition& position, std::ostream* os) { *os << position.name; }

// All of them, in a fixed order.
const std::vector<TPaperPosition>& PaperPositions();
// The one of that name; fails the test (and returns the first) when there is none.
const TPaperPosition& PaperPosition(const std::string& name);

// The position set up and calculated in a new project; the calculation's code.
int CalculatePaperPosition(TProject& project, const TPaperPosition& position);

// The four report kinds and the four languages report-pdf writes.
inline const std::vector<std::string> kReportKinds = {"short", "long", "parts", "tender"};
inline const std::vector<std::string> kReportLanguages = {"GBR", "USA", "NLD", "POL"};

// The text between a PDF page's header and footer, one entry per page, as pdftotext reads the
// page's body area (the header's 52 mm from the paper's top and the footer's 20 mm from its foot
// left out); empty when the reader fails.
std::vector<std::string> PageBodies(const std::filesystem::path& pdf);
// The PDF's page count as pdfinfo reads it; -1 when it cannot.
int PdfPageCount(const std::filesystem::path& pdf);
