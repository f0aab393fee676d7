// What the papers print beside the design (the project header's construction project, member,
// address and responsible, each position's name and quantity) is checked against the digests
// saving wrote, one of each value: damage there is told value by value, an edit the program saved
// is not, values no paper prints are not checked, a digest lost or unreadable counts every value it
// covers, and files of the earlier digests or without any read as before.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "InputDigest.h"
#include "NodeRefTexts.h"
#include "PositionDefaults.h"
#include "PraxorParameter.h"
#include "PrintedValuesDigest.h"
#include "ScopedTempFolder.h"
#include "ShortPropAccess.h"
#include "UniversalList.h"

namespace printed_values_digest_test {

namespace {

// Where the writer keeps the digests: one text in the project node's reference list (the header's
// values), one in each position node's (name and quantity).
constexpr int32_t kHeaderRef = NodeRefSlot::kProjectHeaderValueDigests;
constexpr int32_t kPositionRef = NodeRefSlot::kPositionValueDigests;

using TFields = std::vector<TPrintedField>;
constexpr TPrintedField kConstructionProject = TPrintedField::ConstructionProject;
constexpr TPrintedField kMember = TPrintedField::ConstructionMember;
const TFields kEveryHeaderField = {kConstructionProject, kMember, TPrintedField::Address,
                                   TPrintedField::Responsible};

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

TPosition& First(TProject& p) { return *p.Positions().First(); }
TPosition& Second(TProject& p) { return *p.Positions().Position(1); }

TEST_F(PrintedValues, ASavedProjectReadsAsSavedAndKeepsNoDigest) {
    EXPECT_TRUE(CheckPrintedValues(read_).AllAsSaved());
    EXPECT_EQ(project_.UO()->Refs(), nullptr);
    EXPECT_EQ(project_.Positions().First()->UO()->Refs(), nullptr);
    EXPECT_EQ(project_.FileName(), "") << "the open project keeps the name it had";
    DropPrintedValuesDigests(read_);
    EXPECT_EQ(read_.UO()->Refs(), nullptr);
    EXPECT_EQ(NodeRefText(First(read_).UO(), kPositionRef), "");
}

// One text per node holds a digest of each value, none of a value twice: the header's four values
// (neither the project number, the date nor the file name), a position's name and quantity.
TEST_F(PrintedValues, TheFileHoldsOneDigestOfEachPrintedValue) {
    const auto tags = [](const std::string& text) {
        std::vector<std::string> found;
        for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1))
            found.push_back(text.substr(at + 1, text.find(':', at) - at - 1));
        std::sort(found.begin(), found.end());
        return found;
    };
    ASSERT_NE(read_.UO()->Refs(), nullptr);
    EXPECT_EQ(read_.UO()->Refs()->Count(), 1);
    const std::string header = NodeRefText(read_.UO(), kHeaderRef);
    EXPECT_EQ(header.rfind("fields ", 0), 0u) << header;
    EXPECT_EQ(tags(header), (std::vector<std::string>{"1", "3", "4", "7"})) << header;
    for (TPosition* position : {&First(read_), &Second(read_)}) {
        const std::string values = NodeRefText(position->UO(), kPositionRef);
        EXPECT_EQ(tags(values), (std::vector<std::string>{"1", "2"})) << values;
        for (int32_t ref : {NodeRefSlot::kPositionEarlierValuesDigest, 5})
            EXPECT_EQ(NodeRefText(position->UO(), ref), "") << ref;
    }
}

struct DamageCase {
    const char* name;
    std::function<void(TProject&)> damage;
    TFields header;
    std::vector<int> names, quantities;
};

std::ostream& operator<<(std::ostream& os, const DamageCase& c) { return os << c.name; }

class PrintedValuesDamage : public PrintedValues, public testing::WithParamInterface<DamageCase> {};

TEST_P(PrintedValuesDamage, IsToldValueByValue) {
    GetParam().damage(read_);
    const TPrintedValuesCheck check = CheckPrintedValues(read_);
    EXPECT_EQ(check.headerFields, GetParam().header);
    EXPECT_EQ(check.namesDiffering, GetParam().names);
    EXPECT_EQ(check.quantitiesDiffering, GetParam().quantities);
    EXPECT_FALSE(check.earlierDigests);
}

// The saved digest of the first position's name with one hexadecimal digit changed.
void NameDigestAltered(TProject& p) {
    std::string text = NodeRefText(First(p).UO(), kPositionRef);
    const auto at = text.find(" 1:") + 3;
    text[at] = text[at] == '0' ? '1' : '0';
    SetNodeRefText(First(p).UO(), kPositionRef, text);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, PrintedValuesDamage,
    testing::Values(
        DamageCase{"none", [](TProject&) {}, {}, {}, {}},
        DamageCase{"construction_project",
                   [](TProject& p) { p.SetBauvorhaben("Hall 5"); },
                   {kConstructionProject},
                   {},
                   {}},
        DamageCase{"address",
                   [](TProject& p) { p.SetAnschrift("Harbour Road 13"); },
                   {TPrintedField::Address},
                   {},
                   {}},
        // A flip that moved the file name into "Responsible".
        DamageCase{"responsible",
                   [](TProject& p) { p.SetBearbeiter("hall.wqx"); },
                   {TPrintedField::Responsible},
                   {},
                   {}},
        DamageCase{"member", [](TProject& p) { p.SetBauteil("Wall W3"); }, {kMember}, {}, {}},
        DamageCase{
            "member_gone", [](TProject& p) { p.UO()->ShortProps()->Remove_ByID(7); }, {kMember}, {}, {}},
        // Named in the order of the fields, whatever the order of the changes.
        DamageCase{"member_and_construction_project",
                   [](TProject& p) {
                       p.SetBauteil("Wall W3");
                       p.SetBauvorhaben("Hall 5");
                   },
                   {kConstructionProject, kMember},
                   {},
                   {}},
        // A flipped tag turns the file name into a second construction project, ahead of the first.
        DamageCase{"the_file_name_under_the_construction_projects_tag",
                   [](TProject& p) { FindShortProperty(p.UO(), 6)->SetID(1); },
                   {kConstructionProject},
                   {},
                   {}},
        // No paper prints them: the previous version's project dialog empties the number and writes
        // the date, and the file name is the one it saved under, or a copy's.
        DamageCase{"project_number", [](TProject& p) { p.SetProjektNummer("2026-118"); }, {}, {}, {}},
        DamageCase{
            "project_number_gone", [](TProject& p) { p.UO()->ShortProps()->Remove_ByID(2); }, {}, {}, {}},
        DamageCase{"date", [](TProject& p) { p.SetDatum(46001.5); }, {}, {}, {}},
        DamageCase{"file_name", [](TProject& p) { p.SetFileName("hall (copy).wqx"); }, {}, {}, {}},
        DamageCase{"a_header_value_the_program_does_not_write",
                   [](TProject& p) { SetShortProp_Text(p.UO(), "Hall 4", 9); },
                   {},
                   {},
                   {}},
        DamageCase{"a_position_value_the_program_does_not_write",
                   [](TProject& p) { SetShortProp_LongInt(First(p).UO(), 5, 3); },
                   {},
                   {},
                   {}},
        DamageCase{"quantity_3_read_as_30", [](TProject& p) { First(p).SetAnzahl(30); }, {}, {}, {0}},
        DamageCase{
            "quantity_gone", [](TProject& p) { First(p).UO()->ShortProps()->Remove_ByID(2); }, {}, {}, {0}},
        DamageCase{"a_channel_guid_as_the_name",
                   [](TProject& p) { Second(p).SetNumber(kDefaultChannelGUID); },
                   {},
                   {1},
                   {}},
        DamageCase{
            "name_gone", [](TProject& p) { First(p).UO()->ShortProps()->Remove_ByID(1); }, {}, {0}, {}},
        DamageCase{"name_and_quantity",
                   [](TProject& p) {
                       Second(p).SetNumber("B-3");
                       Second(p).SetAnzahl(20);
                   },
                   {},
                   {1},
                   {1}},
        // A changed digest is told as its value: the two cannot be told apart.
        DamageCase{"a_name_digest_altered", NameDigestAltered, {}, {0}, {}},
        // No digest lost, emptied or unreadable switches the check off: every value it covered counts.
        DamageCase{"header_digests_removed",
                   [](TProject& p) { RemoveNodeRef(p.UO(), kHeaderRef); },
                   kEveryHeaderField,
                   {},
                   {}},
        DamageCase{"header_digests_garbled",
                   [](TProject& p) { SetNodeRefText(p.UO(), kHeaderRef, "fields 4:0e1f x"); },
                   kEveryHeaderField,
                   {},
                   {}},
        DamageCase{"header_digests_without_their_mark",
                   [](TProject& p) {
                       std::string text = NodeRefText(p.UO(), kHeaderRef);
                       SetNodeRefText(p.UO(), kHeaderRef, text.replace(0, 6, "fieldz"));
                   },
                   kEveryHeaderField,
                   {},
                   {}},
        DamageCase{"a_positions_digests_removed",
                   [](TProject& p) { RemoveNodeRef(First(p).UO(), kPositionRef); },
                   {},
                   {0},
                   {0}},
        DamageCase{"a_positions_digests_emptied",
                   [](TProject& p) { SetNodeRefText(Second(p).UO(), kPositionRef, ""); },
                   {},
                   {1},
                   {1}},
        DamageCase{"every_digest_but_one_positions_removed",
                   [](TProject& p) {
                       RemoveNodeRef(p.UO(), kHeaderRef);
                       RemoveNodeRef(First(p).UO(), kPositionRef);
                   },
                   kEveryHeaderField,
                   {0},
                   {0}},
        // A position the previous version added carries no digest of any kind: it reads as an
        // older file's.
        DamageCase{"a_position_added_by_the_previous_version",
                   [](TProject& p) { p.Positions().NewPosition()->SetNumber("C-3"); },
                   {},
                   {},
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A position whose name and quantity were never written holds no value of its own, and is stamped
// all the same: the values given to it since are named.
TEST_F(PrintedValues, APositionWithoutValuesOfItsOwnIsStampedAllTheSame) {
    TProject project;
    project.Positions().NewPosition();
    ASSERT_TRUE(project.SaveToFile(file_.string()));
    TProject read;
    ASSERT_TRUE(read.LoadFromFile(file_.string()));
    ASSERT_EQ(First(read).UO()->ShortProps(), nullptr) << "nothing of its own";
    EXPECT_TRUE(CheckPrintedValues(read).AllAsSaved());
    First(read).SetNumber("A-1");
    First(read).SetAnzahl(30);
    const TPrintedValuesCheck check = CheckPrintedValues(read);
    EXPECT_EQ(check.namesDiffering, std::vector<int>{0});
    EXPECT_EQ(check.quantitiesDiffering, std::vector<int>{0});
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
// for every header value; the file name, which only its own digest covered, not at all.
struct EarlierDigestCase {
    const char* name;
    std::function<void(TProject&)> change;
    bool header;
    std::vector<int> positions;  // in both lists
};

std::ostream& operator<<(std::ostream& os, const EarlierDigestCase& c) { return os << c.name; }

class EarlierDigests : public testing::TestWithParam<EarlierDigestCase> {};

TEST_P(EarlierDigests, AreCheckedByTheirRule) {
    TProject read;
    ASSERT_TRUE(read.LoadFromFile(std::string(ANKORADE_MODEL_TEST_DATA) + "saved-by-this-version.wqx"));
    GetParam().change(read);
    const TPrintedValuesCheck check = CheckPrintedValues(read);
    EXPECT_EQ(check.headerFields, GetParam().header ? kEveryHeaderField : TFields{});
    EXPECT_EQ(check.namesDiffering, GetParam().positions);
    EXPECT_EQ(check.quantitiesDiffering, GetParam().positions);
    EXPECT_TRUE(check.earlierDigests);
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

// Saving such a file writes the digests of this version in place of the earlier ones.
TEST(EarlierDigestsSaved, GiveWayToOneDigestOfEachValue) {
    const TScopedTempFolder folder{"ankorade-earlier-digests"};
    TProject read;
    ASSERT_TRUE(read.LoadFromFile(std::string(ANKORADE_MODEL_TEST_DATA) + "saved-by-this-version.wqx"));
    DropPrintedValuesDigests(read);
    const std::string file = (folder / "saved-again.wqx").string();
    ASSERT_TRUE(read.SaveToFile(file));
    TProject again;
    ASSERT_TRUE(again.LoadFromFile(file));
    for (int32_t ref : {NodeRefSlot::kProjectEarlierHeaderDigest, NodeRefSlot::kProjectEarlierFileNameDigest})
        EXPECT_EQ(NodeRefText(again.UO(), ref), "") << ref;
    EXPECT_EQ(NodeRefText(First(again).UO(), NodeRefSlot::kPositionEarlierValuesDigest), "");
    First(again).SetAnzahl(20);
    const TPrintedValuesCheck check = CheckPrintedValues(again);
    EXPECT_FALSE(check.earlierDigests);
    EXPECT_EQ(check.namesDiffering, std::vector<int>{});
    EXPECT_EQ(check.quantitiesDiffering, std::vector<int>{0});
}

}  // namespace

}  // namespace printed_values_digest_test
