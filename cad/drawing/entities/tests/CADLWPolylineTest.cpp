/*
 * Checks lightweight polylines: picking, extents, moving, copying, XML storage, snapping and
 * deleting a vertex. The fixture adds polylines to a list and supplies a window context whose
 * pixels equal world units, so pick rectangles can be read as plain coordinates. Several tests
 * compare the vertex list, which holds the defining data, with VirtualPoints, the outline derived
 * from it; equal sizes of the latter show that bulges and segment count were carried over too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADLWPolyline.h"
#include "MatrixMath.h"

namespace cadlw_polyline_test {

namespace {

// Window pixels are world x and y (rounded), y not flipped: enough for the window tests.
TWinPoint LWPolylineToWindow(const TPoint3D& P, const Matrix* M) {
    // A null matrix means that the point is already in world coordinates.
    const TPoint3D Q = M ? CADUtilities::TransformPoint(P, *M) : P;
    return {static_cast<int32_t>(std::lround(Q.x)), static_cast<int32_t>(std::lround(Q.y))};
}

// The list refers to the document and is declared after it, so it is destroyed first. The window
// tests need map_fn, which is why it is set before any test body runs.
struct LWPolylineFixture : ::testing::Test {
    TCAD_Document doc;
    TCAD_EntityList list{&doc, TEntityListType::eltStandard};
    TFangContextInfo fci;
    void SetUp() override {
        doc.New(true);
        fci.map_fn = LWPolylineToWindow;
        fci.Fangrectwidth = 4;
    }
    // By default the polyline is open, straight and flat. Bulges go by vertex index, and the one
    // at index i bends the segment that starts at vertex i. Flag70 = 1 closes the outline.
    TLWPolyline_* Add(const TPointList& P, const TBulgelist& B = {}, int16_t Flag70 = 0,
                      double Elevation = 0.0, double Thickness = 0.0) {
        return static_cast<TLWPolyline_*>(list.AddEntity(std::make_unique<TLWPolyline_>(
            1, 1.0, true, ZAxis3D, Thickness, P, B, Elevation, 0.0, Flag70, 5, 0, 0, &list)));
    }
};

// The first corner is not repeated at the end; the side from (0,100) back to (0,0) exists when the
// closing flag is set.
const TPointList kSquare{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};

}  // namespace

TEST_F(LWPolylineFixture, RegisteredWithTheFactory) {
    TCAD_Entity* e = list.NewItem(EntityKind::LWPolyline);
    ASSERT_NE(dynamic_cast<TLWPolyline_*>(e), nullptr);
    EXPECT_EQ(static_cast<TLWPolyline_*>(e)->Segments(), 32);
}

TEST_F(LWPolylineFixture, TwoPointPolylineCanBePicked) {
    TLWPolyline_* p = Add({{0, 0, 0}, {100, 0, 0}});
    ASSERT_EQ(p->VirtualPoints().size(), 2u);
    // The rectangle sits around the middle of the segment, away from both vertices, so the hit
    // must come from the line itself. The next one has the same x range but lies 10 units above.
    EXPECT_TRUE(p->IsTouchRect3D(fci, {48, -2}, {52, 2}));
    EXPECT_FALSE(p->IsTouchRect3D(fci, {48, 10}, {52, 14}));
}

TEST_F(LWPolylineFixture, ClosedSquarePickedOnItsClosingSideOnlyWhenClosed) {
    TLWPolyline_* open = Add(kSquare);
    TLWPolyline_* closed = Add(kSquare, {}, 1);
    // The rectangle straddles x = 0 at half height, where nothing but the closing side can pass.
    EXPECT_FALSE(open->IsTouchRect3D(fci, {-2, 48}, {2, 52}));
    EXPECT_TRUE(closed->IsTouchRect3D(fci, {-2, 48}, {2, 52}));
    EXPECT_TRUE(closed->Is_Point_Inside_Object3D({50, 50}, fci));
    EXPECT_FALSE(closed->Is_Point_Inside_Object3D({150, 50}, fci));
    // The corners are given from high to low, so the test must work in either order. The rectangle
    // after it ends at x = 90 and leaves out the side at x = 100, which is enough to fail.
    EXPECT_TRUE(closed->IsInsideRect3D(fci, {110, 110}, {-10, -10}));
    EXPECT_FALSE(closed->IsInsideRect3D(fci, {-10, -10}, {90, 110}));
}

TEST_F(LWPolylineFixture, ExtentsTakeElevationAndThickness) {
    TLWPolyline_* p = Add(kSquare, {}, 1, 5.0, 2.0);
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    ASSERT_TRUE(p->max_min_extents(mx, mn));
    EXPECT_DOUBLE_EQ(mn.z, 5.0);
    // Elevation 5 plus thickness 2 gives the top at 7.
    EXPECT_DOUBLE_EQ(mx.z, 7.0);
    EXPECT_DOUBLE_EQ(mx.x, 100.0);
}

// A bulge is the tangent of a quarter of the arc's angle: 4 * atan(1) is 180 degrees. The height
// over the chord is bulge * chord / 2 = 1 * 100 / 2 = 50.
TEST_F(LWPolylineFixture, BulgeBowsTheExtents) {
    // Bulge 1 from (0,0) to (100,0): a half circle of radius 50 below the chord (counter-clockwise).
    TLWPolyline_* p = Add({{0, 0, 0}, {100, 0, 0}}, {1.0, 0.0});
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    ASSERT_TRUE(p->max_min_extents(mx, mn));
    // The extents follow the drawn (tessellated) arc, whose points need not hit the lowest one.
    EXPECT_LE(mn.y, -49.5);
    // Tessellated points lie on the circle itself, so they can fall short of -50 but not pass it.
    EXPECT_GE(mn.y, -50.0);
    EXPECT_NEAR(mx.y, 0.0, 1e-9);
}

// A lightweight polyline keeps one height for all vertices, so a move along z goes into Flag38,
// while x and y go into the vertices.
TEST_F(LWPolylineFixture, MoveUpRaisesTheElevationAndKeepsTheVertices) {
    TLWPolyline_* p = Add(kSquare);
    p->Move_({0, 0, 5});
    EXPECT_DOUBLE_EQ(p->Flag38(), 5.0);
    EXPECT_DOUBLE_EQ(p->VertexList().Items(2)->FP.x, 100.0);
    EXPECT_DOUBLE_EQ(p->VertexList().Items(2)->FP.z, 0.0);
    p->Move_({3, 4, 0});
    EXPECT_DOUBLE_EQ(p->VertexList().Items(2)->FP.x, 103.0);
    EXPECT_DOUBLE_EQ(p->VertexList().Items(2)->FP.y, 104.0);
}

TEST_F(LWPolylineFixture, AssignCopiesSegmentsAndFlags) {
    TLWPolyline_* a = Add(kSquare, {0, 0.5, 0, 0}, 1, 3.0);
    a->SetSegments(12);
    a->SetFlag43(0.25);
    TLWPolyline_* b = Add({});
    b->Assign(*a);
    EXPECT_EQ(b->Segments(), 12);
    EXPECT_EQ(b->Flag70(), 1);
    EXPECT_DOUBLE_EQ(b->Flag38(), 3.0);
    EXPECT_DOUBLE_EQ(b->Flag43(), 0.25);
    EXPECT_EQ(b->VertexList().Count(), 4);
    // The number of derived points depends on the bulge and on the 12 segments, so equal sizes
    // show that the copy rebuilt its outline from both.
    EXPECT_EQ(b->VirtualPoints().size(), a->VirtualPoints().size());
}

TEST_F(LWPolylineFixture, XmlRoundTripKeepsEverything) {
    TLWPolyline_* a = Add(kSquare, {0, 0.5, 0, 0}, 1, 3.0, 2.0);
    a->SetSegments(12);
    a->SetFlag43(0.25);
    pugi::xml_document xml;
    ASSERT_TRUE(list.SaveToXML(xml, "list"));
    TCAD_EntityList back(&doc, TEntityListType::eltStandard);
    // The first child is the element that SaveToXML wrote under the name given above.
    ASSERT_TRUE(back.LoadFromXML(xml.first_child()));
    ASSERT_EQ(back.Count(), 1);
    auto* b = dynamic_cast<TLWPolyline_*>(back.Items(0));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Segments(), 12);
    EXPECT_EQ(b->Flag70(), 1);
    EXPECT_DOUBLE_EQ(b->Flag38(), 3.0);
    EXPECT_DOUBLE_EQ(b->Flag43(), 0.25);
    EXPECT_DOUBLE_EQ(b->Thickness(), 2.0);
    ASSERT_EQ(b->VertexList().Count(), 4);
    EXPECT_DOUBLE_EQ(b->VertexList().Items(1)->FBulge, 0.5);
    EXPECT_EQ(b->VirtualPoints().size(), a->VirtualPoints().size());
}

TEST_F(LWPolylineFixture, SnapsToEndAndMidpointsButNotMidpointsOfArcs) {
    TLWPolyline_* p = Add({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, {0.0, 1.0, 0.0});
    // Both snap kinds are on; the mouse at (51,1) is near the midpoint (50,0) and far from the
    // ends, so the result must carry flag 2.
    doc.Globals().OSMode = 1 | 2;
    TFangResult r;
    p->ClosestVertex({51, 1}, fci, r);
    EXPECT_EQ(r.Entity, p);
    EXPECT_EQ(r.OsModeFlag, 2);
    EXPECT_DOUBLE_EQ(r.closest_vertex.x, 50.0);
    // The bulge segment offers no midpoint; near its chord's middle the outline (an arc bowing
    // out to x = 150) is not touched at all.
    TFangResult arc;
    // A fresh result is used so that the earlier hit cannot be mistaken for one here. (100,50) is
    // where a straight segment would have its midpoint.
    p->ClosestVertex({100, 50}, fci, arc);
    EXPECT_EQ(arc.Entity, nullptr);
}

TEST_F(LWPolylineFixture, IntersectionSnapMeetsAnotherLightweightPolyline) {
    TLWPolyline_* a = Add({{0, 0, 0}, {100, 100, 0}});
    TLWPolyline_* b = Add({{0, 100, 0}, {100, 0, 0}});
    doc.Globals().OSMode = 32;
    TFangResult r;
    // Both partners have to be listed as candidates; the polyline that is asked then reports
    // itself as the entity.
    r.EList = {a, b};
    ASSERT_TRUE(a->IsIntersection({50, 50}, 0, fci, r));
    EXPECT_EQ(r.Entity, a);
    EXPECT_EQ(r.OsModeFlag, 32);
    EXPECT_NEAR(r.closest_vertex.x, 50.0, 1e-9);
    EXPECT_NEAR(r.closest_vertex.y, 50.0, 1e-9);
}

TEST_F(LWPolylineFixture, DeletePointKeepsTheOthersAndRebuilds) {
    TLWPolyline_* p = Add(kSquare, {0, 0.5, 0, 0});
    p->DeletePoint(0);
    ASSERT_EQ(p->VertexList().Count(), 3);
    // The bulge moves with its vertex: 0.5 stood at index 1 and is found at index 0 once the first
    // vertex is gone.
    EXPECT_DOUBLE_EQ(p->VertexList().Items(0)->FBulge, 0.5);
    EXPECT_TRUE(p->hasBulges());
    p->DeletePoint(7);  // out of range: nothing
    EXPECT_EQ(p->VertexList().Count(), 3);
}

}  // namespace cadlw_polyline_test
