// The Calculate command end to end with the real library and with a failing stand-in.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QWidget>
#include <cstdlib>
#include <vector>

#include "CalcTestPosition.h"
#include "CalculateCommand.h"
#include "GoverningRail.h"
#include "ProgressWindow.h"

namespace {

std::mutex& TestLock() {
    static std::mutex lock;
    return lock;
}

// The finish hook stands in for the session's finishing step on the fixture's position: it sees
// the run's results and chooses the governing channel from them at 100 %.
struct Recorded {
    QStringList errors;
    int plausibilityChecks = 0;
    std::vector<bool> keepChannel;
    TPosition* position = nullptr;
    TCalculateCommand::THooks Hooks() {
        return {[this](const QString& text) { errors << text; }, [this](bool keep) {
                    ++plausibilityChecks;
                    keepChannel.push_back(keep);
                    if (position && !keep)
                        position->Channel().SetTyp(GoverningRailGUID(*position, position->Channel().Typ(), 100));
                }};
    }
};

int OpenProgressWindows(const QWidget& window) { return window.findChildren<TfrmProgress*>().count(); }

TEST(CalculateCommand, SuccessChoosesTheGoverningChannelAndClosesTheProgress) {
    QWidget window;
    Recorded recorded;
    TCalculateCommand command(TestLock(), ANKORADE_TEST_PROFILON, &window, recorded.Hooks());
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    TFixedPosition source(fixture.position);
    fixture.position->Channel().SetTyp("{previous}");
    recorded.position = fixture.position;
    QSignalSpy ended(&command, &TCalculateCommand::Ended);
    QSignalSpy succeeded(&command, &TCalculateCommand::Succeeded);
    ASSERT_TRUE(command.Start(source));
    EXPECT_EQ(OpenProgressWindows(window), 1);
    EXPECT_TRUE(fixture.position->Results().Items(0)->ScrewGUID().empty());  // bolts are chosen afresh
    EXPECT_FALSE(command.Start(source));  // one run at a time
    ASSERT_TRUE(ended.wait(30000));
    EXPECT_EQ(ended.at(0).at(0).toInt(), 0);
    EXPECT_EQ(succeeded.count(), 1);
    EXPECT_TRUE(recorded.errors.isEmpty());
    EXPECT_EQ(recorded.plausibilityChecks, 1);
    EXPECT_EQ(recorded.keepChannel, std::vector<bool>{false});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenProgressWindows(window), 0);
    // 10 kN on a VC 38/17 stays below 100 %, so it governs
    EXPECT_EQ(fixture.position->Channel().Typ(), kVC3817GUID);
}

TEST(CalculateCommand, FailureShowsTheErrorBoxAndEmptiesTheList) {
    setenv("ANKORADE_FAKE_PROFILON_CODE", "1", 1);
    QWidget window;
    Recorded recorded;
    TCalculateCommand command(TestLock(), std::string(ANKORADE_TEST_FAKE_PROFILON_DIR) + "ok/libProfilon.so", &window,
                              recorded.Hooks());
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    TFixedPosition source(fixture.position);
    QSignalSpy ended(&command, &TCalculateCommand::Ended);
    QSignalSpy succeeded(&command, &TCalculateCommand::Succeeded);
    ASSERT_TRUE(command.Start(source));
    ASSERT_TRUE(ended.wait(30000));
    unsetenv("ANKORADE_FAKE_PROFILON_CODE");
    EXPECT_EQ(ended.at(0).at(0).toInt(), 1);
    EXPECT_EQ(succeeded.count(), 0);
    EXPECT_EQ(recorded.errors, QStringList{"Error during calculation: The data base VRAILS.db could not be found."});
    EXPECT_EQ(recorded.plausibilityChecks, 0);
    EXPECT_EQ(fixture.position->Results().Count(), 0);
}

TEST(CalculateCommand, NothingStartsWhenEveryChannelHasALocalError) {
    QWidget window;
    Recorded recorded;
    TCalculateCommand command(TestLock(), ANKORADE_TEST_PROFILON, &window, recorded.Hooks());
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    TFixedPosition source(fixture.position);
    fixture.position->Results().Items(0)->PlausibilityList().NewPlausibility(509, ptLokalError, "");
    EXPECT_FALSE(command.Start(source));
    EXPECT_FALSE(command.IsRunning());
    EXPECT_EQ(OpenProgressWindows(window), 0);
    EXPECT_EQ(fixture.position->Results().Items(0)->ErrorValue(), 8);
}

// The progress window's Cancel: the run ends as a failed one, without the error box, and the
// window goes.
TEST(CalculateCommand, CancelInTheProgressWindowEndsTheRunWithoutABox) {
    setenv("ANKORADE_FAKE_PROFILON_SLEEP_MS", "300", 1);
    QWidget window;
    Recorded recorded;
    std::vector<bool> pins;
    TCalculateCommand::THooks hooks = recorded.Hooks();
    hooks.pin = [&](bool running) { pins.push_back(running); };
    TCalculateCommand command(TestLock(), std::string(ANKORADE_TEST_FAKE_PROFILON_DIR) + "ok/libProfilon.so",
                              &window, std::move(hooks));
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    TFixedPosition source(fixture.position);
    QSignalSpy ended(&command, &TCalculateCommand::Ended);
    ASSERT_TRUE(command.Start(source));
    const QList<TfrmProgress*> progress = window.findChildren<TfrmProgress*>();
    ASSERT_EQ(progress.size(), 1);
    ASSERT_NE(progress.front()->CancelButton(), nullptr);
    progress.front()->CancelButton()->click();
    ASSERT_TRUE(ended.wait(5000));
    unsetenv("ANKORADE_FAKE_PROFILON_SLEEP_MS");
    EXPECT_EQ(ended.at(0).at(0).toInt(), kCalcCodeCancelled);
    EXPECT_FALSE(command.IsRunning());
    EXPECT_TRUE(recorded.errors.isEmpty());
    EXPECT_EQ(recorded.plausibilityChecks, 0);
    EXPECT_EQ(pins, (std::vector<bool>{true, false}));
    EXPECT_EQ(fixture.position->Results().Count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenProgressWindows(window), 0);
}

}  // namespace
