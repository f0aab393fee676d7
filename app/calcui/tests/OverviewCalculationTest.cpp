// The results overview's own runs: the dialog is blocked while one runs, a second one is refused,
// and its end reaches the main window through OnCalcReady / OnCalcReadyAll; failures show the
// error box like the main window's.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>
#include <cstdlib>

#include "CalcTestPosition.h"
#include "CalcUiTestSupport.h"
#include "OverviewCalculation.h"
#include "ProgressWindow.h"
#include "ResultOverview.h"

namespace overview_calculation_test {

namespace {

// Sets the stand-in's answer for one test.
struct FakeCode {
    explicit FakeCode(const char* code) { setenv("ANKORADE_FAKE_PROFILON_CODE", code, 1); }
    ~FakeCode() { unsetenv("ANKORADE_FAKE_PROFILON_CODE"); }
};

class OverviewRuns : public testing::Test {
  protected:
    void Attach(const std::string& library) {
        FDialog.AttachCalculation(CalculationTestLock(), library, [this](const QString& text) { errors_ << text; });
        FDialog.SetOnCalcReady([this](TfrmResultOverview&) { ++calcReady_; });
        FDialog.SetOnCalcReadyAll([this](TfrmResultOverview&) {
            ++calcReadyAll_;
            resultsSeenByMainWindow_ = fixture_.position->Results().Count();
        });
    }
    bool WaitForEnd() {
        QSignalSpy ended(FDialog.Calculation(), &TOverviewCalculation::CalcReadyAll);
        QSignalSpy single(FDialog.Calculation(), &TOverviewCalculation::CalcReady);
        for (int i = 0; i < 300 && ended.isEmpty() && single.isEmpty(); ++i) ended.wait(100);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !ended.isEmpty() || !single.isEmpty();
    }
    int OpenProgressWindows() const { return FDialog.findChildren<TfrmProgress*>().count(); }

    TfrmResultOverview FDialog;
    TCalcTestPosition fixture_{3000, 10, {kVC3817GUID}};
    QStringList errors_;
    int calcReady_ = 0;
    int calcReadyAll_ = 0;
    int resultsSeenByMainWindow_ = -1;
};

TEST_F(OverviewRuns, AllChannelRunBlocksTheDialogUntilItEnds) {
    Attach(ANKORADE_TEST_PROFILON);
    FDialog.show();
    ASSERT_TRUE(FDialog.StartCalcAll(*fixture_.position));
    EXPECT_FALSE(FDialog.Tree().isEnabled());
    EXPECT_FALSE(FDialog.ContinueButton().isEnabled());
    EXPECT_EQ(OpenProgressWindows(), 1);
    // one run at a time, of either kind
    EXPECT_FALSE(FDialog.StartCalcAll(*fixture_.position));
    EXPECT_FALSE(FDialog.StartCalcSingle(*fixture_.position, 0));

    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(calcReadyAll_, 1);
    EXPECT_EQ(calcReady_, 0);
    EXPECT_TRUE(errors_.isEmpty());
    // the main window is told after the results were taken into the position
    EXPECT_EQ(resultsSeenByMainWindow_, 1);
    EXPECT_GT(fixture_.position->Results().Items(0)->Laststellungslist().Count(), 0);
    EXPECT_TRUE(FDialog.Tree().isEnabled());
    EXPECT_TRUE(FDialog.ContinueButton().isEnabled());
    EXPECT_EQ(OpenProgressWindows(), 0);
}

// A failed all-channel run must say why: an empty list alone would leave the engineer guessing.
TEST_F(OverviewRuns, FailedAllChannelRunShowsTheErrorBox) {
    FakeCode code("4");
    Attach(FakeLibrary());
    ASSERT_TRUE(FDialog.StartCalcAll(*fixture_.position));
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(errors_, QStringList{"Error during calculation: No anchor channel in data base available"});
    EXPECT_EQ(calcReadyAll_, 1);  // the main window then shows the empty list
    EXPECT_EQ(resultsSeenByMainWindow_, 0);
    EXPECT_TRUE(FDialog.Tree().isEnabled());
}

struct SingleCase {
    const char* name;
    const char* code;
    int calcReady;      // OnCalcReady raised
    const char* error;  // error box text, "" for none
};

std::ostream& operator<<(std::ostream& os, const SingleCase& c) { return os << c.name; }

class OverviewSingleRun : public OverviewRuns, public testing::WithParamInterface<SingleCase> {};

TEST_P(OverviewSingleRun, EndsWithOnCalcReadyOrTheErrorBox) {
    const SingleCase& c = GetParam();
    FakeCode code(c.code);
    Attach(FakeLibrary());
    ASSERT_TRUE(FDialog.StartCalcSingle(*fixture_.position, 0));
    EXPECT_FALSE(FDialog.Tree().isEnabled());
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(calcReady_, c.calcReady);
    EXPECT_EQ(calcReadyAll_, 0);
    EXPECT_EQ(errors_, *c.error ? QStringList{c.error} : QStringList{});
    EXPECT_TRUE(FDialog.Tree().isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Codes, OverviewSingleRun,
    testing::Values(SingleCase{"success", "0", 1, ""},
                    // a code without a reason text shows its number
                    SingleCase{"code_without_reason", "11", 0, "Error during calculation: 11"},
                    SingleCase{"bolt_not_in_catalogue", "5", 0,
                               "Error during calculation: No bolt in data base available"}),
    [](const auto& info) { return std::string(info.param.name); });

// The optimisation keeps the dialog disabled between its steps: a bound handler decides.
TEST_F(OverviewRuns, BoundSingleHandlerKeepsTheControlsDisabled) {
    FakeCode code("0");
    Attach(FakeLibrary());
    int handled = 0;
    FDialog.SetSingleCalcHandler([&](int32_t, const QString&) { ++handled; });
    ASSERT_TRUE(FDialog.StartCalcSingle(*fixture_.position, 0));
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(calcReady_, 0);
    EXPECT_FALSE(FDialog.Tree().isEnabled());
}

TEST_F(OverviewRuns, NoRunWithoutABoundCalculationOrWithABadIndex) {
    EXPECT_FALSE(FDialog.StartCalcAll(*fixture_.position));
    Attach(FakeLibrary());
    EXPECT_FALSE(FDialog.StartCalcSingle(*fixture_.position, -2));
    EXPECT_TRUE(FDialog.Tree().isEnabled());
}

}  // namespace

}  // namespace overview_calculation_test
