/*
 * Tests four-cornered faces and their solid variant with thickness: normals, creation by kind,
 * XML, extents, window picking, snapping and moving. Entities are built through fixture helpers
 * that hand them to a list, and picking goes through a context whose mapping function turns world
 * coordinates directly into window pixels. One world unit is therefore one pixel, and the expected
 * results can be read off the corner coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADFace.h"
#include "MatrixMath.h"

namespace cad_face_test {

namespace {

// Applies the optional matrix first, then drops z and rounds to the nearest pixel; a null matrix
// leaves the point as it is.
TWinPoint FaceToWindow(const TPoint3D& P, const Matrix* M) {
    const TPoint3D Q = M ? CADUtilities::TransformPoint(P, *M) : P;
    return {static_cast<int32_t>(std::lround(Q.x)), static_cast<int32_t>(std::lround(Q.y))};
}

struct FaceFixture : ::testing::Test {
    TCAD_Document doc;
    TCAD_EntityList list{&doc, TEntityListType::eltStandard};
    TFangContextInfo fci;
    // The context needs its mapping function before any picking or snapping call, as those tests
    // project corners through it.
    void SetUp() override {
        doc.New(true);
        fci.map_fn = FaceToWindow;
        fci.Fangrectwidth = 4;
    }
    // Corners are given in order around the outline. The list owns the face, so the pointer stays
    // usable as long as the list holds it.
    T3DFace_* Face(TPoint3D a, TPoint3D b, TPoint3D c, TPoint3D d) {
        return static_cast<T3DFace_*>(
            list.AddEntity(std::make_unique<T3DFace_>(1, 1.0, ZAxis3D, true, a, b, c, d, 0, 5, 0, 0, &list)));
    }
    // A 100 by 50 rectangle at z = 0. T raises it along +Z, or lowers it when negative.
    TSolid_* Solid(double T) {
        return static_cast<TSolid_*>(list.AddEntity(
            std::make_unique<TSolid_>(1, 1.0, true, TPoint3D{0, 0, 0}, TPoint3D{100, 0, 0},
                                      TPoint3D{100, 50, 0}, TPoint3D{0, 50, 0}, ZAxis3D, T, 5, 0, 0, &list)));
    }
};

struct TNormalCase {
    std::string Name;
    TFourPoints P;
    TPoint3D Expected;
};
class FaceNormal : public FaceFixture, public testing::WithParamInterface<TNormalCase> {};

TEST_P(FaceNormal, FollowsTheFirstDistinctCorners) {
    const auto& C = GetParam();
    const TPoint3D N = Face(C.P[0], C.P[1], C.P[2], C.P[3])->FaceNormal();
    EXPECT_NEAR(N.x, C.Expected.x, 1e-12);
    EXPECT_NEAR(N.y, C.Expected.y, 1e-12);
    EXPECT_NEAR(N.z, C.Expected.z, 1e-12);
}

// The normal is the cross product of two edges from P1, so the winding decides its sign. In the
// triangle, (1, 0, 0) × (0, 0, 1) = (0, -1, 0). Corners on one line or in one point span no plane;
// their cross product is zero, and +Z is returned instead of a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, FaceNormal,
    testing::Values(
        TNormalCase{"counter_clockwise_square", {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}}, {0, 0, 1}},
        TNormalCase{"clockwise_square", {{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}}, {0, 0, -1}},
        // P2 = P1: e1 = P3 - P1 = (0,0,1)... e2 = P4 - P1 = (1,0,0): normal +Y.
        TNormalCase{"second_corner_on_the_first", {{{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}}}, {0, 1, 0}},
        // A triangle (P4 = P3) in the XZ plane.
        TNormalCase{"triangle", {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 1}}}, {0, -1, 0}},
        TNormalCase{"all_corners_on_a_line", {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}}, {0, 0, 1}},
        TNormalCase{"one_point", {{{2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2}}}, {0, 0, 1}}),
    [](const testing::TestParamInfo<TNormalCase>& I) { return I.param.Name; });

}  // namespace

TEST_F(FaceFixture, RegisteredAndFilledOnBothSides) {
    // Creating by kind goes through the registration, and the cast proves that the kind leads to
    // the right class. A new face must carry both low bits of the flag word.
    auto* f = dynamic_cast<T3DFace_*>(list.NewItem(EntityKind::Face3D));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->QZFlag() & 3, 3);
    EXPECT_NE(dynamic_cast<TSolid_*>(list.NewItem(EntityKind::Solid)), nullptr);
}

TEST_F(FaceFixture, XmlKeepsCornersFlagsAndThickness) {
    // Twelve different coordinates make any swapped corner or axis visible after the round trip.
    T3DFace_* f = Face({1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12});
    f->SetFlag70(6);
    Solid(-10.0);
    pugi::xml_document xml;
    ASSERT_TRUE(list.SaveToXML(xml, "list"));
    TCAD_EntityList back(&doc, TEntityListType::eltStandard);
    ASSERT_TRUE(back.LoadFromXML(xml.first_child()));
    // Both entities come back in their original order and with their own types, so the casts by
    // index below are meaningful.
    ASSERT_EQ(back.Count(), 2);
    auto* g = dynamic_cast<T3DFace_*>(back.Items(0));
    ASSERT_NE(g, nullptr);
    EXPECT_DOUBLE_EQ(g->GetP2().y, 5.0);
    EXPECT_DOUBLE_EQ(g->GetP4().z, 12.0);
    EXPECT_EQ(g->Flag70(), 6);
    auto* s = dynamic_cast<TSolid_*>(back.Items(1));
    ASSERT_NE(s, nullptr);
    EXPECT_DOUBLE_EQ(s->Thickness(), -10.0);
    EXPECT_DOUBLE_EQ(s->GetP3().x, 100.0);
}

TEST_F(FaceFixture, SolidExtentsReachDownByANegativeThickness) {
    // With a thickness of -10 the solid spans z from -10 to 0; taking the thickness as positive
    // would put the box on the wrong side of its base.
    TSolid_* s = Solid(-10.0);
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    ASSERT_TRUE(s->max_min_extents(mx, mn));
    EXPECT_DOUBLE_EQ(mn.z, -10.0);
    EXPECT_DOUBLE_EQ(mx.z, 0.0);
    EXPECT_DOUBLE_EQ(mx.y, 50.0);
}

TEST_F(FaceFixture, WindowTestsOfFaceAndSolid) {
    T3DFace_* f = Face({0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0});
    // The right edge at x = 100 runs through this window, which spans 98 to 102. Touching concerns
    // edges only, and a point in the interior needs the separate inside test.
    EXPECT_TRUE(f->IsTouchRect3D(fci, {98, 20}, {102, 24}));
    EXPECT_FALSE(f->IsTouchRect3D(fci, {48, 20}, {52, 24}));  // inside, touching no edge
    EXPECT_TRUE(f->Is_Point_Inside_Object3D({50, 25}, fci));
    EXPECT_TRUE(f->IsInsideRect3D(fci, {-1, -1}, {101, 51}));
    EXPECT_FALSE(f->IsInsideRect3D(fci, {-1, -1}, {99, 51}));
    // A solid seen from the side: turn so that z shows as window y.
    TSolid_* s = Solid(30.0);
    // Points are multiplied as rows, so column 1 produces window y. Clearing val[1][1] and setting
    // val[2][1] sends (100, 50, 30) to (100, 30).
    Matrix Side = IdentityMatrix;
    Side.val[1][1] = 0.0;  // window y = world z
    Side.val[2][1] = 1.0;
    // The context is copied so that fci stays unturned; the copy only points to Side, which must
    // outlive the calls.
    TFangContextInfo side = fci;
    side.OCS = &Side;
    EXPECT_TRUE(s->IsTouchRect3D(side, {48, 28}, {52, 32}));  // the raised edge at z = 30
    EXPECT_TRUE(s->Is_Point_Inside_Object3D({50, 15}, side));
    // In this view the solid reaches y = 30, so a window ending at 20 cuts it off and one ending
    // at 31 holds it.
    EXPECT_FALSE(s->IsInsideRect3D(side, {-1, -1}, {101, 20}));
    EXPECT_TRUE(s->IsInsideRect3D(side, {-1, -1}, {101, 31}));
}

TEST_F(FaceFixture, SnapMidpointsSkipTheClosingEdgeOfAClosedTriangle) {
    T3DFace_* t = Face({0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {0, 0, 0});  // P4 = P1
    // Mode 2 restricts snapping to midpoints. From (1, 1) the squared distances are 49² + 1 = 2402
    // to both (50, 0) and (0, 50), and 4802 to (50, 50). The zero-length edge P4P1 would win with
    // 2 if it were offered.
    doc.Globals().OSMode = 2;
    TFangResult r;
    // Near P1 the midpoint of P4P1 would be P1 itself; it is not offered, so the nearest are the
    // midpoints of P1P2 (50,0) and P3P4 (0,50), equally far: the first one offered stays.
    t->ClosestVertex({1, 1}, fci, r);
    EXPECT_EQ(r.Entity, t);
    EXPECT_NEAR(r.closest_vertex.x, 50.0, 1e-9);
    EXPECT_NEAR(r.closest_vertex.y, 0.0, 1e-9);
}

TEST_F(FaceFixture, MoveShiftsAllCorners) {
    T3DFace_* f = Face({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
    // A different offset per axis shows a mix-up: P3 = (1, 1, 0) becomes (6, 7, 7).
    f->Move_({5, 6, 7});
    EXPECT_DOUBLE_EQ(f->GetP3().x, 6.0);
    EXPECT_DOUBLE_EQ(f->GetP3().y, 7.0);
    EXPECT_DOUBLE_EQ(f->GetP3().z, 7.0);
}

TEST_F(FaceFixture, IntersectionSnapBetweenFaces) {
    T3DFace_* a = Face({0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0});
    T3DFace_* b = Face({50, 50, 0}, {150, 50, 0}, {150, 150, 0}, {50, 150, 0});
    doc.Globals().OSMode = 32;
    TFangResult r;
    // The intersection search works on the entities collected here, so both faces have to be
    // listed. Their outlines cross at (100, 50) and (50, 100); the cursor at (99, 52) is beside
    // the first.
    r.EList = {a, b};
    ASSERT_TRUE(a->IsIntersection({99, 52}, 0, fci, r));
    EXPECT_EQ(r.OsModeFlag, 32);
    EXPECT_NEAR(r.closest_vertex.x, 100.0, 1e-9);
    EXPECT_NEAR(r.closest_vertex.y, 50.0, 1e-9);
}

}  // namespace cad_face_test
