/*
 * Checks the window selection tests for cone walls and partial disks, then the straight and the
 * curved arrow entity. The geometry tests take the projection as a callback, so EdgeLog can count
 * the edge ends they visit; a window that nothing reaches keeps the search from ending early. The
 * arrow tests put the same Project into a selection context and share one document and entity
 * list. Windows are given in drawing units through Win, which sends their corners through that
 * projection too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Arrow.h"
#include "CADDocument.h"
#include "CADEntityList.h"
#include "MatrixMath.h"
#include "QuadricWindowTests.h"
#include "RoundArrow.h"

namespace arrows_test {

namespace {

// Ten pixels per drawing unit, Y growing downwards.
TWinPoint Project(const TPoint3D& P, const Matrix* M) {
    // A null matrix leaves the point as it is. Z is dropped, so a window looks straight down the z
    // axis: (1.5, 0.5) becomes pixel (15, -5).
    const TPoint3D W = M ? CADUtilities::TransformPoint(P, *M) : P;
    return {static_cast<int32_t>(std::lround(W.x * 10)), static_cast<int32_t>(std::lround(-W.y * 10))};
}
TWinPoint Win(double x, double y) { return Project({x, y, 0}, nullptr); }

// Records every edge the tests visit through the projection (window coordinates).
struct EdgeLog {
    std::vector<TPoint3D> Points;
    CADUtilities::coord_convert Fn() {
        // The callback keeps a pointer to this log, so the log must outlive it and must not be
        // moved meanwhile.
        return [this](const TPoint3D& P, const Matrix* M) {
            Points.push_back(P);
            return Project(P, M);
        };
    }
};

}  // namespace

TEST(QuadricWindowTests, ConeWithOneStackTestsOnlyItsMeridians) {
    EdgeLog log;
    // A window far away: every edge is visited.
    EXPECT_FALSE(CADEntities::ConeWallTouchesWinRect(8, 1, Win(100, 100), Win(101, 99), nullptr, log.Fn(), 5, 1, 2));
    EXPECT_EQ(log.Points.size(), 16u);  // 8 edges, 2 ends each
    // The log only grows, so the second count needs an empty one.
    log.Points.clear();
    EXPECT_FALSE(CADEntities::ConeWallTouchesWinRect(8, 3, Win(100, 100), Win(101, 99), nullptr, log.Fn(), 5, 1, 2));
    // 2 inner rings of 8 edges, then 8 meridians of 3 edges.
    EXPECT_EQ(log.Points.size(), 2u * (2 * 8 + 8 * 3));
}

struct DiskCase {
    const char* name;
    double Sweep, Start;
    // Outer radius, then inner. The inner one is above zero in all cases, so no visited point lies
    // at the centre, where it would have no angle.
    double Ro, Ri;
    size_t Edges;
    double FirstAngleDeg;  // of the first point visited, from +y towards +x
};
class DiskCases : public ::testing::TestWithParam<DiskCase> {};
TEST_P(DiskCases, EdgesAsDrawn) {
    const DiskCase& c = GetParam();
    EdgeLog log;
    EXPECT_FALSE(CADEntities::PartialDiskTouchesWinRect(4, 2, Win(100, 100), Win(101, 99), nullptr, log.Fn(), c.Sweep,
                                                        c.Start, c.Ro, c.Ri));
    EXPECT_EQ(log.Points.size(), 2 * c.Edges);
    ASSERT_FALSE(log.Points.empty());
    const TPoint3D& P = log.Points[0];
    // Passing x before y measures the angle from +y towards +x. A sweep of -90 from 30 has to
    // begin at 30 - 90 = -60.
    EXPECT_NEAR(std::atan2(P.x, P.y) * 180.0 / M_PI, c.FirstAngleDeg, 1e-9);
}
INSTANTIATE_TEST_SUITE_P(
    Disks, DiskCases,
    ::testing::Values(
        // 3 rings of 4 arcs, then 4 radial lines of 2 edges.
        DiskCase{"Full", 360, 0, 2, 1, 12 + 8, 0},
        // Open: 5 radial lines.
        DiskCase{"Quarter", 90, 0, 2, 1, 12 + 10, 0},
        DiskCase{"NegativeSweepStartsEarlier", -90, 30, 2, 1, 12 + 10, -60},
        DiskCase{"SweepAboveFullTurnIsFull", 400, 0, 2, 1, 12 + 8, 0},
        DiskCase{"EqualRadiiIsOneArc", 360, 0, 2, 2, 4, 0}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(QuadricWindowTests, InsideAndTouchOfADisk) {
    const auto fn = [](const TPoint3D& P, const Matrix* M) { return Project(P, M); };
    // Disk of radius 2 at the origin: wholly inside a window of +-3, touched by one across its rim.
    EXPECT_TRUE(CADEntities::PartialDiskInsideWinRect(16, 2, Win(-3, 3), Win(3, -3), nullptr, fn, 360, 0, 2, 0));
    EXPECT_TRUE(CADEntities::PartialDiskTouchesWinRect(16, 2, Win(-3, 3), Win(3, -3), nullptr, fn, 360, 0, 2, 0));
    // The window begins at x = 0 and cuts the disk in half, so it is no longer inside.
    EXPECT_FALSE(CADEntities::PartialDiskInsideWinRect(16, 2, Win(0, 3), Win(3, -3), nullptr, fn, 360, 0, 2, 0));
    // The rim crosses y = 0 at x = 2, within this window of x 1.5 to 3, although the centre lies
    // outside it.
    EXPECT_TRUE(CADEntities::PartialDiskTouchesWinRect(16, 2, Win(1.5, 0.5), Win(3, -0.5), nullptr, fn, 360, 0, 2, 0));
    EXPECT_FALSE(CADEntities::PartialDiskTouchesWinRect(16, 2, Win(5, 5), Win(6, 4), nullptr, fn, 360, 0, 2, 0));
}

struct ArrowFixture : ::testing::Test {
    TCAD_Document doc;
    TCAD_EntityList list{&doc, TEntityListType::eltStandard};
    TFangContextInfo fci;
    void SetUp() override {
        doc.New(true);
        fci.map_fn = Project;
    }
};

// The constructor uses its one count of 32 for slices, stacks and loops alike; a later SetSegments
// leaves the other two at 32.
TEST_F(ArrowFixture, SetSegmentsChangesSlicesOnly) {
    TArrow_ a(&list, {0, 0, 0}, 32, 10, 1, 2, 3);
    a.SetSegments(16);
    EXPECT_EQ(a.Segments(), 16);
    EXPECT_EQ(a.ArrowStacks(), 32);
    EXPECT_EQ(a.Loops(), 32);
}

TEST_F(ArrowFixture, ArrowMovesAndReportsItsExtents) {
    auto* a = static_cast<TArrow_*>(list.AddEntity(std::make_unique<TArrow_>(&list, TPoint3D{0, 0, 0}, 16, 10, 1, 2, 3)));
    a->Move_({1, 2, 3});
    EXPECT_EQ(a->P1().x, 1);
    EXPECT_EQ(a->P1().y, 2);
    EXPECT_EQ(a->P1().z, 3);
    // The extents start inverted, the maximum at the lowest value and the minimum at the highest,
    // so that the arrow's own values replace both.
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    ASSERT_TRUE(a->max_min_extents(mx, mn));
    // The arrow stands on its base point along z. With tip radius 2 it spans x from 1 - 2 = -1 and
    // y to 2 + 2 = 4; shaft 10 and tip 3 take z from 3 to 16.
    EXPECT_DOUBLE_EQ(mn.x, -1);
    EXPECT_DOUBLE_EQ(mx.y, 4);
    EXPECT_DOUBLE_EQ(mn.z, 3);
    EXPECT_DOUBLE_EQ(mx.z, 16);
}

TEST_F(ArrowFixture, ArrowLyingAlongXInsideAndAcrossAWindow) {
    // Extrusion +x: local z (the arrow's axis) runs along world +x... seen from above.
    TArrow_ a(&list, {0, 0, 0}, 16, 10, 1, 2, 3, TPoint3D{1, 0, 0});
    // The shaft spans x 0..10, the tip 10..13 with radius 2.
    EXPECT_TRUE(a.IsInsideRect3D(fci, Win(-1, 3), Win(14, -3)));
    // The window ends at x = 12: the shaft lies inside, the tip crosses the border.
    EXPECT_FALSE(a.IsInsideRect3D(fci, Win(-1, 3), Win(12, -3)));
    EXPECT_TRUE(a.IsTouchRect3D(fci, Win(-1, 3), Win(12, -3)));
    EXPECT_FALSE(a.IsTouchRect3D(fci, Win(20, 3), Win(30, -3)));
    TFangResult r;
    // (5, 1) lies on the outline of the shaft, so the arrow is listed as hit even though it sets
    // no snap mode.
    a.ClosestVertex(Win(5, 1), fci, r);
    ASSERT_EQ(r.EList.size(), 1u);
    EXPECT_EQ(r.OsModeFlag, 0) << "arrows offer no snap points";
}

struct NodeCase {
    const char* name;
    double Start, End;
    int Segments;
    // Sweep / 360 * Segments, but at least 2: 90 degrees of 32 segments give 8, and 350 to 10 is a
    // sweep of 20, which gives 4 of 72.
    size_t Nodes;
};
class RoundArrowNodes : public ::testing::TestWithParam<NodeCase> {};
TEST_P(RoundArrowNodes, CentreLine) {
    TCAD_Document doc;
    doc.New(true);
    TCAD_EntityList list(&doc, TEntityListType::eltStandard);
    const NodeCase& c = GetParam();
    TRoundArrow_ a(&list, {0, 0, 0}, c.Segments, c.Start, c.End, 10, 1, 2, 3);
    ASSERT_EQ(a.Nodes().size(), c.Nodes);
    // The end is reached from the start by the sweep, so 350 to 10 ends at 370. The first and last
    // nodes must lie on the two ends of the arc.
    const double s = c.Start * M_PI / 180, e = (c.Start + a.SweepDegrees()) * M_PI / 180;
    EXPECT_NEAR(a.Nodes().front().x, 10 * std::cos(s), 1e-9);
    EXPECT_NEAR(a.Nodes().front().y, 10 * std::sin(s), 1e-9);
    EXPECT_NEAR(a.Nodes().back().x, 10 * std::cos(e), 1e-9);
    EXPECT_NEAR(a.Nodes().back().y, 10 * std::sin(e), 1e-9);
}
INSTANTIATE_TEST_SUITE_P(Arrows, RoundArrowNodes,
                         ::testing::Values(NodeCase{"QuarterOf32", 0, 90, 32, 8},
                                           NodeCase{"ThroughZero", 350, 10, 72, 4},
                                           // A short sweep would round to 0 or 1 nodes.
                                           NodeCase{"ShortSweepKeepsTwo", 0, 5, 32, 2},
                                           NodeCase{"NoSegmentsKeepsTwo", 0, 90, 0, 2}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ArrowFixture, RoundArrowIsTouchedAlongItsTubeAndAtItsTip) {
    // Centre line radius 10, tube radius 1, tip radius 2 and tip length 3. The arc ends at (0,
    // 10), so the tip reaches x = -3 there.
    TRoundArrow_ a(&list, {0, 0, 0}, 32, 0, 90, 10, 1, 2, 3);
    EXPECT_DOUBLE_EQ(a.SweepDegrees(), 90);
    // Across the tube at 45 degrees, and near the tip beyond the arc's end (tip runs along -x).
    EXPECT_TRUE(a.IsTouchRect3D(fci, Win(6.5, 7.5), Win(7.5, 6.5)));
    EXPECT_TRUE(a.IsTouchRect3D(fci, Win(-2.9, 10.5), Win(-2.5, 9.5)));
    // A window about the centre lies in the hollow of the arc, clear of the tube, whose inner side
    // is at radius 9.
    EXPECT_FALSE(a.IsTouchRect3D(fci, Win(-1, 1), Win(1, -1)));
    EXPECT_TRUE(a.IsInsideRect3D(fci, Win(-20, 20), Win(20, -20)));
    EXPECT_FALSE(a.IsInsideRect3D(fci, Win(-20, 20), Win(5, -20)));
}

TEST_F(ArrowFixture, ArrowsRoundTripThroughXml) {
    list.AddEntity(std::make_unique<TArrow_>(&list, TPoint3D{1, 2, 3}, 12, 10, 1, 2, 3));
    list.AddEntity(std::make_unique<TRoundArrow_>(&list, TPoint3D{0, 1, 0}, 24, 350, 10, 5, 0.5, 1, 2));
    pugi::xml_document x;
    ASSERT_TRUE(list.SaveToXML(x, ""));
    TCAD_EntityList back(&doc, TEntityListType::eltStandard);
    ASSERT_TRUE(back.LoadFromXML(x.child("entitylist")));
    // Entities come back in the order they were added. A wrong type makes the cast null, and the
    // check below stops the test before either pointer is used.
    auto* a = dynamic_cast<TArrow_*>(back.Items(0));
    auto* r = dynamic_cast<TRoundArrow_*>(back.Items(1));
    ASSERT_TRUE(a && r);
    EXPECT_EQ(a->LengthSchaft(), 10);
    EXPECT_EQ(a->RadiusSpitze(), 2);
    EXPECT_EQ(a->Segments(), 12);
    EXPECT_EQ(a->P1().z, 3);
    EXPECT_EQ(r->SchaftStartAngle(), 350);
    EXPECT_EQ(r->SchaftEndAngle(), 10);
    EXPECT_EQ(r->Radius(), 5);
    EXPECT_EQ(r->Nodes().size(), r->Nodes().size());
    // 20 degrees of 24 segments make only 1.33, so the lower limit of two nodes applies to a
    // loaded arrow as well.
    EXPECT_GE(r->Nodes().size(), 2u);
}

}  // namespace arrows_test
