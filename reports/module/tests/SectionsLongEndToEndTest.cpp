// End to end: a European position with supplementary tension reinforcement calculated by the real
// channel library, its long report written by report-pdf and read back with pdftotext. Every
// resistance ending a formula line and every utilisation row of the verification chapters must be
// a value the calculation stored for the governing anchor or load point (to the printed digits).
// The PDF and its page images stay in the build folder for a person to look at.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>

#include "CalcDriver.h"
#include "GetResources.h"
#include "NumberFormat.h"
#include "ReportTestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kBoltGUID = "{A202BBDE-7337-5BB2-9962-3969F5E97FB6}";  // TS XM 10 of the sample catalogue

std::string Shell(const std::string& command, int& code) {
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    const int status = pclose(pipe);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// Reads any stored value of a verification by its id, whatever its class.
struct TStoredValues : TNachweis {
    static bool Has(const TNachweis& n, int id) { return (n.*(&TStoredValues::HasValue))(id); }
    static double Get(const TNachweis& n, int id) { return (n.*(&TStoredValues::GetDouble))(id, 0.0); }
};

// Every stored value of a verification as the report may print it: as stored, Nm as kNcm, and
// the utilisation as a ratio.
void Collect(const TNachweis& n, std::set<std::string>& values, std::set<std::string>& ratios) {
    if (!n.NachweisGefuehrt()) return;
    for (int id = 100; id < 130; ++id) {
        if (!TStoredValues::Has(n, id)) continue;
        values.insert(FormatFixed(TStoredValues::Get(n, id), 2));
        values.insert(FormatFixed(TStoredValues::Get(n, id) / 10, 2));
    }
    ratios.insert(FormatFixed(n.Eta() / 100, 2));
}

TEST(LongReportEndToEnd, EuropeanWithSupplementaryReinforcementPrintsTheStoredResults) {
    TGetResources texts(lseng);
    TBoundTexts bound(texts);
    TReportCatalogue catalogue;

    TProject project;
    TPosition* p = project.Positions().NewPosition();
    p->Einstellungen().SetBemessungsverfahren(pmEurope);
    p->Channel().SetTyp(kReportRailGUID);
    p->Channel().SetScrew(kBoltGUID);
    p->Channel().SetChannelLength(clUser);
    p->Channel().SetLaenge(1000);
    p->Loads().SetLoadType(ltSingle);
    p->Loads().SetBemessungslasten(true);
    TLoad* load = static_cast<TLoadSingle*>(p->Loads().LoadList())->Load();
    load->SetNdesign(8);
    load->SetVydesign(2);
    p->Geometry().SetBetondicke(300);
    p->Reinforcement().SetVorhanden(true);
    p->Results().Clear();
    TResult* result = p->Results().NewResult();
    result->SetRailGUID(kReportRailGUID);
    result->SetScrewGUID(kBoltGUID);
    StoreResultEdgeDistances(*p, catalogue.rails);
    static std::mutex lock;
    TCalcOutcome outcome = RunCalcJob(PrepareCalcJob(*p, kCalcAllResults, ANKORADE_TEST_PROFILON), lock);
    ASSERT_EQ(ApplyCalcOutcome(*p, outcome), 0);

    // what the calculation stored for every anchor and load point of every load position
    std::set<std::string> values, ratios;
    TResult* stored = p->Results().Items(0);
    for (int i = 0; i < stored->Laststellungslist().Count(); ++i) {
        const auto* ls = dynamic_cast<const TLaststellungEU*>(stored->Laststellungslist().Items(i));
        ASSERT_NE(ls, nullptr);
        for (int k = 0; k < ls->Ankerlasten().Count(); ++k) {
            const auto* a = dynamic_cast<const TAnchorLoadEU*>(ls->Ankerlasten().Items(k));
            for (const TNachweis* n :
                 {(const TNachweis*)&a->ZugAnker(), (const TNachweis*)&a->ZugAnkerSchiene(),
                  (const TNachweis*)&a->ZugHerausziehen(), (const TNachweis*)&a->ZugBetonausbruch(),
                  (const TNachweis*)&a->ZugZusatzbewehrung(), (const TNachweis*)&a->ZugVerbundbewehrung(),
                  (const TNachweis*)&a->QuerXAnkerSchiene(), (const TNachweis*)&a->QuerYAnkerSchiene(),
                  (const TNachweis*)&a->QuerPryOut(), (const TNachweis*)&a->QuerBetonkantenbruch1_1(),
                  (const TNachweis*)&a->QuerBetonkantenbruch1_2(), (const TNachweis*)&a->QuerBetonkantenbruch2_1(),
                  (const TNachweis*)&a->QuerBetonkantenbruch2_2(), (const TNachweis*)&a->QuerZusatzbewehrung(),
                  (const TNachweis*)&a->QuerVerbundversagen(), (const TNachweis*)&a->QuerTolvar_Veda(),
                  (const TNachweis*)&a->QuerTolvar_Ved()})
                Collect(*n, values, ratios);
        }
        for (int k = 0; k < ls->Bemessungslasten().Count(); ++k) {
            const auto* d = dynamic_cast<const TDesignLoadEU*>(ls->Bemessungslasten().Items(k));
            for (const TNachweis* n :
                 {(const TNachweis*)&d->ZugProfilschenkel(), (const TNachweis*)&d->ZugSchraube(),
                  (const TNachweis*)&d->ZugBiegungSchiene(), (const TNachweis*)&d->QuerxSchraube(),
                  (const TNachweis*)&d->QuerySchraube(), (const TNachweis*)&d->QuerXProfilschenkel(),
                  (const TNachweis*)&d->QuerYProfilschenkel(), (const TNachweis*)&d->QuerxMitHebelarm(),
                  (const TNachweis*)&d->QuerYMitHebelarm()})
                Collect(*n, values, ratios);
        }
        const TInteraktionResultEU r = ls->GetInteraktion(p->ReinforcementShear().Bemessungsvorschrift(), true, 100);
        for (double v : {r.ValueAnchorBeton, r.ValueAnchorStahl, r.ValueLoadRail, r.ValueLoadScrew})
            ratios.insert(FormatFixed(v / 100, 2));
    }

    const fs::path dir = fs::path(ANKORADE_SCREENSHOT_DIR) / "long-report";
    fs::create_directories(dir);
    const fs::path file = dir / "europe-reinforced.wqx";
    const fs::path pdf = dir / "europe-reinforced-long.pdf";
    ASSERT_TRUE(project.SaveToFile(file.string()));
    int code = -1;
    const std::string tool =
        Shell(std::string(ANKORADE_REPORT_PDF) + " '" + file.string() + "' '" + pdf.string() + "' --type long", code);
    ASSERT_EQ(code, 0) << tool;
    const std::string text = Shell("pdftotext -layout '" + pdf.string() + "' -", code);
    ASSERT_EQ(code, 0) << text;
    Shell("pdftoppm -r 60 -png '" + pdf.string() + "' '" + (dir / "europe-reinforced-long").string() + "'", code);

    const size_t from = text.find("Steel failure");
    const size_t to = text.find("Summary of the calculations");
    ASSERT_NE(from, std::string::npos) << text;
    ASSERT_NE(to, std::string::npos) << text;
    const std::string chapters = text.substr(from, to - from);
    EXPECT_NE(chapters.find("Proof steel failure anchor"), std::string::npos) << chapters;

    // the last value of a resistance line, and the ratio of a utilisation row
    const std::regex resistance(R"(= (-?\d+\.\d\d) kN\s*$)");
    const std::regex utilisation(R"(= (\d+\.\d\d) (≤|>|≈) )");
    int resistances = 0, utilisations = 0;
    std::istringstream lines(chapters);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, resistance)) {
            ++resistances;
            EXPECT_TRUE(values.count(m[1].str())) << m[1].str() << " kN is no stored value: " << line;
        }
        if (std::regex_search(line, m, utilisation)) {
            ++utilisations;
            EXPECT_TRUE(ratios.count(m[1].str())) << m[1].str() << " is no stored utilisation: " << line;
        }
    }
    EXPECT_GE(resistances, 5) << chapters;
    EXPECT_GE(utilisations, 5) << chapters;
}

// The US imperial twin, for the tension chapter that the US printout has so far: every design
// strength ending a line and every utilisation row is a stored result.
TEST(LongReportEndToEnd, USImperialTensionChapterPrintsTheStoredResults) {
    TGetResources texts(lseng);
    TBoundTexts bound(texts);
    TReportCatalogue catalogue;

    TProject project;
    TPosition* p = project.Positions().NewPosition();
    p->Einstellungen().SetBemessungsverfahren(pmUSA_imperial);
    p->Channel().SetTyp(kReportRailGUID);
    p->Channel().SetScrew(kBoltGUID);
    p->Channel().SetChannelLength(clUser);
    p->Channel().SetLaenge(40);
    p->Loads().SetLoadType(ltSingle);
    p->Loads().SetBemessungslasten(true);
    TLoad* load = static_cast<TLoadSingle*>(p->Loads().LoadList())->Load();
    load->SetNdesign(600);
    load->SetVydesign(200);
    p->Geometry().SetBetondicke(12);
    p->Results().Clear();
    TResult* result = p->Results().NewResult();
    result->SetRailGUID(kReportRailGUID);
    result->SetScrewGUID(kBoltGUID);
    StoreResultEdgeDistances(*p, catalogue.rails);
    static std::mutex lock;
    TCalcOutcome outcome = RunCalcJob(PrepareCalcJob(*p, kCalcAllResults, ANKORADE_TEST_PROFILON), lock);
    ASSERT_EQ(ApplyCalcOutcome(*p, outcome), 0);

    std::set<std::string> values, ratios;
    TResult* stored = p->Results().Items(0);
    const auto collect = [&](const TNachweis& n) {
        if (!n.NachweisGefuehrt()) return;
        for (int id = 100; id < 130; ++id)
            if (TStoredValues::Has(n, id)) values.insert(FormatFixed(TStoredValues::Get(n, id), 0));
        ratios.insert(FormatFixed(n.Eta() / 100, 2));
    };
    for (int i = 0; i < stored->Laststellungslist().Count(); ++i) {
        const auto* ls = dynamic_cast<const TLaststellungUS*>(stored->Laststellungslist().Items(i));
        ASSERT_NE(ls, nullptr);
        for (int k = 0; k < ls->Ankerlasten().Count(); ++k) {
            const auto* a = dynamic_cast<const TAnchorLoadUS*>(ls->Ankerlasten().Items(k));
            for (const TNachweis* n : {(const TNachweis*)&a->ZugAnker(), (const TNachweis*)&a->ZugAnkerSchiene(),
                                       (const TNachweis*)&a->ZugHerausziehen(), (const TNachweis*)&a->ZugBetonausbruch(),
                                       (const TNachweis*)&a->ZugZusatzbewehrung(),
                                       (const TNachweis*)&a->ZugVerbundbewehrung(),
                                       // the shear chapter prints its values in the same way
                                       (const TNachweis*)&a->QuerYAnker1(), (const TNachweis*)&a->QuerYAnker2(),
                                       (const TNachweis*)&a->QuerXAnker1(), (const TNachweis*)&a->QuerXAnker2(),
                                       (const TNachweis*)&a->QuerYAnkerSchiene1(),
                                       (const TNachweis*)&a->QuerYAnkerSchiene2(),
                                       (const TNachweis*)&a->QuerXAnkerSchiene1(),
                                       (const TNachweis*)&a->QuerXAnkerSchiene2(), (const TNachweis*)&a->QuerPryOut(),
                                       (const TNachweis*)&a->QuerBetonkantenbruch1_1(),
                                       (const TNachweis*)&a->QuerBetonkantenbruch1_2(),
                                       (const TNachweis*)&a->QuerBetonkantenbruch2_1(),
                                       (const TNachweis*)&a->QuerBetonkantenbruch2_2()})
                collect(*n);
        }
        for (int k = 0; k < ls->Bemessungslasten().Count(); ++k) {
            const auto* d = dynamic_cast<const TDesignLoadUS*>(ls->Bemessungslasten().Items(k));
            for (const TNachweis* n : {(const TNachweis*)&d->ZugProfilschenkel(), (const TNachweis*)&d->ZugSchraube(),
                                       (const TNachweis*)&d->ZugBiegungSchiene(),
                                       (const TNachweis*)&d->QuerYProfilschenkel1(),
                                       (const TNachweis*)&d->QuerYProfilschenkel2(),
                                       (const TNachweis*)&d->QuerXProfilschenkel1(),
                                       (const TNachweis*)&d->QuerXProfilschenkel2(),
                                       (const TNachweis*)&d->QuerySchraube(), (const TNachweis*)&d->QuerxSchraube()})
                collect(*n);
        }
    }

    const fs::path dir = fs::path(ANKORADE_SCREENSHOT_DIR) / "long-report";
    fs::create_directories(dir);
    const fs::path file = dir / "us-imperial.wqx";
    const fs::path pdf = dir / "us-imperial-long.pdf";
    ASSERT_TRUE(project.SaveToFile(file.string()));
    int code = -1;
    const std::string tool =
        Shell(std::string(ANKORADE_REPORT_PDF) + " '" + file.string() + "' '" + pdf.string() + "' --type long", code);
    ASSERT_EQ(code, 0) << tool;
    const std::string text = Shell("pdftotext -layout '" + pdf.string() + "' -", code);
    ASSERT_EQ(code, 0) << text;
    Shell("pdftoppm -r 60 -png '" + pdf.string() + "' '" + (dir / "us-imperial-long").string() + "'", code);

    const size_t from = text.find("Tension Loads (AC232");
    // tension and shear chapters; the interaction lines print the interaction record, not a verification
    size_t to = text.find("Combined Tension and Shear Loads");
    if (to == std::string::npos) to = text.find("Summary of the calculations");
    ASSERT_NE(from, std::string::npos) << text;
    ASSERT_NE(to, std::string::npos) << text;
    ASSERT_NE(text.find("Shear Loads (AC232", from), std::string::npos) << text;
    const std::string chapter = text.substr(from, to - from);
    const std::regex strength(R"(= (-?\d+) (lbs|lb-in)\s*$)");
    const std::regex utilisation(R"(= (\d+\.\d\d) (≤|>|≈) )");
    int strengths = 0, utilisations = 0;
    std::istringstream lines(chapter);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, strength)) {
            ++strengths;
            EXPECT_TRUE(values.count(m[1].str())) << m[1].str() << " is no stored value: " << line;
        }
        if (std::regex_search(line, m, utilisation)) {
            ++utilisations;
            EXPECT_TRUE(ratios.count(m[1].str())) << m[1].str() << " is no stored utilisation: " << line;
        }
    }
    EXPECT_GE(strengths, 5) << chapter;
    EXPECT_GE(utilisations, 5) << chapter;
}

}  // namespace
