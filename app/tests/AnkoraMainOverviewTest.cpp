// The results overview as the main window opens it: the bolt button, and the overview's own
// runs reporting back to the main window.

#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeView>
#include <cstdlib>
#include <functional>

#include "BoltChoicePanel.h"
#include "MainWindowResultTestSupport.h"
#include "MainWindowTestSupport.h"
#include "OverviewCalculation.h"
#include "ResultOverview.h"
#include "ResultTreeModel.h"
#include "TextFit.h"
#include "ZorvXPBar.h"

namespace ankora_main_overview_test {

namespace {

class MainWindowOverview : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        TAnkoraMainForm::SetResultOverviewShower([this](TfrmResultOverview& overview) {
            types_.push_back(overview.ErgebnisTyp());
            if (whileShown_) whileShown_(overview);
            rows_.push_back(overview.Model().rowCount());
        });
    }
    void TearDown() override {
        TAnkoraMainForm::SetResultOverviewShower(nullptr);
        TAnkoraMainForm::SetCalcLibraryPath({});
        ::unsetenv("ANKORADE_FAKE_PROFILON_CODE");
        MainWindowTest::TearDown();
    }
    // A European VC 38/17 of 3 m under 10 kN tension; its result not yet calculated.
    TPosition& Position() {
        return MakeEuropeanTensionPosition(*Form().CurrentPosition(), kVC3817GUID);
    }
    QPushButton* BoltButton() { return Form().findChild<QPushButton*>("btnErgebnisSchraubeAnzeige"); }
    static bool WaitForOverviewRun(TfrmResultOverview& overview) {
        return QTest::qWaitFor([&] { return !overview.Calculation()->IsRunning(); }, 30000);
    }

    std::function<void(TfrmResultOverview&)> whileShown_;
    std::vector<TErgebnisTyp> types_;
    std::vector<int> rows_;
};

// The bolt button opens the bolt view, which calculates the channel with its bolt through the
// overview's own run (the main window's runner stays idle); its end refreshes the main window.
TEST_F(MainWindowOverview, BoltButtonOpensTheBoltViewAndCalculatesTheChannelWithItsBolt) {
    ::setenv("ANKORADE_FAKE_PROFILON_CODE", "0", 1);
    TAnkoraMainForm::SetCalcLibraryPath(std::string(ANKORADE_TEST_FAKE_PROFILON_DIR) + "ok/libProfilon.so");
    Position();
    ASSERT_NE(BoltButton(), nullptr);
    ASSERT_TRUE(Form().Bar(TMainBar::xpErgebnis)->Collapsed());
    bool boltPanelShown = false, boltRunStarted = false, mainWindowIdle = false;
    whileShown_ = [&](TfrmResultOverview& overview) {
        boltPanelShown = overview.BoltPanel().isVisibleTo(&overview);
        boltRunStarted = overview.Calculation()->IsRunning();
        mainWindowIdle = !Form().IsCalculating();
        ASSERT_TRUE(WaitForOverviewRun(overview));
    };
    BoltButton()->click();
    EXPECT_EQ(types_, std::vector<TErgebnisTyp>{etSchieneSchraube});
    EXPECT_EQ(Form().ErgebnisTyp(), etSchieneSchraube);
    EXPECT_TRUE(boltPanelShown);
    EXPECT_TRUE(boltRunStarted);
    EXPECT_TRUE(mainWindowIdle);
    EXPECT_TRUE(dialogs_.asked.empty());
    // the bolt run's end: as after any calculation, the result bar opens
    EXPECT_FALSE(Form().Bar(TMainBar::xpErgebnis)->Collapsed());
    EXPECT_TRUE(Form().XPBarAllowCollapse());
}

TEST_F(MainWindowOverview, BoltButtonWithoutAResultForTheChannelOpensNothing) {
    Position().Channel().SetTyp("{another}");
    BoltButton()->click();
    EXPECT_TRUE(types_.empty());
}

// After the overview recalculated every channel the main window fills its list again.
TEST_F(MainWindowOverview, AllChannelRunOfTheOverviewRefillsItsList) {
    TPosition& position = Position();
    Form().Action("actCalc")->setEnabled(false);
    int rowsAfterRun = -1;
    int groupsBefore = -1, groupsAfter = -1;
    whileShown_ = [&](TfrmResultOverview& overview) {
        // the tree keeps the uncalculated channel until the bolt view's own run reports back
        groupsBefore = overview.Model().rowCount(overview.Model().ChannelIndex(0));
        ASSERT_TRUE(WaitForOverviewRun(overview));
        ASSERT_TRUE(overview.StartCalcAll(position));
        ASSERT_TRUE(WaitForOverviewRun(overview));
        rowsAfterRun = overview.Model().rowCount();
        groupsAfter = overview.Model().rowCount(overview.Model().ChannelIndex(0));
    };
    BoltButton()->click();
    EXPECT_TRUE(dialogs_.asked.empty()) << dialogs_.asked.front();
    EXPECT_EQ(rowsAfterRun, 1);
    // before: the uncalculated channel without groups; after: anchors and load points
    EXPECT_EQ(groupsBefore, 0);
    EXPECT_EQ(groupsAfter, 2);
    // the list shows the calculated channel with its groups, and the actions are usable again
    EXPECT_GT(position.Results().Items(0)->Laststellungslist().Count(), 0);
    EXPECT_TRUE(Form().Action("actCalc")->isEnabled());
    EXPECT_TRUE(Form().Action("actPrintPreview")->isEnabled());
    EXPECT_EQ(position.Channel().Typ(), kVC3817GUID);
}

TEST_F(MainWindowOverview, FailedAllChannelRunShowsTheErrorBoxLikeTheMainWindow) {
    ::setenv("ANKORADE_FAKE_PROFILON_CODE", "0", 1);
    TAnkoraMainForm::SetCalcLibraryPath(std::string(ANKORADE_TEST_FAKE_PROFILON_DIR) + "ok/libProfilon.so");
    TPosition& position = Position();
    int rowsAfterRun = -1;
    whileShown_ = [&](TfrmResultOverview& overview) {
        ASSERT_TRUE(WaitForOverviewRun(overview));  // the bolt view's own run
        ::setenv("ANKORADE_FAKE_PROFILON_CODE", "2", 1);
        ASSERT_TRUE(overview.StartCalcAll(position));
        ASSERT_TRUE(WaitForOverviewRun(overview));
        rowsAfterRun = overview.Model().rowCount();
    };
    BoltButton()->click();
    EXPECT_EQ(dialogs_.asked, std::vector<std::string>{
                                  "Error during calculation: The data base VScrews.db could not be found."});
    EXPECT_EQ(rowsAfterRun, 0);
    EXPECT_EQ(position.Results().Count(), 0);
}

// A single-channel run that succeeds opens the result bar, as the main window's own run does.
TEST_F(MainWindowOverview, SingleChannelRunOpensTheResultBar) {
    ::setenv("ANKORADE_FAKE_PROFILON_CODE", "0", 1);
    TAnkoraMainForm::SetCalcLibraryPath(std::string(ANKORADE_TEST_FAKE_PROFILON_DIR) + "ok/libProfilon.so");
    TPosition& position = Position();
    ASSERT_TRUE(Form().Bar(TMainBar::xpErgebnis)->Collapsed());
    whileShown_ = [&](TfrmResultOverview& overview) {
        ASSERT_TRUE(WaitForOverviewRun(overview));  // the bolt view's own run
        Form().Bar(TMainBar::xpErgebnis)->SetCollapsed(true);
        ASSERT_TRUE(overview.StartCalcSingle(position, 0));
        ASSERT_TRUE(WaitForOverviewRun(overview));
    };
    BoltButton()->click();
    EXPECT_TRUE(dialogs_.asked.empty());
    EXPECT_FALSE(Form().Bar(TMainBar::xpErgebnis)->Collapsed());
    EXPECT_TRUE(Form().XPBarAllowCollapse());
}

}  // namespace

namespace {

// The anchor type column shows only with the supervisor channel switch.
TEST_F(MainWindowOverview, AnchorTypeColumnFollowsTheSupervisorSwitch) {
    for (bool on : {false, true}) {
        WriteUserOptions(on ? R"({"Software\\Vandrek\\Supervisor": {"Rails": 1}})" : "{}");
        form_.reset();
        Position();
        int hidden = -1;
        whileShown_ = [&](TfrmResultOverview& overview) { hidden = overview.Tree().isColumnHidden(1); };
        BoltButton()->click();
        EXPECT_EQ(hidden, on ? 0 : 1) << "switch " << on;
    }
}

}  // namespace

namespace {

// Calculate with a local error on every channel opens the overview in error mode, calculates
// nothing, and marks the results; a fixed channel shows its first result alone.
TEST_F(MainWindowOverview, EveryChannelInErrorOpensTheErrorViewWithoutCalculating) {
    for (bool fixed : {false, true}) {
        types_.clear();
        rows_.clear();
        TPosition& position = Position();
        TResult* second = position.Results().NewResult();
        second->SetRailGUID("{another}");
        position.Channel().SetEinzelSchiene(fixed);
        for (int i = 0; i < 2; ++i)
            position.Results().Items(i)->PlausibilityList().NewPlausibility(509, ptLokalError, "");
        Form().CalcExecute();
        EXPECT_FALSE(Form().IsCalculating());
        EXPECT_EQ(types_, std::vector<TErgebnisTyp>{etGlobalError});
        EXPECT_EQ(rows_, std::vector<int>{fixed ? 1 : 2}) << "fixed " << fixed;
        EXPECT_EQ(position.Results().Items(1)->ErrorValue(), 8);
        EXPECT_EQ(position.Results().Items(0)->Laststellungslist().Count(), 0);
    }
}

}  // namespace

namespace {

// In US mode the verification rows carry long formula texts. With every row open, the overview
// grows no further than the screen's free area lets it, stays on the screen with its continue
// button and the bolt view's hints, and wraps the long texts in their rows instead of cutting them.
TEST_F(MainWindowOverview, TheOverviewStaysOnTheScreenAndWrapsLongTexts) {
    WriteUserOptions(R"({"Software\\Vandrek": {"LanguageID": 1033, "Bemessung": 1}})");
    form_.reset();
    TPosition& position = Position();
    position.Einstellungen().SetBemessungsverfahren(pmUSA_imperial);
    Form().show();
    Settle();
    QRect screen, listFrame, boltFrame, continueButton, boltHints;
    int widestText = 0, remarksWidth = 0;
    std::vector<TClippedText> clipped;
    whileShown_ = [&](TfrmResultOverview& overview) {
        overview.show();
        overview.Tree().expandAll();
        Settle();
        screen = overview.screen()->availableGeometry();
        listFrame = overview.frameGeometry();
        remarksWidth = overview.Tree().header()->sectionSize(TResultTreeModel::colBemerkungen);
        const QFontMetrics metrics(overview.Tree().font());
        std::vector<QModelIndex> rows{QModelIndex()};
        while (!rows.empty()) {
            const QModelIndex parent = rows.back();
            rows.pop_back();
            for (int r = 0; r < overview.Model().rowCount(parent); ++r) {
                const QString text =
                    overview.Model().index(r, TResultTreeModel::colBemerkungen, parent).data().toString();
                for (const QString& line : text.split('\n'))
                    widestText = std::max(widestText, metrics.horizontalAdvance(line));
                rows.push_back(overview.Model().index(r, 0, parent));
            }
        }
        clipped = FindClippedTexts(&overview);
        overview.ContinueButton().click();  // on to the bolt view
        ASSERT_TRUE(WaitForOverviewRun(overview));
        Settle();
        boltFrame = overview.frameGeometry();
        continueButton =
            QRect(overview.ContinueButton().mapToGlobal(QPoint(0, 0)), overview.ContinueButton().size());
        QWidget& hints = *overview.BoltPanel().HintBox();
        boltHints = QRect(hints.mapToGlobal(QPoint(0, 0)), hints.size());
        overview.hide();
    };
    Form().Action("actCalc")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Form().Action("actCalc")->isEnabled(); }, 30000));
    ASSERT_TRUE(screen.isValid());
    // The case at hand: a text longer than the remarks column can show on one line.
    EXPECT_GT(widestText, remarksWidth);
    EXPECT_TRUE(screen.contains(listFrame)) << listFrame.right() << " > " << screen.right();
    EXPECT_TRUE(screen.contains(boltFrame)) << boltFrame.right() << " > " << screen.right();
    EXPECT_TRUE(boltFrame.contains(continueButton));
    EXPECT_TRUE(boltFrame.contains(boltHints));
    EXPECT_TRUE(clipped.empty()) << clipped.size() << " texts cut off:\n" << Describe(clipped);
}

}  // namespace

}  // namespace ankora_main_overview_test
