/*
 * Checks the geometry used to place boxes and points in a view: the order of box corners,
 * containment in window rectangles and polygons, and the scale that fits a box into a window.
 * Corner order matters because callers address corners by index, and the two corner builders run
 * in opposite directions. The rectangle and polygon tests concentrate on edges, where the
 * functions follow different inclusion rules. The scale tests run the same extents through both
 * box types or supply a small projection of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Containment.h"
#include "CubePoints.h"

namespace containment_test {

using namespace CADUtilities;

namespace {

// Exact comparison works because the expected values are small whole numbers, which doubles hold
// without rounding.
void ExpectExactPoint(const TPoint3D& expected, const TPoint3D& actual) {
    EXPECT_EQ(expected.x, actual.x);
    EXPECT_EQ(expected.y, actual.y);
    EXPECT_EQ(expected.z, actual.z);
}

TEST(BoxCorners, OrderOfTheEightCorners) {
    // The index acts as three bits: bit 0 selects the second x, bit 1 the second y and bit 2 the
    // second z. Index 3 is 1 + 2, which gives (1, 2, 0).
    const TBoxCorners c = BoxCorners({0, 0, 0}, {1, 2, 3});
    ExpectExactPoint({0, 0, 0}, c[0]);
    ExpectExactPoint({1, 0, 0}, c[1]);
    ExpectExactPoint({0, 2, 0}, c[2]);
    ExpectExactPoint({1, 2, 0}, c[3]);
    ExpectExactPoint({0, 0, 3}, c[4]);
    ExpectExactPoint({1, 2, 3}, c[7]);
    // MinMaxCorners starts from B and runs the other way.
    const TBoxCorners m = MinMaxCorners({0, 0, 0}, {1, 2, 3});
    // These entries mirror the first order: m[i] equals c[7 - i], so m[1] is the corner with index
    // 6, (0, 2, 3).
    ExpectExactPoint({1, 2, 3}, m[0]);
    ExpectExactPoint({0, 2, 3}, m[1]);
    ExpectExactPoint({1, 0, 3}, m[2]);
    ExpectExactPoint({0, 0, 0}, m[7]);
    TCAD_ViewDimensions dims;
    // Init takes the three maxima first and then the three minima; corner 0 is still the minimum.
    dims.Init(1, 2, 3, -1, -2, -3);
    ExpectExactPoint({-1, -2, -3}, ViewDimensionsCorners(dims)[0]);
    ExpectExactPoint({1, -2, -3}, ViewDimensionsCorners(dims)[1]);
    ExpectExactPoint({1, 2, 3}, ViewDimensionsCorners(dims)[7]);
}

TEST(BoxCorners, TransformedCornersDivideByW) {
    Matrix m = IdentityMatrix;
    // Points multiply as row vectors, so the translation sits in the last row.
    m.val[3][0] = 10;
    m.val[3][3] = 2;  // w = 2 halves every coordinate after the shift
    const TBoxCorners c = TransformedBoxCorners({0, 0, 0}, {2, 4, 6}, m);
    // Index 0 is the far corner here, so the transformed corners follow the MinMaxCorners order
    // and not that of BoxCorners.
    ExpectExactPoint({6, 2, 3}, c[0]);  // (2, 4, 6) shifted to (12, 4, 6), halved
    ExpectExactPoint({5, 0, 0}, c[7]);  // (0, 0, 0) shifted to (10, 0, 0), halved
}

TEST(WinRect, PointEdgesIncludedCornersInAnyOrder) {
    // The point comes first, then two opposite corners, here the larger one ahead of the smaller.
    EXPECT_TRUE(PointInWinRect({10, 10}, {20, 20}, {10, 10}));
    EXPECT_TRUE(PointInWinRect({20, 15}, {10, 10}, {20, 20}));
    EXPECT_FALSE(PointInWinRect({21, 15}, {10, 10}, {20, 20}));
}

TEST(WinRect, SegmentInsideIsHalfOpenAndNotNormalised) {
    // Left and top edges count as inside, right and bottom edges do not. PointInWinRect differs,
    // as it accepts x = 20 for the same rectangle.
    EXPECT_TRUE(SegmentInsideWinRect({10, 10}, {19, 19}, {10, 10}, {20, 20}));
    EXPECT_FALSE(SegmentInsideWinRect({10, 10}, {20, 15}, {10, 10}, {20, 20}));  // right edge outside
    EXPECT_FALSE(SegmentInsideWinRect({10, 10}, {15, 20}, {10, 10}, {20, 20}));  // bottom edge outside
    // With 20 as the left bound and 10 as the right, no x can satisfy both, so even the centre is
    // rejected.
    EXPECT_FALSE(SegmentInsideWinRect({15, 15}, {15, 15}, {20, 20}, {10, 10}));  // reversed corners
}

struct TouchCase {
    std::string name;
    TWinPoint p1, p2;
    bool touches;
};

class SegmentTouchesTest : public testing::TestWithParam<TouchCase> {};

TEST_P(SegmentTouchesTest, AgainstRectangle4To10) {
    // Corners passed in reverse order: the rectangle is normalised first.
    EXPECT_EQ(GetParam().touches, SegmentTouchesWinRect(GetParam().p1, GetParam().p2, {10, 10}, {4, 4}));
}

// The cases cover segments with both ends outside, one end inside and both inside. A segment of
// zero length acts as a point, and for it the edge at x = 4 still counts as touching.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentTouchesTest,
    testing::Values(TouchCase{"crosses_diagonally", {0, 0}, {20, 20}, true},
                    TouchCase{"horizontal_through", {0, 7}, {20, 7}, true},
                    TouchCase{"vertical_through_top", {7, 0}, {7, 5}, true},
                    TouchCase{"wholly_inside", {5, 5}, {6, 8}, true},
                    // x + y = 5 passes below-left of the corner (4, 4) although both ranges meet.
                    TouchCase{"misses_the_corner", {0, 5}, {5, 0}, false},
                    TouchCase{"beside_it", {11, 0}, {11, 20}, false},
                    TouchCase{"point_inside", {6, 6}, {6, 6}, true},
                    TouchCase{"point_on_edge", {4, 6}, {4, 6}, true},
                    TouchCase{"point_outside", {3, 6}, {3, 6}, false}),
    [](const auto& info) { return info.param.name; });

struct PolygonCase {
    std::string name;
    TPoint3D p;
    bool inside;
};

class PointInSquareTest : public testing::TestWithParam<PolygonCase> {};

// The rule counts edges crossed to the right of the point; an odd count means inside. An edge
// includes its lower end but not its upper one. From (-1, 0) both vertical edges are crossed,
// giving 2 and so outside; from the centre only the one at x = 2 is. The centre's z of 5 shows
// that height is ignored.
TEST_P(PointInSquareTest, HalfOpenCrossingRule) {
    const TPointList square{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    EXPECT_EQ(GetParam().inside, PointInPolygon(GetParam().p, square));
}

INSTANTIATE_TEST_SUITE_P(Cases, PointInSquareTest,
                         testing::Values(PolygonCase{"centre", {1, 1, 5}, true},
                                         PolygonCase{"outside_right", {3, 1, 0}, false},
                                         // The bottom edge's height belongs to the vertical edges
                                         // leaving it upwards; the top edge's height to none.
                                         PolygonCase{"on_bottom_edge_height", {1, 0, 0}, true},
                                         PolygonCase{"on_top_edge_height", {1, 2, 0}, false},
                                         PolygonCase{"left_of_bottom_vertex", {-1, 0, 0}, false}),
                         [](const auto& info) { return info.param.name; });

TEST(PointInPolygon, VertexAtPointHeightCountsOnceForDiamond) {
    const TPointList diamond{{0, 1, 0}, {1, 0, 0}, {2, 1, 0}, {1, 2, 0}};
    EXPECT_FALSE(PointInPolygon({-1, 1, 0}, diamond));  // two crossings, at both side vertices
    // Only the vertex (2, 1) lies to the right. Of its two edges just the one going up counts,
    // which gives 1; counting both would give 2 and wrongly report the point as outside.
    EXPECT_TRUE(PointInPolygon({1, 1, 0}, diamond));
    // A polygon without vertices has no edges to cross, so it contains nothing.
    EXPECT_FALSE(PointInPolygon({1, 1, 0}, {}));
}

struct FitCase {
    std::string name;
    double dx, dy;
    int width, height;
    double scale;
};

class FitScaleTest : public testing::TestWithParam<FitCase> {};

// In these cases the longer window side stands for 100 units, and the box has to fit in both
// directions. A 100 by 200 window is thus 50 by 100 units, and a box 10 wide gets 50 / 10 = 5. The
// box depth of 1 plays no part.
TEST_P(FitScaleTest, HundredUnitsOverTheLimitingExtent) {
    TCubePoints cube;
    cube.Initialize({0, 0, 0}, {GetParam().dx, GetParam().dy, 1});
    EXPECT_NEAR(GetParam().scale, FitScale(cube, GetParam().width, GetParam().height), 1e-12);
    TCAD_ViewDimensions dims;
    dims.Init(GetParam().dx, GetParam().dy, 1, 0, 0, 0);
    EXPECT_NEAR(GetParam().scale, FitScale(dims, GetParam().width, GetParam().height), 1e-12);
}

// Hand calculations with q = Width / Height.
INSTANTIATE_TEST_SUITE_P(Cases, FitScaleTest,
                         testing::Values(FitCase{"empty_box_is_1", 0, 0, 200, 100, 1.0},
                                         // 300 >= 10*100/10: height limits, q = 3: 100/(3*10).
                                         FitCase{"wide_window_height_limits", 10, 10, 300, 100, 100.0 / 30.0},
                                         // 100 < 10*200/10: width limits, q = 0.5: 100/(2*10).
                                         FitCase{"tall_window_width_limits", 10, 10, 100, 200, 5.0},
                                         // 100 >= 20*100/40: height limits, q = 1: 100/40.
                                         FitCase{"square_window_tall_box", 20, 40, 100, 100, 2.5},
                                         // 400 < 80*100/10: width limits, q = 4: 100/80.
                                         FitCase{"wide_window_wide_box", 80, 10, 400, 100, 1.25}),
                         [](const auto& info) { return info.param.name; });

TEST(FitScreenScale, SmallerPixelRatioWithMargin) {
    const coord_convert identity = [](const TPoint3D& p, const Matrix*) {
        return TWinPoint{int32_t(std::lround(p.x)), int32_t(std::lround(p.y))};
    };
    TCubePoints cube;
    cube.Initialize({0, 0, 0}, {100, 50, 10});
    // sx = 200/100 = 2, sy = 150/50 = 3: 0.95 * 2.
    EXPECT_NEAR(1.9, FitScreenScale(cube, 200, 150, nullptr, identity), 1e-12);
    // Every point lands on pixel row 0, so the projected height is zero and cannot serve as a
    // divisor.
    const coord_convert flat = [](const TPoint3D& p, const Matrix*) { return TWinPoint{int32_t(p.x), 0}; };
    // Zero pixel height: sy = Height = 500, so sx = 2 decides.
    EXPECT_NEAR(1.9, FitScreenScale(cube, 200, 500, nullptr, flat), 1e-12);
    TCubePoints point;
    // A box without extent gives exactly 1, without the 0.95 margin.
    EXPECT_EQ(1.0, FitScreenScale(point, 200, 150, nullptr, identity));
    TCAD_ViewDimensions empty;
    EXPECT_EQ(1.0, FitScreenScale(empty, 200, 150, nullptr, identity));
}

TEST(CubePoints, TransformIgnoresTheWColumn) {
    TCubePoints cube;
    cube.Initialize({0, 0, 0}, {1, 1, 1});
    // The cube numbers its corners as BoxCorners does, with x changing fastest.
    ExpectExactPoint({1, 0, 0}, cube.Point(1));
    ExpectExactPoint({0, 0, 1}, cube.Point(4));
    Matrix m = IdentityMatrix;
    m.val[0][3] = 5;  // would give w = 6 for corner 1
    m.val[3][3] = 2;
    m.val[3][0] = 10;
    cube.Transform(m);
    // Only the shift shows: 1 + 10 = 11. A division by w, as TransformedBoxCorners performs, would
    // give a smaller x.
    ExpectExactPoint({11, 0, 0}, cube.Point(1));
    // The limits follow the moved corners, so they need no separate update after Transform.
    EXPECT_EQ(10.0, cube.MinX());
    EXPECT_EQ(11.0, cube.MaxX());
}

}  // namespace

}  // namespace containment_test
