/*
 * Checks how arcs, circles, ellipses, bulged polylines and jittered lines are broken into points.
 * Angles are in radians and the segment argument counts segments per full turn, so partial arcs
 * get a proportional share. Output goes into a caller's list, and several tests reuse one list to
 * show that old points are replaced and not appended to. Some routines count points and others
 * count steps, and they treat an end angle before the start differently, so the exact sizes and
 * end points matter to code that joins pieces together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "Tessellation.h"
#include "VectorMath.h"
#include "ExpectPoint.h"

namespace tessellation_test {

using namespace CADUtilities;

namespace {


struct ArcCountCase {
    std::string name;
    int segments;
    double start, end;
    // Number of points, both ends included, and not the number of chords between them.
    size_t count;
};

class ArcPointsCountTest : public testing::TestWithParam<ArcCountCase> {};

TEST_P(ArcPointsCountTest, Count) {
    // Starts with a stale point that must be gone afterwards; if it survived, each count would be
    // one too high.
    TPointList points{{9, 9, 9}};
    ArcPoints(GetParam().segments, 1.0, GetParam().start, GetParam().end, points);
    EXPECT_EQ(GetParam().count, points.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, ArcPointsCountTest,
                         testing::Values(ArcCountCase{"full_turn_is_segments", 32, 0, 2 * std::numbers::pi, 32},
                                         ArcCountCase{"quarter_is_round_8", 32, 0, std::numbers::pi / 2, 8},
                                         ArcCountCase{"tiny_sweep_is_4", 32, 0, 0.1, 4},
                                         // 3/8 of 20 = 7.5 rounds to the even 8; 5/8 of 20 = 12.5 to 12.
                                         ArcCountCase{"half_rounds_to_even_up", 20, 0, 0.75 * std::numbers::pi, 8},
                                         ArcCountCase{"half_rounds_to_even_down", 20, 0, 1.25 * std::numbers::pi, 12},
                                         ArcCountCase{"both_beyond_a_turn_reduced_once", 32, 2 * std::numbers::pi + 0.5,
                                                      2 * std::numbers::pi + 0.5 + std::numbers::pi / 2, 8},
                                         ArcCountCase{"nan_angle_still_bounded", 32, 0, std::nan(""), 4}),
                         [](const auto& info) { return info.param.name; });

TEST(ArcPoints, FullTurnRepeatsItsFirstPoint) {
    TPointList points;
    ArcPoints(32, 2.0, 0, 2 * std::numbers::pi, points);
    ExpectPoint({2, 0, 0}, points.front());
    // The repeated point is one of the 32, which leaves 31 chords. CirclePoints differs: it adds
    // the closing point on top of its segment count.
    ExpectPoint(points.front(), points.back());
}

TEST(ArcPoints, EndBeforeStartRunsCounterClockwiseThroughZero) {
    TPointList points;
    // An end below the start is raised by a full turn, here from 0.5 pi to 2.5 pi.
    ArcPoints(32, 1.0, 1.5 * std::numbers::pi, 0.5 * std::numbers::pi, points);  // sweep pi: 16 points
    ASSERT_EQ(16u, points.size());
    ExpectPoint({0, -1, 0}, points.front());
    ExpectPoint({0, 1, 0}, points.back());
    for (const TPoint3D& p : points) EXPECT_GE(p.x, -1e-12);  // through +x, not -x
    TPointList moved;
    ArcPointsAt({10, 20, 30}, 32, 1.0, 1.5 * std::numbers::pi, 0.5 * std::numbers::pi, moved);
    // The centre is added to the plain arc's points, z included: (0,-1,0) + (10,20,30).
    ExpectPoint({10, 19, 30}, moved.front());
}

TEST(CirclePoints, FourPointsAndTheFirstAgain) {
    TPointList points;
    CirclePoints(4, 1.0, points);
    ASSERT_EQ(5u, points.size());
    ExpectPoint({1, 0, 0}, points[0]);
    ExpectPoint({0, 1, 0}, points[1]);
    ExpectPoint({-1, 0, 0}, points[2]);
    ExpectPoint({0, -1, 0}, points[3]);
    ExpectPoint({1, 0, 0}, points[4]);
    CirclePointsAt({1, 1, 1}, 0, 2.0, points);  // no division by a zero count
    ASSERT_EQ(1u, points.size());
    // A zero count still yields the start point, centre plus radius along x: 1 + 2 = 3.
    ExpectPoint({3, 1, 1}, points[0]);
}

TEST(EllipseArcPoints, FullEllipseAndClockwiseArc) {
    TPointList points;
    EllipseArcPoints({2, 0, 0}, 0.5, 0, 2 * std::numbers::pi, points);
    // A full ellipse has 32 steps plus the closing point, which puts index 8 at exactly a quarter
    // turn. Partial arcs get no extra point: the quarter in the next test has 8 points, not 9.
    ASSERT_EQ(33u, points.size());
    ExpectPoint({2, 0, 0}, points.front());
    ExpectPoint({0, 1, 0}, points[8]);  // a quarter: b = 0.5 * 2 along V = +y
    ExpectPoint(points.front(), points.back());
    // An end below the start runs clockwise here, from 1.0 down to 0.5, while ArcPoints would add
    // a turn and go the long way round. The short sweep gives the minimum of 4 points.
    EllipseArcPoints({2, 0, 0}, 0.5, 1.0, 0.5, points);
    ASSERT_EQ(4u, points.size());
    EXPECT_LT(std::atan2(points.back().y, points.back().x), std::atan2(points.front().y, points.front().x));
}

TEST(EllipseArcPoints, MajorAxisTurnsTheEllipse) {
    TPointList points;
    EllipseArcPointsAt({1, 1, 0}, {0, 3, 0}, 1.0 / 3.0, 0, std::numbers::pi / 2, points);  // 8 points
    ASSERT_EQ(8u, points.size());
    ExpectPoint({1, 4, 0}, points.front());
    ExpectPoint({0, 1, 0}, points.back());  // V = U turned by +90 degrees = -x, b = 1
}

TEST(ArcFromBulge, HalfCircleBothWays) {
    TPoint3D centre;
    double r = 0;
    // A bulge is the tangent of a quarter of the arc's sweep, so 1 = tan(45 deg) means half a
    // circle: the centre is the chord's midpoint and the radius half its length.
    ArcFromBulge({0, 0, 0}, {2, 0, 0}, 1.0, centre, r);
    ExpectPoint({1, 0, 0}, centre);
    EXPECT_NEAR(1.0, r, 1e-12);
    // A quarter arc (bulge tan(22.5 deg)) from (1,0) to (0,1) about the origin.
    ArcFromBulge({1, 0, 3}, {0, 1, 3}, std::tan(std::numbers::pi / 8), centre, r);
    // The centre keeps the z of the end points.
    ExpectPoint({0, 0, 3}, centre);
    EXPECT_NEAR(1.0, r, 1e-12);
    // The same chord clockwise bends the other way: centre (1, 1).
    ArcFromBulge({1, 0, 0}, {0, 1, 0}, -std::tan(std::numbers::pi / 8), centre, r);
    ExpectPoint({1, 1, 0}, centre);
}

TEST(ArcAngles, EndNeverBeforeStart) {
    double s = 0, e = 0;
    // The end point lies at angle 0 and is raised by a full turn to 2 pi, so that e - s is the
    // counter-clockwise sweep.
    ArcAngles({0, 0, 0}, {-1, 0, 0}, {1, 0, 0}, s, e);
    EXPECT_NEAR(std::numbers::pi, s, 1e-12);
    EXPECT_NEAR(2 * std::numbers::pi, e, 1e-12);
    ArcAngles({0, 0, 0}, {0, -1, 0}, {0, 1, 0}, s, e);
    EXPECT_NEAR(1.5 * std::numbers::pi, s, 1e-12);
    // The end angle may exceed 2 pi: 90 degrees becomes 450 because the start is at 270. Code that
    // uses it must not assume a value within one turn.
    EXPECT_NEAR(2.5 * std::numbers::pi, e, 1e-12);
}

TEST(VertexListToPoints, BulgedSegmentIsAHalfCircleWithItsStartTwice) {
    TVertexList vertices;
    vertices.AddPoint({0, 0, 0}, 1.0);
    vertices.AddPoint({2, 0, 0}, 0.0);
    TPointList points;
    VertexListToPoints(vertices, 0, 32, points);
    // The first vertex is written once by itself and again as the start of the 16-point arc. The
    // arc's last point stands for the second vertex, which is not added again.
    ASSERT_EQ(1u + 16u, points.size());  // half a turn of 32 segments per turn
    ExpectPoint({0, 0, 0}, points[0]);
    ExpectPoint({0, 0, 0}, points[1]);
    ExpectPoint({2, 0, 0}, points.back());
    double lowest = 0;
    for (const TPoint3D& p : points) {
        EXPECT_NEAR(1.0, Distance3D(p, {1, 0, 0}), 1e-12);
        lowest = std::min(lowest, p.y);
    }
    // Sixteen points make 15 steps of 12 degrees, so the points nearest the bottom lie 6 degrees
    // off it, at y = -cos(6 deg), about -0.9945. Hence the wide tolerance.
    EXPECT_NEAR(-1.0, lowest, 0.01);  // through (1, -1)
}

TEST(VertexListToPoints, NegativeBulgeRunsFromVertexToVertex) {
    TVertexList vertices;
    vertices.AddPoint({0, 0, 0}, -1.0);
    vertices.AddPoint({2, 0, 0}, 0.0);
    TPointList points;
    VertexListToPoints(vertices, 0, 32, points);
    ASSERT_EQ(17u, points.size());
    // The clockwise arc must still come out in vertex order; points listed counter-clockwise would
    // begin at (2,0,0).
    ExpectPoint({0, 0, 0}, points[1]);
    ExpectPoint({2, 0, 0}, points.back());
    for (const TPoint3D& p : points) EXPECT_GE(p.y, -1e-12);  // clockwise: above the chord
}

TEST(VertexListToPoints, ClosedWithZeroBulgeEndsWithTheFirstPoint) {
    TVertexList vertices;
    vertices.AddPoint({0, 0, 0}, 0.0);
    vertices.AddPoint({1, 0, 0}, 0.0);
    vertices.AddPoint({1, 1, 0}, 0.0);
    TPointList points;
    // The second argument closes the polyline: 1 adds the first vertex after the last, 0 leaves
    // the three vertices alone.
    VertexListToPoints(vertices, 1, 32, points);
    ASSERT_EQ(4u, points.size());
    ExpectPoint({0, 0, 0}, points.back());
    VertexListToPoints(vertices, 0, 32, points);
    EXPECT_EQ(3u, points.size());
    TVertexList none;
    // Closing an empty list must not reach for a first vertex; the result is empty and the points
    // of the earlier call are gone.
    VertexListToPoints(none, 1, 32, points);
    EXPECT_TRUE(points.empty());
}

TEST(RoughLinePoints, NoAmplitudeGivesEvenSpacingWithStartZ) {
    TPointList points;
    RoughLinePoints({0, 0, 1}, {4, 0, 9}, 4, 0.0, points);
    ASSERT_EQ(5u, points.size());
    // len = |(4, 0, 8)|, stepped along u: the inner points keep P1's z.
    const double step = std::sqrt(80.0) / 4.0 * (4.0 / std::sqrt(80.0));
    // The step works out to 1, so x runs 1, 2, 3.
    for (int k = 1; k < 4; ++k) ExpectPoint({k * step, 0, 1}, points[k]);
    // The last point is the given end itself, so the whole rise in z from 1 to 9 falls in the
    // final segment.
    ExpectPoint({4, 0, 9}, points.back());
}

TEST(RoughLinePoints, LineAlongXIsJitteredInYOnly) {
    TPointList points;
    RoughLinePoints({0, 0, 0}, {10, 0, 0}, 10, 1.0, points);
    ASSERT_EQ(11u, points.size());
    // The offsets are random, so only their range and their 0.1 grid can be checked. Both end
    // points are left out of the loop.
    for (int k = 1; k < 10; ++k) {
        EXPECT_NEAR(double(k), points[k].x, 1e-12);
        EXPECT_GE(points[k].y, 0.0);
        EXPECT_LE(points[k].y, 0.9 + 1e-12);
        const double tenths = points[k].y * 10.0;
        EXPECT_NEAR(std::round(tenths), tenths, 1e-9);  // Amplitude * r * 0.1, r in 0 ... 9
    }
}

struct NormalCase {
    std::string name;
    TPoint3D u, w;
};

class RoughLineNormalTest : public testing::TestWithParam<NormalCase> {};

TEST_P(RoughLineNormalTest, AcrossAxisParallelDirections) {
    const TPoint3D w = RoughLineNormal(GetParam().u);
    // Exact comparison is possible because components are only moved between axes or passed
    // through, without arithmetic that rounds.
    EXPECT_EQ(GetParam().w.x, w.x);
    EXPECT_EQ(GetParam().w.y, w.y);
    EXPECT_EQ(GetParam().w.z, w.z);
}

// A direction along z answers along y, one along y answers along x, and one along x answers along
// y. The negative inputs show the sign being carried over, and a direction parallel to no axis
// comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, RoughLineNormalTest,
                         testing::Values(NormalCase{"along_z", {0, 0, -1}, {0, -1, 0}},
                                         NormalCase{"along_y", {0, 1, 0}, {1, 0, 0}},
                                         NormalCase{"along_x", {-1, 0, 0}, {0, -1, 0}},
                                         NormalCase{"diagonal_keeps_itself", {0.6, 0.8, 0}, {0.6, 0.8, 0}}),
                         [](const auto& info) { return info.param.name; });

}  // namespace

}  // namespace tessellation_test
