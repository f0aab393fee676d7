// The Calculate command end to end: the session's sequence on the worker, with the real library
// and with a failing stand-in.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QWidget>
#include <cstdlib>

#include "CalcTestPosition.h"
#include "CalcUiTestSupport.h"
#include "CalculateCommand.h"
#include "DesignSession.h"
#include "ProgressWindow.h"
#include "ScopedTempFolder.h"

namespace calculate_command_test {

namespace {

// Each test gets a fresh session holding one position with one result, starts the command on it
// and lets the event loop run until Ended arrives. It then compares what the run left behind: the
// code, the error texts, the result list, the session's pin and the progress windows. These
// windows are counted as children of the test's own window, so one that is still waiting for its
// deferred deletion is counted too.
int OpenProgressWindows(const QWidget& window) { return window.findChildren<TfrmProgress*>().count(); }

// A session whose one position calculates the single channel VC 38/17 of 3000 mm under 10 kN.
class CalculateCommandTest : public ::testing::Test {
  protected:
    // The option paths are set first, so they already point into the test's own folder when the
    // session loads its catalogues and creates the project.
    void SetUp() override {
        ::setenv("ANKORADE_USER_OPTIONS", (folder_.Path() / "user.json").c_str(), 1);
        ::setenv("ANKORADE_MACHINE_OPTIONS", (folder_.Path() / "machine.json").c_str(), 1);
        session_.LoadCatalogues(ANKORADE_TEST_DATA_DIR);
        session_.CreateProject("New project", 1033);
        session_.FollowProductMode();
        session_.Apply({ciBemessungslasten, [](TPosition& p) {
                            p.Channel().SetEinzelSchiene(true);
                            p.Channel().SetTyp(kVC3817GUID);
                            p.Channel().SetChannelLength(clUser);
                            p.Channel().SetLaenge(3000);
                            p.Loads().SetLoadType(ltSingle);
                            p.Loads().SetBemessungslasten(true);
                            // The cast is unchecked and relies on SetLoadType(ltSingle) having
                            // been called above.
                            static_cast<TLoadSingle*>(p.Loads().LoadList())->Load()->SetNdesign(10);
                            p.Geometry().SetBetondicke(300);
                        }});
        // The tests index result 0 directly; a fatal failure here keeps the test body from running
        // on an empty list.
        ASSERT_EQ(Results().Count(), 1);
        // Deliberately not the bolt offered for this channel, so the success test can see that
        // Start replaces it.
        Results().Items(0)->SetScrewGUID(kTSXRM10GUID);
    }
    // Asked from the session on each call, so no test keeps a reference to the list across a run.
    TResultList& Results() { return session_.CurrentPosition()->Results(); }

    // Declared before the session and therefore destroyed after it.
    const TScopedTempFolder folder_{"ankorade-calculate-command-test"};
    TDesignSession session_;
    QWidget window_;
    QStringList errors_;
    TCalculateCommand::THooks Hooks() {
        // The hook writes into the fixture, which outlives the command because each command is
        // local to its test body.
        return {[this](const QString& text) { errors_ << text; }};
    }
};

TEST_F(CalculateCommandTest, SuccessTakesTheAnswerAndClosesTheProgress) {
    TCalculateCommand command(CalculationTestLock(), ANKORADE_TEST_PROFILON, &window_, Hooks());
    std::vector<int32_t> heard;
    TSessionObserverFunctions observer;
    observer.calculationEnded = [&](int32_t code) { heard.push_back(code); };
    session_.AddObserver(&observer);
    QSignalSpy ended(&command, &TCalculateCommand::Ended);
    QSignalSpy succeeded(&command, &TCalculateCommand::Succeeded);
    ASSERT_EQ(command.Start(session_, 100), kSessionCalculationRunning);
    EXPECT_EQ(OpenProgressWindows(window_), 1);
    // Each channel is calculated with the bolt offered for it, not the one written before.
    EXPECT_EQ(Results().Items(0)->ScrewGUID(), kOfferedForVC3817GUID);
    EXPECT_TRUE(session_.RunPinned());
    EXPECT_EQ(command.Start(session_, 100), kSessionCalculationRefused);  // one run at a time
    // wait() counts only a signal emitted while it is waiting, so Ended must come through the
    // event loop and not from within Start.
    ASSERT_TRUE(ended.wait(30000));
    // The observer is a local of this test while the session belongs to the fixture, so it is
    // taken out before it goes out of scope.
    session_.RemoveObserver(&observer);
    EXPECT_EQ(ended.at(0).at(0).toInt(), 0);
    EXPECT_EQ(succeeded.count(), 1);
    EXPECT_EQ(heard, std::vector<int32_t>{0});
    EXPECT_TRUE(errors_.isEmpty());
    EXPECT_FALSE(session_.RunPinned());
    // A widget given to deleteLater remains a child until its DeferredDelete event is handled;
    // this delivers those events before the count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenProgressWindows(window_), 0);
    // 10 kN on a VC 38/17 stays below 100 %, so it governs; of 3000 mm: ceil(2950 / 250) + 1 = 13
    // anchors
    EXPECT_EQ(session_.CurrentPosition()->Channel().Typ(), kVC3817GUID);
    ASSERT_EQ(Results().Count(), 1);
    // 2950 / 250 = 11.8, rounded up to 12 spacings, which need 13 anchors.
    EXPECT_EQ(Results().Items(0)->Ankeranzahl(), 13);
}

TEST_F(CalculateCommandTest, FailureShowsTheErrorBoxAndEmptiesTheList) {
    setenv("ANKORADE_FAKE_PROFILON_CODE", "1", 1);
    TCalculateCommand command(CalculationTestLock(), FakeLibrary(), &window_, Hooks());
    QSignalSpy ended(&command, &TCalculateCommand::Ended);
    QSignalSpy succeeded(&command, &TCalculateCommand::Succeeded);
    ASSERT_EQ(command.Start(session_, 100), kSessionCalculationRunning);
    ASSERT_TRUE(ended.wait(30000));
    unsetenv("ANKORADE_FAKE_PROFILON_CODE");
    EXPECT_EQ(ended.at(0).at(0).toInt(), 1);
    EXPECT_EQ(succeeded.count(), 0);
    EXPECT_EQ(errors_, QStringList{"Error during calculation: The data base VRAILS.db could not be found."});
    EXPECT_EQ(Results().Count(), 0);
    EXPECT_FALSE(session_.RunPinned());
}

TEST_F(CalculateCommandTest, NothingStartsWhenEveryChannelHasALocalError) {
    TCalculateCommand command(CalculationTestLock(), ANKORADE_TEST_PROFILON, &window_, Hooks());
    // The position's only result gets the error, which leaves no channel to run.
    Results().Items(0)->PlausibilityList().NewPlausibility(509, ptLokalError, "");
    EXPECT_EQ(command.Start(session_, 100), kSessionNothingToCalculate);
    EXPECT_FALSE(command.IsRunning());
    EXPECT_FALSE(session_.RunPinned());
    // No deferred deletions are delivered first, so a window opened and then given to deleteLater
    // would still be counted here.
    EXPECT_EQ(OpenProgressWindows(window_), 0);
    EXPECT_EQ(Results().Items(0)->ErrorValue(), 8);
}

// The progress window's Cancel: the run ends as a failed one, without the error box, and the
// window goes.
TEST_F(CalculateCommandTest, CancelInTheProgressWindowEndsTheRunWithoutABox) {
    // The delay keeps the run busy long enough for the click to reach it before it finishes by
    // itself.
    setenv("ANKORADE_FAKE_PROFILON_SLEEP_MS", "300", 1);
    TCalculateCommand command(CalculationTestLock(), FakeLibrary(), &window_, Hooks());
    QSignalSpy ended(&command, &TCalculateCommand::Ended);
    ASSERT_EQ(command.Start(session_, 100), kSessionCalculationRunning);
    EXPECT_TRUE(session_.RunPinned());
    const QList<TfrmProgress*> progress = window_.findChildren<TfrmProgress*>();
    ASSERT_EQ(progress.size(), 1);
    ASSERT_NE(progress.front()->CancelButton(), nullptr);
    progress.front()->CancelButton()->click();
    ASSERT_TRUE(ended.wait(5000));
    unsetenv("ANKORADE_FAKE_PROFILON_SLEEP_MS");
    EXPECT_EQ(ended.at(0).at(0).toInt(), kCalcCodeCancelled);
    EXPECT_FALSE(command.IsRunning());
    EXPECT_TRUE(errors_.isEmpty());
    EXPECT_FALSE(session_.RunPinned());
    // A cancelled run empties the list just as a failed one does.
    EXPECT_EQ(Results().Count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenProgressWindows(window_), 0);
}

}  // namespace

}  // namespace calculate_command_test
