// The one sequence of a calculation run: what the library gets, and where its answer goes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "CalcSequence.h"
#include "CalcTestPosition.h"
#include "CommonFolders.h"
#include "PraxorDB.h"
#include "Results.h"

namespace calc_sequence_test {

namespace {

// Keeps the job and hands the answer back when the test says so, as the program's worker does
// after the run has returned.
class THeldRun : public ICalcRun {
  public:
    const std::string& LibraryPath() const override { return library_; }
    bool Run(TCalcJob job, TDone done) override {
        job_ = std::move(job);
        done_ = std::move(done);
        return true;
    }
    // The stand-in library echoes the job (or answers the code it is told).
    int32_t Answer() {
        static std::mutex lock;
        TCalcOutcome outcome = RunCalcJob(std::move(job_), lock);
        return std::exchange(done_, nullptr)(outcome);
    }
    // The user stopped waiting: the answer never comes.
    int32_t Cancel() {
        TCalcOutcome outcome;
        outcome.code = kCalcCodeCancelled;
        outcome.origin = TCalcCodeOrigin::Driver;
        return std::exchange(done_, nullptr)(outcome);
    }

  private:
    const std::string library_ = std::string(ANKORADE_TEST_FAKE_PROFILON_DIR) + "ok/libProfilon.so";
    TCalcJob job_;
    TDone done_;
};

// Three loads entered out of order (2500, 500, 1500 mm) on the 3 m channel, the member edge c1,1
// 150 mm away, one result without edge distances.
void IrregularLoadsNearAnEdge(TPosition& position) {
    position.Loads().SetLoadType(ltnonregular);
    auto* list = dynamic_cast<TLoadNonRegular*>(position.Loads().LoadList());
    ASSERT_NE(list, nullptr);
    while (list->Count() < 3) list->NewLoad();
    const double entered[] = {2500, 500, 1500};
    for (int i = 0; i < 3; ++i) {
        list->GetLoad(i)->Setx(entered[i]);
        list->GetLoad(i)->SetNdesign(3);
    }
    TGeometry& g = position.Geometry();
    g.SetHasC1_1(true);
    g.SetC1_1Schiene(150);
    g.SetHasC1_2(false);
    g.SetHasC2_1(false);
    g.SetHasC2_2(false);
    ASSERT_EQ(position.Results().Items(0)->C1_1(), 0);
}

std::vector<double> LoadPlaces(const TPosition& position) {
    std::vector<double> places;
    const TLoadList* list = position.Loads().LoadList();
    for (int i = 0; list && i < list->Count(); ++i) places.push_back(list->GetLoad(i)->x());
    return places;
}

// The library gets the loads in the order of their distance and every result's edge distances
// (the member's c1,1, no overhang across the channel); the answer goes into the position the
// target names when it comes, here another one than the run's: the echo shows what was sent.
TEST(CalcSequence, TheLibraryGetsSortedLoadsAndEdgeDistancesAndTheTargetTakesTheAnswer) {
    TDBRailsList rails;
    ASSERT_TRUE(rails.Initialize(GetDataDir() + kRailsFileName));
    TCalcTestPosition sent(3000, 10, {kVC3817GUID});
    IrregularLoadsNearAnEdge(*sent.position);
    TCalcTestPosition received(1000, 1, {});
    TFixedPosition target(received.position);

    TCalcOutcome heard;
    THeldRun run;
    ASSERT_TRUE(StartCalculationRun(run, *sent.position, &rails, kCalcAllResults, target,
                                    [&heard](TCalcOutcome& outcome) {
                                        heard.code = outcome.code;
                                        return outcome.code;
                                    }));
    EXPECT_EQ(LoadPlaces(*sent.position), (std::vector<double>{500, 1500, 2500})) << "the run's own position";
    EXPECT_EQ(run.Answer(), 0);
    EXPECT_EQ(heard.code, 0);

    EXPECT_EQ(LoadPlaces(*received.position), (std::vector<double>{500, 1500, 2500}));
    ASSERT_EQ(received.position->Results().Count(), 1);
    EXPECT_EQ(received.position->Results().Items(0)->C1_1(), 150);
    EXPECT_EQ(received.position->Channel().Laenge(), 3000);
}

struct EndCase {
    const char* name;
    const char* libraryCode;  // the stand-in's answer, null for 0
    bool targetNamesThePosition;
    bool cancelled;
    int32_t code;  // what the caller hears
    TCalcCodeOrigin origin;
    int results;  // the run's position's results afterwards
};

class CalcSequenceEnd : public testing::TestWithParam<EndCase> {
  protected:
    void TearDown() override { unsetenv("ANKORADE_FAKE_PROFILON_CODE"); }
};

// A failed run empties the results it would have replaced; an answer with nowhere to go is a
// failure of its own (the driver's code 16), unless the user had stopped waiting for it.
TEST_P(CalcSequenceEnd, TheCallerHearsTheFinalCode) {
    const EndCase& c = GetParam();
    if (c.libraryCode) setenv("ANKORADE_FAKE_PROFILON_CODE", c.libraryCode, 1);
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    TFixedPosition target(c.targetNamesThePosition ? fixture.position : nullptr);
    TCalcOutcome heard;
    THeldRun run;
    ASSERT_TRUE(StartCalculationRun(run, *fixture.position, nullptr, 0, target, [&heard](TCalcOutcome& o) {
        heard = std::move(o);
        return heard.code;
    }));
    EXPECT_EQ(c.cancelled ? run.Cancel() : run.Answer(), c.code);
    EXPECT_EQ(heard.code, c.code);
    EXPECT_EQ(heard.origin, c.origin);
    EXPECT_EQ(fixture.position->Results().Count(), c.results);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, CalcSequenceEnd,
    testing::Values(EndCase{"answer_taken", nullptr, true, false, 0, TCalcCodeOrigin::Library, 1},
                    EndCase{"library_fails", "12", true, false, 12, TCalcCodeOrigin::Library, 0},
                    EndCase{"no_position_to_take_it", nullptr, false, false, kCalcCodeCalculationError,
                            TCalcCodeOrigin::Driver, 1},
                    EndCase{"cancelled_with_nowhere_to_go", nullptr, false, true, kCalcCodeCancelled,
                            TCalcCodeOrigin::Driver, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace calc_sequence_test
