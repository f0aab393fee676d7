// A report prints only inputs that were entered and results calculated for them: report-pdf
// calculates the chosen channel afresh, and refuses a file whose stored results belong to other
// inputs. The sweep flips one bit of a saved project at a time and reads every flip that still
// loads the way report-pdf does: no report may say "All proofs are okay" above a row whose action
// exceeds its resistance, and every flip that is printed holds the inputs that were saved.
//
// The sweep in CTest flips 48 bits spread over the file (about two seconds: each flip that still
// loads is calculated and laid out). The whole sweep, one flip per byte with the bit running
// 0..7, runs by hand: ANKORADE_FLIP_SWEEP=all build/bin/reports_tests
// --gtest_filter='StaleResults.BitFlip*'; it prints its figures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>
#include <regex>
#include <vector>

#include "CommonFolders.h"
#include "EndToEndSupport.h"
#include "GetResources.h"
#include "InputDigest.h"
#include "ReportRecalculation.h"
#include "ReportTestSupport.h"
#include "ShellRun.h"
#include "UniversalList.h"
#include "UniversalObject.h"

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
        ASSERT_EQ(CalculatePosition(project_, pmEurope, kReportRailGUID, kEndToEndBoltGUID,
                                    [](TPosition& p) {
                                        p.SetNumber("A-1");
                                        p.Channel().SetLaenge(1000);
                                        SingleLoad(p).SetNdesign(3);
                                        SingleLoad(p).SetVydesign(1);
                                        p.Geometry().SetBetondicke(300);
                                    }),
                  0);
        position_ = project_.Positions().Position(0);
        ASSERT_LT(position_->Results().Items(0)->GetMaxAuslastung(bvCEN, true, 100), 100);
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
    TProject read;
    ASSERT_TRUE(read.LoadFromFile(file.string()));
    SingleLoad(*read.Positions().First()).SetNdesign(30);
    ASSERT_TRUE(read.UL()->SaveTo_File(file.string(), true, u"", false, 0));  // no new digests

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

// ---- damaged files ------------------------------------------------------------------------------

// The saved project changed as damage or another program would change it, written without new
// digests; what report-pdf answers.
struct DamageCase {
    const char* name;
    std::function<void(TPosition&)> damage;
    int code;
    std::vector<const char*> says;    // in the one line of a refusal, or in the report printed
    std::vector<const char*> absent;  // not in the report printed
};

class DamagedFile : public StaleResults, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFile, IsRefusedOrPrintedForWhatItHolds) {
    const DamageCase& c = GetParam();
    const fs::path file = dir_ / "damaged.wqx";
    ASSERT_TRUE(project_.SaveToFile(file.string()));
    TProject read;
    ASSERT_TRUE(read.LoadFromFile(file.string()));
    c.damage(*read.Positions().First());
    ASSERT_TRUE(read.UL()->SaveTo_File(file.string(), true, u"", false, 0));  // no new digests

    const TToolRun run = ReportPdf(file);
    EXPECT_EQ(run.code, c.code) << run.output;
    const std::string& told = c.code == 0 ? run.text : run.output;
    for (const char* text : c.says) EXPECT_NE(told.find(text), std::string::npos) << text << "\n" << told;
    for (const char* text : c.absent) EXPECT_EQ(told.find(text), std::string::npos) << text << "\n" << told;
    if (c.code != 0) EXPECT_TRUE(run.text.empty());
}

constexpr const char* kNotTheirInputs = "The stored results of position A-1 do not belong to the inputs";
// TS-XR M12 8.8 of the sample catalogue, which also fits the channel.
constexpr const char* kOtherBoltGUID = "{CF19F143-440C-551B-98B6-06131127CFDD}";

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedFile,
    testing::Values(
        // The load moved and its shear gone, and the stored result's load positions with them.
        DamageCase{"load_moved_and_load_positions_lost",
                   [](TPosition& p) {
                       SingleLoad(p).Setx(150);
                       SingleLoad(p).SetVydesign(0);
                       p.Results().Items(0)->Clear();
                   },
                   7,
                   {kNotTheirInputs},
                   {}},
        DamageCase{"load_moved_and_results_lost",
                   [](TPosition& p) {
                       SingleLoad(p).Setx(150);
                       p.Results().Clear();
                   },
                   7,
                   {kNotTheirInputs},
                   {}},
        DamageCase{"bolt_changed_after_the_calculation",
                   [](TPosition& p) { p.Channel().SetScrew(kOtherBoltGUID); },
                   7,
                   {kNotTheirInputs},
                   {}},
        // The previous version's digests leave the bolt out: the file is calculated with the bolt
        // it names, and the report names that bolt alone and its resistance, N_Rd,s = N_Rk,s /
        // γ_Ms = 67.4 kN / 1.5 = 44.93 kN, not the other's 23.2 kN / 2.0 = 11.60 kN.
        DamageCase{"bolt_changed_in_a_file_of_the_previous_version",
                   [](TPosition& p) {
                       p.UO()->FreeAndNilRefList();
                       for (int i = 0; i < p.Results().Count(); ++i)
                           p.Results().Items(i)->SetInputDigestWithChoice("");
                       p.Channel().SetScrew(kOtherBoltGUID);
                   },
                   0,
                   {"TS-XR M12", "44.93 kN"},
                   {"TS-XT M10", "11.60 kN"}}),
    [](const auto& info) { return std::string(info.param.name); });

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

// The digest of the inputs as the program reads them: the parts a position knows, without the
// nodes a damaged file may add beside them (the digest itself covers every part a position holds).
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
    for (int i = parts.Count() - 1; i >= 0; --i)
        if (std::find(std::begin(kParts), std::end(kParts), parts.GetItem(i)->TypID()) == std::end(kParts))
            parts.Delete(i, true);
    return InputDigest(copy);
}

struct TSweepFigures {
    int flips = 0, notLoaded = 0, refused = 0, printed = 0, printedOK = 0, okAboveExcess = 0, otherInputs = 0;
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
    const std::string saved = InputDigest(*position_);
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
        // as report-pdf reads a file: the digests first, then the calculation
        const std::string read = DigestOfPartsRead(p);
        if (CheckResultsAgainstInputs(p) == TResultsAgainstInputs::Differ ||
            !RecalculateForReport(p, catalogues, ANKORADE_TEST_PROFILON).empty()) {
            ++figures.refused;
            continue;
        }
        if (read != saved) {
            ++figures.otherInputs;
            ADD_FAILURE() << "byte " << at << " bit " << k % 8 << ": printed for inputs that were not saved";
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
    std::cout << "bit flips " << figures.flips << " of " << bytes.size() << " bytes: not loaded "
              << figures.notLoaded << ", refused " << figures.refused << ", printed " << figures.printed
              << " (OK " << figures.printedOK << ", OK above a row beyond its resistance "
              << figures.okAboveExcess << ", inputs not those saved " << figures.otherInputs << ")\n";
    EXPECT_EQ(figures.okAboveExcess, 0);
    EXPECT_EQ(figures.otherInputs, 0);
    EXPECT_EQ(figures.flips, figures.notLoaded + figures.refused + figures.printed);
}

}  // namespace

}  // namespace stale_results_test
