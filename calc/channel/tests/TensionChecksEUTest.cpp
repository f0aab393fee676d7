// European tension checks against hand calculations with the reference channel of
// ChannelTestSupport.h. Sources: CEN/TS 1992-4-3:2009 (anchor channels), section 6.2 "tension
// load", named by failure mode in each row; CEN/TS 1992-4-1:2009 Annex D (fire); EN 1992-1-1
// 8.4.2 (bond). The firm's own catalogue values stand in for the characteristic resistances.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ChannelTestSupport.h"
#include "CheckConventions.h"
#include "TensionChecksEU.h"

namespace tension_checks_eu_test {

namespace {

struct TensionCase {
    std::string name;
    std::function<void(TChannelInputs&)> setup;
    std::vector<std::pair<double, double>> loads;  // design loads (x, Nd)
    std::function<void(const TChannelInputs&, TLoadPositionEU&)> check;
    // which record is compared: anchor i or design load i
    std::function<const TCheckOutcome&(const TLoadPositionEU&)> pick;
    double eta;
    bool performed;
};

std::ostream& operator<<(std::ostream& o, const TensionCase& c) { return o << c.name; }

#define ANCHOR(check, i) [](const TLoadPositionEU& lp) -> const TCheckOutcome& { return lp.anchors[i].check; }
#define LOAD(check, i) \
    [](const TLoadPositionEU& lp) -> const TCheckOutcome& { return lp.designLoads[i].check; }
const auto kNoSetup = [](TChannelInputs&) {};

class TensionChecks : public testing::TestWithParam<TensionCase> {};

TEST_P(TensionChecks, UtilisationAsByHand) {
    const TensionCase& c = GetParam();
    TChannelInputs in = ReferenceInputs();
    c.setup(in);
    TLoadPositionEU lp = DistributedLoadPosition(in, c.loads);
    c.check(in, lp);
    const TCheckOutcome& o = c.pick(lp);
    EXPECT_NEAR(o.Eta, c.eta, 1e-6 * std::max(1.0, c.eta));
    EXPECT_EQ(o.Gefuehrt, c.performed);
}

// A load on anchor 0 (x = 25) goes wholly to it (li = s, the other anchor is s away).
INSTANTIATE_TEST_SUITE_P(
    EuropeanTension, TensionChecks,
    testing::Values(
        // TS 1992-4-3 6.2, steel failure of the anchor: N_Rd,s,a = 30 / 1.8 = 16.667; 10 / 16.667 = 60 %
        TensionCase{"anchor steel", kNoSetup, {{25, 10}}, CheckZugAnker, ANCHOR(ZugAnker, 0), 60, true},
        // fatigue cap: min(16.667, 12) = 12; 10 / 12 = 83.33 %
        TensionCase{"anchor steel, fatigue cap 12",
                    [](TChannelInputs& in) { in.fatigue = true; },
                    {{25, 10}},
                    CheckZugAnker,
                    ANCHOR(ZugAnker, 0),
                    1000.0 / 12,
                    true},
        // fatigue reduction 0 under fatigue loading: no approved resistance -> failed, 999
        TensionCase{"anchor steel, fatigue reduction 0",
                    [](TChannelInputs& in) {
                        in.fatigue = true;
                        in.rail.DynamicLastreduktionN = 0;
                    },
                    {{25, 10}},
                    CheckZugAnker,
                    ANCHOR(ZugAnker, 0),
                    kEtaNoResistance,
                    true},
        TensionCase{"anchor steel, catalogue value 0",
                    [](TChannelInputs& in) { in.rail.Nrks_a = 0; },
                    {{25, 10}},
                    CheckZugAnker,
                    ANCHOR(ZugAnker, 0),
                    kEtaNoResistance,
                    true},
        TensionCase{"anchor steel, unloaded anchor is not performed",
                    kNoSetup,
                    {{25, 10}},
                    CheckZugAnker,
                    ANCHOR(ZugAnker, 1),
                    0,
                    false},
        // TS 1992-4-1 Annex D: R90 value with γ = 1: 2 / 5 = 40 %; R30 and R60 take the R90 value
        TensionCase{"anchor steel R90",
                    [](TChannelInputs& in) { in.fire = fwdR90; },
                    {{25, 2}},
                    CheckZugAnker,
                    ANCHOR(ZugAnker, 0),
                    40,
                    true},
        TensionCase{"anchor steel R30 as R90",
                    [](TChannelInputs& in) { in.fire = fwdR30; },
                    {{25, 2}},
                    CheckZugAnker,
                    ANCHOR(ZugAnker, 0),
                    40,
                    true},
        TensionCase{"anchor steel R120",
                    [](TChannelInputs& in) { in.fire = fwdR120; },
                    {{25, 2}},
                    CheckZugAnker,
                    ANCHOR(ZugAnker, 0),
                    50,
                    true},
        // TS 1992-4-3 6.2, steel failure of the connection anchor/channel: 25 / 1.8 = 13.889; 10 / 13.889 =
        // 72 %
        TensionCase{"connection anchor/channel",
                    kNoSetup,
                    {{25, 10}},
                    CheckZugAnkerSchiene,
                    ANCHOR(ZugAnkerSchiene, 0),
                    72,
                    true},
        // TS 1992-4-3 6.2, local failure of the channel lips, no loaded neighbour: 20 / 1.8 = 11.111; 10
        // / 11.111 = 90 %
        TensionCase{"lips, single load",
                    kNoSetup,
                    {{150, 10}},
                    CheckZugProfilschenkel,
                    LOAD(ZugProfilschenkel, 0),
                    90,
                    true},
        // neighbour 20 mm away, s_slb 40: min(25, 0.5 (1 + 20/40) 20 = 15) / 1.8 = 8.333; 5 / 8.333 = 60 %
        TensionCase{"lips, loaded neighbour at 20 mm",
                    kNoSetup,
                    {{140, 5}, {160, 5}},
                    CheckZugProfilschenkel,
                    LOAD(ZugProfilschenkel, 0),
                    60,
                    true},
        // a neighbour without tension does not count: 5 / 11.111 = 45 %
        TensionCase{"lips, unloaded neighbour ignored",
                    kNoSetup,
                    {{140, 5}, {160, 0}},
                    CheckZugProfilschenkel,
                    LOAD(ZugProfilschenkel, 0),
                    45,
                    true},
        // TS 1992-4-3 6.2, steel failure of the bolt: 50 / 1.5 = 33.333; 10 / 33.333 = 30 %
        TensionCase{"bolt", kNoSetup, {{150, 10}}, CheckZugSchraube, LOAD(ZugSchraube, 0), 30, true},
        TensionCase{"no bolt chosen: not performed",
                    [](TChannelInputs& in) { in.screw.present = false; },
                    {{150, 10}},
                    CheckZugSchraube,
                    LOAD(ZugSchraube, 0),
                    0,
                    false},
        // TS 1992-4-3 6.2, bending of the channel, span taken simply supported: M = F a b / l = 10 × 125 ×
        // 125 / 250 = 625 N·m; M_Rd = 1000 / 1.15 = 869.57; 71.875 %
        TensionCase{"channel bending, load mid-span",
                    kNoSetup,
                    {{150, 10}},
                    CheckZugBiegungSchiene,
                    LOAD(ZugBiegungSchiene, 0),
                    71.875,
                    true},
        TensionCase{"channel bending, load on an anchor",
                    kNoSetup,
                    {{25, 10}},
                    CheckZugBiegungSchiene,
                    LOAD(ZugBiegungSchiene, 0),
                    0,
                    false},
        // TS 1992-4-3 6.2, pull-out: N_Rd,p = ψ_c N_Rk,p / γ_Mp = 1.22 × 40 / 1.5 = 32.533; 20 / 32.533
        // = 61.475 %
        TensionCase{"pull-out",
                    kNoSetup,
                    {{25, 20}},
                    CheckZugHerausziehen,
                    ANCHOR(ZugHerausziehen, 0),
                    61.47540983606557,
                    true},
        // TS 1992-4-1 Annex D: 0.25 N_Rk,p = 10 (R90), 0.2 N_Rk,p = 8 (R120)
        TensionCase{"pull-out R90",
                    [](TChannelInputs& in) { in.fire = fwdR90; },
                    {{25, 20}},
                    CheckZugHerausziehen,
                    ANCHOR(ZugHerausziehen, 0),
                    200,
                    true},
        TensionCase{"pull-out R120",
                    [](TChannelInputs& in) { in.fire = fwdR120; },
                    {{25, 20}},
                    CheckZugHerausziehen,
                    ANCHOR(ZugHerausziehen, 0),
                    250,
                    true},
        // TS 1992-4-3 6.2, concrete cone: N0 = 8.5 α_ch √f_ck,cube h_ef^1.5 = 8.5 × 5 × 180^1.5 N = 102.636
        // kN; / 1.5 = 68.424; 20 / 68.424 = 29.23 %
        TensionCase{"concrete cone, single anchor",
                    kNoSetup,
                    {{25, 20}},
                    CheckZugBetonausbruch,
                    ANCHOR(ZugBetonausbruch, 0),
                    29.229646764703133,
                    true},
        // ψ_ed,N = (135 / 270)^0.5 = 0.7071: 41.337 %
        TensionCase{"concrete cone, edge c1 = 135",
                    [](TChannelInputs& in) {
                        in.hasC1_1 = true;
                        in.C1_1 = 135;
                    },
                    {{25, 20}},
                    CheckZugBetonausbruch,
                    ANCHOR(ZugBetonausbruch, 0),
                    41.33696287801803,
                    true},
        // ψ_ucr,N = 1.4: 20.878 %
        TensionCase{"concrete cone, uncracked",
                    [](TChannelInputs& in) { in.Gerissen = false; },
                    {{25, 20}},
                    CheckZugBetonausbruch,
                    ANCHOR(ZugBetonausbruch, 0),
                    20.8783191176451,
                    true},
        // load mid-span, 10 kN on each anchor 250 apart: ψ_s,N = 1 / (1 + (1 - 250/540)^1.5) = 0.71759;
        // 10 / (102.636 × 0.71759 / 1.5) = 20.367 %
        TensionCase{"concrete cone, loaded neighbour",
                    kNoSetup,
                    {{150, 20}},
                    CheckZugBetonausbruch,
                    ANCHOR(ZugBetonausbruch, 0),
                    20.366572419561095,
                    true},
        // a neighbour pressed into the concrete (-4 kN on anchor 1) has no cone to share: α_s,N = 1;
        // 1 / (102.636 / 1.5) = 1.461482 % (a signed share gave α_s,N = 1 / (1 - 0.39356 × 4) = -1.74)
        TensionCase{"concrete cone, neighbour pressed into the concrete",
                    kNoSetup,
                    {{25, 1}, {275, -4}},
                    CheckZugBetonausbruch,
                    ANCHOR(ZugBetonausbruch, 0),
                    1.461482,
                    true},
        // anchor on the edge c1 = 0: no resistance -> failed
        TensionCase{"concrete cone, anchor on the edge",
                    [](TChannelInputs& in) {
                        in.hasC1_1 = true;
                        in.C1_1 = 0;
                    },
                    {{25, 20}},
                    CheckZugBetonausbruch,
                    ANCHOR(ZugBetonausbruch, 0),
                    kEtaNoResistance,
                    true},
        // TS 1992-4-3 6.2, steel failure of the supplementary reinforcement: N_Rk,re = 2 × 2 legs × π/4 × 8²
        // × 500 N = 100.531 kN; / 1.15 = 87.418; 20 / 87.418 = 22.879 % (anchorage fits: 30 + 50 + 100 + 30 ≤
        // 500)
        TensionCase{"supplementary stirrups",
                    [](TChannelInputs& in) { AddTensionStirrups(in, 50); },
                    {{25, 20}},
                    CheckZugZulageBewehrung,
                    ANCHOR(ZugZusatzbewehrung, 0),
                    22.878523069459956,
                    true},
        TensionCase{"supplementary stirrups that do not anchor",
                    [](TChannelInputs& in) {
                        AddTensionStirrups(in, 50);
                        in.Betondicke = 200;
                    },
                    {{25, 20}},
                    CheckZugZulageBewehrung,
                    ANCHOR(ZugZusatzbewehrung, 0),
                    0,
                    false},
        // EN 1992-1-1 8.4.2 bond of the stirrups in the cone: N_Rd,a = 2 × 2 legs × l1 π ds f_bd / 0.7 =
        // 0.004 × 100 π 8 × 2.7 / 0.7 kN = 38.776; 20 / 38.776 = 51.578 %
        TensionCase{"stirrup bond",
                    [](TChannelInputs& in) {
                        AddTensionStirrups(in, 100);
                        in.tensionMinl1 = 32;
                    },
                    {{25, 20}},
                    CheckZugVerbundversagen,
                    ANCHOR(ZugVerbundbewehrung, 0),
                    51.57799081681792,
                    true},
        TensionCase{"stirrup bond, l1 below minl1",
                    [](TChannelInputs& in) {
                        AddTensionStirrups(in, 20);
                        in.tensionMinl1 = 32;
                    },
                    {{25, 20}},
                    CheckZugVerbundversagen,
                    ANCHOR(ZugVerbundbewehrung, 0),
                    0,
                    false}),
    [](const testing::TestParamInfo<TensionCase>& info) {
        std::string n;
        for (char ch : info.param.name) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

// Concrete cone basics under fire, h_ef = 100: N0 = 8.5 × (100/180)^0.15 × √25 × 100^1.5 N = 38.913 kN.
// R90: h_ef/200 N0 = 0.5 N0; R120: 0.8 h_ef/200 N0 = 0.4 N0 (TS 1992-4-1 Annex D), s_cr = 4 h_ef, c_cr = 2
// h_ef.
TEST(ConeUnderFire, AnnexDValues) {
    TChannelInputs in = ReferenceInputs();
    in.rail.hef = 100;
    in.rail.Alphach = 0.9156070420608747;
    in.fck_cube = 40;  // fire uses C20/25 whatever the member's grade
    in.fire = fwdR90;
    EXPECT_NEAR(ConeBasics(in).Nrkc0, 19.45664964379359, 1e-9);
    in.fire = fwdR120;
    const TConeBasics b = ConeBasics(in);
    EXPECT_NEAR(b.Nrkc0, 15.565319715034873, 1e-9);
    EXPECT_DOUBLE_EQ(b.scrn, 400);
    EXPECT_DOUBLE_EQ(b.ccrn, 200);
    in.fire = fwdR60;
    EXPECT_NEAR(ConeBasics(in).Nrkc0, 19.45664964379359, 1e-9);
}

// The cone basics are kept per thread between load positions: a result with other inputs must get
// its own. Each row changes one input of the reference channel (no fire: N0 = 0.0085 λ α_ch
// √fck,cube h_ef^1.5 kN, c_cr and s_cr from the catalogue) and asks between two asks of the
// reference: 0.0085 × √25 × 180^1.5 = 102.63552 kN, c_cr 270, s_cr 540.
struct ConeCase {
    const char* name;
    std::function<void(TChannelInputs&)> change;
    double Nrkc0, ccrn, scrn;
};

std::ostream& operator<<(std::ostream& o, const ConeCase& c) { return o << c.name; }

class ConeBasicsPerResult : public testing::TestWithParam<ConeCase> {};

TEST_P(ConeBasicsPerResult, FollowEveryInput) {
    const ConeCase& c = GetParam();
    const TChannelInputs reference = ReferenceInputs();
    TChannelInputs changed = reference;
    c.change(changed);
    EXPECT_NEAR(ConeBasics(reference).Nrkc0, 102.63552016724036, 1e-9);
    const TConeBasics b = ConeBasics(changed);
    EXPECT_NEAR(b.Nrkc0, c.Nrkc0, 1e-9);
    EXPECT_DOUBLE_EQ(b.ccrn, c.ccrn);
    EXPECT_DOUBLE_EQ(b.scrn, c.scrn);
    const TConeBasics again = ConeBasics(reference);
    EXPECT_NEAR(again.Nrkc0, 102.63552016724036, 1e-9);
    EXPECT_DOUBLE_EQ(again.ccrn, 270);
    EXPECT_DOUBLE_EQ(again.scrn, 540);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ConeBasicsPerResult,
    testing::Values(
        // λ = 0.8: 0.8 × 102.63552
        ConeCase{"Lightweight", [](TChannelInputs& in) { in.Lambda = 0.8; }, 82.10841613379229, 270, 540},
        ConeCase{"ChannelFactor", [](TChannelInputs& in) { in.rail.Alphach = 0.9; }, 92.37196815051632, 270,
                 540},
        // √36 = 6: 0.0085 × 6 × 2414.9534
        ConeCase{"ConcreteGrade", [](TChannelInputs& in) { in.fck_cube = 36; }, 123.16262420068843, 270, 540},
        // 100^1.5 = 1000: 0.0425 × 1000
        ConeCase{"EmbedmentDepth", [](TChannelInputs& in) { in.rail.hef = 100; }, 42.5, 270, 540},
        ConeCase{"EdgeDistance", [](TChannelInputs& in) { in.rail.Ccrn = 300; }, 102.63552016724036, 300,
                 540},
        ConeCase{"Spacing", [](TChannelInputs& in) { in.rail.Scrn = 600; }, 102.63552016724036, 270, 600},
        // R90: C20/25 and h_ef/200 = 0.9 of N0; c_cr = 2 h_ef, s_cr = 4 h_ef
        ConeCase{"Fire", [](TChannelInputs& in) { in.fire = fwdR90; }, 0.9 * 102.63552016724036, 360, 720}),
    [](const testing::TestParamInfo<ConeCase>& info) { return std::string(info.param.name); });

// The stored values of the lip check with a close neighbour, as the report prints them.
TEST(LipCheck, StoresDistanceAndReducedResistance) {
    TChannelInputs in = ReferenceInputs();
    TLoadPositionEU lp = DistributedLoadPosition(in, {{140, 5}, {160, 5}});
    CheckZugProfilschenkel(in, lp);
    EXPECT_DOUBLE_EQ(lp.designLoads[1].ZugProfilschenkel.v.ss, 20);
    EXPECT_DOUBLE_EQ(lp.designLoads[1].ZugProfilschenkel.v.Nrks_l, 15);
    lp = DistributedLoadPosition(in, {{150, 5}});
    CheckZugProfilschenkel(in, lp);
    EXPECT_DOUBLE_EQ(lp.designLoads[0].ZugProfilschenkel.v.ss, 2147483647.0);
}

}  // namespace

#undef ANCHOR
#undef LOAD

}  // namespace tension_checks_eu_test
