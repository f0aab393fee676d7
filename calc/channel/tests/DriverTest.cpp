// The driver on a position in memory: the 3-to-2 anchor rule, the bracket step's settings.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "CalcCommon.h"
#include "CalcHandover.h"
#include "ChannelTestSupport.h"

namespace driver_test {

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

// A whole run writes each result's governing load position while the workers sweep the next
// result. Objects take their ids from the lowest id of the whole tree, so the answer stays the
// same only if every change reaches the tree in the order of a run of one result after the
// other: the position after Calc(-1) must save to the very bytes of the same position after
// Calc(i) for i from the last result to the first. A recalculation (the results still hold the
// previous run's load positions, the lowest ids in the first result) shows a result cleared too
// early; marked results and the 3-to-2 rule take the one-by-one way in between.
struct OverlapCase {
    const char* name;
    double length;
    bool standardLength;  // the catalogue's standard length (VC 38/17 350: the 3-to-2 rule)
    double Nd;
    int rails;                   // results: the first rails of the catalogue, or VC 38/17 each
    bool sameRail;               // every result on VC 38/17
    bool recalculate;            // calculated once before the run compared
    int refusedMark, otherMark;  // result with the library's refusal mark, with the program's mark; -1: none
    int workers;
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class OverlappedWriting : public testing::TestWithParam<OverlapCase> {};

std::vector<std::string> RailGUIDs(const OverlapCase& c) {
    std::vector<std::string> guids;
    TDBRailsList rails;
    rails.Initialize(TestDataDir() + kRailsFileName);
    for (const auto& rail : rails.Objects()) {
        if (static_cast<int>(guids.size()) == c.rails) break;
        guids.push_back(c.sameRail ? kTestRailGUID : rail->GUID());
    }
    return guids;
}

std::vector<uint8_t> AnswerBytes(const OverlapCase& c, bool oneByOne) {
    TTestPosition fixture(c.length, c.Nd, RailGUIDs(c));
    TPosition& p = *fixture.position;
    if (c.standardLength) {
        p.Channel().SetChannelLength(clStandard);
        p.Channel().SetLaenge(c.length);
    }
    TCalcSettings settings = DriverSettings();
    settings.workerCount = c.workers;
    if (c.recalculate) {
        TCalcCEN first(settings);
        EXPECT_EQ(first.Calc(p, -1), ANK_PROFILON_OK);
    }
    if (c.refusedMark >= 0) p.Results().Items(c.refusedMark)->SetErrorValue(kErrorValueRefused);
    if (c.otherMark >= 0) p.Results().Items(c.otherMark)->SetErrorValue(kErrorValueLocalPlausibility);
    TCalcCEN calc(settings);
    if (oneByOne) {
        for (int i = p.Results().Count() - 1; i >= 0; --i) EXPECT_EQ(calc.Calc(p, i), ANK_PROFILON_OK);
    } else {
        EXPECT_EQ(calc.Calc(p, -1), ANK_PROFILON_OK);
    }
    int withLoadPositions = 0;
    for (int i = 0; i < p.Results().Count(); ++i)
        withLoadPositions += p.Results().Items(i)->Laststellungslist().Count() > 0 ? 1 : 0;
    EXPECT_GT(withLoadPositions, 1) << "the case must calculate more than one result";
    TMemoryStream s;
    EXPECT_TRUE(p.SaveToStream(s));
    return ToByteVector(s.Bytes());
}

TEST_P(OverlappedWriting, GivesTheAnswerOfOneResultAfterTheOther) {
    const OverlapCase& c = GetParam();
    const std::vector<uint8_t> whole = AnswerBytes(c, false);
    const std::vector<uint8_t> oneByOne = AnswerBytes(c, true);
    ASSERT_FALSE(whole.empty());
    EXPECT_TRUE(whole == oneByOne) << whole.size() << " bytes against " << oneByOne.size();
}

INSTANTIATE_TEST_SUITE_P(
    Driver, OverlappedWriting,
    testing::Values(
        //           name                 length  std  Nd  rails same   recalc refused other workers
        OverlapCase{"FreshOneWorker", 1000, false, 5, 4, false, false, -1, -1, 1},
        OverlapCase{"FreshThreeWorkers", 1000, false, 5, 4, false, false, -1, -1, 3},
        OverlapCase{"RecalculatedTwoResults", 1000, false, 5, 2, false, true, -1, -1, 2},
        OverlapCase{"RecalculatedLong", 3000, false, 5, 5, false, true, -1, -1, 3},
        OverlapCase{"MarksBetween", 1000, false, 5, 5, false, true, 3, 1, 2},
        OverlapCase{"RefusalMarkFirst", 1000, false, 5, 3, false, true, 2, -1, 1},
        OverlapCase{"ThreeToTwoRule", 350, true, 200, 3, true, true, -1, -1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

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

}  // namespace driver_test
