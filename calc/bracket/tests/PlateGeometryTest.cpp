// Section sums of plate polygons and anchors, and the line/edge crossing the compression zone is
// cut with.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "CaseNamer.h"
#include "PlateGeometry.h"

namespace plate_geometry_test {

namespace {

TPoint3DList Closed(const std::vector<TPoint3D>& corners) {
    TPoint3DList list;
    for (const TPoint3D& p : corners) list.Add(p);
    if (!corners.empty()) list.Add(corners.front());
    return list;
}

struct SumsCase {
    std::string name;
    std::vector<TPoint3D> corners;
    TSectionSums expected;
};

class PolygonSumsTest : public ::testing::TestWithParam<SumsCase> {};

TEST_P(PolygonSumsTest, MatchTheClosedFormsOfTheShape) {
    const SumsCase& c = GetParam();
    const TSectionSums s = PolygonSums(Closed(c.corners));
    EXPECT_NEAR(c.expected.Area, s.Area, 1e-9);
    EXPECT_NEAR(c.expected.FirstX, s.FirstX, 1e-9);
    EXPECT_NEAR(c.expected.FirstY, s.FirstY, 1e-9);
    EXPECT_NEAR(c.expected.Jy, s.Jy, 1e-8);
    EXPECT_NEAR(c.expected.Jz, s.Jz, 1e-8);
    EXPECT_NEAR(c.expected.Jyz, s.Jyz, 1e-8);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PolygonSumsTest,
    ::testing::Values(
        // b = h = 20 about its centre: A = b·h, J = b·h³/12 = 13333.33, no product moment.
        SumsCase{"square 20 centred",
                 {{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}},
                 {400, 0, 0, 20.0 * 8000 / 12, 20.0 * 8000 / 12, 0}},
        // b = 4, h = 2 with a corner at the origin: first moments A·xc = 16, A·yc = 8; about the
        // origin Jy = b·h³/3, Jz = h·b³/3, Jyz = A·xc·yc.
        SumsCase{"rectangle 4 x 2 at the origin",
                 {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}},
                 {8, 16, 8, 4.0 * 8 / 3, 2.0 * 64 / 3, 16}},
        // Right triangle with legs 6 (x) and 3 (y): A = 9, centroid (2, 1); Jy = b·h³/12 = 13.5,
        // Jz = h·b³/12 = 54, Jyz = b²·h²/24 = 13.5.
        SumsCase{"right triangle 6 x 3", {{0, 0, 0}, {6, 0, 0}, {0, 3, 0}}, {9, 18, 9, 13.5, 54, 13.5}},
        // The same square walked clockwise: every sum changes sign.
        SumsCase{"square 20 clockwise",
                 {{-10, -10, 0}, {-10, 10, 0}, {10, 10, 0}, {10, -10, 0}},
                 {-400, 0, 0, -20.0 * 8000 / 12, -20.0 * 8000 / 12, 0}},
        SumsCase{"a single point", {{3, 4, 0}}, {}}),
    CaseNamer());

TEST(AnchorSums, AddTheWeightedAreaItsMomentsAndTheOwnTermWithoutPi) {
    // d = 1.2 cm, n = 7 at (3, -2): a = n·π·d²/4 = 7.917 cm²; own term n·d⁴/64 = 0.22680 cm⁴.
    const double a = 7 * std::numbers::pi * 1.44 / 4;
    const double own = 7 * std::pow(1.2, 4) / 64;
    TSectionSums s;
    AddAnchor(s, {3, -2, 0}, 1.2, 7);
    EXPECT_NEAR(7.91681, s.Area, 1e-5);
    EXPECT_NEAR(3 * a, s.FirstX, 1e-12);
    EXPECT_NEAR(-2 * a, s.FirstY, 1e-12);
    EXPECT_NEAR(4 * a + own, s.Jy, 1e-12);
    EXPECT_NEAR(9 * a + own, s.Jz, 1e-12);
    EXPECT_NEAR(-6 * a, s.Jyz, 1e-12);
}

struct CrossingCase {
    std::string name;
    TPoint3D S, E, Pa, Pb;
    bool crosses, onSegment;
    TPoint3D point;
};

class CrossingTest : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(CrossingTest, FindsThePointAndWhetherItLiesOnTheEdge) {
    const CrossingCase& c = GetParam();
    TPoint3D point{-99, -99, -99};
    bool onSegment = true;
    EXPECT_EQ(c.crosses, IntersectLineWithSegment(c.S, c.E, c.Pa, c.Pb, point, onSegment));
    EXPECT_EQ(c.onSegment, onSegment);
    if (c.crosses) {
        EXPECT_NEAR(c.point.x, point.x, 1e-12);
        EXPECT_NEAR(c.point.y, point.y, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CrossingTest,
    ::testing::Values(
        CrossingCase{"horizontal axis through the middle of a vertical edge",
                     {-100, 0, 0},
                     {100, 0, 0},
                     {10, -10, 0},
                     {10, 10, 0},
                     true,
                     true,
                     {10, 0, 0}},
        CrossingCase{"axis through the end of the edge",
                     {-100, 10, 0},
                     {100, 10, 0},
                     {10, -10, 0},
                     {10, 10, 0},
                     true,
                     true,
                     {10, 10, 0}},
        // The parameter along the edge is 1.0005, beyond the 1.0000000001 allowance.
        CrossingCase{"axis just beyond the end of the edge",
                     {-100, 10.01, 0},
                     {100, 10.01, 0},
                     {10, -10, 0},
                     {10, 10, 0},
                     true,
                     false,
                     {10, 10.01, 0}},
        CrossingCase{"axis on the far side of the edge's start",
                     {-100, -10.01, 0},
                     {100, -10.01, 0},
                     {10, -10, 0},
                     {10, 10, 0},
                     true,
                     false,
                     {10, -10.01, 0}},
        CrossingCase{"parallel lines", {-100, 0, 0}, {100, 0, 0}, {-10, 5, 0}, {10, 5, 0}, false, false, {}},
        // A zero-length edge (a closing pair of equal points) gives no crossing.
        CrossingCase{
            "edge of zero length", {-100, 0, 0}, {100, 0, 0}, {3, 0, 0}, {3, 0, 0}, false, false, {}},
        CrossingCase{
            "inclined axis", {0, 0, 0}, {10, 10, 0}, {5, -10, 0}, {5, 10, 0}, true, true, {5, 5, 0}}),
    CaseNamer());

}  // namespace

}  // namespace plate_geometry_test
