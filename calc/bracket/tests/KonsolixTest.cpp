// The bracket calculation on a position: the shares of shear and torsion, the choice between the
// plate analysis, the tension share and full compression, the load cases that run, and the
// channel loads written back. Forces are checked against hand calculations given in each test.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "BracketTestSupport.h"
#include "calc_Bracket.h"

namespace konsolix_test {

namespace {

int Calculate(BracketPosition& p) { return TKonsolix().Calc(&p.position); }

// General bracket b = 240, d = 300, Ue = 50 without strip or edges: s = d and r = y1 + s/2 − d.
void GeneralBracket(BracketPosition& p, double y1) {
    TBracket& b = p.bracket();
    b.Setb(240);
    b.Setd(300);
    b.SetUe(50);
    b.Sety1(y1);
}

TEST(BracketShear, TorsionIsSharedByTheDistanceFromTheBoltRowCentre) {
    // xT = 120, Ip = 90² + 30² + 30² + 90² = 18000 mm²; Mt = 1.8e6 Nmm:
    // FvizMx = (x − xT)·Mt/Ip = −9000, −3000, 3000, 9000 N.
    BracketPosition p(cpGeneralBracket, {30, 90, 150, 210});
    GeneralBracket(p, 150);
    p.bracket().Setx1(120);
    p.bracket().SetMx(1.8);
    ASSERT_EQ(0, Calculate(p));
    const std::vector<double> expected = {-9000, -3000, 3000, 9000};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(expected[i], p.bolt(i).GetFvizMx(0), 1e-9);
        EXPECT_NEAR(0, p.bolt(i).GetFviyMx(0), 1e-12);
        EXPECT_NEAR(expected[i], p.bolt(i).GetFVz(0), 1e-9);
        // The channel's transverse shear points the other way: −FVz / 1000.
        EXPECT_NEAR(-expected[i] / 1000, p.loads().GetLoad(i)->Vydesign(), 1e-12);
    }
    // The bracket result keeps the torsion moment as its Mz.
    EXPECT_NEAR(1.8, p.bracket().BracketResult()->GetMz(0), 1e-12);
    EXPECT_NEAR(0, p.bracket().BracketResult()->GetMx(0), 1e-12);
}

TEST(BracketShear, ShearAlongTheChannelIsSharedEqually) {
    // Vy = 10 kN on four bolts: 2500 N each. y1 = d − Ue puts the load on the bolt row, so Vy
    // adds no torsion.
    BracketPosition p(cpGeneralBracket, {30, 90, 150, 210});
    GeneralBracket(p, 250);
    p.bracket().Setx1(120);
    p.bracket().SetVy(10);
    ASSERT_EQ(0, Calculate(p));
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(2500, p.bolt(i).GetFviyvy(0));
        EXPECT_DOUBLE_EQ(2500, p.bolt(i).GetFVy(0));
        EXPECT_DOUBLE_EQ(2.5, p.loads().GetLoad(i)->Vxdesign());
    }
    EXPECT_DOUBLE_EQ(10, p.bracket().BracketResult()->GetVx(0));
}

TEST(BracketNormalForce, ACentredPullIsSharedEquallyAndPressesNowhere) {
    // General bracket, N = −10 kN: GetN = +10000 N; x1 = xT and r = y1 + s/2 − d = 0, so no
    // bending: 2500 N per bolt.
    BracketPosition p(cpGeneralBracket, {30, 90, 150, 210});
    GeneralBracket(p, 150);
    p.bracket().Setx1(120);
    p.bracket().SetN(-10);
    p.bracket().GetPressurePointList(0)->NewItem()->SetSigma(-1);
    ASSERT_EQ(0, Calculate(p));
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(2500, p.bolt(i).GetFN(0));
        EXPECT_DOUBLE_EQ(2.5, p.loads().GetLoad(i)->Ndesign());
    }
    EXPECT_EQ(0, p.bracket().GetPressurePointList(0)->Count());
    const TBracketResult& r = *p.bracket().BracketResult();
    EXPECT_DOUBLE_EQ(2147483647.0, r.GetValue(rvPIIx, 0));
    EXPECT_DOUBLE_EQ(0, r.GetValue(rvw0II, 0));
    EXPECT_DOUBLE_EQ(10, r.GetN(0));
}

TEST(BracketNormalForce, ACentredPushPressesTheWholeBearingUniformly) {
    // Front face, N = −10 kN: GetN = −10000 N; y1 = d/2 and x1 = xT: no bending. s = d = 200,
    // A = 24 × 20 = 480 cm²: Sigma = −10000/(100·480) = −0.208333 N/mm² at each of the five
    // polygon points; the first at (−b/2, −s/2 − (s/2 − Ue)) = (−120, −150) mm.
    BracketPosition p(cpFrontFaceBracket, {60, 180});
    TBracket& b = p.bracket();
    b.Setb(240);
    b.Setd(200);
    b.SetUe(50);
    b.Sety1(100);
    b.Setx1(120);
    b.SetN(-10);
    ASSERT_EQ(0, Calculate(p));
    EXPECT_DOUBLE_EQ(0, p.bolt(0).GetFN(0));
    EXPECT_DOUBLE_EQ(0, p.bolt(1).GetFN(0));
    const TPressurePointList& points = *b.GetPressurePointList(0);
    ASSERT_EQ(5, points.Count());
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(-10000.0 / 48000, points.Items(i)->Sigma(), 1e-12);
    EXPECT_NEAR(-120, points.Items(0)->x(), 1e-12);
    EXPECT_NEAR(-150, points.Items(0)->y(), 1e-12);
}

// Top-of-slab bracket b = 200, d = 300, Ue = 50, fixture t = 10, bolts (12 mm) at x = 50 and 150,
// N = 20 kN on the load point x1 = xT: always the plate analysis. The plate is 20 × 30 cm with the
// anchors at ((x − b/2)/10, (s/2 − Ue)/10) = (∓5, 10) cm; r = s/2 − d + t/2 = −145 mm, so the
// compression GetN/1000 = −20 kN acts with My = 0.001·r·N = 2.9 kNm about the centroid.
// Independently solved cracked section (equilibrium as in the plate tests, n = 7): anchor force
// 1.57950 kN each, zone from the lower edge up to y = −2.80722 cm, edge stress −1.89940 N/mm².
TEST(BracketPlate, TopOfSlabBracketUnderCompressionAgainstTheCrackedSection) {
    BracketPosition p(cpTopOfSlabBracket, {50, 150});
    TBracket& b = p.bracket();
    b.Setb(200);
    b.Setd(300);
    b.SetUe(50);
    b.Setx1(100);
    b.SetN(20);
    p.position.Geometry().SetAnbauteildicke(10);
    ASSERT_EQ(0, Calculate(p));
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(1579.50, p.bolt(i).GetFN(0), 0.5);
        EXPECT_NEAR(1.57950, p.loads().GetLoad(i)->Ndesign(), 5e-4);
    }
    // Pressure points in mm from the bolt row side: y = 10·y_plate − (s/2 − Ue).
    const TPressurePointList& points = *b.GetPressurePointList(0);
    ASSERT_GE(points.Count(), 5);
    double lowest = 0, highest = -1e9;
    for (int i = 0; i < points.Count(); ++i) {
        lowest = std::min(lowest, points.Items(i)->y());
        highest = std::max(highest, points.Items(i)->y());
    }
    EXPECT_NEAR(-250, lowest, 1e-9);
    EXPECT_NEAR(10 * -2.80722 - 100, highest, 0.05);
    EXPECT_NEAR(1.89940, b.GetMaxPressure(), 1e-3);
    const TBracketResult& r = *b.BracketResult();
    EXPECT_DOUBLE_EQ(-20, r.GetN(0));
    EXPECT_NEAR(180, r.GetValue(rvw0II, 0), 1e-6);
}

// The same bracket with a pressure strip: c1,1 = 250, cp = 40, bp = 30 give s = 260 and two
// bearing strips, the pressure strip y = −13 .. −10 cm and the back strip y = 4.4 .. 13 cm, with
// the bolt row at (s/2 − Ue)/10 = 8 cm. r = −(A1·e1 + A2·e2)/(A1 + A2) = −199.7586 mm (see the
// bearing tests), so My = 0.001·r·N = 3.99517 kNm with N = −20 kN. Independently solved cracked
// section of the two strips and the bolts: the axis lies between the strips at y = −0.2077 cm,
// only the pressure strip is compressed (−4.67230 N/mm² at its outer edge, −3.57657 at its inner
// edge), each bolt carries 2.37331 kN.
TEST(BracketPlate, TopOfSlabBracketWithPressureStripAgainstTheCrackedSection) {
    BracketPosition p(cpTopOfSlabBracket, {50, 150});
    TBracket& b = p.bracket();
    b.Setb(200);
    b.Setd(300);
    b.SetUe(50);
    b.Setx1(100);
    b.SetN(20);
    b.Setcp(40);
    b.Setbp(30);
    p.position.Geometry().SetAnbauteildicke(10);
    p.position.Geometry().SetC1_1Schiene(250);
    p.position.Loads().SetDruckleiste(true);
    ASSERT_EQ(0, Calculate(p));
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(2373.31, p.bolt(i).GetFN(0), 0.5);
    // Pressure points in mm from the bolt row side: y = 10·y_plate − (s/2 − Ue) = 10·y − 80.
    const TPressurePointList& points = *b.GetPressurePointList(0);
    int outer = 0, inner = 0;
    for (int i = 0; i < points.Count(); ++i) {
        const TPressurePoint& pt = *points.Items(i);
        EXPECT_LE(pt.y(), 10 * -0.2077 - 80 + 0.05);
        if (std::fabs(pt.y() - -210) < 1e-9) {
            ++outer;
            EXPECT_NEAR(-4.67230, pt.Sigma(), 1e-3);
        } else if (std::fabs(pt.y() - -180) < 1e-9) {
            ++inner;
            EXPECT_NEAR(-3.57657, pt.Sigma(), 1e-3);
        }
    }
    EXPECT_GE(outer, 2);  // both corners of the strip's outer edge
    EXPECT_GE(inner, 2);
    EXPECT_NEAR(4.67230, b.GetMaxPressure(), 1e-3);
}

TEST(BracketFailure, OneBoltHasNoPolarMomentAndFailsAfterTheDirectShares) {
    BracketPosition p(cpGeneralBracket, {100});
    GeneralBracket(p, 250);
    p.bracket().SetstartX(1000);
    p.bracket().SetVy(10);
    EXPECT_EQ(9, Calculate(p));
    EXPECT_DOUBLE_EQ(10000, p.bolt(0).GetFviyvy(0));
    EXPECT_DOUBLE_EQ(0, p.bolt(0).GetFVy(0));  // never reached
    // The channel load is still written from what the bolt holds.
    ASSERT_EQ(1, p.loads().Count());
    EXPECT_DOUBLE_EQ(1100, p.loads().GetLoad(0)->x());
    EXPECT_DOUBLE_EQ(0, p.loads().GetLoad(0)->Vxdesign());
}

// A load far beyond any bracket (150 MN) on which the plate iteration keeps changing the forces
// by more than its widest tolerance: the case is reported as failed, but its steps go on, and the
// bolts keep the (finite) forces of the last round, from which the channel loads are written.
TEST(BracketFailure, APlateThatDoesNotSettleKeepsItsLastForces) {
    BracketPosition p(cpGeneralBracket, {20, 100, 180});
    TBracket& b = p.bracket();
    b.Setb(200);
    b.Setd(300);
    b.SetUe(50);
    b.Sety1(150);
    b.Setx1(100);
    b.SetN(-151120.56537032503);
    b.SetMy(-92063.299609812806);
    EXPECT_EQ(9, Calculate(p));
    ASSERT_EQ(3, p.loads().Count());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::isfinite(p.bolt(i).GetFN(0)));
        EXPECT_NE(0, p.bolt(i).GetFN(0));
        EXPECT_DOUBLE_EQ(p.bolt(i).GetFN(0) * 0.001, p.loads().GetLoad(i)->Ndesign());
    }
    EXPECT_DOUBLE_EQ(151120.56537032503, b.BracketResult()->GetN(0));
}

// The plate of this bracket settles with its axis close to 0°, approached from 359.99°: a turn
// of a few hundredths of a degree, which must not count as a plate that did not settle.
TEST(BracketPlate, AnAxisSettlingAcrossZeroDegreesIsSettled) {
    BracketPosition p(cpGeneralBracket, {20, 100, 180});
    TBracket& b = p.bracket();
    b.Setb(200);
    b.Setd(300);
    b.SetUe(50);
    b.Sety1(150);
    b.Setx1(100);
    b.SetN(42.902668155255213);
    b.SetMy(-4.0590252158676909);
    b.SetMz(-0.00059228533642374792);
    EXPECT_EQ(0, Calculate(p));
    const double w0II = b.BracketResult()->GetValue(rvw0II, 0);
    EXPECT_TRUE(w0II < 1 || w0II > 359) << w0II;
}

TEST(BracketChannelLoads, OneLoadPerBoltAtStartXPlusTheBoltsPlace) {
    // Bolts at 40 and 160 (xT = 100 = x1), startX = 1000; N = −5 kN pulls 2500 N per bolt;
    // Vz = −2.4 kN gives FVz = +1200 N per bolt and Vydesign = −1.2 kN.
    BracketPosition p(cpGeneralBracket, {40, 160});
    GeneralBracket(p, 150);
    TBracket& b = p.bracket();
    b.SetstartX(1000);
    b.Setx1(100);
    b.SetN(-5);
    b.SetVz(-2.4);
    ASSERT_EQ(0, Calculate(p));
    ASSERT_EQ(2, p.loads().Count());
    EXPECT_DOUBLE_EQ(1040, p.loads().GetLoad(0)->x());
    EXPECT_DOUBLE_EQ(1160, p.loads().GetLoad(1)->x());
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(2.5, p.loads().GetLoad(i)->Ndesign());
        EXPECT_DOUBLE_EQ(-1.2, p.loads().GetLoad(i)->Vydesign());
        EXPECT_DOUBLE_EQ(0, p.loads().GetLoad(i)->Ng());
    }
}

TEST(BracketChannelLoads, ReplaceTheLoadsThatWereThere) {
    BracketPosition p(cpGeneralBracket, {40, 160});
    GeneralBracket(p, 150);
    for (int i = 0; i < 3; ++i) static_cast<TLoadBracket&>(p.loads()).NewLoad()->SetNdesign(99);
    ASSERT_EQ(0, Calculate(p));
    ASSERT_EQ(2, p.loads().Count());
    EXPECT_DOUBLE_EQ(0, p.loads().GetLoad(0)->Ndesign());
}

TEST(BracketLoadCases, CharacteristicInputRunsThePermanentAndVariableCasesEmpty) {
    BracketPosition p(cpGeneralBracket, {40, 160});
    GeneralBracket(p, 150);
    p.position.Loads().SetBemessungslasten(false);
    p.bracket().Setx1(100);
    p.bracket().SetN(-5);
    for (int k = 1; k <= 2; ++k) p.bracket().GetPressurePointList(k)->NewItem()->SetSigma(-1);
    ASSERT_EQ(0, Calculate(p));
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(0, p.bracket().GetPressurePointList(k)->Count()) << "case " << k;
        EXPECT_DOUBLE_EQ(0, p.bolt(0).GetFN(k));
    }
    // The design case still reads the bracket's loads.
    EXPECT_DOUBLE_EQ(2500, p.bolt(0).GetFN(0));
    EXPECT_DOUBLE_EQ(0, p.loads().GetLoad(0)->Ng());
    EXPECT_DOUBLE_EQ(0, p.loads().GetLoad(0)->Nq());
}

struct SeismicCase {
    const char* name;
    TSeismicType option;
    double nue;  // kN expected in the US metric tag of each channel load
};

class BracketSeismicTest : public ::testing::TestWithParam<SeismicCase> {};

// NuE = −4 kN on two bolts: 2000 N each, written as Nue = 2 kN, which the European mode keeps in
// the US tags only (211 metric, 111 imperial: 2 × 224.808943871 lb).
TEST_P(BracketSeismicTest, TheSeismicCaseRunsOnlyWithAnOption) {
    BracketPosition p(cpGeneralBracket, {40, 160});
    GeneralBracket(p, 150);
    p.bracket().Setx1(100);
    p.bracket().SetNuE(-4);
    p.position.Loads().SetSeismicType(GetParam().option);
    ASSERT_EQ(0, Calculate(p));
    for (int i = 0; i < 2; ++i) {
        const TLoad& load = *p.loads().GetLoad(i);
        EXPECT_DOUBLE_EQ(GetParam().nue, StoredDouble(load, 211));
        EXPECT_NEAR(GetParam().nue * 224.808943871, StoredDouble(load, 111), 1e-9);
        EXPECT_DOUBLE_EQ(0, load.Nue());
        EXPECT_DOUBLE_EQ(0, load.Ndesign());
    }
}

INSTANTIATE_TEST_SUITE_P(Options, BracketSeismicTest,
                         ::testing::Values(SeismicCase{"none", seiNone, 0}, SeismicCase{"B", seiOptionB, 2},
                                           SeismicCase{"C", seiOptionC, 2}, SeismicCase{"D", seiOptionD, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BracketRefusal, NoBoltsLeavesTheLoadsAlone) {
    BracketPosition p(cpGeneralBracket, {});
    static_cast<TLoadBracket&>(p.loads()).NewLoad()->SetNdesign(7);
    EXPECT_EQ(92, Calculate(p));
    ASSERT_EQ(1, p.loads().Count());
    EXPECT_DOUBLE_EQ(7, p.loads().GetLoad(0)->Ndesign());
}

TEST(BracketRefusal, LoadsThatAreNotTheBracketList) {
    BracketPosition p(cpGeneralBracket, {40, 160});
    p.position.Loads().SetLoadType(ltSingle);
    EXPECT_EQ(93, Calculate(p));
}

TEST(BracketRefusal, ABoltPlaceThatIsNoNumber) {
    BracketPosition p(cpGeneralBracket, {40, 160});
    p.bolt(1).Setx(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(91, Calculate(p));
}

// A load that is no number fails its case; no bolt or channel load takes it.
TEST(BracketFailure, ALoadThatIsNoNumber) {
    BracketPosition p(cpGeneralBracket, {40, 160});
    GeneralBracket(p, 150);
    p.bracket().Setx1(100);
    p.bracket().SetN(std::numeric_limits<double>::infinity());
    EXPECT_EQ(9, Calculate(p));
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(0, p.bolt(i).GetFN(0));
        EXPECT_DOUBLE_EQ(0, p.loads().GetLoad(i)->Ndesign());
    }
}

TEST(BracketRefusal, APositionInUsUnits) {
    BracketPosition p(cpGeneralBracket, {40, 160});
    p.position.Einstellungen().SetBemessungsverfahren(pmUSA_imperial);
    EXPECT_EQ(94, Calculate(p));
}

}  // namespace

}  // namespace konsolix_test
