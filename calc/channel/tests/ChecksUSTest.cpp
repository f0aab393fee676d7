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
#include <tuple>
#include <vector>

#include "CheckConventions.h"
#include "EdgeChecksUS.h"
#include "GoverningUS.h"
#include "LoadPositions.h"
#include "RecordReuseSupport.h"
#include "ShearChecksUS.h"
#include "TensionChecksUS.h"
#include "VerificationChainUS.h"

namespace checks_us_test {

namespace {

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
        UsCase{"anchor steel, lightweight",
               [](TUSInputs& in) { in.normalWeight = false; },
               {{.Nd = 2000}},
               ANCHOR(ZugAnker),
               100000.0 / 3375,
               true},
        // AC232 D5.1.1 connection: φN_sc = 0.7 × 8000 = 5600
        UsCase{"anchor-channel connection",
               kNone,
               {{.Nd = 2000}},
               ANCHOR(ZugAnkerSchiene),
               100000.0 / 5600,
               true},
        // AC232 D5.1.1 lip: single load, no neighbour: φN_sl = 0.7 × 7000 = 4900; 2000 / 4900
        UsCase{"channel lip, single load",
               kNone,
               {{.Nd = 2000}},
               LOAD(ZugProfilschenkel),
               200000.0 / 4900,
               true},
        // lip with a loaded neighbour 2 in away (s_chb,min 4): min(8000, 0.5 (1 + 2/4) 7000 = 5250);
        // φ 0.7 → 3675; 1000 / 3675
        UsCase{"channel lip, neighbour at half s_chb,min",
               kNone,
               {{.x = 5, .Nd = 1000}, {.x = 7, .Nd = 1000}},
               LOAD(ZugProfilschenkel),
               100000.0 / 3675,
               true},
        // AC232 D5.1.1 bolt: φN_ss = 0.75 × 12000 = 9000
        UsCase{"bolt", kNone, {{.Nd = 2000}}, LOAD(ZugSchraube), 200000.0 / 9000, true},
        // AC232 D5.1.1 channel bending: M_u = P s / 4 = 2000 × 10 / 4 = 5000 lb-in; φM = 0.9 × 20000
        UsCase{"channel bending at mid-span",
               kNone,
               {{.Nd = 2000}},
               LOAD(ZugBiegungSchiene),
               500000.0 / 18000,
               true},
        // AC232 D5.3 pull-out: φ ψ_c,P N_p × f'c/2500 = 0.7 × 1.0 × 10000 × 1.6 = 11200 (cracked)
        UsCase{"pull-out, cracked", kNone, {{.Nd = 2000}}, ANCHOR(ZugHerausziehen), 100000.0 / 11200, true},
        // uncracked ψ_c,P = 1.25: 14000
        UsCase{"pull-out, uncracked",
               kUncracked,
               {{.Nd = 2000}},
               ANCHOR(ZugHerausziehen),
               100000.0 / 14000,
               true},
        // lightweight λ_a = 0.75 (AC232 D3.6 / ACI 318 17.2.4): 8400
        UsCase{"pull-out, lightweight",
               [](TUSInputs& in) { in.normalWeight = false; },
               {{.Nd = 2000}},
               ANCHOR(ZugHerausziehen),
               100000.0 / 8400,
               true},
        // AC232 D5.2 breakout: φ N_cb = 0.7 × ψ_s,N × N_b (no edges, cracked ψ_cp = 1)
        UsCase{"concrete breakout, neighbour anchor",
               kNone,
               {{.Nd = 2000}},
               ANCHOR(ZugBetonausbruch),
               1000 * 100 / (0.7 * kPsiS * kNb),
               true},
        // AC232 D5.2 with the neighbour pressed into the concrete (N = -20000 on anchor 1): only
        // anchors in tension share the cone, ψ_s,N = 1; 1000 / (0.7 × 12143.15) = 11.76443 %
        UsCase{"concrete breakout, neighbour pressed into the concrete",
               kNone,
               {{.x = 1, .Nd = 1000}, {.x = 11, .Nd = -20000}},
               ANCHOR(ZugBetonausbruch),
               11.76443,
               true},
        // edge c1 = 3 in: ψ_ed,N = (3/6)^0.5
        UsCase{"concrete breakout, edge at half c_cr",
               [](TUSInputs& in) {
                   in.base.hasC1_1 = true;
                   in.base.C1_1 = 3;
               },
               {{.Nd = 2000}},
               ANCHOR(ZugBetonausbruch),
               1000 * 100 / (0.7 * kPsiS * kNb * std::sqrt(0.5)),
               true},
        // a zero φ is a missing strength: a real action against it fails
        UsCase{"breakout with zero phi fails",
               [](TUSInputs& in) { in.rail.phiConcrete_N = 0; },
               {{.Nd = 2000}},
               ANCHOR(ZugBetonausbruch),
               kEtaNoResistance,
               true},
        // no bolt chosen: nothing to verify
        UsCase{"bolt absent",
               [](TUSInputs& in) { in.screw.present = false; },
               {{.Nd = 2000}},
               LOAD(ZugSchraube),
               0,
               false}));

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
        UsCase{"option D amplifies anchor tension",
               kOptionD,
               {{.Nd = 2000, .Nue = 1000}},
               ANCHOR(ZugAnker),
               175000.0 / 6750,
               true},
        // D with a share of exactly 20 %: not above, no amplification: 1000 / 6750
        UsCase{"option D, share of 20 % not amplified",
               kOptionD,
               {{.Nd = 2000, .Nue = 400}},
               ANCHOR(ZugAnker),
               100000.0 / 6750,
               true},
        // D keeps the uncracked factor and has no 0.75: 1750 / 14000
        UsCase{"option D pull-out uncracked",
               [](TUSInputs& in) {
                   kOptionD(in);
                   in.base.Gerissen = false;
               },
               {{.Nd = 2000, .Nue = 1000}},
               ANCHOR(ZugHerausziehen),
               175000.0 / 14000,
               true},
        // B: ψ_c,P = 1 and 0.75: 0.75 × 0.7 × 10000 × 1.6 = 8400; the load is not amplified
        UsCase{"option B pull-out",
               kOptionBUncracked,
               {{.Nd = 2000, .Nue = 1000}},
               ANCHOR(ZugHerausziehen),
               100000.0 / 8400,
               true},
        // B without a seismic share above 20 %: ψ_c,P = 1, no 0.75: 11200
        UsCase{"option B pull-out, small seismic share",
               kOptionBUncracked,
               {{.Nd = 2000, .Nue = 100}},
               ANCHOR(ZugHerausziehen),
               100000.0 / 11200,
               true},
        // C: breakout 0.75 × 0.7 × ψ_s × N_b with ψ_cp = 1
        UsCase{"option C breakout",
               [](TUSInputs& in) {
                   in.seismicType = seiOptionC;
                   in.base.Gerissen = false;
               },
               {{.Nd = 2000, .Nue = 1000}},
               ANCHOR(ZugBetonausbruch),
               1000 * 100 / (0.75 * 0.7 * kPsiS * kNb),
               true},
        // D with loads towards the negative side: the magnitude decides the 20 % share, so
        // V_ua = -1000 + 500 - 2.5 × 500 = -1750; anchor shear φV_sa,1 = 0.75 × 5000 = 3750
        UsCase{"option D, negative transverse shear amplified",
               kOptionD,
               {{.Vyd = -2000, .Vuey = -1000}},
               ANCHOR(QuerYAnker1),
               175000.0 / 3750,
               true},
        // a seismic share along the axis only changes the axial loads: Vy stays 1000 / 3750
        UsCase{"option D, axial share leaves transverse shear",
               kOptionD,
               {{.Vyd = 2000, .Vxd = 1000, .Vuex = 1000}},
               ANCHOR(QuerYAnker1),
               100000.0 / 3750,
               true},
        // seismic design category C-F: bolt strength from the connection row only. Without a
        // row the bolt cannot be shown to qualify: failed
        UsCase{"SDC C-F, no connection row, bolt tension fails",
               [](TUSInputs& in) { in.category = seikCDEF; },
               {{.Nd = 2000}},
               LOAD(ZugSchraube),
               kEtaNoResistance,
               true},
        // with a row: φ N_ss,seis = 0.75 × 6000 = 4500
        UsCase{"SDC C-F, seismic bolt tension",
               [](TUSInputs& in) {
                   in.category = seikCDEF;
                   in.screw.connection = true;
                   in.screw.Nss_seismic = 6000;
               },
               {{.Nd = 2000}},
               LOAD(ZugSchraube),
               200000.0 / 4500,
               true},
        // with a row whose V_y,ss,seis is 0: the Y bolt shear fails
        UsCase{"SDC C-F, zero seismic Vy of the bolt fails",
               [](TUSInputs& in) {
                   in.category = seikCDEF;
                   in.screw.connection = true;
                   in.screw.Nss_seismic = 6000;
               },
               {{.Vyd = 2000}},
               LOAD(QuerySchraube),
               kEtaNoResistance,
               true},
        // SDC A-B: the bolt's ordinary strength, φV_ss = 0.65 × 7000
        UsCase{"SDC A-B bolt shear",
               [](TUSInputs& in) { in.category = seikAB; },
               {{.Vyd = 2000}},
               LOAD(QuerySchraube),
               200000.0 / 4550,
               true}));

INSTANTIATE_TEST_SUITE_P(
    Shear, ChecksUS,
    testing::Values(
        // AC232 D6.1.1 anchor shear, alternative 2: φV_sa,2 = 0.75 × 6000 = 4500; 1000 / 4500
        UsCase{
            "anchor shear alternative 2", kNone, {{.Vyd = 2000}}, ANCHOR(QuerYAnker2), 100000.0 / 4500, true},
        // AC232 D6.1.1 connection: φ of the connection 0.65 × 5000 = 3250 (the anchor's 0.75 would
        // give 3750)
        UsCase{"connection shear uses its own phi",
               kNone,
               {{.Vyd = 2000}},
               ANCHOR(QuerYAnkerSchiene1),
               100000.0 / 3250,
               true},
        // AC232 D6.1.2 lip across: φ 0.75 × 4000 = 3000; 2000 / 3000
        UsCase{"lips across the channel",
               kNone,
               {{.Vyd = 2000}},
               LOAD(QuerYProfilschenkel1),
               200000.0 / 3000,
               true},
        // AC232 D6.1.2 lip along (bolt's value): 0.8 × 3000 = 2400; 1200 / 2400
        UsCase{"lips along the channel", kNone, {{.Vxd = 1200}}, LOAD(QuerXProfilschenkel2), 50, true},
        // AC232 D6.3 pry-out: φ k_cp N_cb = 0.7 × 2 × ψ_s × N_b (ψ_s from the shear shares)
        UsCase{"pry-out",
               kNone,
               {{.Vyd = 2000}},
               ANCHOR(QuerPryOut),
               1000 * 100 / (0.7 * 2 * kPsiS * kNb),
               true},
        // pry-out of the resultant: V = (600² + 800²)^0.5 = 1000 on anchor 0 (load on it)
        UsCase{"pry-out of the resultant",
               kNone,
               {{.x = 1, .Vyd = 800, .Vxd = 600}},
               ANCHOR(QuerPryOut),
               1000 * 100 / (0.7 * 2 * kNb),
               true},
        // AC232 D6.3 with the neighbour's shear pushed the other way, 20000 on anchor 1 against
        // 1000 on anchor 0, counted with its size: ψ_s,N = 1 / (1 + (1 - 10/12)^1.5 × 20) =
        // 1 / (1 + 0.0680414 × 20) = 0.4235803; 1000 / (0.7 × 2 × 0.4235803 × 12143.15) = 13.88689 %
        // (a signed share gave ψ_s,N = -2.77 and 999 %)
        UsCase{"pry-out, neighbour pushed the other way",
               kNone,
               {{.x = 1, .Vyd = 1000}, {.x = 11, .Vyd = -20000}},
               ANCHOR(QuerPryOut),
               13.88689,
               true}));

// Concrete edge breakout (AC232 D6.2): V_b = λ α_ch,V √f'c c_a1^(4/3) (lb, in), with the edge
// c1,1 = 4 in, bch = 1.5, hch = 1.25, member h = 8 in, cracked (α_ch,V = 7.5), bolt d = 0.5 in.
// ψ_s,V: s_cr = 4 × 4 + 2 × 1.5 = 19, own term 1 + other anchor (1 - 10/19)^1.5 = 0.326013;
// ψ_h,V = (8 / (2 × 5.25))^(2/3) = 0.834190 (the exponent 2/3 of AC232 D6.2.8).
const auto kEdge4 = [](TUSInputs& in) {
    in.base.hasC1_1 = true;
    in.base.C1_1 = 4;
    in.base.Betondicke = 8;
    in.rail.Profilbreite = 1.5;
    in.rail.ProfilHoehe = 1.25;
    in.rail.alphachV_Gerissen_LQM = 7.5;
    in.rail.alphachV_Randstab_LQM = 8.5;
    in.rail.alphachV_Ungerissen_LQM = 10;
    in.screw.diameter = 0.5;
};
const double kVb4 = 7.5 * std::sqrt(4000.0) * std::pow(4.0, 4.0 / 3.0);
const double kPsiSV = 1 / (1 + std::pow(1 - 10.0 / 19, 1.5));
const double kPsiH = std::pow(8 / 10.5, 2.0 / 3.0);
INSTANTIATE_TEST_SUITE_P(Edge, ChecksUS,
                         testing::Values(
                             // load towards c1,1: 1000 / (0.7 V_b ψ_s,V ψ_h,V)
                             UsCase{"edge c1,1, load towards it",
                                    kEdge4,
                                    {{.Vyd = 2000}},
                                    ANCHOR(QuerBetonkantenbruch1_1),
                                    1000 * 100 / (0.7 * kVb4 * kPsiSV * kPsiH),
                                    true},
                             // load away from it: nothing towards the edge, not verified
                             UsCase{"edge c1,1, load away from it",
                                    kEdge4,
                                    {{.Vyd = -2000}},
                                    ANCHOR(QuerBetonkantenbruch1_1),
                                    0,
                                    false},
                             // uncracked: ψ_c,V = 1.4 selects α_ch,V = 10
                             UsCase{"edge c1,1 uncracked",
                                    [](TUSInputs& in) {
                                        kEdge4(in);
                                        in.base.Gerissen = false;
                                    },
                                    {{.Vyd = 2000}},
                                    ANCHOR(QuerBetonkantenbruch1_1),
                                    1000 * 100 / (0.7 * kVb4 / 7.5 * 10 * kPsiSV * kPsiH),
                                    true},
                             // longitudinal load only: V parallel to the edge, ψ_90°,V = 2.5 (AC232 D6.2.1 c)
                             UsCase{"edge c1,1, load parallel to it",
                                    kEdge4,
                                    {{.x = 1, .Vxd = 1000}},
                                    ANCHOR(QuerBetonkantenbruch1_1),
                                    1000 * 100 / (0.7 * kVb4 * 1.0 * kPsiH * 2.5),
                                    true},
                             // edge beyond 60 d = 30 in: not verified
                             UsCase{"edge beyond the distance limit",
                                    [](TUSInputs& in) {
                                        kEdge4(in);
                                        in.base.C1_1 = 31;
                                    },
                                    {{.Vyd = 2000}},
                                    ANCHOR(QuerBetonkantenbruch1_1),
                                    0,
                                    false}));

#define OWN(check) [](const TLoadPositionUS& lp) -> const TCheckOutcome& { return lp.check; }
const auto kFatigue = [](TUSInputs& in) {
    in.base.fatigue = true;
    in.rail.SchwingbreiteDN = 1000;
    in.rail.SchwingbreiteDV = 800;
    in.CharaktSchwingbreiteN = 500;
    in.CharaktSchwingbreiteV = 200;
};
const auto kBracket = [](TUSInputs& in) {
    in.bracketPressure = true;
    in.maxPressure = 1300;
};
INSTANTIATE_TEST_SUITE_P(
    OwnChecks, ChecksUS,
    testing::Values(
        // AC232 D4.2 fatigue: ΔN / ΔN_D + ΔV / ΔV_D = 500 / 1000 + 200 / 800 = 75 %
        UsCase{"fatigue", kFatigue, {{.Nd = 100}}, OWN(Dynamic), 75, true},
        // a channel without fatigue strength in the catalogue cannot carry a stress range
        UsCase{"fatigue without catalogue data fails",
               [](TUSInputs& in) {
                   kFatigue(in);
                   in.rail.SchwingbreiteDN = 0;
               },
               {{.Nd = 100}},
               OWN(Dynamic),
               kEtaNoResistance + 25,
               true},
        UsCase{"no fatigue loading", kNone, {{.Nd = 100}}, OWN(Dynamic), 0, false},
        // ACI 318 bearing under the bracket, design strength taken as 0.65 f'c = 2600 psi
        UsCase{
            "bearing pressure under a bracket", kBracket, {{.Nd = 100}}, OWN(BetonDruckSpannung), 50, true},
        UsCase{"no bracket, no bearing check", kNone, {{.Nd = 100}}, OWN(BetonDruckSpannung), 0, false}));

// Bolt with lever arm (ACI 318-19 17.7.1.2.1 / AC232 D6.1.1): M_s = M0_s (1 - N_ua / φN_ss) =
// 600 × (1 - 2000 / 9000) = 466.67 lb-in; V_s = α_M M_s / l, l = tfix / 2 + stand-off =
// 0.25 + 0.25 = 0.5 in: 1866.67 lb; φ 0.65: 1213.33 lb.
const auto kStandOff = [](TUSInputs& in) {
    in.standOff = true;
    in.tfix = 0.5;
    in.Abstand = 0.25;
    in.alphaM = 2;
    in.screw.Mss0 = 600;
};
const double kVssPhi = 0.65 * 2 * 600 * (1 - 2000.0 / 9000) / 0.5;
INSTANTIATE_TEST_SUITE_P(
    LeverArm, ChecksUS,
    testing::Values(UsCase{"lever arm across",
                           kStandOff,
                           {{.Nd = 2000, .Vyd = 600}},
                           LOAD(QuerYMitHebelarm),
                           60000 / kVssPhi,
                           true},
                    // it replaces the plain bolt shear check
                    UsCase{"plain bolt shear switched off",
                           kStandOff,
                           {{.Nd = 2000, .Vyd = 600}},
                           LOAD(QuerySchraube),
                           60000.0 / 4550,
                           false},
                    // bracket: across l = stand-off / 2 + tfix = 0.625 in
                    UsCase{"lever arm across at a bracket",
                           [](TUSInputs& in) {
                               kStandOff(in);
                               in.bracket = true;
                           },
                           {{.Nd = 2000, .Vyd = 600}},
                           LOAD(QuerYMitHebelarm),
                           60000 / (kVssPhi * 0.5 / 0.625),
                           true},
                    // along the channel no lever-arm check at a bracket
                    UsCase{"no lever arm along at a bracket",
                           [](TUSInputs& in) {
                               kStandOff(in);
                               in.bracket = true;
                           },
                           {{.Nd = 2000, .Vxd = 600}},
                           LOAD(QuerxMitHebelarm),
                           0,
                           false},
                    // tension above the bolt's strength leaves no bending strength: failed
                    UsCase{"bolt fully used in tension",
                           kStandOff,
                           {{.Nd = 9000, .Vyd = 600}},
                           LOAD(QuerYMitHebelarm),
                           kEtaNoResistance,
                           true}));

// Supplementary tension stirrups (AC232 D5.4 / ACI 318-19 17.5.2.1 a): φ A_s f_y with
// A_s = 0.4 in², f_y = 60000 psi, φ 0.75: 18000 lb. Bond in the cone: 2.15 (f'c / 1.5)^(2/3) psi
// over π d_s × 2 legs × n × l1 / 0.7 with d_s = 0.5 in, n = 2, l1 = 3 in.
const auto kStirrups = [](TUSInputs& in) {
    in.base.tensionZulage = true;
    in.base.tensionAsvorh = 0.4;
    in.base.tensionFyk = 60000;
    in.base.tensionDs = 0.5;
    in.base.tensionN = 2;
    in.base.stirrupL1 = 3;
    in.base.tensionMinl1 = 1.5;
    in.rail.phiRebar_N = 0.75;
};
const double kBond = 2.15 * std::pow(4000 / 1.5, 2.0 / 3.0) * M_PI * 0.5 * 2 * 2 * 3 / 0.7;
INSTANTIATE_TEST_SUITE_P(
    Stirrups, ChecksUS,
    testing::Values(
        UsCase{
            "stirrup steel", kStirrups, {{.Nd = 2000}}, ANCHOR(ZugZusatzbewehrung), 100000.0 / 18000, true},
        UsCase{"stirrup steel metric: 200 mm² × 0.001 × 420 N/mm² × 0.75",
               [](TUSInputs& in) {
                   kStirrups(in);
                   in.base.mode = pmUSA_metric;
                   in.base.tensionAsvorh = 200;
                   in.base.tensionFyk = 420;
               },
               {{.Nd = 20}},
               ANCHOR(ZugZusatzbewehrung),
               1000 / (0.75 * 84.0),
               true},
        UsCase{
            "stirrup bond", kStirrups, {{.Nd = 2000}}, ANCHOR(ZugVerbundbewehrung), 100000.0 / kBond, true},
        UsCase{"stirrup bond, leg in the cone too short",
               [](TUSInputs& in) {
                   kStirrups(in);
                   in.base.stirrupL1 = 1;
               },
               {{.Nd = 2000}},
               ANCHOR(ZugVerbundbewehrung),
               0,
               false},
        UsCase{"no stirrups", kNone, {{.Nd = 2000}}, ANCHOR(ZugZusatzbewehrung), 0, false}));

struct PsiCase {
    std::string name;
    std::function<void(TUSInputs&)> setup;
    double psi;
};
std::ostream& operator<<(std::ostream& o, const PsiCase& c) { return o << c.name; }
class EdgeReinforcementFactor : public testing::TestWithParam<PsiCase> {};
TEST_P(EdgeReinforcementFactor, AsTheRuleGives) {
    TUSInputs in = ReferenceInputsUS();
    // cracked, edge bar #4 with regular hooked #4 stirrups at 4 in: close reinforcement
    in.hasRandstab = true;
    in.dsl = 0.5;
    in.hooked = true;
    in.base.shearHasZulage = true;
    in.base.shearTyp = rtbRegular;
    in.base.shearDs = 0.5;
    in.base.shearA = 4;
    GetParam().setup(in);
    EXPECT_DOUBLE_EQ(PsiCV(in), GetParam().psi);
}
// ACI 318-19 17.7.2.5 (ψ_c,V), limits of AC232 D6.2.7: edge bar ≥ No. 4, stirrups ≤ 4 in
INSTANTIATE_TEST_SUITE_P(
    US, EdgeReinforcementFactor,
    testing::Values(PsiCase{"edge bar and close stirrups", [](TUSInputs&) {}, 1.4},
                    PsiCase{"stirrups 5 in apart", [](TUSInputs& in) { in.base.shearA = 5; }, 1.2},
                    PsiCase{"stirrups without hooks", [](TUSInputs& in) { in.hooked = false; }, 1.2},
                    PsiCase{"stirrups #3", [](TUSInputs& in) { in.base.shearDs = 0.375; }, 1.2},
                    PsiCase{"edge bar #3", [](TUSInputs& in) { in.dsl = 0.375; }, 1.0},
                    PsiCase{"no edge bar", [](TUSInputs& in) { in.hasRandstab = false; }, 1.0},
                    PsiCase{"uncracked",
                            [](TUSInputs& in) {
                                in.base.Gerissen = false;
                                in.hasRandstab = false;
                            },
                            1.4},
                    PsiCase{"metric: edge bar 12.7 mm, stirrups 12.7 mm at 100 mm",
                            [](TUSInputs& in) {
                                in.base.mode = pmUSA_metric;
                                in.dsl = 12.7;
                                in.base.shearDs = 12.7;
                                in.base.shearA = 100;
                            },
                            1.4}));

// Metric edge breakout: the same formula × 0.001 (N → kN); c = 100 mm, f'c = 30, α = 7.5.
TEST(ChecksUSMetric, EdgeBreakoutUnitFactor) {
    TUSInputs in = ReferenceInputsUS();
    kEdge4(in);
    in.base.mode = pmUSA_metric;
    in.base.fck_cube = 30;
    in.base.C1_1 = 100;
    in.screw.diameter = 12;
    in.rail.hef = 100;
    const TLoadPositionUS lp = CalculatedUS(in, {{.Vyd = 2}});
    EXPECT_NEAR(lp.anchors[0].QuerBetonkantenbruch1_1.v.Vb,
                0.001 * 7.5 * std::sqrt(30.0) * std::pow(100.0, 4.0 / 3.0), 1e-9);
}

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

// AC232 D6.1.2 lips across with two catalogue alternatives, each a strength with its own
// interaction exponent: alternative 1 φV_sl,y = 0.75 × 4500 = 3375 lb with α = 1, alternative 2
// 0.75 × 4000 = 3000 lb with α = 2. One load at mid-span, N = 200 lb, V_y = 2000 lb:
//   tension β_N = max(lip 200 / (0.7 × 7000), bending 200 × 10 / 4 / (0.9 × 20000)) = 4.0816 %
//   alternative 1: β_V = 2000 / 3375 = 59.259 %, β_N + β_V = 63.341 %   -> 63.341 %
//   alternative 2: β_V = 2000 / 3000 = 66.667 %, β_N² + β_V² = 44.611 % -> 66.667 %
// Alternative 1 counts, with 63.341 %. Taking the lip's 59.259 % of one alternative beside the
// interaction 44.611 % of the other gave 59.259 %, a figure no alternative verifies.
TEST(GoverningUS, LipsCountByOneAlternative) {
    TUSInputs in = ReferenceInputsUS();
    in.rail.Vsly1 = 4500;
    in.rail.Vsl_alpha1 = 1;
    in.rail.Vsly2 = 4000;
    in.rail.Vsl_alpha2 = 2;
    const TLoadPositionUS lp = CalculatedUS(in, {{.Nd = 200, .Vyd = 2000}});
    const TDesignLoadRecordUS& d = lp.designLoads[0];
    ASSERT_NEAR(d.QuerYProfilschenkel1.Eta, 200000.0 / 3375, 1e-9);
    ASSERT_NEAR(d.QuerYProfilschenkel2.Eta, 200000.0 / 3000, 1e-9);
    const double betaN = 20000.0 / 4900;
    EXPECT_NEAR(DesignLoadMaxUS(d, true), betaN + 200000.0 / 3375, 1e-9);
}

TEST(SeismicFlags, SetPerDirectionByMagnitude) {
    const TUSInputs in = ReferenceInputsUS();
    TLoadPositionUS lp = CalculatedUS(in, {{.Vyd = -2000, .Vxd = 500, .Vuey = -1000, .Vuex = 50}});
    EXPECT_FALSE(lp.About20PercentSeismicN);
    EXPECT_FALSE(lp.About20PercentSeismicVx);  // 50 of 500 is 10 %
    EXPECT_TRUE(lp.About20PercentSeismicVy);   // negative loads count
}

// A worker reuses its US records from one load position to the next (PlaceGroupUS, the
// distribution). Whatever an earlier load position left behind, every check must come out as on
// fresh records: same forces, utilisation, performed and written flags, same score. The loads
// move along a 13-anchor channel so that anchors pass from loaded to unloaded, checks from
// performed to not performed and edges into and out of reach.
struct UsReuseCase {
    const char* name;
    bool edges;    // edges on all four sides near the channel
    bool shear;    // transverse shear of both signs and longitudinal shear
    bool seismic;  // seismic parts amplified by option D
};

class UsRecordReuse : public testing::TestWithParam<UsReuseCase> {};

TEST_P(UsRecordReuse, ChecksOnReusedRecordsEqualChecksOnFreshOnes) {
    const UsReuseCase& c = GetParam();
    TUSInputs in = ReferenceInputsUS();
    TChannelInputs& b = in.base;
    SpreadAnchors(b, 120, 13);
    b.li = 1.2 * b.spacing;
    in.rail.Profilbreite = 1.6;
    in.rail.ProfilHoehe = 1.3;
    in.rail.alphachV_Gerissen_LQM = 7;
    in.screw.diameter = 0.5;  // edges within 30 in count
    if (c.edges) {
        b.hasC1_1 = b.hasC1_2 = b.hasC2_1 = b.hasC2_2 = true;
        b.C1_1 = 3;
        b.C1_2 = 12;
        b.C2_1 = 2;
        b.C2_2 = 5;
    }
    if (c.seismic) {
        in.seismicType = seiOptionD;
        in.seismicValue = 2.5;
    }
    const auto place = [&](TLoadPositionUS& lp, double x, int step) {
        TLoadGroup group;
        for (int k = 0; k < 3; ++k) {
            TGroupLoad g;
            g.offset = 6.0 * k;
            // Alternating loads: some steps leave a load without tension.
            g.Nd = (step + k) % 3 == 0 ? 0 : 800 + 100 * k;
            if (c.shear) {
                g.Vyd = (step % 2 == 0 ? 300 : -200) * (k + 1);
                g.Vxd = step % 4 == 1 ? 0 : 150 - 100 * k;
            }
            if (c.seismic) {
                g.Nue = g.Nd / 2;
                g.Vuey = g.Vyd / 3;
                g.Vuex = g.Vxd / 4;
            }
            group.loads.push_back(g);
        }
        PlaceGroupUS(group, x, lp.designLoads);
        lp.lb_Zug = lp.lb_Quer = 0;
    };
    TLoadPositionUS reused;
    int step = 0, edgesVerified = 0;
    for (double x = 1; x <= 106; x += 1.4, ++step) {
        TLoadPositionUS fresh;
        place(fresh, x, step);
        place(reused, x, step);
        CalculateLoadPositionUS(in, fresh);
        CalculateLoadPositionUS(in, reused);
        ASSERT_NO_FATAL_FAILURE(ExpectReusedRecordsAsFresh(fresh, reused, x));
        for (const TAnchorRecordUS& a : fresh.anchors)
            edgesVerified += a.QuerBetonkantenbruch1_1.Gefuehrt ? 1 : 0;
        const TLoadPositionScore sf = ScoreLoadPositionUS(fresh, true, 100);
        const TLoadPositionScore sr = ScoreLoadPositionUS(reused, true, 100);
        ASSERT_EQ(sf.max, sr.max) << "x " << x;
        ASSERT_EQ(sf.anchors, sr.anchors) << "x " << x;
        ASSERT_EQ(fresh.lb_Zug, reused.lb_Zug) << "x " << x;
        ASSERT_EQ(fresh.lb_Quer, reused.lb_Quer) << "x " << x;
    }
    EXPECT_GT(step, 60);
    // Near edges the edge checks take part, sometimes.
    if (c.edges) EXPECT_GT(edgesVerified, 0);
}

INSTANTIATE_TEST_SUITE_P(LoadPositions, UsRecordReuse,
                         testing::Values(UsReuseCase{"TensionOnly", false, false, false},
                                         UsReuseCase{"ShearNearEdges", true, true, false},
                                         UsReuseCase{"SeismicShearNearEdges", true, true, true},
                                         UsReuseCase{"SeismicShearWithoutEdges", false, true, true}),
                         [](const testing::TestParamInfo<UsReuseCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

#undef ANCHOR
#undef LOAD
#undef OWN

}  // namespace checks_us_test
