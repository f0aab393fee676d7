// The edge-distance optimisation against a stand-in library that turns one edge into a
// utilisation (so every trial edge can be read back from its log), and against the real library.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "CalcDriver.h"
#include "CalcTestPosition.h"
#include "CommonFolders.h"
#include "EdgeOptimisation.h"
#include "OverviewCatalogues.h"
#include "PraxorDB.h"
#include "Results.h"

namespace edge_optimisation_test {

namespace {

std::string EdgeLibrary() { return std::string(ANKORADE_TEST_FAKE_PROFILON_DIR) + "edge/libProfilon.so"; }

// One file per test process: CTest runs the cases side by side.
std::string LogPath() {
    return ::testing::TempDir() + "fake-edge-trials-" + std::to_string(::getpid()) + ".log";
}

// The stand-in's settings, cleared however a test ends.
struct EdgeStandIn {
    EdgeStandIn(const char* edge, const char* map) {
        setenv("ANKORADE_FAKE_EDGE", edge, 1);
        setenv("ANKORADE_FAKE_EDGE_MAP", map, 1);
        setenv("ANKORADE_FAKE_EDGE_LOG", LogPath().c_str(), 1);
        // The library opens the log for appending, so lines left by an earlier test in this
        // process would otherwise stand before this test's trials.
        ClearLog();
    }
    ~EdgeStandIn() {
        unsetenv("ANKORADE_FAKE_EDGE");
        unsetenv("ANKORADE_FAKE_EDGE_MAP");
        unsetenv("ANKORADE_FAKE_EDGE_LOG");
        // The constructor does not set this one; a test that makes the library fail sets it itself
        // and relies on this line, or every later calculation in the process would fail too.
        unsetenv("ANKORADE_FAKE_EDGE_CODE");
        ClearLog();  // the stand-in's log goes with the test
    }
    static void ClearLog() { std::remove(LogPath().c_str()); }
    // Joins the log's lines with single blanks, so calls at 50 and 75 mm read "50 75". A log that
    // does not exist gives an empty string.
    static std::string Trials() {
        std::ifstream in(LogPath());
        std::string line, all;
        while (std::getline(in, line)) all += (all.empty() ? "" : " ") + line;
        return all;
    }
};

// Does in one blocking call what a calculation run does in steps: pack the position, run the
// library, write the answer back. A failing code also comes back through ApplyCalcOutcome, which
// then empties the position's results.
int32_t Calculate(TPosition& position, int32_t index, const std::string& library) {
    // Static, so that all calls share one lock for the library.
    static std::mutex lock;
    TCalcOutcome outcome = RunCalcJob(PrepareCalcJob(position, index, library), lock);
    return ApplyCalcOutcome(position, outcome);
}

// Runs the optimisation to its end the way the dialog does: one calculation after the other.
TOptimisationOutcome RunToEnd(TEdgeOptimisation& optimisation, TPosition& position, TBauteilrand rand,
                              const std::string& library, int limit = 100) {
    TOptimisationOutcome outcome = optimisation.Start(position, rand, limit);
    // The guard ends an optimisation that never settles after 200 calculations; the action is then
    // still CalculateChannel, and the caller's check fails instead of the test hanging.
    for (int guard = 0; outcome.action == TOptimisationAction::CalculateChannel && guard < 200; ++guard)
        outcome = optimisation.CalcFinished(position, Calculate(position, outcome.index, library), limit);
    return outcome;
}

int32_t CurrentChannelIndexForTest(const TPosition& p) {
    return p.Results().GetResultIDByChannelGUID(p.Channel().Typ());
}

// A position with one member edge under test and, if partner is not negative, the opposite edge of
// the same pair as well. For brC11 with partner 200 both c1 edges exist; with the default -1 only
// c1,1 does. The c2 edges are then absent either way.
struct EdgePosition {
    TProject project;
    TPosition* position = nullptr;

    EdgePosition(TProductMode mode, TBauteilrand rand, double e, double partner = -1) {
        position = project.Positions().NewPosition();
        position->InitPosition();
        position->Einstellungen().SetBemessungsverfahren(mode);
        // Must be the GUID given to the result below: the optimisation finds the current channel's
        // result by it.
        position->Channel().SetTyp(kVC3817GUID);
        position->Channel().SetChannelLength(clUser);
        position->Channel().SetLaenge(mode == pmUSA_imperial ? 120 : 3000);
        position->Loads().SetLoadType(ltSingle);
        position->Loads().SetBemessungslasten(true);
        // The cast is unchecked and holds only because the load type was set to ltSingle above.
        static_cast<TLoadSingle*>(position->Loads().LoadList())->Load()->SetNdesign(4);
        TGeometry& g = position->Geometry();
        g.SetBetondicke(mode == pmUSA_imperial ? 12 : 300);
        // All four edges get a wide value first, so the order matters: the edge under test and its
        // partner are overwritten further down.
        for (TBauteilrand r : {brC11, brC12, brC21, brC22})
            SetEdgeValue(g, r, mode == pmUSA_imperial ? 40 : 1000);
        g.SetHasC1_1(rand == brC11 || (partner >= 0 && rand == brC12));
        g.SetHasC1_2(rand == brC12 || (partner >= 0 && rand == brC11));
        g.SetHasC2_1(rand == brC21 || (partner >= 0 && rand == brC22));
        g.SetHasC2_2(rand == brC22 || (partner >= 0 && rand == brC21));
        SetEdgeValue(g, rand, e);
        if (partner >= 0) SetEdgeValue(g, PartnerEdge(rand), partner);
        position->Results().Clear();
        position->Results().NewResult()->SetRailGUID(kVC3817GUID);
    }
};

// Plausible while the edge is at least `from`.
TOptimisationChecks PlausibleFrom(TBauteilrand rand, double from) {
    TOptimisationChecks checks;
    // Captures by value, because the check is called long after this function has returned.
    checks.stepIsImplausible = [rand, from](TPosition& p) { return EdgeValue(p.Geometry(), rand) < from; };
    return checks;
}

// One optimisation from start to end. The fields edge and rand must name the same member edge,
// since the library reads the one and the optimisation moves the other. In map, "61:120;62:90"
// means 120 % up to 61 mm, 90 % from 62 mm and a straight line between, so 105 % at 61.5 mm.
struct TrialCase {
    const char* name;
    TProductMode mode;
    TBauteilrand rand;
    const char* edge;
    double start;
    double partner;  // -1: no partner edge
    const char* map;
    double plausibleFrom;
    const char* trials;  // every calculated edge, the final run last
    double finalEdge;
    bool overLimit;
};

class OptimisationTrials : public ::testing::TestWithParam<TrialCase> {};

TEST_P(OptimisationTrials, FollowTheStepRules) {
    const TrialCase& c = GetParam();
    EdgeStandIn standIn(c.edge, c.map);
    EdgePosition fixture(c.mode, c.rand, c.start, c.partner);
    // Start judges the present utilisation, so the results must have been calculated once before.
    ASSERT_EQ(Calculate(*fixture.position, kCalcAllResults, EdgeLibrary()), 0);
    // Drops the line of the calculation above, which is not one of the trials.
    EdgeStandIn::ClearLog();

    TEdgeOptimisation optimisation(PlausibleFrom(c.rand, c.plausibleFrom));
    const TOptimisationOutcome end = RunToEnd(optimisation, *fixture.position, c.rand, EdgeLibrary());

    EXPECT_EQ(EdgeStandIn::Trials(), c.trials);
    EXPECT_EQ(end.action, TOptimisationAction::CalculateAll);
    EXPECT_EQ(end.overLimit, c.overLimit);
    EXPECT_FALSE(optimisation.IsRunning());
    const TGeometry& g = fixture.position->Geometry();
    EXPECT_DOUBLE_EQ(EdgeValue(g, c.rand), c.finalEdge);
    // What one edge loses the partner gains: from 100 and 200 the pair ends at 62 and 238, still
    // 300.
    if (c.partner >= 0)
        EXPECT_DOUBLE_EQ(EdgeValue(g, c.rand) + EdgeValue(g, PartnerEdge(c.rand)), c.start + c.partner);
}

// In the first case 100 mm gives 90 %, so the edge shrinks: 50 is over the limit, 75 and 63 are
// within, 57, 60 and 61 are over, 62 is within. The moves are 50, 25, 12, 6, 3 and then 1 mm. 61
// is tried once more from above, and the last 62 is the final run. The limit itself counts as
// within: the second case stops at exactly 100 %.
INSTANTIATE_TEST_SUITE_P(
    EdgeOptimisation, OptimisationTrials,
    ::testing::Values(
        // within the limit from 62 mm, plausible from 50 mm: halving steps down from 50
        TrialCase{"DownEuropeWithin62From50", pmEurope, brC11, "c11", 100, -1, "61:120;62:90", 50,
                  "50 75 63 57 60 61 62 61 62", 62, false},
        // 110 % at 40 mm falling 2 % per mm: minimum steps up to 45 mm (100 %)
        TrialCase{"UpEuropeFalling2PerMm", pmEurope, brC21, "c21", 40, -1, "40:110;95:0", 0,
                  "41 42 43 44 45 45", 45, false},
        // enlarging changes nothing: back to the start, warned
        TrialCase{"UpUnchangedReturnsToStart", pmEurope, brC21, "c21", 40, -1, "0:110", 0, "41 40", 40, true},
        // the partner takes every move, so the pair keeps its sum
        TrialCase{"DownWithPartnerKeepsSum", pmEurope, brC11, "c11", 100, 200, "61:120;62:90", 50,
                  "50 75 63 57 60 61 62 61 62", 62, false},
        // the first step (50) breaks plausibility: taken back before any calculation, then halved
        TrialCase{"ImplausibleFirstStepTakenBack", pmEurope, brC11, "c11", 100, -1, "61:120;62:90", 80,
                  "100 88 82 82 81 80 80", 80, false},
        // 1/16 in grid: every trial on it
        TrialCase{"DownUSImperialSixteenths", pmUSA_imperial, brC11, "c11", 4, -1, "2.4375:120;2.5:90", 1,
                  "2 3 2.5 2.25 2.375 2.4375 2.5", 2.5, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Ties go to the even multiple of the step, which shows in the trials above: half of 25 is 12.5,
// the move becomes 12, and 75 is followed by 63. The sixteenths are exact in binary, so plain
// equality is enough here.
TEST(EdgeOptimisation, StepGridRoundsHalvesToEven) {
    EXPECT_EQ(SnapToStep(2.5, pmEurope), 2);
    EXPECT_EQ(SnapToStep(3.5, pmUSA_metric), 4);
    EXPECT_EQ(SnapToStep(12.5, pmEurope), 12);
    EXPECT_EQ(SnapToStep(0.09375, pmUSA_imperial), 0.125);  // 1.5 sixteenths -> 2
    EXPECT_EQ(SnapToStep(0.15625, pmUSA_imperial), 0.125);  // 2.5 sixteenths -> 2
    EXPECT_EQ(MinStep(pmUSA_imperial), 0.0625);
    EXPECT_EQ(MinStep(pmEurope), 1);
}

// An edge that exists is shown with its value and unit, a missing one by its name alone. The US
// mode writes "ca" for "c" and gives three decimals.
TEST(EdgeOptimisation, LabelsNameTheEdgeInTheModesUnits) {
    EdgePosition eu(pmEurope, brC11, 100);
    EXPECT_EQ(EdgeLabel(eu.position->Geometry(), brC11, pmEurope), "c1,1 = 100 mm");
    EXPECT_EQ(EdgeLabel(eu.position->Geometry(), brC22, pmEurope), "c2,2");
    EdgePosition us(pmUSA_imperial, brC21, 2.5);
    EXPECT_EQ(EdgeLabel(us.position->Geometry(), brC21, pmUSA_imperial), "ca2,1 = 2.500 in");
    EXPECT_EQ(EdgeLabel(us.position->Geometry(), brC12, pmUSA_imperial), "ca1,2");
}

TEST(EdgeOptimisation, IgnoresClicksOnMissingEdgesAndWhileRunning) {
    // A single point holds for every edge, so the utilisation is 50 % throughout and the edge has
    // room to shrink.
    EdgeStandIn standIn("c11", "0:50");
    EdgePosition fixture(pmEurope, brC11, 100);
    ASSERT_EQ(Calculate(*fixture.position, kCalcAllResults, EdgeLibrary()), 0);
    TEdgeOptimisation optimisation(PlausibleFrom(brC11, 0));
    // The fixture has no partner edge, so c1,2 does not exist. The refused call must not leave the
    // optimisation running, or the next Start would be refused as well.
    EXPECT_EQ(optimisation.Start(*fixture.position, brC12, 100).action, TOptimisationAction::None);
    EXPECT_EQ(optimisation.Start(*fixture.position, brC11, 100).action,
              TOptimisationAction::CalculateChannel);
    // Read after the accepted Start, which has already moved the edge; the ignored click must
    // leave this trial value alone, not the original 100.
    const double e = EdgeValue(fixture.position->Geometry(), brC11);
    EXPECT_EQ(optimisation.Start(*fixture.position, brC11, 100).action, TOptimisationAction::None);
    EXPECT_EQ(EdgeValue(fixture.position->Geometry(), brC11), e);
}

TEST(EdgeOptimisation, NeedsAResultOfTheCurrentChannel) {
    EdgePosition fixture(pmEurope, brC11, 100);
    fixture.position->Results().Clear();
    TEdgeOptimisation optimisation(PlausibleFrom(brC11, 0));
    EXPECT_EQ(optimisation.Start(*fixture.position, brC11, 100).action, TOptimisationAction::None);
    EXPECT_FALSE(optimisation.IsRunning());
}

struct FailureCase {
    const char* name;
    int trialsBeforeFailure;  // successful trials before the failing one
};

class OptimisationFailure : public ::testing::TestWithParam<FailureCase> {};

// A failed run empties the results: the optimisation must stop there, with the start edges back.
TEST_P(OptimisationFailure, StopsAndRestoresTheStartEdges) {
    EdgeStandIn standIn("c11", "61:120;62:90");
    EdgePosition fixture(pmEurope, brC11, 100, 200);
    ASSERT_EQ(Calculate(*fixture.position, kCalcAllResults, EdgeLibrary()), 0);
    TEdgeOptimisation optimisation(PlausibleFrom(brC11, 50));
    TOptimisationOutcome outcome = optimisation.Start(*fixture.position, brC11, 100);
    for (int i = 0; i < GetParam().trialsBeforeFailure; ++i)
        outcome = optimisation.CalcFinished(*fixture.position,
                                            Calculate(*fixture.position, outcome.index, EdgeLibrary()), 100);
    // Makes sure a calculation is really due, so that the failure below hits a run the
    // optimisation asked for.
    ASSERT_EQ(outcome.action, TOptimisationAction::CalculateChannel);
    // The library reads the variable on each call, so the trials above succeeded and only the next
    // one fails.
    setenv("ANKORADE_FAKE_EDGE_CODE", "16", 1);
    const int32_t code = Calculate(*fixture.position, outcome.index, EdgeLibrary());
    ASSERT_EQ(code, 16);
    // With the results gone, the start edges can only come from what the optimisation kept itself.
    ASSERT_EQ(fixture.position->Results().Count(), 0);
    outcome = optimisation.CalcFinished(*fixture.position, code, 100);
    EXPECT_EQ(outcome.action, TOptimisationAction::Failed);
    EXPECT_FALSE(optimisation.IsRunning());
    EXPECT_EQ(fixture.position->Geometry().C1_1Schiene(), 100);
    EXPECT_EQ(fixture.position->Geometry().C1_2Schiene(), 200);
}

// The start, partner and map are those of the partner case above, whose runs are 50 75 63 57 60 61
// 62 61 62. Failing after 0 runs hits 50, after 3 hits 57, and after 8 hits the ninth, the final
// run at 62. A change to the step rules that alters this length needs a new number for FinalRun.
INSTANTIATE_TEST_SUITE_P(EdgeOptimisation, OptimisationFailure,
                         ::testing::Values(FailureCase{"FirstTrial", 0}, FailureCase{"LaterTrial", 3},
                                           FailureCase{"FinalRun", 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EdgeOptimisation, TakeBackEndsAtTheStartEdgeWhenNothingIsPlausible) {
    EdgePosition fixture(pmEurope, brC11, 100, 200);
    TResult* result = fixture.position->Results().Items(0);
    ASSERT_NE(result, nullptr);
    TOptimisationChecks never;
    int probes = 0;
    // Refuses every trial, but gives in at the 1000th probe, so a take-back without an end fails
    // the count below instead of hanging the test.
    never.stepIsImplausible = [&probes](TPosition&) { return ++probes < 1000; };
    TEdgeOptimisation optimisation(never);
    const TOptimisationOutcome outcome = optimisation.Start(*fixture.position, brC11, 100);
    // Stopped rather than None: the click was accepted, but no edge was worth calculating, so the
    // library is never called here.
    EXPECT_EQ(outcome.action, TOptimisationAction::Stopped);
    EXPECT_LT(probes, 20);
    EXPECT_FALSE(optimisation.IsRunning());
    EXPECT_EQ(fixture.position->Geometry().C1_1Schiene(), 100);
    EXPECT_EQ(fixture.position->Geometry().C1_2Schiene(), 200);
}

TEST(EdgeOptimisation, OriginEdgesAreKeptOnceAndRestoredAllFour) {
    EdgePosition fixture(pmEurope, brC11, 100, 200);
    TGeometry& g = fixture.position->Geometry();
    g.SetC2_1Schiene(300);
    TOriginEdges origin;
    KeepOriginEdges(origin, g);
    g.SetC1_1Schiene(60);
    g.SetC1_2Schiene(240);
    g.SetC2_1Schiene(20);        // an edge that does not exist is restored as well
    // Without this rule a second optimisation would take the first one's result, 60 and 240, for
    // the origin.
    KeepOriginEdges(origin, g);  // later assignments do not overwrite the first values
    RestoreOriginEdges(origin, g);
    EXPECT_EQ(g.C1_1Schiene(), 100);
    EXPECT_EQ(g.C1_2Schiene(), 200);
    EXPECT_EQ(g.C2_1Schiene(), 300);
}

// The real library and the real plausibility checks: the optimisation ends at an edge within
// the limit, one minimum step below which the channel is over the limit or implausible.
TEST(EdgeOptimisation, RealLibraryEndsAtTheSmallestEdgeWithinTheLimit) {
    TDBRailsList rails;
    TDBRailsLengthlist lengths;
    TDBScrewslist screws;
    TDBScrewConnectionlist connections;
    ASSERT_TRUE(rails.Initialize(GetDataDir() + "VRails.db"));
    ASSERT_TRUE(lengths.Initialize(GetDataDir() + "VRailsLength.db"));
    ASSERT_TRUE(screws.Initialize(GetDataDir() + "VScrews.db"));
    ASSERT_TRUE(connections.Initialize(GetDataDir() + "VScrewConnect.db"));
    // Holds only pointers, so the four lists above must outlive it and the optimisation that uses
    // it.
    const TOverviewCatalogues catalogues{&rails, &lengths, &screws, &connections};

    EdgePosition fixture(pmEurope, brC11, 400);
    TPosition& position = *fixture.position;
    CatalogueOptimisationChecks(catalogues).checkAll(position);  // as the main window does first
    ASSERT_EQ(Calculate(position, kCalcAllResults, ANKORADE_TEST_PROFILON), 0);
    ASSERT_FALSE(StepIsImplausible(catalogues, position));
    const double before = OptimisationUtilisation(position, *CurrentChannelResult(position), 100);
    // Above 0 shows that the calculation gave a value, and at most 100 that the start is within
    // the limit, so the search goes downwards from 400 mm.
    ASSERT_GT(before, 0);
    ASSERT_LE(before, 100);

    TEdgeOptimisation optimisation(CatalogueOptimisationChecks(catalogues));
    const TOptimisationOutcome end = RunToEnd(optimisation, position, brC11, ANKORADE_TEST_PROFILON);
    ASSERT_EQ(end.action, TOptimisationAction::CalculateAll);
    EXPECT_FALSE(end.overLimit);
    const double found = position.Geometry().C1_1Schiene();
    RecordProperty("found_c11_mm", std::to_string(found));
    EXPECT_LT(found, 400);
    EXPECT_EQ(found, std::round(found));  // whole millimetres
    // The final run was made at the found edge, so the stored result belongs to it and needs no
    // new calculation.
    const double atFound = OptimisationUtilisation(position, *CurrentChannelResult(position), 100);
    EXPECT_LE(atFound, 100);
    EXPECT_GE(atFound, before);  // a smaller edge never relieves the concrete

    // One millimetre less: over the limit, or a position the checks refuse.
    position.Geometry().SetC1_1Schiene(found - 1);
    // If the checks refuse the smaller edge, the found one is already proved smallest. Otherwise
    // the old result still belongs to the found edge, so the channel is calculated again before
    // its utilisation is read.
    if (!StepIsImplausible(catalogues, position)) {
        ASSERT_EQ(Calculate(position, CurrentChannelIndexForTest(position), ANKORADE_TEST_PROFILON), 0);
        EXPECT_GT(OptimisationUtilisation(position, *CurrentChannelResult(position), 100), 100);
    }
}

}  // namespace

}  // namespace edge_optimisation_test
