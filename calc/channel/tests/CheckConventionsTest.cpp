// The decision every check shares, and the one for a resistance that is missing.

#include <gtest/gtest.h>

#include <string>

#include "CheckConventions.h"
#include "ChannelTestSupport.h"
#include "ConventionsEU.h"

namespace check_conventions_test {

namespace {

// One row of the decision table. requiresResistance picks which of the two decision functions
// runs, and eta is in percent: 5 against 20 gives 25.
struct DecisionCase {
    std::string name;
    bool requiresResistance;
    double action, resistance;
    double eta;
    bool performed;
};
std::ostream& operator<<(std::ostream& o, const DecisionCase& c) { return o << c.name; }

class Decision : public testing::TestWithParam<DecisionCase> {};

// Written must be true in every row, including those not performed, so that a check decided as not
// needed differs from one that was never decided.
TEST_P(Decision, EtaAndPerformedFlag) {
    const DecisionCase& c = GetParam();
    TCheckOutcome o;
    if (c.requiresResistance)
        DecideCheckWithRequiredResistance(o, c.action, c.resistance);
    else
        DecideCheck(o, c.action, c.resistance);
    EXPECT_DOUBLE_EQ(o.Eta, c.eta);
    EXPECT_EQ(o.Gefuehrt, c.performed);
    EXPECT_TRUE(o.Written);
}

// The two functions part ways only when an action meets no resistance: action 5 against 0 gives 0
// and not performed from DecideCheck, but kEtaNoResistance and performed from the strict one. Test
// names use the index because the row names contain spaces, which GoogleTest does not allow in
// them.
INSTANTIATE_TEST_SUITE_P(
    Conventions, Decision,
    testing::Values(DecisionCase{"action against resistance", false, 5, 20, 25, true},
                    DecisionCase{"zero resistance reads 0 and not performed", false, 5, 0, 0, false},
                    DecisionCase{"no action is not performed", false, 0, 20, 0, false},
                    DecisionCase{"missing resistance with an action fails", true, 5, 0, kEtaNoResistance, true},
                    DecisionCase{"resistance below the zero tolerance counts as missing", true, 5, 1e-13,
                                 kEtaNoResistance, true},
                    DecisionCase{"missing resistance without action stays not performed", true, 0, 0, 0, false},
                    DecisionCase{"a compressive action is not verified", true, -5, 0, 0, false},
                    DecisionCase{"with a resistance the usual rule", true, 5, 20, 25, true}),
    [](const testing::TestParamInfo<DecisionCase>& info) { return "case" + std::to_string(info.index); });

// The arguments are the cold value with its factor, then the fire values up to R90 and for R120.
// R30 and R60 share the R90 value, and there the factor drops from 1.8 to 1.
TEST(EuropeanConventions, FireSelectsValueAndFactor) {
    const TSteelResistance none = FireResistance(fwdNone, 30, 1.8, 5, 4);
    EXPECT_DOUBLE_EQ(none.characteristic, 30);
    EXPECT_DOUBLE_EQ(none.partialFactor, 1.8);
    for (TFeuerwiderstandsdauer d : {fwdR30, fwdR60, fwdR90}) {
        EXPECT_DOUBLE_EQ(FireResistance(d, 30, 1.8, 5, 4).characteristic, 5);
        EXPECT_DOUBLE_EQ(FireResistance(d, 30, 1.8, 5, 4).partialFactor, 1);
    }
    EXPECT_DOUBLE_EQ(FireResistance(fwdR120, 30, 1.8, 5, 4).characteristic, 4);
}

// The steps change one shared set of inputs, so their order matters and each expectation depends
// on the settings left by those before it.
TEST(EuropeanConventions, PartialFactorsAndFactors) {
    TChannelInputs in = ReferenceInputs();
    EXPECT_DOUBLE_EQ(GammaMcN(in), 1.5);
    in.UseGammaCRed = true;
    EXPECT_DOUBLE_EQ(GammaMcN(in), 1.35);
    in.fire = fwdR90;
    // UseGammaCRed is still on, so this also shows that fire takes precedence over the reduced
    // factor of 1.35.
    EXPECT_DOUBLE_EQ(GammaMcN(in), 1.0);
    EXPECT_DOUBLE_EQ(PsiUcrEU(in), 1.0);
    in.fire = fwdNone;
    in.Gerissen = false;
    EXPECT_DOUBLE_EQ(PsiUcrEU(in), 1.4);
    // ψ_re,N = 0.5 + h_ef/200 ≤ 1: h_ef 100 -> 1.0, h_ef 60 -> 0.8 with dense surface bars
    in.rail.hef = 60;
    // Without surface bars the small depth alone does not reduce the factor.
    EXPECT_DOUBLE_EQ(PsiReN(in), 1.0);
    in.surfaceVorhanden = true;
    in.surfaceS = 140;
    in.surfaceDs = 12;
    EXPECT_DOUBLE_EQ(PsiReN(in), 0.8);
    // The spacing stays at 140, so the smaller bar diameter alone lifts the factor from 0.5 + 60 /
    // 200 = 0.8 back to 1.0.
    in.surfaceDs = 10;
    EXPECT_DOUBLE_EQ(PsiReN(in), 1.0);
}

}  // namespace

}  // namespace check_conventions_test
