// What the papers print beside the design (the project header, each position's name, number and
// quantity) is checked against the digests saving wrote: damage there is told, an edit the
// program saved is not, and files without these digests read as before.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InputDigest.h"
#include "NodeRefTexts.h"
#include "PositionDefaults.h"
#include "PraxorParameter.h"
#include "PrintedValuesDigest.h"
#include "ScopedTempFolder.h"
#include "UniversalList.h"

namespace printed_values_digest_test {

namespace {

// Where the writer keeps the digests.
constexpr int32_t kHeaderRef = NodeRefSlot::kProjectHeaderDigest;
constexpr int32_t kFileNameRef = NodeRefSlot::kProjectFileNameDigest;
constexpr int32_t kPositionValuesRef = NodeRefSlot::kPositionPrintedValuesDigest;

class PrintedValues : public testing::Test {
  protected:
    void SetUp() override {
        project_.SetBauvorhaben("Hall 4");
        project_.SetProjektNummer("2026-117");
        project_.SetAnschrift("Harbour Road 12");
        project_.SetBearbeiter("J. Smit");
        project_.SetDatum(46000.5);
        project_.SetBauteil("Wall W2");
        TPosition& first = *project_.Positions().NewPosition();
        first.SetNumber("A-1");
        first.SetAnzahl(3);
        TPosition& second = *project_.Positions().NewPosition();
        second.SetNumber("B-2");
        second.SetAnzahl(2);
        ASSERT_TRUE(project_.SaveToFile(file_.string()));
        ASSERT_TRUE(read_.LoadFromFile(file_.string()));
    }

    TPrintedValuesCheck CheckRead() const { return CheckPrintedValues(read_, file_.string()); }

    const TScopedTempFolder folder_{"ankorade-printed-values"};
    const std::filesystem::path file_ = folder_ / "hall.wqx";
    TProject project_;
    TProject read_;
};

TEST_F(PrintedValues, ASavedProjectReadsAsSavedAndKeepsNoDigest) {
    EXPECT_TRUE(CheckRead().AllAsSaved());
    EXPECT_EQ(project_.UO()->Refs(), nullptr);
    EXPECT_EQ(project_.Positions().First()->UO()->Refs(), nullptr);
    EXPECT_EQ(project_.FileName(), "") << "the open project keeps the name it had";
}

struct DamageCase {
    const char* name;
    std::function<void(TProject&)> damage;
    bool header;
    std::vector<int> positions;
};

class PrintedValuesDamage : public PrintedValues, public testing::WithParamInterface<DamageCase> {};

TEST_P(PrintedValuesDamage, IsToldWhereItIs) {
    GetParam().damage(read_);
    const TPrintedValuesCheck check = CheckRead();
    EXPECT_EQ(check.headerDiffers, GetParam().header);
    EXPECT_EQ(check.positionsDiffering, GetParam().positions);
}

TPosition& First(TProject& p) { return *p.Positions().First(); }

INSTANTIATE_TEST_SUITE_P(
    Damages, PrintedValuesDamage,
    testing::Values(
        DamageCase{"construction_project", [](TProject& p) { p.SetBauvorhaben("Hall 5"); }, true, {}},
        DamageCase{"project_number", [](TProject& p) { p.SetProjektNummer("2026-118"); }, true, {}},
        DamageCase{"address", [](TProject& p) { p.SetAnschrift("Harbour Road 13"); }, true, {}},
        // A flip that moved the file name into "Responsible".
        DamageCase{"responsible", [](TProject& p) { p.SetBearbeiter("hall.wqx"); }, true, {}},
        DamageCase{"date", [](TProject& p) { p.SetDatum(46001.5); }, true, {}},
        DamageCase{"member", [](TProject& p) { p.SetBauteil("Wall W3"); }, true, {}},
        DamageCase{"file_name", [](TProject& p) { p.SetFileName("hal.wqx"); }, true, {}},
        DamageCase{"quantity_3_read_as_30", [](TProject& p) { First(p).SetAnzahl(30); }, false, {0}},
        DamageCase{"quantity_3_read_as_1", [](TProject& p) { First(p).SetAnzahl(1); }, false, {0}},
        DamageCase{
            "quantity_gone", [](TProject& p) { First(p).UO()->ShortProps()->Remove_ByID(2); }, false, {0}},
        DamageCase{"a_channel_guid_as_the_name",
                   [](TProject& p) { p.Positions().Position(1)->SetNumber(kDefaultChannelGUID); },
                   false,
                   {1}},
        // No single digest switches the check off when it goes.
        DamageCase{"header_digest_removed", [](TProject& p) { RemoveNodeRef(p.UO(), kHeaderRef); }, true, {}},
        DamageCase{
            "file_name_digest_removed", [](TProject& p) { RemoveNodeRef(p.UO(), kFileNameRef); }, true, {}},
        DamageCase{"a_positions_digest_removed",
                   [](TProject& p) { RemoveNodeRef(First(p).UO(), kPositionValuesRef); },
                   false,
                   {0}},
        DamageCase{"a_positions_digest_removed_with_the_header_digests",
                   [](TProject& p) {
                       RemoveNodeRef(p.UO(), kHeaderRef);
                       RemoveNodeRef(p.UO(), kFileNameRef);
                       RemoveNodeRef(First(p).UO(), kPositionValuesRef);
                   },
                   true,
                   {0}},
        // A position the previous version added carries no digest of any kind: it reads as an
        // older file's.
        DamageCase{"a_position_added_by_the_previous_version",
                   [](TProject& p) { p.Positions().NewPosition()->SetNumber("C-3"); },
                   false,
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The previous version writes the name it saves under into the header: the name of the file read
// passes for the file name, any other does not.
TEST_F(PrintedValues, TheNameOfTheFileReadPassesForTheFileName) {
    read_.SetFileName("hall.wqx");
    EXPECT_TRUE(CheckRead().AllAsSaved());
    read_.SetFileName("renamed.wqx");
    EXPECT_TRUE(CheckPrintedValues(read_, (folder_ / "renamed.wqx").string()).AllAsSaved());
    EXPECT_TRUE(CheckPrintedValues(read_, (folder_ / "other.wqx").string()).headerDiffers);
}

// Edits the program saves are the saved values: the digests follow every save.
TEST_F(PrintedValues, EditsSavedByTheProgramReadAsSaved) {
    read_.SetBearbeiter("A. Jansen");
    First(read_).SetNumber("A-1 east");
    First(read_).SetAnzahl(30);
    const std::filesystem::path again = folder_ / "again.wqx";
    ASSERT_TRUE(read_.SaveToFile(again.string()));
    TProject reread;
    ASSERT_TRUE(reread.LoadFromFile(again.string()));
    EXPECT_TRUE(CheckPrintedValues(reread, again.string()).AllAsSaved());
    EXPECT_EQ(First(reread).Anzahl(), 30);
}

// A file written before these digests (or by another program) cannot be checked and is read as it
// is; so is every position without a digest of its inputs either.
TEST_F(PrintedValues, AFileWithoutTheDigestsReadsAsBefore) {
    const std::filesystem::path older = folder_ / "older.wqx";
    project_.SetBearbeiter("hall.wqx");
    First(project_).SetAnzahl(30);
    ASSERT_TRUE(project_.UL()->SaveTo_File(older.string(), true, u"", false, 0));
    TProject reread;
    ASSERT_TRUE(reread.LoadFromFile(older.string()));
    EXPECT_TRUE(CheckPrintedValues(reread, older.string()).AllAsSaved());
}

// The input digests of a position are not those of what it prints: a rename keeps the results.
TEST_F(PrintedValues, ARenameIsNoChangeOfTheInputs) {
    const std::string inputs = InputDigest(First(read_));
    First(read_).SetNumber("A-1 renamed");
    First(read_).SetAnzahl(4);
    read_.SetBauvorhaben("Hall 5");
    EXPECT_EQ(InputDigest(First(read_)), inputs);
}

}  // namespace

}  // namespace printed_values_digest_test
