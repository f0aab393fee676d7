#include "EndToEndSupport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <random>

#include "CalcDriver.h"
#include "ShellRun.h"

namespace fs = std::filesystem;

std::string Shell(const std::string& command, int& code) {
    TShellRun run = RunShell(command);
    code = run.code;
    return std::move(run.output);
}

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
    const size_t next = squeezed.find("Proof ", at + title.size());
    return squeezed.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

TLoad& SingleLoad(TPosition& p) { return *static_cast<TLoadSingle*>(p.Loads().LoadList())->Load(); }

std::function<void(TPosition&)> Bracket(TChannelPosition kind, bool imperial,
                                        std::initializer_list<double> bolts) {
    const std::vector<double> places(bolts);
    return [kind, imperial, places](TPosition& p) {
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
        b.SetN((kind == cpFrontFaceBracket ? 4 : -4) * kN);
        b.SetVz(2 * kN);
    };
}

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
    p->Results().Clear();
    TResult* result = p->Results().NewResult();
    result->SetRailGUID(rail);
    result->SetScrewGUID(bolt);
    StoreResultEdgeDistances(*p, catalogue.rails);
    static std::mutex lock;
    TCalcOutcome outcome = RunCalcJob(PrepareCalcJob(*p, kCalcAllResults, ANKORADE_TEST_PROFILON), lock);
    return ApplyCalcOutcome(*p, outcome);
}

TReportFolder::TReportFolder() {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("ankorade-report-e2e-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_);
}

TReportFolder::~TReportFolder() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

fs::path TReportFolder::WriteReport(TProject& project, const std::string& type, const std::string& language,
                                    const std::string& options) const {
    const fs::path file = dir_ / "project.wqx";
    const fs::path pdf = dir_ / (type + "-" + language + ".pdf");
    if (!project.SaveToFile(file.string())) return {};
    int code = -1;
    const std::string tool =
        Shell(std::string("'") + ANKORADE_REPORT_PDF + "' '" + file.string() + "' '" + pdf.string() +
                  "' --type " + type + " --language " + language + " " + options,
              code);
    EXPECT_EQ(code, 0) << tool;
    return code == 0 ? pdf : fs::path();
}

std::string TReportFolder::ReportText(TProject& project, const std::string& type, const std::string& language,
                                      bool layout) const {
    const fs::path pdf = WriteReport(project, type, language);
    if (pdf.empty()) return "";
    int code = -1;
    const std::string text =
        Shell(std::string("pdftotext ") + (layout ? "-layout " : "") + "'" + pdf.string() + "' -", code);
    EXPECT_EQ(code, 0) << text;
    return code == 0 ? text : "";
}
