// A report prints only results calculated for the inputs the position holds: report-pdf
// calculates the chosen channel afresh, and refuses a file whose stored results belong to other
// inputs. The sweep flips one bit of a saved project at a time and reads every flip that still
// loads the way report-pdf does: no report may say "All proofs are okay" above a row whose action
// exceeds its resistance.
//
// The sweep in CTest flips 48 bits spread over the file (about two seconds: each flip that still
// loads is calculated and laid out). The whole sweep, one flip per byte with the bit running
// 0..7, runs by hand: ANKORADE_FLIP_SWEEP=all build/bin/reports_tests
// --gtest_filter='StaleResults.BitFlip*'; it prints its figures.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <random>
#include <regex>

#include "CalcDriver.h"
#include "CommonFolders.h"
#include "EndToEndSupport.h"
#include "GetResources.h"
#include "InputDigest.h"
#include "ReportRecalculation.h"
#include "ReportTestSupport.h"
#include "ShellRun.h"
#include "UniversalList.h"

namespace stale_results_test {

namespace {

namespace fs = std::filesystem;

// A European position of 1000 mm under 3 kN tension and 1 kN shear, calculated by the real
// channel library with its bolt, well within its resistance (about 40 %).
class StaleResults : public testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("ankorade-stale-results-" + std::to_string(rd()));
        fs::create_directories(dir_);
        position_ = project_.Positions().NewPosition();
        TPosition& p = *position_;
        p.SetNumber("A-1");
        p.Channel().SetTyp(kReportRailGUID);
        p.Channel().SetScrew(kEndToEndBoltGUID);
        p.Channel().SetChannelLength(clUser);
        p.Channel().SetLaenge(1000);
        p.Loads().SetLoadType(ltSingle);
        p.Loads().SetBemessungslasten(true);
        SingleLoad(p).SetNdesign(3);
        SingleLoad(p).SetVydesign(1);
        p.Geometry().SetBetondicke(300);
        TResult* result = p.Results().NewResult();
        result->SetRailGUID(kReportRailGUID);
        result->SetScrewGUID(kEndToEndBoltGUID);
        StoreResultEdgeDistances(p, catalogue_.rails);
        static std::mutex lock;
        TCalcOutcome outcome = RunCalcJob(PrepareCalcJob(p, kCalcAllResults, ANKORADE_TEST_PROFILON), lock);
        ASSERT_EQ(ApplyCalcOutcome(p, outcome), 0);
        ASSERT_LT(p.Results().Items(0)->GetMaxAuslastung(bvCEN, true, 100), 100);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // report-pdf on file: its exit code and output, and the PDF's text when it wrote one.
    struct TToolRun {
        int code = -1;
        std::string output, text;
    };
    TToolRun ReportPdf(const fs::path& file) {
        const fs::path pdf = dir_ / "report.pdf";
        fs::remove(pdf);
        TToolRun run;
        const std::string none = (dir_ / "none.json").string();
        const TShellRun tool = RunShell("ANKORADE_USER_OPTIONS='" + none + "' ANKORADE_MACHINE_OPTIONS='" + none +
                                        "' '" + ANKORADE_REPORT_PDF + "' '" + file.string() + "' '" + pdf.string() +
                                        "' --type short");
        run.code = tool.code;
        run.output = tool.output;
        if (fs::exists(pdf)) run.text = RunShell("pdftotext -layout '" + pdf.string() + "' -").output;
        return run;
    }

    TGetResources texts_{lseng};
    TBoundTexts bound_{texts_};
    TReportCatalogue catalogue_;
    TProject project_;
    TPosition* position_ = nullptr;
    fs::path dir_;
};

// Saved by the program, the load is then raised tenfold by another program that does not
// calculate: the stored results no longer belong to the inputs, and the tool refuses to print.
TEST_F(StaleResults, ALoadRaisedAfterTheCalculationIsRefused) {
    const fs::path file = dir_ / "raised.wqx";
    ASSERT_TRUE(project_.SaveToFile(file.string()));
    SingleLoad(*position_).SetNdesign(30);
    ASSERT_TRUE(project_.UL()->SaveTo_File(file.string(), true, u"", false, 0));  // no new stamp

    const TToolRun run = ReportPdf(file);
    EXPECT_EQ(run.code, 7) << run.output;
    EXPECT_NE(run.output.find("The stored results of position A-1 do not belong to the inputs"), std::string::npos)
        << run.output;
    EXPECT_TRUE(run.text.empty());
}

// A file without digests (an older version wrote it) cannot be checked: the tool calculates the
// raised load afresh, and the report says what the new load gives, never the old "OK".
TEST_F(StaleResults, ALoadRaisedInAnOlderFileIsCalculatedAfresh) {
    SingleLoad(*position_).SetNdesign(30);
    SingleLoad(*position_).SetVydesign(10);
    const fs::path file = dir_ / "older.wqx";
    ASSERT_TRUE(project_.UL()->SaveTo_File(file.string(), true, u"", false, 0));

    const TToolRun run = ReportPdf(file);
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(run.text.find("All proofs are okay"), std::string::npos) << run.text;
    EXPECT_NE(run.text.find("Not all proofs are okay"), std::string::npos) << run.text;
}

// ---- the bit-flip sweep -------------------------------------------------------------------------

// The rows "symbol = action unit ≤|> symbol = resistance unit" of a report's text: true when some
// row's action exceeds its resistance.
bool SomeActionExceedsItsResistance(const std::string& text) {
    static const std::regex row(
        R"(= (-?[0-9]+(?:\.[0-9]+)?) (?:kN|lbs) (?:\xE2\x89\xA4|>) [^=\n]*= (-?[0-9]+(?:\.[0-9]+)?) (?:kN|lbs))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), row); it != std::sregex_iterator(); ++it)
        if (std::stod((*it)[1].str()) > std::stod((*it)[2].str())) return true;
    return false;
}

struct TSweepFigures {
    int flips = 0, notLoaded = 0, refused = 0, printed = 0, printedOK = 0, okAboveExcess = 0;
};

TEST_F(StaleResults, BitFlipsNeverPrintOKAboveARowBeyondItsResistance) {
    const fs::path file = dir_ / "calculated.wqx";
    ASSERT_TRUE(project_.SaveToFile(file.string()));
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty());
    TDBScrewConnectionlist connections;
    ASSERT_TRUE(connections.Initialize(GetDataDir() + kScrewConnectFileName));
    const TRecalculationCatalogues catalogues{&catalogue_.rails, &catalogue_.lengths, &catalogue_.screws,
                                              &connections};

    const char* all = std::getenv("ANKORADE_FLIP_SWEEP");
    const size_t flips = all && std::string(all) == "all" ? bytes.size() : std::min<size_t>(48, bytes.size());
    TSweepFigures figures;
    const fs::path flipped = dir_ / "flipped.wqx";
    for (size_t k = 0; k < flips; ++k) {
        const size_t at = k * bytes.size() / flips;
        std::vector<char> damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ (1 << (k % 8)));
        std::ofstream(flipped, std::ios::binary).write(damaged.data(), static_cast<std::streamsize>(damaged.size()));
        ++figures.flips;
        TProject project;
        if (!project.LoadFromFile(flipped.string()) || project.Positions().Count() == 0) {
            ++figures.notLoaded;
            continue;
        }
        TPosition& p = *project.Positions().First();
        catalogue_.rails.SetProductMode(p.ProductMode());
        catalogue_.screws.SetProductMode(p.ProductMode());
        connections.SetProductMode(p.ProductMode());
        if (!RecalculateForReport(p, catalogues, ANKORADE_TEST_PROFILON).empty()) {
            ++figures.refused;
            continue;
        }
        TdataModulReport module;
        module.UpdateReport(project, p, &catalogue_.rails, &catalogue_.screws, &catalogue_.lengths);
        module.SetReportType(rtKurz);
        const std::string text = DocumentText(module.Run());
        ++figures.printed;
        if (text.find("All proofs are okay") == std::string::npos) continue;
        ++figures.printedOK;
        if (SomeActionExceedsItsResistance(text)) {
            ++figures.okAboveExcess;
            ADD_FAILURE() << "byte " << at << " bit " << k % 8 << ": OK above a row beyond its resistance\n" << text;
        }
    }
    std::cout << "bit flips " << figures.flips << " of " << bytes.size() << " bytes: not loaded " << figures.notLoaded
              << ", refused " << figures.refused << ", printed " << figures.printed << " (OK "
              << figures.printedOK << ", OK above a row beyond its resistance " << figures.okAboveExcess << ")\n";
    EXPECT_EQ(figures.okAboveExcess, 0);
    EXPECT_EQ(figures.flips, figures.notLoaded + figures.refused + figures.printed);
}

}  // namespace

}  // namespace stale_results_test
