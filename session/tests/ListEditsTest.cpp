// The add and delete commands of the load and bolt grids as session edits: what each writes, and
// the item the refresh and the observers hear once the posted protocol has run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ChannelLoads.h"
#include "DesignSession.h"
#include "ListEdits.h"
#include "ParameterBracket.h"
#include "ScopedTempFolder.h"

namespace list_edits_test {

namespace {

enum class TListKind { Loads, Bolts };

struct ListEditCase {
    const char* name;
    TListKind kind;
    TSessionEdit (*edit)();
    int item;
    // The x of every entry after the edit, in list order (bolts sorted by x).
    std::vector<double> after;
};

// The starting lists: user-defined loads at 500 and 1500 mm, bolts at 25 and 175 mm.
const std::vector<ListEditCase> kCases = {
    {"load_appended_at_its_x",
     TListKind::Loads,
     [] { return LoadAddedEdit(1750); },
     ciLoadAdded,
     {500, 1500, 1750}},
    {"first_load_deleted", TListKind::Loads, [] { return LoadDeletedEdit(0); }, ciLoadDeleted, {1500}},
    // A refused deletion still reports its item: the panel asked, the user said no.
    {"no_load_of_that_index",
     TListKind::Loads,
     [] { return LoadDeletedEdit(5); },
     ciLoadDeleted,
     {500, 1500}},
    {"bolt_added_and_sorted_in",
     TListKind::Bolts,
     [] { return BoltAddedEdit(12.5); },
     ciGridCellEdited,
     {12.5, 25, 175}},
    {"second_bolt_deleted", TListKind::Bolts, [] { return BoltDeletedEdit(1); }, ciGridCellEdited, {25}},
    {"refused_bolt_deletion",
     TListKind::Bolts,
     [] { return BoltDeletedEdit(-1); },
     ciGridCellEdited,
     {25, 175}},
};

class ListEdits : public testing::TestWithParam<ListEditCase> {
  protected:
    void SetUp() override {
        ::setenv("ANKORADE_USER_OPTIONS", (folder_.Path() / "user.json").c_str(), 1);
        ::setenv("ANKORADE_MACHINE_OPTIONS", (folder_.Path() / "machine.json").c_str(), 1);
        session_.LoadCatalogues(ANKORADE_TEST_DATA_DIR);
        session_.CreateProject("New project", 1033);
        session_.FollowProductMode();
        session_.SetDeferral([this](std::function<void()> job) { posted_.push_back(std::move(job)); });
        session_.SetRefreshHook([this](int item) { refreshed_.push_back(item); });
        observer_.dataChanged = [this](int item) { heard_.push_back(item); };
        session_.AddObserver(&observer_);
        TPosition& p = *session_.CurrentPosition();
        if (GetParam().kind == TListKind::Loads) {
            p.Loads().SetLoadType(ltnonregular);
            TLoadList& loads = *p.Loads().LoadList();
            loads.GetLoad(0)->Setx(500);
            static_cast<TLoadNonRegular&>(loads).NewLoad()->Setx(1500);
        } else {
            p.Loads().SetLoadType(ltBracket);
            p.Geometry().SetChannelPosition(cpGeneralBracket);
            TBracketScrewPositionList& bolts = *p.Bracket().BracketScrewPositions();
            bolts.Clear();
            bolts.NewItem()->Setx(175);
            bolts.NewItem()->Setx(25);
            bolts.Sort();  // as the grid shows them
        }
        session_.Project()->SetChanged(false);
        refreshed_.clear();
        heard_.clear();
    }
    void TearDown() override { session_.RemoveObserver(&observer_); }

    std::vector<double> Xs() {
        std::vector<double> xs;
        TPosition& p = *session_.CurrentPosition();
        if (GetParam().kind == TListKind::Loads) {
            const TLoadList& loads = *p.Loads().LoadList();
            for (int i = 0; i < loads.Count(); ++i) xs.push_back(loads.GetLoad(i)->x());
        } else {
            const TBracketScrewPositionList& bolts = *p.Bracket().BracketScrewPositions();
            for (int i = 0; i < bolts.Count(); ++i) xs.push_back(bolts.Items(i)->x());
        }
        return xs;
    }

    const TScopedTempFolder folder_{"ankorade-list-edits"};
    TDesignSession session_;
    TSessionObserverFunctions observer_;
    std::vector<std::function<void()>> posted_;
    std::vector<int> refreshed_;
    std::vector<int> heard_;
};

}  // namespace

// Written at once and marked changed; the refresh waits for the caller's event to end.
TEST_P(ListEdits, WriteAtOnceAndRefreshOnceTheEventEnded) {
    const ListEditCase& c = GetParam();
    session_.Apply(c.edit());
    EXPECT_EQ(Xs(), c.after);
    EXPECT_TRUE(session_.Project()->Changed());
    EXPECT_TRUE(refreshed_.empty());
    ASSERT_EQ(posted_.size(), 1u);
    posted_.front()();
    EXPECT_EQ(refreshed_, std::vector<int>{c.item});
    EXPECT_EQ(heard_, std::vector<int>{c.item});
    EXPECT_EQ(Xs(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Commands, ListEdits, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The load commands belong to the user-defined arrangement: on any other they write nothing.
TEST(ListEditsWithoutAList, LeaveOtherArrangementsAlone) {
    TProject project;
    TPosition& position = *project.Positions().NewPosition();
    position.Loads().SetLoadType(ltSingle);
    EXPECT_FALSE(AddUserDefinedLoad(position, 100));
    EXPECT_FALSE(DeleteUserDefinedLoad(position, 0));
    EXPECT_EQ(position.Loads().LoadList()->Count(), 1);
}

}  // namespace list_edits_test
