// Planes and shadow planes without OpenGL: settings, the strips a plane draws, extents, picking,
// XML, the shadow projection, and the references to a light and a tree node that may go first.

#include <gtest/gtest.h>

#include <cmath>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADPlane.h"
#include "CADShadowPlane.h"
#include "Light.h"
#include "MatrixMath.h"
#include "UniCADObject.h"

namespace cad_plane_test {

namespace {

// Members are destroyed in reverse order, so the list and its entities go before the document
// whose address they were given. The list is built while the document is still empty; SetUp fills
// the document before each test body runs.
struct PlaneFixture : ::testing::Test {
    TCAD_Document doc;
    TCAD_EntityList list{&doc, TEntityListType::eltStandard};
    void SetUp() override { doc.New(true); }
    // Makes a plane of kind T centred on P with normal N and hands it to the list, which owns it
    // from then on. The returned pointer is borrowed and holds as long as the entity stays in the
    // list. T must accept the same constructor arguments as TPlane_, which is how shadow planes
    // can be added through it too.
    template <class T = TPlane_>
    T* Add(const TPoint3D& P, float W, float H, const TPoint3D& N = ZAxis3D) {
        auto* p = static_cast<T*>(list.AddEntity(std::make_unique<T>(1, 1.0, true, N, 0.0, 0.0, P, 5, 0, 0, &list)));
        p->SetWidth(W);
        p->SetHeight(H);
        return p;
    }
};

// Maps one world unit to one pixel and drops z, so the window rectangles in the tests can be read
// as world coordinates. A null matrix means the point is taken as it is.
TFangContextInfo IdentityContext() {
    TFangContextInfo fci;
    fci.map_fn = [](const TPoint3D& P, const Matrix* M) {
        const TPoint3D q = M ? CADUtilities::TransformPoint(P, *M) : P;
        return TWinPoint{static_cast<int32_t>(std::lround(q.x)), static_cast<int32_t>(std::lround(q.y))};
    };
    return fci;
}

// p * S divided by w.
TPoint3D PlaneToWindow(const Matrix& S, const TPoint3D& p) {
    // The point is a row vector here, so the sum runs over the rows of S for each column j. The
    // fourth column gives w, and the result is a real point only after the division by r[3], which
    // therefore must not be zero.
    double r[4] = {};
    const double v[4] = {p.x, p.y, p.z, 1.0};
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) r[j] += v[i] * S.val[i][j];
    return {r[0] / r[3], r[1] / r[3], r[2] / r[3]};
}

}  // namespace

// The dynamic cast looks at the object's real class, so a factory that returned a more general
// plane for the shadow kind would fail here.
TEST_F(PlaneFixture, BothKindsAreRegisteredWithTheFactory) {
    EXPECT_NE(dynamic_cast<TPlane_*>(list.NewItem(EntityKind::Plane)), nullptr);
    EXPECT_NE(dynamic_cast<TShadowPlane_*>(list.NewItem(EntityKind::ShadowPlane)), nullptr);
}

TEST_F(PlaneFixture, NewPlaneDefaultsAndScopeClamp) {
    TPlane_* p = static_cast<TPlane_*>(list.NewItem(EntityKind::Plane));
    EXPECT_FLOAT_EQ(p->XScope(), 0.1f);
    EXPECT_FLOAT_EQ(p->YScope(), 0.1f);
    EXPECT_EQ(p->XTiles(), 1u);
    EXPECT_EQ(p->YTiles(), 1u);
    EXPECT_TRUE(p->Style().Contains(TPlaneStyle::psSingleQuad));
    EXPECT_TRUE(p->Style().Contains(TPlaneStyle::psTileTexture));
    // 2.0 lies above the upper limit and is cut to 1.0, while 0.5 lies within the range and is
    // stored unchanged.
    p->SetXScope(2.0f);
    p->SetYScope(0.5f);
    EXPECT_FLOAT_EQ(p->XScope(), 1.0f);
    EXPECT_FLOAT_EQ(p->YScope(), 0.5f);
}

// 4 x 2, 2 x 1 tiles, tiled texture without the single quad: one strip of three vertex pairs at
// x = -2, 0, 2, each pair top (y 1) then bottom (y -1); s runs 0 .. 2 * 0.1, t 0 .. 0.1.
TEST_F(PlaneFixture, TiledPlaneDrawsOneStripPerRow) {
    TPlane_* p = Add({}, 4, 2);
    p->SetXTiles(2);
    // SetStyle replaces the whole set. A new plane has psSingleQuad as well, so leaving it out
    // here is what switches the single quad off.
    p->SetStyle({TPlaneStyle::psTileTexture});
    const auto strips = p->Strips();
    ASSERT_EQ(strips.size(), 1u);
    ASSERT_EQ(strips[0].size(), 6u);
    const double x[3] = {-2, 0, 2}, s[3] = {0, 0.1, 0.2};
    for (int c = 0; c < 3; ++c) {
        // Vertices come in pairs per column: column 1 is at index 2 (top) and 3 (bottom), as a
        // triangle strip needs them.
        const auto& top = strips[0][static_cast<size_t>(2 * c)];
        const auto& bottom = strips[0][static_cast<size_t>(2 * c + 1)];
        EXPECT_NEAR(top.x, x[c], 1e-6);
        EXPECT_NEAR(bottom.x, x[c], 1e-6);
        EXPECT_NEAR(top.y, 1.0, 1e-6);
        EXPECT_NEAR(bottom.y, -1.0, 1e-6);
        // The scopes are floats, and 0.1f is not exactly 0.1, so the texture coordinates are
        // compared with a tolerance.
        EXPECT_NEAR(top.s, s[c], 1e-6);
        EXPECT_NEAR(top.t, 0.1, 1e-6);
        EXPECT_NEAR(bottom.t, 0.0, 1e-6);
    }
    // Each row of tiles is a strip of its own, so three rows give three strips whatever the number
    // of columns.
    p->SetYTiles(3);
    EXPECT_EQ(p->Strips().size(), 3u);
    // No tiles one way: nothing to draw rather than a division by zero.
    p->SetXTiles(0);
    EXPECT_TRUE(p->Strips().empty());
}

// The single quad without a tiled texture spans s 0..XScope and t 0..YScope.
TEST_F(PlaneFixture, SingleQuadCornersAndTextureRange) {
    TPlane_* p = Add({}, 4, 2);
    p->SetStyle({TPlaneStyle::psSingleQuad});
    p->SetXScope(0.5f);
    const auto strips = p->Strips();
    ASSERT_EQ(strips.size(), 1u);
    ASSERT_EQ(strips[0].size(), 4u);
    // The first vertex is the top right corner, half of 4 x 2 from the centre. 0.5 is exact as a
    // float, so s can be compared strictly; t comes from the default 0.1f and needs the tolerance.
    EXPECT_DOUBLE_EQ(strips[0][0].x, 2.0);
    EXPECT_DOUBLE_EQ(strips[0][0].y, 1.0);
    EXPECT_DOUBLE_EQ(strips[0][0].s, 0.5);
    EXPECT_NEAR(strips[0][0].t, 0.1, 1e-7);
    EXPECT_DOUBLE_EQ(strips[0][2].x, -2.0);
    EXPECT_DOUBLE_EQ(strips[0][2].s, 0.0);
}

TEST_F(PlaneFixture, ExtentsAndPickingFollowTheCorners) {
    TPlane_* p = Add({10, 20, 0}, 4, 2);
    // The bounds start the wrong way round, the maximum at the smallest value and the minimum at
    // the largest, so that the first corner merged in replaces both.
    TPoint3D hi = MinPoint3DValue, lo = MaxPoint3DValue;
    ASSERT_TRUE(p->max_min_extents(hi, lo));
    EXPECT_DOUBLE_EQ(lo.x, 8.0);
    EXPECT_DOUBLE_EQ(lo.y, 19.0);
    EXPECT_DOUBLE_EQ(hi.x, 12.0);
    EXPECT_DOUBLE_EQ(hi.y, 21.0);

    const TFangContextInfo fci = IdentityContext();
    // The corners lie at x 8 and 12, y 19 and 21. The first rectangle holds all four; the second
    // starts at x = 9 and loses the two left ones, which is enough to fail.
    EXPECT_TRUE(p->IsInsideRect3D(fci, {7, 18}, {13, 22}));
    EXPECT_FALSE(p->IsInsideRect3D(fci, {9, 18}, {13, 22}));
    // Touching needs an overlap only: this rectangle starts at x = 11 and still meets the part of
    // the plane up to x = 12.
    EXPECT_TRUE(p->IsTouchRect3D(fci, {11, 18}, {13, 22}));
    EXPECT_FALSE(p->IsTouchRect3D(fci, {30, 30}, {40, 40}));
    EXPECT_TRUE(p->Is_Point_Inside_Object3D({10, 20}, fci));
    EXPECT_FALSE(p->Is_Point_Inside_Object3D({14, 20}, fci));
}

TEST_F(PlaneFixture, XMLRoundTripKeepsTheSettings) {
    TPlane_* p = Add({1, 2, 3}, 6, 4);
    p->SetXOffset(0.25f);
    p->SetXScope(0.5f);
    p->SetXTiles(3);
    p->SetYTiles(2);
    p->SetStyle({TPlaneStyle::psTileTexture});
    p->SetNoZWrite(true);
    pugi::xml_document x;
    ASSERT_TRUE(list.SaveToXML(x, ""));
    // The second list shares the document but has entities of its own, so what is read from it
    // below can only come from the XML.
    TCAD_EntityList back(&doc, TEntityListType::eltStandard);
    ASSERT_TRUE(back.LoadFromXML(x.child("entitylist")));
    auto* q = dynamic_cast<TPlane_*>(back.Items(0));
    ASSERT_NE(q, nullptr);
    EXPECT_DOUBLE_EQ(q->P1().z, 3.0);
    EXPECT_FLOAT_EQ(q->Width(), 6.0f);
    EXPECT_FLOAT_EQ(q->Height(), 4.0f);
    EXPECT_FLOAT_EQ(q->XOffset(), 0.25f);
    EXPECT_FLOAT_EQ(q->XScope(), 0.5f);
    // YScope was not set above, so this checks that a default value also survives the round trip.
    EXPECT_FLOAT_EQ(q->YScope(), 0.1f);
    EXPECT_EQ(q->XTiles(), 3u);
    EXPECT_EQ(q->YTiles(), 2u);
    // A new plane starts with psSingleQuad, so the flag is gone only if loading replaces the
    // default style instead of adding to it.
    EXPECT_FALSE(q->Style().Contains(TPlaneStyle::psSingleQuad));
    EXPECT_TRUE(q->NoZWrite());
    TPoint3D hi = MinPoint3DValue, lo = MaxPoint3DValue;
    ASSERT_TRUE(q->max_min_extents(hi, lo));
    // The extents have to follow the loaded size: centre x = 1 less half the width of 6 gives -2.
    EXPECT_DOUBLE_EQ(lo.x, -2.0);
}

// Hand calculations: the ray from the light through the point, cut with the plane z = 0.
struct ShadowCase {
    const char* name;
    TLightStyle style;
    // A position for the omni and spot lights, but for a parallel light the direction towards it,
    // which is why the table has (0, 0, 1) for light from straight above.
    TPoint3D light;
    TPoint3D point;
    TPoint3D shadow;
};

// Not built on PlaneFixture, so the test body sets up its own document and list.
class ShadowProjection : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(ShadowProjection, PointLandsWhereTheRayMeetsThePlane) {
    const ShadowCase& c = GetParam();
    TCAD_Document doc;
    doc.New(true);
    TCAD_EntityList list(&doc, TEntityListType::eltStandard);
    TLight_ light(&list, c.light, true, c.style);
    // The plane is given by a point on it and its normal. LightPoint turns any of the three light
    // styles into the same kind of argument, so positions and directions go through one matrix
    // formula. For the first case the ray steps (1, 0, -5) from the light to the point, and a
    // second such step reaches z = 0 at x = 2.
    const Matrix S = TShadowPlane_::ShadowMatrix({0, 0, 0}, {0, 0, 1}, TShadowPlane_::LightPoint(light));
    const TPoint3D s = PlaneToWindow(S, c.point);
    EXPECT_NEAR(s.x, c.shadow.x, 1e-9);
    EXPECT_NEAR(s.y, c.shadow.y, 1e-9);
    EXPECT_NEAR(s.z, c.shadow.z, 1e-9);
}

// The row names become the test name suffixes, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ShadowProjection,
    ::testing::Values(
        // from (0, 0, 10) through (1, 0, 5): halfway down, so twice as far out
        ShadowCase{"PointLightSpreadsTheShadow", TLightStyle::lsOmni, {0, 0, 10}, {1, 0, 5}, {2, 0, 0}},
        ShadowCase{"PointOnThePlaneStays", TLightStyle::lsSpot, {3, 4, 10}, {1, 2, 0}, {1, 2, 0}},
        // straight down: the footprint
        ShadowCase{"ParallelLightFromAbove", TLightStyle::lsParallel, {0, 0, 1}, {1, 2, 5}, {1, 2, 0}},
        // along (1, 0, 1): (3, 2, 5) - 5 * (1, 0, 1)
        ShadowCase{"ParallelLightAtFortyFiveDegrees", TLightStyle::lsParallel, {1, 0, 1}, {3, 2, 5}, {-2, 2, 0}}),
    [](const ::testing::TestParamInfo<ShadowCase>& i) { return std::string(i.param.name); });

TEST_F(PlaneFixture, NewShadowPlaneDefaults) {
    auto* s = static_cast<TShadowPlane_*>(list.NewItem(EntityKind::ShadowPlane));
    EXPECT_EQ(s->ShadowedLight(), nullptr);
    EXPECT_EQ(s->ShadowingObject(), nullptr);
    EXPECT_FLOAT_EQ(s->ShadowColor()[0], 0.8f);
    EXPECT_FLOAT_EQ(s->ShadowColor()[3], 0.3f);
    EXPECT_EQ(s->ShadowOptions(),
              (TShadowPlaneOptions{TShadowPlaneOption::spoUseStencil, TShadowPlaneOption::spoScissor}));
    EXPECT_FALSE(s->Rendering());
}

// The light and the tree node belong to others: whichever goes first, the shadow plane is left
// with no reference rather than a dangling one, and a copy refers to the same objects.
TEST_F(PlaneFixture, LightAndNodeGoingFirstLeaveNoDanglingReference) {
    auto* s = Add<TShadowPlane_>({}, 10, 10);
    auto* light = static_cast<TLight_*>(list.NewItem(EntityKind::Light));
    // Floor 0 is there because SetUp called New(true).
    TUniversalCADObject* node = doc.Floors().GetItem(0)->ChildList()->NewConstruction("casters");
    s->SetShadowedLight(light);
    s->SetShadowingObject(node);
    auto* copy = static_cast<TShadowPlane_*>(list.NewItem(EntityKind::ShadowPlane));
    copy->Assign(*s);
    EXPECT_EQ(copy->ShadowedLight(), light);
    EXPECT_EQ(copy->ShadowingObject(), node);

    // From here on the light pointer must not be followed. The original and the copy both have to
    // lose their reference, so the copy must be known to the light in its own right, not just hold
    // the same pointer.
    ASSERT_TRUE(list.RemoveEntity(light, true));
    EXPECT_EQ(s->ShadowedLight(), nullptr);
    EXPECT_EQ(copy->ShadowedLight(), nullptr);
    // Losing the light must not clear the other reference: the two are tracked separately.
    EXPECT_EQ(s->ShadowingObject(), node);

    doc.Floors().GetItem(0)->ChildList()->Remove(*node, true, true);
    EXPECT_EQ(s->ShadowingObject(), nullptr);
    EXPECT_EQ(copy->ShadowingObject(), nullptr);
}

// A shadow plane that goes first leaves the light and the node untouched.
TEST_F(PlaneFixture, ShadowPlaneGoingFirstLeavesLightAndNode) {
    auto* light = static_cast<TLight_*>(list.NewItem(EntityKind::Light));
    TUniversalCADObject* node = doc.Floors().GetItem(0)->ChildList()->NewConstruction("casters");
    {
        // The inner scope destroys this list, and with it the shadow plane, while the light and
        // the node live on.
        TCAD_EntityList own(&doc, TEntityListType::eltStandard);
        auto* s = static_cast<TShadowPlane_*>(own.NewItem(EntityKind::ShadowPlane));
        s->SetShadowedLight(light);
        s->SetShadowingObject(node);
    }
    // Both are still whole here. They are destroyed later with the fixture, which would run into
    // any reference to the dead shadow plane they still kept.
    EXPECT_EQ(list.Items(0), light);
    EXPECT_EQ(node->Name(), "casters");
}

}  // namespace cad_plane_test
