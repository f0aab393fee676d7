// Utilisation groups and interaction rules. Every expected number is a hand calculation with the
// formula in the row comment: p(b, a) = (b / 100)^a; linear rule (bN + bV) / 1.2; power rule
// p(bN, 1.5) + p(bV, 1.5); steel sum p(bN, a) + p(bVx, a) + p(bVy, a); all in percent.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AnchorLoads.h"
#include "CaseNamer.h"
#include "Interaction.h"
#include "ModelTestSupport.h"

namespace interaction_test {

namespace {

// Checks how utilisations of single checks combine into one interaction value, first on bare
// numbers and then through the load objects that gather those numbers themselves. Each suite is a
// table of cases. The pure suites pass betas straight to the rule functions, while the object
// suites build a fresh LoadTree, let the case's setup enter utilisations, and compare the
// interaction record and the maximum with hand-calculated figures. Setups enter a utilisation
// either as carried out (Done) or as present but not carried out (NotDone), because some results
// count only carried-out checks and others read the bare utilisation. The governing-reinforcement
// flags are read from the anchor after GetInteraktion, since the test takes them from the object
// and not from the returned record.
void NotDone(TNachweis& n, double eta) {
    n.SetEta(eta);
    n.SetNachweisGefuehrt(false);
}

// Absolute tolerance, in percentage points. The expected figures are written with six decimals, so
// their rounding error is at most 0.0000005 and stays below it. A row written with fewer decimals
// can fail although the rule is right.
constexpr double kTol = 1e-6;

// ---- the pure rules ----------------------------------------------------------------------------

struct BetonCase {
    std::string name;
    // Both in percent, so 60 means 0.6 inside the power rule.
    double betaN, betaV;
    bool N, V;
    // Highest beta in percent, itself included, up to which the linear rule may be taken. Both
    // betas have to respect it: 104 beside 90 passes with 105 and fails with 100.
    int limit;
    // The exponent is part of the result even where no power was formed: rows without interaction
    // and rows of the linear rule still expect 1.5.
    double value, alpha;
    // Names the branch that produced the value: nfOhneInteraktion for the larger beta alone,
    // nfFormel45 for the linear rule, and nfFormel46 for the power sum with whichever exponent, 1,
    // 1.5 or 2.
    TNachweisFormat format;
};

// GoogleTest prints a parameter through this operator when a case fails. Without it the struct
// would appear as a dump of its bytes.
std::ostream& operator<<(std::ostream& os, const BetonCase& c) { return os << c.name; }

class ConcreteRule : public ::testing::TestWithParam<BetonCase> {};

// Only the value is calculated, so only it gets a tolerance. The exponent is picked from fixed
// values and the betas are handed through, which is why they must match exactly.
TEST_P(ConcreteRule, ValueExponentAndFormat) {
    const BetonCase& c = GetParam();
    const TBetonInteraktion r = BetonInteraktion(c.betaN, c.betaV, c.N, c.V, c.limit);
    EXPECT_NEAR(r.Value, c.value, kTol);
    EXPECT_EQ(r.alpha, c.alpha);
    EXPECT_EQ(r.Format, c.format);
    // The record keeps the betas it was given even when no interaction applies; for 90 and 15 the
    // value is 90, but betaV still has to read 15.
    EXPECT_EQ(r.betaN, c.betaN);
    EXPECT_EQ(r.betaV, c.betaV);
}

// The rows follow the order of decisions. With no reinforcement, a beta below 20 ends the matter
// with the larger beta; otherwise the linear rule wins only if it is smaller than the power rule
// and both betas keep the limit. With reinforcement neither the threshold of 20 nor the linear
// rule applies: 60 and 80 with both reinforcements give 100, although linear would give 116.67.
INSTANTIATE_TEST_SUITE_P(
    Interaction, ConcreteRule,
    ::testing::ValuesIn(std::vector<BetonCase>{
        // lin = 110 / 1.2 = 91.67; pow = 0.6^1.5 + 0.5^1.5 = 0.464758 + 0.353553 = 81.83 % -> pow
        {"60 and 50 unreinforced take the power rule", 60, 50, false, false, 100, 81.831139, 1.5, nfFormel46},
        // betaV = 15 < 20: no interaction, the larger beta
        {"90 and 15 have no interaction", 90, 15, false, false, 100, 90, 1.5, nfOhneInteraktion},
        {"15 and 90 have no interaction", 15, 90, false, false, 100, 90, 1.5, nfOhneInteraktion},
        // both exactly 20 are not below 20: lin = 40 / 1.2 = 33.33; pow = 2 x 0.2^1.5 = 17.89 % -> pow
        {"20 and 20 interact", 20, 20, false, false, 100, 17.888544, 1.5, nfFormel46},
        // lin = 180 / 1.2 = 150; pow = 2 x 0.9^1.5 = 170.76 %; lin < pow, both <= 100 -> lin
        {"90 and 90 take the linear rule", 90, 90, false, false, 100, 150, 1.5, nfFormel45},
        // lin = 200 / 1.2 = 166.67; pow = 2 x 1.0^1.5 = 200 %; 100 <= 100 -> lin
        {"100 and 100 at the limit take the linear rule", 100, 100, false, false, 100, 166.666667, 1.5,
         nfFormel45},
        // lin = 194 / 1.2 = 161.67; pow = 1.04^1.5 + 0.9^1.5 = 1.060596 + 0.853815 = 191.44 %
        {"104 and 90 within limit 105 take the linear rule", 104, 90, false, false, 105, 161.666667, 1.5,
         nfFormel45},
        {"104 and 90 above limit 100 take the power rule", 104, 90, false, false, 100, 191.441103, 1.5,
         nfFormel46},
        // lin = 200 / 1.2 = 166.67 < pow = 1.1^1.5 + 0.9^1.5 = 1.153690 + 0.853815 = 200.75 %, but 110 > 105
        {"110 and 90 above limit 105 take the power rule", 110, 90, false, false, 105, 200.750470, 1.5,
         nfFormel46},
        // one reinforcement: exponent 1, 70 + 40 = 110 %
        {"tension reinforcement adds the betas", 70, 40, true, false, 100, 110, 1.0, nfFormel46},
        {"shear reinforcement adds the betas", 30, 50, false, true, 100, 80, 1.0, nfFormel46},
        // both: exponent 2, 0.6^2 + 0.8^2 = 0.36 + 0.64 = 100 %
        {"both reinforcements square the betas", 60, 80, true, true, 100, 100, 2.0, nfFormel46},
        // exponent 1 with a beta below 20 still interacts: 10 + 5 = 15 %
        {"small betas interact once reinforced", 10, 5, true, false, 100, 15, 1.0, nfFormel46},
    }),
    CaseNamer());

struct SteelCase {
    std::string name;
    // Betas in percent, one for tension and one for each shear direction. The exponent may be 0,
    // which stands for a missing one and must not make an absent beta count.
    double betaN, betaVx, betaVy, alpha;
    // Decides the value when fewer than two betas differ from zero: true returns the single beta
    // itself (70 gives 70), false returns 0 (120 gives 0). In the second case the beta has to
    // reach the maximum by another way than the interaction value.
    bool singleIsLargest;
    double value;
    TNachweisFormat format;
};

std::ostream& operator<<(std::ostream& os, const SteelCase& c) { return os << c.name; }

class SteelRule : public ::testing::TestWithParam<SteelCase> {};

// The exponent comes back exactly as passed in, including 0 and including the rows where a single
// beta means that it was never applied.
TEST_P(SteelRule, ValueAndFormat) {
    const SteelCase& c = GetParam();
    const TStahlInteraktion r = StahlInteraktion(c.betaN, c.betaVx, c.betaVy, c.alpha, c.singleIsLargest);
    EXPECT_NEAR(r.Value, c.value, kTol);
    EXPECT_EQ(r.Format, c.format);
    EXPECT_EQ(r.alpha, c.alpha);
}

// The number of non-zero betas selects the format: one gives nfOhneInteraktion, two or three give
// nfFormel44. The row with 1e-13 guards the comparison with zero: counted as a real beta, it would
// turn 70 into 0.7^2 = 49 % and change the format.
INSTANTIATE_TEST_SUITE_P(
    Interaction, SteelRule,
    ::testing::ValuesIn(std::vector<SteelCase>{
        {"anchor with tension only takes its beta", 70, 0, 0, 2, true, 70, nfOhneInteraktion},
        {"anchor with shear only takes its beta", 0, 0, 85, 2, true, 85, nfOhneInteraktion},
        {"load point with one beta has no interaction value", 120, 0, 0, 2, false, 0, nfOhneInteraktion},
        // 0.6^2 + 0.8^2 = 100 %
        {"two betas 60 and 80", 60, 80, 0, 2, true, 100, nfFormel44},
        // 3 x 0.5^2 = 75 %
        {"three betas of 50", 50, 50, 50, 2, false, 75, nfFormel44},
        // 0.4^1.5 + 0.3^1.5 = 0.252982 + 0.164317 = 41.73 %
        {"US exponent 1.5 with 40 and 30", 40, 30, 0, 1.5, true, 41.729898, nfFormel44},
        // a zero beta adds nothing even under a missing exponent: 0.6^0 + 0.4^0 = 200 %
        {"missing exponent counts each non-zero beta as fully used", 60, 40, 0, 0, true, 200, nfFormel44},
        // 1e-13 counts as zero: one beta only
        {"a beta of 1e-13 counts as zero", 70, 1e-13, 0, 2, true, 70, nfOhneInteraktion},
    }),
    CaseNamer());

struct AlternativeCase {
    std::string name;
    // The tension beta is common to both alternatives; only the shear betas and the exponent
    // differ between them.
    double betaN;
    // Each brace holds the two shear betas in percent, the exponent and, where given, whether the
    // alternative is usable. Rows that leave the flag out need a default of usable: in the row
    // with 50 and 57.5 the sums would otherwise decide and choose alternative 2 instead of 1.
    TStahlAlternative a1, a2;
    TNachweisAuswahl expected;
};

std::ostream& operator<<(std::ostream& os, const AlternativeCase& c) { return os << c.name; }

class UsAlternative : public ::testing::TestWithParam<AlternativeCase> {};

// The comparison runs in steps. An unusable alternative loses to a usable one; then the smaller
// utilisation U wins, U being the largest of the single betas and the interaction; equal U go to
// the smaller sum S; equal sums go to alternative 2.
TEST_P(UsAlternative, SmallerUtilisationGoverns) {
    const AlternativeCase& c = GetParam();
    EXPECT_EQ(ChooseAlternative(c.betaN, c.a1, c.a2), c.expected);
}

// A load's maximum takes the steel utilisation from the interaction record instead of choosing
// again: the record's betas and value must give exactly the chosen alternative's utilisation, for
// an anchor (a single beta as the value) and a load point (0 as the value) alike.
TEST_P(UsAlternative, RecordGivesTheChosenUtilisation) {
    const AlternativeCase& c = GetParam();
    // Both settings are needed because the record differs between them while the utilisation must
    // not. With shear 50 alone, the anchor's record holds the value 50 and the load point's holds
    // 0; the betas in the record still bring the latter to 50.
    for (const bool singleIsLargest : {true, false}) {
        const TSteelAlternativeResult r = SteelAlternative(c.betaN, c.a1, c.a2, singleIsLargest);
        const TStahlInteraktion& kept = r.interaction;
        EXPECT_EQ(RecordedSteelUtilisation(kept.betaN, kept.betaVx, kept.betaVy, kept.Value), r.utilisation)
            << (singleIsLargest ? "anchor" : "load point");
    }
}

// S is written as a fraction and U in percent, so S = 0.29 is an interaction of 29 %. With betaN
// 50 and shear 20 or 40, that 29 % and the other 41 % both stay below 50, the utilisations tie at
// 50, and only then do the sums choose alternative 1.
INSTANTIATE_TEST_SUITE_P(
    Interaction, UsAlternative,
    ::testing::ValuesIn(std::vector<AlternativeCase>{
        // S1 = S2 = 0.25 + 0.09 -> alternative 2
        {"equal sums choose alternative 2", 50, {30, 0, 2}, {30, 0, 2}, tna2},
        // U1 = U2 = betaN 50; S1 = 0.25 + 0.04 = 0.29 < S2 = 0.25 + 0.16 = 0.41
        {"alternative 1 smaller", 50, {20, 0, 2}, {40, 0, 2}, tna1},
        {"alternative 2 smaller", 50, {40, 0, 2}, {20, 0, 2}, tna2},
        // S1 = 0.5 + 0.5 = 1.0 > S2 = 0.25 + 0.25 = 0.5: U1 = 100 > U2 = 50, the exponent decides
        {"exponent 2 beats exponent 1", 50, {50, 0, 1}, {50, 0, 2}, tna2},
        // shear alone: U1 = 50 < U2 = 57.5 although S1 = 0.5 > S2 = 0.575^2 = 0.330625; the
        // part is verified with 50 % by alternative 1
        {"the smaller utilisation beats the smaller sum", 0, {0, 50, 1}, {0, 57.5, 2}, tna1},
        // betaN 5 beside the shear: U1 = max(10.28, 0.05 + 0.1028 = 15.28) = 15.28 >
        // U2 = max(11.82, 0.05^2 + 0.1182^2 = 1.65) = 11.82
        {"a larger beta with a small interaction counts", 5, {0, 10.28, 1}, {0, 11.82, 2}, tna2},
        {"nothing to combine chooses alternative 2", 0, {0, 0, 2}, {0, 0, 2}, tna2},
        // alternative 2 has a shear action but no strength: its beta of 0
        // must not make it the better one
        {"an alternative without strength is not usable", 80, {70, 0, 2, true}, {0, 0, 2, false}, tna1},
        {"alternative 1 without strength", 80, {0, 0, 2, false}, {90, 0, 2, true}, tna2},
        // S1 = 0.64 + 0.49 = 1.13 > S2 = 0.64: both unusable, the sums decide
        {"neither usable lets the sums decide", 80, {70, 0, 2, false}, {0, 0, 2, false}, tna2},
    }),
    CaseNamer());

TEST(Interaction, BetaPowerAndMax0) {
    // std::pow(0, 0) yields 1, so a zero beta has to be caught before the power is formed.
    // Otherwise a direction without load would count as fully used whenever the exponent is
    // missing.
    EXPECT_EQ(BetaPower(0, 0), 0.0);
    // A negative beta counts as nothing, too. Squared as it stands, -5 % would add 0.0025 to the
    // sum.
    EXPECT_EQ(BetaPower(-5, 2), 0.0);
    EXPECT_DOUBLE_EQ(BetaPower(50, 2), 0.25);
    // The counterpart of the zero beta: a load that is there counts as fully used when the
    // exponent is missing.
    EXPECT_DOUBLE_EQ(BetaPower(50, 0), 1.0);

    LoadTree t;
    TAnchorLoadEU* a = t.anchors.NewDesignlastEU();
    EXPECT_EQ(Max0({&a->ZugAnker(), &a->ZugAnkerSchiene()}), 0.0);  // nothing carried out
    Done(a->ZugAnker(), -20);
    Done(a->ZugAnkerSchiene(), -10);
    // Zero is the floor of the result. A plain maximum of -20 and -10 would return -10 and carry a
    // negative utilisation into the interaction.
    EXPECT_EQ(Max0({&a->ZugAnker(), &a->ZugAnkerSchiene()}), 0.0);  // all negative
    // Overwrites the -20 entered above and withdraws its carried-out mark, so the larger figure,
    // 95, has to be passed over for the 40 beside it.
    NotDone(a->ZugAnker(), 95);
    Done(a->ZugAnkerSchiene(), 40);
    EXPECT_EQ(Max0({&a->ZugAnker(), &a->ZugAnkerSchiene()}), 40.0);  // 95 not carried out
}

// ---- European anchor ---------------------------------------------------------------------------

struct BetaCase {
    std::string name;
    std::function<void(TAnchorLoadEU&)> setup;
    // Picks the group method under test, so that one test body serves tension and shear, concrete
    // and steel.
    std::function<double(const TAnchorLoadEU&)> beta;
    // Compared exactly, since a group returns the largest stored utilisation and calculates
    // nothing from it.
    double expected;
};

std::ostream& operator<<(std::ostream& os, const BetaCase& c) { return os << c.name; }

class EuAnchorBeta : public ::testing::TestWithParam<BetaCase> {};

TEST_P(EuAnchorBeta, TakesTheChecksOfItsGroup) {
    LoadTree t;
    TAnchorLoadEU* a = t.anchors.NewDesignlastEU();
    GetParam().setup(*a);
    EXPECT_EQ(GetParam().beta(*a), GetParam().expected);
}

// All ten figures differ, so a result names the check it came from: 55 can only be the bond check
// and 65 only the stirrups. Keep them distinct when changing one, or a wrong group could return
// the right number.
void ConcreteChecks(TAnchorLoadEU& a) {
    Done(a.ZugHerausziehen(), 20);
    Done(a.ZugBetonausbruch(), 60);
    Done(a.ZugVerbundbewehrung(), 45);
    Done(a.QuerPryOut(), 10);
    Done(a.QuerBetonkantenbruch1_1(), 70);
    Done(a.QuerBetonkantenbruch1_2(), 30);
    Done(a.QuerBetonkantenbruch2_1(), 25);
    Done(a.QuerBetonkantenbruch2_2(), 15);
    Done(a.QuerVerbundversagen(), 55);
    Done(a.QuerTolvar_Veda(), 65);
}

// The reinforced rows show what leaves the group. The cone's 60 would beat the expected 45, and
// the first edge's 70 would beat both 55 and 65, so neither may be counted there. Under bvCEN the
// stirrups' 65 is passed over as well, or the result would not be 55.
INSTANTIATE_TEST_SUITE_P(
    Interaction, EuAnchorBeta,
    ::testing::ValuesIn(std::vector<BetaCase>{
        {"tension concrete without reinforcement: pull-out 20, cone 60", ConcreteChecks,
         [](const auto& a) { return a.GetBetaNAnchorBeton(false); }, 60},
        {"tension concrete with reinforcement: pull-out 20, bond 45", ConcreteChecks,
         [](const auto& a) { return a.GetBetaNAnchorBeton(true); }, 45},
        {"shear concrete without reinforcement: edges 70, 30, 25, 15, pry-out 10", ConcreteChecks,
         [](const auto& a) { return a.GetBetaVAnchorBeton(false, bvCEN); }, 70},
        {"shear concrete with reinforcement bvCEN: 10, 15, 25 and bond 55", ConcreteChecks,
         [](const auto& a) { return a.GetBetaVAnchorBeton(true, bvCEN); }, 55},
        {"shear concrete with reinforcement bvETAG: 10, 15, 25 and stirrups 65", ConcreteChecks,
         [](const auto& a) { return a.GetBetaVAnchorBeton(true, bvETAG); }, 65},
        {"tension steel: anchor 30, connection 50",
         [](auto& a) {
             Done(a.ZugAnker(), 30);
             Done(a.ZugAnkerSchiene(), 50);
         },
         [](const auto& a) { return a.GetBetaNAnchorStahl(); }, 50},
        {"shear steel x is the connection's: anchor 90 not counted, connection 40",
         [](auto& a) {
             // The anchor's own shear is deliberately the larger one: 40 comes out only if 90 is
             // left out of the group, and not merely outvoted.
             Done(a.QuerXAnker(), 90);
             Done(a.QuerXAnkerSchiene(), 40);
         },
         [](const auto& a) { return a.GetBetaVxAnchorStahl(); }, 40},
        {"shear steel y is the connection's", [](auto& a) { Done(a.QuerYAnkerSchiene(), 35); },
         [](const auto& a) { return a.GetBetaVyAnchorStahl(); }, 35},
    }),
    CaseNamer());

struct FlagCase {
    std::string name;
    std::function<void(TAnchorLoadEU&)> setup;
    // Expected answers for tension and for shear reinforcement, in this order. They are
    // independent of each other, and each row checks both.
    bool zug, quer;
};

std::ostream& operator<<(std::ostream& os, const FlagCase& c) { return os << c.name; }

class EuReinforcementPresent : public ::testing::TestWithParam<FlagCase> {};

// Presence is a question of whether a utilisation was entered, not of whether the check counts as
// carried out: 5 % marked as not carried out is enough for tension reinforcement to be present.
TEST_P(EuReinforcementPresent, ReadsEtaWhateverThePerformedFlag) {
    LoadTree t;
    TAnchorLoadEU* a = t.anchors.NewDesignlastEU();
    GetParam().setup(*a);
    EXPECT_EQ(a->IsBewehrungAnchorZug(), GetParam().zug);
    EXPECT_EQ(a->IsBewehrungAnchorQuer(), GetParam().quer);
}

INSTANTIATE_TEST_SUITE_P(
    Interaction, EuReinforcementPresent,
    ::testing::ValuesIn(std::vector<FlagCase>{
        {"nothing", [](auto&) {}, false, false},
        {"tension reinforcement not carried out", [](auto& a) { NotDone(a.ZugZusatzbewehrung(), 5); }, true,
         false},
        {"shear bars without bond check", [](auto& a) { Done(a.QuerZusatzbewehrung(), 40); }, false, false},
        {"shear bars with bond check",
         [](auto& a) {
             Done(a.QuerZusatzbewehrung(), 40);
             // The row before has the same 40 % for the bars and expects no shear reinforcement,
             // so it is this bond utilisation that tips the answer, even though it is marked as
             // not carried out.
             NotDone(a.QuerVerbundversagen(), 30);
         },
         false, true},
        {"stirrups at the anchor", [](auto& a) { NotDone(a.QuerTolvar_Veda(), 1); }, false, true},
        {"stirrups for the substitute load", [](auto& a) { Done(a.QuerTolvar_Ved(), 1); }, false, true},
    }),
    CaseNamer());

struct EuAnchorCase {
    std::string name;
    std::function<void(TAnchorLoadEU&)> setup;
    // Selects which check represents the shear reinforcement in the reinforced cases: the bond
    // check under bvCEN, the stirrups at the anchor under bvETAG.
    TBemessungsvorschrift bv;
    int limit;
    double valueBeton;
    TNachweisFormat formatBeton;
    double alphaBeton;
    // Tell whether tension or shear reinforcement governs the concrete result, which is more than
    // being present: reinforcement that brings no smaller value leaves its flag false.
    bool flagN, flagV;
    double valueStahl;
    TNachweisFormat formatStahl;
    // Not just the larger of the two interaction values. Single betas count, and so does the steel
    // of a reinforcement that governs, so it can lie above both: 70 beside an interaction of 50.
    double max;
};

std::ostream& operator<<(std::ostream& os, const EuAnchorCase& c) { return os << c.name; }

class EuAnchor : public ::testing::TestWithParam<EuAnchorCase> {};

TEST_P(EuAnchor, RecordFlagsAndMaximum) {
    const EuAnchorCase& c = GetParam();
    LoadTree t;
    TAnchorLoadEU* a = t.anchors.NewDesignlastEU();
    c.setup(*a);
    const TInteraktionResultEU r = a->GetInteraktion(c.bv, c.limit);
    EXPECT_NEAR(r.ValueAnchorBeton, c.valueBeton, kTol);
    EXPECT_EQ(r.NachweisFormatBeton, c.formatBeton);
    EXPECT_EQ(r.alphaAnchorBeton, c.alphaBeton);
    EXPECT_EQ(a->BewehrungMassgebendN(), c.flagN);
    EXPECT_EQ(a->BewehrungMassgebendV(), c.flagV);
    EXPECT_NEAR(r.ValueAnchorStahl, c.valueStahl, kTol);
    EXPECT_EQ(r.NachweisFormatStahl, c.formatStahl);
    EXPECT_EQ(r.alphaAnchorStahl, 2.0);
    // The returned record does not say which anchor it belongs to; the number is expected to stay
    // at -1 after this call.
    EXPECT_EQ(r.AnchorID, -1);
    // Anchors and load points share one record type, so an anchor's record has to leave the rail's
    // value at zero.
    EXPECT_EQ(r.ValueLoadRail, 0.0);
    EXPECT_NEAR(a->GetMaxAuslastung(c.bv, c.limit), c.max, kTol);
}

// R0 is the concrete interaction without reinforcement, R1 with tension, R2 with shear and R3 with
// both. The smallest governs, but a reinforced case has to be strictly smaller than R0 to replace
// it. The choice sets the flags, and they decide which reinforcement steel enters the maximum.
INSTANTIATE_TEST_SUITE_P(
    Interaction, EuAnchor,
    ::testing::ValuesIn(std::vector<EuAnchorCase>{
        // betaN = cone 60, betaV = edge 50: pow 81.83 % < lin 91.67 %
        {"unreinforced 60 and 50",
         [](auto& a) {
             Done(a.ZugBetonausbruch(), 60);
             Done(a.QuerBetonkantenbruch1_1(), 50);
         },
         bvCEN, 100, 81.831139, nfFormel46, 1.5, false, false, 0, nfOhneInteraktion, 81.831139},
        // betaV = 15 < 20 -> 90
        {"pull-out 90 and pry-out 15",
         [](auto& a) {
             Done(a.ZugHerausziehen(), 90);
             Done(a.QuerPryOut(), 15);
         },
         bvCEN, 100, 90, nfOhneInteraktion, 1.5, false, false, 0, nfOhneInteraktion, 90},
        // R0 = 60 (betaV 10 < 20); R1 = bond 50 + edge 10 = 60: equal, the unreinforced case stays and
        // the reinforcement's own 70 % does not count
        {"tension reinforcement as good as none keeps the unreinforced case",
         [](auto& a) {
             Done(a.ZugBetonausbruch(), 60);
             Done(a.QuerBetonkantenbruch1_1(), 10);
             Done(a.ZugZusatzbewehrung(), 70);
             Done(a.ZugVerbundbewehrung(), 50);
         },
         bvCEN, 100, 60, nfOhneInteraktion, 1.5, false, false, 0, nfOhneInteraktion, 60},
        // R1 = bond 40 + edge 10 = 50 < R0 = 60 -> reinforced; max(50, 40, 10, reinforcement 70) = 70
        {"tension reinforcement governs and its steel counts",
         [](auto& a) {
             Done(a.ZugBetonausbruch(), 60);
             Done(a.QuerBetonkantenbruch1_1(), 10);
             Done(a.ZugZusatzbewehrung(), 70);
             Done(a.ZugVerbundbewehrung(), 40);
         },
         bvCEN, 100, 50, nfFormel46, 1.0, true, false, 0, nfOhneInteraktion, 70},
        // as above; the reinforcement's 70 % counts although its check reads not carried out
        {"reinforcement steel counts whatever its performed flag",
         [](auto& a) {
             Done(a.ZugBetonausbruch(), 60);
             Done(a.QuerBetonkantenbruch1_1(), 10);
             NotDone(a.ZugZusatzbewehrung(), 70);
             Done(a.ZugVerbundbewehrung(), 40);
         },
         bvCEN, 100, 50, nfFormel46, 1.0, true, false, 0, nfOhneInteraktion, 70},
        // R0: lin = (80 + 70) / 1.2 = 125 < pow = 0.8^1.5 + 0.7^1.5 = 130.12 -> 125 (45);
        // R3: bond 60, shear bond 40, 0.6^2 + 0.4^2 = 52 % -> both flags;
        // max(52, betaN 60, betaV 40, tension bars 30, stirrups 20) = 60
        {"both reinforcements govern",
         [](auto& a) {
             // The single reinforcements do not help here: R1 = bond 60 + edge 70 = 130 and R2 =
             // cone 80 + shear bond 40 = 120. R3 with 52 is smaller than these two and than R0
             // with 125, so both flags are set together.
             Done(a.ZugBetonausbruch(), 80);
             Done(a.QuerBetonkantenbruch1_1(), 70);
             Done(a.ZugZusatzbewehrung(), 30);
             Done(a.ZugVerbundbewehrung(), 60);
             Done(a.QuerVerbundversagen(), 40);
             Done(a.QuerTolvar_Ved(), 20);
         },
         bvCEN, 100, 52, nfFormel46, 2.0, true, true, 0, nfOhneInteraktion, 60},
        // R0: betaN 30, betaV 80: pow = 0.3^1.5 + 0.8^1.5 = 87.99 < lin 91.67;
        // R2 under bvETAG: 30 + stirrups 50 = 80 < 87.99 -> shear reinforcement governs
        {"stirrups govern under bvETAG",
         [](auto& a) {
             // The bond check's 90 % is carried out and still appears nowhere under bvETAG: it
             // neither enters the shear beta, which is 50, nor lifts the maximum above 80.
             Done(a.ZugBetonausbruch(), 30);
             Done(a.QuerBetonkantenbruch1_1(), 80);
             Done(a.QuerTolvar_Veda(), 50);
             Done(a.QuerVerbundversagen(), 90);
         },
         bvETAG, 100, 80, nfFormel46, 1.0, false, true, 0, nfOhneInteraktion, 80},
        // R2 under bvCEN: 30 + bond 90 = 120 > 87.99 -> unreinforced; max(87.99, 30, 80) = 87.99
        {"the same anchor under bvCEN stays unreinforced",
         [](auto& a) {
             // Reinforcement that does not govern stays out of the maximum as well: the bond
             // check's 90 % is above the expected 87.99 %.
             Done(a.ZugBetonausbruch(), 30);
             Done(a.QuerBetonkantenbruch1_1(), 80);
             Done(a.QuerTolvar_Veda(), 50);
             Done(a.QuerVerbundversagen(), 90);
         },
         bvCEN, 100, 87.985852, nfFormel46, 1.5, false, false, 0, nfOhneInteraktion, 87.985852},
        // a cone of 95 % that was not carried out counts nothing: betaN = 40, betaV = 0 -> 40
        {"a check not carried out counts nothing",
         [](auto& a) {
             NotDone(a.ZugBetonausbruch(), 95);
             Done(a.ZugHerausziehen(), 40);
         },
         bvCEN, 100, 40, nfOhneInteraktion, 1.5, false, false, 0, nfOhneInteraktion, 40},
        {"tension steel only",
         [](auto& a) {
             // Both are tension checks and fold into one beta, max(70, 40) = 70. For an anchor a
             // single beta is the steel value itself, so 70 appears in the record and in the
             // maximum.
             Done(a.ZugAnker(), 70);
             Done(a.ZugAnkerSchiene(), 40);
         },
         bvCEN, 100, 0, nfOhneInteraktion, 1.5, false, false, 70, nfOhneInteraktion, 70},
        // 0.6^2 + 0.8^2 = 100 %
        {"tension and shear steel",
         [](auto& a) {
             Done(a.ZugAnker(), 60);
             Done(a.QuerXAnkerSchiene(), 80);
         },
         bvCEN, 100, 0, nfOhneInteraktion, 1.5, false, false, 100, nfFormel44, 100},
        // 3 x 0.5^2 = 75 %
        {"steel in three directions",
         [](auto& a) {
             Done(a.ZugAnkerSchiene(), 50);
             Done(a.QuerXAnkerSchiene(), 50);
             Done(a.QuerYAnkerSchiene(), 50);
         },
         bvCEN, 100, 0, nfOhneInteraktion, 1.5, false, false, 75, nfFormel44, 75},
    }),
    CaseNamer());

// ---- US anchor ---------------------------------------------------------------------------------

struct UsAnchorCase {
    std::string name;
    std::function<void(TAnchorLoadUS&)> setup;
    TBemessungsvorschrift bv;
    double valueBeton;
    // Only shear reinforcement is expected of the US anchor here; the test has no counterpart for
    // tension.
    bool flagV;
    TNachweisAuswahl steelChoice;
    // The exponent is that of the chosen alternative. It is 0 in the rows whose setup gives the
    // anchor steel neither a load nor an exponent.
    double valueStahl, alphaStahl;
    // Anchor steel and its connection choose their alternatives independently, so one may take the
    // first while the other takes the second.
    TNachweisAuswahl connectionChoice;
    double valueConnection;
    TNachweisFormat formatStahl;  // the connection's format
    double max;
};

std::ostream& operator<<(std::ostream& os, const UsAnchorCase& c) { return os << c.name; }

class UsAnchor : public ::testing::TestWithParam<UsAnchorCase> {};

TEST_P(UsAnchor, AlternativesRecordAndMaximum) {
    const UsAnchorCase& c = GetParam();
    LoadTree t;
    // Puts the tree on a US design method before the US anchor is created in it; the European
    // tests leave the mode as it comes.
    t.parent.Mode = pmUSA_imperial;
    TAnchorLoadUS* a = t.anchors.NewDesignlastUS();
    c.setup(*a);
    const TInteraktionResultUS r = a->GetInteraktion(c.bv, 100);
    EXPECT_NEAR(r.ValueAnchorBeton, c.valueBeton, kTol);
    EXPECT_EQ(a->BewehrungMassgebendV(), c.flagV);
    EXPECT_EQ(r.NachweisAnchorStahl, c.steelChoice);
    EXPECT_NEAR(r.ValueAnchorStahl, c.valueStahl, kTol);
    EXPECT_EQ(r.alphaAnchorStahl, c.alphaStahl);
    EXPECT_EQ(r.NachweisAnchorConnectionStahl, c.connectionChoice);
    EXPECT_NEAR(r.ValueAnchorConnectionStahl, c.valueConnection, kTol);
    EXPECT_EQ(r.NachweisFormatStahl, c.formatStahl);
    EXPECT_NEAR(a->GetMaxAuslastung(c.bv, 100), c.max, kTol);
}

// Exponents are entered on the x check of an alternative and hold for y as well, so rows with
// shear in y alone still call SetAlpha on the x check.
const std::vector<UsAnchorCase> kUsAnchorCases{
    // S1 = S2 = 0.5^2 + 0.3^2 = 0.34 -> alternative 2, 34 %; the connection has nothing (both
    // sums 0 -> alternative 2, no interaction) and its format is the one kept
    {"equal sums choose alternative 2",
     [](auto& a) {
         // The interaction of 34 % lies below the tension beta, so the maximum is the 50 % of the
         // tension check alone.
         Done(a.ZugAnker(), 50);
         Done(a.QuerXAnker1(), 30);
         a.QuerXAnker1().SetAlpha(2);
         Done(a.QuerXAnker2(), 30);
         a.QuerXAnker2().SetAlpha(2);
     },
     bvCEN, 0, false, tna2, 34, 2, tna2, 0, nfOhneInteraktion, 50},
    // S1 = 0.5^1.5 + 0.4^1.5 = 0.353553 + 0.252982 = 0.606536 < S2 = 0.5 + 0.4 = 0.9 -> 60.65 %
    {"alternative 1 governs with its own exponent",
     [](auto& a) {
         // Utilisations are max(50, 40, 60.65) = 60.65 for alternative 1 and max(50, 40, 90) = 90
         // for alternative 2, so the larger exponent wins with equal betas.
         Done(a.ZugAnker(), 50);
         Done(a.QuerXAnker1(), 40);
         a.QuerXAnker1().SetAlpha(1.5);
         Done(a.QuerXAnker2(), 40);
         a.QuerXAnker2().SetAlpha(1.0);
     },
     bvCEN, 0, false, tna1, 60.653560, 1.5, tna2, 0, nfOhneInteraktion, 60.653560},
    // no concrete check anywhere: ValueAnchorBeton 0; connection: S1 = 0.6^2 + 0.8^2 = 1.00 <
    // S2 = 0.6^2 + 0.9^2 = 1.17 -> 100 %; max(100, betaN 60, smaller of 80 and 90) = 100
    {"connection alternative 1",
     [](auto& a) {
         Done(a.ZugAnkerSchiene(), 60);
         Done(a.QuerYAnkerSchiene1(), 80);
         // The load acts in y, yet the exponent is read from here. Were it missing, both non-zero
         // betas would count as fully used and the value would be 200 instead of 100.
         a.QuerXAnkerSchiene1().SetAlpha(2);
         Done(a.QuerYAnkerSchiene2(), 90);
         a.QuerXAnkerSchiene2().SetAlpha(2);
     },
     bvCEN, 0, false, tna2, 0, 0, tna1, 100, nfFormel44, 100},
    // anchor steel, one beta: U1 = 90 > U2 = 70 -> alternative 2, 70 %, which the maximum takes
    {"the smaller alternative counts in the maximum",
     [](auto& a) {
         Done(a.QuerYAnker1(), 90);
         a.QuerXAnker1().SetAlpha(2);
         Done(a.QuerYAnker2(), 70);
         a.QuerXAnker2().SetAlpha(2);
     },
     bvCEN, 0, false, tna2, 70, 2, tna2, 0, nfOhneInteraktion, 70},
    // R0: betaN 30, betaV 80 -> 87.99; R2: 30 + stirrups 50 = 80 under either rule set
    {"stirrups govern whatever the rule set",
     [](auto& a) {
         // The European anchor reads the bond check under bvCEN. The US anchor takes the stirrups'
         // 50 % there, which gives 80 and sets the shear flag.
         Done(a.ZugBetonausbruch(), 30);
         Done(a.QuerBetonkantenbruch1_1(), 80);
         Done(a.QuerTolvar_Veda(), 50);
     },
     bvCEN, 80, true, tna2, 0, 0, tna2, 0, nfOhneInteraktion, 80},
    // as above; the substitute-load stirrups (95 %, not carried out) count once shear
    // reinforcement governs
    {"substitute-load stirrups count in the maximum",
     [](auto& a) {
         Done(a.ZugBetonausbruch(), 30);
         Done(a.QuerBetonkantenbruch1_1(), 80);
         Done(a.QuerTolvar_Veda(), 50);
         // Left out of the interaction, which stays at 80 with the 50 % of the stirrups at the
         // anchor. It reaches the maximum as steel of the governing reinforcement, whatever its
         // carried-out mark.
         NotDone(a.QuerTolvar_Ved(), 95);
     },
     bvETAG, 80, true, tna2, 0, 0, tna2, 0, nfOhneInteraktion, 95},
    // alternative 2 has the action (Vuaa 10) but no strength, so no carried-out check: only
    // alternative 1 is usable: 0.8^2 + 0.7^2 = 0.64 + 0.49 = 113 %; the shear beta of the
    // maximum is 70, not the 0 of the unusable alternative
    {"an alternative without strength cannot govern",
     [](auto& a) {
         Done(a.ZugAnker(), 80);
         a.QuerXAnker1().SetVuaa(10);
         Done(a.QuerXAnker1(), 70);
         a.QuerXAnker1().SetAlpha(2);
         // An action without a carried-out check is what makes alternative 2 unusable. Taken at
         // its beta of 0, it would have a utilisation of 80 from tension alone and would wrongly
         // beat the 113 of alternative 1.
         a.QuerXAnker2().SetVuaa(10);
         a.QuerXAnker2().SetAlpha(2);
     },
     bvCEN, 0, false, tna1, 113, 2, tna2, 0, nfOhneInteraktion, 113},
    // shear only: alternative 1 90 %, alternative 2 without strength -> 90, not min(90, 0)
    {"the maximum takes the usable alternative",
     [](auto& a) {
         a.QuerYAnker1().SetVuaa(10);
         Done(a.QuerYAnker1(), 90);
         a.QuerXAnker1().SetAlpha(2);
         a.QuerYAnker2().SetVuaa(10);
         a.QuerXAnker2().SetAlpha(2);
     },
     bvCEN, 0, false, tna1, 90, 2, tna2, 0, nfOhneInteraktion, 90},
    // anchor steel N 5 % beside shear Y of 800 lbs against 7780 lbs (alpha 1) or 6766 lbs
    // (alpha 2): 10.28 % or 11.82 %. U1 = max(10.28, 5 + 10.28) = 15.28, U2 = max(11.82,
    // 0.05^2 + 0.1182^2 = 1.65) = 11.82 -> alternative 2; the maximum is its 11.82 %, not the
    // 10.28 % of the alternative the interaction does not take
    {"the maximum takes the betas of the alternative that counts",
     [](auto& a) {
         Done(a.ZugAnker(), 5);
         Done(a.QuerYAnker1(), 10.28);
         a.QuerXAnker1().SetAlpha(1);
         Done(a.QuerYAnker2(), 11.82);
         a.QuerXAnker2().SetAlpha(2);
     },
     bvCEN, 0, false, tna2, 1.647124, 2, tna2, 0, nfOhneInteraktion, 11.82},
};

INSTANTIATE_TEST_SUITE_P(Interaction, UsAnchor, ::testing::ValuesIn(kUsAnchorCases), CaseNamer());

// ---- design loads ------------------------------------------------------------------------------

struct EuDesignCase {
    std::string name;
    std::function<void(TDesignLoadEU&)> setup;
    // With false the bolt's checks must vanish from the record and from the maximum: a bolt at 150
    // % then leaves both at 0.
    bool includeScrews;
    // Uses the load point's rule for a single beta: the value stays 0 unless at least two rail
    // betas are there. The bolt's value below follows the same rule.
    double valueRail;
    TNachweisFormat formatRail;
    double valueScrew;
    TNachweisFormat formatScrew;
    // The place where a lone beta shows up, since the interaction values leave it out: 120 % on
    // the lips gives a rail value of 0 and a maximum of 120.
    double max;
};

std::ostream& operator<<(std::ostream& os, const EuDesignCase& c) { return os << c.name; }

class EuDesign : public ::testing::TestWithParam<EuDesignCase> {};

TEST_P(EuDesign, RecordAndMaximum) {
    const EuDesignCase& c = GetParam();
    LoadTree t;
    TDesignLoadEU* d = t.designs.NewDesignlastEU();
    c.setup(*d);
    const TInteraktionResultEU r = d->GetInteraktion(c.includeScrews);
    EXPECT_NEAR(r.ValueLoadRail, c.valueRail, kTol);
    EXPECT_EQ(r.NachweisFormatRail, c.formatRail);
    EXPECT_EQ(r.alphaLoadRail, 2.0);
    EXPECT_NEAR(r.ValueLoadScrew, c.valueScrew, kTol);
    EXPECT_EQ(r.NachweisFormatScrew, c.formatScrew);
    EXPECT_EQ(r.alphaLoadScrew, 2.0);
    // The bolt's value of 0 would not prove that the bolt was left out, because a single beta
    // gives 0 anyway. Its tension beta does: it would read 150 if the check had been counted.
    if (!c.includeScrews) {
        EXPECT_EQ(r.betaNLoadScrew, 0.0);
    }
    EXPECT_NEAR(d->GetMaxAuslastung(c.includeScrews), c.max, kTol);
}

INSTANTIATE_TEST_SUITE_P(
    Interaction, EuDesign,
    ::testing::ValuesIn(std::vector<EuDesignCase>{
        {"single rail beta 120 has no interaction value but a maximum of 120",
         [](auto& d) { Done(d.ZugProfilschenkel(), 120); }, true, 0, nfOhneInteraktion, 0, nfOhneInteraktion,
         120},
        // bending 60, lips y 80: 0.6^2 + 0.8^2 = 100 %
        {"channel bending and lips",
         [](auto& d) {
             // Channel bending supplies the rail's tension beta and the lips its shear beta, so
             // two different checks of the channel interact as one group.
             Done(d.ZugBiegungSchiene(), 60);
             Done(d.QuerYProfilschenkel(), 80);
         },
         true, 100, nfFormel44, 0, nfOhneInteraktion, 100},
        {"bolts left out", [](auto& d) { Done(d.ZugSchraube(), 150); }, false, 0, nfOhneInteraktion, 0,
         nfOhneInteraktion, 0},
        {"bolts included", [](auto& d) { Done(d.ZugSchraube(), 150); }, true, 0, nfOhneInteraktion, 0,
         nfOhneInteraktion, 150},
        // bolt: N 60, Vy = max(plain 50, lever arm 80) = 80: 0.6^2 + 0.8^2 = 100 %
        {"bolt with lever arm",
         [](auto& d) {
             // Plain shear and shear with lever arm share a direction, so only the larger enters.
             // Counted as separate betas they would give 0.36 + 0.25 + 0.64 = 125 %.
             Done(d.ZugSchraube(), 60);
             Done(d.QuerySchraube(), 50);
             Done(d.QuerYMitHebelarm(), 80);
         },
         true, 0, nfOhneInteraktion, 100, nfFormel44, 100},
        // bolt x: max(plain 30, lever arm 40) = 40 with N 30: 0.09 + 0.16 = 25 %; lips x 90 alone
        {"bolt in x and lips in x",
         [](auto& d) {
             Done(d.ZugSchraube(), 30);
             Done(d.QuerxSchraube(), 30);
             Done(d.QuerxMitHebelarm(), 40);
             // Belongs to the rail, not to the bolt, and is the rail's only beta. It therefore
             // gives no rail value, but at 90 it exceeds the bolt's 25 % interaction and its betas
             // of 30 and 40.
             Done(d.QuerXProfilschenkel(), 90);
         },
         true, 0, nfOhneInteraktion, 25, nfFormel44, 90},
    }),
    CaseNamer());

struct UsDesignCase {
    std::string name;
    std::function<void(TDesignLoadUS&)> setup;
    TNachweisAuswahl choice;
    // The exponent belongs to the chosen lip alternative and is recorded even where a single beta
    // leaves the rail value at 0.
    double valueRail, alphaRail, max;
};

std::ostream& operator<<(std::ostream& os, const UsDesignCase& c) { return os << c.name; }

class UsDesign : public ::testing::TestWithParam<UsDesignCase> {};

// Bolts are always included here, so a bolt's utilisation competes with the lips for the maximum.
TEST_P(UsDesign, LipAlternatives) {
    const UsDesignCase& c = GetParam();
    LoadTree t;
    t.parent.Mode = pmUSA_metric;
    TDesignLoadUS* d = t.designs.NewDesignlastUS();
    c.setup(*d);
    const TInteraktionResultUS r = d->GetInteraktion(true);
    EXPECT_EQ(r.NachweisLoadRail, c.choice);
    EXPECT_NEAR(r.ValueLoadRail, c.valueRail, kTol);
    EXPECT_EQ(r.alphaLoadRail, c.alphaRail);
    EXPECT_NEAR(d->GetMaxAuslastung(true), c.max, kTol);
}

INSTANTIATE_TEST_SUITE_P(
    Interaction, UsDesign,
    ::testing::ValuesIn(std::vector<UsDesignCase>{
        // S1 = 0.5^1.5 + 0.4^1.5 = 0.606536 < S2 = 0.5 + 0.4 -> 60.65 %; max(50, 40, 60.65)
        {"lip alternative 1 with exponent 1.5",
         [](auto& d) {
             // As with the US anchor, the exponent decides between equal betas: the utilisations
             // are 60.65 and 90.
             Done(d.ZugProfilschenkel(), 50);
             Done(d.QuerYProfilschenkel1(), 40);
             d.QuerYProfilschenkel1().SetAlpha(1.5);
             Done(d.QuerYProfilschenkel2(), 40);
             d.QuerYProfilschenkel2().SetAlpha(1.0);
         },
         tna1, 60.653560, 1.5, 60.653560},
        // the exponent of the y lips serves the x direction too: S1 = 0.6^2 + 0.8^2 = 1.0 =
        // S2 -> alternative 2, 100 %
        {"equal sums choose alternative 2",
         [](auto& d) {
             Done(d.ZugBiegungSchiene(), 60);
             Done(d.QuerXProfilschenkel1(), 80);
             Done(d.QuerXProfilschenkel2(), 80);
             // Here the y check carries the exponent for both directions, whereas the US anchor's
             // steel keeps it on the x check. Entered on the wrong one, it would be missing and
             // the two betas would add up to 200 %.
             d.QuerYProfilschenkel1().SetAlpha(2);
             d.QuerYProfilschenkel2().SetAlpha(2);
         },
         tna2, 100, 2, 100},
        // one lip beta only: no interaction value; U1 = 70 < U2 = 95, alternative 1 counts with
        // 70 against the bolt's 30
        {"smaller lip alternative in the maximum",
         [](auto& d) {
             Done(d.QuerYProfilschenkel1(), 70);
             Done(d.QuerYProfilschenkel2(), 95);
             d.QuerYProfilschenkel1().SetAlpha(2);
             d.QuerYProfilschenkel2().SetAlpha(2);
             Done(d.ZugSchraube(), 30);
         },
         tna1, 0, 2, 70},
        // lips y alternative 2 has the action but no strength: alternative 1,
        // 0.8^2 + 0.7^2 = 113 %
        {"a lip alternative without strength cannot govern",
         [](auto& d) {
             Done(d.ZugProfilschenkel(), 80);
             d.QuerYProfilschenkel1().SetVua(5);
             Done(d.QuerYProfilschenkel1(), 70);
             d.QuerYProfilschenkel1().SetAlpha(2);
             // The action marks alternative 2 as needed but not verified. Otherwise its
             // utilisation would be the tension's 80 %, which is less than 113, and it would be
             // chosen.
             d.QuerYProfilschenkel2().SetVua(5);
             d.QuerYProfilschenkel2().SetAlpha(2);
         },
         tna1, 113, 2, 113},
        // lip tension 5 % beside shear Y of 800 lbs against 7780 lbs (alpha 1) or 6766 lbs
        // (alpha 2): 10.28 % or 11.82 %. U1 = max(10.28, 5 + 10.28) = 15.28, U2 = max(11.82,
        // 0.05^2 + 0.1182^2 = 1.647124) = 11.82 -> alternative 2 counts with 11.82 %, the figure
        // its lip row shows (the smaller lip beta of alternative 1 gave 10.28 %)
        {"the lips count by the alternative their interaction takes",
         [](auto& d) {
             Done(d.ZugProfilschenkel(), 5);
             Done(d.QuerYProfilschenkel1(), 10.28);
             d.QuerYProfilschenkel1().SetAlpha(1);
             Done(d.QuerYProfilschenkel2(), 11.82);
             d.QuerYProfilschenkel2().SetAlpha(2);
         },
         tna2, 1.647124, 2, 11.82},
        // shear alone: U1 = 50 < U2 = 57.5 (though S2 = 0.33 < S1 = 0.5): alternative 1
        {"shear alone counts by the smaller utilisation",
         [](auto& d) {
             // The rail value stays 0 for a single beta, so the 50 % can reach the maximum only
             // through the recorded shear beta of alternative 1.
             Done(d.QuerYProfilschenkel1(), 50);
             d.QuerYProfilschenkel1().SetAlpha(1);
             Done(d.QuerYProfilschenkel2(), 57.5);
             d.QuerYProfilschenkel2().SetAlpha(2);
         },
         tna1, 0, 1, 50},
    }),
    CaseNamer());

}  // namespace

}  // namespace interaction_test
