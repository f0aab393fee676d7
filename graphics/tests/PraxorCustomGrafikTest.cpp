// The channel body: the cross-section placed by angle and extrusion, round anchors as meshes of
// 32 rings, flat anchors as extruded plates, and the refusal of outlines that cannot be drawn.

#include <gtest/gtest.h>

#include <cmath>

#include "CADLWPolyline.h"
#include "CADMeshes.h"
#include "CadExportTestSupport.h"
#include "PraxorCustomGrafik.h"
#include "VertexList.h"
#include "ViewTestSupport.h"

namespace praxor_custom_grafik_test {

namespace {

struct ChannelBodyTest : ::testing::Test {
    TTestView v;
    void SetUp() override { v->AddConstruction("Schiene", "Schiene1", 30, true); }
};

TEST_F(ChannelBodyTest, ProfileRunsAcrossTheChannelAndDownIntoTheConcrete) {
    TTestRail r(kChannelOutline, kAnchorOutline);
    // As the channel builder calls it: angle pi, extrusion (1, 0, 0), at the left channel end.
    TLWPolyline_* p = AddChannelProfile(*v, *r.rail, {-500, 0, 0}, {1, 0, 0}, 999.9, M_PI);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->VertexList().Count(), static_cast<int>(kChannelOutline.size()));
    // World point of contour (x, y) is (-500, -x, -y); in the plane of (1, 0, 0) that is
    // (-x, -y) at the elevation -500, all in drawing units.
    for (size_t i = 0; i < kChannelOutline.size(); ++i) {
        EXPECT_POINT(p->VertexList().Items(static_cast<int>(i))->FP, -kChannelOutline[i].x * 0.1,
                     -kChannelOutline[i].y * 0.1, 0, 1e-9);
        EXPECT_DOUBLE_EQ(p->VertexList().Items(static_cast<int>(i))->FBulge, kChannelOutline[i].bulge);
    }
    EXPECT_NEAR(p->Flag38(), -50.0, 1e-9);
    EXPECT_NEAR(p->Thickness(), 99.99, 1e-9);
    EXPECT_EQ(p->ColIndex(), 5);
    EXPECT_EQ(p->Flag70(), 1);
}

TEST_F(ChannelBodyTest, OutlinesThatCannotBeDrawnDrawNothing) {
    TTestRail shortRail({{0, 0}}, {{0, 0}});
    EXPECT_EQ(AddChannelProfile(*v, *shortRail.rail, {}, {1, 0, 0}, 0, M_PI), nullptr);
    EXPECT_EQ(AddChannelAnchor(*v, *shortRail.rail, {}, {0, 0, -1}, 1, 0), nullptr);
    TTestRail broken({{0, 0}, {std::nan(""), 1}}, {{0, 0}, {1, INFINITY}});
    EXPECT_EQ(AddChannelProfile(*v, *broken.rail, {}, {1, 0, 0}, 0, M_PI), nullptr);
    EXPECT_EQ(AddChannelAnchor(*v, *broken.rail, {}, {0, 0, -1}, 1, 0), nullptr);
    EXPECT_EQ(EntityCount(v.Doc().CurrentConstruction()), 0);
}

TEST_F(ChannelBodyTest, RoundAnchorIsAMeshOf32RingsLengthenedAtBothEnds) {
    TTestRail r(kChannelOutline, kAnchorOutline, atR);
    auto* m = dynamic_cast<TPolygon_mesh_*>(AddChannelAnchor(*v, *r.rail, {100, 0, 0}, {0, 0, -1}, 1.0, 0.2));
    ASSERT_NE(m, nullptr);
    const int n = static_cast<int>(kAnchorOutline.size());  // no arcs: the points as they are
    ASSERT_EQ(m->VertexList().Count(), 32 * n);
    EXPECT_EQ(m->Flag70(), 17);
    EXPECT_EQ(m->Flag71, 32);
    EXPECT_EQ(m->Flag72, n);
    EXPECT_EQ(m->QZFlag(), 1);
    EXPECT_EQ(m->ColIndex(), 5);
    // Seen along (0, 0, -1) a point (x, y, z) has the object coordinates (-x, y, -z); the outline's
    // y runs along the anchor. Ring 0, point 0 is lengthened by +0.2, the last point by -0.2.
    EXPECT_POINT(m->VertexList().Items(0)->FP, 10 - 0.0, 0, -(22 + 0.2) * 0.1, 1e-9);
    EXPECT_POINT(m->VertexList().Items(2)->FP, 10 - 0.4, 0, -6.0, 1e-9);
    EXPECT_POINT(m->VertexList().Items(n - 1)->FP, 10 - 0.0, 0, -(64 - 0.2) * 0.1, 1e-9);
    // Ring 8 stands a quarter turn further: the radius points along y.
    EXPECT_POINT(m->VertexList().Items(8 * n + 2)->FP, 10, 0.4, -6.0, 1e-9);
}

TEST_F(ChannelBodyTest, BodyFactorNarrowsTheAnchor) {
    TTestRail r(kChannelOutline, kAnchorOutline, atR1);
    auto* m = dynamic_cast<TPolygon_mesh_*>(AddChannelAnchor(*v, *r.rail, {0, 0, 0}, {0, 0, -1}, 0.98, 0));
    ASSERT_NE(m, nullptr);
    EXPECT_POINT(m->VertexList().Items(2)->FP, -0.4 * 0.98, 0, -6.0, 1e-9);
}

TEST_F(ChannelBodyTest, FlatAnchorIsAPlateCentredOnTheAnchorPlane) {
    TTestRail r(kChannelOutline, kAnchorOutline, atT128, 35, 6);
    auto* p = dynamic_cast<TLWPolyline_*>(AddChannelAnchor(*v, *r.rail, {100, 0, 0}, {0, 0, -1}, 1.0, 0));
    ASSERT_NE(p, nullptr);
    EXPECT_POINT(p->Extrusion(), 0, 1, 0, 1e-12);
    EXPECT_EQ(p->QZFlag(), 7);
    EXPECT_NEAR(p->Thickness(), 0.6, 1e-12);
    EXPECT_NEAR(p->Flag38(), -0.3, 1e-12);
    ASSERT_EQ(p->VertexList().Count(), static_cast<int>(kAnchorOutline.size()));
    // The outline point (4, 60) of an anchor at x = 100 lies at world (96, 0, -60) (the outline
    // is mirrored along the channel, which a symmetric anchor does not show); in the plane of
    // (0, 1, 0) that is (-96, -60).
    EXPECT_POINT(p->VertexList().Items(2)->FP, -9.6, -6.0, 0, 1e-9);
}

}  // namespace

}  // namespace praxor_custom_grafik_test
