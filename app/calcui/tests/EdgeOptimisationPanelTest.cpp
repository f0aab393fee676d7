// The overview's edge optimisation end to end: button, trial runs on a worker against a stand-in
// library that maps c1,1 to a utilisation, the final run over all channels, and calling it off.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "BoltChoicePanel.h"
#include "CalcRunner.h"
#include "CalcTestPosition.h"
#include "CalcUiTestSupport.h"
#include "CommonFolders.h"
#include "EdgeOptimisationPanel.h"
#include "OverviewCalculation.h"
#include "OverviewCatalogues.h"
#include "OverviewPanelTestSupport.h"
#include "PraxorDB.h"
#include "ResultOverview.h"
#include "Results.h"

namespace edge_optimisation_panel_test {

namespace {

// One file per test process: CTest runs the cases side by side.
std::string LogPath() {
    return ::testing::TempDir() + "overview-edge-trials-" + std::to_string(::getpid()) + ".log";
}

std::string Trials() {
    std::ifstream in(LogPath());
    std::string line, all;
    while (std::getline(in, line)) all += (all.empty() ? "" : " ") + line;
    return all;
}

class OverviewOptimisation : public testing::Test {
  protected:
    void SetUp() override {
        setenv("ANKORADE_FAKE_EDGE", "c11", 1);
        // within the limit from 62 mm; the sample channel is plausible from 50 mm
        setenv("ANKORADE_FAKE_EDGE_MAP", "61:120;62:90", 1);
        setenv("ANKORADE_FAKE_EDGE_LOG", LogPath().c_str(), 1);
        std::remove(LogPath().c_str());
        OpenSampleCatalogues(FRails, lengths_, screws_, connections_);
        position_ = NewSampleChannelPosition(project_);
        TGeometry& g = position_->Geometry();
        g.SetBetondicke(300);
        g.SetHasC1_1(true);
        g.SetHasC1_2(false);
        g.SetHasC2_1(false);
        g.SetHasC2_2(false);
        g.SetC1_1Schiene(100);
        position_->Results().Clear();
        TResult* result = position_->Results().NewResult();
        result->SetRailGUID(kVC3817GUID);
        result->SetScrewGUID(kTSXRM10GUID);

        FDialog.SetOnMessage([this](const std::string& text, bool error) {
            messages_.push_back({text, error});
        });
        FDialog.AttachCalculation(FLock, std::string(ANKORADE_TEST_FAKE_PROFILON_DIR) + "edge/libProfilon.so", nullptr);
        FDialog.SetCatalogues({&FRails, &lengths_, &screws_, &connections_});
        FSource.Set(position_);
        FDialog.SetPositionSource(&FSource);
        ASSERT_TRUE(FDialog.StartCalcAll(*position_));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !FDialog.Calculation()->IsRunning(); }, 5000));
        std::remove(LogPath().c_str());
        FDialog.UpdateTree(Source(), kVC3817GUID);
    }
    void TearDown() override {
        unsetenv("ANKORADE_FAKE_EDGE");
        unsetenv("ANKORADE_FAKE_EDGE_MAP");
        unsetenv("ANKORADE_FAKE_EDGE_LOG");
        std::remove(LogPath().c_str());  // the stand-in's log goes with the test
    }
    TResultTreeSource Source() const {
        TResultTreeSource source;
        source.position = position_;
        source.rails = &FRails;
        source.railLengths = &lengths_;
        return source;
    }
    bool Idle() {
        return !FDialog.OptimisationPanel().IsRunning() && !FDialog.Calculation()->IsRunning() &&
               FDialog.ContinueButton().isEnabled();
    }

    std::mutex FLock;
    TDBRailsList FRails;
    TDBRailsLengthlist lengths_;
    TDBScrewslist screws_;
    TDBScrewConnectionlist connections_;
    TProject project_;
    TPosition* position_ = nullptr;
    TFixedPosition FSource;
    TfrmResultOverview FDialog;
    std::vector<std::pair<std::string, bool>> messages_;
};

TEST_F(OverviewOptimisation, LabelsAndButtonsFollowTheEdges) {
    TEdgeOptimisationPanel& panel = FDialog.OptimisationPanel();
    EXPECT_EQ(panel.EdgeLabelWidget(brC11)->text(), "c1,1 = 100 mm");
    EXPECT_TRUE(panel.EdgeButton(brC11)->isEnabled());
    EXPECT_EQ(panel.EdgeLabelWidget(brC12)->text(), "c1,2");
    EXPECT_FALSE(panel.EdgeButton(brC12)->isEnabled());
    EXPECT_FALSE(panel.OptimizeBackButton()->isVisibleTo(&FDialog));
}

TEST_F(OverviewOptimisation, StepsDownToTheSmallestEdgeWithinTheLimitAndRecalculatesAll) {
    TEdgeOptimisationPanel& panel = FDialog.OptimisationPanel();
    QTest::mouseClick(panel.EdgeButton(brC11), Qt::LeftButton);
    EXPECT_FALSE(FDialog.ContinueButton().isEnabled());  // disabled while the trials run
    ASSERT_TRUE(QTest::qWaitFor([this] { return Idle(); }, 20000));
    EXPECT_EQ(Trials(), "50 75 63 57 60 61 62 61 62 all 62");
    EXPECT_EQ(position_->Geometry().C1_1Schiene(), 62);
    EXPECT_EQ(panel.EdgeLabelWidget(brC11)->text(), "c1,1 = 62 mm");
    EXPECT_TRUE(panel.OptimizeBackButton()->isVisibleTo(&FDialog));
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(FDialog.Model().rowCount(), 1);

    // Calling it off brings back the edges the dialog started with and recalculates all channels.
    std::remove(LogPath().c_str());
    QTest::mouseClick(panel.OptimizeBackButton(), Qt::LeftButton);
    EXPECT_FALSE(FDialog.ContinueButton().isEnabled());  // no other change during that run
    ASSERT_TRUE(QTest::qWaitFor([this] { return Idle(); }, 5000));
    EXPECT_EQ(Trials(), "all 100");
    EXPECT_EQ(position_->Geometry().C1_1Schiene(), 100);
    // The run over every channel calculates each with the bolt offered for it.
    EXPECT_EQ(position_->Results().Items(0)->ScrewGUID(), kOfferedForVC3817GUID);
}

// With a fixed channel the optimisation ends with that channel's result alone; the dialog stays in
// the channel list view, where Continue leads on to a filled bolt choice, rather than showing a bolt
// form whose lists were never filled.
TEST_F(OverviewOptimisation, OnAFixedChannelTheDialogStaysInTheOptimisationView) {
    position_->Channel().SetEinzelSchiene(true);
    TEdgeOptimisationPanel& panel = FDialog.OptimisationPanel();
    QTest::mouseClick(panel.EdgeButton(brC11), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Idle(); }, 20000));
    EXPECT_EQ(Trials(), "50 75 63 57 60 61 62 61 62");  // no run over all channels
    EXPECT_EQ(position_->Geometry().C1_1Schiene(), 62);
    EXPECT_TRUE(panel.isVisibleTo(&FDialog));
    EXPECT_FALSE(FDialog.BoltPanel().isVisibleTo(&FDialog));
    EXPECT_EQ(FDialog.ErgebnisTyp(), etSchiene);
    ASSERT_EQ(FDialog.Model().rowCount(), 1);
    EXPECT_EQ(panel.EdgeLabelWidget(brC11)->text(), "c1,1 = 62 mm");
    EXPECT_TRUE(messages_.empty());
}

TEST_F(OverviewOptimisation, FailedTrialStopsWithTheStartEdgeAndTheError) {
    setenv("ANKORADE_FAKE_EDGE_CODE", "16", 1);
    QTest::mouseClick(FDialog.OptimisationPanel().EdgeButton(brC11), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Idle(); }, 5000));
    unsetenv("ANKORADE_FAKE_EDGE_CODE");
    EXPECT_EQ(Trials(), "50");
    EXPECT_EQ(position_->Geometry().C1_1Schiene(), 100);
    EXPECT_EQ(FDialog.Model().rowCount(), 0);  // the failed run left no result to show
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].second);
}

}  // namespace

}  // namespace edge_optimisation_panel_test
