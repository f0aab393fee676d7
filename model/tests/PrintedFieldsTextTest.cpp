// The opening's warnings name each value the check found not as saved: the header's in one list,
// the positions' in another, each position by its name where that is as saved and by its place
// where it is not. A file of the earlier digests tells only the groups, and the warnings name them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PraxorParameter.h"
#include "PrintedFieldsText.h"
#include "TextProvider.h"

namespace printed_fields_text_test {

namespace {

class IdTexts : public ITextProvider {
  public:
    std::string GetRes(int id) const override {
        switch (id) {
            case 29004010:
                return "Header: %s.";
            case 29004011:
                return "Positions: %s.";
            case 29004012:
                return "%s (%s)";
            case 29003400:
                return "no. %s";
            case 29003506:
                return "Name or quantity of %s.";
            default:
                return "<" + std::to_string(id) + ">";
        }
    }
};

class PrintedFieldWords : public testing::Test {
  protected:
    void SetUp() override {
        SetTextProvider(&texts_);
        for (const char* name : {"A-1", "B-2", "C-3"}) project_.Positions().NewPosition()->SetNumber(name);
    }
    void TearDown() override { SetTextProvider(nullptr); }
    IdTexts texts_;
    TProject project_;
};

using TWords = std::vector<std::string>;

TEST_F(PrintedFieldWords, NameEveryValueFound) {
    TPrintedValuesCheck check;
    check.headerFields = {TPrintedField::ConstructionProject, TPrintedField::Responsible};
    check.namesDiffering = {1};
    check.quantitiesDiffering = {0, 1};
    EXPECT_EQ(PrintedValuesWarnings(project_, check),
              (TWords{"Header: <29004020>, <29004023>.",
                      "Positions: A-1 (<29004028>); no. 2 (<29004027>, <29004028>)."}));
    check.headerFields = {TPrintedField::ConstructionMember, TPrintedField::Address};
    check.namesDiffering.clear();
    check.quantitiesDiffering = {2};
    EXPECT_EQ(PrintedValuesWarnings(project_, check),
              (TWords{"Header: <29004026>, <29004022>.", "Positions: C-3 (<29004028>)."}));
}

TEST_F(PrintedFieldWords, SayNothingOfValuesAsSaved) {
    EXPECT_EQ(PrintedValuesWarnings(project_, TPrintedValuesCheck{}), TWords{});
    TPrintedValuesCheck check;
    check.quantitiesDiffering = {0};
    EXPECT_EQ(PrintedValuesWarnings(project_, check), TWords{"Positions: A-1 (<29004028>)."});
}

// The earlier digests cover the whole header, and a position's name and quantity together.
TEST_F(PrintedFieldWords, NameTheGroupsOfAFileOfTheEarlierDigests) {
    TPrintedValuesCheck check;
    check.earlierDigests = true;
    check.headerFields = {TPrintedField::ConstructionProject, TPrintedField::ConstructionMember,
                          TPrintedField::Address, TPrintedField::Responsible};
    check.namesDiffering = check.quantitiesDiffering = {0, 2};
    EXPECT_EQ(PrintedValuesWarnings(project_, check),
              (TWords{"<29003500>", "Name or quantity of no. 1, no. 3."}));
    check.headerFields.clear();
    EXPECT_EQ(PrintedValuesWarnings(project_, check), TWords{"Name or quantity of no. 1, no. 3."});
}

}  // namespace

}  // namespace printed_fields_text_test
