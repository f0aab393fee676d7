// The general bracket on built entities, started from the input's defaults on a 300 mm channel
// (plate x -100..100, y -140..30, load point (0, -65, 10)): the plate section with and without the
// pressure strip, the arrows and moment arrows with their signs, the tolerance markers, the result
// view at the bracket's or the governing load position's place, and the chains and labels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BracketKinds.h"
#include "BracketTestSupport.h"
#include "CADFace.h"
#include "CADLine.h"
#include "CADMText.h"
#include "Circle.h"
#include "GLConversions.h"
#include "RoundArrow.h"
#include "VectorMath.h"

namespace general_bracket_test {

namespace {

// Sets the strip flag first and then brings the strip height in line with it. The fixture is
// changed in place and the same reference comes back, so call this before building any geometry
// from it.
TBracketFixture& WithStrip(TBracketFixture& fx) {
    fx.p->Loads().SetDruckleiste(true);
    UpdatePressureStripHeight(*fx.p);
    return fx;
}

// ---- slot 1: the plate ----

struct PlateCase {
    // Becomes the suffix of the test name. Googletest accepts letters, digits and underscores
    // there, and each name has to be unique within its suite.
    const char* name;
    bool strip;
    // Expected vertex count of the section, the same for the body and for its edge polyline.
    int points;
    // Expected z of the plate's underside at the front edge y -140: 0 without the strip, 5 on it.
    // The top lies at hp + 10.
    double hp;
};

// Holds no state of its own; it binds the case struct as the parameter type that TEST_P reads
// through GetParam.
class GeneralBracketPlateTest : public ::testing::TestWithParam<PlateCase> {};

// The section polyline lies in the plane x = -100, and its thickness carries it along the channel.
// The vertices therefore prove the profile, while the extents further down prove the width.
TEST_P(GeneralBracketPlateTest, SectionAtTheLeftEdgeExtrudedAlongTheChannel) {
    const PlateCase& c = GetParam();
    TBracketFixture fx(cpGeneralBracket, TBracketShape::General);
    if (c.strip) WithStrip(fx);
    TTestView v;
    // The polylines are read back from the current construction, so one has to be opened before
    // the build.
    v->AddConstruction("Anbauteile", "Anbauteil1", 50, true);
    const TGrafikAdders a = TGrafikAdders::Of(*v);
    TGeneralBracket b(fx.tenths);
    b.BuildAnbauteil(TPositionGrafik(*fx.p), fx.rail, fx.Lastlist(), a);
    const auto polys = EntitiesOfKind<TLWPolyline_>(v.Doc().CurrentConstruction());
    // An ASSERT rather than an EXPECT, because the two entities are picked by index next; the body
    // is expected before its edges.
    ASSERT_EQ(polys.size(), 2u) << "the body and its edges";
    TLWPolyline_* body = polys[0];
    TLWPolyline_* edges = polys[1];
    EXPECT_EQ(body->VertexList().Count(), c.points);
    EXPECT_EQ(edges->VertexList().Count(), c.points);
    EXPECT_EQ(body->ColIndex(), 3);
    EXPECT_EQ(body->QZFlag(), 7);
    EXPECT_EQ(body->PrivateBrush(), "Anbauteil");
    EXPECT_EQ(edges->ColIndex(), 7);
    EXPECT_TRUE(edges->PrivateBrush().empty());
    EXPECT_NEAR(body->Thickness() / kUnit, 200, 1e-6);
    // The edge outline stands 0.05 proud of the body at both ends of the extrusion: 200 + 2 * 0.05
    // = 200.1. The vertex checks at the end show the same 0.05 within the section.
    EXPECT_NEAR(edges->Thickness() / kUnit, 200.1, 1e-6);

    const std::vector<TPoint3D> pts = WorldPointsMM(body);
    for (const TPoint3D& q : pts) EXPECT_NEAR(q.x, -100, 1e-6);
    // The plate stands on the strip (or the concrete) and is 10 thick.
    EXPECT_TRUE(HasPointMM(pts, {-100, 30, 0}));
    // The rear corner stays at z 0 in both cases, but the front corner rises with the strip, so
    // its height comes from the case.
    EXPECT_TRUE(HasPointMM(pts, {-100, -140, c.hp}));
    EXPECT_TRUE(HasPointMM(pts, {-100, -140, c.hp + 10}));
    EXPECT_TRUE(HasPointMM(pts, {-100, 30, c.hp + 10}));
    // With the strip the outline runs along y and z through (30, 0), (-36, 0), (-36, 5), (-70, 5),
    // (-70, 0), (-90, 0), (-90, 5), (-140, 5), (-140, 15) and (30, 15). These are the four corners
    // checked above plus the six below, which gives the 10 points of the case.
    if (c.strip) {
        // The rear foot from 36 in front of the channel axis, the strip from cp - C11 = -90 to -70.
        for (const TPoint3D& q : {TPoint3D{-100, -36, 0}, TPoint3D{-100, -36, 5}, TPoint3D{-100, -70, 5},
                                  TPoint3D{-100, -70, 0}, TPoint3D{-100, -90, 0}, TPoint3D{-100, -90, 5}})
            EXPECT_TRUE(HasPointMM(pts, q)) << q.y << " " << q.z;
    }
    // The extents include the extrusion: from the section plane at -100, a thickness of 200 ends
    // at 100.
    const TExtents x = ExtentsMM(body);
    EXPECT_NEAR(x.min.x, -100, 1e-6);
    EXPECT_NEAR(x.max.x, 100, 1e-6);
    const std::vector<TPoint3D> e = WorldPointsMM(edges);
    // Each corner moves outwards by 0.05, so the rear lower one goes from (-100, 30, 0) to
    // (-100.05, 30.05, -0.05).
    EXPECT_TRUE(HasPointMM(e, {-100.05, 30.05, -0.05}));
    EXPECT_TRUE(HasPointMM(e, {-100.05, -140.05, c.hp + 10.05}));
}

INSTANTIATE_TEST_SUITE_P(Strip, GeneralBracketPlateTest,
                         ::testing::Values(PlateCase{"WithoutPressureStrip", false, 4, 0},
                                           PlateCase{"OnAPressureStrip", true, 10, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- slot 3: loads ----

struct TArrowCall {
    // Start point and direction as handed to the arrow adder. The sign of a load shows up in
    // Length, not in D.
    TPoint3D P, D;
    int Length, Colour;
};
struct TMarkerCall {
    // The marker runs from P1 to P2; dP2 is the third point argument, checked against the
    // auxiliary line function that Draw installs.
    TPoint3D P1, P2, dP2;
    int Colour;
};

// The load operation drawn into a view, with the design view's arrow and marker adders recorded.
struct TLoadDrawing {
    TTestView v;
    // Arrows and markers end up in these lists and not in the document. Constructions are recorded
    // in opened and also created in the view.
    std::vector<TArrowCall> arrows;
    std::vector<TMarkerCall> markers;
    std::vector<std::pair<std::string, int32_t>> opened;

    // Copies the view's adders and replaces some of them before running the load operation. The
    // lambdas refer to locals of this method and to this object, so the changed adders must not be
    // kept beyond the call.
    void Draw(TBracketFixture& fx, const TGenericDoubleList& Lastlist) {
        // Opened directly on the view, past the recording adder, which is why this construction
        // does not appear in opened.
        v->AddConstruction("Lasten", "Lasten", 10, true);
        // Kept apart from the changed copy so that the NewCon lambda can forward to the original;
        // calling a.NewCon from there would call itself.
        const TGrafikAdders view = TGrafikAdders::Of(*v);
        TGrafikAdders a = view;
        a.NewCon = [&](const std::string& g, const std::string& n, int32_t so, bool s) {
            opened.emplace_back(n, so);
            return view.NewCon(g, n, so, s);
        };
        a.AddPfeil = [&](const TPoint3D& P, const TPoint3D& D, int L, int col) {
            arrows.push_back({P, D, L, col});
        };
        a.AddLastToleranz = [&](const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& d, int col) {
            markers.push_back({P1, P2, d, col});
        };
        // Returns seven times the direction it is given. An expected dP2 of (0, 0, 7) thus shows
        // that the operation asked for the direction (0, 0, 1) and passed the answer on, not the
        // bare unit vector.
        a.GetMaszHilfslinie = [](const TPoint3D& dir) { return TPoint3D{dir.x * 7, dir.y * 7, dir.z * 7}; };
        TGeneralBracket b(fx.tenths);
        b.BuildLasten(TPositionGrafik(*fx.p), fx.rail, Lastlist, a);
    }
};

// The loads to set and the signed arrow length expected for each. A load of zero counts as
// positive and gives 100.
struct SignCase {
    const char* name;
    double N, Vy, Vz;
    int lN, lVy, lVz;
};

class GeneralBracketArrowTest : public ::testing::TestWithParam<SignCase> {};

// Start points and directions are fixed in the expectations, whatever the case. A negative load
// may change nothing but the sign of the length, and -0.01 is already enough for that.
TEST_P(GeneralBracketArrowTest, ArrowsAre100LongOverTheSameSegmentWhateverTheSign) {
    const SignCase& c = GetParam();
    TBracketFixture fx(cpGeneralBracket, TBracketShape::General);
    fx.Bracket().SetN(c.N);
    fx.Bracket().SetVy(c.Vy);
    fx.Bracket().SetVz(c.Vz);
    TLoadDrawing d;
    d.Draw(fx, fx.Lastlist());
    ASSERT_EQ(d.arrows.size(), 3u);
    // Tension between 130 and 30 above the load point (0, -65, 10); shear 30 beside it.
    EXPECT_POINT(d.arrows[0].P, 0, -65, 140, 1e-9);
    // From z 140 the arrow points down over its length of 100 and ends at z 40, which is 30 above
    // the load point at z 10.
    EXPECT_POINT(d.arrows[0].D, 0, 0, -1, 0);
    EXPECT_EQ(d.arrows[0].Length, c.lN);
    EXPECT_EQ(d.arrows[0].Colour, 20);
    EXPECT_POINT(d.arrows[1].P, 0, -95, 10, 1e-9);
    EXPECT_POINT(d.arrows[1].D, 0, -1, 0, 0);
    // The arrows come in the order N, Vz, Vy, which differs from the order of the fields in the
    // case struct.
    EXPECT_EQ(d.arrows[1].Length, c.lVz);
    EXPECT_EQ(d.arrows[1].Colour, 150);
    EXPECT_POINT(d.arrows[2].P, 30, -65, 10, 1e-9);
    EXPECT_POINT(d.arrows[2].D, 1, 0, 0, 0);
    EXPECT_EQ(d.arrows[2].Length, c.lVy);
    EXPECT_EQ(d.arrows[2].Colour, 94);
}

INSTANTIATE_TEST_SUITE_P(Signs, GeneralBracketArrowTest,
                         ::testing::Values(SignCase{"Zero", 0, 0, 0, 100, 100, 100},
                                           SignCase{"Positive", 5, 3, 2000, 100, 100, 100},
                                           SignCase{"Negative", -5, -3, -0.01, -100, -100, -100}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses moments of mixed sign and checks the round arrows' axis, centre and angles. It also fixes
// the order in which the load constructions are opened.
TEST(GeneralBracketLoadsTest, MomentArrowsTurnOverAboutTheirOwnCentre) {
    TBracketFixture fx(cpGeneralBracket, TBracketShape::General);
    fx.Bracket().SetMx(-1);
    fx.Bracket().SetMy(2);
    fx.Bracket().SetMz(-3);
    TLoadDrawing d;
    d.Draw(fx, fx.Lastlist());
    // The name contains a space before the digit and has to match exactly. This is the third
    // construction opened, with sort order 20001.
    TUniversalCADObject* shear = ConstructionNamed(d.v.Doc(), "LastenQuer_ 1");
    const auto round = EntitiesOfKind<TRoundArrow_>(shear);
    ASSERT_EQ(round.size(), 3u) << "the moment arrows sit with the shear arrow along the channel";
    // Measured from the load point (0, -65, 10), the centres lie 110 above it, 120 beside it in x
    // and 95 in front of it in y (-65 - 95 = -160). The colours pair each moment with the force
    // drawn along the same axis.
    struct {
        TPoint3D extr, centre;
        double start, end;
        int colour;
    } expected[3] = {{{0, 0, -1}, {0, -65, 120}, 180, 90, 20},
                     {{1, 0, 0}, {120, -65, 10}, 0, 150, 94},
                     {{0, -1, 0}, {0, -160, 10}, 0, 150, 150}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_POINT(round[i]->Extrusion(), expected[i].extr.x, expected[i].extr.y, expected[i].extr.z, 1e-12);
        // The arrow stores its centre in the object coordinate system given by its extrusion. The
        // point is turned back into world coordinates first, since the stored numbers differ from
        // the world ones for axes other than +z.
        TPoint3DList c;
        c.Add(round[i]->P1());
        c.FromOcsToWcs(round[i]->Extrusion());
        EXPECT_POINT(c.GetItem(0), expected[i].centre.x * kUnit, expected[i].centre.y * kUnit,
                     expected[i].centre.z * kUnit, 1e-6);
        EXPECT_EQ(round[i]->SchaftStartAngle(), expected[i].start);
        EXPECT_EQ(round[i]->SchaftEndAngle(), expected[i].end);
        EXPECT_EQ(round[i]->ColIndex(), expected[i].colour);
    }
    // Constructions in drawing order; the auxiliary lines cross at the load point, dashed.
    const std::vector<std::pair<std::string, int32_t>> opened{{"LastenZug_ 0", 20000},      {"LastenQuer_ 0", 20000},
                                                              {"LastenQuer_ 1", 20001},     {"LastenZug_Toleranz", 13},
                                                              {"LastenQuer_Toleranz", 13}, {"Hilfslinien", 14}};
    // One comparison covers the names, the sort orders and the sequence, so a construction that is
    // added, dropped or moved shows up here.
    EXPECT_EQ(d.opened, opened);
    const auto aux = EntitiesOfKind<TLine_>(ConstructionNamed(d.v.Doc(), "Hilfslinien"));
    ASSERT_EQ(aux.size(), 3u);
    for (TLine_* l : aux) {
        // The midpoint is the load point (0, -65, 10) at a tenth of its millimetre values, with z
        // raised by 0.005.
        EXPECT_POINT(CADUtilities::MidPoint3D(l->P1(), l->P2()), 0, -6.5, 1.005, 1e-9);
        EXPECT_EQ(l->LinetypeID(), 1);
        EXPECT_DOUBLE_EQ(l->LineTypeScale(), 0.1);
    }
}

// ---- tolerance markers ----

struct MarkerCase {
    const char* name;
    bool shift;
    // The overhang shortens the usable range at both channel ends: with 25 it runs to 150 - 25 =
    // 125.
    double tolerance, ueberstand;
    TGenericDoubleList lastlist;
    // One pair for each side of the channel, from the outer bolt outwards. The shear markers are
    // expected over the same x ranges, so they have no field of their own.
    std::vector<std::pair<double, double>> tension;  // x from, x to
};

class GeneralBracketMarkerTest : public ::testing::TestWithParam<MarkerCase> {};

// Sets overhang, shift and tolerance on the fixture but hands the load positions directly to the
// operation, so the cases can place the bolts without changing the bracket.
TEST_P(GeneralBracketMarkerTest, MarkersReachFromTheOuterBoltsToTheUsableRange) {
    const MarkerCase& c = GetParam();
    TBracketFixture fx(cpGeneralBracket, TBracketShape::General);
    fx.rail->EU()->SetSchienenueberstand(c.ueberstand);
    fx.p->Loads().SetVerschiebebereich(c.shift);
    dynamic_cast<TLoadBracket*>(fx.p->Loads().LoadList())->SetToleranz(c.tolerance);
    TLoadDrawing d;
    d.Draw(fx, c.lastlist);
    // Tension and shear each get one marker for every pair; an empty list means that no marker may
    // be drawn.
    ASSERT_EQ(d.markers.size(), 2 * c.tension.size());
    for (size_t i = 0; i < c.tension.size(); ++i) {
        const TMarkerCall& n = d.markers[i];
        // The tension markers come first and the shear markers after them. With two sides, entries
        // 0 and 1 are tension, 2 and 3 are shear.
        const TMarkerCall& v = d.markers[i + c.tension.size()];
        EXPECT_POINT(n.P1, c.tension[i].first, 0, 60, 1e-9);
        EXPECT_POINT(n.P2, c.tension[i].second, 0, 60, 1e-9);
        EXPECT_POINT(n.dP2, 0, 0, 7, 0);
        EXPECT_EQ(n.Colour, 20);
        EXPECT_POINT(v.P1, c.tension[i].first, -60, 60, 1e-9);
        EXPECT_POINT(v.P2, c.tension[i].second, -60, 60, 1e-9);
        EXPECT_POINT(v.dP2, 0, -7, 0, 0);
        EXPECT_EQ(v.Colour, 150);
    }
    EXPECT_EQ(d.arrows.size(), 3u) << "the arrows are drawn with or without markers";
}

// Channel -150..150; the default bolts stand at -75 and 75.
INSTANTIATE_TEST_SUITE_P(
    Ranges, GeneralBracketMarkerTest,
    ::testing::Values(MarkerCase{"ShiftOffReachesTheEnds", false, 50, 25, {-75, 75}, {{-75, -125}, {75, 125}}},
                      MarkerCase{"ShiftOnReachesTheTolerance", true, 30, 10, {-75, 75}, {{-75, -105}, {75, 105}}},
                      MarkerCase{"ShiftOnNeverBeyondTheEnds", true, 50, 40, {-75, 75}, {{-75, -110}, {75, 110}}},
                      MarkerCase{"BoltsAtTheEndsHaveNone", false, 0, 25, {-125, 125}, {}},
                      MarkerCase{"NoLoadPointsNoMarkers", true, 50, 25, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- slot 2: the result view ----

struct ResultCase {
    const char* name;
    TGenericDoubleList lastlist;
    // The x and y values count from the plate's centre in x and from the channel axis in y. The
    // third value is handed to the fixture but not compared with the drawing.
    std::vector<TPoint3D> pressure;
    // Expected left edge of the plate in mm, 25 before the first load position: -75 - 25 = -100,
    // and -25 - 25 = -50 for the moved case.
    double X0;
    // Whether a second polyline is expected for the pressure zone. The four corner points span
    // one; two points or three on a line do not.
    bool zone;
};

class GeneralBracketResultTest : public ::testing::TestWithParam<ResultCase> {};

// The result view places the plate by the load positions passed in, not by the bracket's own
// place, so plate, bolts and pressure points have to move together.
TEST_P(GeneralBracketResultTest, PlateBoltsAndPressurePointsStandAtX0) {
    const ResultCase& c = GetParam();
    TBracketFixture fx(cpGeneralBracket, TBracketShape::General);
    fx.SetPressurePoints(c.pressure);
    TTestView v;
    v->AddConstruction("Anbauteile", "Anbauteil1", 50, true);
    const TGrafikAdders a = TGrafikAdders::Of(*v);
    TGeneralBracket b(fx.tenths);
    b.BuildAnbauteilErgebnis(TPositionGrafik(*fx.p), fx.rail, c.lastlist, a);
    TUniversalCADObject* con = v.Doc().CurrentConstruction();

    const auto polys = EntitiesOfKind<TLWPolyline_>(con);
    ASSERT_EQ(polys.size(), c.zone ? 2u : 1u);
    EXPECT_EQ(polys[0]->ColIndex(), 9);
    const TExtents plate = ExtentsMM(polys[0]);
    EXPECT_NEAR(plate.min.x, c.X0, 1e-6);
    EXPECT_NEAR(plate.max.x, c.X0 + 200, 1e-6);
    EXPECT_NEAR(plate.min.y, -140, 1e-6);
    EXPECT_NEAR(plate.max.y, 30, 1e-6);
    if (c.zone) EXPECT_EQ(polys[1]->ColIndex(), 253);

    std::vector<TCircle_*> dots, outer, inner;
    // Circles are told apart by their radius in drawing units, and other radii are passed over.
    // Each list keeps the drawing order, which the index comparisons below rely on.
    for (TCircle_* ci : EntitiesOfKind<TCircle_>(con)) {
        if (std::abs(ci->Radius() - 0.08) < 1e-9) dots.push_back(ci);
        if (std::abs(ci->Radius() - 1.2) < 1e-9) outer.push_back(ci);
        if (std::abs(ci->Radius() - 1.16) < 1e-9) inner.push_back(ci);
    }
    ASSERT_EQ(dots.size(), c.pressure.size());
    // In the moved case the first point has x -50, so its dot stands at -50 + 100 - 50 = 0; with
    // the plate at -100 the same point stands at -50.
    for (size_t j = 0; j < dots.size(); ++j)
        EXPECT_POINT(dots[j]->P1(), (c.X0 + 100 + c.pressure[j].x) * kUnit, c.pressure[j].y * kUnit, 0.2, 1e-9);
    ASSERT_EQ(outer.size(), 2u);
    ASSERT_EQ(inner.size(), 2u);
    // The bolts stand 25 and 175 from the left edge. For X0 = -50 this gives -25 and 125, exactly
    // the load positions of that case.
    EXPECT_POINT(outer[0]->P1(), (c.X0 + 25) * kUnit, 0, 0.4, 1e-9);
    EXPECT_POINT(outer[1]->P1(), (c.X0 + 175) * kUnit, 0, 0.4, 1e-9);
    EXPECT_EQ(inner[0]->ColIndex(), 252);
    EXPECT_EQ(inner[1]->Segments(), 128);
}

INSTANTIATE_TEST_SUITE_P(
    Places, GeneralBracketResultTest,
    ::testing::Values(ResultCase{"TwoPointsNoZone", {-75, 75}, {{-50, -120, 0.5}, {50, -120, 0.4}}, -100, false},
                      ResultCase{"MovedByTheGoverningPosition",
                                 {-25, 125},
                                 {{-50, -120, 0.5}, {50, -120, 0.4}, {50, -60, 0.1}, {-50, -60, 0.2}},
                                 -50,
                                 true},
                      // Three points on one line have no plane: dots only.
                      ResultCase{"CollinearPointsNoZone",
                                 {-75, 75},
                                 {{-50, -120, 0.5}, {0, -120, 0.4}, {50, -120, 0.1}},
                                 -100,
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// Collects the dashed lines in drawing order: the rear foot at -36, the strip's edges at -90 and
// -70, then the channel flanks at -20 and 20 with a coarser pattern.
TEST(GeneralBracketResultTest, PressureStripAndChannelFlanksAreDashed) {
    TBracketFixture fx(cpGeneralBracket, TBracketShape::General);
    WithStrip(fx);
    TTestView v;
    v->AddConstruction("Anbauteile", "Anbauteil1", 50, true);
    const TGrafikAdders a = TGrafikAdders::Of(*v);
    TGeneralBracket b(fx.tenths);
    b.BuildAnbauteilErgebnis(TPositionGrafik(*fx.p), fx.rail, fx.Lastlist(), a);
    std::vector<std::pair<double, double>> dashed;  // y (mm), scale
    // Rounded to whole millimetres because the pairs are compared with exact equality, and
    // dividing by the unit can leave a tiny remainder.
    for (TLine_* l : EntitiesOfKind<TLine_>(v.Doc().CurrentConstruction()))
        if (l->LinetypeID() == 1) dashed.emplace_back(std::round(l->P1().y / kUnit), l->LineTypeScale());
    const std::vector<std::pair<double, double>> expected{{-36, 0.03}, {-90, 0.03}, {-70, 0.03}, {-20, 0.05}, {20, 0.05}};
    EXPECT_EQ(dashed, expected);
}

// A stored bracket without bolts (the input never leaves one): the plate stands where its start
// puts it and no bolt is drawn or numbered.
TEST(GeneralBracketResultTest, WithoutBoltsThePlateStandsAtItsStart) {
    TBracketFixture fx(cpGeneralBracket, TBracketShape::General);
    // The start counts from the channel's left end: -150 + 80 = -70, the plate edge expected
    // below.
    fx.Bracket().SetstartX(80);
    fx.Bracket().BracketScrewPositions()->Clear();
    // Makes sure that clearing the bolts has really emptied the load list; otherwise the case
    // would not test what it is meant to.
    ASSERT_TRUE(fx.Lastlist().empty());
    TTestView v;
    v->AddConstruction("Anbauteile", "Anbauteil1", 50, true);
    const TGrafikAdders a = TGrafikAdders::Of(*v);
    TGeneralBracket b(fx.tenths);
    b.BuildAnbauteil(TPositionGrafik(*fx.p), fx.rail, {}, a);
    // Draws into the same construction as the call before, so the polylines pile up: 0 is the
    // body, 1 its edges and 2 the plate of the result view.
    b.BuildAnbauteilErgebnis(TPositionGrafik(*fx.p), fx.rail, {}, a);
    const auto polys = EntitiesOfKind<TLWPolyline_>(v.Doc().CurrentConstruction());
    ASSERT_GE(polys.size(), 3u);
    // The edges at index 1 are left out, since their outline starts 0.05 further left than the
    // plate.
    for (TLWPolyline_* poly : {polys[0], polys[2]}) EXPECT_NEAR(ExtentsMM(poly).min.x, -70, 1e-6);
    EXPECT_TRUE(EntitiesOfKind<TCircle_>(v.Doc().CurrentConstruction()).empty());
}

// ---- slots 4 to 6: chains and labels ----

struct TChainRec {
    // A record begins with the name and sort order of a construction; the chain and its text are
    // filled in by later calls.
    std::string construction;
    int32_t sortOrder = 0;
    TPoint3D p1{}, p2{}, dir{};
    double off1 = 0, off2 = 0;
    std::string text;
    int flag71 = 0;
};

// Chains recorded instead of drawn; texts and bolt numbers recorded with them.
struct TChainRecorder {
    // A chain or text belongs to the construction opened last, so the adders below write to the
    // last record. They need NewCon to have run before them, and a second chain in the same
    // construction overwrites the first.
    std::vector<TChainRec> calls;
    std::vector<std::pair<std::string, TPoint3D>> numbers;
    // The adders capture this recorder's address. Copies of them, including those handed out by
    // Adders, work only while the recorder lives, and a copied recorder would still write into the
    // one it was copied from.
    TNewConstruction NewCon = [this](const std::string&, const std::string& c, int32_t so, bool) {
        calls.push_back({.construction = c, .sortOrder = so});
        return nullptr;
    };
    TAddMassKetteFunc Kette = [this](const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& d, TMassTextAnchorMode,
                                     double o1, double o2) {
        calls.back().p1 = p1;
        calls.back().p2 = p2;
        calls.back().dir = d;
        calls.back().off1 = o1;
        calls.back().off2 = o2;
        return TPoint3D{};
    };
    TAddMassTextFunc Text = [this](const TPoint3D&, const std::string& s, int f) {
        calls.back().text = s;
        calls.back().flag71 = f;
        return nullptr;
    };
    // Keeps just the text and its position; direction, colour and sizes are dropped.
    TAddTextFunc Number = [this](const std::string& s, const TPoint3D& p, const TPoint3D&, int, double, double) {
        numbers.emplace_back(s, p);
        return nullptr;
    };
    // The recording adders, with the view's text height.
    TGrafikAdders Adders(const TGetMassTextHeight& TextHeight) const {
        // Sets only the adders that the chain operations are checked through, and leaves the
        // others as a default TGrafikAdders has them.
        TGrafikAdders a;
        a.NewCon = NewCon;
        a.AddMassKette = Kette;
        a.AddMassText = Text;
        a.AddText = Number;
        a.MassTextHeight = TextHeight;
        return a;
    }
    // Returns the first record with that name, or nullptr if there is none. The pointer leads into
    // the vector and may dangle once another construction is recorded, so look records up after
    // the build.
    const TChainRec* Find(const std::string& c) const {
        for (const TChainRec& r : calls)
            if (r.construction == c) return &r;
        return nullptr;
    }
};

// Fixes the sequence and sort orders of the top view's chains, then checks end points, texts and
// flags of selected ones.
TEST(GeneralBracketChainsTest, TopViewChainsInOrderWithTheirClickCodes) {
    TBracketFixture fx(cpGeneralBracket, TBracketShape::General);
    // Switches on one concrete edge and leaves the other alone, so exactly one concrete chain is
    // expected. The chamfer set next adds the last chain, "fase".
    fx.p->Geometry().SetHasC2_1(true);
    fx.Bracket().SetPhase(20);
    TChainRecorder r;
    TGeneralBracket b(fx.tenths);
    const double TH = 40;
    b.BuildMassketten2dOben({TPositionGrafik(*fx.p), fx.rail, {smLasten, smBeton}, fx.Lastlist(), false,
                             TBracketFixture::Area(), 12, false, r.Adders([&] { return TH; })});
    std::vector<std::pair<std::string, int32_t>> order;
    for (const TChainRec& c : r.calls) order.emplace_back(c.construction, c.sortOrder);
    const std::vector<std::pair<std::string, int32_t>> expected{
        {"Massketten_Beton_C21", 108}, {"startx", 123}, {"b", 118},    {"x1", 119},
        {"y1", 120},                   {"ue", 114},     {"d - ue", 115}, {"fase", 26}};
    EXPECT_EQ(order, expected) << "C2,2 is not an edge here; no concrete thickness chain in the top view";

    const TChainRec* startx = r.Find("startx");
    ASSERT_NE(startx, nullptr);
    EXPECT_POINT(startx->p1, -150, 0, 10, 0);
    // From the channel's end at -150 to the plate's left edge at -100, hence the text of 50 mm.
    EXPECT_POINT(startx->p2, -100, 30, 10, 0);
    EXPECT_EQ(startx->off1, 180) << "past the rear edge";
    EXPECT_EQ(startx->text, "50 mm");
    // y1 75 and Ue 30 against the text height 40.
    EXPECT_EQ(r.Find("y1")->flag71, 4);
    EXPECT_EQ(r.Find("ue")->flag71, 9);
    // The plate is 170 deep, from -140 to 30; less the 30 behind the channel axis this leaves 140.
    EXPECT_EQ(r.Find("d - ue")->text, "140 mm");
    EXPECT_EQ(r.Find("b")->flag71, 7);
    const TChainRec* fase = r.Find("fase");
    EXPECT_POINT(fase->p1, -650, -80, 0, 0);  // (SL - C21, Phase - C11) with C21 500
    EXPECT_EQ(fase->text, "20 mm");
    ASSERT_EQ(r.numbers.size(), 2u);
    EXPECT_EQ(r.numbers[0].first, "1");
    // The number stands at the bolt's x, 22 in front of the channel axis and 1 above the plate's
    // top at z 10.
    EXPECT_POINT(r.numbers[0].second, -75, -22, 11, 0);
    EXPECT_EQ(r.numbers[1].first, "2");
    EXPECT_POINT(r.numbers[1].second, 75, -22, 11, 0);
}

// The chamfer is set here as well, so its missing chain comes from the result view and not from
// the input. The flag just before the adders selects that view.
TEST(GeneralBracketChainsTest, ResultViewHasNoPositionChainAndNoChamferChain) {
    TBracketFixture fx(cpGeneralBracket, TBracketShape::General);
    fx.Bracket().SetPhase(20);
    TChainRecorder r;
    TGeneralBracket b(fx.tenths);
    b.BuildMassketten2dOben({TPositionGrafik(*fx.p), fx.rail, {smLasten, smBeton}, fx.Lastlist(), false,
                             TBracketFixture::Area(), 12, true, r.Adders([] { return 40.0; })});
    EXPECT_EQ(r.Find("startx"), nullptr);
    EXPECT_EQ(r.Find("fase"), nullptr);
    EXPECT_EQ(r.Find("b")->flag71, 8);
}

// A value equal to the text height: the top view asks for more (>), the 3D view for as much (>=).
TEST(GeneralBracketChainsTest, TextHeightThresholdDiffersBetweenTopAnd3DView) {
    TBracketFixture fx(cpGeneralBracket, TBracketShape::General);
    TGeneralBracket b(fx.tenths);
    // Two recorders, because both views open a construction called "ue" and Find would return the
    // first one in a shared list.
    TChainRecorder top, three;
    const auto th = [] { return 30.0; };  // Ue is 30
    b.BuildMassketten2dOben({TPositionGrafik(*fx.p), fx.rail, {smLasten}, fx.Lastlist(), false,
                             TBracketFixture::Area(), 12, false, top.Adders(th)});
    b.BuildMassketten3d({TPositionGrafik(*fx.p), fx.rail, {smLasten}, fx.Lastlist(), false,
                         TBracketFixture::Area(), 12, false, three.Adders(th)});
    // 30 > 30 fails, so the top view gives the same 9 as with a text height of 40; 30 >= 30 holds,
    // so the 3D view takes its other branch.
    EXPECT_EQ(top.Find("ue")->flag71, 9);
    EXPECT_EQ(three.Find("ue")->flag71, 6);
}

TEST(GeneralBracketChainsTest, PressureStripChainsIn3DShowTheirValues) {
    TBracketFixture fx(cpGeneralBracket, TBracketShape::General);
    WithStrip(fx);
    TChainRecorder r;
    TGeneralBracket b(fx.tenths);
    // The text height of 20 equals the strip's width on purpose, which puts bp right on the
    // threshold while cp at 10 falls below it.
    b.BuildMassketten3d({TPositionGrafik(*fx.p), fx.rail, {smLasten}, fx.Lastlist(), false,
                         TBracketFixture::Area(), 12, false, r.Adders([] { return 20.0; })});
    const TChainRec* bp = r.Find("bp");
    ASSERT_NE(bp, nullptr);
    EXPECT_EQ(bp->sortOrder, 131);
    EXPECT_EQ(bp->text, "20 mm");
    EXPECT_EQ(bp->flag71, 4) << "bp 20 is as high as the text";
    // At the plate's right edge x 100, over the strip's width from -90 to -70. The height of 15 is
    // the strip's 5 plus the plate's 10.
    EXPECT_POINT(bp->p1, 100, -90, 15, 0);
    EXPECT_POINT(bp->p2, 100, -70, 15, 0);
    const TChainRec* cp = r.Find("cp");
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->text, "10 mm");
    EXPECT_EQ(cp->flag71, 1);
    // With the strip the y1 chain leans up.
    const TChainRec* y1 = r.Find("y1");
    // Equal parts in x and z with length 1, so the chain leans at 45 degrees.
    EXPECT_NEAR(y1->dir.x, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(y1->dir.z, std::sqrt(0.5), 1e-12);
    EXPECT_EQ(y1->flag71, 5);
    EXPECT_EQ(r.numbers.size(), 2u);
}

struct SideLabelCase {
    const char* name;
    bool design;
};

class GeneralBracketSideLabelTest : public ::testing::TestWithParam<SideLabelCase> {};

// Draws into a real view instead of the recorder, because the finished text entities with their
// format prefix and colour are checked.
TEST_P(GeneralBracketSideLabelTest, LabelsNameTheLoadsInTheChannelsAxes) {
    TBracketFixture fx(cpGeneralBracket, TBracketShape::General);
    fx.p->Loads().SetBemessungslasten(GetParam().design);
    TTestView v;
    const TGrafikAdders a = TGrafikAdders::Of(*v);
    TGeneralBracket b(fx.tenths);
    b.BuildMassketten2dSeite({TPositionGrafik(*fx.p), fx.rail, {smLasten}, fx.Lastlist(), false,
                              TBracketFixture::Area(), 12, false, a});
    // Constructions carry the bracket's axis names, texts the channel's: x becomes z, y becomes x
    // and z becomes y. So "Mx" shows Mzd and "Vy" shows Vxd. The sort orders follow forces before
    // moments, not the order of this table.
    const struct {
        const char* construction;
        int32_t so;
        const char* text;
        int colour;
    } labels[] = {{"N", 125, "Nd", 20},   {"Mx", 128, "Mzd", 20}, {"Vy", 127, "Vxd", 94},
                  {"My", 129, "Mxd", 94}, {"Vz", 126, "Vyd", 150}, {"Mz", 130, "Myd", 150}};
    for (const auto& l : labels) {
        SCOPED_TRACE(l.construction);
        TUniversalCADObject* c = ConstructionNamed(v.Doc(), l.construction);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->SortOrder, l.so);
        const auto texts = EntitiesOfKind<TMText_>(c);
        ASSERT_EQ(texts.size(), 1u);
        // The comparison is exact, so the MTEXT font code in front of the label has to match as
        // well.
        EXPECT_EQ(texts[0]->TextStr(), std::string("\\fArial|b0|i0|c0|p34;") + l.text);
        EXPECT_EQ(texts[0]->ColIndex(), l.colour);
    }
}

// Both load kinds run against the same table, so the labels are expected to be the same for either
// setting.
INSTANTIATE_TEST_SUITE_P(Loads, GeneralBracketSideLabelTest,
                         ::testing::Values(SideLabelCase{"Design", true}, SideLabelCase{"Characteristic", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace general_bracket_test
