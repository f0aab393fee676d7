// The main window's Calculate command end to end with the real channel calculation library.

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

#include <cstdlib>

#include "MainWindowResultTestSupport.h"
#include "MainWindowTestSupport.h"
#include "ResultOverview.h"

namespace {

// Each test triggers Calculate on a position with one uncalculated result row and waits for the
// run to end; overviews the window wants to show go to a recorder, so a test can tell how many
// came, of which type and with how many rows.
class MainWindowCalculate : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The shower belongs to the form class, not to one window, and the lambda holds this
        // fixture, so TearDown has to take it out again.
        TAnkoraMainForm::SetResultOverviewShower([this](TfrmResultOverview& overview) {
            overviewTypes_.push_back(overview.ErgebnisTyp());
            overviewRows_.push_back(overview.Model().rowCount());
        });
    }
    void TearDown() override {
        TAnkoraMainForm::SetResultOverviewShower(nullptr);
        MainWindowTest::TearDown();
    }
    // A European VC 38/17 of 3 m under 10 kN tension, the only candidate channel.
    TPosition& EuropeanPosition() {
        // The placeholder differs from the GUID of the result row, so a test can see that the run
        // itself set the channel.
        return MakeEuropeanTensionPosition(*Form().CurrentPosition(), "{previous}");
    }
    bool WaitForRunEnd() {
        // Processes events while waiting and gives up with false after 30 seconds; called before
        // the trigger, it would return at once.
        return QTest::qWaitFor([this] { return Form().Action("actCalc")->isEnabled(); }, 30000);
    }

    std::vector<TErgebnisTyp> overviewTypes_;
    std::vector<int> overviewRows_;
};

TEST_F(MainWindowCalculate, SuccessOpensResultBarAndOverviewAndReenablesActions) {
    TPosition& position = EuropeanPosition();
    // Switched off by hand, so that finding it enabled later shows that the run's end did it.
    Form().Action("actPrintPreview")->setEnabled(false);
    Form().Action("actCalc")->trigger();
    EXPECT_FALSE(Form().Action("actCalc")->isEnabled());  // one run at a time
    EXPECT_TRUE(Form().IsCalculating());
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_FALSE(Form().IsCalculating());
    EXPECT_TRUE(Form().Action("actPrintPreview")->isEnabled());
    EXPECT_TRUE(dialogs_.asked.empty()) << dialogs_.asked.front();
    ASSERT_EQ(position.Results().Count(), 1);
    EXPECT_GT(position.Results().Items(0)->Laststellungslist().Count(), 0);
    // 10 kN on a VC 38/17 stays below 100 %, so it governs and becomes the channel
    EXPECT_EQ(position.Channel().Typ(), kVC3817GUID);
    EXPECT_FALSE(Form().Bar(TMainBar::xpErgebnis)->Collapsed());
    EXPECT_EQ(overviewTypes_, std::vector<TErgebnisTyp>{etSchiene});
    EXPECT_EQ(overviewRows_, std::vector<int>{1});
}

TEST_F(MainWindowCalculate, CloseDuringRunWaitsKeepsResultsAndOpensNoOverview) {
    TPosition& position = EuropeanPosition();
    dialogs_.answers = {mrNo};  // do not save
    Form().Action("actCalc")->trigger();
    ASSERT_TRUE(Form().IsCalculating());
    Form().close();
    // Checked without another wait: close() itself must have outlasted the run.
    EXPECT_FALSE(Form().IsCalculating());
    EXPECT_TRUE(Form().Action("actCalc")->isEnabled());
    EXPECT_GT(position.Results().Items(0)->Laststellungslist().Count(), 0);
    EXPECT_TRUE(overviewTypes_.empty());
}

TEST_F(MainWindowCalculate, LibraryErrorShowsTheErrorBoxAndReenablesActions) {
    ::setenv("ANKORADE_FAKE_PROFILON_CODE", "1", 1);
    TAnkoraMainForm::SetCalcLibraryPath(std::string(ANKORADE_TEST_FAKE_PROFILON_DIR) + "ok/libProfilon.so");
    TPosition& position = EuropeanPosition();
    Form().Action("actCalc")->trigger();
    const bool ended = WaitForRunEnd();
    // Library path and environment variable outlive this test, so both are reset before the
    // assertion that may leave it early.
    TAnkoraMainForm::SetCalcLibraryPath({});
    ::unsetenv("ANKORADE_FAKE_PROFILON_CODE");
    ASSERT_TRUE(ended);
    EXPECT_EQ(dialogs_.asked,
              std::vector<std::string>{"Error during calculation: The data base VRAILS.db could not be found."});
    // The row the position started with is gone too: a failed run leaves no results.
    EXPECT_EQ(position.Results().Count(), 0);
    EXPECT_TRUE(Form().Bar(TMainBar::xpErgebnis)->Collapsed());
    EXPECT_TRUE(overviewTypes_.empty());
    EXPECT_TRUE(Form().Action("actPrintPreview")->isEnabled());
}

}  // namespace
