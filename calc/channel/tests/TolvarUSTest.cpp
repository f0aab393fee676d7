// The US edge-reinforcement method on plain inputs, US metric mode (mm, kN), against a hand
// calculation from the method's formulas (one stirrup per side, field bounded by 0.5 c1,
// V_ua,re = φ Σ A_s f_y / x limited by φ V_ca,max = φ 4.2 c1^-0.12 V_cb ψ_s ψ_c ψ_h with
// V_cb = √f'c α_ch,V 0.001 c'^1.5; ACI 318 17.5 for φ and the height factor's 2/3 power).

#include <gtest/gtest.h>

#include "CheckConventions.h"
#include "TolvarUS.h"

namespace tolvar_us_test {

namespace {

// Regular hooked stirrups #10 mm at a = 100 with a 12.7 mm edge bar at edge c1,1 = 200;
// anchors 25 and 275 (spacing 250), f'c 25, f_y 414, φ 0.75 for the bars and the concrete.
TTolvarUSInputs MetricStirrups() {
    TTolvarUSInputs in;
    TStirrupField& f = in.field;
    f.mode = pmUSA_metric;
    f.cover = 30;
    f.a = 100;
    f.anchorSpacing = 250;
    f.overhang = 25;
    f.bch = 40;
    f.hasC1_1 = true;
    f.C1_1 = 200;
    in.h = 500;
    in.hch = 30;
    in.hef = 180;
    in.L = 300;
    in.tfix = 10;
    in.hasZulage = true;
    in.hooked = true;
    in.hasRandstab = true;
    in.typ = rtbRegular;
    in.rule = bvETAG;
    in.ds = 10;
    in.dsl = 12.7;
    in.fy = 414;
    in.Asvorh = 78.54;
    in.europeanProfilbreite = 40;
    in.fc = 25;
    in.phiRebar_V = 0.75;
    in.phiConcrete_V = 0.75;
    in.alphachV_Gerissen = 2.0;
    in.alphachV_Randstab = 2.4;
    in.alphachV_Ungerissen = 2.8;
    in.lb0 = 80;
    in.requiredAnchorage = [](double) { return 100.0; };
    return in;
}

// Stirrups of anchor 0, bound 0.5 × 200 = 100: at the anchor 1.0, at +100 (halfway bound of an
// inner side) 0.5, at -100 (free end) 1.0: 2.5 stirrups; staggered ±50: 2.0.
// A_s f_y = π/4 × 10² × 414 / 1000 = 32.5155; x = 40 / (0.85 × 360) + 1 = 1.130719;
// V_ua,re = 0.75 × 2 × 32.5155 / 1.130719 = 43.1347.
// Strut: ψ_c,V 1.2 (edge bar ≥ 12.7, stirrups thinner than 12.7) selects α 2.4;
// V_cb = 5 × 2.4 × 0.001 × 200^1.5 = 33.9411; ψ_s = 1/(1 + (1 - 250/880)^1.5) = 0.62276;
// V_ca,max = 4.2 × 200^-0.12 × 33.9411 × 0.62276 = 47.0085; × 0.75 = 35.2564 governs.
TEST(TolvarUS, AnchorCheckAsByHand) {
    const TTolvarUSInputs in = MetricStirrups();
    const auto out = CheckQuerTolvarUS(in, {{25, 0, 10}, {275, 0, 10}}, {{25, 10}, {275, 10}});
    ASSERT_EQ(out.size(), 2u);
    const TTolvarUSCheck& c = out[0].anchor;
    EXPECT_NEAR(c.v.VrkCAsFyk1, 81.288710, 1e-5);
    EXPECT_NEAR(c.v.VrkCAsFyk2, 65.030968, 1e-5);
    EXPECT_NEAR(c.v.Vcb, 33.941125, 1e-5);
    EXPECT_NEAR(c.v.Vcamax, 47.008511, 1e-5);
    EXPECT_NEAR(c.v.VuaRe, 35.256383, 1e-5);
    EXPECT_NEAR(c.Eta, 28.363658, 1e-5);
    EXPECT_TRUE(c.Gefuehrt);
    EXPECT_FALSE(out[0].substitute.Gefuehrt);  // the anchor carries the extreme itself
}

TEST(TolvarUS, SubstituteLoadWithoutTheStrutLimit) {
    // design load 20 between the anchors: 20 / 43.1347 = 46.3664 %
    const TTolvarUSInputs in = MetricStirrups();
    const auto out = CheckQuerTolvarUS(in, {{25, 0, 10}, {275, 0, 10}}, {{150, 20}});
    EXPECT_NEAR(out[1].substitute.Eta, 46.366380, 1e-5);
    EXPECT_TRUE(out[1].substitute.Gefuehrt);
}

TEST(TolvarUS, OutsideTheMethodNothingIsPerformed) {
    TTolvarUSInputs in = MetricStirrups();
    in.field.a = 160;  // above 150 mm
    const auto out = CheckQuerTolvarUS(in, {{25, 0, 10}, {275, 0, 10}}, {{150, 20}});
    EXPECT_FALSE(out[0].anchor.Gefuehrt);
    EXPECT_FALSE(out[0].substitute.Gefuehrt);
    EXPECT_DOUBLE_EQ(out[0].anchor.v.lb, 80);
}

TEST(TolvarUS, EdgeFactorSelection) {
    TTolvarUSInputs in = MetricStirrups();
    EXPECT_DOUBLE_EQ(PsiCV(in), 1.2);
    in.ds = 12.7;
    EXPECT_DOUBLE_EQ(PsiCV(in), 1.4);
    EXPECT_DOUBLE_EQ(AlphaChV(in), 2.8);
    in.hasRandstab = false;
    EXPECT_DOUBLE_EQ(PsiCV(in), 1.0);
    in.Gerissen = false;
    EXPECT_DOUBLE_EQ(PsiCV(in), 1.4);
    // (h / (2 (e + hch)))^(2/3): 100 / (2 × 170) = 0.294118 -> 0.442263
    in.h = 100;
    EXPECT_NEAR(HeightFactorUS(in, 140), 0.442263, 1e-6);
}

}  // namespace

}  // namespace tolvar_us_test
