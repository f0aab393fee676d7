// report-pdf on a file changed after this version saved it: a paper is refused where it prints what
// is not as saved, every position a listing prints checked as the reports check their own, and
// each reason said in the interface language, naming its position; the papers that print none of
// it are printed. The papers are printed by the tool's steps in this process (PrintReport). A sweep
// of flipped bits shows that no listing is printed of a position not as saved.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "EndToEndSupport.h"
#include "GetResources.h"
#include "InterfaceTexts.h"
#include "NodeRefTexts.h"
#include "PrintedValuesDigest.h"
#include "ScopedTempFolder.h"
#include "ToolProject.h"
#include "UniversalList.h"

namespace stored_data_papers_test {

namespace {

namespace fs = std::filesystem;

// What report-pdf's steps answered: the exit code, the error output, the PDF's text when written.
struct TPaperRun {
    int code = -1;
    std::string said, text;
};

// Three European positions A-1, B-2 and C-3 (quantities 3, 2 and 1), each a 570 mm channel with
// its bolt under 3 kN tension and 1 kN shear, calculated by the real channel library and saved by
// this version, once for the suite.
class StoredDataPapers : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<TScopedTempFolder>("ankorade-stored-data-papers");
        TProject project;
        project.SetBauvorhaben("Hall 4");
        project.SetBauteil("Wall W2");
        project.SetBearbeiter("J. Smit");
        for (const auto& [name, quantity] : {std::pair{"A-1", 3}, std::pair{"B-2", 2}, std::pair{"C-3", 1}})
            ASSERT_EQ(CalculatePosition(project, pmEurope, kReportRailGUID, kEndToEndBoltGUID,
                                        [name = name, quantity = quantity](TPosition& p) {
                                            p.SetNumber(name);
                                            p.SetAnzahl(quantity);
                                            p.Channel().SetLaenge(570);
                                            p.Geometry().SetBetondicke(300);
                                            SingleLoad(p).SetNdesign(3);
                                            SingleLoad(p).SetVydesign(1);
                                        }),
                      0);
        ASSERT_TRUE(project.SaveToFile(Saved().string()));
    }
    static void TearDownTestSuite() { folder_.reset(); }

    static fs::path Saved() { return *folder_ / "saved.wqx"; }

    // The saved file changed without new digests, as the previous version writes it (the name it
    // saves under in the header), then copied under another name, as an engineer copies a file.
    static fs::path Changed(const std::function<void(TProject&)>& change) {
        TProject read;
        EXPECT_TRUE(read.LoadFromFile(Saved().string()));
        change(read);
        read.SetFileName("by-the-previous-version.wqx");
        const fs::path written = *folder_ / "by-the-previous-version.wqx";
        EXPECT_TRUE(read.UL()->SaveTo_File(written.string(), true, u"", false, 0));
        const fs::path copy = *folder_ / "copy.wqx";
        fs::copy_file(written, copy, fs::copy_options::overwrite_existing);
        return copy;
    }

    static TPaperRun Print(const fs::path& file, const std::string& type, long position = 1) {
        const fs::path pdf = *folder_ / (type + ".pdf");
        fs::remove(pdf);
        TPaperRun run;
        testing::internal::CaptureStderr();
        run.code = PrintReport(file, pdf, type, "GBR", {}, position);
        run.said = testing::internal::GetCapturedStderr();
        if (fs::exists(pdf)) run.text = Squeezed(PdfText(pdf, false));
        return run;
    }

    static std::unique_ptr<TScopedTempFolder> folder_;
};

std::unique_ptr<TScopedTempFolder> StoredDataPapers::folder_;

TPosition& PositionAt(TProject& project, int index) { return *project.Positions().Position(index); }

// Each row: the change, the paper (report-pdf's type and position), and either what the tool says
// in its one line of refusal or what the paper it prints shows.
struct PaperCase {
    const char* name;
    std::function<void(TProject&)> change;
    const char* type;
    long position;
    std::vector<const char*> says, prints;
};

class StoredDataPaper : public StoredDataPapers, public testing::WithParamInterface<PaperCase> {};

TEST_P(StoredDataPaper, IsRefusedOnlyForWhatItPrints) {
    const PaperCase& c = GetParam();
    const TPaperRun run = Print(Changed(c.change), c.type, c.position);
    for (const char* text : c.prints)
        EXPECT_NE(run.text.find(text), std::string::npos) << text << "\n" << run.text;
    if (c.says.empty()) {
        EXPECT_EQ(run.code, 0) << run.said;
        return;
    }
    EXPECT_EQ(run.code, 7) << run.said;
    EXPECT_TRUE(run.text.empty());
    // One line, each reason in full, never a calculation's prefix.
    EXPECT_EQ(run.said.rfind("report-pdf: ", 0), 0u) << run.said;
    EXPECT_EQ(std::count(run.said.begin(), run.said.end(), '\n'), 1) << run.said;
    EXPECT_EQ(run.said.find("not calculated"), std::string::npos) << run.said;
    for (const char* text : c.says)
        EXPECT_NE(run.said.find(text), std::string::npos) << text << "\n" << run.said;
}

constexpr const char* kThirdNotTheirInputs =
    "The stored results of position C-3 do not belong to the inputs stored with them: the file is damaged or "
    "was changed by another program, so no report is made.";
constexpr const char* kSecondName =
    "The name of position no. 2 is not the one stored with the file: an earlier version of the program "
    "changed "
    "it, or the file is damaged, so no report is made. Open the project in the program, check the name and "
    "save "
    "it again.";
constexpr const char* kSecondQuantity =
    "The quantity of position B-2 is not the one stored with the file: an earlier version of the program "
    "changed "
    "it, or the file is damaged, so no report is made. Open the project in the program, check the quantity "
    "and "
    "save it again.";
constexpr const char* kHeader =
    "report-pdf: The project header (construction project, construction member, address or responsible) is "
    "not "
    "the one stored with the file: an earlier version of the program changed it, or the file is damaged, so "
    "no "
    "report is made. Open the project in the program, check the header and save it again.";

// A bolt the catalogue does not join to the channel: refused beside what is not as saved, and what
// mends a bolt said last.
constexpr const char* kFirstBoltUnjoined =
    "Position A-1: the bolt \"TS-XT M10 x 30, zp 4.6\" is not joined to the channel \"VC 38/17-hdg\" in the "
    "bolt connection catalogue.";
constexpr const char* kChooseAFittingBolt =
    "save it again. No report is made: open the project in the program, choose a bolt that fits the channel "
    "and save it again.\n";

// The third channel read 1594 mm long instead of 570 (a flipped bit): the listings name it.
void ThirdChannelDamaged(TProject& p) { PositionAt(p, 2).Channel().SetLaenge(1594); }
void SecondRenamed(TProject& p) { PositionAt(p, 1).SetNumber("B-2 east"); }
void SecondQuantityChanged(TProject& p) { PositionAt(p, 1).SetAnzahl(20); }
void MemberChanged(TProject& p) { p.SetBauteil("Wall W3"); }

INSTANTIATE_TEST_SUITE_P(
    Changes, StoredDataPaper,
    testing::Values(
        // Saved by the previous version under its name and copied: the project as it was. The parts
        // list names every position, a report the one it is made for.
        PaperCase{"copy_parts", [](TProject&) {}, "parts", 1, {}, {"Position: A-1", "A-1", "B-2", "C-3"}},
        PaperCase{"copy_short", [](TProject&) {}, "short", 1, {}, {"Position: A-1"}},
        PaperCase{"third_damaged_parts", ThirdChannelDamaged, "parts", 1, {kThirdNotTheirInputs}, {}},
        PaperCase{"third_damaged_tender", ThirdChannelDamaged, "tender", 1, {kThirdNotTheirInputs}, {}},
        PaperCase{"third_damaged_first_short", ThirdChannelDamaged, "short", 1, {}, {"Position: A-1"}},
        PaperCase{"second_renamed_first_short", SecondRenamed, "short", 1, {}, {"Position: A-1"}},
        PaperCase{"second_renamed_parts", SecondRenamed, "parts", 1, {kSecondName}, {}},
        // The tender texts name the position they are printed for only, in the page header.
        PaperCase{"second_renamed_first_tender", SecondRenamed, "tender", 1, {}, {"Position: A-1"}},
        PaperCase{"second_renamed_second_long", SecondRenamed, "long", 2, {kSecondName}, {}},
        PaperCase{"second_quantity_second_short", SecondQuantityChanged, "short", 2, {}, {"Position: B-2"}},
        PaperCase{"second_quantity_tender", SecondQuantityChanged, "tender", 1, {kSecondQuantity}, {}},
        PaperCase{"member_short", MemberChanged, "short", 1, {kHeader}, {}},
        PaperCase{"member_and_third_damaged_parts",
                  [](TProject& p) {
                      MemberChanged(p);
                      ThirdChannelDamaged(p);
                  },
                  "parts",
                  1,
                  {kHeader, kThirdNotTheirInputs},
                  {}},
        // The previous version gave A-1 a bolt its channel does not take (TS-XT M10) and renamed B-2.
        PaperCase{"second_renamed_and_first_bolt_unjoined_parts",
                  [](TProject& p) {
                      SecondRenamed(p);
                      PositionAt(p, 0).Channel().SetScrew("{A202BBDE-7337-5BB2-9962-3969F5E97FB6}");
                  },
                  "parts",
                  1,
                  {kSecondName, kFirstBoltUnjoined, kChooseAFittingBolt},
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A position saved without calculated results whose stored check value lost a character reads as
// one the previous version changed: the report is calculated for the inputs it holds, and the word
// says what was found, never that it was calculated; in the interface language of the options.
TEST_F(StoredDataPapers, AnUncalculatedPositionsDamagedCheckValueIsToldAsFound) {
    TProject read;
    ASSERT_TRUE(read.LoadFromFile(Saved().string()));
    TResultList& results = PositionAt(read, 0).Results();
    for (int i = 0; i < results.Count(); ++i) results.Items(i)->Clear();
    const fs::path uncalculated = *folder_ / "uncalculated.wqx";
    ASSERT_TRUE(read.SaveToFile(uncalculated.string()));
    TProject damaged;
    ASSERT_TRUE(damaged.LoadFromFile(uncalculated.string()));
    // The position's own digest of its inputs (InputDigest.cpp), one hexadecimal digit changed.
    std::string digest = NodeRefText(PositionAt(damaged, 0).UO(), NodeRefSlot::kPositionInputDigest);
    ASSERT_EQ(digest.size(), 64u);
    digest[10] = digest[10] == '0' ? '1' : '0';
    SetNodeRefText(PositionAt(damaged, 0).UO(), NodeRefSlot::kPositionInputDigest, digest);
    ASSERT_TRUE(damaged.UL()->SaveTo_File(uncalculated.string(), true, u"", false, 0));

    const TPaperRun british = Print(uncalculated, "short");
    ASSERT_EQ(british.code, 0) << british.said;
    EXPECT_EQ(
        british.said,
        "report-pdf: Position A-1 is not as it was saved: an earlier version of the program changed it, or "
        "the check value saved with it is damaged. The report is calculated for the inputs it holds.\n");

    const fs::path dutch = *folder_ / "dutch.json";
    std::ofstream(dutch) << R"({"Software\\Vandrek": {"LanguageID": 1043}})";
    ::setenv("ANKORADE_USER_OPTIONS", dutch.c_str(), 1);
    const TPaperRun inDutch = Print(uncalculated, "short");
    const TPaperRun headerInDutch = Print(Changed(MemberChanged), "short");
    ::unsetenv("ANKORADE_USER_OPTIONS");
    ASSERT_EQ(inDutch.code, 0) << inDutch.said;
    EXPECT_EQ(
        inDutch.said,
        "report-pdf: Positie A-1 is niet zoals deze is opgeslagen: een eerdere versie van het programma "
        "heeft "
        "de positie gewijzigd, of de controlewaarde die ermee is opgeslagen is beschadigd. Het rapport wordt "
        "berekend voor de invoer die de positie bevat.\n");
    EXPECT_EQ(headerInDutch.code, 7);
    EXPECT_EQ(headerInDutch.said.rfind("report-pdf: De projectkop (bouwproject, bouwdeel, adres of "
                                       "verantwoordelijke) is niet die welke met het bestand is opgeslagen",
                                       0),
              0u)
        << headerInDutch.said;
}

// What a listing prints beside the design: the header's construction project, address, responsible
// and member, and every position's name and quantity, one line each.
std::string ListedValuesOf(TProject& project) {
    std::string values = project.Bauvorhaben() + "\n" + project.Anschrift() + "\n" + project.Bearbeiter() +
                         "\n" + project.Bauteil();
    for (int i = 0; i < project.Positions().Count(); ++i)
        values +=
            "\n" + PositionAt(project, i).Number() + " x " + std::to_string(PositionAt(project, i).Anzahl());
    return values;
}

// One bit of the saved file flipped at a time: every flip the tool would print a parts list of (the
// listing that prints most of the three positions) holds each position's inputs, name and quantity
// and the header as saved. Nothing is calculated for it: a listing prints what the inputs name.
// 96 flips in CTest; every byte with ANKORADE_FLIP_SWEEP=all, by hand.
TEST_F(StoredDataPapers, BitFlipsNeverListAPositionNotAsSaved) {
    std::ifstream in(Saved(), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty());
    TProject saved;
    ASSERT_TRUE(saved.LoadFromFile(Saved().string()));
    std::vector<std::string> savedInputs;
    for (int i = 0; i < saved.Positions().Count(); ++i)
        savedInputs.push_back(DigestOfPartsRead(PositionAt(saved, i)));
    const std::string savedValues = ListedValuesOf(saved);

    const char* all = std::getenv("ANKORADE_FLIP_SWEEP");
    const size_t flips = all && std::string(all) == "all" ? bytes.size() : std::min<size_t>(96, bytes.size());
    int notLoaded = 0, refused = 0, listed = 0;
    const TGetResources texts(lseng);  // as the tool binds its texts
    const TTextBinding bound(&texts);
    const fs::path flipped = *folder_ / "flipped.wqx";
    for (size_t k = 0; k < flips; ++k) {
        const size_t at = k * bytes.size() / flips;
        std::vector<char> damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ (1 << (k % 8)));
        std::ofstream(flipped, std::ios::binary)
            .write(damaged.data(), static_cast<std::streamsize>(damaged.size()));
        TToolProject tool;
        if (!tool.Open(flipped.string(), 1)) {
            ++notLoaded;
            continue;
        }
        ASSERT_TRUE(tool.LoadCatalogues(true)) << tool.Failure().why;
        if (!tool.RefusalOfStoredData(TPaper::PartsList).empty()) {
            ++refused;
            continue;
        }
        ++listed;
        TProject& project = tool.Project();
        EXPECT_EQ(ListedValuesOf(project), savedValues) << "byte " << at << " bit " << k % 8;
        for (int i = 0; i < project.Positions().Count() && i < static_cast<int>(savedInputs.size()); ++i)
            EXPECT_EQ(DigestOfPartsRead(PositionAt(project, i)), savedInputs[i])
                << "byte " << at << " bit " << k % 8 << ": position " << i + 1
                << " listed for inputs not saved";
    }
    std::cout << "bit flips " << flips << " of " << bytes.size() << " bytes: not loaded " << notLoaded
              << ", refused " << refused << ", listed " << listed << "\n";
    EXPECT_EQ(static_cast<int>(flips), notLoaded + refused + listed);
}

}  // namespace

}  // namespace stored_data_papers_test
