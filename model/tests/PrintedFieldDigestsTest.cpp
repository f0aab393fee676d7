// Which header value or position value is not the one saved, field by field, from the digests
// saving stamps beside each: the opening names those fields. A file without them names none, and
// the opening falls back to the group.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NodeRefTexts.h"
#include "PraxorParameter.h"
#include "PrintedFieldDigests.h"
#include "PrintedFieldsText.h"
#include "ScopedTempFolder.h"
#include "ShortPropAccess.h"
#include "TextProvider.h"

namespace printed_field_digests_test {

namespace {

// Where the writer keeps them (PrintedFieldDigests.cpp): the project node's reference 3, each
// position node's reference 6.
constexpr int32_t kHeaderFieldsRef = 3;
// Used only to damage the digests in the WithoutFieldDigests rows. If the writer moved its texts
// to other references, those rows would no longer hit them, and the intact digests would go on
// naming fields.
constexpr int32_t kPositionFieldsRef = 6;

using TFields = std::vector<TPrintedField>;

// Saves a project with two positions and loads it again into read_. The tests then change read_ in
// memory, so its values move away from the digests that came with the file. Each test has a folder
// and file of its own.
class PrintedFields : public testing::Test {
  protected:
    void SetUp() override {
        TProject project;
        project.SetBauvorhaben("Hall 4");
        project.SetProjektNummer("2026-117");
        project.SetAnschrift("Harbour Road 12");
        project.SetBearbeiter("J. Smit");
        project.SetDatum(46000.5);
        project.SetBauteil("Wall W2");
        // The second position is left alone by the rows below, which lets them show that a change
        // stays with the position it was made in.
        for (const char* name : {"A-1", "B-2"}) {
            TPosition& position = *project.Positions().NewPosition();
            position.SetNumber(name);
            position.SetAnzahl(3);
        }
        ASSERT_TRUE(project.SaveToFile(file_.string()));
        EXPECT_EQ(project.UO()->Refs(), nullptr) << "the open project keeps none";
        // Saving leaves no digests in the project it was called on, so the checks need one loaded
        // from the file. A failure here is fatal, because the test bodies would have nothing to
        // compare.
        ASSERT_TRUE(read_.LoadFromFile(file_.string()));
    }
    // The header check also takes the path, since the file name held in the header is compared
    // with the name of the file read; a position needs only its index.
    TFields Header() const { return HeaderFieldsNotAsSaved(read_, file_.string()); }
    TFields Position(int index) const { return PositionFieldsNotAsSaved(read_, index); }

    // Declared ahead of file_, whose initializer uses it, and therefore also destroyed after the
    // members below.
    const TScopedTempFolder folder_{"ankorade-printed-fields"};
    const std::filesystem::path file_ = folder_ / "hall.wqx";
    TProject read_;
};

// Dereferences the result directly, so the project must hold at least one position.
TPosition& First(TProject& p) { return *p.Positions().First(); }

struct FieldCase {
    const char* name;
    // Applied after loading, so the digests still describe the values as saved.
    std::function<void(TProject&)> change;
    // Compared as a whole list, so order and repeats matter too.
    TFields header;
    TFields first;  // the first position's
};

std::ostream& operator<<(std::ostream& os, const FieldCase& c) { return os << c.name; }

class PrintedFieldChange : public PrintedFields, public testing::WithParamInterface<FieldCase> {};

// Each row checks the header and both positions, so a header change that also marked a position,
// or the reverse, would fail.
TEST_P(PrintedFieldChange, NamesTheFieldsThatDiffer) {
    GetParam().change(read_);
    EXPECT_EQ(Header(), GetParam().header);
    EXPECT_EQ(Position(0), GetParam().first);
    EXPECT_EQ(Position(1), TFields{}) << "the second position is as saved";
}

// The rows cover a changed value, a removed one and one under an id the program does not write,
// which is told as Other. Ids count per node: removing 2 loses the project number in the header
// but the quantity in a position. A text that would suit a neighbouring field, such as the file's
// name under responsible, is still a difference.
INSTANTIATE_TEST_SUITE_P(
    Changes, PrintedFieldChange,
    testing::Values(
        FieldCase{"none", [](TProject&) {}, {}, {}},
        FieldCase{"construction_project",
                  [](TProject& p) { p.SetBauvorhaben("Hall 5"); },
                  {TPrintedField::ConstructionProject},
                  {}},
        FieldCase{"project_number",
                  [](TProject& p) { p.SetProjektNummer("2026-118"); },
                  {TPrintedField::ProjectNumber},
                  {}},
        FieldCase{
            "address", [](TProject& p) { p.SetAnschrift("Harbour Road 13"); }, {TPrintedField::Address}, {}},
        FieldCase{"responsible",
                  [](TProject& p) { p.SetBearbeiter("hall.wqx"); },
                  {TPrintedField::Responsible},
                  {}},
        FieldCase{"date", [](TProject& p) { p.SetDatum(46001.5); }, {TPrintedField::Date}, {}},
        FieldCase{
            "member", [](TProject& p) { p.SetBauteil("Wall W3"); }, {TPrintedField::ConstructionMember}, {}},
        FieldCase{"file_name", [](TProject& p) { p.SetFileName("hal.wqx"); }, {TPrintedField::FileName}, {}},
        // named in the order of the fields, whatever the order of the changes
        FieldCase{"member_and_construction_project",
                  [](TProject& p) {
                      // Set in the reverse of the expected order on purpose.
                      p.SetBauteil("Wall W3");
                      p.SetBauvorhaben("Hall 5");
                  },
                  {TPrintedField::ConstructionProject, TPrintedField::ConstructionMember},
                  {}},
        FieldCase{"project_number_gone",
                  [](TProject& p) { p.UO()->ShortProps()->Remove_ByID(2); },
                  {TPrintedField::ProjectNumber},
                  {}},
        FieldCase{"a_value_the_program_does_not_write",
                  [](TProject& p) { SetShortProp_Text(p.UO(), "Hall 4", 9); },
                  {TPrintedField::Other},
                  {}},
        FieldCase{"quantity", [](TProject& p) { First(p).SetAnzahl(30); }, {}, {TPrintedField::Quantity}},
        FieldCase{"quantity_gone",
                  [](TProject& p) { First(p).UO()->ShortProps()->Remove_ByID(2); },
                  {},
                  {TPrintedField::Quantity}},
        FieldCase{"name", [](TProject& p) { First(p).SetNumber("A-7"); }, {}, {TPrintedField::PositionName}},
        FieldCase{"name_gone",
                  [](TProject& p) { First(p).UO()->ShortProps()->Remove_ByID(1); },
                  {},
                  {TPrintedField::PositionName}},
        FieldCase{"a_position_value_the_program_does_not_write",
                  [](TProject& p) { SetShortProp_LongInt(First(p).UO(), 3, 5); },
                  {},
                  {TPrintedField::Other}}),
    [](const auto& info) { return std::string(info.param.name); });

// A position whose name and quantity were never written holds no value of its own, and is stamped
// all the same: the values given to it since are named.
TEST_F(PrintedFields, APositionWithoutValuesOfItsOwnIsStampedAllTheSame) {
    // A project of its own, saved over the file SetUp wrote; its one position is left untouched
    // after it is created.
    TProject project;
    project.Positions().NewPosition();
    ASSERT_TRUE(project.SaveToFile(file_.string()));
    TProject read;
    ASSERT_TRUE(read.LoadFromFile(file_.string()));
    // The premise of the test: with values already present, the edits below would be ordinary
    // changes.
    ASSERT_EQ(read.Positions().First()->UO()->ShortProps(), nullptr) << "nothing of its own";
    First(read).SetNumber("A-1");
    First(read).SetAnzahl(30);
    // Both values were absent when saved, and a value that has appeared since counts as a
    // difference just like a changed one.
    EXPECT_EQ(PositionFieldsNotAsSaved(read, 0),
              (TFields{TPrintedField::PositionName, TPrintedField::Quantity}));
}

// The previous version writes the name it saves under into the header: the name of the file read
// is no field to name.
TEST_F(PrintedFields, TheNameOfTheFileReadIsNoFieldToName) {
    // The same header is checked against two paths, neither of which exists in the folder, so the
    // comparison goes by name alone. With renamed.wqx in both places nothing is named, although
    // the project was saved as hall.wqx.
    read_.SetFileName("renamed.wqx");
    EXPECT_EQ(HeaderFieldsNotAsSaved(read_, (folder_ / "renamed.wqx").string()), TFields{});
    EXPECT_EQ(HeaderFieldsNotAsSaved(read_, (folder_ / "other.wqx").string()),
              TFields{TPrintedField::FileName});
}

// Without field digests (a file saved before they were stamped), or with a text damage left unread,
// no field is named: the opening names the group instead.
struct WithoutCase {
    const char* name;
    // Called once per node, with the reference that holds that node's digests, and either removes
    // or overwrites the text there.
    std::function<void(TProject&, int32_t ref, TUniversalObject*)> digests;
};

class WithoutFieldDigests : public PrintedFields, public testing::WithParamInterface<WithoutCase> {};

// Both edits come first and would be named if the digests were intact, as the quantity row above
// shows. The empty lists therefore come from the missing or unreadable digests and not from
// unchanged values.
TEST_P(WithoutFieldDigests, NameNoField) {
    read_.SetBearbeiter("A. Jansen");
    First(read_).SetAnzahl(30);
    GetParam().digests(read_, kHeaderFieldsRef, read_.UO());
    GetParam().digests(read_, kPositionFieldsRef, First(read_).UO());
    EXPECT_EQ(Header(), TFields{});
    EXPECT_EQ(Position(0), TFields{});
}

// An absent text, an empty one, an unreadable one and one without its leading word all end the
// same way: no field is named and no error is raised.
INSTANTIATE_TEST_SUITE_P(
    Digests, WithoutFieldDigests,
    testing::Values(WithoutCase{"none_stamped", [](TProject&, int32_t ref,
                                                   TUniversalObject* node) { RemoveNodeRef(node, ref); }},
                    WithoutCase{"garbled",
                                [](TProject&, int32_t ref, TUniversalObject* node) {
                                    // Begins with the expected word, but what follows cannot be
                                    // read, and the text is dropped as a whole.
                                    SetNodeRefText(node, ref, "fields 4:0e1f x");
                                }},
                    WithoutCase{"empty", [](TProject&, int32_t ref,
                                            TUniversalObject* node) { SetNodeRefText(node, ref, ""); }},
                    WithoutCase{"without_the_mark",
                                [](TProject&, int32_t ref, TUniversalObject* node) {
                                    // The entries have the form of number and digest; read as such
                                    // they would hardly match the values and would name fields.
                                    // The empty result shows that the leading word is required.
                                    SetNodeRefText(node, ref, "1:0123456789abcdef 2:0123456789abcdef");
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// The warnings name the fields in a list; a position without fields found names the group for all.
class IdTexts : public ITextProvider {
  public:
    // Gives templates for the ids whose layout the test follows and the id itself in angle
    // brackets for the rest, so an expected string shows which text was asked for.
    std::string GetRes(int id) const override {
        switch (id) {
            case 29004010:
                return "Header: %s.";
            case 29004011:
                return "Positions: %s.";
            case 29004012:
                return "%s (%s)";
            case 29003506:
                return "Group of %s.";
            default:
                return "<" + std::to_string(id) + ">";
        }
    }
};

class PrintedFieldWords : public testing::Test {
  protected:
    // The provider is bound for the whole process by its address. TearDown unbinds it before
    // texts_ is destroyed with the fixture, or later tests would reach a dead object.
    void SetUp() override { SetTextProvider(&texts_); }
    void TearDown() override { SetTextProvider(nullptr); }
    IdTexts texts_;
};

TEST_F(PrintedFieldWords, NameEveryFieldFoundOrTheGroup) {
    EXPECT_EQ(HeaderFieldsNotAsSavedMessage({TPrintedField::ConstructionProject, TPrintedField::Date}),
              "Header: <29004020>, <29004024>.");
    // With no field known, the text for the whole header stands alone, without the "Header: %s."
    // template.
    EXPECT_EQ(HeaderFieldsNotAsSavedMessage({}), "<29003500>");
    // Each position goes through "%s (%s)" with its fields joined by commas, and the positions are
    // then joined by semicolons: A-1 with its quantity becomes "A-1 (<29004028>)".
    EXPECT_EQ(
        PositionFieldsNotAsSavedMessage({{"A-1", {TPrintedField::Quantity}},
                                         {"no. 2", {TPrintedField::PositionName, TPrintedField::Other}}}),
        "Positions: A-1 (<29004028>); no. 2 (<29004027>, <29004029>).");
    // One position without fields turns the whole message into the group form, so the quantity
    // known for A-1 is no longer mentioned.
    EXPECT_EQ(PositionFieldsNotAsSavedMessage({{"A-1", {TPrintedField::Quantity}}, {"no. 2", {}}}),
              "Group of A-1, no. 2.");
}

}  // namespace

}  // namespace printed_field_digests_test
