// US checks against hand calculations from ACI 318-19 chapter 17 with the anchor-channel
// provisions of ICC-ES AC232 (section D / 17.x numbering of AC232 Annex A), named in each row.
// The firm's own catalogue values stand in for the nominal strengths.
//
// Reference channel (imperial): L = 12 in, end distance 1 in, two anchors at x = 1 and 11
// (s = 10 in, li = 10 in); hef = 4 in with α_ch,N = 1, s_cr = 12 in, c_cr = 6 in; f'c = 4000 psi,
// cracked, normal weight, no edges. A design load at mid-span (x = 6) goes half to each anchor.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "CheckConventions.h"
#include "GoverningUS.h"
#include "ShearChecksUS.h"
#include "TensionChecksUS.h"
#include "VerificationChainUS.h"

namespace {

TUSInputs ReferenceInputsUS() {
    TUSInputs in;
    TChannelInputs& b = in.base;
    b.mode = pmUSA_imperial;
    b.L = 12;
    b.anchorCount = 2;
    b.spacing = 10;
    b.li = 10;
    b.Betondicke = 12;
    b.fck_cube = 4000;
    b.Gerissen = true;
    b.rail.Schienenueberstand = 1;
    b.rail.hef = 4;
    TRailInputsUS& r = in.rail;
    r.hef = 4;
    r.Alphachn = 1;
    r.Scrn = 12;
    r.Ccrn = 6;
    r.Nsa = 9000;
    r.phiAnchor_N = 0.75;
    r.Nsc = 8000;
    r.phiConnection_N = 0.7;
    r.Nsl = 7000;
    r.phiChannelLip_N = 0.7;
    r.schbmin = 4;
    r.MsFlex = 20000;
    r.phiMsFlex = 0.9;
    r.Np = 10000;
    r.phiPullOut = 0.7;
    r.FaktorBetonguete = 1.6;  // 4000 / 2500
    r.phiConcrete_N = 0.7;
    r.Vsay1 = 5000;
    r.Vsay2 = 6000;
    r.Vsa_alpha1 = 1;
    r.Vsa_alpha2 = 2;
    r.phiAnchor_V = 0.75;
    r.Vscy1 = 5000;
    r.Vscy2 = 5500;
    r.Vsc_alpha1 = 1;
    r.Vsc_alpha2 = 2;
    r.phiConnection_V = 0.65;  // differs from the anchor's on purpose
    r.Vsly1 = 4000;
    r.Vsly2 = 4500;
    r.Vsl_alpha1 = 1.5;
    r.Vsl_alpha2 = 2;
    r.phiChannelLip_V = 0.75;
    r.kp = 2;
    r.phiConcrete_V = 0.7;
    r.lambdaConcrete_N = 0.75;
    r.lambdaAnchor_N = 0.5;  // lightweight λ values only count for lightweight concrete
    in.screw.present = true;
    in.screw.Nss = 12000;
    in.screw.phiNss = 0.75;
    in.screw.Vss = 7000;
    in.screw.phiVss = 0.65;
    in.screw.Vrkslx = 3000;
    in.screw.phiMslx = 0.8;
    return in;
}

struct TLoadUS {
    double x = 6, Nd = 0, Vyd = 0, Vxd = 0, Nue = 0, Vuey = 0, Vuex = 0;
};

TLoadPositionUS CalculatedUS(const TUSInputs& in, const std::vector<TLoadUS>& loads) {
    TLoadPositionUS lp;
    for (const TLoadUS& l : loads) {
        TDesignLoadRecordUS d;
        d.f.x = l.x;
        d.f.Nd = l.Nd;
        d.f.Vyd = l.Vyd;
        d.f.Vxd = l.Vxd;
        d.e = {l.Nue, l.Vuex, l.Vuey};
        lp.designLoads.push_back(d);
    }
    CalculateLoadPositionUS(in, lp);
    return lp;
}

struct UsCase {
    std::string name;
    std::function<void(TUSInputs&)> setup;
    std::vector<TLoadUS> loads;
    std::function<const TCheckOutcome&(const TLoadPositionUS&)> pick;
    double eta;
    bool performed;
};
std::ostream& operator<<(std::ostream& o, const UsCase& c) { return o << c.name; }

#define ANCHOR(check) [](const TLoadPositionUS& lp) -> const TCheckOutcome& { return lp.anchors[0].check; }
#define LOAD(check) [](const TLoadPositionUS& lp) -> const TCheckOutcome& { return lp.designLoads[0].check; }
const auto kNone = [](TUSInputs&) {};
const auto kUncracked = [](TUSInputs& in) { in.base.Gerissen = false; };

// Basic breakout N_b = 24 λ √f'c hef^1.5 = 24 × 63.2456 × 8 = 12143.15 lb; with the other anchor
// at 10 in < s_cr = 12 in: ψ_s,N = 1 / (1 + (1 - 10/12)^1.5 × 1000/1000) = 0.936294.
constexpr double kNb = 12143.151;
constexpr double kPsiS = 0.9362945;

class ChecksUS : public testing::TestWithParam<UsCase> {};

TEST_P(ChecksUS, UtilisationAsByHand) {
    const UsCase& c = GetParam();
    TUSInputs in = ReferenceInputsUS();
    c.setup(in);
    const TLoadPositionUS lp = CalculatedUS(in, c.loads);
    const TCheckOutcome& o = c.pick(lp);
    EXPECT_NEAR(o.Eta, c.eta, 1e-5 * std::max(1.0, c.eta));
    EXPECT_EQ(o.Gefuehrt, c.performed);
}

INSTANTIATE_TEST_SUITE_P(
    Tension, ChecksUS,
    testing::Values(
        // AC232 D5.1.1 anchor steel: φN_sa = 0.75 × 9000 = 6750; 1000 / 6750
        UsCase{"anchor steel", kNone, {{.Nd = 2000}}, ANCHOR(ZugAnker), 100000.0 / 6750, true},
        // lightweight concrete: the catalogue's λ of the anchor, 0.75 × 0.5 × 9000 = 3375 (the
        // row above shows normal weight ignoring it)
        UsCase{"anchor steel, lightweight", [](TUSInputs& in) { in.normalWeight = false; }, {{.Nd = 2000}},
               ANCHOR(ZugAnker), 100000.0 / 3375, true},
        // AC232 D5.1.1 connection: φN_sc = 0.7 × 8000 = 5600
        UsCase{"anchor-channel connection", kNone, {{.Nd = 2000}}, ANCHOR(ZugAnkerSchiene), 100000.0 / 5600,
               true},
        // AC232 D5.1.1 lip: single load, no neighbour: φN_sl = 0.7 × 7000 = 4900; 2000 / 4900
        UsCase{"channel lip, single load", kNone, {{.Nd = 2000}}, LOAD(ZugProfilschenkel), 200000.0 / 4900,
               true},
        // lip with a loaded neighbour 2 in away (s_chb,min 4): min(8000, 0.5 (1 + 2/4) 7000 = 5250);
        // φ 0.7 → 3675; 1000 / 3675
        UsCase{"channel lip, neighbour at half s_chb,min", kNone,
               {{.x = 5, .Nd = 1000}, {.x = 7, .Nd = 1000}}, LOAD(ZugProfilschenkel), 100000.0 / 3675, true},
        // AC232 D5.1.1 bolt: φN_ss = 0.75 × 12000 = 9000
        UsCase{"bolt", kNone, {{.Nd = 2000}}, LOAD(ZugSchraube), 200000.0 / 9000, true},
        // AC232 D5.1.1 channel bending: M_u = P s / 4 = 2000 × 10 / 4 = 5000 lb-in; φM = 0.9 × 20000
        UsCase{"channel bending at mid-span", kNone, {{.Nd = 2000}}, LOAD(ZugBiegungSchiene),
               500000.0 / 18000, true},
        // AC232 D5.3 pull-out: φ ψ_c,P N_p × f'c/2500 = 0.7 × 1.0 × 10000 × 1.6 = 11200 (cracked)
        UsCase{"pull-out, cracked", kNone, {{.Nd = 2000}}, ANCHOR(ZugHerausziehen), 100000.0 / 11200, true},
        // uncracked ψ_c,P = 1.25: 14000
        UsCase{"pull-out, uncracked", kUncracked, {{.Nd = 2000}}, ANCHOR(ZugHerausziehen), 100000.0 / 14000,
               true},
        // lightweight λ_a = 0.75 (AC232 D3.6 / ACI 318 17.2.4): 8400
        UsCase{"pull-out, lightweight", [](TUSInputs& in) { in.normalWeight = false; }, {{.Nd = 2000}},
               ANCHOR(ZugHerausziehen), 100000.0 / 8400, true},
        // AC232 D5.2 breakout: φ N_cb = 0.7 × ψ_s,N × N_b (no edges, cracked ψ_cp = 1)
        UsCase{"concrete breakout, neighbour anchor", kNone, {{.Nd = 2000}}, ANCHOR(ZugBetonausbruch),
               1000 * 100 / (0.7 * kPsiS * kNb), true},
        // edge c1 = 3 in: ψ_ed,N = (3/6)^0.5
        UsCase{"concrete breakout, edge at half c_cr",
               [](TUSInputs& in) {
                   in.base.hasC1_1 = true;
                   in.base.C1_1 = 3;
               },
               {{.Nd = 2000}}, ANCHOR(ZugBetonausbruch), 1000 * 100 / (0.7 * kPsiS * kNb * std::sqrt(0.5)),
               true},
        // a zero φ is a missing strength: a real action against it fails
        UsCase{"breakout with zero phi fails", [](TUSInputs& in) { in.rail.phiConcrete_N = 0; },
               {{.Nd = 2000}}, ANCHOR(ZugBetonausbruch), kEtaNoResistance, true},
        // no bolt chosen: nothing to verify
        UsCase{"bolt absent", [](TUSInputs& in) { in.screw.present = false; }, {{.Nd = 2000}},
               LOAD(ZugSchraube), 0, false}));

// Seismic options: option D amplifies the seismic part by Ω (here 2.5) when it exceeds 20 %;
// options B/C keep the load, take ψ_c = 1 and 0.75 × the concrete tension strengths
// (ACI 318-19 17.10.5.4). Seismic part 1000 of 2000 lb (50 %), anchor share 500 of 1000.
const auto kOptionD = [](TUSInputs& in) {
    in.seismicType = seiOptionD;
    in.seismicValue = 2.5;
};
const auto kOptionBUncracked = [](TUSInputs& in) {
    in.seismicType = seiOptionB;
    in.base.Gerissen = false;
};
INSTANTIATE_TEST_SUITE_P(
    Seismic, ChecksUS,
    testing::Values(
        // D: N_ua = 1000 - 500 + 2.5 × 500 = 1750 lb on the anchor; 1750 / 6750
        UsCase{"option D amplifies anchor tension", kOptionD, {{.Nd = 2000, .Nue = 1000}}, ANCHOR(ZugAnker),
               175000.0 / 6750, true},
        // D with a share of exactly 20 %: not above, no amplification: 1000 / 6750
        UsCase{"option D, share of 20 % not amplified", kOptionD, {{.Nd = 2000, .Nue = 400}},
               ANCHOR(ZugAnker), 100000.0 / 6750, true},
        // D keeps the uncracked factor and has no 0.75: 1750 / 14000
        UsCase{"option D pull-out uncracked",
               [](TUSInputs& in) {
                   kOptionD(in);
                   in.base.Gerissen = false;
               },
               {{.Nd = 2000, .Nue = 1000}}, ANCHOR(ZugHerausziehen), 175000.0 / 14000, true},
        // B: ψ_c,P = 1 and 0.75: 0.75 × 0.7 × 10000 × 1.6 = 8400; the load is not amplified
        UsCase{"option B pull-out", kOptionBUncracked, {{.Nd = 2000, .Nue = 1000}}, ANCHOR(ZugHerausziehen),
               100000.0 / 8400, true},
        // B without a seismic share above 20 %: ψ_c,P = 1, no 0.75: 11200
        UsCase{"option B pull-out, small seismic share", kOptionBUncracked, {{.Nd = 2000, .Nue = 100}},
               ANCHOR(ZugHerausziehen), 100000.0 / 11200, true},
        // C: breakout 0.75 × 0.7 × ψ_s × N_b with ψ_cp = 1
        UsCase{"option C breakout",
               [](TUSInputs& in) {
                   in.seismicType = seiOptionC;
                   in.base.Gerissen = false;
               },
               {{.Nd = 2000, .Nue = 1000}}, ANCHOR(ZugBetonausbruch),
               1000 * 100 / (0.75 * 0.7 * kPsiS * kNb), true},
        // D with loads towards the negative side: the magnitude decides the 20 % share, so
        // V_ua = -1000 + 500 - 2.5 × 500 = -1750; anchor shear φV_sa,1 = 0.75 × 5000 = 3750
        UsCase{"option D, negative transverse shear amplified", kOptionD, {{.Vyd = -2000, .Vuey = -1000}},
               ANCHOR(QuerYAnker1), 175000.0 / 3750, true},
        // a seismic share along the axis only changes the axial loads: Vy stays 1000 / 3750
        UsCase{"option D, axial share leaves transverse shear", kOptionD,
               {{.Vyd = 2000, .Vxd = 1000, .Vuex = 1000}}, ANCHOR(QuerYAnker1), 100000.0 / 3750, true},
        // seismic design category C-F: bolt strength from the connection row only. Without a
        // row the bolt cannot be shown to qualify: failed
        UsCase{"SDC C-F, no connection row, bolt tension fails",
               [](TUSInputs& in) { in.category = seikCDEF; }, {{.Nd = 2000}}, LOAD(ZugSchraube),
               kEtaNoResistance, true},
        // with a row: φ N_ss,seis = 0.75 × 6000 = 4500
        UsCase{"SDC C-F, seismic bolt tension",
               [](TUSInputs& in) {
                   in.category = seikCDEF;
                   in.screw.connection = true;
                   in.screw.Nss_seismic = 6000;
               },
               {{.Nd = 2000}}, LOAD(ZugSchraube), 200000.0 / 4500, true},
        // with a row whose V_y,ss,seis is 0: the Y bolt shear fails
        UsCase{"SDC C-F, zero seismic Vy of the bolt fails",
               [](TUSInputs& in) {
                   in.category = seikCDEF;
                   in.screw.connection = true;
                   in.screw.Nss_seismic = 6000;
               },
               {{.Vyd = 2000}}, LOAD(QuerySchraube), kEtaNoResistance, true},
        // SDC A-B: the bolt's ordinary strength, φV_ss = 0.65 × 7000
        UsCase{"SDC A-B bolt shear", [](TUSInputs& in) { in.category = seikAB; }, {{.Vyd = 2000}},
               LOAD(QuerySchraube), 200000.0 / 4550, true}));

INSTANTIATE_TEST_SUITE_P(
    Shear, ChecksUS,
    testing::Values(
        // AC232 D6.1.1 anchor shear, alternative 2: φV_sa,2 = 0.75 × 6000 = 4500; 1000 / 4500
        UsCase{"anchor shear alternative 2", kNone, {{.Vyd = 2000}}, ANCHOR(QuerYAnker2), 100000.0 / 4500,
               true},
        // AC232 D6.1.1 connection: φ of the connection 0.65 × 5000 = 3250 (the anchor's 0.75 would
        // give 3750)
        UsCase{"connection shear uses its own phi", kNone, {{.Vyd = 2000}}, ANCHOR(QuerYAnkerSchiene1),
               100000.0 / 3250, true},
        // AC232 D6.1.2 lip across: φ 0.75 × 4000 = 3000; 2000 / 3000
        UsCase{"lips across the channel", kNone, {{.Vyd = 2000}}, LOAD(QuerYProfilschenkel1),
               200000.0 / 3000, true},
        // AC232 D6.1.2 lip along (bolt's value): 0.8 × 3000 = 2400; 1200 / 2400
        UsCase{"lips along the channel", kNone, {{.Vxd = 1200}}, LOAD(QuerXProfilschenkel2), 50, true},
        // AC232 D6.3 pry-out: φ k_cp N_cb = 0.7 × 2 × ψ_s × N_b (ψ_s from the shear shares)
        UsCase{"pry-out", kNone, {{.Vyd = 2000}}, ANCHOR(QuerPryOut), 1000 * 100 / (0.7 * 2 * kPsiS * kNb),
               true},
        // pry-out of the resultant: V = (600² + 800²)^0.5 = 1000 on anchor 0 (load on it)
        UsCase{"pry-out of the resultant", kNone, {{.x = 1, .Vyd = 800, .Vxd = 600}}, ANCHOR(QuerPryOut),
               1000 * 100 / (0.7 * 2 * kNb), true}));

// Metric mode: N_b with k = 0.01 in kN, mm, N/mm² (AC232 D5.2.2 in SI: k_c = 10 in N):
// hef = 100, f'c = 30: 0.01 × 100^1.5 × √30 = 54.772 kN.
TEST(ChecksUSMetric, BreakoutUnitFactor) {
    TUSInputs in = ReferenceInputsUS();
    in.base.mode = pmUSA_metric;
    in.base.fck_cube = 30;
    in.rail.hef = 100;
    in.base.spacing = 10000;  // no neighbour
    in.base.L = 10050;
    in.base.li = 10000;
    in.base.rail.Schienenueberstand = 25;
    in.rail.Scrn = 300;
    in.rail.Ccrn = 150;
    const TLoadPositionUS lp = CalculatedUS(in, {{.x = 25, .Nd = 10}});
    EXPECT_NEAR(lp.anchors[0].ZugBetonausbruch.v.Nb, 0.01 * 1000 * std::sqrt(30.0), 1e-9);
    EXPECT_NEAR(lp.anchors[0].ZugBetonausbruch.Eta, 10 * 100 / (0.7 * 54.772256), 1e-4);
}

// With a missing value in one alternative the other still carries the shear; only when both
// lack data does the anchor fail.
TEST(GoverningUS, AlternativeWithoutDataDoesNotGovern) {
    TUSInputs in = ReferenceInputsUS();
    in.rail.Vsay1 = 0;
    TLoadPositionUS lp = CalculatedUS(in, {{.Vyd = 2000}});
    ASSERT_DOUBLE_EQ(lp.anchors[0].QuerYAnker1.Eta, kEtaNoResistance);
    bool n = false, v = false;
    const double withOne = AnchorMaxUS(lp.anchors[0], 100, n, v);
    EXPECT_LT(withOne, 100);
    EXPECT_GE(withOne, 100000.0 / 4500 - 1e-9);  // alternative 2 counts
    in.rail.Vsay2 = 0;
    lp = CalculatedUS(in, {{.Vyd = 2000}});
    EXPECT_GE(AnchorMaxUS(lp.anchors[0], 100, n, v), kEtaNoResistance);
}

TEST(SeismicFlags, SetPerDirectionByMagnitude) {
    const TUSInputs in = ReferenceInputsUS();
    TLoadPositionUS lp = CalculatedUS(in, {{.Vyd = -2000, .Vxd = 500, .Vuey = -1000, .Vuex = 50}});
    EXPECT_FALSE(lp.About20PercentSeismicN);
    EXPECT_FALSE(lp.About20PercentSeismicVx);  // 50 of 500 is 10 %
    EXPECT_TRUE(lp.About20PercentSeismicVy);   // negative loads count
}

}  // namespace
