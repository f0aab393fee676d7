// The load panels' numeric fields as the session receives them: each row one edit and what it
// leaves in the position, the linked bracket dimensions and the refused distance included.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Bracket.h"
#include "ChannelLoads.h"
#include "DesignSession.h"
#include "LoadEdits.h"
#include "ParameterBracket.h"
#include "ScopedTempFolder.h"

namespace load_edits_test {

namespace {

struct TLoadEditCase {
    const char* name;
    std::function<void(TPosition&)> prepare;
    int item;
    double value;
    bool written;
    std::function<void(const TPosition&)> expect;
};

void Pair(TPosition& p) { p.Loads().SetLoadType(ltPair); }
void Single(TPosition& p) { p.Loads().SetLoadType(ltSingle); }
void Bracket(TPosition& p) {
    p.Geometry().SetChannelPosition(cpGeneralBracket);
    p.Loads().SetLoadType(ltBracket);
}

const TLoadEditCase kCases[] = {
    {"GammaG", Single, ciGammag, 1.4, true,
     [](const TPosition& p) { EXPECT_DOUBLE_EQ(p.Loads().Gammag(), 1.4); }},
    {"PairDistance", Pair, ciLastabstand, 180, true,
     [](const TPosition& p) {
         double shown = 0;
         ASSERT_TRUE(ReadLoadField(p, ciLastabstand, shown));
         EXPECT_DOUBLE_EQ(shown, 180);
     }},
    // A single load has no distance: it shows the fixed 100 mm and refuses a new one.
    {"SingleLoadRefusesADistance", Single, ciLastabstand, 180, false,
     [](const TPosition& p) {
         double shown = 0;
         ASSERT_TRUE(ReadLoadField(p, ciLastabstand, shown));
         EXPECT_DOUBLE_EQ(shown, 100);
     }},
    // Hand calculation: depth shown 60 below an overhang of 20 is a whole depth of 80.
    {"BracketDepthBelowTheOverhang",
     [](TPosition& p) {
         Bracket(p);
         p.Bracket().SetUe(20);
     },
     ciBracketD, 60, true, [](const TPosition& p) { EXPECT_DOUBLE_EQ(p.Bracket().d(), 80); }},
    // A load point 10 below the top follows the height: h 100 -> 150 moves z1 90 -> 140.
    {"LoadPointFollowsTheHeight",
     [](TPosition& p) {
         Bracket(p);
         p.Bracket().Seth(100);
         p.Bracket().Setz1(90);
     },
     ciBracketH, 150, true,
     [](const TPosition& p) {
         EXPECT_DOUBLE_EQ(p.Bracket().h(), 150);
         EXPECT_DOUBLE_EQ(p.Bracket().z1(), 140);
     }},
    // A load point in the middle stays there: b 100 -> 160 moves x1 50 -> 80.
    {"LoadPointStaysInTheMiddleOfTheWidth",
     [](TPosition& p) {
         Bracket(p);
         p.Bracket().Setb(100);
         p.Bracket().Setx1(50);
     },
     ciBracketB, 160, true,
     [](const TPosition& p) {
         EXPECT_DOUBLE_EQ(p.Bracket().b(), 160);
         EXPECT_DOUBLE_EQ(p.Bracket().x1(), 80);
     }},
    {"BoltCount", Bracket, ciBoltCount, 4, true,
     [](const TPosition& p) { EXPECT_EQ(p.Bracket().BracketScrewPositions()->Count(), 4); }},
    {"UnknownItem", Single, ciGridCellEdited, 1, false, [](const TPosition&) {}},
};

class LoadEditsTest : public ::testing::TestWithParam<TLoadEditCase> {
  protected:
    void SetUp() override {
        ::setenv("ANKORADE_USER_OPTIONS", (folder_.Path() / "user.json").c_str(), 1);
        ::setenv("ANKORADE_MACHINE_OPTIONS", (folder_.Path() / "machine.json").c_str(), 1);
        session_.CreateProject("New project", 1033);
        observer_.dataChanged = [this](int item) { heard_.push_back(item); };
        session_.AddObserver(&observer_);
    }
    void TearDown() override { session_.RemoveObserver(&observer_); }

    const TScopedTempFolder folder_{"ankorade-load-edits-test"};
    TDesignSession session_;
    TSessionObserverFunctions observer_;
    std::vector<int> heard_;
};

TEST_P(LoadEditsTest, AnEditWritesItsFieldAndRunsTheProtocol) {
    const TLoadEditCase& c = GetParam();
    TPosition& position = *session_.CurrentPosition();
    c.prepare(position);
    EXPECT_EQ(WriteLoadField(position, c.item, c.value), c.written);
    c.prepare(position);
    session_.Apply(LoadFieldEdit(c.item, c.value));
    c.expect(position);
    EXPECT_EQ(heard_, std::vector<int>{c.item});
}

INSTANTIATE_TEST_SUITE_P(Fields, LoadEditsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Imperial entries: three decimals of an inch; metric bracket lengths whole millimetres.
TEST(LoadFieldFormats, FollowTheUnitSystem) {
    TProject project;
    TPosition& position = *project.Positions().NewPosition();
    TLoadFieldFormat format;
    ASSERT_TRUE(LoadFieldFormat(ciBracketUe, position, format));
    EXPECT_TRUE(format.integer);
    EXPECT_EQ(format.max, 500);
    position.Einstellungen().SetBemessungsverfahren(pmUSA_imperial);
    ASSERT_TRUE(LoadFieldFormat(ciBracketUe, position, format));
    EXPECT_FALSE(format.integer);
    EXPECT_EQ(format.decimals, 3);
    EXPECT_EQ(format.unit, TLoadFieldUnit::Length);
    EXPECT_FALSE(LoadFieldFormat(ciGridCellEdited, position, format));
}

}  // namespace

}  // namespace load_edits_test
