// European shear, pry-out, concrete edge, bearing pressure and fatigue checks against hand
// calculations with the inputs of ShearTestSupport.h. Sources: CEN/TS 1992-4-3:2009 (anchor
// channels) 6.3.x for shear, with the firm's LQM edge resistance V0 = α_p 0.001 √fck,cube λ
// c^1.5 and the standard's modification factors α_s,V, α_c,V, α_h,V, α_90°,V; pry-out
// V_Rk,cp = k5 N_Rk,c (6.3.4); EN 1992-1-1 3.1.6 for f_cd (with the cube strength, as the
// program does).

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "CheckConventions.h"
#include "LaterChecksEU.h"
#include "ShearTestSupport.h"
#include "TensionChecksEU.h"
#include "VerificationChainEU.h"

namespace shear_checks_eu_test {

namespace {

using TSetup = std::function<void(TChannelInputs&)>;
using TRun = std::function<void(const TChannelInputs&, TLoadPositionEU&)>;
using TPick = std::function<const TCheckOutcome&(const TLoadPositionEU&)>;

// Holds single checks to hand calculations, one table row per situation. A row starts from
// ShearReferenceInputs, changes what it needs through setup, builds a load position from its
// forces, runs one or more checks on it and picks the outcome to compare. The pry-out rows with
// neighbours have a table and test of their own, because they also compare the factor and the
// resistance behind the utilisation. The last test runs the whole chain on degenerate inputs and
// asks only for finite numbers.
struct ShearCase {
    std::string name;
    TSetup setup;
    // An entry reads position along the channel, shear along it, shear across it and, if given,
    // tension: {150, 1.344, 0, 10} is a load at 150 with 1.344 along, 0 across and 10 tension.
    std::vector<TForces> anchors;
    std::vector<TForces> designLoads;
    TRun run;
    // Returns a reference into the load position it is given, so the outcome may be used only
    // while that load position lives.
    TPick pick;
    // In percent, so 50 means half the resistance is used; kEtaNoResistance stands for a load that
    // meets no resistance at all.
    double eta;
    // False for a check that does not apply or has nothing to verify. A check that fails for want
    // of resistance counts as performed.
    bool performed;
};

// GoogleTest prints parameters through this operator, so a failure shows the name of the row
// instead of a dump of the object's bytes.
std::ostream& operator<<(std::ostream& o, const ShearCase& c) { return o << c.name; }

// A macro because the name of a member cannot be passed to a function. The lambda spells out its
// return type: without it the outcome would be returned as a copy, and the reference handed on by
// TPick would dangle.
#define AT_ANCHOR(check, i) \
    [](const TLoadPositionEU& lp) -> const TCheckOutcome& { return lp.anchors[i].check; }
#define AT_LOAD(check, i) \
    [](const TLoadPositionEU& lp) -> const TCheckOutcome& { return lp.designLoads[i].check; }
// For checks that belong to the load position as a whole, such as bearing pressure and fatigue,
// and so need no index.
#define OWN(check) [](const TLoadPositionEU& lp) -> const TCheckOutcome& { return lp.check; }
// An empty std::function would throw when the test calls it, so rows that change nothing still
// need a callable.
const TSetup kAsIs = [](TChannelInputs&) {};
// Stand-off mounting: l = tfix/2 + 20 = 25 mm, α_M = 2.
const TSetup kStandOff = [](TChannelInputs& in) {
    in.shearData.Abstandsmontage = true;
    in.shearData.Abstand = 20;
    in.shearData.Alpham = 2;
};
// Edge c1,1 at 100 mm in a 500 mm member.
const TSetup kEdge100 = [](TChannelInputs& in) {
    in.hasC1_1 = true;
    in.C1_1 = in.shearData.C1_1Schiene = 100;
};
// The order matters: the bending resistance left for the lever arm falls with the use of the bolt
// in tension, so the tension check goes first. With 10 of 33.333 used, 60 × (1 - 0.3) = 42
// remains. All five checks work on the same load position, so a row can also look at what the
// chain leaves in the plain bolt check.
const TRun kBoltThenLeverArm = [](const TChannelInputs& in, TLoadPositionEU& lp) {
    CheckZugSchraube(in, lp);
    CheckQuerSchraubeX(in, lp);
    CheckQuerSchraubeY(in, lp);
    CheckQuerMitHebelarmX(in, lp);
    CheckQuerMitHebelarmY(in, lp);
};

// Shared by the steel, pry-out, concrete edge, and bearing and fatigue tables; the prefix of each
// instantiation keeps their test names apart.
class ShearChecks : public testing::TestWithParam<ShearCase> {};

// Inputs and load position are built anew for every row, so a setup may overwrite anything without
// touching the next row.
TEST_P(ShearChecks, UtilisationAsByHand) {
    const ShearCase& c = GetParam();
    TChannelInputs in = ShearReferenceInputs();
    c.setup(in);
    TLoadPositionEU lp = ShearLoadPosition(c.anchors, c.designLoads);
    c.run(in, lp);
    const TCheckOutcome& o = c.pick(lp);
    // The tolerance is relative above 1 % and absolute below: 0.005 at an expected 50, 0.0001 at
    // an expected 0. The hand values in the tables need enough digits for that.
    EXPECT_NEAR(o.Eta, c.eta, 1e-4 * std::max(1.0, c.eta));
    EXPECT_EQ(o.Gefuehrt, c.performed);
    // Holds for skipped checks too: a check that does not apply still marks its record as written.
    EXPECT_TRUE(o.Written);
}

const std::vector<TForces> kOneLoadedAnchor = {{25, 0, 0}, {275, 0, 0}};

// Without a name function GoogleTest numbers the rows from 0 in table order, so a row inserted in
// the middle renumbers the tests after it. Mind the two ways to end without a resistance: no bolt
// chosen means 0 % and not performed, while a loaded part whose resistance is 0 means
// kEtaNoResistance and performed.
INSTANTIATE_TEST_SUITE_P(
    SteelInShear, ShearChecks,
    testing::Values(
        // 6.3.3 bolt: V_Rd,s = 30 / 1.25 = 24; 12 / 24 = 50 %
        ShearCase{"bolt across",
                  kAsIs,
                  {},
                  {{150, 0, 12}},
                  CheckQuerSchraubeY,
                  AT_LOAD(QuerySchraube, 0),
                  50,
                  true},
        ShearCase{"bolt along, no bolt chosen",
                  [](TChannelInputs& in) { in.screw.present = false; },
                  {},
                  {{150, 6, 0}},
                  CheckQuerSchraubeX,
                  AT_LOAD(QuerxSchraube, 0),
                  0,
                  false},
        // connection anchor/channel: 20 / 1.8 = 11.111; 5 / 11.111 = 45 %
        ShearCase{"anchor and connection across",
                  kAsIs,
                  {{25, 0, 5}},
                  {},
                  CheckQuerAnkerSchieneY,
                  AT_ANCHOR(QuerYAnkerSchiene, 0),
                  45,
                  true},
        // fatigue cap: min(11.111, 4) = 4; 5 / 4 = 125 %
        ShearCase{"anchor and connection along, fatigue cap 4",
                  [](TChannelInputs& in) { in.fatigue = true; },
                  {{25, 5, 0}},
                  {},
                  CheckQuerAnkerSchieneX,
                  AT_ANCHOR(QuerXAnkerSchiene, 0),
                  125,
                  true},
        // Annex D: R90 value 4 with γ = 1; 2 / 4 = 50 %
        ShearCase{"anchor and connection R90",
                  [](TChannelInputs& in) { in.fire = fwdR90; },
                  {{25, 0, 2}},
                  {},
                  CheckQuerAnkerSchieneY,
                  AT_ANCHOR(QuerYAnkerSchiene, 0),
                  50,
                  true},
        // channel lips across: 16 / 1.8 = 8.889; 4 / 8.889 = 45 %
        ShearCase{"lips across",
                  kAsIs,
                  {},
                  {{150, 0, 4}},
                  CheckQuerAufbiegungSchieneY,
                  AT_LOAD(QuerYProfilschenkel, 0),
                  45,
                  true},
        // lips along by the bolt: 5 / 1.8 = 2.778; 2 / 2.778 = 72 %
        ShearCase{"lips along",
                  kAsIs,
                  {},
                  {{150, 2, 0}},
                  CheckQuerAufbiegungSchieneX,
                  AT_LOAD(QuerXProfilschenkel, 0),
                  72,
                  true},
        ShearCase{"lips along, bolt without longitudinal resistance",
                  [](TChannelInputs& in) { in.shearData.screw.Vrkslx = 0; },
                  {},
                  {{150, 2, 0}},
                  CheckQuerAufbiegungSchieneX,
                  AT_LOAD(QuerXProfilschenkel, 0),
                  kEtaNoResistance,
                  true},
        // 6.3.3.2 lever arm: V_Rk,s = α_M M_Rk,s / l = 2 × 60 / 25 = 4.8; / 1.25 = 3.84; 1.92 -> 50 %
        ShearCase{"lever arm along",
                  kStandOff,
                  {},
                  {{150, 1.92, 0}},
                  kBoltThenLeverArm,
                  AT_LOAD(QuerxMitHebelarm, 0),
                  50,
                  true},
        ShearCase{"lever arm across",
                  kStandOff,
                  {},
                  {{150, 0, 1.92}},
                  kBoltThenLeverArm,
                  AT_LOAD(QuerYMitHebelarm, 0),
                  50,
                  true},
        ShearCase{"lever arm along switches off the plain bolt check",
                  kStandOff,
                  {},
                  {{150, 1.92, 0}},
                  kBoltThenLeverArm,
                  AT_LOAD(QuerxSchraube, 0),
                  8,
                  false},
        // M_Rk,s = 60 (1 - 10 / 33.333) = 42; V_Rd,s = 2 × 42 / 25 / 1.25 = 2.688; 1.344 -> 50 %
        ShearCase{"lever arm with bolt tension 30 %",
                  kStandOff,
                  {},
                  {{150, 1.344, 0, 10}},
                  kBoltThenLeverArm,
                  AT_LOAD(QuerxMitHebelarm, 0),
                  50,
                  true},
        // N_Ed 40 > N_Rd,s 33.333: no bending resistance left
        ShearCase{"lever arm with the bolt's tension exhausted",
                  kStandOff,
                  {},
                  {{150, 1, 0, 40}},
                  kBoltThenLeverArm,
                  AT_LOAD(QuerxMitHebelarm, 0),
                  kEtaNoResistance,
                  true},
        // bracket: l = Abstand/2 + tfix = 20; V_Rd,s = 2 × 60 / 20 / 1.25 = 4.8; 2.4 -> 50 %
        ShearCase{"lever arm across under a bracket",
                  [](TChannelInputs& in) {
                      // Only the flag differs from the plain stand-off, yet the lever arm changes
                      // from 10/2 + 20 = 25 to 20/2 + 10 = 20. The resistance rises from 3.84 to
                      // 4.8, so it takes 2.4 instead of 1.92 to reach 50 %.
                      kStandOff(in);
                      in.shearData.isKonsole = true;
                  },
                  {},
                  {{150, 0, 2.4}},
                  kBoltThenLeverArm,
                  AT_LOAD(QuerYMitHebelarm, 0),
                  50,
                  true},
        // a bracket keeps the plain bolt check along the channel: 2.4 / 24 = 10 %
        ShearCase{"bracket keeps the plain bolt check along",
                  [](TChannelInputs& in) {
                      // Counterpart of the row that expects 8 and false: there 1.92 / 24 = 8 % is
                      // still recorded but does not count, while under a bracket the plain check
                      // along the channel goes on counting.
                      kStandOff(in);
                      in.shearData.isKonsole = true;
                  },
                  {},
                  {{150, 2.4, 0}},
                  kBoltThenLeverArm,
                  AT_LOAD(QuerxSchraube, 0),
                  10,
                  true}));

// N0_Rk,c = 0.0085 × 1 × √25 × 180^1.5 = 102.636 kN, one loaded anchor, no edges, cracked.
INSTANTIATE_TEST_SUITE_P(
    PryOut, ShearChecks,
    testing::Values(
        // V_Rd,cp = 2 × 102.636 / 1.5 = 136.85; resultant √(6² + 8²) = 10 -> 7.3074 %
        ShearCase{"pry-out without fire is verified",
                  kAsIs,
                  {{25, 6, 8}, {275, 0, 0}},
                  {},
                  CheckQuerPryOut,
                  AT_ANCHOR(QuerPryOut, 0),
                  7.307412,
                  true},
        // with supplementary shear reinforcement 0.75 V_Rk,cp: 9.7432 %
        ShearCase{"pry-out with shear reinforcement",
                  [](TChannelInputs& in) {
                      // The flag and the type together describe supplementary bars. The reduction
                      // acts on the resistance, so the utilisation of the row above is divided by
                      // it: 7.307412 / 0.75 = 9.743216.
                      in.shearHasZulage = true;
                      in.shearTyp = rtbZulage;
                  },
                  {{25, 6, 8}, {275, 0, 0}},
                  {},
                  CheckQuerPryOut,
                  AT_ANCHOR(QuerPryOut, 0),
                  9.743216,
                  true},
        // Annex D R120, hef 100: N0 = 42.5, N_Rk,c = 0.8 × 100/200 × 42.5 = 17; γ 1; V_Rd = 34; 3.4 -> 10 %
        ShearCase{"pry-out R120, hef 100",
                  [](TChannelInputs& in) {
                      // An embedment of 100 keeps the numbers round: 0.0085 × √25 × 100^1.5 =
                      // 0.0085 × 5 × 1000 = 42.5. Fire also changes the partial factor from 1.5 to
                      // 1, so the characteristic value 2 × 17 = 34 is the design value as well.
                      in.fire = fwdR120;
                      in.rail.hef = 100;
                  },
                  {{25, 0, 3.4}, {275, 0, 0}},
                  {},
                  CheckQuerPryOut,
                  AT_ANCHOR(QuerPryOut, 0),
                  10,
                  true},
        ShearCase{"pry-out without k5 fails",
                  [](TChannelInputs& in) { in.shearData.rail.k5 = 0; },
                  {{25, 0, 3}, {275, 0, 0}},
                  {},
                  CheckQuerPryOut,
                  AT_ANCHOR(QuerPryOut, 0),
                  kEtaNoResistance,
                  true},
        ShearCase{"pry-out without characteristic spacing fails",
                  [](TChannelInputs& in) { in.rail.Scrn = 0; },
                  {{25, 0, 3}, {275, 0, 0}},
                  {},
                  CheckQuerPryOut,
                  AT_ANCHOR(QuerPryOut, 0),
                  kEtaNoResistance,
                  true}));

// Pry-out among loaded neighbours, CEN/TS 1992-4-3 6.3.4: V_Rd,cp = k5 · N_Rk,c / γ_Mc with N_Rk,c of
// 6.2.5 for the anchor, its α_s,N = 1 / (1 + Σ (1 - s_i/s_cr,N)^1.5 · V_i/V_0) taking the anchors'
// shear forces. Hand calculation: N0_Rk,c = 102.6355 kN, k5 = 2, γ_Mc = 1.5, cracked, no edges;
// anchors 250 apart with s_cr,N = 540: (1 - 250/540)^1.5 = 0.3935558.
struct PryOutCase {
    std::string name;
    // Only the size of a neighbour's shear matters for the factor, but the signs are kept here so
    // that the rows can prove it.
    std::vector<TForces> anchors;
    // Index into anchors, counted from 0; it must lie inside the list, as the test uses it
    // unchecked.
    int anchor;  // the one compared
    // The three values build on one another: the factor scales the resistance, 136.8474 ×
    // 0.3884667 = 53.1606, and the utilisation is the anchor's resultant shear over that, in
    // percent.
    double alphaSN, VRdcp, eta;
    bool performed;
};

// Shows the row's name in failure messages, as for ShearCase.
std::ostream& operator<<(std::ostream& o, const PryOutCase& c) { return o << c.name; }

class PryOutNeighbours : public testing::TestWithParam<PryOutCase> {};

// Comparing factor and resistance as well as utilisation tells a wrong neighbour sum from a wrong
// partial factor, which the percentage alone could not separate.
TEST_P(PryOutNeighbours, FactorResistanceAndUtilisationAsByHand) {
    const PryOutCase& c = GetParam();
    TChannelInputs in = ShearReferenceInputs();
    TLoadPositionEU lp = ShearLoadPosition(c.anchors, {});
    CheckQuerPryOut(in, lp);
    // Kept as the check's own type, not as TCheckOutcome, because the intermediate values in v are
    // not part of the common outcome.
    const auto& check = lp.anchors[static_cast<size_t>(c.anchor)].QuerPryOut;
    EXPECT_NEAR(check.v.Alpha_sn, c.alphaSN, 1e-6);
    EXPECT_NEAR(check.v.VRdc, c.VRdcp, 1e-4);
    // Asked of the unloaded anchor too: its resistance is still calculated, 136.8474 in the last
    // row, although the check does not count as performed.
    EXPECT_GT(check.v.Nrkc, 0.0);
    EXPECT_NEAR(check.Eta, c.eta, 1e-5 * std::max(1.0, c.eta));
    EXPECT_EQ(check.Gefuehrt, c.performed);
}

// In these rows the anchors stand 250 apart, so a direct neighbour weighs 0.3935558. The last
// anchor of the bracket row is 250 from the middle one as well, which is why both neighbours share
// that weight there.
INSTANTIATE_TEST_SUITE_P(
    Rows, PryOutNeighbours,
    testing::Values(
        // a neighbour pushed the other way four times as hard counts with its size:
        // α_s,N = 1 / (1 + 0.3935558 × 4/1) = 0.3884667; V_Rd,cp = 2 × 102.6355 × 0.3884667 / 1.5
        // = 53.16064; 1 / 53.16064 = 1.881091 % (a signed share gave α_s,N = -1.74 and 999 %)
        PryOutCase{"neighbour pushed the other way",
                   {{25, 0, 1}, {275, 0, -4}},
                   0,
                   0.3884667,
                   53.16064,
                   1.881091,
                   true},
        // three anchors as under a bracket turned about its axis, the middle one governing:
        // α_s,N = 1 / (1 + 0.3935558 × (2.44 + 0.06) / 0.38) = 0.2786149; V_Rd,cp = 38.12772;
        // 0.38 / 38.12772 = 0.9966503 % (a signed share gave α_s,N = -0.68)
        PryOutCase{"middle anchor of a bracket turned about its axis",
                   {{25, 0, 2.44}, {275, 0, -0.38}, {525, 0, -0.06}},
                   1,
                   0.2786149,
                   38.12772,
                   0.9966503,
                   true},
        // a neighbour loaded along and across: resultants 5 and (3² + 4²)^0.5 = 5:
        // α_s,N = 1 / (1 + 0.3935558) = 0.7175888; V_Rd,cp = 98.20013; 5 / 98.20013 = 5.091643 %
        PryOutCase{"neighbour loaded along the channel",
                   {{25, 0, 5}, {275, -3, -4}},
                   0,
                   0.7175888,
                   98.20013,
                   5.091643,
                   true},
        // an unloaded neighbour adds nothing: V_Rd,cp = 2 × 102.6355 / 1.5 = 136.8474; 3 / 136.8474
        // = 2.192224 %
        PryOutCase{"unloaded neighbour", {{25, 0, 3}, {275, 0, 0}}, 0, 1, 136.8474, 2.192224, true},
        // no shear on the anchor: α_s,N = 1, nothing to verify
        PryOutCase{"anchor without shear", {{25, 0, 0}, {275, 0, 4}}, 0, 1, 136.8474, 0, false}),
    [](const testing::TestParamInfo<PryOutCase>& info) {
        // Test names may hold only letters, digits and underscores, and must be unique. "unloaded
        // neighbour" becomes "unloaded_neighbour"; two rows that differ in punctuation alone would
        // end up with the same name and be refused.
        std::string n = info.param.name;
        // Taken by reference, so the copy n is changed in place. The cast to unsigned char below
        // is required because std::isalnum is undefined for a negative char.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Edge c1,1 = 100: V0 = 2.0 × 0.001 × √25 × 100^1.5 = 10 kN; h = 500 so α_h,V = 1; no corners.
INSTANTIATE_TEST_SUITE_P(
    ConcreteEdge, ShearChecks,
    testing::Values(
        // s_cr,V = 4 × 100 + 2 × 40 = 480; α_s,V = 1 / (1 + (1 - 250/480)^1.5) = 0.75093;
        // V_Rd,c = 10 × 0.75093 / 1.5 = 5.0062; 5 -> 99.877 %
        ShearCase{"edge c1,1, both anchors loaded",
                  kEdge100,
                  {{25, 0, 5}, {275, 0, 5}},
                  {},
                  CheckQuerBetonkantenbruch,
                  AT_ANCHOR(QuerBetonkantenbruch1_1, 0),
                  99.876608,
                  true},
        ShearCase{"edge c1,2 of a load towards c1,1 is not verified",
                  kEdge100,
                  {{25, 0, 5}, {275, 0, 5}},
                  {},
                  CheckQuerBetonkantenbruch,
                  AT_ANCHOR(QuerBetonkantenbruch1_2, 0),
                  0,
                  false},
        // load parallel to the edge: α_90°,V = 2.5; α_s,V = 1 (the neighbour carries nothing);
        // V_Rd,c = 25 / 1.5; 3 -> 18 %
        ShearCase{"edge c1,1 with a load along the channel",
                  kEdge100,
                  {{25, 3, 0}, {275, 0, 0}},
                  {},
                  CheckQuerBetonkantenbruch,
                  AT_ANCHOR(QuerBetonkantenbruch1_1, 0),
                  18,
                  true},
        // uncracked: ψ_re,V 1.4 selects α_p 2.8: V0 = 14; one loaded anchor; 2.8 -> 30 %
        ShearCase{"uncracked concrete",
                  [](TChannelInputs& in) {
                      // The edge set-up stays and only the cracked state changes: V_Rd,c = 14 /
                      // 1.5 = 9.3333, and 2.8 / 9.3333 = 30 %.
                      kEdge100(in);
                      in.Gerissen = false;
                  },
                  {{25, 0, 2.8}, {275, 0, 0}},
                  {},
                  CheckQuerBetonkantenbruch,
                  AT_ANCHOR(QuerBetonkantenbruch1_1, 0),
                  30,
                  true},
        // edge bar 12 mm without close stirrups: ψ_re,V 1.2 selects α_p 2.4: V0 = 12; 2.4 -> 30 %
        ShearCase{"edge bar only",
                  [](TChannelInputs& in) {
                      // The bar needs both its flag and its diameter. V_Rd,c = 12 / 1.5 = 8, and
                      // 2.4 / 8 = 30 %, so a factor of 2.0 or 2.8 in place of 2.4 would give 36 %
                      // or 25.7 %.
                      kEdge100(in);
                      in.shearData.hasRandstab = true;
                      in.shearData.dsl = 12;
                      in.shearTyp = rtbRegular;
                      in.shearA = 200;
                  },
                  {{25, 0, 2.4}, {275, 0, 0}},
                  {},
                  CheckQuerBetonkantenbruch,
                  AT_ANCHOR(QuerBetonkantenbruch1_1, 0),
                  30,
                  true},
        // 10 hef = 1800, 60 d = 960: an edge at 960 is beyond the limit
        ShearCase{"edge at 60 d is not verified",
                  [](TChannelInputs& in) {
                      // The smaller of the two limits decides, since 960 is still well inside
                      // 1800, and the limit itself already counts as beyond. An edge at exactly
                      // 960 therefore pins down the comparison.
                      in.hasC1_1 = true;
                      in.C1_1 = 960;
                  },
                  {{25, 0, 5}, {275, 0, 0}},
                  {},
                  CheckQuerBetonkantenbruch,
                  AT_ANCHOR(QuerBetonkantenbruch1_1, 0),
                  0,
                  false},
        // end edge c2,2 at 100 from the last anchor: the channel's Σ V_xd = 6 counts; V_Rd,c = 10/1.5; 90 %
        ShearCase{"end edge takes the channel's longitudinal load",
                  [](TChannelInputs& in) {
                      // End distances run from the outermost anchor at that end, so the row looks
                      // at anchor 1. It carries only 3 itself, but 6 / 6.6667 = 90 %; its own
                      // share alone would give 45 %.
                      in.hasC2_2 = true;
                      in.C2_2 = 100;
                  },
                  {{25, 3, 0}, {275, 3, 0}},
                  {},
                  CheckQuerBetonkantenbruch,
                  AT_ANCHOR(QuerBetonkantenbruch2_2, 1),
                  90,
                  true},
        ShearCase{"no concrete strength fails a loaded edge",
                  [](TChannelInputs& in) {
                      // √0 makes the basic resistance 0. The loaded edge must then report
                      // kEtaNoResistance and not the infinity that 5 / 0 would give.
                      kEdge100(in);
                      in.fck_cube = 0;
                  },
                  {{25, 0, 5}, {275, 0, 0}},
                  {},
                  CheckQuerBetonkantenbruch,
                  AT_ANCHOR(QuerBetonkantenbruch1_1, 0),
                  kEtaNoResistance,
                  true}));

// Bearing pressure under a bracket, 10 N/mm² on C20/25: f_cd = 25 × 0.85 / γ_c.
const TSetup kBracket = [](TChannelInputs& in) {
    // The check needs the bracket flag and the pressure points together; two rows below take away
    // one of them at a time and expect 0 and not performed.
    in.shearData.isKonsole = true;
    in.shearData.hasPressurePoints = true;
    in.shearData.maxPressure = 10;
};
// These checks look at the load position as a whole. The bearing rows therefore pass no forces at
// all, and the fatigue rows a single unloaded anchor, with their ranges coming from the inputs.
INSTANTIATE_TEST_SUITE_P(
    BearingAndFatigue, ShearChecks,
    testing::Values(
        // γ_c 1.8 without reinforcement: f_cd = 11.806; 10 / 11.806 = 84.706 %
        ShearCase{"bearing pressure counts",
                  kBracket,
                  {},
                  {},
                  CheckBetondruckSpannung,
                  OWN(BetonDruckSpannung),
                  84.705882,
                  true},
        // γ_c 1.5 with surface reinforcement: f_cd = 14.167; 70.588 %
        ShearCase{"bearing pressure with reinforcement",
                  [](TChannelInputs& in) {
                      // Only the partial factor changes: 25 × 0.85 / 1.5 = 14.167, and 10 / 14.167
                      // = 70.588 %.
                      kBracket(in);
                      in.surfaceVorhanden = true;
                  },
                  {},
                  {},
                  CheckBetondruckSpannung,
                  OWN(BetonDruckSpannung),
                  70.588235,
                  true},
        ShearCase{"bearing pressure not under a bracket leaves no utilisation",
                  [](TChannelInputs& in) {
                      // kBracket has to run first, as it sets the flag that the next line clears;
                      // the other way round the check would be performed.
                      kBracket(in);
                      in.shearData.isKonsole = false;
                  },
                  {},
                  {},
                  CheckBetondruckSpannung,
                  OWN(BetonDruckSpannung),
                  0,
                  false},
        ShearCase{"bracket without pressure points",
                  [](TChannelInputs& in) {
                      // Again after kBracket, which would otherwise switch the pressure points
                      // back on. The pressure of 10 stays in the inputs and must be ignored.
                      kBracket(in);
                      in.shearData.hasPressurePoints = false;
                  },
                  {},
                  {},
                  CheckBetondruckSpannung,
                  OWN(BetonDruckSpannung),
                  0,
                  false},
        // characteristic ranges: 2 / 10 + 1.5 / 5 = 20 % + 30 %
        ShearCase{"fatigue ranges",
                  [](TChannelInputs& in) {
                      // Tension and shear shares are added without an exponent, so two directions
                      // that each pass alone can fail together.
                      in.fatigue = true;
                      in.shearData.CharaktSchwingbreiteN = 2;
                      in.shearData.CharaktSchwingbreiteV = 1.5;
                  },
                  {{25, 0, 0}},
                  {},
                  CheckDynamic,
                  OWN(Dynamic),
                  50,
                  true},
        ShearCase{"fatigue without admissible range fails",
                  [](TChannelInputs& in) {
                      // A range of 2 against an admissible range of 0 must fail outright instead
                      // of dividing by zero or dropping the direction.
                      in.fatigue = true;
                      in.shearData.CharaktSchwingbreiteN = 2;
                      in.shearData.rail.SchwingbreiteDN = 0;
                  },
                  {{25, 0, 0}},
                  {},
                  CheckDynamic,
                  OWN(Dynamic),
                  kEtaNoResistance,
                  true},
        ShearCase{"fatigue without range in a direction without data passes that direction",
                  [](TChannelInputs& in) {
                      // The admissible tension range is 0 here too, but no tension range acts, so
                      // that direction adds nothing and only shear counts: 1.5 / 5 = 30 %.
                      in.fatigue = true;
                      in.shearData.CharaktSchwingbreiteV = 1.5;
                      in.shearData.rail.SchwingbreiteDN = 0;
                  },
                  {{25, 0, 0}},
                  {},
                  CheckDynamic,
                  OWN(Dynamic),
                  30,
                  true},
        ShearCase{"no fatigue loading", kAsIs, {{25, 0, 0}}, {}, CheckDynamic, OWN(Dynamic), 0, false}));

// The modification factors depend on the edge distance, so both distances are carried through to
// the end and the larger resistance is taken, 3.05954 against 2.90207. The reference lengths
// follow from the distance: 4 × 105 + 2 × 40 = 500 for the spacing, half of it, 250, for the
// corner, and 2 × 105 + 60 = 270 for the thickness.
TEST(ConcreteEdge, AThinNarrowMemberTakesTheReducedEdgeDistanceWhenItResistsMore) {
    // c1 = 300 in a 100 mm member with end edges 100 and 250 from anchor 0: c' = max((100 - 60)/2,
    // (250 - 40)/2) = 105. Both anchors 250 apart carry the same load.
    // c' = 105: V0 = 10.7593, α_s = 1/(1 + (1 - 250/500)^1.5) = 0.73880, α_c = (100/250)^0.5 = 0.63246,
    //   α_h = (100/270)^0.5 = 0.60858: 3.05954
    // c = 300: V0 = 51.9615, α_s = 0.58077, α_c = (100/640 × 250/640)^0.5 = 0.24705, α_h = 0.38925: 2.90207
    // V_Rd,c = 3.05954 / 1.5 = 2.03970; 1.019848 -> 50 %
    TChannelInputs in = ShearReferenceInputs();
    in.Betondicke = 100;
    in.hasC1_1 = true;
    in.C1_1 = in.shearData.C1_1Schiene = 300;
    in.hasC2_1 = true;
    in.C2_1 = 100;
    in.hasC2_2 = true;
    // Measured from the last anchor, which stands right at the end; from anchor 0 the same end is
    // 250 + 0 = 250 away, the value that leads to 105.
    in.C2_2 = 0;
    TLoadPositionEU lp = ShearLoadPosition({{25, 0, 1.019848}, {275, 0, 1.019848}}, {});
    CheckQuerBetonkantenbruch(in, lp);
    const auto& c = lp.anchors[0].QuerBetonkantenbruch1_1;
    // Shows which of the two distances was taken: 105 is the reduced one, 300 would be the real
    // edge.
    EXPECT_DOUBLE_EQ(c.v.c1, 105);
    EXPECT_NEAR(c.v.Vrkc, 3.059544, 1e-6);
    EXPECT_NEAR(c.Eta, 50, 1e-4);
}

// Each direction takes the largest range it finds, from the anchors or from the characteristic
// input, and the two may come from different anchors: 3 from anchor 1 beats the characteristic 2,
// and 1 from anchor 0 governs shear. The shares then add up to 50 %.
TEST(FatigueRanges, AnchorRangesAboveTheCharacteristicOnesGovern) {
    TChannelInputs in = ShearReferenceInputs();
    in.fatigue = true;
    in.shearData.CharaktSchwingbreiteN = 2;
    TLoadPositionEU lp = ShearLoadPosition({{25, 0, 0}, {275, 0, 0}}, {});
    // The ranges are set afterwards because the force lists carry only position, shear and
    // tension.
    lp.anchors[1].f.DeltaNd = 3;
    lp.anchors[0].f.DeltaVd = 1;
    CheckDynamic(in, lp);
    EXPECT_NEAR(lp.Dynamic.v.betaN, 30, 1e-9);  // 3 / 10
    EXPECT_NEAR(lp.Dynamic.v.betaV, 20, 1e-9);  // 1 / 5
    EXPECT_NEAR(lp.Dynamic.Eta, 50, 1e-9);
}

}  // namespace

namespace {

// Every utilisation of a record, for the guard against inf and NaN.
std::vector<double> Utilisations(const TLoadPositionEU& lp) {
    // Starts with the values of the load position itself. The lists here are kept by hand, so a
    // check or number added to the records is guarded only once it is entered here too.
    std::vector<double> out{lp.Dynamic.Eta, lp.BetonDruckSpannung.Eta, lp.lb_Zug, lp.lb_Quer};
    for (const TAnchorRecordEU& a : lp.anchors) {
        // The list type is spelled out because the addresses point to different check types; it
        // turns them into pointers to the common outcome, where Eta lives.
        for (const TCheckOutcome* c : std::initializer_list<const TCheckOutcome*>{
                 &a.QuerXAnkerSchiene, &a.QuerYAnkerSchiene, &a.QuerPryOut, &a.QuerBetonkantenbruch1_1,
                 &a.QuerBetonkantenbruch1_2, &a.QuerBetonkantenbruch2_1, &a.QuerBetonkantenbruch2_2,
                 &a.QuerZusatzbewehrung, &a.QuerVerbundversagen, &a.QuerTolvar_Veda, &a.QuerTolvar_Ved})
            out.push_back(c->Eta);
        // Intermediate values are included because a finite utilisation can hide an infinite one
        // behind it: a load divided by an infinite resistance gives a harmless looking 0.
        out.insert(out.end(),
                   {a.QuerPryOut.v.Alpha_sn, a.QuerPryOut.v.Alpha_en, a.QuerBetonkantenbruch1_1.v.Alpha_sv,
                    a.QuerBetonkantenbruch1_1.v.Alpha_hv, a.QuerZusatzbewehrung.v.lb,
                    a.QuerTolvar_Veda.v.VrkCreMax, a.QuerTolvar_Veda.v.lb});
    }
    // Same procedure for the design loads, where only the utilisations are collected.
    for (const TDesignLoadRecordEU& d : lp.designLoads)
        for (const TCheckOutcome* c : std::initializer_list<const TCheckOutcome*>{
                 &d.QuerxSchraube, &d.QuerySchraube, &d.QuerXProfilschenkel, &d.QuerYProfilschenkel,
                 &d.QuerxMitHebelarm, &d.QuerYMitHebelarm})
            out.push_back(c->Eta);
    return out;
}

// Runs the whole chain, not single checks, so that a bad number passed from one check to a later
// one is found too. Nothing is said about the utilisations except that they are finite.
TEST(ShearGuards, DegenerateInputsGiveNoInfiniteOrNaNNumbers) {
    struct Case {
        const char* name;
        std::function<void(TChannelInputs&)> setup;
    };
    const Case cases[] = {
        {"member of thickness 0", [](TChannelInputs& in) { in.Betondicke = 0; }},
        {"edges at distance 0",
         [](TChannelInputs& in) {
             // All four edges are present at distance 0, which makes the edge resistance 0 and
             // turns ratios of edge distances into possible 0 / 0.
             in.hasC1_1 = in.hasC1_2 = in.hasC2_1 = in.hasC2_2 = true;
             in.C1_1 = in.C1_2 = in.C2_1 = in.C2_2 = 0;
         }},
        {"no catalogue values",
         [](TChannelInputs& in) {
             // Resets both sets of channel values, as the checks draw on in.rail and on
             // in.shearData.rail; clearing one alone would leave half of the divisors in place.
             in.rail = {};
             in.shearData.rail = {};
         }},
        {"no attachment, no stand-off, lever arm 0",
         [](TChannelInputs& in) {
             // Stand-off mounting is switched on without giving a distance, so the lever arm that
             // the bending resistance is divided by becomes 0.
             in.shearData.tfix = 0;
             in.shearData.Abstandsmontage = true;
         }},
        {"stirrups without spacing, diameter or anchorage",
         [](TChannelInputs& in) {
             // An edge with supplementary stirrups brings the reinforcement and anchorage checks
             // into play, which the other cases leave out.
             in.hasC1_1 = true;
             in.C1_1 = in.shearData.C1_1Schiene = 150;
             in.shearHasZulage = true;
             in.shearTyp = rtbRegular;
             in.shearData.hooked = in.shearData.hasRandstab = true;
             in.shearData.Bemessungsvorschrift = bvETAG;
             // Stands in for an anchorage calculation without a solution. The infinite length may
             // be returned here but must not reach the stored lb values, which Utilisations
             // collects.
             in.shearData.requiredShearAnchorage = [](double) {
                 return std::numeric_limits<double>::infinity();
             };
         }},
        {"fatigue without data",
         [](TChannelInputs& in) {
             // Loading is on but the admissible ranges are gone, so the fatigue check has nothing
             // to divide by.
             in.fatigue = true;
             in.shearData.rail = {};
         }},
    };
    for (const Case& c : cases) {
        TChannelInputs in = ShearReferenceInputs();
        c.setup(in);
        // The two anchors carry opposite shear, so loads act towards both long edges while the sum
        // along the channel is 3 - 3 = 0. The design loads repeat the same forces, so the bolt and
        // lip checks have something to verify as well.
        TLoadPositionEU lp =
            ShearLoadPosition({{25, 3, 5, 2}, {275, -3, -5, 2}}, {{25, 3, 5, 2}, {275, -3, -5, 2}});
        RunVerificationsEU(in, lp);
        // EXPECT lets the remaining values and cases run on after a failure; the case name in the
        // message is the only hint to which input caused it.
        for (double v : Utilisations(lp)) EXPECT_TRUE(std::isfinite(v)) << c.name;
    }
}

}  // namespace

#undef AT_ANCHOR
#undef AT_LOAD
#undef OWN

}  // namespace shear_checks_eu_test
