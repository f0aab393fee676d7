/*
 * Checks how a spline gets its curve: from fit points, from control points and knots, and from a
 * cache that setters mark as out of date and reading brings up to date. The tests set the input,
 * read SplinePoints, which computes the curve when needed, and then look at the control points,
 * knots or dirty option that this leaves behind. The order matters, because control points made
 * from fit points do not exist before the first read. Further tests cover closing, picking, moving
 * and copying.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADSpline.h"
#include "MatrixMath.h"
#include "VectorMath.h"

namespace cad_spline_test {

using namespace CADUtilities;

namespace {

TWinPoint SplineToWindow(const TPoint3D& P, const Matrix* M) {
    const TPoint3D Q = M ? TransformPoint(P, *M) : P;
    return {static_cast<int32_t>(std::lround(Q.x)), static_cast<int32_t>(std::lround(Q.y))};
}

struct SplineFixture : ::testing::Test {
    TCAD_Document doc;
    TCAD_EntityList list{&doc, TEntityListType::eltStandard};
    TFangContextInfo fci;
    void SetUp() override {
        doc.New(true);
        fci.map_fn = SplineToWindow;
        fci.Fangrectwidth = 4;
    }
    // Adds a cubic spline owned by the list. P3 and P4 are the start and end tangents, and flag 1
    // closes the curve.
    TSpline_* Add(uint8_t Flag = 0, const TPoint3D& P3 = NullPoint3D, const TPoint3D& P4 = NullPoint3D) {
        return static_cast<TSpline_*>(list.AddEntity(
            std::make_unique<TSpline_>(1, 1.0, true, ZAxis3D, P3, P4, 3, Flag, 5, 0, 0, &list)));
    }
};

// Measures to the computed points of the curve, not to the segments between them. An empty curve
// gives the huge start value and so fails any upper bound.
double NearestDistance(const TPointList& Curve, const TPoint3D& P) {
    double Best = 1e300;
    for (const TPoint3D& Q : Curve) Best = std::min(Best, Distance3D(Q, P));
    return Best;
}

}  // namespace

TEST_F(SplineFixture, RegisteredWithTheFactory) {
    auto* s = dynamic_cast<TSpline_*>(list.NewItem(EntityKind::Spline));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->SplinePoints().empty());
}

TEST_F(SplineFixture, ThreeFitPointsBuildControlPointsOnFirstRead) {
    TSpline_* s = Add();
    s->SetFitPoints({{0, 0, 0}, {5, 5, 0}, {10, 0, 0}});
    ASSERT_TRUE(s->ControlPoints().empty());
    const TPointList Curve = s->SplinePoints();
    // Each further fit point adds one fit point (set back 1e-5 before it) and one control point:
    // 4 fit points, 6 control points with weight 1, 4 + 2 + 4 knots.
    EXPECT_EQ(s->FitPoints().size(), 4u);
    ASSERT_EQ(s->ControlPoints().size(), 6u);
    for (const TPoint4D& c : s->ControlPoints()) EXPECT_EQ(c.w, 1.0);
    EXPECT_EQ(s->KnotValue().size(), 10u);
    ASSERT_GE(Curve.size(), 3u);
    EXPECT_TRUE(SamePoint3D(Curve.front(), {0, 0, 0}, 1e-9));
    EXPECT_TRUE(SamePoint3D(Curve.back(), {10, 0, 0}, 1e-9));
    // The extra fit point sits 1e-5 before the corner, so the curve may miss the corner by that
    // much; the bound leaves a little room for rounding.
    EXPECT_LE(NearestDistance(Curve, {5, 5, 0}), 1.0001e-5);
    EXPECT_FALSE(s->SplineOptions().Contains(TSplineOption::soPointsDirty));
}

TEST_F(SplineFixture, ClosedSplineFromFitPointsEndsAtItsFirstPoint) {
    TSpline_* s = Add(1);
    s->SetFitPoints({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    const TPointList& Curve = s->SplinePoints();
    ASSERT_GE(Curve.size(), 4u);
    EXPECT_TRUE(SamePoint3D(Curve.front(), {0, 0, 0}, 1e-9));
    EXPECT_TRUE(SamePoint3D(Curve.back(), {0, 0, 0}, 1e-9));
    // The point lies in the middle of the 10 x 10 square of fit points, so the closed curve counts
    // as an area when picked.
    EXPECT_TRUE(s->Is_Point_Inside_Object3D({5, 5}, fci));
}

// The exchange format's end tangent points forward; the fitting takes it pointing back. Fit
// points (0,0) and (10,0), knots 0 0 0 0 10 10 10 10, start tangent (0,1) up and end tangent
// (0,-1) down: d1 = (0, 10/3), d2 = (10, 0) - 10/3 * (0,-1) = (10, 10/3), a symmetric arch whose
// top at t = 1/2 is y = (0 + 3*10/3 + 3*10/3 + 0)/8 = 2.5. Taken as given, the end tangent would
// put d2 below the axis and the middle of the curve at y = 0.
TEST_F(SplineFixture, ForwardEndTangentIsNegatedBeforeTheFitting) {
    TSpline_* s = Add(0, {0, 1, 0}, {0, -1, 0});
    s->hardSetFitPoints({{0, 0, 0}, {10, 0, 0}});
    // The fitting is called directly here, so the arrays must have their full size beforehand: 4
    // control points and 4 + 3 + 1 = 8 knots. The zero points are only room for the results.
    s->hardSetControlPoints(TPointList4D(4, TPoint4D{0, 0, 0, 1}));
    s->hardSetKnotValue({0, 0, 0, 0, 10, 10, 10, 10});
    s->calcDeBoor(0);
    const TPointList4D& c = s->ControlPoints();
    EXPECT_NEAR(c[1].y, 10.0 / 3.0, 1e-12);
    EXPECT_NEAR(c[2].x, 10.0, 1e-12);
    EXPECT_NEAR(c[2].y, 10.0 / 3.0, 1e-12);
    double Top = -1e300;
    // The highest computed point need not lie exactly at t = 1/2, hence the wide tolerance.
    for (const TPoint3D& p : s->SplinePoints()) Top = std::max(Top, p.y);
    EXPECT_NEAR(Top, 2.5, 0.01);
}

TEST_F(SplineFixture, MovingShiftsTheCachedCurveWithoutRecomputingIt) {
    TSpline_* s = Add();
    s->SetFitPoints({{0, 0, 0}, {5, 5, 0}, {10, 0, 0}});
    // A copy, not a reference: the move changes the cached points in place and would change the
    // values to compare with.
    const TPointList Before = s->SplinePoints();
    s->Move_({1, 0, 0});
    EXPECT_FALSE(s->SplineOptions().Contains(TSplineOption::soPointsDirty));
    const TPointList& After = s->SplinePoints();
    ASSERT_EQ(After.size(), Before.size());
    for (size_t i = 0; i < After.size(); ++i) EXPECT_DOUBLE_EQ(After[i].x, Before[i].x + 1.0);
    EXPECT_DOUBLE_EQ(s->FitPoints().front().x, 1.0);
    EXPECT_DOUBLE_EQ(s->ControlPoints().back().x, 11.0);
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    ASSERT_TRUE(s->max_min_extents(mx, mn));
    // The expected right edge is taken from the old curve points, so the extents must follow the
    // curve itself and not its control points.
    double Right = -1e300;
    for (const TPoint3D& p : Before) Right = std::max(Right, p.x);
    EXPECT_DOUBLE_EQ(mn.x, 1.0);
    EXPECT_DOUBLE_EQ(mx.x, Right + 1.0);
}

TEST_F(SplineFixture, ClosedSplineIsTouchedOnItsClosingSegmentOnly) {
    // Control points of a U open at the top: the closing segment runs from (100,100) to (0,100).
    TSpline_* s = Add(0);
    s->SetControlPoints({{0, 100, 0, 1}, {0, 0, 0, 1}, {100, 0, 0, 1}, {100, 100, 0, 1}});
    s->SetKnotValue({0, 0, 0, 0, 1, 1, 1, 1});
    ASSERT_GE(s->SplinePoints().size(), 2u);
    // Halfway along, the curve is at y = (100 + 0 + 0 + 100) / 8 = 25, far below the rectangle at
    // y = 100. Only the closing segment can touch it, and the open spline has none.
    EXPECT_FALSE(s->IsTouchRect3D(fci, {48, 98}, {52, 102}));
    s->SetSplineFlag(1);
    EXPECT_TRUE(s->IsTouchRect3D(fci, {48, 98}, {52, 102}));
}

TEST_F(SplineFixture, SettersMarkTheCurveDirtyAndAssignCopiesIt) {
    TSpline_* s = Add();
    s->SetFitPoints({{0, 0, 0}, {5, 5, 0}, {10, 0, 0}});
    (void)s->SplinePoints();
    s->SetDegree(3);  // same value: nothing happens
    EXPECT_FALSE(s->SplineOptions().Contains(TSplineOption::soPointsDirty));
    // A real change of value, unlike the call above, so the cached curve is out of date again.
    s->SetFitTolerance(0.5);
    EXPECT_TRUE(s->SplineOptions().Contains(TSplineOption::soPointsDirty));
    TSpline_* c = Add();
    c->Assign(*s);
    // The source is still dirty when it is copied. The control points are compared before either
    // curve is read, the curve sizes only after both have been computed.
    EXPECT_EQ(c->ControlPoints().size(), s->ControlPoints().size());
    EXPECT_EQ(c->FitTolerance(), 0.5);
    EXPECT_EQ(c->SplinePoints().size(), s->SplinePoints().size());
}

}  // namespace cad_spline_test
