/*
 * Checks the small vector and angle helpers that work on points by value: comparison with a
 * tolerance, angles, rotation, projection, radii and minimum or maximum by coordinate.
 * NormalizeAngle works in radians, while VectorAngleXY, AngleAtVertex and RotatePointXY use
 * degrees, so results cannot be passed between them without conversion. Degenerate input such as a
 * zero-length arm or line gives a fixed, finite answer instead of a division by zero, and the
 * tests fix which answer that is.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "CADUtilities.h"
#include "ExpectPoint.h"

namespace vector_math_test {

using namespace CADUtilities;

namespace {


struct SamePointCase {
    std::string name;
    TPoint3D a, b;
    double tol;
    bool same;
};

class SamePoint3DTest : public testing::TestWithParam<SamePointCase> {};

TEST_P(SamePoint3DTest, ToleranceBoundary) {
    const auto& c = GetParam();
    EXPECT_EQ(c.same, SamePoint3D(c.a, c.b, c.tol));
}

// A tolerance of 0 acts as 1e-16, so callers cannot ask for exact equality: 1e-16 still matches
// and 1e-15 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, SamePoint3DTest,
    testing::Values(SamePointCase{"bound_is_inclusive", {0, 0, 0}, {1e-10, 0, 0}, 1e-10, true},
                    SamePointCase{"twice_the_bound_differs", {0, 0, 0}, {2e-10, 0, 0}, 1e-10, false},
                    SamePointCase{"z_alone_decides", {5, 5, 5}, {5, 5, 5.001}, 1e-10, false},
                    SamePointCase{"zero_tolerance_means_1e_16", {0, 0, 0}, {0, 1e-16, 0}, 0.0, true},
                    SamePointCase{"zero_tolerance_is_not_exact", {0, 0, 0}, {0, 0, 1e-15}, 0.0, false}),
    [](const auto& info) { return info.param.name; });

struct AngleCase {
    std::string name;
    double input;
    double expected;
};

class NormalizeAngleTest : public testing::TestWithParam<AngleCase> {};

TEST_P(NormalizeAngleTest, BringsIntoClosedTurn) {
    EXPECT_NEAR(GetParam().expected, NormalizeAngle(GetParam().input), 1e-12);
}

// Both ends of the range are kept: 0 stays 0 and a full turn stays 2 pi, so a full circle does not
// collapse to nothing. Negative input is raised by whole turns, three of them for -4 pi - 1,
// giving 2 pi - 1.
INSTANTIATE_TEST_SUITE_P(Cases, NormalizeAngleTest,
                         testing::Values(AngleCase{"full_turn_stays_full_turn", 2 * std::numbers::pi, 2 * std::numbers::pi},
                                         AngleCase{"minus_half", -0.5, 2 * std::numbers::pi - 0.5},
                                         AngleCase{"zero_stays_zero", 0.0, 0.0},
                                         AngleCase{"three_turns_and_a_bit", 6 * std::numbers::pi + 0.25, 0.25},
                                         AngleCase{"minus_two_turns", -4 * std::numbers::pi - 1.0, 2 * std::numbers::pi - 1.0}),
                         [](const auto& info) { return info.param.name; });

TEST(NormalizeAngle, HugeAngleReturnsInsteadOfLooping) {
    // Neighbouring doubles near 1e300 lie far more than a turn apart, so subtracting 2 pi step by
    // step would never change the value. Only the range of the result is checked, since its exact
    // value carries no meaning.
    const double a = NormalizeAngle(1e300);
    EXPECT_GE(a, 0.0);
    EXPECT_LE(a, 2 * std::numbers::pi);
    EXPECT_TRUE(std::isnan(NormalizeAngle(std::nan(""))));
}

struct DirectionCase {
    std::string name;
    TPoint3D v;
    double degrees;
};

class VectorAngleXYTest : public testing::TestWithParam<DirectionCase> {};

TEST_P(VectorAngleXYTest, DegreesFromPlusX) {
    EXPECT_NEAR(GetParam().degrees, VectorAngleXY(GetParam().v), 1e-9);
}

// Results run from 0 upwards instead of turning negative below the x axis: -90 becomes 270 and
// -135 becomes 225.
INSTANTIATE_TEST_SUITE_P(Cases, VectorAngleXYTest,
                         testing::Values(DirectionCase{"minus_y_is_270", {0, -1, 0}, 270.0},
                                         DirectionCase{"below_1e_8_is_0", {1e-9, 0, 0}, 0.0},
                                         DirectionCase{"plus_y_is_90", {0, 2, 0}, 90.0},
                                         DirectionCase{"minus_x_is_180", {-3, 0, 0}, 180.0},
                                         DirectionCase{"third_quadrant_225", {-1, -1, 0}, 225.0},
                                         DirectionCase{"first_quadrant_30", {std::sqrt(3.0), 1, 0}, 30.0}),
                         [](const auto& info) { return info.param.name; });

TEST(AngleAtVertex, RightAngleAndDegenerateArms) {
    // The vertex is the last argument; the first two are the ends of the arms.
    EXPECT_NEAR(90.0, AngleAtVertex({1, 0, 0}, {0, 1, 0}, {0, 0, 0}), 1e-12);
    // Spatial angle: z takes part.
    EXPECT_NEAR(90.0, AngleAtVertex({1, 0, 0}, {0, 0, 5}, {0, 0, 0}), 1e-12);
    EXPECT_NEAR(180.0, AngleAtVertex({1, 0, 0}, {-1, 0, 0}, {0, 0, 0}), 1e-12);
    // The first arm has no length, so there is no angle to measure and the answer is 0 instead of
    // NaN.
    EXPECT_EQ(0.0, AngleAtVertex({0, 0, 0}, {0, 1, 0}, {0, 0, 0}));
}

TEST(RotatePointXY, TurnsCounterClockwiseAndTakesCentreZ) {
    // The centre comes first. The offset (1,0) turns by 90 degrees to (0,1), giving (1,2), and z
    // is the centre's 7, not the point's 3.
    ExpectPoint({1, 2, 7}, RotatePointXY({1, 1, 7}, {2, 1, 3}, 90.0));
    ExpectPoint({1, 1, 7}, RotatePointXY({1, 1, 7}, {1, 1, 7}, 45.0));
}

TEST(CircumRadius, ThreePointsOnAUnitCircle) {
    EXPECT_NEAR(1.0, CircumRadius({1, 0, 0}, {-1, 0, 0}, {0, 1, 0}), 1e-12);
    // Hand calculation: right triangle 3-4-5, the hypotenuse is the diameter.
    EXPECT_NEAR(2.5, CircumRadius({3, 0, 0}, {0, 4, 0}, {0, 0, 0}), 1e-12);
    // Two of the points coincide, so no circle is determined, and 0 is returned.
    EXPECT_EQ(0.0, CircumRadius({1, 0, 0}, {2, 0, 0}, {1, 0, 0}));
}

TEST(ProjectPointOnLine, FootOfPerpendicularAndDegenerateLine) {
    ExpectPoint({3, 0, 0}, ProjectPointOnLine({3, 4, 0}, {0, 0, 0}, {10, 0, 0}));
    // A line given by two equal points has no direction; the point is returned unprojected. That
    // is why the distance below is 0 and not sqrt(14), the distance to (1,1,1).
    ExpectPoint({3, 4, 0}, ProjectPointOnLine({3, 4, 0}, {1, 1, 1}, {1, 1, 1}));
    EXPECT_NEAR(4.0, DistancePointToLine({3, 4, 0}, {0, 0, 0}, {10, 0, 0}), 1e-12);
    EXPECT_EQ(0.0, DistancePointToLine({3, 4, 0}, {1, 1, 1}, {1, 1, 1}));
}

TEST(VectorArithmetic, CrossDotAndLengths) {
    ExpectPoint(ZAxis3D, CrossProduct(XAxis3D, YAxis3D));
    EXPECT_EQ(32.0, DotProduct({1, 2, 3}, {4, 5, 6}));
    EXPECT_EQ(5.0, VectorLength({3, 4, 0}));
    // The z values differ by 200 and play no part.
    EXPECT_EQ(5.0, DistanceXY({0, 0, 100}, {3, 4, -100}));
    EXPECT_EQ(25.0, WinPointDistanceSqr({0, 0}, {3, -4}));
    ExpectPoint({1, 2, 3}, Point4DToPoint3D({1, 2, 3, 10}));  // w is dropped, not divided by
}

TEST(MinMaxPoints, OnlyStrictlyBetterCoordinatesReplace) {
    TPoint3D p{1, 5, 3};
    // Coordinates are taken one by one, so the result can be a point that was in neither input: x
    // comes from the second, y from the first.
    MaxPoint3D(p, {2, 4, 3});
    ExpectPoint({2, 5, 3}, p);
    MinPoint3D(p, {0, 6, -1});
    ExpectPoint({0, 5, -1}, p);
    TWinPoint tl, br;
    // The corners may come in any order. The smaller x and the smaller y go to tl, here from
    // different corners, and the larger ones to br.
    NormalizeWinRect({10, 2}, {3, 8}, tl, br);
    EXPECT_EQ(3, tl.X);
    EXPECT_EQ(2, tl.Y);
    EXPECT_EQ(10, br.X);
    EXPECT_EQ(8, br.Y);
}

}  // namespace

}  // namespace vector_math_test
