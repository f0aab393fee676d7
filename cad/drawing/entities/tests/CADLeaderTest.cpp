#include <gtest/gtest.h>

#include <cmath>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADLeader.h"
#include "MatrixMath.h"
#include "VectorMath.h"

namespace cad_leader_test {

using namespace CADUtilities;

namespace {

struct LeaderFixture : ::testing::Test {
    TCAD_Document doc;
    TCAD_EntityList list{&doc, TEntityListType::eltStandard};
    void SetUp() override { doc.New(true); }
    TLeader_* Add(const TPointList& P, uint8_t PathType = 0) {
        auto* l = static_cast<TLeader_*>(
            list.AddEntity(std::make_unique<TLeader_>(1, 1.0, true, ZAxis3D, 5, 0, 0, &list)));
        l->SetPathType(PathType);
        l->SetLeaderPoints(P);
        return l;
    }
};

void ExpectLeaderPoint(const TPoint3D& P, double x, double y, const char* what) {
    EXPECT_NEAR(P.x, x, 1e-9) << what;
    EXPECT_NEAR(P.y, y, 1e-9) << what;
}

const TPointList kThree{{0, 0, 0}, {10, 0, 0}, {15, 5, 0}};

}  // namespace

TEST_F(LeaderFixture, RegisteredWithTheFactory) {
    auto* l = dynamic_cast<TLeader_*>(list.NewItem(EntityKind::Leader));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->PathType(), 0);
    EXPECT_EQ(l->ArrowheadOn(), 1);
}

// Arrow size 2.5 (the default style: DIMASZ 2.5 x DIMSCALE 1), no annotation: the line runs
// through the three points, the triangle has its tip at (0,0), its base at (2.5,0) and half width
// 2.5/6.
TEST_F(LeaderFixture, StraightLeaderTipAndBase) {
    TLeader_* l = Add(kThree);
    EXPECT_DOUBLE_EQ(l->ArrowSize(), 2.5);
    const TPointList Path = l->DrawnPath();
    ASSERT_EQ(Path.size(), 3u);
    ExpectLeaderPoint(Path[0], 0, 0, "start");
    ExpectLeaderPoint(Path[1], 10, 0, "middle");
    ExpectLeaderPoint(Path[2], 15, 5, "end");
    TPoint3D Tip, Left, Right;
    ASSERT_TRUE(l->ArrowTriangle(Tip, Left, Right));
    ExpectLeaderPoint(Tip, 0, 0, "tip");
    ExpectLeaderPoint(Left, 2.5, -2.5 / 6.0, "left");
    ExpectLeaderPoint(Right, 2.5, 2.5 / 6.0, "right");
    l->SetArrowheadOn(0);
    EXPECT_FALSE(l->ArrowTriangle(Tip, Left, Right));
}

// The spline path starts q = 2.5 back from the tip (its curve begins at the arrow's base), passes
// through the inner point and ends at the last one; its control points carry weight 1.
TEST_F(LeaderFixture, SplineLeaderStartsAtTheArrowBase) {
    TLeader_* l = Add(kThree, 1);
    const TPointList Path = l->DrawnPath();
    ASSERT_GE(Path.size(), 3u);
    ExpectLeaderPoint(Path.front(), 2.5, 0, "curve start");
    ExpectLeaderPoint(Path.back(), 15, 5, "curve end");
    double Nearest = 1e300;
    for (const TPoint3D& P : Path) Nearest = std::min(Nearest, Distance3D(P, {10, 0, 0}));
    EXPECT_LT(Nearest, 1e-9);
    ASSERT_EQ(l->ControlPoints().size(), 5u);
    for (const TPoint4D& c : l->ControlPoints()) EXPECT_EQ(c.w, 1.0);
    EXPECT_EQ(l->KnotValue().size(), 9u);
    TPoint3D Tip, Left, Right;
    ASSERT_TRUE(l->ArrowTriangle(Tip, Left, Right));
    ExpectLeaderPoint(Tip, 0, 0, "tip");
    ExpectLeaderPoint(MidPoint3D(Left, Right), 2.5, 0, "base");
}

// A first segment of 4 units is shorter than twice the point offset: the line starts at the tip.
TEST_F(LeaderFixture, ShortFirstSegmentStartsAtTheTip) {
    TLeader_* l = Add({{0, 0, 0}, {4, 0, 0}, {9, 5, 0}}, 1);
    ExpectLeaderPoint(l->GetLeaderPoint(0), 0, 0, "G(0)");
    ExpectLeaderPoint(l->DrawnPath().front(), 0, 0, "curve start");
}

struct HookCase {
    const char* name;
    TPointList points;
    uint8_t onXDir;
    TPointList expectedTail;  // the last two vertices of the straight path
};

class LeaderHookTest : public LeaderFixture, public ::testing::WithParamInterface<HookCase> {};

// q = 2.5, gap 0.625, arrow size 2.5, annotation width 10, XDir (1, 0, 0).
TEST_P(LeaderHookTest, HookAndExtension) {
    TLeader_* l = Add(GetParam().points);
    l->SetAnnotationHandle("1A");
    l->SetAnnowidth(10.0);
    l->SetHooklineOnXDir(GetParam().onXDir);
    const TPointList Path = l->DrawnPath();
    ASSERT_GE(Path.size(), 2u);
    ExpectLeaderPoint(Path[Path.size() - 2], GetParam().expectedTail[0].x, GetParam().expectedTail[0].y, "hook");
    ExpectLeaderPoint(Path.back(), GetParam().expectedTail[1].x, GetParam().expectedTail[1].y, "extension");
}

INSTANTIATE_TEST_SUITE_P(
    LastSegment, LeaderHookTest,
    ::testing::Values(
        // Steep: the hook point P - q*XDir, then the extension of 10 + 0.625 + 2.5 along XDir.
        HookCase{"steep_gains_the_hook_point",
                 {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}},
                 0,
                 {{7.5, 10, 0}, {20.625, 10, 0}}},
        // With the hook on XDir: P + q*XDir, the extension the other way.
        HookCase{
            "steep_hook_on_xdir", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 1, {{12.5, 10, 0}, {-0.625, 10, 0}}},
        // Horizontal: the last point itself, then 10 + 0.625.
        HookCase{"horizontal_gains_only_the_extension",
                 {{0, 0, 0}, {10, 10, 0}, {20, 10, 0}},
                 0,
                 {{20, 10, 0}, {30.625, 10, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeaderFixture, StyleFoundByHandleGivesTheSizes) {
    TCAD_DimStyle* s = doc.DimStyles().NewDimStyleEx("Big");
    ASSERT_NE(s, nullptr);
    s->SetDIMSCALE(2.0);
    s->SetDIMGAP(-1.0);
    TLeader_* l = Add(kThree);
    l->SetDimstyleObjHandle(s->DimStyle_Handle());
    EXPECT_DOUBLE_EQ(l->ArrowSize(), 5.0);
    EXPECT_DOUBLE_EQ(l->Gap(), 2.0);
    // The point offset takes no scale factor.
    EXPECT_DOUBLE_EQ(l->PointOffset(), 2.5);
}

TEST_F(LeaderFixture, AnyChangeMarksTheSplineDirty) {
    TLeader_* l = Add(kThree, 1);
    (void)l->DrawnPath();
    EXPECT_FALSE(l->SplineOptions().Contains(TSplineOption::soPointsDirty));
    l->SetXDir({0, 1, 0});
    EXPECT_TRUE(l->SplineOptions().Contains(TSplineOption::soPointsDirty));
    (void)l->DrawnPath();
    EXPECT_FALSE(l->SplineOptions().Contains(TSplineOption::soPointsDirty));
}

TEST_F(LeaderFixture, MoveWithATiltedExtrusionMovesEachPointInWorld) {
    auto* l = static_cast<TLeader_*>(
        list.AddEntity(std::make_unique<TLeader_>(1, 1.0, true, TPoint3D{1, 0, 0}, 5, 0, 0, &list)));
    l->LeaderPoints = {{1, 2, 3}, {4, 5, 6}};
    const TPoint3D E{1, 0, 0};
    const TPoint3D Before = OcsToWcs(l->LeaderPoints[1], E);
    l->Move_({1, 2, 3});
    const TPoint3D After = OcsToWcs(l->LeaderPoints[1], E);
    EXPECT_NEAR(After.x - Before.x, 1.0, 1e-9);
    EXPECT_NEAR(After.y - Before.y, 2.0, 1e-9);
    EXPECT_NEAR(After.z - Before.z, 3.0, 1e-9);
}

TEST_F(LeaderFixture, AssignCopiesAnnotationHeightAndWidthEachFromItsOwnField) {
    TLeader_* l = Add(kThree);
    l->SetAnnoHeight(3.5);
    l->SetAnnowidth(12.0);
    TLeader_* c = Add({});
    c->Assign(*l);
    EXPECT_EQ(c->AnnoHeight(), 3.5);
    EXPECT_EQ(c->Annowidth(), 12.0);
    EXPECT_EQ(c->LeaderPoints.size(), 3u);
}

}  // namespace cad_leader_test
