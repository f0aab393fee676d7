#pragma once
// The end-to-end tests' common steps: a position built in a few lines and calculated by the real
// channel and bracket libraries, and a report of its project written by report-pdf's steps and read
// back with poppler's pdftotext, in a folder of the test's own that goes when the test ends.

#include <filesystem>
#include <functional>
#include <string>

#include "PraxorParameter.h"
#include "ReportTestSupport.h"

// The positions' bolt: that of the reports' channel (kReportBoltGUID, TS-XR M10 x 30).
inline constexpr const char* kEndToEndBoltGUID = kReportBoltGUID;
// VH 72/48 (h_ef 180 mm) and its M20 bolt of the sample catalogue: deep enough for tension stirrups.
inline constexpr const char* kLargeRailGUID = "{2A6A0247-A5D8-572E-A662-0FBC9AB1807C}";
inline constexpr const char* kLargeBoltGUID = "{E662609C-CFDA-59C0-A5D8-9CA93AB28FE5}";
// The one channel (VH 49/30) that the sample catalogue gives a toothed bolt (TS-XP M12) taking
// loads along the channel.
inline constexpr const char* kToothedRailGUID = "{431A0FCD-1B4D-5506-A115-D6F09E0BCB0A}";
inline constexpr const char* kToothedBoltGUID = "{95BD6576-C8E2-5EC9-B22D-281461266D6F}";

std::string Shell(const std::string& command, int& code);

// Text with every run of white space made one blank: a report as pdftotext reads it without its
// layout, so that a phrase wrapped over two lines is still found.
std::string Squeezed(const std::string& text);
// The rows of the long report's verification block titled `title` in such a text, up to the next
// result line ("Proof ..."); empty when there is no such block.
std::string BlockOf(const std::string& squeezed, const std::string& title);

// The single load of a position whose load type is ltSingle.
TLoad& SingleLoad(TPosition& p);

// The digest of a position's inputs as the program reads them (InputDigest.h): the parts a position
// knows, without the nodes a damaged file may add beside them (the digest itself covers every part
// a position holds). What the bit-flip sweeps compare a printed position with.
std::string DigestOfPartsRead(const TPosition& position);

// A bracket of the given kind on a 1000 mm (40 in) channel in a 300 mm (12 in) slab, its bolts
// at the given places (mm, also in imperial units), pulled by 4 kN (900 lbs) and pushed across the
// channel by half of that (the sample catalogue has no toothed bolt for this channel: a load along
// it would fail the plausibility checks, and nothing would be calculated or printed).
std::function<void(TPosition&)> Bracket(TChannelPosition kind, bool imperial = false,
                                        std::initializer_list<double> bolts = {40.0, 200.0});

// Sets up the position of a new project (mode, channel, bolt, a single design load, then `setup`)
// and calculates its one channel with the real libraries; the code of the calculation.
int CalculatePosition(TProject& project, TProductMode mode, const char* rail, const char* bolt,
                      const std::function<void(TPosition&)>& setup);

// A position an end-to-end test prints: its name (that of its files and test), its method, what
// it holds beyond a new position with a single design load, and the channel and bolt it is
// calculated with.
struct TEndToEndPosition {
    const char* name;
    TProductMode mode;
    std::function<void(TPosition&)> setup;
    const char* rail = kReportRailGUID;
    const char* bolt = kEndToEndBoltGUID;
};

int CalculatePosition(TProject& project, const TEndToEndPosition& position);

// The positions that more than one end-to-end test prints, defined once so that the tests print
// the very same design.
namespace end_to_end_positions {
// Supplementary shear reinforcement (CEN) at an edge 100 mm away that the edge needs.
const TEndToEndPosition& EuropeShearReinforcementGoverns();
// The same edge with hooked stirrups by the stirrup method of the approval.
const TEndToEndPosition& EuropeEdgeStirrupsGovern();
// Hooked stirrups at an edge 100 mm away: the US anchor reinforcement governs in shear.
const TEndToEndPosition& USMetricAnchorReinforcement();
// A thin slab whose cone fails without the tension stirrups: the stirrups govern.
const TEndToEndPosition& EuropeTensionReinforcementGoverns();
}  // namespace end_to_end_positions

// The report of `type` ("short", "long", "tender", "parts") in `language` of the position at
// `position` (counted from 1) of the project file written as report-pdf writes it, by the tool's
// steps after its command line (ReportPdfTool.h) in this process, and as RTF too where `rtf` names
// a file: report-pdf's exit code, its reason printed on the error output. Starting the tool for
// every paper cost the tests far more than printing it; the tool's own program is tested as a
// program by ReportPdfTest.
int PrintReport(const std::filesystem::path& project, const std::filesystem::path& pdf,
                const std::string& type, const std::string& language = "GBR",
                const std::filesystem::path& rtf = {}, long position = 1);

// A PDF as pdftotext reads it: with `layout` the columns stay on their lines, without it a wrapped
// cell keeps its lines together. Empty when the reader fails.
std::string PdfText(const std::filesystem::path& pdf, bool layout = true);

// A temporary folder of the test's own, removed with the object.
class TReportFolder {
  public:
    TReportFolder();
    ~TReportFolder();
    TReportFolder(const TReportFolder&) = delete;
    TReportFolder& operator=(const TReportFolder&) = delete;
    const std::filesystem::path& Path() const { return dir_; }
    // The project saved and its report printed (PrintReport) into this folder: the PDF's path, empty
    // when a step fails.
    std::filesystem::path WriteReport(TProject& project, const std::string& type, const std::string& language,
                                      const std::filesystem::path& rtf = {}) const;
    // That report as pdftotext reads it (PdfText). Empty when a step fails.
    std::string ReportText(TProject& project, const std::string& type, const std::string& language = "GBR",
                           bool layout = true) const;

  private:
    std::filesystem::path dir_;
};
