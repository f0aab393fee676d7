// Bracket bolts and pressure points: arrangement, ordering, the node/view pairing, the per-bolt
// force records and the pressure maximum.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNamer.h"
#include "Einstellungen.h"
#include "ParameterBracket.h"
#include "ShortPropAccess.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace parameter_bracket_test {

namespace {

// A bracket-like parent: the settings give the mode, the bolt list hangs under one node.
struct BoltsFixture {
    // Members are destroyed in reverse order of declaration, so the bolt views go first, before
    // the settings they were given as parent and the tree their nodes were created in. Keep the
    // tree at the top.
    TUniversalList tree;
    TEinstellungen settings;
    TUniversalObject* boltsNode = nullptr;
    TBracketScrewPositionList bolts{&settings};

    // Builds a small tree: a position item with two children, the settings item (11) and the bolt
    // item (1). The settings are bound to their node before the mode is set on them, and the bolt
    // list starts out bound to an empty child list.
    explicit BoltsFixture(TProductMode mode = pmEurope) {
        TUniversalList* parts = tree.NewItem(nullptr, 0, "Position")->PrepareChildList();
        settings.Initialize(parts->NewItem(nullptr, 11, "Einstellungen"));
        settings.SetBemessungsverfahren(mode);
        boltsNode = parts->NewItem(nullptr, 1, "BracketScrewPositions");
        bolts.Initialize(boltsNode->PrepareChildList());
    }
    // Bolts are appended in the order given, with no sorting. View order and node order therefore
    // agree until a test calls Sort or binds the list again.
    void AddBolts(const std::vector<double>& xs) {
        for (double x : xs) bolts.NewItem()->Setx(x);
    }
    // Goes through the views, so it shows the view order and the x that applies in the current
    // mode. StoredXs is the counterpart that walks the nodes.
    std::vector<double> ViewXs() const {
        std::vector<double> xs;
        for (int i = 0; i < bolts.Count(); ++i) xs.push_back(bolts.Items(i)->x());
        return xs;
    }
    // Reads tag 1 straight from the child nodes in stored order, whatever the views' order or the
    // mode. Comparing it with ViewXs shows whether an operation touched the views, the nodes or
    // both.
    std::vector<double> StoredXs() const {
        std::vector<double> xs;
        for (int i = 0; i < boltsNode->ChildList()->Count(); ++i) {
            // Declared inside the loop so that a node without the tag cannot show the value of the
            // node before it.
            double x = 0;
            GetShortProp_Double(boltsNode->ChildList()->GetItem(i), 1, x);
            xs.push_back(x);
        }
        return xs;
    }
};

// GoogleTest accepts only letters, digits and underscores in parameter names, so every other
// character becomes an underscore: "no bolts, nothing changes" turns into
// "no_bolts__nothing_changes". Names within one suite must still differ after this replacement.
std::string CaseName(const std::string& name) {
    std::string out;
    // The cast matters because isalnum is undefined for negative values, which a plain char may
    // hold.
    for (char c : name) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

// ---- Arrange

struct ArrangeCase {
    std::string name;
    std::vector<double> bolts;  // x before arranging
    // Passed to Arrange in this order: b is the step between neighbouring bolts, and s/2 is the
    // point the row is centred on.
    double b, s;
    std::vector<double> expected;
};

class BoltArrangeTest : public ::testing::TestWithParam<ArrangeCase> {};

TEST_P(BoltArrangeTest, CentresTheBoltsOnHalfTheWidth) {
    const ArrangeCase& c = GetParam();
    BoltsFixture f;
    f.AddBolts(c.bolts);
    f.bolts.Arrange(c.b, c.s);
    // The vectors are compared exactly, which works because the expected positions are whole
    // numbers. The starting positions have no influence on the result: the single bolt at 7 ends
    // at 150.
    EXPECT_EQ(f.ViewXs(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(ParameterBracket, BoltArrangeTest,
                         ::testing::Values(
                             // 300/2 - 2·100/2 + i·100 = 50, 150, 250
                             ArrangeCase{"three bolts b 100 s 300", {0, 0, 0}, 100, 300, {50, 150, 250}},
                             // 300/2 - 0 = 150
                             ArrangeCase{"one bolt b 100 s 300", {7}, 100, 300, {150}},
                             ArrangeCase{"no bolts, nothing changes", {}, 100, 300, {}},
                             // 200/2 - 80/2 + i·80 = 60, 140
                             ArrangeCase{"two bolts b 80 s 200", {10, 20}, 80, 200, {60, 140}},
                             // 250/2 - 3·60/2 + i·60 = 35, 95, 155, 215
                             ArrangeCase{"four bolts b 60 s 250", {1, 2, 3, 4}, 60, 250, {35, 95, 155, 215}}),
                         [](const auto& info) { return CaseName(info.param.name); });

// ---- GetFirstDistance

struct FirstDistanceCase {
    std::string name;
    std::vector<double> bolts;
    // The value -1 stands for "no distance" and is expected whenever there are fewer than two
    // bolts.
    double expected;
};

class BoltFirstDistanceTest : public ::testing::TestWithParam<FirstDistanceCase> {};

TEST_P(BoltFirstDistanceTest, IsTheGapOfTheFirstTwoBolts) {
    BoltsFixture f;
    f.AddBolts(GetParam().bolts);
    EXPECT_DOUBLE_EQ(f.bolts.GetFirstDistance(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(ParameterBracket, BoltFirstDistanceTest,
                         ::testing::Values(FirstDistanceCase{"no bolts", {}, -1},
                                           FirstDistanceCase{"one bolt", {50}, -1},
                                           // 150 - 50
                                           FirstDistanceCase{"bolts at 50 and 150", {50, 150}, 100},
                                           // 130 - 40; the third bolt does not count
                                           FirstDistanceCase{"three bolts", {40, 130, 400}, 90}),
                         [](const auto& info) { return CaseName(info.param.name); });

// ---- ordering and the pairing of views and nodes

TEST(ParameterBracket, BindingSortsTheViewsAndLeavesTheStoredOrder) {
    BoltsFixture f;
    f.AddBolts({250, 50, 150});
    // Binding again to the same child list builds new views and sorts them by x. From here on view
    // 0 belongs to stored node 1, so an index into one order must not be used in the other.
    f.bolts.Initialize(f.boltsNode->ChildList());
    EXPECT_EQ(f.ViewXs(), (std::vector<double>{50, 150, 250}));
    EXPECT_EQ(f.StoredXs(), (std::vector<double>{250, 50, 150}));
}

TEST(ParameterBracket, NewItemAppendsANodeAndDoesNotResort) {
    BoltsFixture f;
    f.AddBolts({200});
    TBracketScrewPosition* added = f.bolts.NewItem();
    // 100 is smaller than the existing 200, so a list that sorted on insertion or on Setx would
    // show it first. A caller that needs ascending order has to call Sort itself.
    added->Setx(100);
    EXPECT_EQ(f.ViewXs(), (std::vector<double>{200, 100}));
    const TUniversalObject* node = f.boltsNode->ChildList()->GetItem(1);
    EXPECT_EQ(node, added->UO());
    EXPECT_EQ(node->Name(), "BracketScrewPosition");
    EXPECT_EQ(node->TypID(), 0);
    // New ids count down below the smallest id of the whole tree.
    EXPECT_LT(node->ID(), f.boltsNode->ChildList()->GetItem(0)->ID());
}

TEST(ParameterBracket, PositionsWithinTheToleranceKeepTheirOrder) {
    BoltsFixture f;
    // The first value exceeds the second by about 1e-11, which is 1e-13 of its size. An exact
    // comparison would swap the two; the tolerance is relative to x and treats them as equal.
    f.AddBolts({100 * (1 + 1e-13), 100, 50});
    // The node identifies the bolt after sorting, when the index no longer does.
    TUniversalObject* first = f.bolts.Items(0)->UO();
    f.bolts.Sort();
    EXPECT_DOUBLE_EQ(f.bolts.Items(0)->x(), 50);
    EXPECT_EQ(f.bolts.Items(1)->UO(), first);  // equal within 1e-12: stable
    EXPECT_EQ(TBracketScrewPositionComparer::Compare(f.bolts.Items(1), f.bolts.Items(2)), 0);
}

// Delete takes the node of the view at the index, not the node at the same stored index: after
// sorting the two orders differ, and pairing them by index would delete a different bolt.
TEST(ParameterBracket, DeleteAfterSortingRemovesTheViewsOwnNode) {
    BoltsFixture f;
    f.AddBolts({250, 50, 150});
    // The views now read 50, 150, 250 while the nodes still read 250, 50, 150. View 0 sits on
    // stored node 1, so deleting stored node 0 instead would lose the bolt at 250.
    f.bolts.Sort();
    f.bolts.Delete(0);  // the bolt at 50
    EXPECT_EQ(f.ViewXs(), (std::vector<double>{150, 250}));
    EXPECT_EQ(f.StoredXs(), (std::vector<double>{250, 150}));
    f.bolts.Delete(5);  // outside: nothing
    EXPECT_EQ(f.bolts.Count(), 2);
}

TEST(ParameterBracket, RemoveAndIndexOfFindTheBoltByNodeId) {
    BoltsFixture f;
    f.AddBolts({10, 20, 30});
    // A second view on the middle node stands for a bolt the panels hold.
    TBracketScrewPosition other;
    other.SetParent(&f.settings);
    // This view is a different object from the list's own view of the same bolt, so a search
    // comparing view pointers would not find it.
    other.Initialize(f.bolts.Items(1)->UO());
    EXPECT_EQ(f.bolts.IndexOf(&other), 1);
    // Removes the list's own view together with the node. The view passed in is a local variable
    // here and only serves to name the bolt.
    f.bolts.Remove(&other);
    EXPECT_EQ(f.ViewXs(), (std::vector<double>{10, 30}));
    EXPECT_EQ(f.StoredXs(), (std::vector<double>{10, 30}));
    // `other` now views a freed node and must not be used; the remaining bolts move up.
    EXPECT_EQ(f.bolts.IndexOf(f.bolts.Items(1)), 1);
    EXPECT_EQ(f.bolts.IndexOf(nullptr), -1);
}

TEST(ParameterBracket, ClearFreesViewsAndNodes) {
    BoltsFixture f;
    f.AddBolts({10, 20});
    f.bolts.Clear();
    EXPECT_EQ(f.bolts.Count(), 0);
    // Only the children are gone; the item that holds the list stays and can take new bolts.
    EXPECT_EQ(f.boltsNode->ChildList()->Count(), 0);
    // An index outside the list gives null, so callers must check the result before using it.
    EXPECT_EQ(f.bolts.Items(0), nullptr);
    EXPECT_EQ(f.bolts.Items(-1), nullptr);
}

// ---- x in the three modes (tags 1/101/201, 25 mm per inch)

struct BoltXCase {
    std::string name;
    TProductMode mode;
    // Given in the unit of the mode: inches for US imperial, millimetres for the other two.
    double value;
    double europe, imperial, metric;  // stored tags 1, 101, 201
};

class BoltXModeTest : public ::testing::TestWithParam<BoltXCase> {};

TEST_P(BoltXModeTest, StoresAllThreeTagsAndReadsEachInItsMode) {
    const BoltXCase& c = GetParam();
    // The mode has to be set before the bolt is added, because Setx takes its argument in the unit
    // of the current mode.
    BoltsFixture f(c.mode);
    f.AddBolts({c.value});
    const TUniversalObject* node = f.bolts.Items(0)->UO();
    // No case expects zero, so a tag that was never written shows up as a mismatch.
    double stored[3] = {};
    GetShortProp_Double(node, 1, stored[0]);
    GetShortProp_Double(node, 101, stored[1]);
    GetShortProp_Double(node, 201, stored[2]);
    EXPECT_DOUBLE_EQ(stored[0], c.europe);
    EXPECT_DOUBLE_EQ(stored[1], c.imperial);
    EXPECT_DOUBLE_EQ(stored[2], c.metric);
    // Read back through the settings in each mode.
    const double expected[3] = {c.europe, c.imperial, c.metric};
    for (TProductMode m : {pmEurope, pmUSA_imperial, pmUSA_metric}) {
        // Switching the settings is enough to change what x() returns; the list is not bound
        // again. A bolt entered as 4 in reads 100, then 4, then 100.
        f.settings.SetBemessungsverfahren(m);
        // Indexing by the mode relies on the enumerators having the values 0, 1 and 2 in the order
        // Europe, US imperial, US metric.
        EXPECT_DOUBLE_EQ(f.bolts.Items(0)->x(), expected[m]) << "mode " << int(m);
    }
}

INSTANTIATE_TEST_SUITE_P(ParameterBracket, BoltXModeTest,
                         ::testing::Values(
                             // 4 × 25 = 100
                             BoltXCase{"4 in, US imperial", pmUSA_imperial, 4, 100, 4, 100},
                             // 100 / 25 = 4
                             BoltXCase{"100 mm, Europe", pmEurope, 100, 100, 4, 100},
                             // 37.5 / 25 = 1.5; not rounded (a Double in every tag)
                             BoltXCase{"37.5 mm, US metric", pmUSA_metric, 37.5, 37.5, 1.5, 37.5}),
                         [](const auto& info) { return CaseName(info.param.name); });

// ---- the in-memory force records

using RecordGetter = double (TBracketScrewPosition::*)(int) const;
using RecordSetter = void (TBracketScrewPosition::*)(int, double);

struct RecordCase {
    std::string name;
    // Member pointers let one test body run against every getter and setter pair listed below.
    RecordGetter get;
    RecordSetter set;
};

class BoltRecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(BoltRecordTest, KeepsFourLoadCasesAndIgnoresOthers) {
    const RecordCase& c = GetParam();
    // The bolt has neither parent nor node, so the force records must work on an unbound view.
    TBracketScrewPosition bolt;
    for (int k = 0; k < 4; ++k) EXPECT_EQ((bolt.*c.get)(k), 0.0) << "zero on creation, case " << k;
    // Stores 10, 20, 30 and 40. With a different value per load case, a mixed-up index would be
    // noticed.
    for (int k = 0; k < 4; ++k) (bolt.*c.set)(k, 10.0 * (k + 1));
    (bolt.*c.set)(7, 99);   // ignored
    (bolt.*c.set)(-1, 99);  // ignored
    // Checked after the two ignored writes, so it also shows that those did not spill into a valid
    // load case.
    for (int k = 0; k < 4; ++k) EXPECT_EQ((bolt.*c.get)(k), 10.0 * (k + 1));
    EXPECT_EQ((bolt.*c.get)(7), 0.0);
    EXPECT_EQ((bolt.*c.get)(-1), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    ParameterBracket, BoltRecordTest,
    ::testing::Values(
        RecordCase{"FN", &TBracketScrewPosition::GetFN, &TBracketScrewPosition::SetFN},
        RecordCase{"Fviyvy", &TBracketScrewPosition::GetFviyvy, &TBracketScrewPosition::SetFviyvy},
        RecordCase{"Fvizvz", &TBracketScrewPosition::GetFvizvz, &TBracketScrewPosition::SetFvizvz},
        RecordCase{"FviyMx", &TBracketScrewPosition::GetFviyMx, &TBracketScrewPosition::SetFviyMx},
        RecordCase{"FvizMx", &TBracketScrewPosition::GetFvizMx, &TBracketScrewPosition::SetFvizMx},
        RecordCase{"FVy", &TBracketScrewPosition::GetFVy, &TBracketScrewPosition::SetFVy},
        RecordCase{"FVz", &TBracketScrewPosition::GetFVz, &TBracketScrewPosition::SetFVz}),
    [](const auto& info) { return info.param.name; });

TEST(ParameterBracket, RecordsAreNotStored) {
    BoltsFixture f;
    f.AddBolts({0});
    f.bolts.Items(0)->SetFN(0, 2500);
    f.bolts.Initialize(f.boltsNode->ChildList());  // fresh views on the same nodes
    // The 2500 lived in the old view and went with it. Forces have to be set again after each
    // binding of the list.
    EXPECT_EQ(f.bolts.Items(0)->GetFN(0), 0.0);
}

// ---- pressure points

struct PressureCase {
    std::string name;
    std::vector<double> sigmas;
    double expected;
};

class PressurePointMaxTest : public ::testing::TestWithParam<PressureCase> {};

TEST_P(PressurePointMaxTest, IsTheLargestMagnitude) {
    TUniversalList tree;
    TUniversalObject* node = tree.NewItem(nullptr, 2, "PressurePoints_d");
    // The list works without a parent: a pressure point does not need a product mode to store its
    // values.
    TPressurePointList points(nullptr);
    points.Initialize(node->PrepareChildList());
    for (double s : GetParam().sigmas) points.NewItem()->SetSigma(s);
    // The result is a magnitude, so the sign of the governing sigma is lost: -3.2 is reported as
    // 3.2. An empty list gives 0.
    EXPECT_DOUBLE_EQ(points.MaxPressure(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(ParameterBracket, PressurePointMaxTest,
                         ::testing::Values(PressureCase{"empty list", {}, 0},
                                           // |-3.2| > 1.5 > |-0.4|
                                           PressureCase{
                                               "compression wins by magnitude", {-3.2, 1.5, -0.4}, 3.2},
                                           PressureCase{"tension only", {0.5, 2.25}, 2.25}),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(ParameterBracket, PressurePointsKeepStoredOrderAndOneTagEach) {
    TUniversalList tree;
    TUniversalObject* node = tree.NewItem(nullptr, 2, "PressurePoints_d");
    TPressurePointList points(nullptr);
    points.Initialize(node->PrepareChildList());
    TPressurePoint* p = points.NewItem();
    p->Setx(30);
    p->Sety(-12.5);
    p->SetSigma(-1.25);
    points.NewItem()->Setx(10);
    EXPECT_EQ(node->ChildList()->GetItem(0)->Name(), "PressurePoint");

    points.Initialize(node->ChildList());  // no sorting: 30 stays first
    // Stops the test on a wrong count, since the lines below dereference both items.
    ASSERT_EQ(points.Count(), 2);
    EXPECT_DOUBLE_EQ(points.Items(0)->x(), 30);
    EXPECT_DOUBLE_EQ(points.Items(0)->y(), -12.5);
    EXPECT_DOUBLE_EQ(points.Items(0)->Sigma(), -1.25);
    EXPECT_DOUBLE_EQ(points.Items(1)->x(), 10);
    double imperial = 0;
    // The null result means the tag is absent: unlike a bolt's x, a pressure point's x has no
    // imperial copy under tag 101.
    EXPECT_EQ(GetShortProp_Double(points.Items(0)->UO(), 101, imperial), nullptr);

    points.Clear();
    EXPECT_EQ(points.Count(), 0);
    EXPECT_EQ(node->ChildList()->Count(), 0);
}

}  // namespace

}  // namespace parameter_bracket_test
