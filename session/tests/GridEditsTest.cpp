// The edits of the load, seismic and bolt grids' cells as the session receives them: each field
// is written where the grid shows it, the change protocol follows with the grid item, and values
// the cell's editor could never produce are refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "ChannelLoads.h"
#include "DesignSession.h"
#include "GridEdits.h"
#include "ParameterBracket.h"
#include "ScopedTempFolder.h"

namespace grid_edits_test {

namespace fs = std::filesystem;

namespace {

// Fixture for the grid edit tests: a session with one new project and an observer that collects
// the item of every data change in heard_. The helpers below write to the position directly rather
// than through Apply. The field test compares heard_ without clearing it first, so a helper that
// made the session notify would break that comparison.
class GridEditsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The 1 passed to setenv replaces a value left by an earlier test in the same process,
        // which would name a folder that is already gone.
        dir_ = folder_.Path();
        ::setenv("ANKORADE_USER_OPTIONS", (dir_ / "user.json").c_str(), 1);
        ::setenv("ANKORADE_MACHINE_OPTIONS", (dir_ / "machine.json").c_str(), 1);
        // The project is created before the observer is added, so nothing raised by the creation
        // can reach heard_.
        session_.CreateProject("New project", 1033);
        observer_.dataChanged = [this](int item) { heard_.push_back(item); };
        session_.AddObserver(&observer_);
    }
    // observer_ is declared after session_ and so destroyed before it; removing it here keeps the
    // session from holding a pointer to a dead observer.
    void TearDown() override { session_.RemoveObserver(&observer_); }
    TPosition& Position() { return *session_.CurrentPosition(); }
    // A user-defined list of three loads at 50, 150 and 250 on a 300 channel.
    void ThreeUserDefinedLoads(TProductMode mode = pmEurope) {
        Position().Einstellungen().SetBemessungsverfahren(mode);
        Position().Channel().SetLaenge(300);
        Position().Loads().SetLoadType(ltnonregular);
        // The list is fetched after SetLoadType because the cast only succeeds for the
        // user-defined arrangement; any other list type gives nullptr.
        auto* list = dynamic_cast<TLoadNonRegular*>(Position().Loads().LoadList());
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(list, nullptr);
        while (list->Count() < 3) list->NewLoad();
        for (int i = 0; i < 3; ++i) list->GetLoad(i)->Setx(50.0 + 100 * i);
    }
    // A general bracket on a 1000 channel with bolts at 100, 200, 300.
    void ThreeBolts() {
        // This length is the upper bound for bolts: the refused 1000.5 and the expected maximum of
        // 1000 both depend on it.
        Position().Channel().SetLaenge(1000);
        Position().Geometry().SetChannelPosition(cpGeneralBracket);
        Position().Loads().SetLoadType(ltBracket);
        TBracketScrewPositionList* bolts = Position().Bracket().BracketScrewPositions();
        ASSERT_NE(bolts, nullptr);
        // Starting from an empty list leaves exactly rows 0 to 2, so row 3 can serve as the bolt
        // that does not exist.
        bolts->Clear();
        for (int i = 0; i < 3; ++i) bolts->NewItem()->Setx(100.0 * (i + 1));
    }

    const TScopedTempFolder folder_{"ankorade-grid-edits-test"};
    fs::path dir_;
    TDesignSession session_;
    TSessionObserverFunctions observer_;
    std::vector<int> heard_;
};

struct FieldCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the suite.
    const char* name;
    TGridField field;
    int row;
    // Must differ from what every row holds beforehand, or the checks before the edit and on the
    // neighbours fail.
    double value;
};

class GridCellEditTest : public GridEditsTest, public ::testing::WithParamInterface<FieldCase> {};

// The edit writes exactly the row's field; reading it back gives the value; the protocol ran once
// with the grid item.
TEST_P(GridCellEditTest, WritesTheRowsFieldThroughTheSession) {
    const FieldCase& c = GetParam();
    // The earthquake parts are stored in the US design methods only.
    const bool seismic = c.field == TGridField::Nue || c.field == TGridField::Vuey || c.field == TGridField::Vuex;
    if (c.field == TGridField::BoltX) {
        ThreeBolts();
    } else {
        ThreeUserDefinedLoads(seismic ? pmUSA_metric : pmEurope);
    }
    double before = 0;
    ASSERT_TRUE(ReadGridField(Position(), c.row, c.field, before));
    // Without a real difference the read after the edit would prove nothing.
    ASSERT_NE(before, c.value);
    session_.Apply(GridCellEdit(c.row, c.field, c.value));
    double after = 0;
    ASSERT_TRUE(ReadGridField(Position(), c.row, c.field, after));
    // The row must keep its index through the edit: the bolt case moves row 1 from 200 to 450,
    // past the third bolt at 300, and still expects 450 at row 1.
    EXPECT_DOUBLE_EQ(after, c.value);
    // The neighbouring rows keep theirs.
    for (int other = 0; other < 3; ++other) {
        if (other == c.row) continue;
        double value = 0;
        ASSERT_TRUE(ReadGridField(Position(), other, c.field, value));
        EXPECT_NE(value, c.value) << "row " << other;
    }
    // Comparing the whole vector also fails on a second notice or on a different item.
    EXPECT_EQ(heard_, std::vector<int>{ciGridCellEdited});
    EXPECT_TRUE(session_.Project()->Changed());
}

// Positions stay inside the channel their helper sets: 280 of 300 for the load, 450 of 1000 for
// the bolt.
INSTANTIATE_TEST_SUITE_P(
    Fields, GridCellEditTest,
    ::testing::Values(FieldCase{"design_N_of_the_second_load", TGridField::Ndesign, 1, 12.5},
                      FieldCase{"design_Vx_of_the_first_load", TGridField::Vxdesign, 0, -3},
                      FieldCase{"permanent_Vy_part", TGridField::Vyg, 2, 4.25},
                      FieldCase{"variable_N_part", TGridField::Nq, 1, 7},
                      FieldCase{"x_of_a_user_defined_load", TGridField::LoadX, 2, 280},
                      FieldCase{"seismic_N", TGridField::Nue, 0, 2.5},
                      FieldCase{"seismic_Vx", TGridField::Vuex, 2, 1.5},
                      FieldCase{"bolt_x", TGridField::BoltX, 1, 450}),
    [](const auto& info) { return std::string(info.param.name); });

// Single, pair and regular arrangements have one load: every row index reaches it.
TEST_F(GridEditsTest, OneLoadArrangementsAnswerEveryRowWithTheirLoad) {
    Position().Loads().SetLoadType(ltPair);
    TLoad* load = GridLoad(&Position(), 0);
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(GridLoad(&Position(), 3), load);
    Position().Loads().SetLoadType(ltBracket);
    // A bracket arrangement has no load behind the grid rows, so the lookup gives null and reading
    // a force reports failure.
    EXPECT_EQ(GridLoad(&Position(), 0), nullptr);
    double value = 0;
    EXPECT_FALSE(ReadGridField(Position(), 0, TGridField::Ndesign, value));
}

struct RefusedCase {
    const char* name;
    // Selects the units and with them the force limits; bolt cases ignore it.
    TProductMode mode;
    TGridField field;
    int row;
    double value;
};

class RefusedGridValueTest : public GridEditsTest, public ::testing::WithParamInterface<RefusedCase> {};

// Values no cell editor produces (its bounds clamp them) are refused when they arrive any other
// way: nothing is written.
TEST_P(RefusedGridValueTest, LeavesThePositionAsItWas) {
    const RefusedCase& c = GetParam();
    if (c.field == TGridField::BoltX) {
        ThreeBolts();
    } else {
        ThreeUserDefinedLoads(c.mode);
    }
    double before = 0;
    // Some cases name a row or field with nothing behind it, so this read may fail; the second
    // read must then fail as well.
    const bool hadValue = ReadGridField(Position(), c.row, c.field, before);
    // Calls the write function directly, without the session, because its return value is what
    // reports the refusal.
    EXPECT_FALSE(WriteGridField(Position(), c.row, c.field, c.value));
    double after = 0;
    EXPECT_EQ(ReadGridField(Position(), c.row, c.field, after), hadValue);
    if (hadValue) EXPECT_EQ(after, before);
}

// NaN needs its own case because every ordered comparison with it is false, so a plain
// below-minimum or above-maximum test would let it through. The other numbers lie just outside a
// limit, such as 99.5 against 99 or -100000 against -99999.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedGridValueTest,
    ::testing::Values(
        RefusedCase{"not_a_number", pmEurope, TGridField::Ndesign, 0, std::nan("")},
        RefusedCase{"infinite", pmEurope, TGridField::Vydesign, 0, std::numeric_limits<double>::infinity()},
        RefusedCase{"force_above_99_kN", pmEurope, TGridField::Ndesign, 0, 99.5},
        RefusedCase{"force_below_minus_99999_lb", pmUSA_imperial, TGridField::Nue, 0, -100000},
        RefusedCase{"load_beyond_10000", pmEurope, TGridField::LoadX, 1, 10001},
        RefusedCase{"negative_load_position", pmEurope, TGridField::LoadX, 1, -1},
        RefusedCase{"bolt_beyond_the_channel", pmEurope, TGridField::BoltX, 0, 1000.5},
        RefusedCase{"load_that_does_not_exist", pmEurope, TGridField::Ndesign, 3, 5},
        RefusedCase{"bolt_that_does_not_exist", pmEurope, TGridField::BoltX, 3, 5},
        RefusedCase{"no_field", pmEurope, TGridField::None, 0, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridEditsTest, BoundsFollowTheUnitsOfTheDesignMethod) {
    ThreeUserDefinedLoads(pmUSA_imperial);
    const TGridFieldBounds force = GridFieldBounds(TGridField::Ndesign, Position());
    EXPECT_EQ(force.decimals, 0);
    EXPECT_EQ(force.max, 99999);
    const TGridFieldBounds x = GridFieldBounds(TGridField::LoadX, Position());
    EXPECT_EQ(x.decimals, 3);
    // Changing the method on the same position must change the bounds at once: forces go from
    // whole numbers up to 99999 to two decimals from -99.
    Position().Einstellungen().SetBemessungsverfahren(pmEurope);
    EXPECT_EQ(GridFieldBounds(TGridField::Vuey, Position()).decimals, 2);
    EXPECT_EQ(GridFieldBounds(TGridField::Vuey, Position()).min, -99);
    ThreeBolts();
    // The bolt limit comes from the channel length set by ThreeBolts, whereas a load position may
    // go up to 10000 whatever the channel.
    EXPECT_EQ(GridFieldBounds(TGridField::BoltX, Position()).max, 1000);
}

}  // namespace

}  // namespace grid_edits_test
