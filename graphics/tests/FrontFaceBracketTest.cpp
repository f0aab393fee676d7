// The front-face bracket: the plate-and-ribs profile with its fillets, the pins through the ribs,
// the arrows on the pin axis, the tolerance markers, the result view's ribs and pressure points,
// and the chains with the thresholds each view states. Positions start from the input's
// defaults (b 200, d 130, h 70, Ue 50, a 65, x1 100, y1 80, z1 50, startX 50, bolts at 25 and
// 175, tA 10) on a channel of length 300, so X0 = -150 + 50 + 25 - 25 = -100 and the load point
// is (0, Ue - y1, z1) = (0, -30, 50).

#include <gtest/gtest.h>

#include "BracketKinds.h"
#include "BracketRecorder.h"
#include "VandrekGrafiken.h"

namespace front_face_bracket_test {

namespace {

using namespace bracketdrawing;

// Every test builds its own position from the defaults, so a changed spacing or load does not
// reach another test.
struct TFrontFace : TBracketPosition {
    TFrontFace() : TBracketPosition(cpFrontFaceBracket, TBracketShape::FrontFace) {}
};

// Expected directions of the dimension chains: the letter is the axis, p or m the sign.
const TPoint3D Xp{1, 0, 0}, Xm{-1, 0, 0}, Yp{0, 1, 0}, Ym{0, -1, 0}, Zp{0, 0, 1}, Zm{0, 0, -1};

// Labels are recorded in the same list as the dimension chains and marked by isLabel, so they are
// found by name and number too. A failed ASSERT leaves only this helper and the calling test goes
// on; the trace then names the label concerned.
void ExpectLabel(const TBracketRecorder& r, const char* con, int32_t so, const TPoint3D& at, const char* text,
                 int flag71, int colour) {
    SCOPED_TRACE(con);
    const auto found = r.ChainsOf(con, so);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0]->isLabel);
    EXPECT_POINT(found[0]->at, at.x, at.y, at.z, 1e-9);
    EXPECT_EQ(found[0]->text, text);
    EXPECT_EQ(found[0]->flag71, flag71);
    EXPECT_EQ(found[0]->entity->ColIndex(), colour);
}

// ---- plate, ribs and pins ----

struct PinCase {
    // Used unchanged as the test's name, so only letters, digits and underscores are possible.
    const char* name;
    double a;
    double pin1, pin2;  // where each pin starts along x
};
class FrontFacePinTest : public ::testing::TestWithParam<PinCase> {};

// The ribs stand evenly about the plate's middle, here x = 0. With a spacing of 65 the left pin
// starts at -32.5 - 10 = -42.5 and, being 20 long, ends at -22.5. The rib reaches from -37.5 to
// -27.5, so the pin stands out by 5 on each side.
TEST_P(FrontFacePinTest, PinsStartOnePlateThicknessBeforeTheRibAxes) {
    const PinCase& c = GetParam();
    TFrontFace pos;
    pos.Br().Seta(c.a);
    TBracketRecorder r;
    TFrontFaceBracket().BuildAnbauteil(TPositionGrafik(*pos.p), pos.rail, pos.Lastlist(), r.Adders());
    ASSERT_EQ(r.circles.size(), 2u);
    const double starts[2] = {c.pin1, c.pin2};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // On the pin axis (Ue - y1, z1), through the rib: 2 tA long, radius 6.
        EXPECT_POINT(r.circles[i].centre, starts[i], -30, 50, 1e-9);
        EXPECT_POINT(r.circles[i].extrusion, 1, 0, 0, 0);
        EXPECT_DOUBLE_EQ(r.circles[i].thickness, 20);
        EXPECT_DOUBLE_EQ(r.circles[i].radius, 6);
        EXPECT_EQ(r.circles[i].entity->ColIndex(), 251);
        EXPECT_EQ(r.circles[i].entity->QZFlag(), 3);
    }
    // PinStarts must agree with what was drawn. Its argument holds the plate's left edge, its
    // width, the rib spacing, tA and h, in this order. The vectors are compared exactly, which
    // these halves and whole numbers allow.
    const std::vector<double> fn = TFrontFaceBracket::PinStarts({-100, 200, c.a, 10, 70});
    EXPECT_EQ(fn, (std::vector<double>{c.pin1, c.pin2}));
}
// Spacing 0 is the limit: both ribs share one axis, and two pins are still expected at the same
// place.
INSTANTIATE_TEST_SUITE_P(Cases, FrontFacePinTest,
                         ::testing::Values(
                             // Rib spacing 100 on a plate of 200: rib axes 50 from each edge.
                             PinCase{"spacing_100", 100, -100 + 50 - 10, -100 + 150 - 10},
                             PinCase{"default_spacing_65", 65, -32.5 - 10, 32.5 - 10},
                             PinCase{"ribs_together", 0, -10, -10}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(FrontFacePlateTest, ProfileWithFourFilletsExtrudedOverTheDepth) {
    TFrontFace pos;
    pos.Br().Seta(100);
    TBracketRecorder r;
    TFrontFaceBracket().BuildAnbauteil(TPositionGrafik(*pos.p), pos.rail, pos.Lastlist(), r.Adders());
    ASSERT_EQ(r.polys.size(), 2u);
    // The order matters: the filled body comes first, then its edges as a second polyline with the
    // same number of points.
    const TPolyCall& body = r.polys[0];
    const TPolyCall& edges = r.polys[1];
    // Rib axes at -50 and 50, tA 10, h 70; the plate at y = Ue - d = -80.
    const std::vector<std::pair<double, double>> xz = {
        {-100, 0}, {-100, 10}, {-60, 10}, {-55, 15}, {-55, 70}, {-45, 70}, {-45, 15}, {-40, 10},
        {40, 10},  {45, 15},   {45, 70},  {55, 70},  {55, 15},  {60, 10},  {100, 10}, {100, 0}};
    ASSERT_EQ(body.world.size(), 16u);
    ASSERT_EQ(edges.world.size(), 16u);
    for (size_t i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_POINT(body.world[i], xz[i].first, -80, xz[i].second, 1e-9);
        // A bulge belongs to the vertex where its arc starts. Point 2 at (-60, 10) thus carries
        // the fillet that ends at point 3, (-55, 15).
        const bool fillet = i == 2 || i == 6 || i == 8 || i == 12;
        EXPECT_DOUBLE_EQ(body.bulges[i], fillet ? -0.37 : 0.0);
        EXPECT_DOUBLE_EQ(edges.bulges[i], body.bulges[i]);
        // The edges stand 0.05 outside: outwards along x, up (down for the two face points).
        EXPECT_NEAR(std::abs(edges.world[i].x - xz[i].first), 0.05, 1e-9);
        EXPECT_NEAR(edges.world[i].y, -80.05, 1e-9);
        EXPECT_NEAR(edges.world[i].z, (i == 0 || i == 15) ? -0.05 : xz[i].second + 0.05, 1e-9);
    }
    // Left of the left rib's axis goes left, right of it right.
    EXPECT_NEAR(edges.world[4].x, -55.05, 1e-9);
    EXPECT_NEAR(edges.world[5].x, -44.95, 1e-9);
    EXPECT_POINT(body.extrusion, 0, 1, 0, 0);
    EXPECT_DOUBLE_EQ(body.thickness, 130);
    // The body runs from y = -80 to Ue = 50. The edges start 0.05 earlier and end 0.05 later, from
    // -80.05 to 50.05, which makes 130.1.
    EXPECT_DOUBLE_EQ(edges.thickness, 130.1);
    EXPECT_EQ(body.entity->PrivateBrush(), "Anbauteil");
    EXPECT_EQ(body.entity->QZFlag(), 7);
    EXPECT_EQ(edges.colour, 7);
}

TEST(FrontFacePlateTest, WithoutBoltsThePlateStandsAtItsStart) {
    TFrontFace pos;
    pos.SetBolts({});
    // Makes sure that the case is really the one without bolts: an empty load list.
    ASSERT_TRUE(pos.Lastlist().empty());
    TBracketRecorder r;
    TFrontFaceBracket().BuildAnbauteil(TPositionGrafik(*pos.p), pos.rail, pos.Lastlist(), r.Adders());
    ASSERT_EQ(r.polys.size(), 2u);
    // The channel's left end plus startX. No bolt position enters the sum.
    EXPECT_NEAR(r.polys[0].world[0].x, -150 + 50, 1e-9);
}

// ---- loads ----

TEST(FrontFaceLoadTest, ArrowsOnThePinAxisAreAlways100Long) {
    TFrontFace pos;
    pos.Br().SetN(250);
    pos.Br().SetVz(-40);
    pos.Br().SetVy(0);
    TBracketRecorder r;
    TFrontFaceBracket().BuildLasten(TPositionGrafik(*pos.p), pos.rail, pos.Lastlist(), r.Adders());
    ASSERT_EQ(r.arrows.size(), 3u);
    EXPECT_EQ(r.arrows[0].con, "LastenZug_ 0");
    // Each arrow starts 30 away from the load point (0, -30, 50) along its own axis: here z = 50 +
    // 30, below y = -30 - 30 and x = 0 + 30.
    EXPECT_POINT(r.arrows[0].p, 0, -30, 80, 1e-9);
    EXPECT_POINT(r.arrows[0].d, 0, 0, 1, 0);
    EXPECT_EQ(r.arrows[0].length, 100);
    EXPECT_EQ(r.arrows[0].colour, 20);
    EXPECT_EQ(r.arrows[1].con, "LastenQuer_ 0");
    EXPECT_POINT(r.arrows[1].p, 0, -60, 50, 1e-9);
    EXPECT_EQ(r.arrows[1].length, -100);
    EXPECT_EQ(r.arrows[1].colour, 150);
    EXPECT_EQ(r.arrows[2].con, "LastenQuer_ 1");
    EXPECT_EQ(r.arrows[2].so, 20001);
    EXPECT_POINT(r.arrows[2].p, 30, -30, 50, 1e-9);
    EXPECT_EQ(r.arrows[2].length, 100);
    EXPECT_EQ(r.arrows[2].colour, 94);
    EXPECT_EQ(r.roundArrows, 0);
    // Bolts at -75 and 75, usable -125..125: both markers of each kind.
    const auto tension = TBracketRecorder::In(r.tolerances, "LastenZug_Toleranz");
    ASSERT_EQ(tension.size(), 2u);
    // A marker runs from an outer bolt to the end of the usable range on its side. The channel
    // ends at -150 and 150, and 25 of it is unusable at each end.
    EXPECT_POINT(tension[0]->p1, -75, 0, 60, 1e-9);
    EXPECT_POINT(tension[0]->p2, -125, 0, 60, 1e-9);
    EXPECT_POINT(tension[1]->p2, 125, 0, 60, 1e-9);
    const auto shear = TBracketRecorder::In(r.tolerances, "LastenQuer_Toleranz");
    ASSERT_EQ(shear.size(), 2u);
    EXPECT_POINT(shear[0]->p1, -75, 60, 50, 1e-9);
    EXPECT_POINT(shear[0]->dp2, 0, -7, 0, 0);
    const auto aux = TBracketRecorder::In(r.lines, "Hilfslinien");
    ASSERT_EQ(aux.size(), 3u);
    // Each auxiliary line reaches 100 from the load point along its axis, and all are raised by
    // 0.05: x = 0 - 100, then y = -30 + 100 and z = 50.05 - 100.
    EXPECT_POINT(aux[0]->p1, -100, -30, 50.05, 1e-9);
    EXPECT_POINT(aux[1]->p2, 0, 70, 50.05, 1e-9);
    EXPECT_POINT(aux[2]->p1, 0, -30, -49.95, 1e-9);
}

TEST(FrontFaceLoadTest, AnEmptyLastlistDrawsNoToleranceButArrowsAndLines) {
    TFrontFace pos;
    TBracketRecorder r;
    // The position has its bolts; only the list handed over is empty. The arrows must therefore
    // take their place from the position and not from the list.
    TFrontFaceBracket().BuildLasten(TPositionGrafik(*pos.p), pos.rail, {}, r.Adders());
    EXPECT_EQ(r.arrows.size(), 3u);
    EXPECT_EQ(r.lines.size(), 3u);
    EXPECT_TRUE(r.tolerances.empty());
    // Looks at what was opened and not only at what was drawn, so an entity begun under number 13
    // and left empty fails as well.
    for (const auto& o : r.opened) EXPECT_EQ(o.second == 13, false) << o.first;
}

// ---- result view ----

TEST(FrontFaceResultTest, TwoPressurePointsGiveTwoDotsAndNoZone) {
    TFrontFace pos;
    pos.Br().Seta(100);
    pos.AddPressurePoint(-90, -70, -3);
    pos.AddPressurePoint(90, -70, -3);
    TBracketRecorder r;
    TFrontFaceBracket().BuildAnbauteilErgebnis(TPositionGrafik(*pos.p), pos.rail, pos.Lastlist(), r.Adders());
    // Plate face and two rib footprints; no zone.
    ASSERT_EQ(r.polys.size(), 3u);
    EXPECT_EQ(r.polys[0].colour, 9);
    EXPECT_POINT(r.polys[0].world[0], -100, 50, 0, 1e-9);
    EXPECT_POINT(r.polys[0].world[1], -100, -80, 0, 1e-9);
    for (int i : {1, 2}) {
        // A rib's footprint starts at its left side, half of tA before the axis: -50 - 5 = -55 and
        // 50 - 5 = 45.
        EXPECT_POINT(r.polys[i].world[0], i == 1 ? -55 : 45, 50, 4, 1e-9);
        EXPECT_DOUBLE_EQ(r.polys[i].thickness, 10);
        EXPECT_EQ(r.polys[i].entity->ColIndex(), 252);
    }
    // Two dots at the plate middle + px, then two rings per bolt.
    ASSERT_EQ(r.circles.size(), 2u + 4u);
    EXPECT_POINT(r.circles[0].centre, -90, -70, 2, 1e-9);
    EXPECT_POINT(r.circles[1].centre, 90, -70, 2, 1e-9);
    EXPECT_POINT(r.circles[2].centre, -75, 0, 4, 1e-9);
    EXPECT_POINT(r.circles[5].centre, 75, 0, 5, 1e-9);
    // The four rib edges at z = 3.
    std::vector<double> ribEdges;
    // Height and line width together pick out the rib edges among the other lines. They must come
    // from left to right, because the list is compared unsorted.
    for (const TLineCall& l : r.lines)
        if (l.p1.z == 3 && l.width == 2) ribEdges.push_back(l.p1.x);
    EXPECT_EQ(ribEdges, (std::vector<double>{-55, -45, 45, 55}));

    pos.AddPressurePoint(90, 40, 0);
    // A second recorder keeps the counts of the two drawings apart, while the position keeps its
    // first two pressure points.
    TBracketRecorder three;
    TFrontFaceBracket().BuildAnbauteilErgebnis(TPositionGrafik(*pos.p), pos.rail, pos.Lastlist(),
                                               three.Adders());
    ASSERT_EQ(three.polys.size(), 4u);
    EXPECT_EQ(three.polys[3].colour, 253);
    // The zone comes after the face and the ribs, and its corner 2 is the point just added.
    EXPECT_POINT(three.polys[3].world[2], 90, 40, 2, 1e-9);
}

// ---- chains ----

TEST(FrontFaceChainTest, TopViewChainsAndBoltNumbers) {
    TFrontFace pos;
    // Gives the position an edge distance on one side only, so the C22 chain must appear and the
    // C21 chain must not.
    pos.p->Geometry().SetHasC2_2(true);
    pos.p->Geometry().SetC2_2Schiene(300);
    TBracketRecorder r;
    TFrontFaceBracket().BuildMassketten2dOben({TPositionGrafik(*pos.p), pos.rail, {smLasten, smBeton},
                                               pos.Lastlist(), false, {150, -100, 650, -650}, 10, false,
                                               r.Adders()});
    const double s = std::sqrt(0.5);
    // The text states the position's value and not the drawn distance: the first chain spans 500,
    // from x = 150 to 650, yet reads 300 mm. The two chains named Breite are told apart by their
    // numbers, 118 for the plate's width and 133 for the bolt spacing.
    for (const TExpectedChain& e : std::vector<TExpectedChain>{
             {"Massketten_Beton_C22", 109, {150, -100, 0}, {650, -100, 0}, Ym, "300 mm", 2},
             {"Breite", 118, {-100, 50, 10}, {100, 50, 10}, Yp, "200 mm", 8, 300, 300},
             {"Breite", 133, {-75, 50, 10}, {75, 50, 10}, Yp, "150 mm", 8},
             {"ue", 114, {100, 0, 10}, {100, 50, 10}, Xp, "50 mm", 4},
             {"d - ue", 115, {100, -80, 10}, {100, 0, 10}, Xp, "80 mm", 4},
             {"y1", 120, {-100, -30, 10}, {-100, 50, 10}, Xm, "80 mm", 6},
             {"z1", 121, {32.5, -30, 50}, {32.5, -30, 0}, {s, -s, 0}, "50 mm", 1}})
        ExpectChain(r, e);
    EXPECT_TRUE(r.ChainsOf("Massketten_Beton_C21", 108).empty());
    ASSERT_EQ(r.texts.size(), 2u);
    // The bolt numbers open no entity of their own; they go into the one of the last chain drawn,
    // here z1.
    EXPECT_EQ(r.texts[0].con, "z1");
    EXPECT_EQ(r.texts[0].text, "1");
    // Each number stands 20 in front of its bolt and 1 above the plate, whose upper side is at z =
    // 10.
    EXPECT_POINT(r.texts[0].p, -75, -20, 11, 1e-9);
    EXPECT_POINT(r.texts[1].p, 75, -20, 11, 1e-9);
}

TEST(FrontFaceChainTest, ThreeDChainsLabelsAndPlateThickness) {
    TFrontFace pos;
    // Three different forms show how the labels write a number: two decimals kept, a whole number
    // without decimals, and a sign.
    pos.Br().SetN(7.25);
    pos.Br().SetVz(2);
    pos.Br().SetVy(-1.5);
    TBracketRecorder r;
    TFrontFaceBracket().BuildMassketten3d({TPositionGrafik(*pos.p), pos.rail, {smLasten, smSchiene, smBeton},
                                           pos.Lastlist(), false, {150, -100, 650, -650}, 10, false,
                                           r.Adders()});
    const double s = std::sqrt(0.5), xh = -200.0 / 6;  // middle of the bolts less b/6
    for (const TExpectedChain& e : std::vector<TExpectedChain>{
             {"Breite", 118, {-100, 50, 10}, {100, 50, 10}, Yp, "200 mm", 8, 300, 300},
             {"bs", 133, {-75, 50, 10}, {75, 50, 10}, Yp, "150 mm", 8},
             {"ue", 114, {100, 0, 10}, {100, 50, 10}, Xp, "50 mm", 4},
             {"d - ue", 115, {100, 0, 10}, {100, -80, 10}, Xp, "80 mm", 4},
             {"y1", 120, {xh, -30, 70}, {xh, 50, 70}, Xm, "80 mm", 6},
             {"z1", 121, {32.5, -30, 50}, {32.5, -30, 0}, {s, -s, 0}, "50 mm", 1},
             {"h", 113, {xh, -80, 70}, {xh, -80, 0}, Xm, "70 mm", 6},
             {"a", 124, {-32.5, -80, 70}, {32.5, -80, 70}, Zp, "65 mm", 3},
             {"Massketten_Schiene_Anbauteildicke", 102, {0, 50, 0}, {0, 50, 10}, Yp, "10 mm", 5}})
        ExpectChain(r, e);
    // This chain is the one in the list whose anchor is checked as well.
    EXPECT_EQ(r.ChainsOf("a", 124)[0]->anchor, amP1);
    // The N arrow starts at z = 80 and is 100 long, so its tip is at 180 and the label stands 10
    // beyond it. The label of Vz lies 20 beyond its tip at y = -160.
    ExpectLabel(r, "N", 125, {20, 5, 190}, "7.25 kN", 1, 20);
    ExpectLabel(r, "Vz", 126, {20, -180, 50}, "2 kN", 1, 150);
    ExpectLabel(r, "Vy", 127, {130, -65, 50}, "-1.5 kN", 7, 94);
    // The bolt numbers come before the labels (a label that meets one moves on), after the last
    // chain.
    ASSERT_EQ(r.texts.size(), 2u);
    EXPECT_EQ(r.texts[1].con, "a");
}

// No loads are set here, so the labels must appear with 0 kN as well. The bracket's h chain stands
// at +b/6, not at -b/6 as in the 3D view.
TEST(FrontFaceChainTest, SideViewDrawsItsOwnConcreteChainsAndLabels) {
    TFrontFace pos;
    TBracketRecorder r;
    TFrontFaceBracket().BuildMassketten2dSeite({TPositionGrafik(*pos.p), pos.rail, {smLasten, smBeton},
                                                pos.Lastlist(), false, {150, -100, 650, -650}, 10, false,
                                                r.Adders()});
    // Member 240 thick, C1,1 = C1,2 = 100; one chain each (the shared concrete chains are not drawn).
    for (const TExpectedChain& e : std::vector<TExpectedChain>{
             {"Massketten_Beton_Dicke", 104, {650, -100, 0}, {650, -100, -240}, Ym, "240 mm", 2},
             {"Massketten_Beton_C11", 106, {650, -100, -240}, {650, 0, -240}, Zm, "100 mm", 4},
             {"Massketten_Beton_C12", 107, {650, 0, -240}, {650, 100, -240}, Zm, "100 mm", 4},
             {"h", 113, {200.0 / 6, 50, 70}, {200.0 / 6, 50, 0}, Yp, "70 mm", 8}})
        ExpectChain(r, e);
    ExpectLabel(r, "N", 125, {-100, -37.5, 230}, "0 kN", 9, 20);
    ExpectLabel(r, "Vy", 127, {-100, -75, 130}, "0 kN", 3, 94);
    ExpectLabel(r, "Vz", 126, {-100, -210, 60}, "0 kN", 8, 150);
    // Bolt numbers belong to the other two views only.
    EXPECT_TRUE(r.texts.empty());
}

// Ue = 50 and d - Ue = 80 against the text height: the top view moves a text away only when it
// is strictly longer, the 3D view already when it is equal.
struct ThresholdCase {
    const char* name;
    double textHeight;
    int topUe, topFront, threeUe, threeFront;
};
class FrontFaceThresholdTest : public ::testing::TestWithParam<ThresholdCase> {};
// The flag stays 4 as long as the overhang is longer than the text height. At equality, 50 against
// 50, the top view already gives 7 while the 3D view keeps 4; at 60 both give 7. The front part
// behaves alike around 80, with 1 in place of 7.
TEST_P(FrontFaceThresholdTest, OverhangTextsByView) {
    const ThresholdCase& c = GetParam();
    TFrontFace pos;
    TBracketRecorder top, three;
    // Must be set before the chains are built, since the height decides where their texts go.
    top.textHeight = three.textHeight = c.textHeight;
    TFrontFaceBracket b;
    const TPositionGrafik pg(*pos.p);
    b.BuildMassketten2dOben({pg, pos.rail, {smLasten}, pos.Lastlist(), false, {}, 10, false, top.Adders()});
    b.BuildMassketten3d({pg, pos.rail, {smLasten}, pos.Lastlist(), false, {}, 10, false, three.Adders()});
    EXPECT_EQ(top.ChainsOf("ue", 114).at(0)->flag71, c.topUe);
    EXPECT_EQ(top.ChainsOf("d - ue", 115).at(0)->flag71, c.topFront);
    EXPECT_EQ(three.ChainsOf("ue", 114).at(0)->flag71, c.threeUe);
    EXPECT_EQ(three.ChainsOf("d - ue", 115).at(0)->flag71, c.threeFront);
}
// The heights lie on and just around the two lengths 50 and 80, because the views differ only at
// equality.
INSTANTIATE_TEST_SUITE_P(Cases, FrontFaceThresholdTest,
                         ::testing::Values(ThresholdCase{"both_fit", 20, 4, 4, 4, 4},
                                           ThresholdCase{"ue_equal", 50, 7, 4, 4, 4},
                                           ThresholdCase{"ue_longer", 60, 7, 4, 7, 4},
                                           ThresholdCase{"front_equal", 80, 7, 1, 7, 4},
                                           ThresholdCase{"front_longer", 81, 7, 1, 7, 1}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(FrontFaceChainTest, OneBoltHasNoSpacingChain) {
    TFrontFace pos;
    // The one bolt stands at -150 + 50 + 100 = 0, in the middle of the channel.
    pos.SetBolts({100});
    TBracketRecorder top, three;
    TFrontFaceBracket b;
    const TPositionGrafik pg(*pos.p);
    b.BuildMassketten2dOben({pg, pos.rail, {smLasten}, pos.Lastlist(), false, {}, 10, false, top.Adders()});
    b.BuildMassketten3d({pg, pos.rail, {smLasten}, pos.Lastlist(), false, {}, 10, false, three.Adders()});
    EXPECT_EQ(top.ChainsOf("Breite", 118).size(), 1u);
    // Spacing needs two bolts. The plate's width, under the same name but with number 118, is
    // still drawn once.
    EXPECT_TRUE(top.ChainsOf("Breite", 133).empty());
    EXPECT_TRUE(three.ChainsOf("bs", 133).empty());
    // The plate still stands where its one bolt puts it: 0 - 100.
    ExpectChain(top, {"Breite", 118, {-100, 50, 10}, {100, 50, 10}, Yp, "200 mm", 8, 300, 300});
    EXPECT_EQ(top.texts.size(), 1u);
}

// ---- in the design views ----

TEST(FrontFaceViewsTest, EveryDesignViewDrawsThePlateItsLoadsAndChains) {
    TFrontFace pos;
    const auto v3 = DrawInView<TVandrekGrafik_3D>(*pos.p, pos.rails);
    EXPECT_EQ(EntitiesIn(v3, "Anbauteil1", 50), 4) << "plate, edges and two pins";
    EXPECT_EQ(EntitiesIn(v3, "LastenQuer_ 1", 20001), 1);
    EXPECT_EQ(EntitiesIn(v3, "Hilfslinien", 14), 3);
    // Only the presence of a chain matters here, not how many entities it is made of.
    EXPECT_GT(EntitiesIn(v3, "a", 124), 0);
    EXPECT_GT(EntitiesIn(v3, "Beton1", 20), 0);
    const auto top = DrawInView<TVandrekGrafik_2D_Oben>(*pos.p, pos.rails);
    EXPECT_EQ(EntitiesIn(top, "Anbauteil1", 50), 4);
    EXPECT_GT(EntitiesIn(top, "y1", 120), 0);
    const auto side = DrawInView<TVandrekGrafik_2D_Seite>(*pos.p, pos.rails);
    // The plate's body, edges and two pins are the same four entities in all three design views;
    // only the chains differ.
    EXPECT_EQ(EntitiesIn(side, "Anbauteil1", 50), 4);
    EXPECT_GT(EntitiesIn(side, "Massketten_Beton_Dicke", 104), 0);
    // Result view: plate face, two ribs, border (4), rib edges (4), flanks (2), two bolts of 2
    // rings and 2 lines each.
    const auto result = DrawInView<TVandrekGrafik_2D_Ergebnis>(*pos.p, pos.rails);
    // In total 21. The last 8 are the two bolts with 4 entities each. All of them share one name
    // and number, so a new part of the bracket changes this sum.
    EXPECT_EQ(EntitiesIn(result, "Anbauteil1", 50), 3 + 4 + 4 + 2 + 8);
}

}  // namespace

}  // namespace front_face_bracket_test
