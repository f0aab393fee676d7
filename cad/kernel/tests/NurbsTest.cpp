#include <gtest/gtest.h>

#include <cmath>

#include "Nurbs.h"
#include "Tessellation.h"
#include "VectorMath.h"
#include "ExpectPoint.h"

namespace nurbs_test {

using namespace CADUtilities;

namespace {

TNurbs Cubic(const TPointList4D& controls, const TDoubleArray& knots) {
    TNurbs n;
    n.ControlPoints().GetFromPointList(controls);
    n.Knots().GetFromDoubleArray(knots);
    return n;
}

// The rational quadratic quarter of the unit circle.
TNurbs QuarterCircle() {
    TNurbs n;
    n.SetOrdnung(3);
    n.ControlPoints().GetFromPointList({{1, 0, 0, 1}, {1, 1, 0, std::sqrt(0.5)}, {0, 1, 0, 1}});
    n.Knots().GetFromDoubleArray({0, 0, 0, 1, 1, 1});
    return n;
}

TEST(Nurbs, ClampedKnotsGiveTheBezierCurve) {
    const TNurbs n =
        Cubic({{0, 0, 0, 1}, {1, 2, 0, 1}, {3, 2, 0, 1}, {4, 0, 0, 1}}, {0, 0, 0, 0, 1, 1, 1, 1});
    // Bezier at 1/2: (P0 + 3 P1 + 3 P2 + P3) / 8.
    ExpectPoint({2, 1.5, 0}, n.Evaluate(0.5));
    // At 1/4: (27 P0 + 27 P1 + 9 P2 + P3) / 64.
    ExpectPoint({(27.0 + 27.0 + 4.0) / 64.0, (54.0 + 18.0) / 64.0, 0}, n.Evaluate(0.25));
}

TEST(Nurbs, UniformKnotsGiveTheUniformBSpline) {
    const TNurbs n =
        Cubic({{0, 0, 0, 1}, {1, 0, 0, 1}, {3, 6, 0, 1}, {4, 0, 0, 1}}, {0, 1, 2, 3, 4, 5, 6, 7});
    // Uniform cubic B-spline at the middle of its span: (P0 + 23 P1 + 23 P2 + P3) / 48.
    ExpectPoint({(23.0 + 69.0 + 4.0) / 48.0, 23.0 * 6.0 / 48.0, 0}, n.Evaluate(3.5));
}

TEST(Nurbs, HighDegreeBezierEvaluatesDirectly) {
    // Degree 29 with control points k on the x axis: the Bezier point at 1/2 is the mean of the
    // binomial distribution B(29, 1/2), 14.5. Plain recursion would need 2^29 calls per point.
    TNurbs n;
    n.SetOrdnung(30);
    TPointList4D controls;
    TDoubleArray knots(30, 0.0);
    for (int k = 0; k < 30; ++k) controls.push_back({double(k), 0, 0, 1});
    knots.insert(knots.end(), 30, 1.0);
    n.ControlPoints().GetFromPointList(controls);
    n.Knots().GetFromDoubleArray(knots);
    ExpectPoint({14.5, 0, 0}, n.Evaluate(0.5), 1e-9);
    ExpectPoint({29, 0, 0}, n.Evaluate(1.0), 1e-9);
}

TEST(Nurbs, WeightsMakeACircle) {
    const TNurbs n = QuarterCircle();
    for (double u : {0.1, 0.3, 0.5, 0.9}) EXPECT_NEAR(1.0, VectorLength(n.Evaluate(u)), 1e-12) << u;
}

TEST(Nurbs, StraightControlPolygonGivesTwoPoints) {
    const TNurbs n =
        Cubic({{0, 0, 0, 1}, {1, 1, 1, 1}, {2, 2, 2, 1}, {3, 3, 3, 1}}, {0, 0, 0, 0, 1, 1, 1, 1});
    const TPointList points = n.NurbSpline(0.01);
    ASSERT_EQ(2u, points.size());
    ExpectPoint({0, 0, 0}, points.front());
    ExpectPoint({3, 3, 3}, points.back());  // the curve's own end, not a point short of it
}

TEST(Nurbs, CurvePointsLieOnTheCurveAndChordsWithinTolerance) {
    const double tol = 1e-3;
    const TPointList points = QuarterCircle().NurbSpline(tol);
    ASSERT_GT(points.size(), 4u);
    ExpectPoint({1, 0, 0}, points.front());
    ExpectPoint({0, 1, 0}, points.back());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(1.0, VectorLength(points[i]), 1e-12);
        if (i == 0) continue;
        EXPECT_GT(points[i].y, points[i - 1].y);  // parameter order
        // Sagitta of the chord to the circle.
        const double sagitta = 1.0 - VectorLength(MidPoint3D(points[i - 1], points[i]));
        EXPECT_LE(sagitta, 2 * tol);
    }
}

TEST(Nurbs, ZeroToleranceStopsAtTheDepthLimit) {
    const TPointList points = QuarterCircle().NurbSpline(0.0);
    EXPECT_EQ((1u << TNurbs::MaxRefinementDepth) + 1u, points.size());
}

TEST(Nurbs, NoKnotsNoPoints) {
    TNurbs n;
    EXPECT_TRUE(n.NurbSpline(0.1).empty());
}

TEST(Nurbs, SplineThroughOneFitPointFallsBackAndAppends) {
    const TNurbs n =
        Cubic({{0, 0, 0, 1}, {1, 1, 1, 1}, {2, 2, 2, 1}, {3, 3, 3, 1}}, {0, 0, 0, 0, 1, 1, 1, 1});
    TPoint3DList list;
    list.Add({9, 9, 9});
    n.NurbSpline2(1e-6, {{5, 5, 5}}, list);
    ASSERT_EQ(3, list.Count());
    ExpectPoint({9, 9, 9}, list.GetItem(0));
    ExpectPoint({3, 3, 3}, list.GetItem(2));
}

// Fit points 0, 1, 2, 3 on the x axis at uniform steps with tangent 1 at the start and -1 at
// the end (the end tangent points back into the curve): the interpolating cubic is x(t) = t and
// its control points are the Greville abscissae 0, 1/3, 1, 2, 8/3, 3.
struct LineFit {
    TPointList fit{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    TDoubleArray knots{0, 0, 0, 0, 1, 2, 3, 3, 3, 3};
    TPointList4D controls{{0, 0, 0, 1}, {}, {}, {}, {}, {3, 0, 0, 1}};
};

TEST(FitPointsToControlPoints, StraightLineGivesGrevilleAbscissae) {
    LineFit f;
    ASSERT_TRUE(FitPointsToControlPoints(f.controls, f.fit, f.knots, {1, 0, 0}, {-1, 0, 0}));
    const double expected[] = {0, 1.0 / 3.0, 1, 2, 8.0 / 3.0, 3};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(expected[i], f.controls[i].x, 1e-12) << i;
        EXPECT_EQ(0.0, f.controls[i].y);
    }
    EXPECT_EQ(0.0, f.controls[2].w);  // weights stay the caller's
}

TEST(FitPointsToControlPoints, ThreeFitPointsUseTheClosedForm) {
    TPointList4D controls(5, TPoint4D{0, 0, 0, 1});
    controls[4] = {2, 4, 0, 1};
    // y = x^2 is not a cubic spline through these, but x(t) = t still is: check x only.
    ASSERT_TRUE(FitPointsToControlPoints(controls, {{0, 0, 0}, {1, 1, 0}, {2, 4, 0}},
                                         {0, 0, 0, 0, 1, 2, 2, 2, 2}, {1, 0, 0}, {-1, -4, 0}));
    EXPECT_NEAR(1.0 / 3.0, controls[1].x, 1e-12);
    EXPECT_NEAR(1.0, controls[2].x, 1e-12);
    EXPECT_NEAR(5.0 / 3.0, controls[3].x, 1e-12);
}

TEST(FitPointsToControlPoints, TwoFitPointsSetOnlyTheInnerEnds) {
    TPointList4D controls(4, TPoint4D{7, 7, 7, 7});
    ASSERT_TRUE(FitPointsToControlPoints(controls, {{0, 0, 0}, {3, 0, 0}}, {0, 0, 0, 0, 3, 3, 3, 3},
                                         {1, 0, 0}, {-1, 0, 0}));
    EXPECT_EQ(7.0, controls[0].x);
    EXPECT_NEAR(1.0, controls[1].x, 1e-12);  // 0 + 3/3 * 1
    EXPECT_NEAR(2.0, controls[2].x, 1e-12);  // 3 + 3/3 * (-1)
    EXPECT_EQ(7.0, controls[3].x);
}

TEST(FitPointsToControlPoints, AForwardEndTangentOvershootsTheEnd) {
    LineFit f;
    ASSERT_TRUE(FitPointsToControlPoints(f.controls, f.fit, f.knots, {1, 0, 0}, {1, 0, 0}));
    EXPECT_NEAR(3.0 + 1.0 / 3.0, f.controls[4].x, 1e-12);
}

TEST(FitPointsToControlPoints, ShortArraysAreRefusedUnchanged) {
    TPointList4D controls(3, TPoint4D{7, 7, 7, 7});
    EXPECT_FALSE(FitPointsToControlPoints(controls, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
                                          {0, 0, 0, 0, 1, 2, 2, 2, 2}, {1, 0, 0}, {-1, 0, 0}));
    EXPECT_EQ(7.0, controls[1].x);
}

TEST(NurbsToPoint3DList, FittedLineComesOutAsItsFitPoints) {
    LineFit f;
    ASSERT_TRUE(FitPointsToControlPoints(f.controls, f.fit, f.knots, {1, 0, 0}, {-1, 0, 0}));
    TPoint3DList list;
    ASSERT_TRUE(NurbsToPoint3DList(f.fit, f.controls, f.knots, 3, 1e-6, list));
    ASSERT_EQ(4, list.Count());
    for (int i = 0; i < 4; ++i) ExpectPoint(f.fit[i], list.GetItem(i));
}

TEST(NurbsToPoint3DList, BentFitPointsStayWithinToleranceOfTheBezierSpans) {
    const TPointList fit{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    const TDoubleArray knots{0, 0, 0, 0, 1, 2, 2, 2, 2};
    TPointList4D controls(5, TPoint4D{0, 0, 0, 1});
    controls[4] = {2, 0, 0, 1};
    ASSERT_TRUE(FitPointsToControlPoints(controls, fit, knots, {1, 1, 0}, {-1, 1, 0}));
    TPoint3DList list;
    ASSERT_TRUE(NurbsToPoint3DList(fit, controls, knots, 3, 1e-3, list));
    EXPECT_GT(list.Count(), 3);
    EXPECT_NE(-1, list.IndexOf({1, 1, 0}));  // passes through the middle fit point
    ExpectPoint({2, 0, 0}, list.Last());
    // Symmetric fit points and tangents give a curve symmetric about x = 1.
    for (int i = 0; i < list.Count(); ++i) EXPECT_LE(list.GetItem(i).y, 1.0 + 1e-12);
}

TEST(NurbsToPoint3DList, TooFewControlPointsAreRefused) {
    TPoint3DList list;
    list.Add({1, 1, 1});
    EXPECT_FALSE(NurbsToPoint3DList({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 0, 0, 1}},
                                    {0, 0, 0, 0, 1, 1, 1, 1}, 3, 1e-3, list));
    EXPECT_EQ(1, list.Count());
}

}  // namespace

}  // namespace nurbs_test
