// The worker reports back on the window thread, one run at a time per runner.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <cstdlib>

#include "CalcRunner.h"
#include "CalcTestPosition.h"
#include "CalcUiTestSupport.h"

namespace calc_runner_test {

namespace {

TEST(CalcRunner, RealLibraryResultsArriveOnTheWindowThread) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    TFixedPosition source(fixture.position);
    TCalcRunner runner(CalculationTestLock(), ANKORADE_TEST_PROFILON);
    QSignalSpy finished(&runner, &TCalcRunner::Finished);
    ASSERT_TRUE(runner.Start(source, kCalcAllResults));
    EXPECT_TRUE(runner.IsRunning());
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_EQ(finished.at(0).at(0).toInt(), 0);
    EXPECT_EQ(finished.at(0).at(1).toInt(), kCalcAllResults);
    EXPECT_EQ(finished.at(0).at(2).toString(), QString());
    EXPECT_FALSE(runner.IsRunning());
    // VC 38/17 of 3000 mm: ceil(2950 / 250) + 1 = 13 anchors
    EXPECT_EQ(fixture.position->Results().Items(0)->Ankeranzahl(), 13);
}

TEST(CalcRunner, FailureBringsTheMessageAndAnEmptyList) {
    setenv("ANKORADE_FAKE_PROFILON_CODE", "12", 1);
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    TFixedPosition source(fixture.position);
    TCalcRunner runner(CalculationTestLock(), FakeLibrary("ok"));
    QSignalSpy finished(&runner, &TCalcRunner::Finished);
    ASSERT_TRUE(runner.Start(source, 0));
    ASSERT_TRUE(finished.wait(30000));
    unsetenv("ANKORADE_FAKE_PROFILON_CODE");
    EXPECT_EQ(finished.at(0).at(0).toInt(), 12);
    EXPECT_EQ(finished.at(0).at(1).toInt(), 0);
    EXPECT_TRUE(finished.at(0).at(2).toString().startsWith("Error during calculation: "));
    EXPECT_EQ(fixture.position->Results().Count(), 0);
}

TEST(CalcRunner, SecondStartRefusedWhileRunning) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    TFixedPosition source(fixture.position);
    TCalcRunner runner(CalculationTestLock(), FakeLibrary("ok"));
    QSignalSpy finished(&runner, &TCalcRunner::Finished);
    ASSERT_TRUE(runner.Start(source, kCalcAllResults));
    EXPECT_FALSE(runner.Start(source, kCalcAllResults));
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_TRUE(runner.Start(source, kCalcAllResults));
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_EQ(finished.count(), 2);
}

// A close request during a run waits for it; the late notice of the worker changes nothing,
// not even a run started right after.
TEST(CalcRunner, WaitForFinishHandlesTheRunAtOnce) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    TFixedPosition source(fixture.position);
    TCalcRunner runner(CalculationTestLock(), FakeLibrary("ok"));
    QSignalSpy finished(&runner, &TCalcRunner::Finished);
    ASSERT_TRUE(runner.Start(source, kCalcAllResults));
    runner.WaitForFinish();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(runner.IsRunning());
    ASSERT_TRUE(runner.Start(source, kCalcAllResults));
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_EQ(finished.count(), 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(finished.count(), 2);
}

TEST(CalcRunner, DestroyedDuringARunWaitsAndStaysSilent) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    TFixedPosition source(fixture.position);
    int notices = 0;
    {
        TCalcRunner runner(CalculationTestLock(), FakeLibrary("ok"));
        QObject::connect(&runner, &TCalcRunner::Finished, [&] { ++notices; });
        ASSERT_TRUE(runner.Start(source, kCalcAllResults));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(notices, 0);
}

// A library call that goes on for a while, for the cancelled runs.
class SlowLibrary : public testing::Test {
  protected:
    void SetUp() override { setenv("ANKORADE_FAKE_PROFILON_SLEEP_MS", "300", 1); }
    void TearDown() override { unsetenv("ANKORADE_FAKE_PROFILON_SLEEP_MS"); }
};

// Cancel ends the run at once as a failed run ends (no result of before passes for this run's),
// without a message; the answer that comes later is dropped, and a run started meanwhile waits
// for the library and brings its own answer.
TEST_F(SlowLibrary, CancelEndsTheRunAtOnceAndDropsItsLateAnswer) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    TFixedPosition source(fixture.position);
    TCalcRunner runner(CalculationTestLock(), FakeLibrary("ok"));
    QSignalSpy finished(&runner, &TCalcRunner::Finished);
    ASSERT_TRUE(runner.Start(source, 0));
    runner.Cancel();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), kCalcCodeCancelled);
    EXPECT_EQ(finished.at(0).at(1).toInt(), 0);
    EXPECT_EQ(finished.at(0).at(2).toString(), QString());
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(fixture.position->Results().Count(), 0);

    fixture.position->Results().NewResult()->SetRailGUID(kVC3817GUID);
    ASSERT_TRUE(runner.Start(source, kCalcAllResults));
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_EQ(finished.count(), 2);
    EXPECT_EQ(finished.at(1).at(0).toInt(), 0);
    EXPECT_EQ(fixture.position->Results().Count(), 1) << "the second run's echo, not the first's";
    QTest::qWait(50);
    EXPECT_EQ(finished.count(), 2);
    runner.Cancel();  // nothing is running: nothing happens
    EXPECT_EQ(finished.count(), 2);
}

TEST_F(SlowLibrary, DestroyedRightAfterACancelWaitsForTheLibrary) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    TFixedPosition source(fixture.position);
    int notices = 0;
    {
        TCalcRunner runner(CalculationTestLock(), FakeLibrary("ok"));
        QObject::connect(&runner, &TCalcRunner::Finished, [&] { ++notices; });
        ASSERT_TRUE(runner.Start(source, kCalcAllResults));
        runner.Cancel();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(notices, 1);
}

}  // namespace

}  // namespace calc_runner_test
