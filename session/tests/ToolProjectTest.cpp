// The first steps of the command-line tools: each failure with its exit code and its line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "CommonFolders.h"
#include "FileChecksum.h"
#include "GetResources.h"
#include "InterfaceTexts.h"
#include "ScopedTempFolder.h"
#include "ToolProject.h"
#include "UniErrors.h"
#include "UniversalList.h"

namespace tool_project_test {

namespace fs = std::filesystem;

namespace {

struct PositionNumberCase {
    const char* name;
    const char* text;
    bool accepted;
    long number;
};

class ToolPositionNumber : public ::testing::TestWithParam<PositionNumberCase> {};

TEST_P(ToolPositionNumber, IsAWholeNumberFromOne) {
    const PositionNumberCase& c = GetParam();
    long number = 0;
    EXPECT_EQ(ParseToolPositionNumber(c.text, number), c.accepted);
    if (c.accepted) EXPECT_EQ(number, c.number);
}

INSTANTIATE_TEST_SUITE_P(Texts, ToolPositionNumber,
                         ::testing::Values(PositionNumberCase{"one", "1", true, 1},
                                           PositionNumberCase{"twelve", "12", true, 12},
                                           PositionNumberCase{"zero", "0", false, 0},
                                           PositionNumberCase{"negative", "-2", false, 0},
                                           PositionNumberCase{"empty", "", false, 0},
                                           PositionNumberCase{"trailing_letters", "3a", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class ToolProjectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TProject project;
        project.Positions().NewPosition();
        ASSERT_TRUE(project.SaveToFile(Path("one.wqx")));
        std::ofstream(Path("garbage.wqx")) << "not a project";
    }
    std::string Path(const char* name) const { return (folder_.Path() / name).string(); }
    const TScopedTempFolder folder_{"ankorade-tool-project-test"};
};

TEST_F(ToolProjectTest, OpensAPositionOrSaysWhyNot) {
    struct Case {
        const char* name;
        std::string file;
        long number;
        int code;
        std::string why;  // the start of the line
    };
    const std::vector<Case> cases = {
        {"first position", Path("one.wqx"), 1, 0, ""},
        {"no such position", Path("one.wqx"), 2, kToolExitNoSuchPosition,
         "The project has no position 2: it holds 1."},
        {"missing file", Path("none.wqx"), 1, kToolExitProjectUnreadable,
         "Cannot read the project " + Path("none.wqx")},
        {"not a project", Path("garbage.wqx"), 1, kToolExitProjectUnreadable,
         "Cannot read the project " + Path("garbage.wqx")},
    };
    for (const Case& c : cases) {
        TToolProject tool;
        EXPECT_EQ(tool.Open(c.file, c.number), c.code == 0) << c.name;
        EXPECT_EQ(tool.Failure().code, c.code) << c.name;
        EXPECT_EQ(tool.Failure().why.rfind(c.why, 0), 0u) << c.name << ": " << tool.Failure().why;
        EXPECT_EQ(tool.Failure().why.find('\n'), std::string::npos) << c.name;
    }
}

// While a tool's project lives the framework's messages reach nobody; once it goes, the sink the
// program had installed before hears them again.
TEST_F(ToolProjectTest, BringsBackTheMessageSinkItReplaced) {
    std::vector<std::string> heard;
    const TUniListMessageSink before =
        SetUniListMessageSink([&heard](const std::string& msg, TMsgDlgType, unsigned, int) {
            heard.push_back(msg);
            return static_cast<int>(mrYes);
        });
    {
        TToolProject tool;
        EXPECT_FALSE(tool.Open(Path("garbage.wqx"), 1));
        EXPECT_EQ(ShowUniListMessage("while the tool lives", TMsgDlgType::mtError, mbOK), mrOk);
    }
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(ShowUniListMessage("after the tool", TMsgDlgType::mtError, mbOK), mrYes);
    EXPECT_EQ(heard, std::vector<std::string>{"after the tool"});
    SetUniListMessageSink(before);
}

TEST_F(ToolProjectTest, ReadsTheCataloguesOrNamesTheMissingOne) {
    TToolProject tool;
    ASSERT_TRUE(tool.Open(Path("one.wqx"), 1));
    ASSERT_TRUE(tool.LoadCatalogues(true));
    EXPECT_GT(tool.Rails().Objects().size(), 0u);
    EXPECT_GT(tool.Screws().Objects().size(), 0u);
    EXPECT_NE(tool.Lengths(), nullptr);
    EXPECT_NE(tool.Connections(), nullptr);

    ::setenv("ANKORADE_COMMON_DIR", folder_.Path().c_str(), 1);
    TToolProject without;
    const bool loaded = without.LoadCatalogues(false);
    ::unsetenv("ANKORADE_COMMON_DIR");
    EXPECT_FALSE(loaded);
    EXPECT_EQ(without.Failure().code, kToolExitCatalogueMissing);
    EXPECT_EQ(without.Failure().why.rfind("cannot read the channel catalogue ", 0), 0u)
        << without.Failure().why;
}

// Every file below a folder with its bytes, by its path relative to the folder.
std::map<std::string, std::string> ToolFolderSnapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), folder).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// A copy of the installed catalogues with one of them missing or damaged: the tool names that file
// and leaves the installation byte for byte as it was (no empty catalogue, no new checksum).
struct CatalogueFaultCase {
    const char* name;
    const char* file;
    bool withBolts;
    bool damaged;  // else missing (its checksum stays)
};

class ToolCatalogueFault : public ::testing::TestWithParam<CatalogueFaultCase> {
  protected:
    void SetUp() override {
        const fs::path data = folder_.Path() / "Vandrek" / "Data";
        fs::create_directories(data);
        for (const char* file :
             {kRailsFileName, kRailsLengthFileName, kScrewsFileName, kScrewConnectFileName}) {
            fs::copy_file(GetDataDir() + file, data / file);
            fs::copy_file(ChecksumFileOf(GetDataDir() + file), ChecksumFileOf(data / file));
        }
    }
    const TScopedTempFolder folder_{"ankorade-tool-catalogues"};
};

TEST_P(ToolCatalogueFault, IsNamedAndTheInstallationStaysAsItWas) {
    const CatalogueFaultCase& c = GetParam();
    const fs::path file = folder_.Path() / "Vandrek" / "Data" / c.file;
    if (c.damaged) {
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp(200);
        bytes.put('\x5A');
    } else {
        fs::remove(file);
    }
    const std::map<std::string, std::string> before = ToolFolderSnapshot(folder_.Path());

    ::setenv("ANKORADE_COMMON_DIR", folder_.Path().c_str(), 1);
    TToolProject tool;
    const bool loaded = tool.LoadCatalogues(c.withBolts);
    ::unsetenv("ANKORADE_COMMON_DIR");

    EXPECT_FALSE(loaded);
    EXPECT_EQ(tool.Failure().code, kToolExitCatalogueMissing);
    EXPECT_NE(tool.Failure().why.find(file.string()), std::string::npos) << tool.Failure().why;
    EXPECT_EQ(tool.Failure().why.find('\n'), std::string::npos) << tool.Failure().why;
    EXPECT_EQ(ToolFolderSnapshot(folder_.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Installations, ToolCatalogueFault,
    ::testing::Values(CatalogueFaultCase{"channels_missing", kRailsFileName, true, false},
                      CatalogueFaultCase{"lengths_missing", kRailsLengthFileName, true, false},
                      CatalogueFaultCase{"bolts_missing", kScrewsFileName, true, false},
                      CatalogueFaultCase{"connections_missing", kScrewConnectFileName, true, false},
                      CatalogueFaultCase{"lengths_missing_without_bolts", kRailsLengthFileName, false, false},
                      CatalogueFaultCase{"bolts_damaged", kScrewsFileName, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- what a paper refuses of a file -------------------------------------------------------------

// A project of three positions as the program saves it: a header, positions A-1, B-2 and C-3 of
// quantities 3, 2 and 1, each a 570 mm channel without results. The file is then changed as the
// previous version or damage changes it, without new digests: the previous version writes the
// name it saves under into the header, and the file it wrote is copied under another name, as
// an engineer copies a file. The tool reads the copy.
class StoredDataRefusal : public ::testing::Test {
  protected:
    void SetUp() override {
        TProject project;
        project.SetBauvorhaben("Hall 4");
        project.SetProjektNummer("2026-117");
        project.SetAnschrift("Harbour Road 12");
        project.SetBearbeiter("J. Smit");
        project.SetBauteil("Wall W2");
        for (const auto& [name, quantity] : {std::pair{"A-1", 3}, std::pair{"B-2", 2}, std::pair{"C-3", 1}}) {
            TPosition& position = *project.Positions().NewPosition();
            position.SetNumber(name);
            position.SetAnzahl(quantity);
            position.Channel().SetLaenge(570);
        }
        ASSERT_TRUE(project.SaveToFile(Path("saved.wqx")));
    }

    // The saved file changed, written as the previous version writes it, and copied.
    std::string Changed(const std::function<void(TProject&)>& change) const {
        TProject read;
        EXPECT_TRUE(read.LoadFromFile(Path("saved.wqx")));
        change(read);
        read.SetFileName("by-the-previous-version.wqx");
        EXPECT_TRUE(read.UL()->SaveTo_File(Path("by-the-previous-version.wqx"), true, u"", false, 0));
        fs::copy_file(Path("by-the-previous-version.wqx"), Path("copy.wqx"),
                      fs::copy_options::overwrite_existing);
        return Path("copy.wqx");
    }

    // What the tool says of the file for the paper of position number: empty when it prints it.
    static std::string Refusal(const std::string& file, long number, TPaper paper) {
        TToolProject tool;
        EXPECT_TRUE(tool.Open(file, number)) << tool.Failure().why;
        EXPECT_TRUE(tool.LoadCatalogues(paper != TPaper::Drawing)) << tool.Failure().why;
        return tool.RefusalOfStoredData(paper);
    }

    std::string Path(const char* name) const { return (folder_.Path() / name).string(); }
    const TScopedTempFolder folder_{"ankorade-stored-data-refusal"};
};

TPosition& PositionAt(TProject& project, int index) { return *project.Positions().Position(index); }

using Says = std::vector<const char*>;  // in the refusal; none: the paper is printed

struct PaperCase {
    const char* name;
    std::function<void(TProject&)> change;
    long position;
    Says report, parts, tender, drawing;
};

class StoredDataPapers : public StoredDataRefusal, public ::testing::WithParamInterface<PaperCase> {
  protected:
    TGetResources texts_{lseng};
    TTextBinding bound_{&texts_};
};

// Each paper is refused exactly where it prints what is not as saved, with every reason, each
// naming its position; the others print.
TEST_P(StoredDataPapers, AreRefusedOnlyForWhatTheyPrint) {
    const PaperCase& c = GetParam();
    const std::string file = Changed(c.change);
    const std::pair<TPaper, const Says*> papers[] = {{TPaper::PositionReport, &c.report},
                                                     {TPaper::PartsList, &c.parts},
                                                     {TPaper::TenderTexts, &c.tender},
                                                     {TPaper::Drawing, &c.drawing}};
    for (const auto& [paper, says] : papers) {
        SCOPED_TRACE(static_cast<int>(paper));
        const std::string refusal = Refusal(file, c.position, paper);
        EXPECT_EQ(refusal.empty(), says->empty()) << refusal;
        for (const char* text : *says)
            EXPECT_NE(refusal.find(text), std::string::npos) << text << "\n" << refusal;
        EXPECT_EQ(refusal.find('\n'), std::string::npos) << refusal;
    }
}

constexpr const char* kThirdInputs = "The inputs of position C-3 are not those stored with it";
constexpr const char* kThirdNoDrawing =
    "The inputs of position C-3 are not those stored with it: the file is damaged or was changed by another "
    "program, so no drawing is made.";
constexpr const char* kSecondName =
    "The name of position no. 2 is not the one stored with the file: an earlier version of the program "
    "changed "
    "it, or the file is damaged, so no report is made. Open the project in the program, check the name and "
    "save "
    "it again.";
constexpr const char* kSecondQuantity =
    "The quantity of position B-2 is not the one stored with the file: an earlier version of the program "
    "changed "
    "it, or the file is damaged, so no report is made.";
constexpr const char* kHeader =
    "The project header (construction project, construction member, address or responsible) is not the one "
    "stored with the file: an earlier version of the program changed it, or the file is damaged, so no "
    "report is "
    "made. Open the project in the program, check the header and save it again.";

INSTANTIATE_TEST_SUITE_P(
    Changes, StoredDataPapers,
    ::testing::Values(
        // Saved by the previous version under another name, and copied: the project as it was.
        PaperCase{"copied_as_it_was", [](TProject&) {}, 1, {}, {}, {}, {}},
        // Damage to the third position's channel (570 mm read as 1594): the listings print it.
        PaperCase{"third_channel_damaged_first_printed",
                  [](TProject& p) { PositionAt(p, 2).Channel().SetLaenge(1594); },
                  1,
                  {},
                  {kThirdInputs},
                  {kThirdInputs},
                  {}},
        PaperCase{"third_channel_damaged_third_printed",
                  [](TProject& p) { PositionAt(p, 2).Channel().SetLaenge(1594); },
                  3,
                  {kThirdInputs},
                  {kThirdInputs},
                  {kThirdInputs},
                  {kThirdNoDrawing}},
        // A rename: every report names its own position, the parts list every position.
        PaperCase{"second_renamed_first_printed",
                  [](TProject& p) { PositionAt(p, 1).SetNumber("B-2 east"); },
                  1,
                  {},
                  {kSecondName},
                  {},
                  {}},
        PaperCase{"second_renamed_second_printed",
                  [](TProject& p) { PositionAt(p, 1).SetNumber("B-2 east"); },
                  2,
                  {kSecondName},
                  {kSecondName},
                  {kSecondName},
                  {}},
        // A quantity: the listings print every position's, the reports none.
        PaperCase{"second_quantity_second_printed",
                  [](TProject& p) { PositionAt(p, 1).SetAnzahl(20); },
                  2,
                  {},
                  {kSecondQuantity},
                  {kSecondQuantity},
                  {}},
        PaperCase{"construction_project",
                  [](TProject& p) { p.SetBauvorhaben("Hall 5"); },
                  1,
                  {kHeader},
                  {kHeader},
                  {kHeader},
                  {}},
        PaperCase{
            "member", [](TProject& p) { p.SetBauteil("Wall W3"); }, 1, {kHeader}, {kHeader}, {kHeader}, {}},
        // The previous version's project dialog empties the project number; no paper prints it, nor
        // the date.
        PaperCase{"project_number_and_date",
                  [](TProject& p) {
                      p.SetProjektNummer("");
                      p.SetDatum(46001.5);
                  },
                  1,
                  {},
                  {},
                  {},
                  {}},
        // Every reason at once, each naming its position.
        PaperCase{"second_renamed_and_third_damaged",
                  [](TProject& p) {
                      PositionAt(p, 1).SetNumber("B-2 east");
                      PositionAt(p, 2).Channel().SetLaenge(1594);
                  },
                  1,
                  {},
                  {kSecondName, kThirdInputs},
                  {kThirdInputs},
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a language module (dxf-export needs none) every text is empty: a refusal still refuses,
// in plain words.
TEST_F(StoredDataRefusal, AReasonWithoutItsTextStillRefuses) {
    const TTextBinding none(nullptr);
    const std::string file = Changed([](TProject& p) {
        p.SetBauteil("Wall W3");
        PositionAt(p, 2).Channel().SetLaenge(1594);
    });
    EXPECT_EQ(Refusal(file, 3, TPaper::Drawing), "Position 3 is not as saved.");
    EXPECT_EQ(Refusal(file, 1, TPaper::PartsList),
              "The project header is not as saved. Position 3 is not as saved.");
}

// The reasons come in the bound language, each as found: the header's names no position.
TEST_F(StoredDataRefusal, ReasonsAreToldInTheBoundLanguage) {
    const std::string file = Changed([](TProject& p) {
        p.SetBauteil("Wall W3");
        PositionAt(p, 1).SetAnzahl(20);
    });
    struct Case {
        TLanguageselect language;
        const char* header;
        const char* quantity;
    };
    for (const Case& c :
         {Case{lsnld,
               "De projectkop (bouwproject, bouwdeel, adres of verantwoordelijke) is niet die welke met het "
               "bestand is opgeslagen: een eerdere versie van het programma heeft deze gewijzigd, of het "
               "bestand is beschadigd, daarom wordt geen rapport gemaakt.",
               "De hoeveelheid van positie B-2 is niet die welke met het bestand is opgeslagen"},
          Case{lspol,
               "Nagłówek projektu (inwestycja, element konstrukcyjny, adres lub osoba odpowiedzialna) nie "
               "jest "
               "tym, który zapisano w pliku: zmieniła go wcześniejsza wersja programu albo plik jest "
               "uszkodzony, "
               "dlatego raport nie zostanie utworzony.",
               "Ilość pozycji B-2 nie jest tą, którą zapisano w pliku"}}) {
        const TGetResources texts(c.language);
        const TTextBinding bound(&texts);
        const std::string report = Refusal(file, 1, TPaper::PositionReport);
        EXPECT_EQ(report.rfind(c.header, 0), 0u) << report;
        EXPECT_EQ(report.find("B-2"), std::string::npos) << report;
        const std::string tender = Refusal(file, 1, TPaper::TenderTexts);
        EXPECT_EQ(tender.rfind(c.header, 0), 0u) << tender;
        EXPECT_NE(tender.find(c.quantity), std::string::npos) << tender;
    }
}

// A project whose position A-12 names a bolt the catalogue joins to another channel only (TS-XT
// M10 fits VC 28/15, not VC 38/17), and whose second, unnamed position names one that fits.
class ToolBoltRefusal : public ::testing::Test {
  protected:
    void SetUp() override {
        TProject project;
        for (const auto& [name, bolt] : {std::pair{"A-12", "{A202BBDE-7337-5BB2-9962-3969F5E97FB6}"},
                                         std::pair{"", "{6203FA86-F192-5852-905D-43C483E670EA}"}}) {
            TPosition* position = project.Positions().NewPosition();
            position->SetNumber(name);
            position->Channel().SetTyp("{83B21312-1B3E-407C-A61C-C3964840D82C}");
            position->Channel().SetScrew(bolt);
        }
        ASSERT_TRUE(project.SaveToFile(file_.string()));
    }
    const TScopedTempFolder folder_{"ankorade-tool-bolts"};
    const fs::path file_ = folder_.Path() / "bolts.wqx";
    TGetResources texts_{lseng};
    TTextBinding bound_{&texts_};
};

struct BoltRefusalCase {
    const char* name;
    long position;
    TPaper paper;
    std::string refusal;  // empty: none
};

const std::string kA12Refused =
    "Position A-12: the bolt \"TS-XT M10 x 30, zp 4.6\" is not joined to the channel \"VC 38/17-hdg\" in the "
    "bolt connection catalogue.";
const std::string kNoReport =
    " No report is made: open the project in the program, choose a bolt that fits the channel and save "
    "it again.";

class ToolBoltRefusalCases : public ToolBoltRefusal, public ::testing::WithParamInterface<BoltRefusalCase> {};

// The report or drawing of a position asks its own bolt; the parts list and the tender texts order
// every position's, so whichever position they are asked for.
TEST_P(ToolBoltRefusalCases, NamesPositionBoltAndChannelInOneLine) {
    const BoltRefusalCase& c = GetParam();
    TToolProject tool;
    ASSERT_TRUE(tool.Open(file_.string(), c.position));
    ASSERT_TRUE(tool.LoadCatalogues(true));
    EXPECT_EQ(tool.RefusalOfStoredData(c.paper), c.refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Uses, ToolBoltRefusalCases,
    ::testing::Values(
        BoltRefusalCase{"report_of_the_position", 1, TPaper::PositionReport, kA12Refused + kNoReport},
        BoltRefusalCase{
            "drawing_of_the_position", 1, TPaper::Drawing,
            kA12Refused + " No drawing is made: open the project in the program, choose a bolt that fits the "
                          "channel and save it again."},
        BoltRefusalCase{"report_of_a_position_whose_bolt_fits", 2, TPaper::PositionReport, ""},
        BoltRefusalCase{"parts_list_asked_for_the_other_position", 2, TPaper::PartsList,
                        kA12Refused + kNoReport}),
    [](const auto& info) { return std::string(info.param.name); });

// Both positions name TS-XT M10 with VC 38/17, and the previous version then changed the first
// one's quantity and the second one's name without new digests: a listing names every reason of
// every position, each position's stored data before its bolt, and what mends a bolt once, last.
class ToolStoredDataAndBolts : public ToolBoltRefusal {
  protected:
    void SetUp() override {
        TProject project;
        for (const char* name : {"A-12", "B-7"}) {
            TPosition* position = project.Positions().NewPosition();
            position->SetNumber(name);
            position->Channel().SetTyp("{83B21312-1B3E-407C-A61C-C3964840D82C}");
            position->Channel().SetScrew("{A202BBDE-7337-5BB2-9962-3969F5E97FB6}");
        }
        ASSERT_TRUE(project.SaveToFile(file_.string()));
        TProject read;
        ASSERT_TRUE(read.LoadFromFile(file_.string()));
        read.Positions().Position(0)->SetAnzahl(20);
        read.Positions().Position(1)->SetNumber("B-7 east");
        ASSERT_TRUE(read.UL()->SaveTo_File(file_.string(), true, u"", false, 0));
    }

    std::string Refusal(long number, TPaper paper) const {
        TToolProject tool;
        EXPECT_TRUE(tool.Open(file_.string(), number)) << tool.Failure().why;
        EXPECT_TRUE(tool.LoadCatalogues(true)) << tool.Failure().why;
        return tool.RefusalOfStoredData(paper);
    }
};

TEST_F(ToolStoredDataAndBolts, AreRefusedTogetherEachReasonOnce) {
    const std::string bolt =
        ": the bolt \"TS-XT M10 x 30, zp 4.6\" is not joined to the channel \"VC 38/17-hdg\" in the bolt "
        "connection catalogue.";
    const std::string quantity =
        "The quantity of position A-12 is not the one stored with the file: an earlier version of the "
        "program changed it, or the file is damaged, so no report is made. Open the project in the program, "
        "check the quantity and save it again.";
    const std::string name =
        "The name of position no. 2 is not the one stored with the file: an earlier version of the program "
        "changed it, or the file is damaged, so no report is made. Open the project in the program, check "
        "the name and save it again.";
    EXPECT_EQ(Refusal(1, TPaper::PartsList),
              quantity + " Position A-12" + bolt + " " + name + " Position no. 2" + bolt + kNoReport);
    // The tender texts print every quantity and design, but only their own position's name.
    EXPECT_EQ(Refusal(1, TPaper::TenderTexts),
              quantity + " Position A-12" + bolt + " Position no. 2" + bolt + kNoReport);
    // A report prints its own position's name and design, no quantity.
    EXPECT_EQ(Refusal(2, TPaper::PositionReport), name + " Position no. 2" + bolt + kNoReport);
}

// Without a language module every reason still refuses, the bolt's in plain words of its own.
TEST_F(ToolStoredDataAndBolts, ABoltWithoutItsTextStillRefuses) {
    const TTextBinding none(nullptr);
    EXPECT_EQ(Refusal(1, TPaper::PartsList),
              "Position 1 is not as saved. Position 1: its bolt does not go with its channel. Position 2 is "
              "not as saved. Position 2: its bolt does not go with its channel.");
    EXPECT_EQ(Refusal(1, TPaper::Drawing), "Position 1: its bolt does not go with its channel.");
}

}  // namespace

}  // namespace tool_project_test
