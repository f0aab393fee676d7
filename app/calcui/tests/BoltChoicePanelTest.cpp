// The overview's bolt view on the sample catalogue with the real calculation library: continue
// leads from the channel list to the bolt lists, and every choice writes a bolt and calculates.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "BoltChoicePanel.h"
#include "CalcRunner.h"
#include "OverviewCalculation.h"
#include "CalcTestPosition.h"
#include "CommonFolders.h"
#include "GetResources.h"
#include "OverviewCatalogues.h"
#include "OverviewPanelTestSupport.h"
#include "PraxorDB.h"
#include "ResultOverview.h"
#include "Results.h"

namespace bolt_choice_panel_test {

namespace {

// Gives each test a dialog that already shows the results of one channel, with messages and
// finished runs recorded for checking.
class OverviewBolts : public testing::Test {
  protected:
    void SetUp() override {
        OpenSampleCatalogues(FRails, lengths_, screws_, connections_);
        position_ = NewSampleChannelPosition(project_);
        position_->Geometry().SetBetondicke(300);
        // Leaves exactly one result, so Items(0) in the tests is the VC 38/17 channel.
        position_->Results().Clear();
        position_->Results().NewResult()->SetRailGUID(kVC3817GUID);
        // Holds pointers to the fixture's own lists, which must therefore outlive the dialog that
        // receives them.
        const TOverviewCatalogues catalogues{&FRails, &lengths_, &screws_, &connections_};
        // Checks the result before the tree is built from it further down.
        CatalogueOptimisationChecks(catalogues).checkAll(*position_);

        FDialog.SetOnMessage([this](const std::string& text, bool) { messages_.push_back(text); });
        FDialog.SetOnCalcReady([this](TfrmResultOverview&) { ++calcReady_; });
        FDialog.AttachCalculation(FLock, ANKORADE_TEST_PROFILON, nullptr);
        FDialog.SetCatalogues(catalogues);
        FSource.Set(position_);
        FDialog.SetPositionSource(&FSource);
        FDialog.SetErgebnisTyp(etSchiene);
        FDialog.SetCanCalc(true);
        TResultTreeSource source;
        source.position = position_;
        source.rails = &FRails;
        source.railLengths = &lengths_;
        // Comes last, when the catalogues, position source and result type it may need are in
        // place.
        FDialog.UpdateTree(source, kVC3817GUID);
    }
    // Looks at the button as well as the runner, so that a wait ends only when the dialog is
    // usable again and not merely when the calculation has stopped.
    bool Idle() { return !FDialog.Calculation()->IsRunning() && FDialog.ContinueButton().isEnabled(); }

    std::mutex FLock;
    TDBRailsList FRails;
    TDBRailsLengthlist lengths_;
    TDBScrewslist screws_;
    TDBScrewConnectionlist connections_;
    TProject project_;
    TPosition* position_ = nullptr;
    TFixedPosition FSource;
    // Declared after the lock, catalogues, project and source it works with, so it is destroyed
    // before them.
    TfrmResultOverview FDialog;
    std::vector<std::string> messages_;
    int calcReady_ = 0;
};

TEST_F(OverviewBolts, ContinueWritesTheChosenBoltAndCalculatesWithIt) {
    QTest::mouseClick(&FDialog.ContinueButton(), Qt::LeftButton);
    // The switch to the bolt view happens within the click itself; only the calculation needs the
    // event loop, hence the wait that follows.
    EXPECT_EQ(FDialog.ErgebnisTyp(), etSchieneSchraube);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Idle(); }, 10000));
    TBoltChoicePanel& panel = FDialog.BoltPanel();
    // This test never shows the dialog, so isVisible() would be false; isVisibleTo() asks whether
    // the panel would appear with it.
    EXPECT_TRUE(panel.isVisibleTo(&FDialog));
    // The channel's default size for a 38 mm profile is M12; its stock grades and lengths follow.
    EXPECT_EQ(panel.Diameters()->currentText(), "M12");
    EXPECT_EQ(panel.Grades()->currentText(), "hdg 4.6");
    EXPECT_EQ(panel.Lengths()->currentText(), "40 mm");
    EXPECT_EQ(position_->Channel().Screw(), "{3F4AAA1D-DD4F-53A6-9D82-B3D86D997FA6}");
    // The chosen bolt has to reach both the channel and its result.
    EXPECT_EQ(position_->Results().Items(0)->ScrewGUID(), position_->Channel().Screw());
    EXPECT_FALSE(panel.BoltLabel()->text().isEmpty());
    EXPECT_EQ(panel.AvailabilityLabel()->text(), "standard");
    // One click on continue means one finished run; the change of grade below brings the count to
    // 2.
    EXPECT_EQ(calcReady_, 1);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(FDialog.Model().rowCount(), 1);
    // Load positions in the result show that the library's answer was written back.
    EXPECT_GT(position_->Results().Items(0)->Laststellungslist().Count(), 0);

    // Another grade writes that bolt and calculates again.
    const int grade = panel.Grades()->findText("hdg 8.8");
    // findText returns -1 for a missing entry, and selecting that would clear the list's choice.
    ASSERT_GE(grade, 0);
    panel.Grades()->setCurrentIndex(grade);
    // Setting the index from code does not emit activated, which Qt reserves for a choice by the
    // user, so the test emits it.
    emit panel.Grades()->activated(grade);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Idle(); }, 10000));
    EXPECT_EQ(position_->Channel().Screw(), "{CF19F143-440C-551B-98B6-06131127CFDD}");
    EXPECT_EQ(calcReady_, 2);
    EXPECT_FALSE(FDialog.HintLabel().isVisibleTo(&FDialog));  // galvanised bolt, no corrosion hint

    // Reopening the bolt view starts from the bolt now in the position.
    FDialog.ShowBoltView();
    EXPECT_EQ(panel.Diameters()->currentText(), "M12");
    EXPECT_EQ(panel.Grades()->currentText(), "hdg 8.8");
    EXPECT_EQ(panel.Lengths()->currentText(), "40 mm");
    // The lists are checked before this wait and the position after it, so the bolt must also
    // survive any run started by reopening.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Idle(); }, 10000));
    EXPECT_EQ(position_->Channel().Screw(), "{CF19F143-440C-551B-98B6-06131127CFDD}");
}

TEST_F(OverviewBolts, EnterInAListMovesOnAndIsSwallowed) {
    QTest::mouseClick(&FDialog.ContinueButton(), Qt::LeftButton);
    // A disabled list cannot take the focus, so the run has to be over first.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Idle(); }, 10000));
    FDialog.show();
    FDialog.activateWindow();
    // Keyboard focus needs an active window, which is why this test shows the dialog.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&FDialog));
    QComboBox* grades = FDialog.BoltPanel().Grades();
    grades->setFocus();
    // Without this check, the later test for lost focus would pass even if the list had never had
    // it.
    ASSERT_TRUE(grades->hasFocus());
    QTest::keyClick(grades, Qt::Key_Return);
    EXPECT_FALSE(grades->hasFocus());
    EXPECT_TRUE(FDialog.isVisible());  // the key did not reach the dialog
}

}  // namespace

}  // namespace bolt_choice_panel_test
