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

namespace {

class OverviewBolts : public testing::Test {
  protected:
    void SetUp() override {
        OpenSampleCatalogues(rails_, lengths_, screws_, connections_);
        position_ = NewSampleChannelPosition(project_);
        position_->Geometry().SetBetondicke(300);
        position_->Results().Clear();
        position_->Results().NewResult()->SetRailGUID(kVC3817GUID);
        const TOverviewCatalogues catalogues{&rails_, &lengths_, &screws_, &connections_};
        CatalogueOptimisationChecks(catalogues).checkAll(*position_);

        dialog_.SetOnMessage([this](const std::string& text, bool) { messages_.push_back(text); });
        dialog_.SetOnCalcReady([this](TfrmResultOverview&) { ++calcReady_; });
        dialog_.AttachCalculation(lock_, ANKORADE_TEST_PROFILON, nullptr);
        dialog_.SetCatalogues(catalogues);
        source_.Set(position_);
        dialog_.SetPositionSource(&source_);
        dialog_.SetErgebnisTyp(etSchiene);
        dialog_.SetCanCalc(true);
        TResultTreeSource source;
        source.position = position_;
        source.rails = &rails_;
        source.railLengths = &lengths_;
        dialog_.UpdateTree(source, kVC3817GUID);
    }
    bool Idle() { return !dialog_.Calculation()->IsRunning() && dialog_.ContinueButton().isEnabled(); }

    std::mutex lock_;
    TDBRailsList rails_;
    TDBRailsLengthlist lengths_;
    TDBScrewslist screws_;
    TDBScrewConnectionlist connections_;
    TProject project_;
    TPosition* position_ = nullptr;
    TFixedPosition source_;
    TfrmResultOverview dialog_;
    std::vector<std::string> messages_;
    int calcReady_ = 0;
};

TEST_F(OverviewBolts, ContinueWritesTheChosenBoltAndCalculatesWithIt) {
    QTest::mouseClick(&dialog_.ContinueButton(), Qt::LeftButton);
    EXPECT_EQ(dialog_.ErgebnisTyp(), etSchieneSchraube);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Idle(); }, 10000));
    TBoltChoicePanel& panel = dialog_.BoltPanel();
    EXPECT_TRUE(panel.isVisibleTo(&dialog_));
    // The channel's default size for a 38 mm profile is M12; its stock grades and lengths follow.
    EXPECT_EQ(panel.Diameters()->currentText(), "M12");
    EXPECT_EQ(panel.Grades()->currentText(), "hdg 4.6");
    EXPECT_EQ(panel.Lengths()->currentText(), "40 mm");
    EXPECT_EQ(position_->Channel().Screw(), "{3F4AAA1D-DD4F-53A6-9D82-B3D86D997FA6}");
    EXPECT_EQ(position_->Results().Items(0)->ScrewGUID(), position_->Channel().Screw());
    EXPECT_FALSE(panel.BoltLabel()->text().isEmpty());
    EXPECT_EQ(panel.AvailabilityLabel()->text(), "standard");
    EXPECT_EQ(calcReady_, 1);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(dialog_.Model().rowCount(), 1);
    EXPECT_GT(position_->Results().Items(0)->Laststellungslist().Count(), 0);

    // Another grade writes that bolt and calculates again.
    const int grade = panel.Grades()->findText("hdg 8.8");
    ASSERT_GE(grade, 0);
    panel.Grades()->setCurrentIndex(grade);
    emit panel.Grades()->activated(grade);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Idle(); }, 10000));
    EXPECT_EQ(position_->Channel().Screw(), "{CF19F143-440C-551B-98B6-06131127CFDD}");
    EXPECT_EQ(calcReady_, 2);
    EXPECT_FALSE(dialog_.HintLabel().isVisibleTo(&dialog_));  // galvanised bolt, no corrosion hint

    // Reopening the bolt view starts from the bolt now in the position.
    dialog_.ShowBoltView();
    EXPECT_EQ(panel.Diameters()->currentText(), "M12");
    EXPECT_EQ(panel.Grades()->currentText(), "hdg 8.8");
    EXPECT_EQ(panel.Lengths()->currentText(), "40 mm");
    ASSERT_TRUE(QTest::qWaitFor([this] { return Idle(); }, 10000));
    EXPECT_EQ(position_->Channel().Screw(), "{CF19F143-440C-551B-98B6-06131127CFDD}");
}

TEST_F(OverviewBolts, EnterInAListMovesOnAndIsSwallowed) {
    QTest::mouseClick(&dialog_.ContinueButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Idle(); }, 10000));
    dialog_.show();
    dialog_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
    QComboBox* grades = dialog_.BoltPanel().Grades();
    grades->setFocus();
    ASSERT_TRUE(grades->hasFocus());
    QTest::keyClick(grades, Qt::Key_Return);
    EXPECT_FALSE(grades->hasFocus());
    EXPECT_TRUE(dialog_.isVisible());  // the key did not reach the dialog
}

}  // namespace
