// The edge-reinforcement method through the US chain, US metric mode (mm, kN): a load position
// with regular hooked stirrups at edge c1,1 against a hand calculation from the method's formulas
// (one stirrup per side, field bounded by 0.5 c1; V_ua,re = φ Σ A_s f_y / x limited by
// φ V_ca,max = φ 4.2 c1^-0.12 V_cb ψ_s ψ_c ψ_h, V_cb = √f'c α_ch,V 0.001 c'^1.5).

#include <gtest/gtest.h>

#include "ChannelTestSupport.h"
#include "GoverningUS.h"
#include "LoadPositionWriterUS.h"
#include "Results.h"
#include "VerificationChainUS.h"

namespace edge_reinforcement_us_test {

namespace {

// #10 mm stirrups at a = 100 with a 12.7 mm edge bar, edge c1,1 = 200; anchors 25 and 275,
// f'c 25, f_y 414, φ 0.75 for the bars and the concrete; each anchor carries its own load 10.
TUSInputs StirrupsAtEdge() {
    TUSInputs in;
    TChannelInputs& b = in.base;
    b.mode = pmUSA_metric;
    b.L = 300;
    b.anchorCount = 2;
    b.spacing = 250;
    b.li = 200;
    b.hasC1_1 = true;
    b.C1_1 = 200;
    b.Betondicke = 500;
    b.Betondeckung = 30;
    b.fck_cube = 25;
    b.Gerissen = true;
    b.shearHasZulage = true;
    b.shearTyp = rtbRegular;
    b.shearA = 100;
    b.shearDs = 10;
    b.hch = 30;
    b.rail.Schienenueberstand = 25;
    b.rail.Profilbreite = 40;
    b.rail.hef = 180;
    b.shearData.Bemessungsvorschrift = bvETAG;
    b.shearData.C1_1Schiene = 200;
    b.shearData.fyk = 414;
    b.shearData.Asvorh = 78.54;
    b.shearData.hasPositiveQuerlast = true;
    b.shearData.requiredShearAnchorage = [](double) { return 100.0; };
    in.rail.hef = 180;
    in.rail.phiRebar_V = 0.75;
    in.rail.phiConcrete_V = 0.75;
    in.rail.alphachV_Gerissen_LQM = 2.0;
    in.rail.alphachV_Randstab_LQM = 2.4;
    in.rail.alphachV_Ungerissen_LQM = 2.8;
    in.hooked = true;
    in.hasRandstab = true;
    in.dsl = 12.7;
    in.tfix = 10;
    in.europeanProfilbreite = 40;
    in.lbQuerMin = 80;
    return in;
}

TLoadPositionUS Calculated(const TUSInputs& in) {
    TLoadPositionUS lp;
    for (double x : {25.0, 275.0}) {
        TDesignLoadRecordUS d;
        d.f.x = x;
        d.f.Vyd = 10;
        lp.designLoads.push_back(d);
    }
    CalculateLoadPositionUS(in, lp);
    return lp;
}

// Anchor 0: 2.5 stirrups at the anchor, 2.0 staggered; A_s f_y = π/4 × 10² × 414 / 1000 = 32.5155;
// x = 40 / (0.85 × 360) + 1 = 1.130719; φ Σ A_s f_y / x = 43.1347. Strut: ψ_c,V 1.2 selects
// α 2.4; V_cb = 5 × 2.4 × 0.001 × 200^1.5 = 33.9411; ψ_s = 1/(1 + (1 - 250/880)^1.5) = 0.62276;
// V_ca,max = 4.2 × 200^-0.12 × 33.9411 × 0.62276 = 47.0085, × 0.75 = 35.2564 governs;
// η = 10 / 35.2564 = 28.3637 %. The development length 100 exceeds the least 80.
TEST(EdgeReinforcementUS, ChainStoresTheMethodAsByHand) {
    const TLoadPositionUS lp = Calculated(StirrupsAtEdge());
    ASSERT_EQ(lp.anchors.size(), 2u);
    const TTolvarUSCheck& c = lp.anchors[0].QuerTolvar_Veda;
    EXPECT_NEAR(lp.anchors[0].f.Vyd, 10.0, 1e-9);
    EXPECT_NEAR(c.v.Vcamax, 47.008511, 1e-5);
    EXPECT_NEAR(c.v.VuaRe, 35.256383, 1e-5);
    EXPECT_NEAR(c.Eta, 28.363658, 1e-5);
    EXPECT_TRUE(c.Gefuehrt);
    EXPECT_NEAR(lp.lb_Quer, 100.0, 1e-9);
}

// The anchor's outcome reaches the model's verification object.
TEST(EdgeReinforcementUS, OutcomeIsStoredInTheTree) {
    const TLoadPositionUS lp = Calculated(StirrupsAtEdge());
    TTestPosition fixture(300, 1, {kTestRailGUID});
    fixture.position->Einstellungen().SetBemessungsverfahren(pmUSA_metric);
    TLaststellungUS* written =
        AppendLoadPositionUS(lp, fixture.position->Results().Items(0)->Laststellungslist());
    ASSERT_NE(written, nullptr);
    const auto* anchor = dynamic_cast<const TAnchorLoadUS*>(written->Ankerlasten().Items(0));
    ASSERT_NE(anchor, nullptr);
    const TQuerTolvarUS& n = anchor->QuerTolvar_Veda();
    EXPECT_TRUE(n.NachweisGefuehrt());
    EXPECT_NEAR(n.Eta(), 28.363658, 1e-5);
    EXPECT_NEAR(n.VuaRe(), 35.256383, 1e-5);
    EXPECT_NEAR(n.Vcamax(), 47.008511, 1e-5);
    EXPECT_NEAR(n.lb(), 100.0, 1e-9);
    EXPECT_NEAR(written->lb_Quer(), 100.0, 1e-9);
}

// The reinforced concrete case governs when it is the smaller: edge breakout towards c1,1 at
// 80 % unreinforced against pry-out 10 % and the method's 28.36 % reinforced.
TEST(EdgeReinforcementUS, ReinforcedCaseEntersTheGoverningChoice) {
    TLoadPositionUS lp = Calculated(StirrupsAtEdge());
    TAnchorRecordUS a = lp.anchors[0];
    a.QuerPryOut.Eta = 10;
    a.QuerPryOut.Gefuehrt = true;
    a.QuerBetonkantenbruch1_1.Eta = 80;
    a.QuerBetonkantenbruch1_1.Gefuehrt = true;
    bool flagN = true, flagV = false;
    AnchorMaxUS(a, 100, flagN, flagV);
    EXPECT_FALSE(flagN);
    EXPECT_TRUE(flagV);
    // and the unreinforced case when the edge breakout itself is the smaller
    a.QuerBetonkantenbruch1_1.Eta = 20;
    AnchorMaxUS(a, 100, flagN, flagV);
    EXPECT_FALSE(flagV);
}

// Without hooks the method does not apply: nothing is verified, the least length stays.
TEST(EdgeReinforcementUS, StraightBarsLeaveTheMethodOut) {
    TUSInputs in = StirrupsAtEdge();
    in.hooked = false;
    const TLoadPositionUS lp = Calculated(in);
    ASSERT_EQ(lp.anchors.size(), 2u);
    EXPECT_FALSE(lp.anchors[0].QuerTolvar_Veda.Gefuehrt);
    EXPECT_DOUBLE_EQ(lp.anchors[0].QuerTolvar_Veda.Eta, 0.0);
    EXPECT_NEAR(lp.lb_Quer, 80.0, 1e-9);
}

}  // namespace

}  // namespace edge_reinforcement_us_test
