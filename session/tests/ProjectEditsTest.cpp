// Edits of the project rather than of its current position, through the session: the header
// texts, another position's designation and piece count, the order of the positions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "DesignSession.h"
#include "ProjectEdits.h"
#include "ScopedTempFolder.h"

namespace project_edits_test {

namespace {

struct ProjectEditCase {
    const char* name;
    TProjectEdit (*edit)();
    int item;
    // What the project shows afterwards: name, member, then each position as "number xcount".
    std::vector<std::string> after;
};

// The project starts as "Hall" / "Wall" with positions "A" x1 (current) and "B" x1.
const std::vector<ProjectEditCase> kCases = {
    {"name_from_the_tree",
     [] { return ProjectNameEdit(ciProjectNameEdited, "Bridge"); },
     ciProjectNameEdited,
     {"Bridge", "Wall", "A x1", "B x1"}},
    {"name_from_the_strip",
     [] { return ProjectNameEdit(ciBauvorhaben, "Bridge"); },
     ciBauvorhaben,
     {"Bridge", "Wall", "A x1", "B x1"}},
    {"member", [] { return MemberEdit("Slab"); }, ciBauteil, {"Hall", "Slab", "A x1", "B x1"}},
    {"designation_of_another_position",
     [] { return PositionNumberEdit(1, "B2"); },
     ciPositionEdited,
     {"Hall", "Wall", "A x1", "B2 x1"}},
    {"piece_count",
     [] { return PieceCountEdit(1, 25); },
     ciPositionEdited,
     {"Hall", "Wall", "A x1", "B x25"}},
    {"second_moved_first",
     [] { return PositionMovedEdit(1, 0); },
     ciPositionEdited,
     {"Hall", "Wall", "B x1", "A x1"}},
    {"no_position_of_that_index",
     [] { return PieceCountEdit(7, 25); },
     ciPositionEdited,
     {"Hall", "Wall", "A x1", "B x1"}},
};

class ProjectEdits : public testing::TestWithParam<ProjectEditCase> {
  protected:
    void SetUp() override {
        ::setenv("ANKORADE_USER_OPTIONS", (folder_.Path() / "user.json").c_str(), 1);
        ::setenv("ANKORADE_MACHINE_OPTIONS", (folder_.Path() / "machine.json").c_str(), 1);
        session_.LoadCatalogues(ANKORADE_TEST_DATA_DIR);
        session_.CreateProject("New project", 1033);
        session_.FollowProductMode();
        TProject& project = *session_.Project();
        project.SetBauvorhaben("Hall");
        project.SetBauteil("Wall");
        session_.CurrentPosition()->SetNumber("A");
        project.Positions().NewPosition()->SetNumber("B");
        project.SetChanged(false);
        session_.SetDeferral([this](std::function<void()> job) { posted_.push_back(std::move(job)); });
        session_.SetRefreshHook([this](int item) {
            refreshed_.push_back(item);
            refreshedOn_.push_back(session_.CurrentPosition());
        });
        observer_.dataChanged = [this](int item) { heard_.push_back(item); };
        session_.AddObserver(&observer_);
    }
    void TearDown() override { session_.RemoveObserver(&observer_); }

    std::vector<std::string> Shown() const {
        const TProject& project = *session_.Project();
        std::vector<std::string> shown{project.Bauvorhaben(), project.Bauteil()};
        for (int i = 0; i < project.Positions().Count(); ++i) {
            const TPosition& p = *project.Positions().Position(i);
            shown.push_back(p.Number() + " x" + std::to_string(p.Anzahl()));
        }
        return shown;
    }

    const TScopedTempFolder folder_{"ankorade-project-edits"};
    TDesignSession session_;
    TSessionObserverFunctions observer_;
    std::vector<std::function<void()>> posted_;
    std::vector<int> refreshed_;
    std::vector<TPosition*> refreshedOn_;
    std::vector<int> heard_;
};

}  // namespace

// Written at once and marked changed (closing must ask); the protocol runs once the caller's event
// ended, for the position that stays current.
TEST_P(ProjectEdits, WriteAtOnceAndRefreshTheCurrentPositionLater) {
    const ProjectEditCase& c = GetParam();
    TPosition* current = session_.CurrentPosition();
    session_.ApplyToProject(c.edit());
    EXPECT_EQ(Shown(), c.after);
    EXPECT_TRUE(session_.Project()->Changed());
    EXPECT_TRUE(refreshed_.empty());
    ASSERT_EQ(posted_.size(), 1u);
    posted_.front()();
    EXPECT_EQ(refreshed_, std::vector<int>{c.item});
    EXPECT_EQ(refreshedOn_, std::vector<TPosition*>{current});
    EXPECT_EQ(heard_, std::vector<int>{c.item});
    EXPECT_EQ(session_.CurrentPosition(), current);
    EXPECT_EQ(session_.Project()->LastChangedItem(), ciFullRefresh);
}

INSTANTIATE_TEST_SUITE_P(Edits, ProjectEdits, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Edits of the project and of the position arriving in one event are refreshed in their order,
// by one posted protocol.
TEST_P(ProjectEdits, ShareOnePostedProtocolWithPositionEdits) {
    const ProjectEditCase& c = GetParam();
    session_.Apply({ciBetondicke, [](TPosition& p) { p.Geometry().SetBetondicke(250); }});
    session_.ApplyToProject(c.edit());
    ASSERT_EQ(posted_.size(), 1u);
    posted_.front()();
    EXPECT_EQ(refreshed_, (std::vector<int>{ciBetondicke, c.item}));
    EXPECT_EQ(heard_, (std::vector<int>{ciBetondicke, c.item}));
}

// Without a project edit's views to refresh (a tool, a dialog's own project), the same edit is
// written and marked, and the project's notice tells its owner at once.
TEST(ProjectEditsDirect, WriteAndRaiseTheProjectsNotice) {
    TProject project;
    project.Positions().NewPosition()->SetNumber("A");
    int notices = 0;
    project.SetOnDataChanged([&](void*, bool) { ++notices; });
    TDirectEdits edits(&project);
    edits.ApplyToProject(PositionNumberEdit(0, "A1"));
    EXPECT_EQ(project.Positions().First()->Number(), "A1");
    EXPECT_EQ(project.LastChangedItem(), ciPositionEdited);
    EXPECT_TRUE(project.Changed());
    EXPECT_EQ(notices, 1);
}

}  // namespace project_edits_test
