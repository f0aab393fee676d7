// The triangles that entities keep between frames and the stacks their quadric walls are drawn
// with: what the arrays hold must be what the immediate drawing drew, or faces vanish under
// back-face culling and edits leave old shapes on the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Arrow.h"
#include "CADDocument.h"
#include "CADEntityList.h"
#include "MaterialLibrary.h"
#include "RoundArrow.h"
#include "TriangleArrays.h"
#include "VectorMath.h"

namespace triangle_arrays_test {

using namespace CADUtilities;

namespace {

TPoint3D Corner(const TTriangleArrays& T, int i) {
    const auto& v = T.Vertices();
    return {v[3 * i], v[3 * i + 1], v[3 * i + 2]};
}

// The face normal GL sees for triangle t: counter-clockwise corners face towards it.
TPoint3D FaceNormal(const TTriangleArrays& T, int t) {
    const TPoint3D A = Corner(T, 3 * t), B = Corner(T, 3 * t + 1), C = Corner(T, 3 * t + 2);
    return CrossProduct(SubPoint3D(B, A), SubPoint3D(C, A));
}

// Four corners in strip order (P0 P1 P2 P3) whose strip faces along N.
struct StripCase {
    const char* name;
    TPoint3D P[4];
    TPoint3D N;
};

class StripCases : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripCases, BothTrianglesFaceAsTheStripDid) {
    const StripCase& c = GetParam();
    TTriangleArrays T;
    T.AddStrip4(c.N, c.P[0], c.P[1], c.P[2], c.P[3]);
    ASSERT_EQ(T.Count(), 6);
    for (int t = 0; t < 2; ++t) EXPECT_GT(DotProduct(FaceNormal(T, t), c.N), 0.0) << "triangle " << t;
    // Together the two triangles cover the quad: every corner appears.
    for (const TPoint3D& P : c.P) {
        bool found = false;
        for (int i = 0; i < 6; ++i) found = found || SamePoint3D(Corner(T, i), P, 1e-6);
        EXPECT_TRUE(found) << P.x << " " << P.y << " " << P.z;
    }
    // The normal array carries the strip's normal on every corner.
    for (size_t i = 0; i < T.Normals().size(); i += 3)
        EXPECT_FLOAT_EQ(T.Normals()[i + 2], static_cast<float>(c.N.z));
}

INSTANTIATE_TEST_SUITE_P(
    Strips, StripCases,
    ::testing::Values(StripCase{"square facing up", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {0, 0, 1}},
                      StripCase{
                          "square facing down", {{1, 0, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 0, -1}},
                      // A band of a cone as a wall quad draws it: base edge, then the shorter top edge.
                      StripCase{"cone band", {{0, 0, 0}, {2, 0, 0}, {0.5, 0, 1}, {1.5, 0, 1}}, {0, -1, 0}}),
    [](const auto& info) {
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST(TriangleArrays, TextureCoordinatesStayWithTheirCorners) {
    TTriangleArrays T;
    const TPoint3D P[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    T.AddStrip4({0, 0, 1}, P, {0.0, 0.25, 0.0, 0.25}, {0.0, 0.0, 0.5, 0.5});
    T.AddStrip4({0, 0, 1}, P, {0.0, 0.25, 0.0, 0.25}, {0.0, 0.0, 0.5, 0.5});
    ASSERT_EQ(T.Count(), 12);
    // u = x / 4 and v = y / 2 at every corner, whichever triangle it went into.
    for (int i = 0; i < T.Count(); ++i) {
        const TPoint3D C = Corner(T, i);
        EXPECT_FLOAT_EQ(T.TexCoords()[2 * i], static_cast<float>(C.x / 4)) << i;
        EXPECT_FLOAT_EQ(T.TexCoords()[2 * i + 1], static_cast<float>(C.y / 2)) << i;
    }
}

// The largest distance of any drawn corner from the local z axis.
double Reach(const TTriangleArrays& T) {
    double r = 0.0;
    for (int i = 0; i < T.Count(); ++i) r = std::max(r, std::hypot(Corner(T, i).x, Corner(T, i).y));
    return r;
}

TEST(RoundArrowTriangles, FollowEveryEditOfTheShape) {
    TCAD_Document doc;
    doc.New(true);
    TCAD_EntityList list(&doc, TEntityListType::eltStandard);
    // A quarter circle of radius 10, shaft rings 0.5 x 0.5, tip base 2 x 0.5 = 1 wide.
    auto* a = static_cast<TRoundArrow_*>(list.AddEntity(
        std::make_unique<TRoundArrow_>(&list, NullPoint3D, 16, 0.0, 90.0, 10.0, 0.5, 2.0, 3.0)));
    const int before = a->Triangles().Count();
    ASSERT_GT(before, 0);
    EXPECT_NEAR(Reach(a->Triangles()), 11.0, 0.05) << "the tip's base reaches radius + 1";

    a->SetRadius(20.0);
    EXPECT_NEAR(Reach(a->Triangles()), 21.0, 0.05) << "drawn at the new radius, not the kept one";
    a->SetRadiusSpitze(4.0);
    EXPECT_NEAR(Reach(a->Triangles()), 22.0, 0.05);
    a->SetSegments(32);
    EXPECT_GT(a->Triangles().Count(), 2 * before) << "twice the rings and twice the nodes";
    a->SetSegments(2);
    EXPECT_EQ(a->Triangles().Count(), 0) << "too few segments for a ring: nothing";
    a->SetSegments(32);
    a->SetSchaftEndAngle(180.0);
    double minX = 0.0;
    for (int i = 0; i < a->Triangles().Count(); ++i) minX = std::min(minX, Corner(a->Triangles(), i).x);
    EXPECT_LT(minX, -19.0) << "the half circle reaches x = -20";
}

// Which stacks an arrow's walls are drawn with. Rows: lighting, a material, a texture.
struct StackCase {
    const char* name;
    bool Lit;
    bool Material;
    int ShaftStacks, TipStacks;  // straight shaft, cone tip
};

class WallStackCases : public ::testing::TestWithParam<StackCase> {};

TEST_P(WallStackCases, OneStackOnlyWhereTheColourIsTheSameAllAlong) {
    const StackCase& c = GetParam();
    TCAD_Document doc;
    doc.New(true);
    TCAD_EntityList list(&doc, TEntityListType::eltStandard);
    auto* a = static_cast<TArrow_*>(
        list.AddEntity(std::make_unique<TArrow_>(&list, NullPoint3D, 16, 10.0, 0.5, 1.0, 2.0)));
    a->EnableLightning(c.Lit);
    if (c.Material) {
        doc.MaterialLibrary().AddMaterial("Steel");
        a->SetPrivateBrush("Steel");
        ASSERT_NE(a->MaterialInfo().LibMaterial, nullptr);
    }
    EXPECT_EQ(a->WallStacks(16, true), c.ShaftStacks);
    EXPECT_EQ(a->WallStacks(16, false), c.TipStacks);
}

INSTANTIATE_TEST_SUITE_P(Walls, WallStackCases,
                         ::testing::Values(
                             // A point light shades a lit wall along its height.
                             StackCase{"lit", true, false, 16, 16},
                             StackCase{"unlit plain colour", false, false, 1, 1},
                             // A material brings its own lighting and texture.
                             StackCase{"unlit with a material", false, true, 16, 16}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

}  // namespace

}  // namespace triangle_arrays_test
