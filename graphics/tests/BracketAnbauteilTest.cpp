// The bracket builder base on built entities: the concrete of bracket positions with and without
// the chamfer along the edge C1,1 in the 3D, top and side views, the pressure body under the plate,
// and the clickable load labels beside the bracket.

#include <gtest/gtest.h>

#include <algorithm>

#include "BracketAnbauteil.h"
#include "BracketTestSupport.h"
#include "CADFace.h"
#include "CADLine.h"
#include "CADMText.h"
#include "VectorMath.h"

namespace bracket_anbauteil_test {

using namespace CADUtilities;

namespace {

// ---- concrete with and without the chamfer ----

struct ChamferCase {
    // Becomes the suffix of the generated test name, so it may hold only letters, digits and
    // underscores and must be unique within its instantiation.
    const char* name;
    TChannelPosition cp;
    TBracketShape shape;
    // Chamfer size in millimetres, handed to SetPhase. Zero leaves the corner whole even for a
    // shape that can be cut, which is why the tests combine it with chamfered3D.
    double f;
    bool chamfered3D;   // the 3D and side views cut the corner
    bool linesOnTop;    // the top view shows the two chamfer lines
    double topOutlineY;  // where the top view's outline ends across the channel
};

// Runs the 3D, top and side views over each ChamferCase. They are checked separately because the
// front-face case differs between them: with f = 20 its top view has the chamfer lines, while its
// 3D and side views keep the full corner.
class BracketConcreteTest : public ::testing::TestWithParam<ChamferCase> {};

// Picks the parts of the concrete by sort order: 20 holds the front face and the recess, 22 the
// face along C1,1, and 24 the edge C2,1 together with the sloped face. The edge C1,1 lies at y =
// -100 and the surface at z = 0, so with f = 20 the front face of a cut bracket must end at y =
// -80.
TEST_P(BracketConcreteTest, ThreeDViewCutsTheCornerOnlyForAChamferedBracket) {
    const ChamferCase& c = GetParam();
    TBracketFixture fx(c.cp, c.shape);
    fx.Bracket().SetPhase(c.f);
    const TPositionGrafik pg(*fx.p);
    TTestView v;
    const TGrafikAdders a = TGrafikAdders::Of(*v);
    TBracketAnbauteil b(fx.tenths);
    const TArea A = TBracketFixture::Area();
    b.BuildBeton3D(pg, fx.rail, A, false, false, a);

    // One construction per edge, the member last; the edge C2,1 under its own name.
    for (int32_t so : {20, 22, 23, 24, 25}) EXPECT_EQ(WithSortOrder(v.Doc(), so).size(), 1u) << so;
    // The loop above only records a failure and goes on; this assertion ends the test before
    // element 0 of an empty list is read.
    ASSERT_EQ(WithSortOrder(v.Doc(), 24).size(), 1u);
    EXPECT_EQ(WithSortOrder(v.Doc(), 24)[0]->Name(), "BetonkanteC21");

    const auto polys = EntitiesOfKind<TLWPolyline_>(WithSortOrder(v.Doc(), 20)[0]);
    ASSERT_EQ(polys.size(), 2u) << "the front face and the channel recess";
    const std::vector<TPoint3D> front = WorldPointsMM(polys[0]);
    // Starts above any coordinate of the model, so the first point replaces it.
    double minY = 1e9;
    for (const TPoint3D& q : front) minY = std::min(minY, q.y);
    const bool cut = c.chamfered3D && c.f > 0;
    EXPECT_NEAR(minY, cut ? -100 + c.f : -100, 1e-6) << "the strip the chamfer takes is left out";
    EXPECT_EQ(polys[0]->QZFlag(), 2);
    EXPECT_EQ(polys[0]->PrivateBrush(), "Beton");
    EXPECT_NEAR(ExtentsMM(polys[1]).min.z, -25, 1e-6) << "the recess is as deep as the profile";

    // The face along C1,1 reaches from the back face up to where the chamfer begins.
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    // The extents start inverted, the maximum at the smallest value and the minimum at the
    // largest, so the first entity sets both and later ones can only widen them.
    for (TCAD_Entity* e : EntitiesOf(WithSortOrder(v.Doc(), 22)[0])) {
        const TExtents x = ExtentsMM(e);
        MaxPoint3D(mx, x.max);
        MinPoint3D(mn, x.min);
    }
    EXPECT_NEAR(mn.z, -240, 1e-6);
    // With f = 20 the face runs from z = -240 to -20. The front-face bracket has the same f but
    // keeps the face up to 0.
    EXPECT_NEAR(mx.z, c.chamfered3D ? -c.f : 0, 1e-6);

    // The sloped face and its two edges, in the construction of C2,1.
    const auto solids = EntitiesOfKind<TSolid_>(WithSortOrder(v.Doc(), 24)[0]);
    // The construction may hold solids with another brush as well, so the concrete brush decides
    // which ones count as the sloped face.
    std::vector<TSolid_*> sloped;
    for (TSolid_* s : solids)
        if (s->PrivateBrush() == "Beton") sloped.push_back(s);
    const auto lines = EntitiesOfKind<TLine_>(WithSortOrder(v.Doc(), 24)[0]);
    if (cut) {
        // The slope must span exactly the corner taken away: for f = 20 that is y from -100 to -80
        // and z from -20 to 0.
        ASSERT_EQ(sloped.size(), 1u);
        const TExtents x = ExtentsMM(sloped[0]);
        EXPECT_NEAR(x.min.y, -100, 1e-6);
        EXPECT_NEAR(x.max.y, -100 + c.f, 1e-6);
        EXPECT_NEAR(x.min.z, -c.f, 1e-6);
        EXPECT_NEAR(x.max.z, 0, 1e-6);
        EXPECT_EQ(lines.size(), 2u);
    } else {
        EXPECT_TRUE(sloped.empty());
        EXPECT_TRUE(lines.empty());
    }
}

// In these cases the chamfer lines follow f alone: all three shapes with f = 20 show two, the one
// with f = 0 shows none. The outline reaches x = -650 and 650, half the 300 mm channel plus 500
// for the missing edge C2 on either side.
TEST_P(BracketConcreteTest, TopViewDrawsTheChamferLinesAndTheBrokenFarEdge) {
    const ChamferCase& c = GetParam();
    TBracketFixture fx(c.cp, c.shape);
    fx.Bracket().SetPhase(c.f);
    TTestView v;
    const TGrafikAdders a = TGrafikAdders::Of(*v);
    TBracketAnbauteil b(fx.tenths);
    b.BuildBetonOben(TPositionGrafik(*fx.p), TBracketFixture::Area(), false, false, a);
    const auto cons = WithSortOrder(v.Doc(), 20);
    ASSERT_EQ(cons.size(), 1u);
    const auto polys = EntitiesOfKind<TLWPolyline_>(cons[0]);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_TRUE(HasPointMM(WorldPointsMM(polys[0]), {650, c.topOutlineY, 0}));
    EXPECT_TRUE(HasPointMM(WorldPointsMM(polys[0]), {-650, c.topOutlineY, 0}));
    const auto lines = EntitiesOfKind<TLine_>(cons[0]);
    ASSERT_EQ(lines.size(), c.linesOnTop ? 2u : 0u);
    // Dividing by kUnit turns entity coordinates back into millimetres. The order of the lines is
    // part of the check: first the edge at y = -100, then the inner line, at y = -80 for f = 20.
    if (c.linesOnTop) {
        EXPECT_NEAR(lines[0]->P1().y / kUnit, -100, 1e-6);
        EXPECT_NEAR(lines[1]->P1().y / kUnit, -100 + c.f, 1e-6);
    }
}

// The section is one outline extruded along the channel, so its corner points are looked up at x =
// -650, the end where the member starts.
TEST_P(BracketConcreteTest, SideViewShowsTheChamferInTheSection) {
    const ChamferCase& c = GetParam();
    TBracketFixture fx(c.cp, c.shape);
    fx.Bracket().SetPhase(c.f);
    TTestView v;
    const TGrafikAdders a = TGrafikAdders::Of(*v);
    TBracketAnbauteil b(fx.tenths);
    b.BuildBetonSeite(TPositionGrafik(*fx.p), TBracketFixture::Area(), false, false, a);
    const auto polys = EntitiesOfKind<TLWPolyline_>(WithSortOrder(v.Doc(), 20)[0]);
    ASSERT_EQ(polys.size(), 1u);
    const std::vector<TPoint3D> pts = WorldPointsMM(polys[0]);
    const bool cut = c.chamfered3D && c.f > 0;
    // With f = 0 both cut points fall onto the corner (-650, -100, 0), which is in the outline, so
    // expecting them to be absent would fail for an uncut member.
    if (c.f > 0) {
        EXPECT_EQ(HasPointMM(pts, {-650, -100, -c.f}), cut);
        EXPECT_EQ(HasPointMM(pts, {-650, -100 + c.f, 0}), cut);
    }
    EXPECT_EQ(HasPointMM(pts, {-650, -100, 0}), !cut) << "the corner of the member";
    // Both edges C2 are missing (500 each) and the channel is 300 long.
    EXPECT_NEAR(polys[0]->Thickness() / kUnit, 1300, 1e-6);
    EXPECT_EQ(polys[0]->PrivateBrush(), "Betonkante");
}

INSTANTIATE_TEST_SUITE_P(
    Chamfer, BracketConcreteTest,
    ::testing::Values(ChamferCase{"GeneralChamfer20", cpGeneralBracket, TBracketShape::General, 20, true, true, 540},
                      ChamferCase{"GeneralChamfer0", cpGeneralBracket, TBracketShape::General, 0, true, false, 540},
                      ChamferCase{"TopOfSlabChamfer20", cpTopOfSlabBracket, TBracketShape::TopOfSlab, 20, true,
                                  true, 540},
                      // The front-face bracket has the edge C1,2: its outline stops at A.oben.
                      ChamferCase{"FrontFaceChamfer20", cpFrontFaceBracket, TBracketShape::FrontFace, 20, false,
                                  true, 500}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST can share the suite name because the parameterised runs are registered under the
// prefix "Chamfer/". It keeps the general shape and f = 20, which is cut in the first case above,
// and takes away only the edge C1,1, so the missing edge alone explains the uncut corner.
TEST(BracketConcreteTest, WithoutTheEdgeC11TheCornerIsNeverCut) {
    TBracketFixture fx(cpGeneralBracket, TBracketShape::General);
    fx.p->Geometry().SetHasC1_1(false);
    fx.Bracket().SetPhase(20);
    EXPECT_FALSE(TBracketAnbauteil::IsChamferedBracket(TPositionGrafik(*fx.p)));
    TTestView v;
    const TGrafikAdders a = TGrafikAdders::Of(*v);
    TBracketAnbauteil b(fx.tenths);
    b.BuildBeton3D(TPositionGrafik(*fx.p), fx.rail, TBracketFixture::Area(), false, false, a);
    EXPECT_TRUE(EntitiesOfKind<TLine_>(WithSortOrder(v.Doc(), 24)[0]).empty());
    const auto polys = EntitiesOfKind<TLWPolyline_>(WithSortOrder(v.Doc(), 20)[0]);
    ASSERT_FALSE(polys.empty());
    // The member continues beyond C1,1: a jagged edge, below y = -100 somewhere, never cut away.
    double minY = 1e9;
    for (const TPoint3D& q : WorldPointsMM(polys[0])) minY = std::min(minY, q.y);
    EXPECT_LE(minY, -100);
}

// ---- the pressure body ----

struct PressureCase {
    const char* name;
    std::vector<TPoint3D> points;  // x, y, sigma
    // Expected entity counts. From two points on, n points give n - 1 sides and n - 1 vertical
    // lines, as the last point is not joined back to the first: four points give 3 and 3. Two
    // points enclose no area and so have no top face, and a single point draws nothing.
    size_t tops, sides, lines;
};

class PressureBodyTest : public ::testing::TestWithParam<PressureCase> {};

TEST_P(PressureBodyTest, FacesJoinConsecutivePointsOnly) {
    const PressureCase& c = GetParam();
    TBracketFixture fx(cpGeneralBracket, TBracketShape::General);
    fx.SetPressurePoints(c.points);
    TTestView v;
    // BuildDruckflaeche gets no construction name, so one is opened beforehand; the faces are then
    // read back from the current construction.
    v->AddConstruction("Druck", "Druckflaeche", 50, true);
    const TGrafikAdders a = TGrafikAdders::Of(*v);
    TBracketAnbauteil b(fx.tenths);
    b.BuildDruckflaeche(TPositionGrafik(*fx.p), fx.Lastlist(), a);
    TUniversalCADObject* con = v.Doc().CurrentConstruction();
    const auto tops = EntitiesOfKind<TLWPolyline_>(con);
    const auto sides = EntitiesOfKind<TSolid_>(con);
    const auto lines = EntitiesOfKind<TLine_>(con);
    EXPECT_EQ(tops.size(), c.tops);
    EXPECT_EQ(sides.size(), c.sides);
    ASSERT_EQ(lines.size(), c.lines);
    for (TLWPolyline_* t : tops) EXPECT_EQ(t->PrivateBrush(), "Druck");
    for (TSolid_* s : sides) EXPECT_EQ(s->PrivateBrush(), "Druck");
    // The plate's middle is x = 0 (X0 -100, b 200); a vertical line rises 100 x sigma at each point
    // but the last.
    for (size_t j = 0; j < lines.size(); ++j) {
        // The lines come in the order of the points. For the first point (-50, -120) with sigma
        // 0.5 the line runs from z = 0 to z = 50 mm.
        EXPECT_POINT(lines[j]->P1(), c.points[j].x * kUnit, c.points[j].y * kUnit, 0, 1e-9);
        EXPECT_POINT(lines[j]->P2(), c.points[j].x * kUnit, c.points[j].y * kUnit, 100 * c.points[j].z * kUnit,
                     1e-9);
    }
    // The first side joins points 0 and 1, so it starts at the smaller x and reaches the height of
    // the larger sigma: 0.5 and 0.8 give a top at 80 mm.
    if (!sides.empty()) {
        const TExtents x = ExtentsMM(sides[0]);
        EXPECT_NEAR(x.min.x, std::min(c.points[0].x, c.points[1].x), 1e-6);
        EXPECT_NEAR(x.max.z, 100 * std::max(c.points[0].z, c.points[1].z), 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Points, PressureBodyTest,
    ::testing::Values(PressureCase{"None", {}, 0, 0, 0}, PressureCase{"One", {{-50, -120, 0.5}}, 0, 0, 0},
                      PressureCase{"Two", {{-50, -120, 0.5}, {50, -120, 0.8}}, 0, 1, 1},
                      PressureCase{"Four",
                                   {{-50, -120, 0.5}, {50, -120, 0.8}, {50, -60, 0.3}, {-50, -60, 0.2}},
                                   1,
                                   3,
                                   3}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- load labels beside the bracket ----

struct LabelCase {
    const char* name;
    // Chooses between DrawLastMass3D and DrawLastMass2D, which place the same kind of label
    // differently.
    bool threeD;
    TLastMassWert kind;
    // Passed to SetBemessungslasten: true for design loads, false for characteristic ones. It
    // changes how many rows of labels stand before the length.
    bool design;
    TPoint3D at;  // mm
    int flag71;
    int colour;
};

// Each case draws one label on a fresh view, so position, attachment and colour can be checked
// without neighbouring labels.
class BracketLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(BracketLabelTest, StandsBesideTheBracketWithItsColour) {
    const LabelCase& c = GetParam();
    TBracketFixture fx(cpGeneralBracket, TBracketShape::General);
    fx.p->Loads().SetBemessungslasten(c.design);
    TTestView v;
    v->AddConstruction("Lastmassketten", "L", 10000, true);
    const TGrafikAdders a = TGrafikAdders::Of(*v);
    TBracketAnbauteil b(fx.tenths);
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    const TLastMass rec{10000, c.kind, 0, 0};
    // The plan labels are placed from this point: the first row stands 30 beyond it at y = 230 and
    // each further row 320 lower, at -90 and -410. The 3D labels start from the front edge
    // instead, at -140 - 30 = -170, and continue at -490 and -810.
    const TPoint3D lastMaxPos{0, 200, 0};
    if (c.threeD)
        b.DrawLastMass3D(rec, "x", TPositionGrafik(*fx.p), fx.Lastlist(), lastMaxPos, mx, mn, a);
    else
        b.DrawLastMass2D(rec, "x", TPositionGrafik(*fx.p), fx.Lastlist(), lastMaxPos, mx, mn, a);
    const auto texts = EntitiesOfKind<TMText_>(v.Doc().CurrentConstruction());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_POINT(texts[0]->P1(), c.at.x * kUnit, c.at.y * kUnit, c.at.z * kUnit, 1e-9);
    EXPECT_EQ(texts[0]->Flag71(), c.flag71);
    EXPECT_EQ(texts[0]->ColIndex(), c.colour);
    // Both corners start inverted, so this holds only if the call has moved the minimum and the
    // maximum.
    EXPECT_LT(mn.x, mx.x) << "the label widens the labels' extents";
}

// Defaults: X0 -100, x1 100, front edge y -140, z1 0, no strip; bolts at -75 and 75.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BracketLabelTest,
    ::testing::Values(LabelCase{"ThreeDNq", true, lwNq, true, {-2, -170, 0}, 9, 20},
                      LabelCase{"ThreeDLengthDesign", true, lwL, true, {20, -490, 0}, 9, 7},
                      // Characteristic loads stack two rows: the length label moves twice as far.
                      LabelCase{"ThreeDNqCharacteristic", true, lwNq, false, {-2, -170, 0}, 9, 20},
                      LabelCase{"ThreeDLengthCharacteristic", true, lwL, false, {20, -810, 0}, 9, 7},
                      LabelCase{"ThreeDVqIsColour94", true, lwVq, true, {42, -170, 0}, 9, 94},
                      LabelCase{"ThreeDVg", true, lwVg, false, {42, -490, 0}, 9, 150},
                      LabelCase{"PlanNgCharacteristic", false, lwNg, false, {-22, -90, 0}, 4, 20},
                      LabelCase{"PlanNgDesign", false, lwNg, true, {-22, 230, 0}, 4, 20},
                      LabelCase{"PlanVdDesign", false, lwVd, true, {22, -90, 0}, 4, 150},
                      LabelCase{"PlanVqCharacteristic", false, lwVq, false, {22, -410, 0}, 4, 94},
                      LabelCase{"PlanLength", false, lwL, true, {0, 230, 0}, 4, 7}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace bracket_anbauteil_test
