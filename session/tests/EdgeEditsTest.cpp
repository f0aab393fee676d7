// An edge of the member switched through the session: the flag is written, the project counts as
// changed, and the observers hear the edge's own item once the change is complete.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ChangeItems.h"
#include "DesignSession.h"
#include "EdgeEdits.h"
#include "ScopedTempFolder.h"

namespace edge_edits_test {

namespace {

class EdgeEditsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("ANKORADE_USER_OPTIONS", (folder_.Path() / "user.json").c_str(), 1);
        ::setenv("ANKORADE_MACHINE_OPTIONS", (folder_.Path() / "machine.json").c_str(), 1);
        session_.CreateProject("New project", 1033);
        observer_.dataChanged = [this](int item) { heard_.push_back(item); };
        session_.AddObserver(&observer_);
    }
    void TearDown() override { session_.RemoveObserver(&observer_); }
    TGeometry& Geometry() { return session_.CurrentPosition()->Geometry(); }

    // A folder of the test's own, removed with everything in it after the session has gone (a
    // parameterised test's name holds a '/', so no folder name is built from it).
    const TScopedTempFolder folder_{"ankorade-edge-edits-test"};
    TDesignSession session_;
    TSessionObserverFunctions observer_;
    std::vector<int> heard_;
};

struct EdgeCase {
    const char* name;
    TBauteilrand edge;
    int item;
};

class EdgeSwitches : public EdgeEditsTest, public testing::WithParamInterface<EdgeCase> {};

bool Has(const TGeometry& g, TBauteilrand edge) {
    switch (edge) {
        case brC11:
            return g.HasC1_1();
        case brC12:
            return g.HasC1_2();
        case brC21:
            return g.HasC2_1();
        case brC22:
            return g.HasC2_2();
    }
    return false;
}

TEST_P(EdgeSwitches, WriteTheEdgeMarkTheProjectAndReportTheirItem) {
    const EdgeCase& c = GetParam();
    SetEdgeExists(Geometry(), c.edge, true);
    session_.Project()->SetChanged(false);
    heard_.clear();

    session_.Apply(EdgeSwitchEdit(c.edge, false));
    EXPECT_FALSE(Has(Geometry(), c.edge));
    EXPECT_TRUE(session_.Project()->Changed());
    EXPECT_EQ(heard_, std::vector<int>{c.item});

    session_.Apply(EdgeSwitchEdit(c.edge, true));
    EXPECT_TRUE(Has(Geometry(), c.edge));
    EXPECT_EQ(heard_, (std::vector<int>{c.item, c.item}));
}

INSTANTIATE_TEST_SUITE_P(Edges, EdgeSwitches,
                         testing::Values(EdgeCase{"c11", brC11, ciHasC11}, EdgeCase{"c12", brC12, ciHasC12},
                                         EdgeCase{"c21", brC21, ciHasC21}, EdgeCase{"c22", brC22, ciHasC22}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EdgeEditsTest, SwitchingOneEdgeLeavesTheOthers) {
    for (TBauteilrand e : {brC11, brC12, brC21, brC22}) SetEdgeExists(Geometry(), e, true);
    session_.Apply(EdgeSwitchEdit(brC21, false));
    EXPECT_TRUE(Geometry().HasC1_1());
    EXPECT_TRUE(Geometry().HasC1_2());
    EXPECT_FALSE(Geometry().HasC2_1());
    EXPECT_TRUE(Geometry().HasC2_2());
}

}  // namespace

}  // namespace edge_edits_test
