// The bearing area of each kind of bracket: depth s, eccentricity r, the edge offset of the
// pressure points and the polygon the plate analysis works on.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ArithmeticFailure.h"
#include "BracketBearing.h"
#include "CaseNamer.h"
#include "PlateGeometry.h"

namespace bracket_bearing_test {

namespace {

// b = 200, d = 300, Ue = 50, t = 10, y1 = 150 mm unless the row says otherwise.
TBearingInput Bracket(TChannelPosition kind) {
    TBearingInput in;
    in.ChannelPosition = kind;
    in.b = 200;
    in.d = 300;
    in.Ue = 50;
    in.t = 10;
    in.y1 = 150;
    return in;
}

TBearingInput WithStrip(TBearingInput in) {
    in.Druckleiste = true;
    in.C1_1Schiene = 250;
    in.cp = 40;
    in.bp = 30;
    return in;
}

struct BearingCase {
    std::string name;
    TBearingInput in;
    double s, r, e;
    int pointCount;
    double area;      // cm²
    TPoint3D corner;  // one polygon point that must be there, cm
};

void PrintTo(const BearingCase& c, std::ostream* os) { *os << c.name; }

class BearingTest : public ::testing::TestWithParam<BearingCase> {};

TEST_P(BearingTest, DepthEccentricityAndPolygon) {
    const BearingCase& c = GetParam();
    const TBearing bearing = BracketBearing(c.in);
    EXPECT_NEAR(c.s, bearing.s, 1e-9);
    EXPECT_NEAR(c.r, bearing.r, 1e-4);
    EXPECT_NEAR(c.e, bearing.e, 1e-9);
    ASSERT_EQ(c.pointCount, static_cast<int>(bearing.Points.size()));
    if (c.pointCount == 0) return;
    TPoint3DList polygon;
    for (const TPoint3D& p : bearing.Points) polygon.Add(p);
    EXPECT_NEAR(c.area, PolygonSums(polygon).Area, 1e-9);
    EXPECT_DOUBLE_EQ(bearing.Points.front().x, bearing.Points.back().x);
    EXPECT_DOUBLE_EQ(bearing.Points.front().y, bearing.Points.back().y);
    bool found = false;
    for (const TPoint3D& p : bearing.Points)
        found = found || (std::abs(p.x - c.corner.x) < 1e-9 && std::abs(p.y - c.corner.y) < 1e-9);
    EXPECT_TRUE(found) << c.corner.x << ", " << c.corner.y;
}

TBearingInput TopWithEdge() {
    TBearingInput in = Bracket(cpTopOfSlabBracket);
    in.HasC1_1 = true;
    in.C1_1Schiene = 200;
    in.Phase = 20;
    return in;
}

TBearingInput FrontWithEdges() {
    TBearingInput in = Bracket(cpFrontFaceBracket);
    in.y1 = 120;
    in.HasC1_1 = true;
    in.C1_1Schiene = 100;
    in.HasC1_2 = true;
    in.C1_2Schiene = 30;
    return in;
}

TBearingInput FrontPlain() {
    TBearingInput in = Bracket(cpFrontFaceBracket);
    in.y1 = 120;
    return in;
}

TBearingInput GeneralWithEdge() {
    TBearingInput in = Bracket(cpGeneralBracket);
    in.HasC1_1 = true;
    in.C1_1Schiene = 200;
    in.Phase = 20;
    return in;
}

// With the strip: s = c1,1 + Ue − cp = 260; A1 = b·(Ue + 36) = 17200, A2 = b·bp = 6000.
// Top of slab: e1 = d − (Ue + 36)/2 − t/2 = 252, e2 = (d − s) + bp/2 − t/2 = 50,
// r = −(A1·e1 + A2·e2)/(A1 + A2) = −4634400/23200. General: the same without t/2, r = y1 − that.
// The two strips: 20 × 3 + 20 × 8.6 = 232 cm².
INSTANTIATE_TEST_SUITE_P(
    Kinds, BearingTest,
    ::testing::Values(
        // s = d; r = s/2 − d + t/2.
        BearingCase{"top of slab, no strip, no edge",
                    Bracket(cpTopOfSlabBracket),
                    300,
                    -145,
                    50,
                    5,
                    600,
                    {10, -15, 0}},
        // s = min(d, c1,1 − chamfer + Ue) = min(300, 230).
        BearingCase{"top of slab, no strip, near edge",
                    TopWithEdge(),
                    230,
                    115 - 300 + 5,
                    50,
                    5,
                    460,
                    {-10, 11.5, 0}},
        BearingCase{"top of slab with pressure strip",
                    WithStrip(Bracket(cpTopOfSlabBracket)),
                    260,
                    -4634400.0 / 23200,
                    50,
                    9,
                    232,
                    {10, 4.4, 0}},
        // s = Ue + (d − Ue) = d; r = s/2 − y1.
        BearingCase{"front face, no edges", FrontPlain(), 300, 30, 50, 5, 600, {-10, 15, 0}},
        // s = min(Ue, c1,2) + min(d − Ue, c1,1) = 30 + 100; r = s/2 − y1 + (Ue − c1,2); e = c1,2.
        BearingCase{"front face, edge c1,2 inside the projection",
                    FrontWithEdges(),
                    130,
                    65 - 120 + 20,
                    30,
                    5,
                    260,
                    {10, 6.5, 0}},
        BearingCase{"front face ignores a pressure strip",
                    WithStrip(FrontPlain()),
                    300,
                    30,
                    50,
                    5,
                    600,
                    {-10, 15, 0}},
        BearingCase{"general with pressure strip",
                    WithStrip(Bracket(cpGeneralBracket)),
                    260,
                    150 - 4750400.0 / 23200,
                    50,
                    9,
                    232,
                    {-10, -10, 0}},
        // s = min(300, 230); r = y1 + s/2 − d.
        BearingCase{"general, no strip, near edge",
                    GeneralWithEdge(),
                    230,
                    150 + 115 - 300,
                    50,
                    5,
                    460,
                    {10, 11.5, 0}},
        BearingCase{"a channel on a wall is no bracket", Bracket(cpWand), 0, 0, 50, 0, 0, {}}),
    CaseNamer());

TEST(Bearing, StripsWithoutWidthAreAnArithmeticFailure) {
    TBearingInput in = WithStrip(Bracket(cpGeneralBracket));
    in.b = 0;
    EXPECT_THROW(BracketBearing(in), TArithmeticFailure);
}

}  // namespace

}  // namespace bracket_bearing_test
