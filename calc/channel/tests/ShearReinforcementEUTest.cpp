// Supplementary shear reinforcement, the stirrup lists and the edge-reinforcement method against
// hand calculations. Sources: CEN/TS 1992-4-3:2009 6.3.5 (supplementary reinforcement in shear:
// N_Rd,re = n A_s f_yk / γ_Ms,re / x with x = e_s / z + 1, z = 0.85 d; anchorage
// N_Rd,a = l_1 π d_s f_bd / α); EN 1992-1-1 8.4 (bond); the stirrup placement and the
// edge-reinforcement resistances are the firm's own and follow their formulas (row comments).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>

#include "CheckConventions.h"
#include "GoverningEU.h"
#include "LaterChecksEU.h"
#include "ShearTestSupport.h"
#include "Stirrups.h"
#include "TensionChecksEU.h"

namespace shear_reinforcement_eu_test {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Supplementary bars at edge c1,1 = 200: ds 10, two per anchor, design rule CEN; the required
// anchorage length is 100 mm whatever the utilisation. x = 40 / (0.85 × 360) + 1 = 1.130719
// (e_s = 5 + 5 + 30, d = min(500 - 30 - 5, 2 × min(200, 180)) = 360).
TChannelInputs BarsAtEdge() {
    TChannelInputs in = ShearReferenceInputs();
    in.hasC1_1 = true;
    in.C1_1 = in.shearData.C1_1Schiene = 200;
    in.shearHasZulage = true;
    in.shearTyp = rtbZulage;
    in.shearDs = 10;
    in.shearData.AnzahlProBolzen = 2;
    in.shearData.Lmin1 = 100;
    in.shearData.Asvorh = 78.54;
    in.shearData.requiredShearAnchorage = [](double) { return 100.0; };
    return in;
}

// Regular stirrups 100 mm apart in place of the bars.
void UseRegularStirrups(TChannelInputs& in) {
    in.shearTyp = rtbRegular;
    in.shearA = 100;
}

struct ReinforcementCase {
    std::string name;
    std::function<void(TChannelInputs&)> setup;
    double Vyd;
    bool bond;  // anchorage check, else steel
    double eta;
    bool performed;
};
std::ostream& operator<<(std::ostream& o, const ReinforcementCase& c) { return o << c.name; }

class Reinforcement : public testing::TestWithParam<ReinforcementCase> {};

TEST_P(Reinforcement, UtilisationAsByHand) {
    const ReinforcementCase& c = GetParam();
    TChannelInputs in = BarsAtEdge();
    c.setup(in);
    TLoadPositionEU lp = ShearLoadPosition({{25, 0, c.Vyd}, {275, 0, 0}}, {});
    CheckQuerZulageBewehrung(in, lp);
    CheckQuerVerbundversagen(in, lp);
    const TCheckOutcome& o = c.bond ? static_cast<const TCheckOutcome&>(lp.anchors[0].QuerVerbundversagen)
                                    : lp.anchors[0].QuerZusatzbewehrung;
    EXPECT_NEAR(o.Eta, c.eta, 1e-4 * std::max(1.0, c.eta));
    EXPECT_EQ(o.Gefuehrt, c.performed);
    EXPECT_TRUE(std::isfinite(lp.anchors[0].QuerZusatzbewehrung.v.lb));
    EXPECT_TRUE(std::isfinite(lp.anchors[0].QuerVerbundversagen.v.lb));
}

const auto kBars = [](TChannelInputs&) {};

INSTANTIATE_TEST_SUITE_P(
    EuropeanSupplementary, Reinforcement,
    testing::Values(
        // N_Rd,re = 2 × 78.54 × 500 / 1000 / 1.15 / 1.130719 = 60.4001; 12.08 -> 20 %
        ReinforcementCase{"steel of two bars", kBars, 12.080012, false, 20, true},
        // l = (200 - 30) × 2 = 340; f_bd = 3.375 / 1.5; N_Rd,a = 2.25 × 340 × π × 10 / 1000 / 1.130719
        // = 21.2548; 4.25096 -> 20 %
        ReinforcementCase{"anchorage of two straight bars", kBars, 4.250956, true, 20, true},
        // hooked: / 0.7 -> 14 %
        ReinforcementCase{"anchorage of two hooked bars",
                          [](TChannelInputs& in) { in.shearData.hooked = true; }, 4.250956, true, 14, true},
        // a load towards c1,2 (negative) is verified towards that edge like its mirror image
        ReinforcementCase{"load towards edge c1,2",
                          [](TChannelInputs& in) {
                              in.hasC1_1 = false;
                              in.hasC1_2 = true;
                              in.C1_2 = in.shearData.C1_2Schiene = 200;
                          },
                          -12.080012, false, 20, true},
        ReinforcementCase{"load away from the only edge", kBars, -12.08, false, 0, false},
        ReinforcementCase{"design rule ETAG: not this model",
                          [](TChannelInputs& in) { in.shearData.Bemessungsvorschrift = bvETAG; }, 12.08,
                          false, 0, false},
        ReinforcementCase{"regular stirrups without edge bar", UseRegularStirrups, 12.08, true, 0, false},
        ReinforcementCase{"regular stirrups with an edge bar thinner than the stirrups",
                          [](TChannelInputs& in) {
                              UseRegularStirrups(in);
                              in.shearData.hasRandstab = true;
                              in.shearData.dsl = 8;
                          },
                          12.08, false, 0, false},
        // 190 exceeds c1,1 - cover = 170, which counts when the position also loads the other way
        ReinforcementCase{"anchorage length that does not fit",
                          [](TChannelInputs& in) {
                              in.shearData.requiredShearAnchorage = [](double) { return 190.0; };
                              in.shearData.hasNegativeQuerlast = true;
                          },
                          12.08, false, 0, false},
        ReinforcementCase{"anchorage length that cannot be determined",
                          [](TChannelInputs& in) {
                              in.shearData.requiredShearAnchorage = [](double) { return kInfinity; };
                          },
                          12.08, false, kEtaNoResistance, true},
        // h = 30: d = min(30 - 30 - 5, ...) < 0, no lever arm
        ReinforcementCase{"member too thin for a lever arm", [](TChannelInputs& in) { in.Betondicke = 30; },
                          12.08, false, kEtaNoResistance, true},
        ReinforcementCase{"no partial factor", [](TChannelInputs& in) { in.shearData.rail.GammaMsre_V = 0; },
                          12.08, false, kEtaNoResistance, true}));

TEST(Reinforcement, AnchorageLengthIsStoredAndFeedsTheLoadPosition) {
    TChannelInputs in = BarsAtEdge();
    in.shearData.lbQuer0 = 80;
    in.shearData.lbZug0 = kInfinity;
    TLoadPositionEU lp = ShearLoadPosition({{25, 0, 12.08}, {275, 0, 0}}, {});
    CheckQuerZulageBewehrung(in, lp);
    StoreAnchorageLengthsEU(in, lp);
    EXPECT_DOUBLE_EQ(lp.anchors[0].QuerZusatzbewehrung.v.lb, 100);
    EXPECT_DOUBLE_EQ(lp.lb_Quer, 100);  // max(80, 100)
    EXPECT_DOUBLE_EQ(lp.lb_Zug, 0);     // a length that cannot be determined is never stored
}

// ---- stirrup lists -------------------------------------------------------------------------

// Three anchors at 25, 275, 525 (spacing 250), cover 30, equal loads on all anchors.
struct StirrupFixture {
    TStirrupField field;
    std::vector<TStirrupAnchor> anchors{{25, 10}, {275, 10}, {525, 10}};
    StirrupFixture(double c1, double a) {
        field.cover = 30;
        field.a = a;
        field.anchorSpacing = 250;
        field.overhang = 25;
        field.bch = 40;
        field.hasC1_1 = true;
        field.C1_1 = c1;
    }
};

TEST(Stirrups, InnerAnchorWithStirrupsHalfwayCountsThemHalf) {
    // a = s/2 = 125: the stirrups at ±125 stand halfway to the neighbours.
    StirrupFixture f(1000, 125);
    TTolvarBuegelList list;
    BuildStirrups(f.field, f.anchors, 1, TStirrupLayout::AtAnchor, list, 40, 1.7e308, 10);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_DOUBLE_EQ(list.Items(1).Einfluss, 0.5);
    EXPECT_DOUBLE_EQ(list.Items(2).Einfluss, 0.5);
    EXPECT_DOUBLE_EQ(list.AnzahlBuegel(), 2.0);
    EXPECT_DOUBLE_EQ(list.SummeLj(), 2 * 970);
    BuildStirrups(f.field, f.anchors, 1, TStirrupLayout::Staggered, list, 40, 1.7e308, 10);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_DOUBLE_EQ(list.AnzahlBuegel(), 2.0);
    EXPECT_DOUBLE_EQ(list.Items(0).x, 62.5);
    EXPECT_DOUBLE_EQ(list.Items(1).x, -62.5);
}

TEST(Stirrups, EndAnchorTowardsAFreeEndIsBoundedByTheEdgeDistance) {
    // anchor 0, c1 = 200, a = 50, bound 0.75 c1 = 150; avail 170; beyond the overhang t = 25 the
    // legs shorten by 0.7 per mm: towards the end 152.5 (ψ1 0.67), 117.5 and 82.5 (ψ1 0.11);
    // towards the neighbour (equal load, no shortening) 170 at 50 and 100 (b = 125).
    StirrupFixture f(200, 50);
    TTolvarBuegelList list;
    BuildStirrups(f.field, f.anchors, 0, TStirrupLayout::AtAnchor, list, 40, 0.75, 10);
    ASSERT_EQ(list.Count(), 6);
    EXPECT_DOUBLE_EQ(list.AnzahlBuegel(), 6.0);
    EXPECT_DOUBLE_EQ(list.SummeLj(), 170 * 3 + 152.5 + 117.5 + 82.5);
    EXPECT_DOUBLE_EQ(list.Items(5).x, -150);
    EXPECT_DOUBLE_EQ(list.Items(5).Psi1, 0.11);
    EXPECT_DOUBLE_EQ(list.Items(5).Einfluss, 1.0);  // the end anchor's last stirrup counts whole
}

TEST(Stirrups, ANeighbourWithLessLoadShortensTheLegsBeyondTheChannelWidth) {
    // neighbour at 80 % or less of the load: t = b_ch = 40; at x = 100: 170 - 0.7 × 60 = 128
    StirrupFixture f(200, 100);
    f.anchors[1].Vyd = 5;
    TTolvarBuegelList list;
    BuildStirrups(f.field, f.anchors, 0, TStirrupLayout::AtAnchor, list, 40, 1.7e308, 10);
    ASSERT_GE(list.Count(), 2);
    EXPECT_DOUBLE_EQ(list.Items(1).x, 100);
    EXPECT_DOUBLE_EQ(list.Items(1).l, 128);
}

TEST(Stirrups, UsModesCountOneStirrupPerSide) {
    StirrupFixture f(1000, 50);
    f.field.mode = pmUSA_metric;
    TTolvarBuegelList list;
    BuildStirrups(f.field, f.anchors, 1, TStirrupLayout::AtAnchor, list, 40, 0.5, 10);
    EXPECT_EQ(list.Count(), 3);
    BuildStirrups(f.field, f.anchors, 1, TStirrupLayout::Staggered, list, 40, 0.5, 10);
    EXPECT_EQ(list.Count(), 2);
}

TEST(Stirrups, TooCloseToTheEdgeForTheShortestLegGivesNone) {
    StirrupFixture f(60, 50);  // 60 - 30 < 40
    TTolvarBuegelList list;
    BuildStirrups(f.field, f.anchors, 1, TStirrupLayout::AtAnchor, list, 40, 1.7e308, 10);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_DOUBLE_EQ(list.AnzahlBuegel(), 0);
    EXPECT_DOUBLE_EQ(list.Summe_Psi1_x_Psi4(), 0);
}

TEST(Stirrups, NoSpacingPlacesOnlyTheStirrupAtTheAnchorAndEnds) {
    StirrupFixture f(200, 0);
    TTolvarBuegelList list;
    BuildStirrups(f.field, f.anchors, 0, TStirrupLayout::AtAnchor, list, 40, 1.7e308, 10);
    EXPECT_EQ(list.Count(), 1);
    BuildStirrups(f.field, f.anchors, 0, TStirrupLayout::Staggered, list, 40, 1.7e308, 10);
    EXPECT_EQ(list.Count(), 0);
}

TEST(Stirrups, PsiSumWithoutEdgeDistanceIsZero) {
    TTolvarBuegelList list;
    list.AddBuegel(0.67, 100, 0, 1.0);
    list.C1 = 0;
    EXPECT_DOUBLE_EQ(list.Summe_Psi1_x_Psi4(), 0);
    list.C1 = 100;
    EXPECT_DOUBLE_EQ(list.Summe_Psi1_x_Psi4(), 0.67);  // (100/100)^0.4 = 1
}

// ---- edge-reinforcement method ---------------------------------------------------------------

// Regular hooked stirrups ds 10 at a = 100 with a 12 mm edge bar at edge c1,1 = 200, design rule
// ETAG; anchors 25 and 275 carry 10 kN each towards c1,1.
TChannelInputs StirrupsAtEdge() {
    TChannelInputs in = BarsAtEdge();
    UseRegularStirrups(in);
    in.shearData.Bemessungsvorschrift = bvETAG;
    in.shearData.hooked = true;
    in.shearData.hasRandstab = true;
    in.shearData.dsl = 12;
    in.shearData.loadsTowardsC11 = true;
    return in;
}

// Hand calculation (placement as in the stirrup tests, c1 = 200, avail 170, lmin 4 ds = 40):
// layout 1: (0.67, 170) at 0, (0.67, 170) at +100, (0.67, 117.5) at -100, (0.11, 47.5) at -200;
// layout 2: (0.67, 170) at +50, (0.67, 152.5) at -50, (0.11, 82.5) at -150.
// bond = Σl π 10 × 3.375 / 1000: 53.5445 / 42.9416; hook = Σ ψ1 (l/200)^0.4 × (12/10)^(2/3) × 1
// × 39.2699 × (25/30)^0.1: 80.9552 / 56.8753; A_s f_yk = 4 / 3 × 39.2699.
// R = min(99.8169 / 1.5, 117.8097 / 1.15) / 1.130719 = 58.8516.
// Strut: α_s,V = 1 / (1 + (1 - 250/880)^1.5) = 0.62276, α_p = 2.8 (ψ_re,V 1.4),
// V0 = 200^1.5 × 2.8 × √25 / 1000 = 39.598, V_Rk,c,re,max = 4.2 × 200^-0.12 × 39.598 × 0.62276
// = 54.8433; / 1.5 = 36.5622 governs.
TEST(Tolvar, AnchorCheckAsByHand) {
    TChannelInputs in = StirrupsAtEdge();
    TLoadPositionEU lp = ShearLoadPosition({{25, 0, 10}, {275, 0, 10}}, {{25, 0, 10}, {275, 0, 10}});
    CheckQuerTolvar(in, lp);
    const auto& c = lp.anchors[0].QuerTolvar_Veda;
    EXPECT_NEAR(c.v.VrkCBond1, 53.544520, 1e-5);
    EXPECT_NEAR(c.v.VrkCHook1, 80.955237, 1e-5);
    EXPECT_NEAR(c.v.VrkCAsFyk1, 157.079633, 1e-5);
    EXPECT_NEAR(c.v.VrkCBond2, 42.941645, 1e-5);
    EXPECT_NEAR(c.v.VrkCHook2, 56.875288, 1e-5);
    EXPECT_NEAR(c.v.VrkCAsFyk2, 117.809725, 1e-5);
    EXPECT_NEAR(c.v.VrkCreMax, 54.843262, 1e-5);
    EXPECT_NEAR(c.v.VrdRe, 36.562175, 1e-5);
    EXPECT_NEAR(c.Eta, 27.350670, 1e-5);
    EXPECT_TRUE(c.Gefuehrt);
    EXPECT_DOUBLE_EQ(c.v.lb, 100);
    // The anchor carries the largest design shear itself: no substitute load.
    EXPECT_FALSE(lp.anchors[0].QuerTolvar_Ved.Gefuehrt);
}

TEST(Tolvar, SubstituteLoadFromADesignLoadNearTheAnchor) {
    // A design load of 20 between the anchors: each anchor is checked for it without the strut
    // limit: 20 / 58.8516 = 33.9838 %.
    TChannelInputs in = StirrupsAtEdge();
    TLoadPositionEU lp = ShearLoadPosition({{25, 0, 10}, {275, 0, 10}}, {{150, 0, 20}});
    CheckQuerTolvar(in, lp);
    const auto& s = lp.anchors[0].QuerTolvar_Ved;
    EXPECT_NEAR(s.Eta, 33.983782, 1e-5);
    EXPECT_TRUE(s.Gefuehrt);
    EXPECT_DOUBLE_EQ(s.v.Ved, 20);
    EXPECT_NEAR(s.v.VrdRe, 58.851602, 1e-5);
}

TEST(Tolvar, EachAnchorIsComparedWithItsOwnShear) {
    // The first anchor carries the extreme 20 itself, the second only 5: the second still gets
    // its substitute check.
    TChannelInputs in = StirrupsAtEdge();
    TLoadPositionEU lp = ShearLoadPosition({{25, 0, 20}, {275, 0, 5}}, {{30, 0, 20}});
    CheckQuerTolvar(in, lp);
    EXPECT_FALSE(lp.anchors[0].QuerTolvar_Ved.Gefuehrt);
    EXPECT_TRUE(lp.anchors[1].QuerTolvar_Ved.Gefuehrt);
    EXPECT_DOUBLE_EQ(lp.anchors[1].QuerTolvar_Ved.v.Ved, 20);
}

TEST(Tolvar, OutsideTheMethodBothObjectsStayNotPerformedWithTheMinimumLength) {
    struct Case {
        const char* name;
        std::function<void(TChannelInputs&)> setup;
    };
    const Case cases[] = {
        {"design rule CEN", [](TChannelInputs& in) { in.shearData.Bemessungsvorschrift = bvCEN; }},
        {"straight bars", [](TChannelInputs& in) { in.shearData.hooked = false; }},
        {"spacing above 150", [](TChannelInputs& in) { in.shearA = 160; }},
        {"spacing below 50", [](TChannelInputs& in) { in.shearA = 40; }},
    };
    for (const Case& c : cases) {
        TChannelInputs in = StirrupsAtEdge();
        in.shearData.lbQuer0 = 80;
        c.setup(in);
        TLoadPositionEU lp = ShearLoadPosition({{25, 0, 10}, {275, 0, 10}}, {{150, 0, 20}});
        CheckQuerTolvar(in, lp);
        EXPECT_FALSE(lp.anchors[0].QuerTolvar_Veda.Gefuehrt) << c.name;
        EXPECT_FALSE(lp.anchors[0].QuerTolvar_Ved.Gefuehrt) << c.name;
        EXPECT_DOUBLE_EQ(lp.anchors[0].QuerTolvar_Veda.v.lb, 80) << c.name;
    }
}

TEST(Tolvar, WithoutEdgeBarOnlyTheBondCounts) {
    TChannelInputs in = StirrupsAtEdge();
    in.shearData.hasRandstab = false;
    TLoadPositionEU lp = ShearLoadPosition({{25, 0, 10}, {275, 0, 10}}, {});
    CheckQuerTolvar(in, lp);
    EXPECT_DOUBLE_EQ(lp.anchors[0].QuerTolvar_Veda.v.VrkCHook1, 0);
    EXPECT_DOUBLE_EQ(lp.anchors[0].QuerTolvar_Veda.v.VrkCHook2, 0);
    EXPECT_GT(lp.anchors[0].QuerTolvar_Veda.v.VrkCBond2, 0);
}

TEST(Tolvar, StirrupsWithoutLeverArmFailALoadedAnchor) {
    TChannelInputs in = StirrupsAtEdge();
    in.Betondicke = 30;  // d ≤ 0: eccentricity factor 0
    TLoadPositionEU lp = ShearLoadPosition({{25, 0, 10}, {275, 0, 10}}, {});
    CheckQuerTolvar(in, lp);
    EXPECT_DOUBLE_EQ(lp.anchors[0].QuerTolvar_Veda.Eta, kEtaNoResistance);
    EXPECT_TRUE(lp.anchors[0].QuerTolvar_Veda.Gefuehrt);
}

}  // namespace

namespace {

TEST(TensionStirrups, AnAnchorageLengthThatCannotBeDeterminedFailsAndIsNotStored) {
    TChannelInputs in = ShearReferenceInputs();
    AddTensionStirrups(in, 100);
    in.requiredAnchorage = [](double) { return kInfinity; };
    TLoadPositionEU lp = ShearLoadPosition({{25, 0, 0, 10}, {275, 0, 0}}, {});
    CheckZugZulageBewehrung(in, lp);
    CheckZugVerbundversagen(in, lp);
    for (const auto* c : {static_cast<const TCheckOutcome*>(&lp.anchors[0].ZugZusatzbewehrung),
                          static_cast<const TCheckOutcome*>(&lp.anchors[0].ZugVerbundbewehrung)}) {
        EXPECT_DOUBLE_EQ(c->Eta, kEtaNoResistance);
        EXPECT_TRUE(c->Gefuehrt);
    }
    EXPECT_DOUBLE_EQ(lp.anchors[0].ZugZusatzbewehrung.v.lb, 0);
    EXPECT_DOUBLE_EQ(lp.anchors[0].ZugVerbundbewehrung.v.lb, 0);
}

}  // namespace

namespace {

TEST(Reinforcement, BarsThatCannotCarryDoNotRescueAnEdgeFailure) {
    // The plain edge fails at 150 %. Bars that carry it at 50 % take over; bars without an
    // anchorage length (failed, 999) do not, and the edge failure governs.
    auto score = [](double barsEta) {
        TLoadPositionEU lp = ShearLoadPosition({{25, 0, 10}}, {});
        TAnchorRecordEU& a = lp.anchors[0];
        a.QuerBetonkantenbruch1_1.Written = a.QuerBetonkantenbruch1_1.Gefuehrt = true;
        a.QuerBetonkantenbruch1_1.Eta = 150;
        for (TCheckOutcome* c : {static_cast<TCheckOutcome*>(&a.QuerZusatzbewehrung),
                                 static_cast<TCheckOutcome*>(&a.QuerVerbundversagen)}) {
            c->Written = c->Gefuehrt = true;
            c->Eta = barsEta;
        }
        return ScoreLoadPositionEU(lp, bvCEN, true, 100).max;
    };
    EXPECT_NEAR(score(50), 50, 1e-9);
    EXPECT_NEAR(score(kEtaNoResistance), 150, 1e-9);
}

}  // namespace

}  // namespace shear_reinforcement_eu_test
