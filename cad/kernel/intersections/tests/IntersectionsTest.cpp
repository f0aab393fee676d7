/*
 * Pins down how the intersection routines behave on small drawings whose answers can be worked out
 * by hand. Tables of cases drive the segment, line with circle, circle with circle and line with
 * ellipse tests; single tests cover arcs, ellipse parameters, bad operands and operands mapped
 * through a block's matrix. The tables compare points in the order the routine appends them, so a
 * change of root order fails here even if the points are right. Lists are only appended to, which
 * is why tests that reuse one for a new count clear it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Intersections.h"
#include "MatrixMath.h"

namespace intersections_test {

using namespace Intersections;

namespace {

::testing::AssertionResult Near(const TPoint3D& A, const TPoint3D& B, double Tol = 1e-9) {
    // Compares each coordinate separately, limit included. A NaN coordinate fails, because every
    // comparison with it is false.
    if (std::fabs(A.x - B.x) <= Tol && std::fabs(A.y - B.y) <= Tol && std::fabs(A.z - B.z) <= Tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << A.x << ", " << A.y << ", " << A.z << ") vs (" << B.x << ", "
                                         << B.y << ", " << B.z << ")";
}

// The centre is meant in the object coordinates of N. The tilted circles below all sit at the
// origin, where these agree with world coordinates.
TCircleGeom Circle(TPoint3D C, double R, TPoint3D N = {0, 0, 1}) {
    TCircleGeom G;
    G.Centre = C;
    G.Radius = R;
    G.Normal = N;
    return G;
}
// Takes degrees and stores radians; the normal stays at its default, Z.
TArcGeom Arc(TPoint3D C, double R, double StartDeg, double EndDeg) {
    TArcGeom G;
    G.Centre = C;
    G.Radius = R;
    G.StartAngle = StartDeg * std::numbers::pi / 180.0;
    G.EndAngle = EndDeg * std::numbers::pi / 180.0;
    return G;
}
}  // namespace

// ---- segments ----
struct SegmentCase {
    // Becomes the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    TPoint3D P1, P2, Q1, Q2;
    bool Bounded;
    bool Meets;
    // Read only when Meets is true; the cases that miss leave it empty.
    TPoint3D X;
};
class SegmentCases : public ::testing::TestWithParam<SegmentCase> {};
TEST_P(SegmentCases, MeetOrNot) {
    const SegmentCase& c = GetParam();
    // Starts far from any expected answer, so a routine that reports a hit without writing X
    // cannot pass by chance at (0, 0, 0).
    TPoint3D X{99, 99, 99};
    EXPECT_EQ(Intersect_Line_Line(c.P1, c.P2, c.Q1, c.Q2, X, c.Bounded), c.Meets);
    if (c.Meets) {
        EXPECT_TRUE(Near(X, c.X, 1e-9));
    }
}
// EndsJustShort stops 1e-11 before the crossing, at parameter 1 + 2e-12, which the tolerance still
// admits. The EndsShort pair needs parameter 5/4 = 1.25 and so meets only when unbounded. Skew02
// expects z = 0, not 0.1: the point lies on the first line, not midway. For Skew03 the measure is
// 0.09^4 = 6.6e-5, above the limit.
INSTANTIATE_TEST_SUITE_P(
    Lines, SegmentCases,
    ::testing::Values(
        SegmentCase{"Crossing", {-5, 0, 0}, {5, 0, 0}, {0, -5, 0}, {0, 5, 0}, true, true, {0, 0, 0}},
        SegmentCase{"ParallelOneApart", {0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {10, 1, 0}, false, false, {}},
        // Skew lines passing 0.2 apart count as meeting (q^4 = 0.04^4 <= 1e-5), 0.3 apart not.
        SegmentCase{"Skew02", {-5, 0, 0}, {5, 0, 0}, {0, -5, 0.2}, {0, 5, 0.2}, true, true, {0, 0, 0}},
        SegmentCase{"Skew03", {-5, 0, 0}, {5, 0, 0}, {0, -5, 0.3}, {0, 5, 0.3}, true, false, {}},
        SegmentCase{"EndsJustShort", {-5, 0, 0}, {-1e-11, 0, 0}, {0, -5, 0}, {0, 5, 0}, true, true, {0, 0, 0}},
        SegmentCase{"EndsShortUnbounded", {-5, 0, 0}, {-1, 0, 0}, {0, -5, 0}, {0, 5, 0}, false, true, {0, 0, 0}},
        SegmentCase{"EndsShortBounded", {-5, 0, 0}, {-1, 0, 0}, {0, -5, 0}, {0, 5, 0}, true, false, {}},
        SegmentCase{"DegenerateSegment", {1, 1, 0}, {1, 1, 0}, {0, -5, 0}, {0, 5, 0}, false, false, {}},
        // Overlapping collinear segments answer the foot of the second segment's start.
        SegmentCase{"Collinear", {0, 0, 0}, {10, 0, 0}, {4, 0, 0}, {12, 0, 0}, true, true, {4, 0, 0}}),
    [](const auto& i) { return std::string(i.param.name); });

// ---- line and circle ----
struct LineCircleCase {
    const char* name;
    TPoint3D P1, P2;
    TCircleGeom C;
    bool Bounded;
    // In the order they are appended: where there are two, the one further along the line's
    // direction comes first.
    std::vector<TPoint3D> Points;
};
class LineCircleCases : public ::testing::TestWithParam<LineCircleCase> {};
TEST_P(LineCircleCases, PointsInOrder) {
    const LineCircleCase& c = GetParam();
    TPointList L{{7, 7, 7}};  // appended to, never cleared
    // The expected answer depends on new points only; the one already in the list must not turn a
    // miss into true.
    EXPECT_EQ(Intersect_Line_Circle(c.P1, c.P2, c.C, L, c.Bounded), !c.Points.empty());
    // Has to be an ASSERT, since the loop below indexes the list by the expected count.
    ASSERT_EQ(L.size(), c.Points.size() + 1);
    EXPECT_TRUE(Near(L[0], {7, 7, 7}));
    for (size_t i = 0; i < c.Points.size(); ++i) EXPECT_TRUE(Near(L[i + 1], c.Points[i], 1e-7)) << i;
}
// SegmentEndsInside starts at the centre, so the crossing at (-5, 0, 0) has parameter -0.5 and is
// dropped. In the PiercingAbove pair the line runs from z = 1 to z = 3 and reaches the plane z = 0
// at parameter -0.5, which counts only when unbounded.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineCircleCases,
    ::testing::Values(
        LineCircleCase{"Through", {-10, 0, 0}, {10, 0, 0}, Circle({0, 0, 0}, 5), true, {{5, 0, 0}, {-5, 0, 0}}},
        LineCircleCase{"Tangent appends twice", {-10, 5, 0}, {10, 5, 0}, Circle({0, 0, 0}, 5), true,
                       {{0, 5, 0}, {0, 5, 0}}},
        LineCircleCase{"Misses", {-10, 6, 0}, {10, 6, 0}, Circle({0, 0, 0}, 5), true, {}},
        // The far point sits at parameter 1.000005: still inside the window up to 1.00001.
        LineCircleCase{"WindowMargin", {-5, 0, 0}, {4.99995, 0, 0}, Circle({0, 0, 0}, 5), true,
                       {{5, 0, 0}, {-5, 0, 0}}},
        LineCircleCase{"SegmentEndsInside", {0, 0, 0}, {10, 0, 0}, Circle({0, 0, 0}, 5), true, {{5, 0, 0}}},
        LineCircleCase{"PiercingInside", {5, 0, -1}, {5, 0, 1}, Circle({0, 0, 0}, 5), true, {{5, 0, 0}}},
        // A segment that only reaches the plane when prolonged does not touch the circle.
        LineCircleCase{"PiercingAboveBounded", {5, 0, 1}, {5, 0, 3}, Circle({0, 0, 0}, 5), true, {}},
        LineCircleCase{"PiercingAboveUnbounded", {5, 0, 1}, {5, 0, 3}, Circle({0, 0, 0}, 5), false, {{5, 0, 0}}},
        LineCircleCase{"ParallelAbovePlane", {-10, 0, 1}, {10, 0, 1}, Circle({0, 0, 0}, 5), false, {}},
        LineCircleCase{"StandingCircle", {0, -10, 0}, {0, 10, 0}, Circle({0, 0, 0}, 3, {1, 0, 0}), true,
                       {{0, 3, 0}, {0, -3, 0}}}),
    [](const auto& i) {
        // GoogleTest does not allow spaces in parameter names, so they become underscores.
        std::string n = i.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// The first line crosses the circle at 45 and 225 degrees, and only 45 lies on the arc from 0 to
// 90. The second crosses at 135 and 315 degrees, so both points are rejected and the answer must
// be false.
TEST(Intersections, LineArcKeepsOnlyTheArcSide) {
    TPointList L;
    EXPECT_TRUE(Intersect_Line_Arc({-10, -10, 0}, {10, 10, 0}, Arc({0, 0, 0}, 2, 0, 90), L, true));
    ASSERT_EQ(L.size(), 1u);
    EXPECT_TRUE(Near(L[0], {std::sqrt(2.0), std::sqrt(2.0), 0}));
    L.clear();
    EXPECT_FALSE(Intersect_Line_Arc({-10, 10, 0}, {10, -10, 0}, Arc({0, 0, 0}, 2, 0, 90), L, true));
    EXPECT_TRUE(L.empty());
}

TEST(Intersections, ArcOverHalfATurnKeepsPointsLeftOfItsChord) {
    // 0..270 degrees: the point at 180 lies left of the chord from 0 to 270 but on the arc.
    TPointList L;
    EXPECT_TRUE(Intersect_Line_Arc({-10, 0, 0}, {10, 0, 0}, Arc({0, 0, 0}, 2, 0, 270), L, true));
    ASSERT_EQ(L.size(), 2u);
    // This is the arc's own start, exactly on the chord, so it also checks that the ends belong to
    // the arc.
    EXPECT_TRUE(Near(L[0], {2, 0, 0}));
    EXPECT_TRUE(Near(L[1], {-2, 0, 0}));
}

// ---- circles ----
struct CircleCircleCase {
    const char* name;
    TCircleGeom A, B;
    // An empty list also stands for the expected answer false.
    std::vector<TPoint3D> Points;
};
class CircleCircleCases : public ::testing::TestWithParam<CircleCircleCase> {};
TEST_P(CircleCircleCases, Points) {
    const CircleCircleCase& c = GetParam();
    TPointList L;
    EXPECT_EQ(Intersect_Circle_Circle(c.A, c.B, L), !c.Points.empty());
    ASSERT_EQ(L.size(), c.Points.size());
    for (size_t i = 0; i < c.Points.size(); ++i) EXPECT_TRUE(Near(L[i], c.Points[i], 1e-7)) << i;
}
// A contact gives one point here, unlike a tangent line, which gives two equal ones. InnerContact
// has centre distance 4 = 5 - 1. In TwoPoints the crossings lie halfway, at x = 4, with y =
// ±sqrt(25 - 16) = ±3. Concentric circles of equal radius share every point and still answer
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Circles, CircleCircleCases,
    ::testing::Values(
        CircleCircleCase{"OuterContact", Circle({0, 0, 0}, 1), Circle({2, 0, 0}, 1), {{1, 0, 0}}},
        CircleCircleCase{"Concentric", Circle({0, 0, 0}, 1), Circle({0, 0, 0}, 1), {}},
        CircleCircleCase{"Inside", Circle({0, 0, 0}, 5), Circle({1, 0, 0}, 1), {}},
        CircleCircleCase{"InnerContact", Circle({0, 0, 0}, 5), Circle({4, 0, 0}, 1), {{5, 0, 0}}},
        CircleCircleCase{"TwoPoints", Circle({0, 0, 0}, 5), Circle({8, 0, 0}, 5), {{4, -3, 0}, {4, 3, 0}}},
        CircleCircleCase{"Apart", Circle({0, 0, 0}, 1), Circle({3, 0, 0}, 1), {}},
        // The XY circle and the same circle standing in the XZ plane cross on the X axis.
        CircleCircleCase{"CrossedPlanes", Circle({0, 0, 0}, 2), Circle({0, 0, 0}, 2, {0, 1, 0}),
                         {{-2, 0, 0}, {2, 0, 0}}}),
    [](const auto& i) { return std::string(i.param.name); });

// The second circle's normal is turned over, which may swap the order of the points. A first x of
// size 2 and a sum of 0 accept -2 and 2 either way round.
TEST(Intersections, CrossedPlanesFindBothPointsInEitherOrder) {
    TPointList L;
    ASSERT_TRUE(Intersect_Circle_Circle(Circle({0, 0, 0}, 2), Circle({0, 0, 0}, 2, {0, -1, 0}), L));
    ASSERT_EQ(L.size(), 2u);
    EXPECT_NEAR(std::fabs(L[0].x), 2.0, 1e-9);
    EXPECT_NEAR(L[0].x + L[1].x, 0.0, 1e-9);
}

TEST(Intersections, ArcArcKeepsThePointOnBoth) {
    // Circles radius 5 about (0,0) and (8,0) cross at (4,3) and (4,-3); the first arc covers
    // 0..90 degrees, the second 90..270: only (4,3) lies on both.
    TPointList L;
    // Seen from (0, 0) the point (4, 3) is at 36.9 degrees, and from (8, 0) at 143.1, inside both
    // arcs. The point (4, -3) is at 323.1 degrees from (0, 0), outside the first arc.
    EXPECT_TRUE(Intersect_Arc_Arc(Arc({0, 0, 0}, 5, 0, 90), Arc({8, 0, 0}, 5, 90, 270), L));
    ASSERT_EQ(L.size(), 1u);
    EXPECT_TRUE(Near(L[0], {4, 3, 0}));
    L.clear();
    // The same 323.1 degrees falls within 270 to 360, so now (4, -3) is the point kept.
    EXPECT_TRUE(Intersect_Circle_Arc(Circle({8, 0, 0}, 5), Arc({0, 0, 0}, 5, 270, 360), L));
    ASSERT_EQ(L.size(), 1u);
    EXPECT_TRUE(Near(L[0], {4, -3, 0}));
}

// ---- ellipse ----
struct EllipseCase {
    const char* name;
    double StartDeg, EndDeg;
    std::vector<TPoint3D> Points;
};
class LineEllipseCases : public ::testing::TestWithParam<EllipseCase> {};
TEST_P(LineEllipseCases, KeepsOnlyTheDrawnPart) {
    // The ellipse has half axes 4 and 2, and the line is the Y axis, so the crossings are (0, 2)
    // at parameter 90 degrees and (0, -2) at 270. Each case differs only in which of these its
    // range covers.
    const EllipseCase& c = GetParam();
    TEllipseGeom E;
    E.MajorAxis = {4, 0, 0};
    E.Ratio = 0.5;
    E.StartParam = c.StartDeg * std::numbers::pi / 180.0;
    E.EndParam = c.EndDeg * std::numbers::pi / 180.0;
    TPointList L;
    EXPECT_EQ(Intersect_Line_Ellipse({0, -5, 0}, {0, 5, 0}, E, L, true), !c.Points.empty());
    ASSERT_EQ(L.size(), c.Points.size());
    for (size_t i = 0; i < c.Points.size(); ++i) EXPECT_TRUE(Near(L[i], c.Points[i], 1e-9)) << i;
}
// RightHalf begins at a negative parameter and contains neither crossing. Closed has equal ends,
// which means the whole ellipse and not an empty arc.
INSTANTIATE_TEST_SUITE_P(Ellipses, LineEllipseCases,
                         ::testing::Values(EllipseCase{"Full", 0, 360, {{0, 2, 0}, {0, -2, 0}}},
                                           EllipseCase{"UpperHalf", 0, 180, {{0, 2, 0}}},
                                           EllipseCase{"LowerHalf", 180, 360, {{0, -2, 0}}},
                                           EllipseCase{"RightHalf", -80, 80, {}},
                                           EllipseCase{"Closed", 30, 30, {{0, 2, 0}, {0, -2, 0}}}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Intersections, RotatedEllipseAndItsParameter) {
    // Major axis along +Y of length 4, ratio 0.5: the minor axis (2) lies along -X at t = 90°.
    TEllipseGeom E;
    E.Centre = {1, 1, 0};
    E.MajorAxis = {0, 4, 0};
    E.Ratio = 0.5;
    E.StartParam = 0;
    E.EndParam = 2 * std::numbers::pi;
    TPointList L;
    EXPECT_TRUE(Intersect_Line_Ellipse({-5, 1, 0}, {5, 1, 0}, E, L, true));
    ASSERT_EQ(L.size(), 2u);
    EXPECT_TRUE(Near(L[0], {3, 1, 0}));
    EXPECT_TRUE(Near(L[1], {-1, 1, 0}));
    // With A = (0, 4, 0), Z x A is (-4, 0, 0), and half of it is (-2, 0, 0). Added to the centre
    // (1, 1, 0) at 90 degrees this gives (-1, 1, 0); at 0 degrees the point is centre + A = (1, 5,
    // 0).
    EXPECT_NEAR(EllipseParameter(E, {-1, 1, 0}), std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(EllipseParameter(E, {1, 5, 0}), 0.0, 1e-12);
}

// Covers an ellipse without width, a NaN radius, a line without length and two parallel planes 3
// apart. NaN needs its own case because it makes every ordered comparison false, so a plain "too
// far away" test would let it through.
TEST(Intersections, BadOperandsAnswerNothing) {
    TPointList L;
    TEllipseGeom E;
    E.Ratio = 0.0;
    EXPECT_FALSE(Intersect_Line_Ellipse({0, -5, 0}, {0, 5, 0}, E, L, true));
    EXPECT_FALSE(Intersect_Line_Circle({0, -5, 0}, {0, 5, 0}, Circle({0, 0, 0}, NAN), L, true));
    EXPECT_FALSE(Intersect_Line_Circle({0, 0, 0}, {0, 0, 0}, Circle({0, 0, 0}, 1), L, true));
    TPoint3D D, P;
    EXPECT_FALSE(PlanePlaneLine({0, 0, 0}, {0, 0, 1}, {0, 0, 3}, {0, 0, 1}, D, P));
}

TEST(Intersections, BlockMappingMovesCentreAndNormal) {
    TCircleGeom C = Circle({1, 0, 0}, 1);
    PrepareCircle(C, CADUtilities::TranslationMatrix({10, 0, 0}));
    EXPECT_TRUE(Near(C.Centre, {11, 0, 0}));
    // A direction must not pick up the block's translation, so the normal stays at Z while the
    // centre moves.
    EXPECT_TRUE(Near(C.Normal, {0, 0, 1}));
    TPoint3D A{0, 0, 0}, B{1, 0, 0};
    PrepareLine(A, B, CADUtilities::TranslationMatrix({0, 5, 0}));
    EXPECT_TRUE(Near(A, {0, 5, 0}));
    EXPECT_TRUE(Near(B, {1, 5, 0}));
}

// A quarter arc of radius 1 about the origin (0 to 90 degrees) seen through a block's matrix: the
// line through the mapped centre and the mapped middle of the arc meets the mapped arc there
// and only there (the opposite crossing lies off the arc).
struct BlockArcCase {
    // Only shown in failure messages, so spaces are fine here, unlike in the parameter tables.
    const char* name;
    Matrix M;
    TPoint3D Centre, Middle;
};

TEST(Intersections, ArcsInABlockScaleTurnAndMirrorWithIt) {
    // Sine and cosine of 45 degrees, so (h, h, 0) is the middle of the unmapped arc.
    const double h = std::sqrt(0.5);
    // The quarter turn and the mirror both bring the middle to (-h, h), by different ways: the
    // turn sends the arc's start (1, 0) to (0, 1), the mirror sends it to (-1, 0) and so reverses
    // the sense of the sweep.
    const BlockArcCase cases[] = {
        {"scaled by 3", CADUtilities::ScaleMatrix({3, 3, 3}), {0, 0, 0}, {3 * h, 3 * h, 0}},
        {"turned 90 degrees", CADUtilities::RotationMatrixZ(0, -1), {0, 0, 0}, {-h, h, 0}},
        {"mirrored in x", CADUtilities::ScaleMatrix({-1, 1, 1}), {0, 0, 0}, {-h, h, 0}},
        {"moved", CADUtilities::TranslationMatrix({10, 0, 0}), {10, 0, 0}, {10 + h, h, 0}},
    };
    for (const BlockArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        TArcGeom A = Arc({0, 0, 0}, 1, 0, 90);
        PrepareArc(A, c.M);
        TPointList L;
        // The centre reflected through the middle, which puts the middle at parameter 0.5. The
        // opposite crossing lies at -0.5; the line is unbounded, so only the arc's sweep can
        // reject it.
        const TPoint3D Beyond{2 * c.Middle.x - c.Centre.x, 2 * c.Middle.y - c.Centre.y, 0};
        EXPECT_TRUE(Intersect_Line_Arc(c.Centre, Beyond, A, L, false));
        // A failure here leaves the whole test, so the cases after it are not run.
        ASSERT_EQ(L.size(), 1u);
        EXPECT_TRUE(Near(L[0], c.Middle, 1e-9));
    }
}

TEST(Intersections, CirclesAndEllipsesInABlockTakeItsScaleAndPlace) {
    TCircleGeom C = Circle({1, 0, 0}, 2);
    PrepareCircle(C, CADUtilities::ScaleMatrix({3, 3, 3}));
    EXPECT_TRUE(Near(C.Centre, {3, 0, 0}));
    // Radius 2 scaled by 3; the centre's distance from the origin grows by the same factor.
    EXPECT_DOUBLE_EQ(C.Radius, 6);
    TEllipseGeom E;
    E.MajorAxis = {2, 0, 0};
    E.Ratio = 0.5;
    PrepareEllipse(E, CADUtilities::TranslationMatrix({10, 0, 0}));
    TPointList L;
    EXPECT_TRUE(Intersect_Line_Ellipse({0, 0, 0}, {20, 0, 0}, E, L, true));
    ASSERT_EQ(L.size(), 2u);
    // The moved ellipse has its centre at x = 10 and half axis 2, so it meets the X axis at 8 and
    // 12. Taking min and max leaves the order open.
    EXPECT_NEAR(std::min(L[0].x, L[1].x), 8, 1e-9);
    EXPECT_NEAR(std::max(L[0].x, L[1].x), 12, 1e-9);
}

}  // namespace intersections_test
