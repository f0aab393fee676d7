// The rigid base plate: section values, the split of the plate along the neutral axis, the axis
// angle, and the iterated cracked analysis against equilibrium worked out independently.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "AP2Achsig.h"
#include "ArithmeticFailure.h"
#include "CaseNamer.h"
#include "PlateGeometry.h"

namespace ap2_achsig_test {

namespace {

constexpr double kUnchecked = std::numeric_limits<double>::quiet_NaN();

struct Anchor {
    double x, y, d;
};

// A plate b × h (cm) centred on the origin with anchors, n = 7.
struct Plate {
    TAP ap;
    Plate(double b, double h, const std::vector<Anchor>& anchors = {}) {
        for (const TPoint3D& p : std::vector<TPoint3D>{{-b / 2, -h / 2, 0},
                                                       {b / 2, -h / 2, 0},
                                                       {b / 2, h / 2, 0},
                                                       {-b / 2, h / 2, 0},
                                                       {-b / 2, -h / 2, 0}})
            ap.Points().Add(p);
        for (const Anchor& a : anchors) {
            TDuebelrec* r = ap.DuebelRecList().NewItem();
            r->SetPosition({a.x, a.y, 0});
            r->SetDurchmesser(a.d);
        }
        ap.SetEsdurchEb(7);
    }
};

double Area(const TPoint3DList& points) { return PolygonSums(points).Area; }

bool Contains(const TPoint3DList& points, double x, double y) {
    for (int i = 0; i < points.Count(); ++i)
        if (std::fabs(points.GetItem(i).x - x) < 1e-9 && std::fabs(points.GetItem(i).y - y) < 1e-9)
            return true;
    return false;
}

TEST(PlateSection, SquareWithoutAnchors) {
    Plate p(20, 20);
    EXPECT_DOUBLE_EQ(400, p.ap.A());
    EXPECT_DOUBLE_EQ(0, p.ap.Schwerpunkt().x);
    EXPECT_DOUBLE_EQ(0, p.ap.Schwerpunkt().y);
    EXPECT_NEAR(13333.33, p.ap.Iy(), 0.01);
    EXPECT_NEAR(13333.33, p.ap.Iz(), 0.01);
    EXPECT_DOUBLE_EQ(0, p.ap.Iyz());
}

TEST(PlateSection, AnAnchorAddsItsWeightedAreaToBothStates) {
    // d = 1.2 cm, n = 7: 7·π·1.44/4 = 7.917 cm².
    Plate p(20, 20, {{0, 5, 1.2}});
    EXPECT_NEAR(407.917, p.ap.A(), 1e-3);
    EXPECT_NEAR(7.917, p.ap.AII(), 1e-3);  // no compression zone yet: the anchor alone
    p.ap.SetP2d({0, 0, 0});
    p.ap.SetWinkel(0);
    p.ap.CalcPoints();
    EXPECT_NEAR(207.917, p.ap.AII(), 1e-3);
    // Half plate centroid (0, 5) and anchor at (0, 5): the cracked centroid is there too.
    EXPECT_NEAR(5, p.ap.SII().y, 1e-12);
}

TEST(PlateSplit, AxisAtZeroDegreesKeepsTheUpperHalf) {
    Plate p(20, 20);
    p.ap.SetP2d({0, 0, 0});
    p.ap.SetWinkel(0);
    p.ap.CalcPoints();
    EXPECT_NEAR(200, Area(p.ap.InPointList()), 1e-9);
    EXPECT_NEAR(200, Area(p.ap.OutPointList()), 1e-9);
    for (const TPoint3DList* side : {&p.ap.InPointList(), &p.ap.OutPointList()}) {
        EXPECT_TRUE(Contains(*side, 10, 0));
        EXPECT_TRUE(Contains(*side, -10, 0));
    }
    EXPECT_TRUE(Contains(p.ap.InPointList(), 10, 10));
    EXPECT_FALSE(Contains(p.ap.InPointList(), 10, -10));
    EXPECT_TRUE(Contains(p.ap.OutPointList(), -10, -10));
}

TEST(PlateSplit, AxisAt180DegreesKeepsTheLowerHalf) {
    Plate p(20, 20);
    p.ap.SetP2d({0, 0, 0});
    p.ap.SetWinkel(180);
    p.ap.CalcPoints();
    EXPECT_NEAR(200, Area(p.ap.InPointList()), 1e-9);
    EXPECT_TRUE(Contains(p.ap.InPointList(), -10, -10));
    EXPECT_FALSE(Contains(p.ap.InPointList(), 10, 10));
}

TEST(PlateSplit, BothSidesAreClosedAndTogetherMakeThePlate) {
    Plate p(20, 20);
    p.ap.SetP2d({0, 3, 0});
    p.ap.SetWinkel(30);
    p.ap.CalcPoints();
    for (const TPoint3DList* side : {&p.ap.InPointList(), &p.ap.OutPointList()}) {
        ASSERT_GT(side->Count(), 3);
        EXPECT_DOUBLE_EQ(side->First().x, side->Last().x);
        EXPECT_DOUBLE_EQ(side->First().y, side->Last().y);
    }
    EXPECT_NEAR(400, Area(p.ap.InPointList()) + Area(p.ap.OutPointList()), 1e-9);
}

// With no product moment the cracked axis turns with the sign of Mz alone: a positive Mz
// compresses the +x side, so the axis points down (270) and keeps +x on its left.
TEST(AxisAngle, MzAloneGives270Or90) {
    Plate p(20, 20, {{0, 0, 1.2}});
    p.ap.SetMz(5);
    EXPECT_DOUBLE_EQ(0, p.ap.IyzII());
    EXPECT_DOUBLE_EQ(270, p.ap.w0II());
    p.ap.SetMz(-5);
    EXPECT_DOUBLE_EQ(90, p.ap.w0II());
}

// ---- the iterated cracked analysis

struct CornerStress {
    double x, y, sigma;  // kN/cm²
};

struct PlateCase {
    std::string name;
    double b, h;
    std::vector<Anchor> anchors;
    double N, My, Mz;            // kN, kNm
    std::vector<double> forces;  // kN, per anchor in order
    double zoneArea;             // cm²
    std::vector<CornerStress> stresses;
    double winkel;  // degrees; NaN where the axis direction is arbitrary
};

void PrintTo(const PlateCase& c, std::ostream* os) { *os << c.name; }

class CrackedPlateTest : public ::testing::TestWithParam<PlateCase> {};

TEST_P(CrackedPlateTest, SettlesOnTheEquilibriumOfTheCrackedSection) {
    const PlateCase& c = GetParam();
    Plate p(c.b, c.h, c.anchors);
    p.ap.SetN(c.N);
    p.ap.SetMy(c.My);
    p.ap.SetMz(c.Mz);
    ASSERT_EQ(0, p.ap.iterate(Zustand2));

    ASSERT_EQ(static_cast<int>(c.forces.size()), p.ap.DuebelRecList().Count());
    for (size_t i = 0; i < c.forces.size(); ++i)
        EXPECT_NEAR(c.forces[i], p.ap.DuebelRecList().Items(static_cast<int>(i))->Kraft(), 0.02)
            << "anchor " << i;
    EXPECT_NEAR(c.zoneArea, p.ap.InFlaeche(), 0.05);
    for (const CornerStress& s : c.stresses) {
        EXPECT_TRUE(Contains(p.ap.InPointList(), s.x, s.y)) << s.x << ", " << s.y;
        EXPECT_NEAR(s.sigma, p.ap.Stress(Zustand2, {s.x, s.y, 0}), 1e-3) << s.x << ", " << s.y;
    }
    if (!std::isnan(c.winkel)) {
        EXPECT_NEAR(c.winkel, p.ap.Winkel(), 0.01);
    }
    // Every point of the compression zone is compressed or lies on the axis.
    for (int i = 0; i < p.ap.InPointsCount(); ++i) EXPECT_LT(p.ap.GetSigmaB(i), 1e-3);
}

// Anchors: a = n·π·d²/4 = 7π = 21.991 cm² for d = 2 cm. The bending cases were solved
// independently from the equilibrium of the cracked section, σ = a0 + a1·x + a2·y on the
// compressed part of the plate and at every anchor, N acting at the uncracked centroid S:
// ∫σ dA = N, ∫σ·(y − Sy) dA = 100·My, ∫σ·(x − Sx) dA = −100·Mz, each anchor counted with its own
// second moment n·d⁴/64.
const std::vector<Anchor> kFourAnchors = {{-6, -11, 2}, {6, -11, 2}, {-6, 11, 2}, {6, 11, 2}};
const std::vector<Anchor> kSquareAnchors = {{-6, -6, 2}, {6, -6, 2}, {-6, 6, 2}, {6, 6, 2}};

INSTANTIATE_TEST_SUITE_P(
    HandWorked, CrackedPlateTest,
    ::testing::Values(
        // σ = N/A = −100/400 over the whole plate.
        PlateCase{"pure compression without anchors",
                  20,
                  20,
                  {},
                  -100,
                  0,
                  0,
                  {},
                  400,
                  {{-10, -10, -0.25}, {10, 10, -0.25}},
                  kUnchecked},
        // σ = N/(A + 4a) = −100/487.965 = −0.204933; each anchor σ·a = −4.50673 kN.
        PlateCase{"pure compression with four anchors",
                  20,
                  20,
                  kSquareAnchors,
                  -100,
                  0,
                  0,
                  {-4.50673, -4.50673, -4.50673, -4.50673},
                  400,
                  {{10, -10, -0.204933}},
                  kUnchecked},
        // No compression zone: the anchors share N = 40 kN equally.
        PlateCase{"pure tension with four anchors",
                  20,
                  20,
                  kSquareAnchors,
                  40,
                  0,
                  0,
                  {10, 10, 10, 10},
                  0,
                  {},
                  kUnchecked},
        // Two anchors at y = 10 on the tension side, plate 20 × 30: Sy = 2a·10/(600 + 2a) =
        // 0.68297; zone depth x from −10·k·x² + 2a·k·(10 − y0) = N and the moment about Sy,
        // y0 = −15 + x: x = 10.59355, k = 0.102332; anchor k·(10 − y0)·a = 32.4203 kN;
        // edge σ = k·(−15 − y0) = −1.08406.
        PlateCase{"uniaxial bending, anchors on the tension side",
                  20,
                  30,
                  {{-5, 10, 2}, {5, 10, 2}},
                  -50,
                  20,
                  0,
                  {32.4203, 32.4203},
                  20 * 10.59355,
                  {{-10, -15, -1.08406}, {10, -15, -1.08406}},
                  180},
        // Four anchors, the compressed pair inside the zone: axis at y = −5.00943.
        PlateCase{"uniaxial bending, four anchors",
                  20,
                  30,
                  kFourAnchors,
                  -50,
                  20,
                  0,
                  {-11.81599, -11.81599, 31.57747, 31.57747},
                  20 * (15 - 5.009427),
                  {{-10, -15, -0.896074}, {10, -15, -0.896074}},
                  180},
        // Triangular zone (−2.88216, −15), (10, −15), (10, 9.41383): area ½·12.88216·24.41383;
        // the axis runs from (10, 9.41383) to (−2.88216, −15): 180° + atan(24.41383/12.88216).
        PlateCase{"biaxial bending, triangular zone",
                  20,
                  30,
                  kFourAnchors,
                  -30,
                  15,
                  10,
                  {14.83321, -19.21088, 47.76656, 13.72247},
                  0.5 * 12.882163 * 24.413834,
                  {{10, -15, -1.661886}},
                  180 + std::atan(24.413834 / 12.882163) * 180 / std::numbers::pi},
        // A moment residue far below any real load must not change the state of a compressed
        // plate: it stays wholly compressed.
        PlateCase{"pure compression with a moment residue",
                  20,
                  20,
                  kSquareAnchors,
                  -100,
                  0,
                  1e-13,
                  {-4.50673, -4.50673, -4.50673, -4.50673},
                  400,
                  {{10, -10, -0.204933}},
                  kUnchecked}),
    CaseNamer());

// This plate's axis approaches 0° from just below 360° and comes to rest a little above 0°: a
// turn of hundredths of a degree, so the plate counts as settled.
TEST(CrackedPlate, AnAxisSettlingAcrossZeroDegreesIsSettled) {
    Plate p(20, 30, {{-8, 10, 1.2}, {0, 10, 1.2}, {8, 10, 1.2}});
    p.ap.SetN(-42.902668155255213);
    p.ap.SetMy(-4.0590252158676909);
    p.ap.SetMz(-0.00059228533642374792);
    EXPECT_EQ(0, p.ap.iterate(Zustand2));
    EXPECT_LT(p.ap.Winkel(), 1);
}

// Uncracked, the whole plate takes stress of either sign: σ = N/A + 100·My·y/Iy with
// A = 400 + 4a = 487.965 cm² and Iy = 20·20³/12 + 4·(a·6² + n·d⁴/64) = 16507.06 cm⁴; the anchors
// at y = ±6 take σ·a = 3.48665 and −12.50007 kN, the plate edges σ = 0.40087 and −0.81073.
TEST(UncrackedPlate, TakesStressOfBothSignsOverTheWholePlate) {
    Plate p(20, 20, kSquareAnchors);
    p.ap.SetN(-100);
    p.ap.SetMy(10);
    ASSERT_EQ(0, p.ap.iterate(Zustand1));
    const std::vector<double> expected = {-12.50007, -12.50007, 3.48665, 3.48665};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(expected[i], p.ap.DuebelRecList().Items(i)->Kraft(), 1e-4);
    EXPECT_NEAR(0.40087, p.ap.Stress(Zustand1, {0, 10, 0}), 1e-5);
    EXPECT_NEAR(-0.81073, p.ap.Stress(Zustand1, {0, -10, 0}), 1e-5);
}

TEST(CrackedPlate, PureTensionLeavesTheAnchorsAloneInEquilibrium) {
    Plate p(20, 20, kSquareAnchors);
    p.ap.SetN(40);
    ASSERT_EQ(0, p.ap.iterate(Zustand2));
    EXPECT_EQ(0, p.ap.InPointsCount());
    EXPECT_NEAR(0, p.ap.GetresD(), 1e-9);
    EXPECT_DOUBLE_EQ(0, p.ap.GetMaxSigmaB());
}

// Pure moment (N = 0): the anchors take as much tension as the concrete takes compression.
TEST(CrackedPlate, PureMomentBalancesAnchorTensionAgainstConcreteCompression) {
    Plate p(20, 30, kFourAnchors);
    p.ap.SetMy(20);
    ASSERT_EQ(0, p.ap.iterate(Zustand2));
    double anchors = 0;
    for (int i = 0; i < 4; ++i) anchors += p.ap.DuebelRecList().Items(i)->Kraft();
    // The zone spans the full width from the lower edge up to the axis; the concrete resultant
    // of the linear stress block is half the edge stress times the zone area.
    const double y0 = -15 + p.ap.InFlaeche() / 20;
    const double concrete = 0.5 * p.ap.Stress(Zustand2, {0, -15, 0}) * p.ap.InFlaeche();
    EXPECT_NEAR(0, p.ap.Stress(Zustand2, {0, y0, 0}), 1e-3);
    EXPECT_NEAR(0, anchors + concrete, 0.05);
    EXPECT_GT(p.ap.DuebelRecList().Items(2)->Kraft(), 0);
}

TEST(CrackedPlate, AStressWithoutAnyAreaIsAnArithmeticFailure) {
    TAP ap;  // no polygon, no anchors
    ap.SetN(-10);
    EXPECT_THROW(ap.Stress(Zustand2, {0, 0, 0}), TArithmeticFailure);
    EXPECT_THROW(ap.Stress(Zustand1, {0, 0, 0}), TArithmeticFailure);
}

}  // namespace

}  // namespace ap2_achsig_test
