// The driver on a position in memory: the 3-to-2 anchor rule, the bracket step's settings.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "CalcCommon.h"
#include "CalcHandover.h"
#include "ChannelTestSupport.h"

namespace {

TCalcSettings DriverSettings(const std::string& dll = "missing/") {
    TCalcSettings s;
    s.dataDir = TestDataDir();
    s.dllDir = std::string(ANKORADE_TEST_FAKE_KONSOLIX_DIR) + dll;
    s.workerCount = 2;
    s.utilisationLimit = 100;
    return s;
}

// VC 38/17 in its 350 mm standard length: three anchors, marked for the 3-to-2 rule.
struct StandardLength350 : TTestPosition {
    explicit StandardLength350(double Nd) : TTestPosition(350, Nd, {kTestRailGUID}) {
        position->Channel().SetChannelLength(clStandard);
        position->Channel().SetLaenge(350);
    }
};

TEST(ThreeToTwo, WithinTheLimitTheThreeAnchorResultStays) {
    StandardLength350 fixture(1);
    TCalcCEN calc(DriverSettings());
    ASSERT_EQ(calc.Calc(*fixture.position, -1), ANK_PROFILON_OK);
    ASSERT_EQ(fixture.position->Results().Count(), 1);
    EXPECT_EQ(fixture.position->Results().Items(0)->Ankeranzahl(), 3);
}

TEST(ThreeToTwo, WhenTwoAnchorsDoNoBetterTheThreeAnchorResultStays) {
    StandardLength350 fixture(200);
    TCalcCEN calc(DriverSettings());
    ASSERT_EQ(calc.Calc(*fixture.position, -1), ANK_PROFILON_OK);
    ASSERT_EQ(fixture.position->Results().Count(), 1);
    const TResult& r = *fixture.position->Results().Items(0);
    EXPECT_EQ(r.Ankeranzahl(), 3);
    EXPECT_GT(r.GetMaxAuslastung(bvCEN, true, 100), 100);
}

TEST(Driver, ResultsAreCalculatedFromTheLastToTheFirst) {
    // The first result names an unknown channel: walked from the end, the others are
    // calculated before it stops the run with 4.
    TTestPosition fixture(1000, 5, {"{00000000-0000-0000-0000-000000000000}", kTestRailGUID, kTestRailGUID});
    TCalcCEN calc(DriverSettings());
    EXPECT_EQ(calc.Calc(*fixture.position, -1), ANK_PROFILON_RAIL_NOT_FOUND);
    EXPECT_EQ(fixture.position->Results().Items(2)->Laststellungslist().Count(), 1);
    EXPECT_EQ(fixture.position->Results().Items(1)->Laststellungslist().Count(), 1);
}

TEST(Driver, AMarkedResultComesBackUnchanged) {
    TTestPosition fixture(1000, 5, {kTestRailGUID});
    fixture.position->Results().Items(0)->SetErrorValue(kErrorValueLocalPlausibility);
    TCalcCEN calc(DriverSettings());
    EXPECT_EQ(calc.Calc(*fixture.position, 0), ANK_PROFILON_OK);
    EXPECT_EQ(fixture.position->Results().Items(0)->Laststellungslist().Count(), 0);
    EXPECT_EQ(fixture.position->Results().Items(0)->ErrorValue(), kErrorValueLocalPlausibility);
}

TEST(Driver, ARefusedResultIsDecidedAgain) {
    TTestPosition fixture(40, 5, {kTestRailGUID});
    TCalcCEN calc(DriverSettings());
    ASSERT_EQ(calc.Calc(*fixture.position, 0), ANK_PROFILON_OK);
    ASSERT_EQ(fixture.position->Results().Items(0)->ErrorValue(), kErrorValueRefused);
    fixture.position->Channel().SetLaenge(1000);
    TCalcCEN again(DriverSettings());
    ASSERT_EQ(again.Calc(*fixture.position, 0), ANK_PROFILON_OK);
    EXPECT_EQ(fixture.position->Results().Items(0)->ErrorValue(), 0);
    EXPECT_EQ(fixture.position->Results().Items(0)->Laststellungslist().Count(), 1);
}

// A result whose distance to an existing edge was never stored would be calculated with that
// distance as zero: zero edge resistances. The library refuses it with its own code.
struct EdgeCase {
    const char* name;
    int edge;      // 0..3: c1,1, c1,2, c2,1, c2,2
    bool hasEdge;  // the member has that edge
    bool store;    // a distance is stored in the result
    double value;  // the stored distance
    int32_t code;
};

class StoredEdgeDistances : public testing::TestWithParam<EdgeCase> {};

TEST_P(StoredEdgeDistances, DecideWhetherTheResultIsCalculated) {
    const EdgeCase& c = GetParam();
    TTestPosition fixture(1000, 5, {kTestRailGUID});
    TGeometry& g = fixture.position->Geometry();
    TResult& r = *fixture.position->Results().Items(0);
    switch (c.edge) {
        case 0:
            g.SetHasC1_1(c.hasEdge), g.SetC1_1Schiene(150);
            if (c.store) r.SetC1_1(c.value);
            break;
        case 1:
            g.SetHasC1_2(c.hasEdge), g.SetC1_2Schiene(150);
            if (c.store) r.SetC1_2(c.value);
            break;
        case 2:
            g.SetHasC2_1(c.hasEdge), g.SetC2_1Schiene(150);
            if (c.store) r.SetC2_1(c.value);
            break;
        default:
            g.SetHasC2_2(c.hasEdge), g.SetC2_2Schiene(150);
            if (c.store) r.SetC2_2(c.value);
            break;
    }
    TCalcCEN calc(DriverSettings());
    EXPECT_EQ(calc.Calc(*fixture.position, -1), c.code);
}

INSTANTIATE_TEST_SUITE_P(
    Driver, StoredEdgeDistances,
    testing::Values(EdgeCase{"c11_not_stored", 0, true, false, 0, ANK_PROFILON_EDGE_DISTANCES_MISSING},
                    EdgeCase{"c12_stored_as_zero", 1, true, true, 0, ANK_PROFILON_EDGE_DISTANCES_MISSING},
                    // The input check over the whole position comes first and names these
                    // values more precisely than a missing distance would.
                    EdgeCase{"c21_not_a_number", 2, true, true, std::nan(""), ANK_PROFILON_VALUE_NOT_FINITE},
                    EdgeCase{"c22_negative", 3, true, true, -175, ANK_PROFILON_LENGTH_OUT_OF_RANGE},
                    EdgeCase{"c11_stored", 0, true, true, 150, ANK_PROFILON_OK},
                    EdgeCase{"c21_stored_with_overhang", 2, true, true, 175, ANK_PROFILON_OK},
                    EdgeCase{"no_edge_needs_no_distance", 1, false, false, 0, ANK_PROFILON_OK}),
    [](const auto& info) { return std::string(info.param.name); });

// Results are walked from the last to the first: a refused result stops the run even when the
// ones after it calculate.
TEST(Driver, AResultWithoutEdgeDistancesFailsTheWholeRun) {
    TTestPosition fixture(1000, 5, {kTestRailGUID, kTestRailGUID});
    fixture.position->Geometry().SetHasC1_1(true);
    fixture.position->Geometry().SetC1_1Schiene(150);
    fixture.position->Results().Items(0)->SetC1_1(150);
    TCalcCEN calc(DriverSettings());
    EXPECT_EQ(calc.Calc(*fixture.position, -1), ANK_PROFILON_EDGE_DISTANCES_MISSING);
    TCalcCEN first(DriverSettings());
    EXPECT_EQ(first.Calc(*fixture.position, 0), ANK_PROFILON_OK);
}

// Without a bolt and with a channel not in the catalogue the bracket library sees a 10 mm bolt;
// the rule set then answers 4. The design method is restored after the bracket step.
TEST(BracketStep, DefaultBoltDiameterAndRestoredDesignMethod) {
    TTestPosition fixture(1000, 5, {"{00000000-0000-0000-0000-000000000000}"});
    TPosition& p = *fixture.position;
    p.Geometry().SetChannelPosition(cpGeneralBracket);
    p.Loads().SetLoadType(ltBracket);
    p.Results().Items(0)->SetScrewGUID("");
    p.Einstellungen().SetBemessungsverfahren(pmUSA_imperial);
    std::unique_ptr<TCalcCommon> calc = CreateRuleSet(pmUSA_imperial, DriverSettings("ok/"));
    ::setenv("FAKE_KONSOLIX_CODE", "0", 1);
    EXPECT_EQ(calc->Calc(p, -1), ANK_PROFILON_RAIL_NOT_FOUND);
    EXPECT_EQ(p.Einstellungen().Bemessungsverfahren(), pmUSA_imperial);
    p.Einstellungen().SetBemessungsverfahren(pmEurope);
    EXPECT_DOUBLE_EQ(p.Bracket().Schraubendurchmesser(), 10);
}

TEST(BracketStep, RunsOncePerResultEvenAfterAFailure) {
    const std::string log = testing::TempDir() + "konsolix-calls.txt";
    std::remove(log.c_str());
    TTestPosition fixture(1000, 5, {kTestRailGUID, kTestRailGUID});
    fixture.position->Geometry().SetChannelPosition(cpGeneralBracket);
    ::setenv("FAKE_KONSOLIX_CODE", "42", 1);
    ::setenv("FAKE_KONSOLIX_CALLS", log.c_str(), 1);
    TCalcCEN calc(DriverSettings("ok/"));
    EXPECT_EQ(calc.Calc(*fixture.position, -1), 42);
    ::unsetenv("FAKE_KONSOLIX_CALLS");
    ::unsetenv("FAKE_KONSOLIX_CODE");
    std::ifstream in(log);
    int calls = 0;
    for (std::string line; std::getline(in, line);) ++calls;
    EXPECT_EQ(calls, 2);
    std::remove(log.c_str());
}

}  // namespace
