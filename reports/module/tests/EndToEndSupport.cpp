/*
 * Carries a test's position from a few setup calls to the text of its printed report. A setup
 * function fills a position, CalculatePosition runs it through the calculation and applies the
 * outcome to it, and a TReportFolder then saves the project, prints it to PDF and reads that back
 * through pdftotext. The project must therefore be calculated before a report of it is asked for,
 * since the report steps only save and print what it holds. Squeezed and BlockOf cut the resulting
 * text down to what a test compares. Failures travel as exit codes, empty paths or empty strings,
 * so a later step can stop early.
 */
#include "EndToEndSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <mutex>
#include <random>
#include <vector>

#include "CalcDriver.h"
#include "InputDigest.h"
#include "ReportPdfTool.h"
#include "ShellRun.h"
#include "UniversalList.h"

namespace fs = std::filesystem;

std::string Shell(const std::string& command, int& code) {
    TShellRun run = RunShell(command);
    code = run.code;
    // A member of a local object is not moved implicitly on return, so without std::move the whole
    // output would be copied.
    return std::move(run.output);
}

// A blank is only remembered when white space is met and written before the next visible
// character. Leading white space is dropped because `out` is still empty, and trailing white space
// because nothing follows it: " a \n b " becomes "a b". The form feeds between pages count as
// white space too.
std::string Squeezed(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f') {
            blank = !out.empty();
        } else {
            if (blank) out += ' ';
            blank = false;
            out += c;
        }
    }
    return out;
}

std::string BlockOf(const std::string& squeezed, const std::string& title) {
    const size_t at = squeezed.find(title);
    if (at == std::string::npos) return "";
    // The search starts behind the title, so a title that itself contains "Proof " does not end
    // its own block. Without a later "Proof " the block runs to the end of the text.
    const size_t next = squeezed.find("Proof ", at + title.size());
    return squeezed.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

// The cast is unchecked: the load type must already be ltSingle, which CalculatePosition sets
// before it calls the setup.
TLoad& SingleLoad(TPosition& p) { return *static_cast<TLoadSingle*>(p.Loads().LoadList())->Load(); }

std::function<void(TPosition&)> Bracket(TChannelPosition kind, bool imperial,
                                        std::initializer_list<double> bolts) {
    // The array behind an initializer_list ends with the caller's expression, while the returned
    // function is called later, so the places are copied into a vector that the lambda owns.
    const std::vector<double> places(bolts);
    return [kind, imperial, places](TPosition& p) {
        // Factors from mm and kN to the position's own units, with 25 mm to the inch and 225 lbs
        // to the kN: 1000 mm becomes 40 in, 300 mm becomes 12 in and 4 kN becomes 900 lbs.
        const double mm = imperial ? 1 / 25.0 : 1.0, kN = imperial ? 225.0 : 1.0;
        p.Channel().SetLaenge(1000 * mm);
        p.Geometry().SetBetondicke(300 * mm);
        p.Geometry().SetChannelPosition(kind);
        p.Loads().SetLoadType(ltBracket);
        TBracket& b = p.Bracket();
        b.Setb(240 * mm);
        b.Setd(300 * mm);
        b.Seth(200 * mm);
        b.SetUe(50 * mm);
        b.Sety1(150 * mm);
        b.Setz1(100 * mm);
        b.SetstartX(400 * mm);
        for (double x : places) b.BracketScrewPositions()->NewItem()->Setx(x * mm);
        b.Setx1(120 * mm);
        // The sign of N depends on the kind: positive for the front face bracket, negative for
        // every other one.
        b.SetN((kind == cpFrontFaceBracket ? 4 : -4) * kN);
        b.SetVz(2 * kN);
    };
}

// Works on a copy in a scratch project, so the position passed in keeps all its parts. Children
// whose TypID is not in the list are deleted from the copy before the digest is taken.
std::string DigestOfPartsRead(const TPosition& position) {
    static const int32_t kParts[] = {PositionPart::Einstellungen.TypID,
                                     PositionPart::Geometry.TypID,
                                     PositionPart::Material.TypID,
                                     PositionPart::Brackets.TypID,
                                     PositionPart::Channel.TypID,
                                     PositionPart::Loads.TypID,
                                     PositionPart::Flaechenbewehrung.TypID,
                                     PositionPart::ZusatzbewehrungQuer.TypID,
                                     PositionPart::ZusatzbewehrungZug.TypID,
                                     PositionPart::Results.TypID};
    TProject project;
    TPosition& copy = *project.Positions().CopyPosition(position);
    TUniversalList& parts = *copy.UO()->ChildList();
    // Runs backwards because a deletion moves the later parts down by one; counting up would skip
    // the part behind each deleted one.
    for (int i = parts.Count() - 1; i >= 0; --i)
        if (std::find(std::begin(kParts), std::end(kParts), parts.GetItem(i)->TypID()) == std::end(kParts))
            parts.Delete(i, true);
    return InputDigest(copy);
}

// The defaults come before `setup`, so a setup may replace them, for example with another load
// type. The result is made after it, and the edge distances and the job are then taken from the
// finished position.
int CalculatePosition(TProject& project, TProductMode mode, const char* rail, const char* bolt,
                      const std::function<void(TPosition&)>& setup) {
    TReportCatalogue catalogue;
    TPosition* p = project.Positions().NewPosition();
    p->Einstellungen().SetBemessungsverfahren(mode);
    p->Channel().SetTyp(rail);
    p->Channel().SetScrew(bolt);
    p->Channel().SetChannelLength(clUser);
    p->Loads().SetLoadType(ltSingle);
    p->Loads().SetBemessungslasten(true);
    setup(*p);
    // Clearing first leaves the new result, with this rail and bolt, as the only one, whatever the
    // setup added.
    p->Results().Clear();
    TResult* result = p->Results().NewResult();
    result->SetRailGUID(rail);
    result->SetScrewGUID(bolt);
    StoreResultEdgeDistances(*p, catalogue.rails);
    // Being static, this one mutex is shared by all calls in the process, so every job started
    // here is run with the same lock.
    static std::mutex lock;
    TCalcOutcome outcome = RunCalcJob(PrepareCalcJob(*p, kCalcAllResults, ANKORADE_TEST_PROFILON), lock);
    return ApplyCalcOutcome(*p, outcome);
}

int CalculatePosition(TProject& project, const TEndToEndPosition& position) {
    return CalculatePosition(project, position.mode, position.rail, position.bolt, position.setup);
}

namespace end_to_end_positions {

namespace {

// Stirrups at the edge c1,1 = 100 mm of a 300 mm slab under a single load of 1 kN tension and
// `shear` kN across the channel towards that edge, with a 12 mm edge bar.
std::function<void(TPosition&)> ShearStirrupsAtEdge(TBemessungsvorschrift rules,
                                                    TReinforcementTypeShearZulage kind, double spacing,
                                                    double shear) {
    // Captures by value, since the function is kept in a static position and called long after the
    // arguments are gone. The lengths and forces are plain mm and kN without conversion, so it
    // suits the metric modes only.
    return [=](TPosition& p) {
        p.Channel().SetLaenge(1000);
        p.Geometry().SetBetondicke(300);
        p.Geometry().SetHasC1_1(true);
        p.Geometry().SetC1_1Schiene(100);
        TReinforcementShear& r = p.ReinforcementShear();
        r.SetBemessungsvorschrift(rules);
        r.SetHasZulage(true);
        r.SetTypZulage(kind);
        r.SetTypeStabHaken(rtsHaken);
        r.Setds(12);
        r.Seta(spacing);
        r.SetHasRandstab(true);
        r.Setdsl(12);
        SingleLoad(p).SetNdesign(1);
        SingleLoad(p).SetVydesign(shear);
    };
}

}  // namespace

// The position is built at the first call and lives until the program ends, so the reference stays
// valid and does not depend on the order in which other files' globals are set up. Rail and bolt
// are left out here and take the defaults of TEndToEndPosition.
const TEndToEndPosition& EuropeShearReinforcementGoverns() {
    static const TEndToEndPosition position{"europe-shear-reinforcement-governs", pmEurope,
                                            ShearStirrupsAtEdge(bvCEN, rtbZulage, 100, 6)};
    return position;
}

const TEndToEndPosition& EuropeEdgeStirrupsGovern() {
    // Compared with the CEN position above, the spacing drops from 100 to 60 mm and the shear
    // rises from 6 to 9 kN.
    static const TEndToEndPosition position{"europe-edge-stirrups-govern", pmEurope,
                                            ShearStirrupsAtEdge(bvETAG, rtbRegular, 60, 9)};
    return position;
}

const TEndToEndPosition& USMetricAnchorReinforcement() {
    static const TEndToEndPosition position{"us-metric-anchor-reinforcement", pmUSA_metric,
                                            ShearStirrupsAtEdge(bvETAG, rtbRegular, 100, 6)};
    return position;
}

const TEndToEndPosition& EuropeTensionReinforcementGoverns() {
    // Tension outweighs shear by far, 50 kN against 2 kN, in an 800 mm slab of C16/20. The large
    // rail and bolt are named because the defaults would otherwise be used.
    static const TEndToEndPosition position{"europe-tension-reinforcement-governs", pmEurope,
                                            [](TPosition& p) {
                                                p.Channel().SetLaenge(1000);
                                                p.Geometry().SetBetondicke(800);
                                                p.Geometry().SetHasC1_1(true);
                                                p.Geometry().SetC1_1Schiene(100);
                                                p.Material().SetBetonguete(bgC16_20);
                                                TReinforcementTension& t = p.ReinforcementTension();
                                                t.SetTyp(rttZulage);
                                                t.SetAnzahlProBolzen(2);
                                                t.Setds(12);
                                                t.Setfyk(500);
                                                SingleLoad(p).SetNdesign(50);
                                                SingleLoad(p).SetVydesign(2);
                                            },
                                            kLargeRailGUID, kLargeBoltGUID};
    return position;
}

}  // namespace end_to_end_positions

TReportFolder::TReportFolder() {
    std::random_device rd;
    // Two random numbers in the name make it unlikely that tests running at the same time share a
    // folder.
    dir_ = fs::temp_directory_path() / ("ankorade-report-e2e-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_);
}

TReportFolder::~TReportFolder() {
    // With an error_code remove_all does not throw for a file it cannot delete; an exception
    // leaving a destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

int PrintReport(const fs::path& project, const fs::path& pdf, const std::string& type,
                const std::string& language, const fs::path& rtf, long position) {
    std::vector<std::string> words = {
        "report-pdf", project.string(),        pdf.string(), "--type", type, "--language", language,
        "--position", std::to_string(position)};
    // This has to come before the pointers are collected: growing `words` may move its strings and
    // leave the entries of `argv` dangling.
    if (!rtf.empty()) words.insert(words.end(), {"--rtf", rtf.string()});
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    TReportPdfOptions options;
    // Stays -1 unless the parser or the writer puts its own code here. When the parser returns
    // false nothing is written, and the code it left is returned.
    int code = -1;
    if (ParseReportPdfArgs(static_cast<int>(argv.size()), argv.data(), options, code))
        code = WriteReportPdf(options, {});
    return code;
}

fs::path TReportFolder::WriteReport(TProject& project, const std::string& type, const std::string& language,
                                    const fs::path& rtf) const {
    const fs::path file = dir_ / "project.wqx";
    // Type and language name the PDF, as in "long-GBR.pdf", so different reports can sit side by
    // side in one folder. The project file has one fixed name and is written anew for each report.
    const fs::path pdf = dir_ / (type + "-" + language + ".pdf");
    if (!project.SaveToFile(file.string())) return {};
    const int code = PrintReport(file, pdf, type, language, rtf);
    // EXPECT records the failure but lets the function go on, so the caller gets an empty path
    // instead of a PDF that may be incomplete.
    EXPECT_EQ(code, 0) << "report-pdf's steps for the " << type << " report in " << language
                       << " (the reason is printed above)";
    return code == 0 ? pdf : fs::path();
}

std::string PdfText(const fs::path& pdf, bool layout) {
    int code = -1;
    const std::string text =
        Shell(std::string("pdftotext ") + (layout ? "-layout " : "") + "'" + pdf.string() + "' -", code);
    EXPECT_EQ(code, 0) << text;
    return code == 0 ? text : "";
}

std::string TReportFolder::ReportText(TProject& project, const std::string& type, const std::string& language,
                                      bool layout) const {
    const fs::path pdf = WriteReport(project, type, language);
    // An empty path means a step has already failed, so pdftotext is not started for it.
    return pdf.empty() ? "" : PdfText(pdf, layout);
}
