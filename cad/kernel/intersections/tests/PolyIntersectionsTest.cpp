#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "MatrixMath.h"
#include "PolyIntersections.h"
#include "VertexList.h"

namespace poly_intersections_test {

using namespace Intersections;

namespace {

struct TV {
    double x, y, z = 0.0, bulge = 0.0;
};

TVertexList Vertices(std::initializer_list<TV> Vs) {
    TVertexList L;
    for (const TV& v : Vs) L.AddPoint({v.x, v.y, v.z}, v.bulge);
    return L;
}

TPolyGeom Poly(std::initializer_list<TV> Vs, bool Closed) {
    return PreparePolyline(Vertices(Vs), Closed ? 1 : 0, ZAxis3D, nullptr);
}

TFaceGeom Face(TPoint3D a, TPoint3D b, TPoint3D c, TPoint3D d) {
    return PrepareFace({a, b, c, d}, ZAxis3D, nullptr);
}

void ExpectPoint(const TPoint3D& P, double x, double y, double z = 0.0, double tol = 1e-9) {
    EXPECT_NEAR(P.x, x, tol);
    EXPECT_NEAR(P.y, y, tol);
    EXPECT_NEAR(P.z, z, tol);
}

const std::initializer_list<TV> kSquare10 = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

}  // namespace

// ---- line with polyline ----

struct TLinePolyCase {
    std::string Name;
    bool Closed;
    TLineGeom Line;
    std::vector<TPoint3D> Expected;  // in segment order
};
class LinePolyline : public testing::TestWithParam<TLinePolyCase> {};

TEST_P(LinePolyline, MeetsEachSegmentInOrder) {
    const auto& C = GetParam();
    TPointList L;
    const bool Found = Intersect_Line_Polyline(C.Line, Poly(kSquare10, C.Closed), L, true);
    EXPECT_EQ(Found, !C.Expected.empty());
    ASSERT_EQ(L.size(), C.Expected.size());
    for (size_t i = 0; i < L.size(); ++i) ExpectPoint(L[i], C.Expected[i].x, C.Expected[i].y);
}

INSTANTIATE_TEST_SUITE_P(
    Square, LinePolyline,
    testing::Values(
        TLinePolyCase{
            "closed_across_two_opposite_sides", true, {{-5, 5, 0}, {15, 5, 0}}, {{10, 5, 0}, {0, 5, 0}}},
        TLinePolyCase{"open_loses_the_missing_side", false, {{-5, 5, 0}, {15, 5, 0}}, {{10, 5, 0}}},
        TLinePolyCase{"segment_ending_short_of_the_side", true, {{2, 5, 0}, {9, 5, 0}}, {}},
        TLinePolyCase{"parallel_one_unit_outside", true, {{-5, -1, 0}, {15, -1, 0}}, {}}),
    [](const testing::TestParamInfo<TLinePolyCase>& I) { return I.param.Name; });

TEST(PolyIntersections, MixedStraightAndBulgeSegmentsEachCrossOnceInOrder) {
    // The half circle from (2,2) to (4,0) about (3,1) runs through (2,0): the line y = 1 meets
    // its circle at 3 -+ sqrt(2), and only the left point lies on the arc.
    const TPolyGeom P = Poly({{0, 0}, {2, 2, 0, 1.0}, {4, 0}, {6, 2}}, false);
    TPointList L;
    ASSERT_TRUE(Intersect_Line_Polyline({{-1, 1, 0}, {7, 1, 0}}, P, L, true));
    ASSERT_EQ(L.size(), 3u);
    ExpectPoint(L[0], 1, 1);
    ExpectPoint(L[1], 3 - std::sqrt(2.0), 1);
    ExpectPoint(L[2], 5, 1);
}

TEST(PolyIntersections, BulgeArcBeyondAHalfTurnKeepsAllOfItsSide) {
    // Bulge 2 from (1,0) to (-1,0): a 253-degree arc of radius 1.25 about (0,0.75), counter-
    // clockwise over the top; the missing piece is the part of its circle below the chord.
    const TPolyGeom P = Poly({{1, 0, 0, 2.0}, {-1, 0}}, false);
    TPointList L;
    ASSERT_TRUE(Intersect_Line_Polyline({{-5, 1.5, 0}, {5, 1.5, 0}}, P, L, true));
    ASSERT_EQ(L.size(), 2u);
    ExpectPoint(L[0], 1, 1.5);
    ExpectPoint(L[1], -1, 1.5);
    // Near the chord ends the arc reaches beyond the chord's length: x = +-sqrt(1.5) at y = 0.5.
    TPointList Wide;
    ASSERT_TRUE(Intersect_Line_Polyline({{-5, 0.5, 0}, {5, 0.5, 0}}, P, Wide, true));
    ASSERT_EQ(Wide.size(), 2u);
    EXPECT_NEAR(std::fabs(Wide[0].x), std::sqrt(1.5), 1e-9);
    TPointList Below;
    EXPECT_FALSE(Intersect_Line_Polyline({{-5, -0.25, 0}, {5, -0.25, 0}}, P, Below, true));
}

TEST(PolyIntersections, LWPolylineLiesAtItsElevation) {
    const TPolyGeom P = PrepareLWPolyline(Vertices(kSquare10), 1, 5.0, ZAxis3D, nullptr);
    TPointList L;
    EXPECT_FALSE(Intersect_Line_LWPolyline({{-5, 5, 0}, {15, 5, 0}}, P, L, true));
    EXPECT_TRUE(L.empty());
    EXPECT_TRUE(Intersect_Line_LWPolyline({{-5, 5, 5}, {15, 5, 5}}, P, L, true));
    ASSERT_EQ(L.size(), 2u);
    ExpectPoint(L[0], 10, 5, 5);
}

TEST(PolyIntersections, PolylinesWithFewerThanTwoVerticesGiveNothing) {
    TPointList L;
    EXPECT_FALSE(Intersect_Line_Polyline({{-5, 0, 0}, {5, 0, 0}}, Poly({{0, 0}}, true), L, false));
    EXPECT_FALSE(Intersect_Line_Polyline({{-5, 0, 0}, {5, 0, 0}}, Poly({}, true), L, false));
    EXPECT_FALSE(Intersect_Circle_Polyline({{0, 0, 0}, ZAxis3D, 1.0}, Poly({{0, 0}}, true), L));
    EXPECT_TRUE(L.empty());
}

TEST(PolyIntersections, BlockMatrixMovesThePolyline) {
    const Matrix M = CADUtilities::TranslationMatrix({100, 0, 0});
    const TPolyGeom P = PreparePolyline(Vertices({{0, 0}, {10, 0, 0, 1.0}, {20, 0}}), 0, ZAxis3D, &M);
    TPointList L;
    // The half circle from (110,0) to (120,0) about (115,0) runs below: x = 115 meets it at y = -5.
    ASSERT_TRUE(Intersect_Line_Polyline({{115, -10, 0}, {115, 10, 0}}, P, L, true));
    ASSERT_EQ(L.size(), 1u);
    ExpectPoint(L[0], 115, -5);
}

// ---- round partners ----

TEST(PolyIntersections, CircleAboutASquareFaceMeetsEachEdgeTwiceInEdgeOrder) {
    const TFaceGeom F = Face({-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0});
    TPointList None;
    EXPECT_FALSE(Intersect_Circle_3DFace({{0, 0, 0}, ZAxis3D, 2.0}, F, None));
    TPointList L;
    ASSERT_TRUE(Intersect_Circle_3DFace({{0, 0, 0}, ZAxis3D, 1.2}, F, L));
    ASSERT_EQ(L.size(), 8u);
    const double h = std::sqrt(1.2 * 1.2 - 1.0);
    ExpectPoint(L[0], h, -1);  // first edge, from (-1,-1) to (1,-1): far root first
    ExpectPoint(L[1], -h, -1);
    ExpectPoint(L[2], 1, h);
    ExpectPoint(L[3], 1, -h);
    for (const TPoint3D& P : L) EXPECT_NEAR(std::hypot(P.x, P.y), 1.2, 1e-9);
}

TEST(PolyIntersections, EdgeCrossingTheCirclePlaneIsHeldToItsSegment) {
    // A face standing on the x = 1 plane; the unit circle in the XY plane passes (1, 0, 0).
    TPointList Above;
    EXPECT_FALSE(Intersect_Circle_3DFace({{0, 0, 0}, ZAxis3D, 1.0},
                                         Face({1, 0, 1}, {1, 0, 3}, {1, 2, 3}, {1, 2, 1}), Above));
    TPointList Through;
    ASSERT_TRUE(Intersect_Circle_3DFace({{0, 0, 0}, ZAxis3D, 1.0},
                                        Face({1, 0, -1}, {1, 0, 1}, {1, 2, 1}, {1, 2, -1}), Through));
    ASSERT_EQ(Through.size(), 1u);
    ExpectPoint(Through[0], 1, 0, 0);
}

TEST(PolyIntersections, ArcKeepsOnlyItsOwnSide) {
    const TArcGeom Quarter{{{0, 0, 0}, ZAxis3D, 1.0}, 0.0, std::numbers::pi / 2};
    TPointList L;
    ASSERT_TRUE(Intersect_Arc_Polyline(Quarter, Poly({{-2, -2}, {2, 2}}, false), L));
    ASSERT_EQ(L.size(), 1u);
    ExpectPoint(L[0], std::sqrt(0.5), std::sqrt(0.5));
    TPointList None;
    EXPECT_FALSE(Intersect_Arc_Polyline(Quarter, Poly({{-2, 2}, {2, -2}}, false), None));
}

TEST(PolyIntersections, CircleWithBulgeArcUsesTheArcSideOnly) {
    // Half circle about (0,0) radius 1 from (1,0) to (-1,0) through the top; a circle of radius 1
    // about (0,1) meets the full circle at (+-sqrt(3)/2, 1/2), both on top.
    TPointList L;
    ASSERT_TRUE(
        Intersect_Circle_Polyline({{0, 1, 0}, ZAxis3D, 1.0}, Poly({{1, 0, 0, 1.0}, {-1, 0}}, false), L));
    ASSERT_EQ(L.size(), 2u);
    for (const TPoint3D& P : L) EXPECT_NEAR(P.y, 0.5, 1e-9);
    TPointList Below;
    EXPECT_FALSE(
        Intersect_Circle_Polyline({{0, -1, 0}, ZAxis3D, 1.0}, Poly({{1, 0, 0, 1.0}, {-1, 0}}, false), Below));
}

struct TEllipseCase {
    std::string Name;
    TEllipseGeom Ellipse;
    TPoint3D A, B;
    std::vector<double> ExpectedY;
};
class EllipsePolyline : public testing::TestWithParam<TEllipseCase> {};

TEST_P(EllipsePolyline, ChordsMeetTheEllipse) {
    const auto& C = GetParam();
    TPointList L;
    Intersect_Ellipse_Polyline(C.Ellipse, Poly({{C.A.x, C.A.y}, {C.B.x, C.B.y}}, false), L);
    ASSERT_EQ(L.size(), C.ExpectedY.size());
    for (size_t i = 0; i < L.size(); ++i) ExpectPoint(L[i], 0, C.ExpectedY[i], 0, 1e-9);
}

const TEllipseGeom kEllipse{.MajorAxis = {4, 0, 0}, .Ratio = 0.5};
const TEllipseGeom kUpperHalf{.MajorAxis = {4, 0, 0}, .Ratio = 0.5, .StartParam = 0.0, .EndParam = std::numbers::pi};
const TEllipseGeom kTurned{.MajorAxis = {0, 4, 0}, .Ratio = 0.5};  // major axis along +Y
INSTANTIATE_TEST_SUITE_P(
    Cases, EllipsePolyline,
    testing::Values(TEllipseCase{"through_both_sides", kEllipse, {0, -5, 0}, {0, 5, 0}, {2, -2}},
                    TEllipseCase{"only_when_extended", kEllipse, {0, -1, 0}, {0, 1, 0}, {}},
                    TEllipseCase{"half_ellipse_keeps_its_range", kUpperHalf, {0, -5, 0}, {0, 5, 0}, {2}},
                    TEllipseCase{"turned_major_axis", kTurned, {0, -5, 0}, {0, 5, 0}, {4, -4}}),
    [](const testing::TestParamInfo<TEllipseCase>& I) { return I.param.Name; });

// ---- faces and polyline pairs ----

TEST(PolyIntersections, LineMeetsFaceEdgesInEdgeOrder) {
    const TFaceGeom F = Face({0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0});
    TPointList L;
    ASSERT_TRUE(Intersect_Line_3DFace({{5, -5, 0}, {5, 15, 0}}, F, L, true));
    ASSERT_EQ(L.size(), 2u);
    ExpectPoint(L[0], 5, 0);
    ExpectPoint(L[1], 5, 10);
}

TEST(PolyIntersections, TriangleFaceDegenerateEdgeGivesNothing) {
    const TFaceGeom T = Face({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 10, 0});
    TPointList L;
    ASSERT_TRUE(Intersect_Line_3DFace({{-5, 5, 0}, {15, 5, 0}}, T, L, true));
    ASSERT_EQ(L.size(), 2u);  // hypotenuse and P4 -> P1; the edge P3 -> P4 has no length
    ExpectPoint(L[0], 5, 5);
    ExpectPoint(L[1], 0, 5);
}

TEST(PolyIntersections, OverlappingFacesMeetWhereTheirEdgesCross) {
    const TFaceGeom A = Face({0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0});
    const TFaceGeom B = Face({5, 5, 0}, {15, 5, 0}, {15, 15, 0}, {5, 15, 0});
    TPointList L;
    ASSERT_TRUE(Intersect_3DFace_3DFace(A, B, L));
    ASSERT_EQ(L.size(), 2u);
    ExpectPoint(L[0], 10, 5);  // A's second edge against B's first
    ExpectPoint(L[1], 5, 10);
}

TEST(PolyIntersections, PolylineAndFaceGivePointsOnTheEdges) {
    const TFaceGeom F = Face({0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0});
    TPointList L;
    ASSERT_TRUE(Intersect_Polyline_3DFace(F, Poly({{5, -5}, {5, 5, 0, 1.0}, {5, 13}}, false), L));
    // The straight part crosses the bottom edge. The half circle from (5,5) to (5,13) about
    // (5,9), radius 4, bows to the right: the top edge y = 10 meets its circle at 5 -+ sqrt(15),
    // and only the right point is on the arc.
    ASSERT_EQ(L.size(), 2u);
    ExpectPoint(L[0], 5, 0);
    ExpectPoint(L[1], 5 + std::sqrt(15.0), 10);
}

TEST(PolyIntersections, PolylinePairsMixStraightAndRound) {
    const TPolyGeom A = Poly({{-5, 0}, {5, 0}}, false);
    const TPolyGeom B = Poly({{0, -5}, {0, -1, 0, -1.0}, {0, 1}, {0, 5}}, false);
    // B's middle is a half circle from (0,-1) to (0,1) clockwise about the origin: through (-1,0).
    TPointList L;
    ASSERT_TRUE(Intersect_Polyline_Polyline(A, B, L));
    ASSERT_EQ(L.size(), 1u);
    ExpectPoint(L[0], -1, 0);
    // Two half circles of radius 1 about (0,0) and (1,0), both bowing up, meet at (0.5, sqrt(3)/2).
    const TPolyGeom C = Poly({{1, 0, 0, 1.0}, {-1, 0}}, false);
    const TPolyGeom D = Poly({{2, 0, 0, 1.0}, {0, 0}}, false);
    TPointList R;
    ASSERT_TRUE(Intersect_Polyline_Polyline(C, D, R));
    ASSERT_EQ(R.size(), 1u);
    ExpectPoint(R[0], 0.5, std::sqrt(3.0) / 2);
}

// ---- the hatch clip ----

TEST(PolyIntersections, PolygonClipGivesACornerOnce) {
    const TPointList Square{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    TPointList L{{99, 99, 99}};  // emptied first
    ASSERT_TRUE(Intersect_Line_Polygon({-5, 5, 0}, {5, -5, 0}, Square, false, L));
    ASSERT_EQ(L.size(), 1u);
    ExpectPoint(L[0], 0, 0);
    ASSERT_TRUE(Intersect_Line_Polygon({-1, -1, 0}, {1, 1, 0}, Square, false, L));
    ASSERT_EQ(L.size(), 2u);  // the unbounded pattern line reaches the far corner too
    ExpectPoint(L[1], 10, 10);
    EXPECT_FALSE(Intersect_Line_Polygon({-1, -1, 0}, {1, 1, 0}, {}, false, L));
    EXPECT_TRUE(L.empty());
}

}  // namespace poly_intersections_test
