// A report prints only inputs that were entered and results calculated for them: report-pdf
// calculates the chosen channel afresh, and refuses a file whose stored results belong to other
// inputs. The sweep flips one bit of a saved project at a time and reads every flip that still
// loads the way report-pdf does: no report may say "All proofs are okay" above a row whose action
// exceeds its resistance, and every flip that is printed holds the inputs, the header and the
// position's name that were saved.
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

#include "EndToEndSupport.h"
#include "GetResources.h"
#include "InputDigest.h"
#include "PrintedValuesDigest.h"
#include "PropertyLists.h"
#include "ReportRecalculation.h"
#include "ReportTestSupport.h"
#include "ShellRun.h"
#include "ToolProject.h"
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
    TToolRun ReportPdf(const fs::path& file, const std::string& options = "--type short") {
        const fs::path pdf = dir_ / "report.pdf";
        fs::remove(pdf);
        TToolRun run;
        const std::string none = (dir_ / "none.json").string();
        const TShellRun tool =
            RunShell("ANKORADE_USER_OPTIONS='" + none + "' ANKORADE_MACHINE_OPTIONS='" + none + "' '" +
                     ANKORADE_REPORT_PDF + "' '" + file.string() + "' '" + pdf.string() + "' " + options);
        run.code = tool.code;
        run.output = tool.output;
        if (fs::exists(pdf)) run.text = RunShell("pdftotext -layout '" + pdf.string() + "' -").output;
        return run;
    }

    TGetResources texts_{lseng};
    TBoundTexts bound_{texts_};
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
                   // a position without results is never told that its results do not belong
                   {"The inputs of position A-1 are not those stored with it"},
                   {"stored results"}},
        // The results' first-version digests still match: the previous version changes a bolt so,
        // and damage to the bolt alone looks the same. Either way the stored results are not
        // printed: the report is calculated afresh with the bolt the file names and says so, never
        // with the other's resistance (N_Rd,s = 67.4 kN / 1.5 = 44.93 kN, not 23.2 / 2.0 = 11.60).
        DamageCase{"bolt_changed_after_the_calculation",
                   [](TPosition& p) { p.Channel().SetScrew(kOtherBoltGUID); },
                   0,
                   {"TS-XR M12", "44.93 kN"},
                   {"TS-XR M10", "11.60 kN"}},
        // Damage to the bolt alone that would pass for the previous version's choice but names no
        // bolt of the catalogue as it spells it (one flipped bit changes a letter's case), or takes
        // the bolt's value out (a program writes no bolt as an empty one).
        DamageCase{"bolt_guid_in_another_letter_case",
                   [](TPosition& p) { p.Channel().SetScrew("{6203fA86-F192-5852-905D-43C483E670EA}"); },
                   7,
                   {kNotTheirInputs},
                   {}},
        DamageCase{"bolt_value_taken_out",
                   [](TPosition& p) { p.Channel().UO()->ShortProps()->Remove_ByID(4); },
                   7,
                   {kNotTheirInputs},
                   {}},
        // The refusal names the position by its place where its name is empty (and the name
        // changed since the save is a reason of its own).
        DamageCase{"load_raised_in_a_position_whose_name_went",
                   [](TPosition& p) {
                       p.SetNumber("");
                       SingleLoad(p).SetNdesign(30);
                   },
                   7,
                   {"The name of position no. 1 is not the one stored",
                    "The stored results of position no. 1 do not belong to the inputs"},
                   {"position  "}},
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
                   {"TS-XR M10", "11.60 kN"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- what the papers print beside the design -----------------------------------------------------

// The saved project's header or the position's own values changed as damage would change them,
// written without new digests: report-pdf refuses with the reason. An edit the program saved
// prints.
struct PrintedValueCase {
    const char* name;
    std::function<void(TProject&)> change;
    bool savedByTheProgram;
    int code;
    const char* says;  // in the refusal, or in the report printed
};

class PrintedValue : public StaleResults, public testing::WithParamInterface<PrintedValueCase> {};

TEST_P(PrintedValue, IsRefusedUnlessTheProgramSavedIt) {
    const PrintedValueCase& c = GetParam();
    project_.SetBearbeiter("J. Smit");
    position_->SetAnzahl(3);
    const fs::path file = dir_ / "printed.wqx";
    ASSERT_TRUE(project_.SaveToFile(file.string()));
    TProject read;
    ASSERT_TRUE(read.LoadFromFile(file.string()));
    c.change(read);
    ASSERT_TRUE(c.savedByTheProgram ? read.SaveToFile(file.string())
                                    : read.UL()->SaveTo_File(file.string(), true, u"", false, 0));

    const TToolRun run = ReportPdf(file, "--type parts");
    EXPECT_EQ(run.code, c.code) << run.output;
    EXPECT_NE((c.code == 0 ? run.text : run.output).find(c.says), std::string::npos)
        << run.output << run.text;
    if (c.code != 0) EXPECT_TRUE(run.text.empty());
}

constexpr const char* kQuantityNotSaved = "The quantity of position A-1 is not the one stored";

INSTANTIATE_TEST_SUITE_P(
    Values, PrintedValue,
    testing::Values(
        PrintedValueCase{"quantity_3_read_as_30", [](TProject& p) { p.Positions().First()->SetAnzahl(30); },
                         false, 7, kQuantityNotSaved},
        PrintedValueCase{"a_channel_guid_as_the_name",
                         [](TProject& p) { p.Positions().First()->SetNumber(kReportRailGUID); }, false, 7,
                         "The name of position no. 1 is not the one stored"},
        PrintedValueCase{
            "the_file_name_as_responsible", [](TProject& p) { p.SetBearbeiter("printed.wqx"); }, false, 7,
            "The project header (construction project, construction member, address or responsible)"},
        // The parts list names every position: another's quantity counts as well.
        PrintedValueCase{"another_positions_quantity",
                         [](TProject& p) {
                             TPosition* other = p.Positions().NewPosition();
                             other->SetNumber("B-2");
                             StampPrintedValuesDigests(p);  // as saved with it
                             other->SetAnzahl(20);
                         },
                         false, 7, "The quantity of position B-2 is not the one stored"},
        PrintedValueCase{"quantity_30_saved_by_the_program",
                         [](TProject& p) { p.Positions().First()->SetAnzahl(30); }, true, 0, "30 VC 38/17"},
        PrintedValueCase{"renamed_by_the_program",
                         [](TProject& p) { p.Positions().First()->SetNumber("A-1 east"); }, true, 0,
                         "A-1 east"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- files the previous version changed ---------------------------------------------------------

// Files written by the previous version's own code from a project this version saved
// (model/tests/data/README.md): each is read as changed by that version, its position calculated
// afresh and printed with a word why, never refused as damaged; a position it did not change
// prints without the word.
struct PreviousVersionCase {
    const char* name;
    const char* file;
    int position;
    bool changed;
    std::vector<const char*> says;    // in the report
    std::vector<const char*> absent;  // not in the report
};

class PreviousVersionFile : public StaleResults, public testing::WithParamInterface<PreviousVersionCase> {};

TEST_P(PreviousVersionFile, IsCalculatedAfreshAndPrinted) {
    const PreviousVersionCase& c = GetParam();
    const TToolRun run = ReportPdf(std::string(ANKORADE_MODEL_TEST_DATA) + c.file,
                                   "--type long --position " + std::to_string(c.position));
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(run.output.find("an earlier version of the program") != std::string::npos, c.changed)
        << run.output;
    // Never called a damaged file (a position the previous version left without results is told that
    // its check value may be what changed).
    EXPECT_EQ(run.output.find("the file is damaged"), std::string::npos) << run.output;
    for (const char* text : c.says)
        EXPECT_NE(run.text.find(text), std::string::npos) << text << "\n" << run.text;
    for (const char* text : c.absent)
        EXPECT_EQ(run.text.find(text), std::string::npos) << text << "\n" << run.text;
}

// A position saved without results that the previous version edited keeps nothing but its changed
// inputs, as damage would: refused for its inputs, never for results it does not hold.
TEST_F(StaleResults, APositionWithoutResultsThePreviousVersionEditedIsRefusedForItsInputs) {
    const TToolRun run =
        ReportPdf(std::string(ANKORADE_MODEL_TEST_DATA) + "previous-version-uncalculated-position-edited.wqx",
                  "--position 2");
    EXPECT_EQ(run.code, 7) << run.output;
    EXPECT_NE(run.output.find("The inputs of position B-2 are not those stored with it"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("stored results"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Files, PreviousVersionFile,
    testing::Values(
        // Its bolt re-chosen (results kept by that version): verified with the bolt it names,
        // N_Rd,s = 67.4 kN / 1.5 = 44.93 kN, not the saved one's 23.2 kN / 2.0 = 11.60 kN.
        PreviousVersionCase{"bolt_rechosen",
                            "previous-version-bolt-rechosen.wqx",
                            1,
                            true,
                            {"TS-XR M12", "44.93 kN"},
                            {"TS-XT M10", "11.60 kN"}},
        PreviousVersionCase{
            "bolt_rechosen_other_position", "previous-version-bolt-rechosen.wqx", 2, false, {}, {}},
        // A load raised from 3 to 4 kN (results dropped by that version): the tension printed is
        // the new one.
        PreviousVersionCase{"load_edited", "previous-version-load-edited.wqx", 1, true, {"4.00 kN"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a bolt the channel does not take ------------------------------------------------------------

// A file whose position names a bolt the catalogue never joins to its channel (from elsewhere, or
// from a catalogue that has since withdrawn the connection) would be calculated with it and printed
// as verified: no paper verifies or orders it. Every kind for its position is refused naming
// position, bolt and channel; the parts list and the tender texts order every position's bolt, so
// they are refused whichever position they are asked for, while the report of a position whose
// bolt fits prints. A bolt without values under fire is not admitted under fire either.
struct InadmissibleBoltCase {
    const char* name;
    std::function<void(TProject&)> change;
    const char* options;
    int code;
    const char* says;  // in the refusal, or in the report printed
};

// TS-XT M10 x 30, which the catalogue joins to VC 28/15 only; TS-XR M12 x 60 zp 8.8, joined to VC
// 38/17, without resistances under fire.
constexpr const char* kUnjoinedBoltGUID = "{A202BBDE-7337-5BB2-9962-3969F5E97FB6}";
constexpr const char* kNoFireValuesBoltGUID = "{7573D363-B714-505A-AC1E-AB93F81BF41D}";
constexpr const char* kA1Unjoined =
    "Position A-1: the bolt \"TS-XT M10 x 30, zp 4.6\" is not joined to the channel \"VC 38/17-hdg\" in the "
    "bolt connection catalogue. No report is made";

void UnjoinedBoltOnA1(TProject& p) { p.Positions().First()->Channel().SetScrew(kUnjoinedBoltGUID); }
void UnjoinedBoltOnB2(TProject& p) {
    TPosition* other = p.Positions().NewPosition();
    other->SetNumber("B-2");
    other->Channel().SetScrew(kUnjoinedBoltGUID);
}

class InadmissibleBolt : public StaleResults, public testing::WithParamInterface<InadmissibleBoltCase> {};

TEST_P(InadmissibleBolt, IsNeitherVerifiedNorOrdered) {
    const InadmissibleBoltCase& c = GetParam();
    c.change(project_);
    const fs::path file = dir_ / "bolt.wqx";
    ASSERT_TRUE(project_.SaveToFile(file.string()));

    const TToolRun run = ReportPdf(file, c.options);
    EXPECT_EQ(run.code, c.code) << run.output;
    EXPECT_NE((c.code == 0 ? run.text : run.output).find(c.says), std::string::npos)
        << run.output << run.text;
    if (c.code != 0) {
        EXPECT_TRUE(run.text.empty());
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Papers, InadmissibleBolt,
    testing::Values(
        InadmissibleBoltCase{"short", UnjoinedBoltOnA1, "--type short", 7, kA1Unjoined},
        InadmissibleBoltCase{"long", UnjoinedBoltOnA1, "--type long", 7, kA1Unjoined},
        InadmissibleBoltCase{"parts", UnjoinedBoltOnA1, "--type parts", 7, kA1Unjoined},
        InadmissibleBoltCase{"tender", UnjoinedBoltOnA1, "--type tender", 7, kA1Unjoined},
        InadmissibleBoltCase{"parts_of_another_position", UnjoinedBoltOnB2, "--type parts --position 1", 7,
                             "Position B-2: the bolt \"TS-XT M10 x 30, zp 4.6\" is not joined"},
        InadmissibleBoltCase{"tender_of_another_position", UnjoinedBoltOnB2, "--type tender --position 1", 7,
                             "Position B-2: the bolt \"TS-XT M10 x 30, zp 4.6\" is not joined"},
        InadmissibleBoltCase{"short_of_a_position_whose_bolt_fits", UnjoinedBoltOnB2,
                             "--type short --position 1", 0, "TS-XR M10 x 30, hdg 4.6"},
        InadmissibleBoltCase{
            "fire_bolt_without_values_under_fire",
            [](TProject& p) {
                TPosition& a1 = *p.Positions().First();
                a1.Loads().SetFeuerwiderstandsdauer(fwdR30);
                a1.Channel().SetScrew(kNoFireValuesBoltGUID);
            },
            "--type short", 7,
            "Position A-1: the bolt \"TS-XR M12 x 60, zp 8.8\" in the channel \"VC 38/17-hdg\" has "
            "no resistances under fire"}),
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

struct TSweepFigures {
    int flips = 0, notLoaded = 0, refused = 0, printed = 0, printedOK = 0, okAboveExcess = 0, otherInputs = 0,
        otherValues = 0, changedElsewhere = 0;
};

// What the short report prints beside the design, one line each: the header's construction
// project, address, responsible and member, and the position's name (the date it prints is the
// day's, the project number, file name and quantity it does not print).
std::string PrintedValuesOf(const TProject& project, const TPosition& position) {
    return project.Bauvorhaben() + "\n" + project.Anschrift() + "\n" + project.Bearbeiter() + "\n" +
           project.Bauteil() + "\n" + position.Number();
}

TEST_F(StaleResults, BitFlipsNeverPrintOKAboveARowBeyondItsResistance) {
    project_.SetBauvorhaben("Hall 4");
    project_.SetBearbeiter("J. Smit");
    project_.SetDatum(46000.5);
    position_->SetAnzahl(3);
    const fs::path file = dir_ / "calculated.wqx";
    ASSERT_TRUE(project_.SaveToFile(file.string()));
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty());

    const char* all = std::getenv("ANKORADE_FLIP_SWEEP");
    const size_t flips = all && std::string(all) == "all" ? bytes.size() : std::min<size_t>(48, bytes.size());
    TSweepFigures figures;
    const std::string saved = InputDigest(*position_);
    TProject savedProject;
    ASSERT_TRUE(savedProject.LoadFromFile(file.string()));
    const std::string savedValues = PrintedValuesOf(savedProject, *savedProject.Positions().First());
    const fs::path flipped = dir_ / "flipped.wqx";
    for (size_t k = 0; k < flips; ++k) {
        const size_t at = k * bytes.size() / flips;
        std::vector<char> damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ (1 << (k % 8)));
        std::ofstream(flipped, std::ios::binary).write(damaged.data(), static_cast<std::streamsize>(damaged.size()));
        ++figures.flips;
        // as report-pdf reads a file: the stored data first, then the calculation
        TToolProject tool;
        if (!tool.Open(flipped.string(), 1)) {
            ++figures.notLoaded;
            continue;
        }
        ASSERT_TRUE(tool.LoadCatalogues(true)) << tool.Failure().why;
        TProject& project = tool.Project();
        TPosition& p = tool.Position();
        const std::string read = DigestOfPartsRead(p);
        const std::string values = PrintedValuesOf(project, p);
        const bool changedElsewhere = tool.ChangedByEarlierVersion();
        if (!tool.RefusalOfStoredData(TPaper::PositionReport).empty()) {
            ++figures.refused;
            continue;
        }
        tool.FollowProductMode();
        if (!RecalculateForReport(p, {&tool.Rails(), tool.Lengths(), &tool.Screws(), tool.Connections()},
                                  ANKORADE_TEST_PROFILON)
                 .empty()) {
            ++figures.refused;
            continue;
        }
        if (changedElsewhere) ++figures.changedElsewhere;
        if (read != saved) {
            ++figures.otherInputs;
            ADD_FAILURE() << "byte " << at << " bit " << k % 8 << ": printed for inputs that were not saved"
                          << (changedElsewhere ? " (read as changed by the previous version)" : "");
        }
        if (values != savedValues) {
            ++figures.otherValues;
            ADD_FAILURE() << "byte " << at << " bit " << k % 8
                          << ": printed a header or position that was not saved:\n"
                          << values;
        }
        TdataModulReport module;
        module.UpdateReport(project, p, &tool.Rails(), &tool.Screws(), tool.Lengths());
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
              << figures.okAboveExcess << ", inputs not those saved " << figures.otherInputs
              << ", header or position values not those saved " << figures.otherValues
              << ", read as changed by the previous version " << figures.changedElsewhere << ")\n";
    EXPECT_EQ(figures.okAboveExcess, 0);
    EXPECT_EQ(figures.otherInputs, 0);
    EXPECT_EQ(figures.otherValues, 0);
    EXPECT_EQ(figures.flips, figures.notLoaded + figures.refused + figures.printed);
}

}  // namespace

}  // namespace stale_results_test
