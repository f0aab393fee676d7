/*
 * Checks polylines, polygon meshes and polyface meshes without a window: creation, picking,
 * snapping, moving, XML and the reading of their vertex lists. Each test builds a vertex list,
 * wraps it in an entity owned by the fixture's list and asks the entity for what it derives, such
 * as the drawn points, the grid size or the faces. A mapping of one unit to one pixel lets pick
 * rectangles be read as world coordinates. The two parameterised suites feed counts and point
 * numbers that do not fit the vertices, which must be rejected or cut rather than read out of
 * bounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADMeshes.h"
#include "CADPolyline.h"
#include "MatrixMath.h"

namespace cad_polyline_mesh_test {

namespace {

// Rounds to the nearest pixel and ignores z. Without a matrix the point is used as it stands.
TWinPoint MeshToWindow(const TPoint3D& P, const Matrix* M) {
    const TPoint3D Q = M ? CADUtilities::TransformPoint(P, *M) : P;
    return {static_cast<int32_t>(std::lround(Q.x)), static_cast<int32_t>(std::lround(Q.y))};
}

struct MeshFixture : ::testing::Test {
    TCAD_Document doc;
    // Declared after the document so that it is destroyed first, while the document it points to
    // still exists.
    TCAD_EntityList list{&doc, TEntityListType::eltStandard};
    TFangContextInfo fci;
    void SetUp() override {
        doc.New(true);
        fci.map_fn = MeshToWindow;
        fci.Fangrectwidth = 4;
    }
    // Passes ownership to the list; the returned pointer is borrowed from it.
    template <class T>
    T* Add(std::unique_ptr<T> E) {
        return static_cast<T*>(list.AddEntity(std::move(E)));
    }
    // The widths are fixed at 0.5 and 1.5, two different values, so that the XML test would notice
    // if start and end were swapped.
    TPolyline_* Polyline(const TVertexList& V, uint8_t Flag70 = 0) {
        return Add(std::make_unique<TPolyline_>(1, 1.0, true, ZAxis3D, NullPoint3D, 0.0, V, 0.5, 1.5, Flag70,
                                                5, 0, 0, &list));
    }
};

TVertexList Grid(int M, int N) {
    TVertexList V;
    // Row by row, M rows along y and N columns along x, 10 apart: point c of row r has index r * N
    // + c. The mesh needs this order to find its grid lines.
    for (int r = 0; r < M; ++r)
        for (int c = 0; c < N; ++c) V.AddPoint({10.0 * c, 10.0 * r, 0.0}, 0.0);
    return V;
}

// A polyface of a unit square split into two triangles (points 1..4), then face records.
TVertexList Polyface(std::initializer_list<std::array<int, 4>> Faces) {
    TVertexList V;
    for (const TPoint3D& p : {TPoint3D{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}) V.AddPoint(p, 0.0);
    for (const auto& f : Faces) {
        // A face record is a vertex without a useful position: its four flags hold point numbers
        // counted from 1, with 0 for an unused corner and a minus sign for a hidden edge. Records
        // must follow the points, since the mesh takes the first vertices as points.
        TQZVertex* r = V.NewItem();
        r->FFlag71 = f[0];
        r->FFlag72 = f[1];
        r->FFlag73 = f[2];
        r->FFlag74 = f[3];
    }
    return V;
}

}  // namespace

TEST_F(MeshFixture, EveryKindIsRegistered) {
    EXPECT_NE(dynamic_cast<TPolyline_*>(list.NewItem(EntityKind::Polyline)), nullptr);
    EXPECT_NE(dynamic_cast<TPolygon_mesh_*>(list.NewItem(EntityKind::PolygonMesh)), nullptr);
    EXPECT_NE(dynamic_cast<TPolyface_mesh_*>(list.NewItem(EntityKind::PolyfaceMesh)), nullptr);
}

TEST_F(MeshFixture, TwoPointPolylineIsPickedAndSnapped) {
    TVertexList V;
    V.AddPoint({0, 0, 0}, 0);
    V.AddPoint({100, 0, 0}, 0);
    TPolyline_* p = Polyline(V);
    // The rectangle surrounds the middle of the segment and holds neither end, so the test has to
    // look at the segment, not just at the vertices.
    EXPECT_TRUE(p->IsTouchRect3D(fci, {48, -2}, {52, 2}));
    doc.Globals().OSMode = 2;
    TFangResult r;
    // The cursor is one pixel off the line, within the catch width of the fixture. With this snap
    // mode the result is the middle of the segment, (0 + 100) / 2 = 50, and not an end.
    p->ClosestVertex({50, 1}, fci, r);
    EXPECT_EQ(r.Entity, p);
    EXPECT_DOUBLE_EQ(r.closest_vertex.x, 50.0);
}

TEST_F(MeshFixture, OnePointPolylineIsNeitherPickedNorListed) {
    TVertexList V;
    V.AddPoint({0, 0, 0}, 0);
    // Even with the closed flag a single point has no segment, so the result must stay as it was
    // constructed.
    TPolyline_* p = Polyline(V, 1);
    TFangResult r;
    p->ClosestVertex({0, 0}, fci, r);
    EXPECT_TRUE(r.EList.empty());
    EXPECT_EQ(r.Entity, nullptr);
}

TEST_F(MeshFixture, FittedPolylineSplitsFrameVertices) {
    TVertexList V;
    // Flag 16 marks a frame vertex; only vertex 1 is an ordinary point of the fitted curve.
    for (int i = 0; i < 4; ++i) V.NewItem({10.0 * i, 0, 0}, 0)->FFlag70 = (i == 1 ? 0 : 16);
    TPolyline_* p = Polyline(V, 4);
    // Frame vertices 0, 2, 3 go to the frame; the first and last of an open one are drawn too.
    ASSERT_EQ(p->FramePoints().size(), 3u);
    // Drawn are vertices 0, 1 and 3, so index 1 is the one at x = 10; vertex 2 belongs to the
    // frame alone.
    ASSERT_EQ(p->VirtualPoints().size(), 3u);
    EXPECT_DOUBLE_EQ(p->VirtualPoints()[1].x, 10.0);
    // Changing the flag has to sort the vertices again. With the ends no longer drawn, vertex 1 is
    // the one point left.
    p->SetFlag70(4 | 1);  // closed: the ends are frame points only
    EXPECT_EQ(p->VirtualPoints().size(), 1u);
}

TEST_F(MeshFixture, PolylineXmlKeepsWidthsAndVertices) {
    TPolyline_* p = Polyline(Grid(1, 3), 1);
    p->SetP1({1, 2, 3});
    pugi::xml_document xml;
    ASSERT_TRUE(list.SaveToXML(xml, "list"));
    TCAD_EntityList back(&doc, TEntityListType::eltStandard);
    ASSERT_TRUE(back.LoadFromXML(xml.first_child()));
    auto* q = dynamic_cast<TPolyline_*>(back.Items(0));
    ASSERT_NE(q, nullptr);
    EXPECT_DOUBLE_EQ(q->StartWidth(), 0.5);
    EXPECT_DOUBLE_EQ(q->EndWidth(), 1.5);
    EXPECT_DOUBLE_EQ(q->P1().z, 3.0);
    EXPECT_EQ(q->Flag70(), 1);
    EXPECT_EQ(q->VirtualPoints().size(), 3u);
}

TEST_F(MeshFixture, PolylineMoveWithAnObjectSystem) {
    TVertexList V;
    V.AddPoint({1, 2, 3}, 0);
    V.AddPoint({4, 5, 6}, 0);
    auto* p = Add(std::make_unique<TPolyline_>(1, 1.0, true, XAxis3D, NullPoint3D, 0.0, V, 0.0, 0.0, 0, 5, 0,
                                               0, &list));
    // The vertices are stored in the object system of the normal, here the world x axis, while
    // Move_ takes a world vector. Added straight to the stored point, (0, 0, 10) would go along
    // the normal and shift world x instead of z.
    const TPoint3D Before = CADUtilities::OcsToWcs(p->VertexList().Items(0)->FP, XAxis3D);
    p->Move_({0, 0, 10});
    const TPoint3D After = CADUtilities::OcsToWcs(p->VertexList().Items(0)->FP, XAxis3D);
    EXPECT_NEAR(After.x - Before.x, 0.0, 1e-9);
    EXPECT_NEAR(After.z - Before.z, 10.0, 1e-9);
}

struct TGridCase {
    std::string Name;
    // The number of vertices really present, against which the counts in the flags are judged.
    int Points;
    // F71 and F72 are the usual counts of rows and columns; with F75 set, F73 and F74 count
    // instead.
    uint8_t F71, F72, F73, F74, F75;
    bool Valid;
    // Expected size, looked at only when Valid is true.
    int M, N;
};
// MeshFixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PolygonMeshGrid : public MeshFixture, public testing::WithParamInterface<TGridCase> {};

TEST_P(PolygonMeshGrid, CountsAreCheckedAgainstThePoints) {
    const auto& C = GetParam();
    TVertexList V;
    for (int i = 0; i < C.Points; ++i) V.AddPoint({1.0 * i, 0, 0}, 0);
    auto* m = Add(std::make_unique<TPolygon_mesh_>(1, 1.0, true, ZAxis3D, NullPoint3D, V, 0, C.F71, C.F72,
                                                   C.F73, C.F74, C.F75, 5, 0, 0, &list));
    int M = 0, N = 0;
    EXPECT_EQ(m->GridSize(M, N), C.Valid);
    if (C.Valid) {
        EXPECT_EQ(M, C.M);
        EXPECT_EQ(N, C.N);
    }
}

// Three rows of 2 use all 6 points, 4 rows of 2 would need 8 and are refused. In the second case 9
// x 9 would not fit, so the test passes only if 2 x 3 is taken from the other pair. The last case
// asks for one point of an empty list.
INSTANTIATE_TEST_SUITE_P(Cases, PolygonMeshGrid,
                         testing::Values(TGridCase{"plain_grid", 6, 3, 2, 0, 0, 0, true, 3, 2},
                                         TGridCase{"alternative_counts", 6, 9, 9, 2, 3, 1, true, 2, 3},
                                         TGridCase{"more_rows_than_points", 6, 4, 2, 0, 0, 0, false, 0, 0},
                                         TGridCase{"no_rows", 6, 0, 2, 0, 0, 0, false, 0, 0},
                                         TGridCase{"empty_list", 0, 1, 1, 0, 0, 0, false, 0, 0}),
                         [](const testing::TestParamInfo<TGridCase>& I) { return I.param.Name; });

TEST_F(MeshFixture, PolygonMeshXmlKeepsItsGrid) {
    auto* m = Add(std::make_unique<TPolygon_mesh_>(1, 1.0, true, ZAxis3D, NullPoint3D, Grid(33, 2), 1 | 32,
                                                   33, 2, 4, 5, 0, 5, 0, 0, &list));
    m->SetQZFlag(1);
    pugi::xml_document xml;
    ASSERT_TRUE(list.SaveToXML(xml, "list"));
    TCAD_EntityList back(&doc, TEntityListType::eltStandard);
    ASSERT_TRUE(back.LoadFromXML(xml.first_child()));
    auto* n = dynamic_cast<TPolygon_mesh_*>(back.Items(0));
    ASSERT_NE(n, nullptr);
    int M = 0, N = 0;
    ASSERT_TRUE(n->GridSize(M, N));
    EXPECT_EQ(M, 33);
    EXPECT_EQ(N, 2);
    // Not used for the size here, since the last flag is 0, but kept through the XML all the same.
    EXPECT_EQ(n->Flag73, 4);
    EXPECT_EQ(n->Flag74, 5);
    // This 33 is the flag value 1 | 32 and not the row count, which happens to be the same number.
    EXPECT_EQ(n->Flag70(), 33);
}

TEST_F(MeshFixture, PolygonMeshTouchesOnItsGridLines) {
    auto* m = Add(std::make_unique<TPolygon_mesh_>(1, 1.0, true, ZAxis3D, NullPoint3D, Grid(3, 3), 0, 3, 3, 0,
                                                   0, 0, 5, 0, 0, &list));
    EXPECT_TRUE(m->IsTouchRect3D(fci, {4, 9}, {6, 11}));   // the row y = 10
    EXPECT_TRUE(m->IsTouchRect3D(fci, {19, 4}, {21, 6}));  // the column x = 20
    // The lines lie at 0, 10 and 20, so a rectangle from 4 to 6 both ways meets none of them: a
    // mesh is touched on its lines, not on its cell areas.
    EXPECT_FALSE(m->IsTouchRect3D(fci, {4, 4}, {6, 6}));   // inside a cell
}

struct TFaceCase {
    std::string Name;
    std::array<int, 4> Face;
    // The counts the mesh is told, which may disagree with the vertex list; Faces is how many
    // faces must remain.
    int PointCount;
    int FaceCount;
    size_t Faces;
};
class PolyfaceFaces : public MeshFixture, public testing::WithParamInterface<TFaceCase> {};

TEST_P(PolyfaceFaces, NumbersAreCheckedAgainstThePoints) {
    const auto& C = GetParam();
    auto* m = Add(std::make_unique<TPolyface_mesh_>(1, 1.0, true, ZAxis3D, Polyface({C.Face}), 0.0, 0.0, 64,
                                                    C.PointCount, C.FaceCount, 5, 0, 0, &list));
    EXPECT_EQ(m->FaceList().size(), C.Faces);
}

// Number 4 with a point count of 3 is refused although that vertex exists, because the count sets
// the limit. Nine announced faces shrink to the one record present. A count of 99 exceeds the five
// vertices, and no face is made at all.
INSTANTIATE_TEST_SUITE_P(Cases, PolyfaceFaces,
                         testing::Values(TFaceCase{"plain_face", {1, 2, 3, 4}, 4, 1, 1},
                                         TFaceCase{"hidden_edges_are_negative", {1, -2, -3, 0}, 4, 1, 1},
                                         TFaceCase{"number_past_the_points", {1, 2, 5, 0}, 4, 1, 0},
                                         TFaceCase{"number_zero", {0, 1, 2, 0}, 4, 1, 0},
                                         TFaceCase{"fewer_points_than_numbered", {1, 2, 4, 0}, 3, 1, 0},
                                         TFaceCase{"more_faces_than_records", {1, 2, 3, 0}, 4, 9, 1},
                                         TFaceCase{"more_points_than_vertices", {1, 2, 3, 0}, 99, 1, 0}),
                         [](const testing::TestParamInfo<TFaceCase>& I) { return I.param.Name; });

TEST_F(MeshFixture, PolyfaceWindowTestsAndXml) {
    auto* m = Add(std::make_unique<TPolyface_mesh_>(1, 1.0, true, ZAxis3D, Polyface({{1, 2, 3, 4}}), 0.0, 0.0,
                                                    64, 4, 1, 5, 0, 0, &list));
    // The filled area is the triangle of points 1, 2 and 3, below the diagonal, which holds (80,
    // 20). The fourth number in the record adds no area.
    EXPECT_TRUE(m->Is_Point_Inside_Object3D({80, 20}, fci));
    EXPECT_FALSE(m->Is_Point_Inside_Object3D({20, 80}, fci));  // the other half has no face
    EXPECT_TRUE(m->IsTouchRect3D(fci, {48, 48}, {52, 52}));    // the diagonal V1V3
    pugi::xml_document xml;
    ASSERT_TRUE(list.SaveToXML(xml, "list"));
    TCAD_EntityList back(&doc, TEntityListType::eltStandard);
    ASSERT_TRUE(back.LoadFromXML(xml.first_child()));
    auto* n = dynamic_cast<TPolyface_mesh_*>(back.Items(0));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->PointCount(), 4);
    EXPECT_EQ(n->FaceCount(), 1);
    EXPECT_EQ(n->FaceList().size(), 1u);
    // Four, not five: the face record must not come back as a point.
    EXPECT_EQ(n->VirtualPoints().size(), 4u);
}

}  // namespace cad_polyline_mesh_test
