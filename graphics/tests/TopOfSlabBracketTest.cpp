// The top-of-slab bracket: the angle's outline with its fillet (with and without the pressure
// strip's feet), where the loads act and which way their arrows point, the tolerance markers,
// the result view's upright leg and pressure points, and the chains with their click targets.
// Positions start from the input's defaults (b 200, d 175, h 40, Ue 35, x1 100, z1 30, startX 50,
// bolts at 50 and 150, t 10) on a channel of length 300, so X0 = -150 + 50 + 50 - 50 = -100.

#include <gtest/gtest.h>

#include "BracketKinds.h"
#include "BracketRecorder.h"
#include "VandrekGrafiken.h"

namespace top_of_slab_bracket_test {

namespace {

using namespace bracketdrawing;

// The bracket position at its default input. A test changes its own copy before drawing, so no
// case sees the settings of another.
struct TTopOfSlab : TBracketPosition {
    TTopOfSlab() : TBracketPosition(cpTopOfSlabBracket, TBracketShape::TopOfSlab) {}
    // Both settings go together: the flag asks for the strip and hp 5 gives its height. The angle
    // then stands 5 higher, so its base leg reaches from z 5 to 15 instead of 0 to 10, and the
    // expected z values below shift with it.
    void PressureStrip() {
        p->Loads().SetDruckleiste(true);
        Br().Sethp(5);
    }
};

// ---- the angle ----

struct OutlineCase {
    // Becomes part of the gtest test name, so it may hold letters, digits and underscores only and
    // must be unique within the suite.
    const char* name;
    bool strip;
    std::vector<std::pair<double, double>> yz;  // the outline at x = X0
    // Index into yz of the point where the arc begins; the arc runs from there to the next point.
    int fillet;
};

class TopOfSlabOutlineTest : public ::testing::TestWithParam<OutlineCase> {};

// The builder writes into the recorder instead of a view, and the recorder keeps the calls in
// order. That is why polys[0] can be taken as the filled body and polys[1] as its edges; drawing
// them the other way round would fail here.
TEST_P(TopOfSlabOutlineTest, AngleAndItsEdgesShareOutlineAndFillet) {
    const OutlineCase& c = GetParam();
    TTopOfSlab pos;
    if (c.strip) pos.PressureStrip();
    TBracketRecorder r;
    TTopOfSlabBracket().BuildAnbauteil(TPositionGrafik(*pos.p), pos.rail, pos.Lastlist(), r.Adders());
    ASSERT_EQ(r.polys.size(), 2u);
    EXPECT_TRUE(r.circles.empty());
    const TPolyCall& body = r.polys[0];
    const TPolyCall& edges = r.polys[1];
    // Fatal on a mismatch, because the loop below indexes the body's points by the length of the
    // expected outline.
    ASSERT_EQ(body.world.size(), c.yz.size());
    for (size_t i = 0; i < c.yz.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_POINT(body.world[i], -100, c.yz[i].first, c.yz[i].second, 1e-9);
        // A bulge belongs to the point its arc starts from, so one point has 0.33 and the others
        // 0. Without the strip that is index 4: y = 35 - 175 + 10 = -130, z = 1.3 * 10 = 13, and
        // the arc ends at (-140 + 16, 10) = (-124, 10). With the strip zt is 15, so it starts at z
        // 19.5.
        EXPECT_DOUBLE_EQ(body.bulges[i], int(i) == c.fillet ? 0.33 : 0.0);
        // The edges stand 0.05 outside the faces, with the arc at the same point.
        EXPECT_NEAR(edges.world[i].x, -100.05, 1e-9);
        // Compared as an absolute value because outwards is a different sign from face to face:
        // the underside moves down, the top of a leg up.
        EXPECT_NEAR(std::abs(edges.world[i].y - c.yz[i].first), 0.05, 1e-9);
        EXPECT_NEAR(std::abs(edges.world[i].z - c.yz[i].second), 0.05, 1e-9);
        EXPECT_DOUBLE_EQ(edges.bulges[i], body.bulges[i]);
    }
    ASSERT_EQ(edges.world.size(), c.yz.size());
    EXPECT_POINT(body.extrusion, 1, 0, 0, 0);
    EXPECT_DOUBLE_EQ(body.thickness, 200);
    // The edges begin 0.05 before the body at x = -100.05 and must end 0.05 behind it at 100.05,
    // hence 200 + 2 * 0.05.
    EXPECT_DOUBLE_EQ(edges.thickness, 200.1);
    EXPECT_EQ(body.colour, 3);
    EXPECT_EQ(edges.colour, 7);
    EXPECT_EQ(body.entity->QZFlag(), 7);
    EXPECT_EQ(body.entity->PrivateBrush(), "Anbauteil");
    EXPECT_EQ(edges.entity->PrivateBrush(), "");
    // The outline is also asked for directly, with the position's measures written out by hand and
    // hp 5 in the strip case alone. This checks the reported fillet index without going through
    // the drawing calls.
    const TTopOfSlabBracket::TAngleOutline o =
        TTopOfSlabBracket::Outline({35, 175, 40, 10, c.strip ? 5.0 : 0.0, 10, 20, 100});
    EXPECT_EQ(o.FilletIndex, c.fillet);
}

// Base leg y -140..35 on z hp..hp + 10; upright leg y -140..-130 up to z = h + hp; the fillet from
// (Ue - d + t, 1.3 zt) to (Ue - d + 1.6 t, zt). The strip's feet: the rear one from y = -36, the
// strip from cp - C11 = -90 to -70.
INSTANTIATE_TEST_SUITE_P(
    Cases, TopOfSlabOutlineTest,
    ::testing::Values(
        OutlineCase{"no_pressure_strip",
                    false,
                    {{35, 0}, {-140, 0}, {-140, 40}, {-130, 40}, {-130, 13}, {-124, 10}, {35, 10}},
                    4},
        OutlineCase{"pressure_strip_5",
                    true,
                    {{35, 0},
                     {-36, 0},
                     {-36, 5},
                     {-70, 5},
                     {-70, 0},
                     {-90, 0},
                     {-90, 5},
                     {-140, 5},
                     {-140, 45},
                     {-130, 45},
                     {-130, 19.5},
                     {-124, 15},
                     {35, 15}},
                    10}),
    [](const auto& i) { return std::string(i.param.name); });

// ---- loads ----

struct ArrowCase {
    const char* name;
    double N, Vz, Vy;
};
class TopOfSlabArrowTest : public ::testing::TestWithParam<ArrowCase> {};

// Three arrows are expected whatever the loads are, in the fixed order tension, Vz, Vy. The size
// of a load has no effect on its arrow.
TEST_P(TopOfSlabArrowTest, ArrowsAtTheLoadPointPointByTheSignOnly) {
    const ArrowCase& c = GetParam();
    TTopOfSlab pos;
    pos.Br().SetN(c.N);
    pos.Br().SetVz(c.Vz);
    pos.Br().SetVy(c.Vy);
    TBracketRecorder r;
    TTopOfSlabBracket().BuildLasten(TPositionGrafik(*pos.p), pos.rail, pos.Lastlist(), r.Adders());
    // Zero counts as positive: a load of 0 gives length 100, just as 80 does, while -0.01 already
    // gives -100.
    const auto sign = [](double f) { return f < 0 ? -100 : 100; };
    // Load point (0, -135, 30): the middle of the upright leg, z1 above the angle's underside.
    struct {
        const char* con;
        int32_t so;
        // The direction d is the same for both signs of a load; the sign of the length is what
        // turns the arrow round. The tension arrow starts 60 below the load point (30 - 60 = -30),
        // the Vz arrow 30 in front of it (-135 - 30 = -165).
        TPoint3D p, d;
        int length, colour;
    } expected[] = {
        {"LastenZug_ 0", 20000, {0, -135, -30}, {0, 0, -1}, sign(c.N), 20},
        {"LastenQuer_ 0", 20000, {0, -165, 30}, {0, -1, 0}, sign(c.Vz), 150},
        {"LastenQuer_ 1", 20001, {30, -140, 30}, {1, 0, 0}, sign(c.Vy), 94},
    };
    ASSERT_EQ(r.arrows.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].con);
        EXPECT_EQ(r.arrows[i].con, expected[i].con);
        EXPECT_EQ(r.arrows[i].so, expected[i].so);
        EXPECT_POINT(r.arrows[i].p, expected[i].p.x, expected[i].p.y, expected[i].p.z, 1e-9);
        // Tolerance 0, since the directions are whole unit vectors and need no rounding.
        EXPECT_POINT(r.arrows[i].d, expected[i].d.x, expected[i].d.y, expected[i].d.z, 0);
        EXPECT_EQ(r.arrows[i].length, expected[i].length);
        EXPECT_EQ(r.arrows[i].colour, expected[i].colour);
    }
    EXPECT_EQ(r.roundArrows, 0) << "the bracket has no moments";
    // Three dashed lines through the load point, moved 0.05 across the channel.
    const auto aux = TBracketRecorder::In(r.lines, "Hilfslinien");
    ASSERT_EQ(aux.size(), 3u);
    // One end of each line is checked, and it lies 100 from the load point along the line's own
    // axis: x 0 - 100, y -135.05 + 100 = -35.05, z 30 - 100 = -70.
    EXPECT_POINT(aux[0]->p1, -100, -135.05, 30, 1e-9);
    EXPECT_POINT(aux[1]->p2, 0, -35.05, 30, 1e-9);
    EXPECT_POINT(aux[2]->p1, 0, -135.05, -70, 1e-9);
    for (const TLineCall* l : aux) {
        EXPECT_EQ(l->entity->LinetypeID(), 1);
        EXPECT_DOUBLE_EQ(l->entity->LineTypeScale(), 0.1);
    }
}

// The mixed case gives the three loads different signs, so an arrow that took its sign from
// another load would show up.
INSTANTIATE_TEST_SUITE_P(Cases, TopOfSlabArrowTest,
                         ::testing::Values(ArrowCase{"zero_loads", 0, 0, 0},
                                           ArrowCase{"large_loads", 80, 45, 30},
                                           ArrowCase{"negative_loads", -5, -2.5, -1},
                                           ArrowCase{"mixed", -5, 3, -0.01}),
                         [](const auto& i) { return std::string(i.param.name); });

struct ToleranceCase {
    const char* name;
    // Whether the shift range is on. When it is off, the markers run to the usable ends whatever
    // the tolerance is.
    bool shift;
    double tolerance;
    // The bolts' x positions, measured from the middle of the channel; usually the position
    // supplies them, here the case does.
    std::vector<double> lastlist;
    // Markers: tension from, to; shear from, to (each pair in drawing order).
    std::vector<std::pair<double, double>> tension, shear;
};
class TopOfSlabToleranceTest : public ::testing::TestWithParam<ToleranceCase> {};

// A marker starts at an outer bolt and runs outwards by the tolerance, cut off at the usable end.
// Bolt -50 with tolerance 50 gives -100; with tolerance 100 it would be -150 and stops at -125. A
// marker of no length is left out, as with tolerance 0 or with bolts standing at -125 and 125.
TEST_P(TopOfSlabToleranceTest, MarkersReachFromTheBoltsToTheUsableEnds) {
    const ToleranceCase& c = GetParam();
    TTopOfSlab pos;
    pos.p->Loads().SetVerschiebebereich(c.shift);
    dynamic_cast<TLoadBracket*>(pos.p->Loads().LoadList())->SetToleranz(c.tolerance);
    TBracketRecorder r;
    // The case's list is passed instead of pos.Lastlist(), so bolt positions can be varied, even
    // down to none, without changing the rest of the position.
    TTopOfSlabBracket().BuildLasten(TPositionGrafik(*pos.p), pos.rail,
                                    TGenericDoubleList(c.lastlist.begin(), c.lastlist.end()), r.Adders());
    // The arrows and dashed lines do not depend on the markers: they are expected in the same
    // number when the list is empty.
    EXPECT_EQ(r.arrows.size(), 3u);
    EXPECT_EQ(TBracketRecorder::In(r.lines, "Hilfslinien").size(), 3u);
    const auto tension = TBracketRecorder::In(r.tolerances, "LastenZug_Toleranz");
    const auto shear = TBracketRecorder::In(r.tolerances, "LastenQuer_Toleranz");
    // These two checks are fatal because the loops below index the expected pairs by the number of
    // recorded markers.
    ASSERT_EQ(tension.size(), c.tension.size());
    ASSERT_EQ(shear.size(), c.shear.size());
    for (size_t i = 0; i < tension.size(); ++i) {
        // 60 above the stand-off (0) and the strip (none); the shear markers at z1 + hp.
        EXPECT_POINT(tension[i]->p1, c.tension[i].first, 0, 60, 1e-9);
        EXPECT_POINT(tension[i]->p2, c.tension[i].second, 0, 60, 1e-9);
        EXPECT_POINT(tension[i]->dp2, 0, 0, 7, 0);
        EXPECT_EQ(tension[i]->colour, 20);
    }
    for (size_t i = 0; i < shear.size(); ++i) {
        EXPECT_POINT(shear[i]->p1, c.shear[i].first, -60, 30, 1e-9);
        EXPECT_POINT(shear[i]->p2, c.shear[i].second, -60, 30, 1e-9);
        EXPECT_POINT(shear[i]->dp2, 0, -7, 0, 0);
        EXPECT_EQ(shear[i]->colour, 150);
    }
    // With no bolts it is not enough that no marker was recorded: no construction with such a name
    // may have been opened either.
    if (c.lastlist.empty()) {
        for (const auto& o : r.opened) EXPECT_EQ(std::string(o.first).find("Toleranz"), std::string::npos);
    }
}

// Usable stretch without the shift range: SL + 25 = -125 to SR - 25 = 125.
INSTANTIATE_TEST_SUITE_P(
    Cases, TopOfSlabToleranceTest,
    ::testing::Values(
        ToleranceCase{
            "no_shift_range", false, 50, {-50, 50}, {{-50, -125}, {50, 125}}, {{-50, -125}, {50, 125}}},
        ToleranceCase{
            "tolerance_50", true, 50, {-50, 50}, {{-50, -100}, {50, 100}}, {{-50, -100}, {50, 100}}},
        // Never beyond the channel's usable ends.
        ToleranceCase{"tolerance_100_clipped",
                      true,
                      100,
                      {-50, 50},
                      {{-50, -125}, {50, 125}},
                      {{-50, -125}, {50, 125}}},
        ToleranceCase{"tolerance_0_no_markers", true, 0, {-50, 50}, {}, {}},
        ToleranceCase{"bolts_at_the_usable_ends", false, 0, {-125, 125}, {}, {}},
        ToleranceCase{"empty_lastlist", false, 0, {}, {}, {}}),
    [](const auto& i) { return std::string(i.param.name); });

// ---- result view ----

struct ResultCase {
    const char* name;
    std::vector<std::array<double, 3>> points;  // x, y, sigma
    // True when the points enclose an area. Two points, or three on one line, enclose none and
    // show as dots alone.
    bool zone;
};
class TopOfSlabResultTest : public ::testing::TestWithParam<ResultCase> {};

// The result view is flat, so z works as the layer: plate at 0, leg at 1, zone and dots at 2, the
// leg's inner face at 3, bolts at 4. A part drawn at a lower z than these could vanish behind its
// neighbour.
TEST_P(TopOfSlabResultTest, PlateLegDotsZoneAndBolts) {
    const ResultCase& c = GetParam();
    TTopOfSlab pos;
    // The order of the points matters: the zone is expected to pass through them as they were
    // added, so a case has to list them going round the area.
    for (const auto& p : c.points) pos.AddPressurePoint(p[0], p[1], p[2]);
    TBracketRecorder r;
    TTopOfSlabBracket().BuildAnbauteilErgebnis(TPositionGrafik(*pos.p), pos.rail, pos.Lastlist(), r.Adders());
    // Plate face, upright leg, then the zone when there is one.
    ASSERT_EQ(r.polys.size(), c.zone ? 3u : 2u);
    EXPECT_EQ(r.polys[0].colour, 9);
    EXPECT_POINT(r.polys[0].world[0], -100, 35, 0, 1e-9);
    EXPECT_POINT(r.polys[0].world[1], -100, -140, 0, 1e-9);
    EXPECT_DOUBLE_EQ(r.polys[0].thickness, 200);
    EXPECT_POINT(r.polys[1].world[0], -100, -140, 1, 1e-9);
    EXPECT_POINT(r.polys[1].world[1], -100, -130, 1, 1e-9);
    EXPECT_EQ(r.polys[1].entity->ColIndex(), 252);
    if (c.zone) {
        EXPECT_EQ(r.polys[2].colour, 253);
        // The zone must use each point once, without repeating the first at the end.
        ASSERT_EQ(r.polys[2].world.size(), c.points.size());
        for (size_t j = 0; j < c.points.size(); ++j)
            EXPECT_POINT(r.polys[2].world[j], c.points[j][0], c.points[j][1], 2, 1e-9);
    }
    // A dot per pressure point (around the plate middle x = 0), then two rings per bolt.
    ASSERT_EQ(r.circles.size(), c.points.size() + 4);
    // A point with sigma 0 gets its dot as well, as in the four-point case, where two of them have
    // no pressure.
    for (size_t j = 0; j < c.points.size(); ++j) {
        EXPECT_POINT(r.circles[j].centre, c.points[j][0], c.points[j][1], 2, 1e-9);
        EXPECT_DOUBLE_EQ(r.circles[j].radius, 0.8);
    }
    // Index of the first bolt ring, right behind the dots. Rings k and k + 1 belong to the bolt at
    // x = -50, k + 2 and k + 3 to the one at 50, which makes the 4 added in the count above.
    const size_t k = c.points.size();
    EXPECT_POINT(r.circles[k].centre, -50, 0, 4, 1e-9);
    EXPECT_POINT(r.circles[k + 2].centre, 50, 0, 4, 1e-9);
    EXPECT_EQ(r.circles[k + 1].entity->ColIndex(), 252);
    EXPECT_EQ(r.circles[k].entity->Segments(), 128);
    // The leg's inner face follows the border and the dots.
    bool inner = false;
    // The line is searched for by its width and place, not by index, so its position among the
    // border lines is left open. Its y is the leg's front face plus the thickness: -140 + 10 =
    // -130.
    for (const TLineCall& l : r.lines)
        inner |= l.width == 2 && l.p1.y == -130 && l.p2.y == -130 && l.p1.z == 3;
    EXPECT_TRUE(inner);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TopOfSlabResultTest,
    ::testing::Values(
        ResultCase{"no_points", {}, false},
        ResultCase{"two_points_dots_only", {{-90, -130, -2}, {90, -130, -1}}, false},
        ResultCase{"three_points_on_a_line", {{-90, -130, -2}, {0, -130, -1}, {90, -130, 0}}, false},
        ResultCase{"four_points_zone", {{-90, -130, -2}, {90, -130, -2}, {90, -60, 0}, {-90, -60, 0}}, true}),
    [](const auto& i) { return std::string(i.param.name); });

// A plain TEST may share the name of the parameterised suite: gtest registers that one with the
// prefix Cases/, so the two stay separate suites.
TEST(TopOfSlabResultTest, PressureStripDrawsItsThreeDashedLines) {
    TTopOfSlab pos;
    pos.PressureStrip();
    TBracketRecorder r;
    TTopOfSlabBracket().BuildAnbauteilErgebnis(TPositionGrafik(*pos.p), pos.rail, pos.Lastlist(), r.Adders());
    std::vector<double> ys;
    // The linetype together with the scale 0.03 singles out the strip's lines; the dashed lines
    // through the load point use the scale 0.1.
    for (const TLineCall& l : r.lines)
        if (l.entity->LinetypeID() == 1 && l.entity->LineTypeScale() == 0.03) ys.push_back(l.p1.y);
    // Compared in drawing order: the front end of the rear foot at -36, then the strip from 10 -
    // 100 = -90 to -90 + 20 = -70.
    EXPECT_EQ(ys, (std::vector<double>{-36, -90, -70}));
}

// ---- chains ----

const TPoint3D AlongX{1, 0, 0}, AgainstX{-1, 0, 0}, AlongY{0, 1, 0}, AgainstY{0, -1, 0}, AlongZ{0, 0, 1};

// A chain is identified by name and sort order together, as the plate width and the bolt distance
// are both called "Breite". The lengths follow from the end points: -100 to 100 is b, -50 to 50
// the bolt distance, -100 to 0 is x1, and the two side chains split d 175 at the channel into 35
// and 140.
TEST(TopOfSlabChainTest, TopViewChainsTextsAndClickTargets) {
    TTopOfSlab pos;
    TBracketRecorder r;
    TTopOfSlabBracket().BuildMassketten2dOben({TPositionGrafik(*pos.p), pos.rail, {smLasten, smBeton},
                                               pos.Lastlist(), false, {150, -100, 650, -650}, 10, false,
                                               r.Adders()});
    // zt = 10; no C2 edges, no chamfer.
    for (const TExpectedChain& e : std::vector<TExpectedChain>{
             {"Breite", 118, {-100, 35, 10}, {100, 35, 10}, AlongY, "200 mm", 8, 300, 300},
             {"Breite", 133, {-50, 35, 10}, {50, 35, 10}, AlongY, "100 mm", 8},
             {"x1", 119, {-100, -140, 0}, {0, -140, 0}, AgainstY, "100 mm", 2},
             {"h", 114, {-100, 0, 10}, {-100, 35, 10}, AgainstX, "35 mm", 6},
             {"d - ue", 115, {-100, 0, 10}, {-100, -140, 10}, AgainstX, "140 mm", 6}})
        ExpectChain(r, e);
    EXPECT_TRUE(r.ChainsOf("fase", 26).empty());
    EXPECT_TRUE(r.ChainsOf("startx", 123).empty());
    ASSERT_EQ(r.texts.size(), 2u);
    // The bolt numbers are filed under the "d - ue" chain's name, not one of their own. Each
    // stands at its bolt's x and 1 above the plate: 10 + 1 = 11.
    EXPECT_EQ(r.texts[1].text, "2");
    EXPECT_EQ(r.texts[1].con, "d - ue");
    EXPECT_POINT(r.texts[1].p, 50, -20, 11, 1e-9);
}

// Looks up a load label by name and sort order and expects exactly one. Labels are recorded in the
// same list as chains, so isLabel tells whether the right kind was drawn.
inline void ExpectTopOfSlabLabel(const TBracketRecorder& r, const char* con, int32_t so, const TPoint3D& at,
                        const char* text, int flag71, int colour) {
    // Names the label in a failure message, which would otherwise point into this helper without
    // telling which call it came from.
    SCOPED_TRACE(con);
    const auto found = r.ChainsOf(con, so);
    // A fatal failure leaves this helper only; the calling test goes on with its next label.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0]->isLabel);
    EXPECT_POINT(found[0]->at, at.x, at.y, at.z, 1e-9);
    EXPECT_EQ(found[0]->text, text);
    EXPECT_EQ(found[0]->flag71, flag71);
    // The colours passed in are those of the matching arrows: 20 for N, 150 for Vz, 94 for Vy.
    EXPECT_EQ(found[0]->entity->ColIndex(), colour);
}

TEST(TopOfSlabChainTest, ThreeDChainsAndLabels) {
    TTopOfSlab pos;
    // Three different values, one of them with a fraction and one negative, show that each label
    // takes its own load and that the text keeps the sign.
    pos.Br().SetN(12.5);
    pos.Br().SetVz(-3);
    pos.Br().SetVy(1);
    TBracketRecorder r;
    TTopOfSlabBracket().BuildMassketten3d({TPositionGrafik(*pos.p), pos.rail, {smLasten}, pos.Lastlist(),
                                           false, {150, -100, 650, -650}, 10, false, r.Adders()});
    for (const TExpectedChain& e : std::vector<TExpectedChain>{
             {"b", 118, {-100, 35, 10}, {100, 35, 10}, AlongY, "200 mm", 8, 300, 300},
             {"bs", 133, {-50, 35, 10}, {50, 35, 10}, AlongY, "100 mm", 8},
             {"x1", 119, {-100, -140, 40}, {0, -140, 40}, AlongZ, "100 mm", 2},
             {"h", 113, {-100, -140, 0}, {-100, -140, 40}, AgainstY, "40 mm", 6},
             // The rear overhang's chain is named "h" too; its sort order opens the overhang input.
             {"h", 114, {-100, 0, 10}, {-100, 35, 10}, AgainstX, "35 mm", 6},
             {"d - ue", 115, {-100, 0, 10}, {-100, -140, 10}, AgainstX, "140 mm", 6},
             {"z1", 121, {100, -140, 0}, {100, -140, 30}, AlongX, "30 mm", 4}})
        ExpectChain(r, e);
    ExpectTopOfSlabLabel(r, "N", 125, {20, -160, -140}, "12.5 kN", 1, 20);
    ExpectTopOfSlabLabel(r, "Vz", 126, {20, -290, 30}, "-3 kN", 1, 150);
    ExpectTopOfSlabLabel(r, "Vy", 127, {130, -175, 30}, "1 kN", 7, 94);
    // The position has no pressure strip and only the load chains are asked for, so neither the
    // strip's width nor the plate thickness is measured.
    EXPECT_TRUE(r.ChainsOf("bp", 131).empty());
    EXPECT_TRUE(r.ChainsOf("Massketten_Schiene_Anbauteildicke", 102).empty());
    ASSERT_EQ(r.texts.size(), 2u);
    EXPECT_POINT(r.texts[0].p, -50, -20, 11, 1e-9);
}

// Goes through the 3D, top and side views with strip, chamfer and one concrete edge switched on.
// The strip raises the angle by 5, so z1 now runs from 5 to 35 and the plate's top lies at 15.
TEST(TopOfSlabChainTest, PressureStripChamferAndThicknessChains) {
    TTopOfSlab pos;
    pos.PressureStrip();
    pos.Br().SetPhase(20);
    // The edge needs its flag as well as its distance. C2_2 is left alone, which is why no C22
    // chain may appear further down.
    pos.p->Geometry().SetHasC2_1(true);
    pos.p->Geometry().SetC2_1Schiene(250);
    const TArea A{150, -100, 650, -650};
    TBracketRecorder r;
    const TPositionGrafik pg(*pos.p);
    const TShowMassketten all{smLasten, smSchiene, smBeton};
    TTopOfSlabBracket b;
    b.BuildMassketten3d({pg, pos.rail, all, pos.Lastlist(), false, A, 10, true, r.Adders()});
    // hp 5, zt 15; C11 100, C21 250.
    const double s = std::sqrt(0.5);
    // Here z1 stands off at 45 degrees (s is about 0.707, so the vector has length 1), while the
    // test above expects it along x. The chamfer chain lies at the concrete's edge, x = -150 - 250
    // = -400, and runs 20 back from y = -100.
    for (const TExpectedChain& e : std::vector<TExpectedChain>{
             {"z1", 121, {100, -140, 5}, {100, -140, 35}, {s, -s, 0}, "30 mm", 4},
             {"bp", 131, {100, -90, 15}, {100, -70, 15}, AlongX, "20 mm", 4},
             {"cp", 132, {100, -100, 15}, {100, -90, 15}, AlongX, "10 mm", 1},
             // The 3D chamfer chain shows in the result view too.
             {"fase", 26, {-400, -80, 0}, {-400, -100, 0}, AlongZ, "20 mm", 4},
             {"Massketten_Schiene_Anbauteildicke", 102, {0, 35, 5}, {0, 35, 15}, AlongY, "10 mm", 5}})
        ExpectChain(r, e);

    // Each view gets a recorder of its own. With a shared one the chamfer chain of this call would
    // still be there when the result view is checked for having none.
    TBracketRecorder top;
    b.BuildMassketten2dOben({pg, pos.rail, all, pos.Lastlist(), false, A, 10, false, top.Adders()});
    ExpectChain(top, {"Massketten_Beton_C21", 108, {-650, -100, 1}, {-150, -100, 1}, AgainstY, "250 mm", 8});
    ExpectChain(top, {"fase", 26, {-400, -80, 5}, {-400, -100, 5}, AlongZ, "20 mm", 4});
    EXPECT_TRUE(top.ChainsOf("Massketten_Beton_C22", 109).empty());
    TBracketRecorder result;
    // The same call as for the top view except for the last flag, so a difference between the two
    // comes from the result view alone.
    b.BuildMassketten2dOben({pg, pos.rail, all, pos.Lastlist(), false, A, 10, true, result.Adders()});
    EXPECT_TRUE(result.ChainsOf("fase", 26).empty()) << "not in the result view";

    TBracketRecorder side;
    // The side view measures the strip at the underside, z 5, where the 3D view uses the plate's
    // top, z 15. The z1 chain stands at 300 - 100 + 650 = 850.
    b.BuildMassketten2dSeite({pg, pos.rail, {smLasten}, pos.Lastlist(), false, A, 10, false, side.Adders()});
    // In front of the drawing: channel length 300 + X0 + A.rechts.
    for (const TExpectedChain& e :
         std::vector<TExpectedChain>{{"h", 113, {-100, -140, 5}, {-100, -140, 45}, AgainstY, "40 mm", 6},
                                     {"z1", 121, {850, 0, 5}, {850, 0, 35}, AlongY, "30 mm", 4},
                                     {"bp", 131, {0, -90, 5}, {0, -70, 5}, AlongZ, "20 mm", 7},
                                     {"cp", 132, {0, -100, 5}, {0, -90, 5}, AlongZ, "10 mm", 9}})
        ExpectChain(side, e);
    // The loads were never set here, and their labels are still drawn, with the text "0 kN".
    ExpectTopOfSlabLabel(side, "N", 125, {-100, -170, -145}, "0 kN", 3, 20);
    ExpectTopOfSlabLabel(side, "Vy", 127, {-100, -170, 125}, "0 kN", 3, 94);
    ExpectTopOfSlabLabel(side, "Vz", 126, {-100, -270, -45}, "0 kN", 3, 150);
}

// Ue = 35 and d - Ue = 140 against the text height: a text that just fits stays beside its chain.
struct ThresholdCase {
    const char* name;
    // The text height the recorder reports to the builder; changing it moves the limit without
    // touching the bracket's measures.
    double textHeight;
    // The expected flag71 of the two texts. 6 stands for a text beside its chain; one that is too
    // tall changes to 9 at the rear overhang and to 3 at the front.
    int ue, front;
};
class TopOfSlabThresholdTest : public ::testing::TestWithParam<ThresholdCase> {};
TEST_P(TopOfSlabThresholdTest, OverhangTextsInTopAnd3DViews) {
    const ThresholdCase& c = GetParam();
    TTopOfSlab pos;
    TBracketRecorder top, three;
    // Has to be set before the chains are built, because the choice is made while building.
    top.textHeight = three.textHeight = c.textHeight;
    TTopOfSlabBracket b;
    const TPositionGrafik pg(*pos.p);
    b.BuildMassketten2dOben({pg, pos.rail, {smLasten}, pos.Lastlist(), false, {}, 10, false, top.Adders()});
    b.BuildMassketten3d({pg, pos.rail, {smLasten}, pos.Lastlist(), false, {}, 10, false, three.Adders()});
    // Both views must decide alike, so one pair of expected values serves for the two.
    for (const TBracketRecorder* r : {&top, &three}) {
        ASSERT_EQ(r->ChainsOf("h", 114).size(), 1u);
        EXPECT_EQ(r->ChainsOf("h", 114)[0]->flag71, c.ue);
        EXPECT_EQ(r->ChainsOf("d - ue", 115)[0]->flag71, c.front);
    }
}
// The limit itself still fits: 35 against a height of 35 keeps 6, 35.5 gives 9. For the front part
// 140 keeps 6 and 141 gives 3; by then the rear text has long changed to 9.
INSTANTIATE_TEST_SUITE_P(Cases, TopOfSlabThresholdTest,
                         ::testing::Values(ThresholdCase{"both_fit", 20, 6, 6},
                                           ThresholdCase{"ue_exactly_the_text_height", 35, 6, 6},
                                           ThresholdCase{"ue_too_short", 35.5, 9, 6},
                                           ThresholdCase{"front_exactly_the_text_height", 140, 9, 6},
                                           ThresholdCase{"front_too_short", 141, 9, 3}),
                         [](const auto& i) { return std::string(i.param.name); });

// With smRest alone none of the three builders opens a construction, and the bolt numbers stay
// away too. One recorder can serve all three calls since it must remain empty throughout.
TEST(TopOfSlabChainTest, WithoutLoadChainsOnlyTheConcreteOnesAreDrawn) {
    TTopOfSlab pos;
    TBracketRecorder r;
    TTopOfSlabBracket b;
    const TPositionGrafik pg(*pos.p);
    b.BuildMassketten2dOben({pg, pos.rail, {smRest}, pos.Lastlist(), false, {}, 10, false, r.Adders()});
    b.BuildMassketten2dSeite({pg, pos.rail, {smRest}, pos.Lastlist(), false, {}, 10, false, r.Adders()});
    b.BuildMassketten3d({pg, pos.rail, {smRest}, pos.Lastlist(), false, {}, 10, false, r.Adders()});
    EXPECT_TRUE(r.opened.empty());
    EXPECT_TRUE(r.texts.empty());
}

// ---- in the design views ----

TEST(TopOfSlabViewsTest, EveryDesignViewDrawsTheAngleItsLoadsAndChains) {
    TTopOfSlab pos;
    const auto v3 = DrawInView<TVandrekGrafik_3D>(*pos.p, pos.rails);
    // Counts are exact where a part is known to be a fixed number of entities. A chain is made up
    // of several, so for chains it is enough that something was drawn.
    EXPECT_EQ(EntitiesIn(v3, "Anbauteil1", 50), 2) << "the angle and its edges";
    EXPECT_EQ(EntitiesIn(v3, "LastenZug_ 0", 20000), 1);
    EXPECT_EQ(EntitiesIn(v3, "Hilfslinien", 14), 3);
    EXPECT_GT(EntitiesIn(v3, "bs", 133), 0);
    EXPECT_GT(EntitiesIn(v3, "h", 114), 0);
    EXPECT_GT(EntitiesIn(v3, "Beton1", 20), 0);
    const auto top = DrawInView<TVandrekGrafik_2D_Oben>(*pos.p, pos.rails);
    EXPECT_EQ(EntitiesIn(top, "Anbauteil1", 50), 2);
    EXPECT_GT(EntitiesIn(top, "Breite", 133), 0);
    const auto side = DrawInView<TVandrekGrafik_2D_Seite>(*pos.p, pos.rails);
    EXPECT_EQ(EntitiesIn(side, "Anbauteil1", 50), 2);
    EXPECT_GT(EntitiesIn(side, "z1", 121), 0);
    // Result view: plate face, leg, border (4), inner face, flanks (2), two bolts of 2 rings and
    // 2 lines each.
    const auto result = DrawInView<TVandrekGrafik_2D_Ergebnis>(*pos.p, pos.rails);
    // 17 in all. The position has no pressure points, so neither dots nor a zone add to the count.
    EXPECT_EQ(EntitiesIn(result, "Anbauteil1", 50), 2 + 4 + 1 + 2 + 8);
}

// The drawing is built from the European copies whatever the mode; only the texts change unit.
TEST(TopOfSlabImperialTest, GeometryInMillimetresTextsInInches) {
    // Built from the base type because TTopOfSlab offers no choice of mode.
    TBracketPosition pos(cpTopOfSlabBracket, TBracketShape::TopOfSlab, pmUSA_imperial);
    // The numbers below rest on this length and on the imperial defaults, so the test stops at
    // once if either has changed.
    ASSERT_EQ(LaengeEU(pos.p->Channel()), 300);
    const TBracket& br = pos.Br();
    // The input's imperial defaults: b 8 in, Ue 2 in, bolts at 2 and 6 in, start 2 in.
    ASSERT_DOUBLE_EQ(br.b(), 8);
    const TPositionGrafik pg(*pos.p);
    TBracketRecorder r;
    TTopOfSlabBracket b;
    b.BuildAnbauteil(pg, pos.rail, pos.Lastlist(), r.Adders());
    ASSERT_EQ(r.polys.size(), 2u);
    // X0 = -150 + 50 + 50 - 50: the whole-millimetre copies (25 mm to the inch for these).
    EXPECT_NEAR(r.polys[0].world[0].x, -100, 1e-9);
    EXPECT_NEAR(r.polys[0].world[0].y, UeEU(br), 1e-9);
    // Ue is not one of the whole-millimetre copies: 2 in at 25 mm would be exactly 50, and the
    // value drawn is larger. The width does follow that rule, 8 * 25 = 200.
    EXPECT_GT(UeEU(br), 50);
    EXPECT_DOUBLE_EQ(r.polys[0].thickness, 200);
    // The recorder can be used again here: the outline has been checked already, and the chains
    // looked up next come from this call.
    b.BuildMassketten2dOben({pg, pos.rail, {smLasten}, pos.Lastlist(), false, {}, 10, false, r.Adders()});
    ASSERT_EQ(r.ChainsOf("Breite", 133).size(), 1u);
    // The distance between the bolts at 2 in and 6 in, given in the input's unit although the
    // chain is drawn in millimetres.
    EXPECT_EQ(r.ChainsOf("Breite", 133)[0]->text, "4 in");
    EXPECT_EQ(r.ChainsOf("Breite", 118)[0]->text, "8 in");
    // The right end lies at -100 + 200 = 100, with y and z taken from the same converted values
    // the geometry uses.
    EXPECT_POINT(r.ChainsOf("Breite", 118)[0]->p2, 100, UeEU(br), AnbauteildickeEU(pos.p->Geometry()), 1e-9);
}

}  // namespace

}  // namespace top_of_slab_bracket_test
