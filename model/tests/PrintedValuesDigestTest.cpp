// What the papers print beside the design (the project header, each position's name and quantity)
// is checked against the digests saving wrote, each value a paper prints alone by a digest of its
// own: damage there is told where it is, an edit the program saved is not, values no paper prints
// are not checked, and files of the earlier digests or without any read as before.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InputDigest.h"
#include "NodeRefTexts.h"
#include "PraxorParameter.h"
#include "PrintedFieldDigests.h"
#include "PrintedValuesDigest.h"
#include "ScopedTempFolder.h"
#include "UniversalList.h"

namespace printed_values_digest_test {

namespace {

// Where the writer keeps the digests (PrintedValuesDigest.cpp): the project node's reference 4
// (header), each position node's references 4 (name) and 5 (quantity).
constexpr int32_t kHeaderRef = 4;
constexpr int32_t kNameRef = 4;
constexpr int32_t kQuantityRef = 5;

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

    const TScopedTempFolder folder_{"ankorade-printed-values"};
    const std::filesystem::path file_ = folder_ / "hall.wqx";
    TProject project_;
    TProject read_;
};

TEST_F(PrintedValues, ASavedProjectReadsAsSavedAndKeepsNoDigest) {
    EXPECT_TRUE(CheckPrintedValues(read_).AllAsSaved());
    EXPECT_EQ(project_.UO()->Refs(), nullptr);
    EXPECT_EQ(project_.Positions().First()->UO()->Refs(), nullptr);
    EXPECT_EQ(project_.FileName(), "") << "the open project keeps the name it had";
    DropPrintedValuesDigests(read_);
    DropPrintedFieldDigests(read_);
    EXPECT_EQ(read_.UO()->Refs(), nullptr);
}

struct DamageCase {
    const char* name;
    std::function<void(TProject&)> damage;
    bool header;
    std::vector<int> names, quantities;
};

class PrintedValuesDamage : public PrintedValues, public testing::WithParamInterface<DamageCase> {};

TEST_P(PrintedValuesDamage, IsToldWhereItIs) {
    GetParam().damage(read_);
    const TPrintedValuesCheck check = CheckPrintedValues(read_);
    EXPECT_EQ(check.headerDiffers, GetParam().header);
    EXPECT_EQ(check.namesDiffering, GetParam().names);
    EXPECT_EQ(check.quantitiesDiffering, GetParam().quantities);
    EXPECT_FALSE(check.nameAndQuantityTogether);
}

TPosition& First(TProject& p) { return *p.Positions().First(); }
TPosition& Second(TProject& p) { return *p.Positions().Position(1); }

INSTANTIATE_TEST_SUITE_P(
    Damages, PrintedValuesDamage,
    testing::Values(
        DamageCase{"construction_project", [](TProject& p) { p.SetBauvorhaben("Hall 5"); }, true, {}, {}},
        DamageCase{"address", [](TProject& p) { p.SetAnschrift("Harbour Road 13"); }, true, {}, {}},
        // A flip that moved the file name into "Responsible".
        DamageCase{"responsible", [](TProject& p) { p.SetBearbeiter("hall.wqx"); }, true, {}, {}},
        DamageCase{"member", [](TProject& p) { p.SetBauteil("Wall W3"); }, true, {}, {}},
        DamageCase{"member_gone", [](TProject& p) { p.UO()->ShortProps()->Remove_ByID(7); }, true, {}, {}},
        // No paper prints them: the previous version's project dialog empties the number, and the
        // file name is the one it saved under, or a copy's.
        DamageCase{"project_number", [](TProject& p) { p.SetProjektNummer("2026-118"); }, false, {}, {}},
        DamageCase{"date", [](TProject& p) { p.SetDatum(46001.5); }, false, {}, {}},
        DamageCase{"file_name", [](TProject& p) { p.SetFileName("hall (copy).wqx"); }, false, {}, {}},
        DamageCase{"quantity_3_read_as_30", [](TProject& p) { First(p).SetAnzahl(30); }, false, {}, {0}},
        DamageCase{"quantity_gone",
                   [](TProject& p) { First(p).UO()->ShortProps()->Remove_ByID(2); },
                   false,
                   {},
                   {0}},
        DamageCase{"a_channel_guid_as_the_name",
                   [](TProject& p) { Second(p).SetNumber(kDefaultChannelGUID); },
                   false,
                   {1},
                   {}},
        DamageCase{"name_and_quantity",
                   [](TProject& p) {
                       Second(p).SetNumber("B-3");
                       Second(p).SetAnzahl(20);
                   },
                   false,
                   {1},
                   {1}},
        // No single digest switches the check off when it goes.
        DamageCase{
            "header_digest_removed", [](TProject& p) { RemoveNodeRef(p.UO(), kHeaderRef); }, true, {}, {}},
        DamageCase{"a_name_digest_removed",
                   [](TProject& p) { RemoveNodeRef(First(p).UO(), kNameRef); },
                   false,
                   {0},
                   {}},
        DamageCase{"every_digest_but_one_quantitys_removed",
                   [](TProject& p) {
                       RemoveNodeRef(p.UO(), kHeaderRef);
                       RemoveNodeRef(First(p).UO(), kNameRef);
                       RemoveNodeRef(First(p).UO(), kQuantityRef);
                       RemoveNodeRef(Second(p).UO(), kNameRef);
                   },
                   true,
                   {0, 1},
                   {0}},
        // A position the previous version added carries no digest of any kind: it reads as an
        // older file's.
        DamageCase{"a_position_added_by_the_previous_version",
                   [](TProject& p) { p.Positions().NewPosition()->SetNumber("C-3"); },
                   false,
                   {},
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Edits the program saves are the saved values: the digests follow every save.
TEST_F(PrintedValues, EditsSavedByTheProgramReadAsSaved) {
    read_.SetBearbeiter("A. Jansen");
    First(read_).SetNumber("A-1 east");
    First(read_).SetAnzahl(30);
    const std::filesystem::path again = folder_ / "again.wqx";
    ASSERT_TRUE(read_.SaveToFile(again.string()));
    TProject reread;
    ASSERT_TRUE(reread.LoadFromFile(again.string()));
    EXPECT_TRUE(CheckPrintedValues(reread).AllAsSaved());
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
    EXPECT_TRUE(CheckPrintedValues(reread).AllAsSaved());
}

// The input digests of a position are not those of what it prints: a rename keeps the results.
TEST_F(PrintedValues, ARenameIsNoChangeOfTheInputs) {
    const std::string inputs = InputDigest(First(read_));
    First(read_).SetNumber("A-1 renamed");
    First(read_).SetAnzahl(4);
    read_.SetBauvorhaben("Hall 5");
    EXPECT_EQ(InputDigest(First(read_)), inputs);
}

// A file this program saved with the earlier digests (model/tests/data/README.md: one of the whole
// header with its date and project number, one of each position's name and quantity together) is
// checked by their rule: a change of a position's name or quantity counts for both, one of the date
// for the header; the file name, which only its own digest covered, not at all.
struct EarlierDigestCase {
    const char* name;
    std::function<void(TProject&)> change;
    bool header;
    std::vector<int> positions;  // in both lists
};

class EarlierDigests : public testing::TestWithParam<EarlierDigestCase> {};

TEST_P(EarlierDigests, AreCheckedByTheirRule) {
    TProject read;
    ASSERT_TRUE(read.LoadFromFile(std::string(ANKORADE_MODEL_TEST_DATA) + "saved-by-this-version.wqx"));
    GetParam().change(read);
    const TPrintedValuesCheck check = CheckPrintedValues(read);
    EXPECT_EQ(check.headerDiffers, GetParam().header);
    EXPECT_EQ(check.namesDiffering, GetParam().positions);
    EXPECT_EQ(check.quantitiesDiffering, GetParam().positions);
    EXPECT_TRUE(check.nameAndQuantityTogether);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EarlierDigests,
    testing::Values(
        EarlierDigestCase{"as_saved", [](TProject&) {}, false, {}},
        EarlierDigestCase{
            "copied_under_another_name", [](TProject& p) { p.SetFileName("copy of saved.wqx"); }, false, {}},
        EarlierDigestCase{"date", [](TProject& p) { p.SetDatum(46001.5); }, true, {}},
        EarlierDigestCase{"member", [](TProject& p) { p.SetBauteil("Wall W3"); }, true, {}},
        EarlierDigestCase{
            "second_quantity", [](TProject& p) { p.Positions().Position(1)->SetAnzahl(20); }, false, {1}},
        EarlierDigestCase{"first_name", [](TProject& p) { First(p).SetNumber("A-1 east"); }, false, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace printed_values_digest_test
