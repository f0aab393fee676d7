// The channel and the concrete panel inside the main window: the load introduction is asked once,
// by the main window, and a refusal leaves the position and the panel as they were.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "ChannelConcretePanels.h"
#include "ChannelConcreteTestSupport.h"
#include "EdgeOptimisationPanel.h"
#include "EingabeBeton.h"
#include "EingabeSchieneSchraube.h"
#include "InputPanels.h"
#include "MainWindowResultTestSupport.h"
#include "MainWindowTestSupport.h"
#include "OverviewCalculation.h"
#include "ResultOverview.h"
#include "TextProvider.h"

namespace channel_concrete_main_window_test {

namespace {

using ChannelConcreteInMainWindow = ChannelConcreteWindowTest;

TEST_F(ChannelConcreteInMainWindow, RefusedLoadIntroductionIsAskedOnceAndChangesNothing) {
    TfrmEingabeSchieneSchraube* panel = ChannelPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->rbLasteinleitungSchiene->isChecked());
    dialogs_.answers = {mrNo};
    panel->rbLasteinleitungBracket->click();
    Settle();  // the change protocol, which asks, runs once the click has ended
    EXPECT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(Form().CurrentPosition()->Geometry().ChannelPosition(), cpWand);
    EXPECT_EQ(Form().CurrentPosition()->Loads().LoadType(), ltSingle);
    EXPECT_TRUE(panel->rbLasteinleitungSchiene->isChecked());
    EXPECT_FALSE(panel->rbLasteinleitungBracket->isChecked());
}

TEST_F(ChannelConcreteInMainWindow, AcceptedLoadIntroductionShowsTheBracketKinds) {
    TfrmEingabeSchieneSchraube* panel = ChannelPanel();
    ASSERT_NE(panel, nullptr);
    dialogs_.answers = {mrYes};
    panel->rbLasteinleitungBracket->click();
    Settle();
    EXPECT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(Form().CurrentPosition()->Geometry().ChannelPosition(), cpTopOfSlabBracket);
    panel = ChannelPanel();
    EXPECT_EQ(panel->cbSchienenPosition->count(), 3);
    EXPECT_EQ(panel->lblSchienenPosition->text().toStdString(), GetRes(1624));
    // The concrete panel now offers the chamfer of the slab edge.
    auto* concrete = dynamic_cast<TfrmEingabeBeton*>(Form().PanelOfBar(TMainBar::xpBeton));
    ASSERT_NE(concrete, nullptr);
    EXPECT_EQ(int(concrete->gpBeton->Row(TfrmEingabeBeton::rowBetonFase).Value),
              DesignedRowHeight(concrete->PixelsPerInch()));
}

struct BracketKindCase {
    const char* name;
    TChannelPosition kind;
    const char* menuEntry;  // the load-introduction entry whose picture the tool bar shows
};

class BracketKindInTheChannelPanel : public ChannelConcreteInMainWindow,
                                     public testing::WithParamInterface<BracketKindCase> {};

// The bracket kind chosen in the channel panel is the load introduction, as the menu's entry is:
// the tool-bar button shows that entry's picture, as it does for a file opened with that kind.
TEST_P(BracketKindInTheChannelPanel, IsShownByTheLoadIntroductionButton) {
    const BracketKindCase& c = GetParam();
    dialogs_.answers = {mrYes};
    ChannelPanel()->rbLasteinleitungBracket->click();
    Settle();
    QComboBox* kinds = ChannelPanel()->cbSchienenPosition;
    const int row = kinds->findData(int(c.kind));
    ASSERT_GE(row, 0);
    kinds->setCurrentIndex(row);  // as the user picks it
    emit kinds->activated(row);
    Settle();
    ASSERT_EQ(Form().CurrentPosition()->Geometry().ChannelPosition(), c.kind);
    EXPECT_EQ(Form().Action("actLasteinleitung")->icon().cacheKey(),
              Form().Action(c.menuEntry)->icon().cacheKey());
}

INSTANTIATE_TEST_SUITE_P(Kinds, BracketKindInTheChannelPanel,
                         testing::Values(BracketKindCase{"user_defined", cpGeneralBracket,
                                                         "actBracketGeneral"},
                                         BracketKindCase{"front_face", cpFrontFaceBracket, "actBracketPi"},
                                         BracketKindCase{"top_of_slab", cpTopOfSlabBracket, "actBracketL"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelConcreteInMainWindow, ClickOnTheChannelInTheDrawingReachesTheChannelPanel) {
    Form().show();
    Settle();
    ASSERT_TRUE(grafik_->clicked);
    grafik_->clicked(101, {});
    Settle();
    EXPECT_FALSE(Form().Bar(TMainBar::xpSchieneSchraube)->Collapsed());
    EXPECT_EQ(QApplication::focusWidget(), ChannelPanel()->cbLaenge);
}

}  // namespace

namespace {

// The edge optimisation of the results overview writes the edge into the position; the concrete
// panel shows each new value at once (the overview is still open), every unit copy of the
// position holds it, and the panel, being up to date, writes nothing stale back when it is left.
class OptimisationInMainWindow : public ChannelConcreteInMainWindow {
  protected:
    void SetUp() override {
        ChannelConcreteInMainWindow::SetUp();
        // The stand-in library turns c1,1 into the utilisation: within the limit from 62 mm.
        ::setenv("ANKORADE_FAKE_EDGE", "c11", 1);
        ::setenv("ANKORADE_FAKE_EDGE_MAP", "61:120;62:90", 1);
        TAnkoraMainForm::SetCalcLibraryPath(std::string(ANKORADE_TEST_FAKE_PROFILON_DIR) +
                                            "edge/libProfilon.so");
    }
    void TearDown() override {
        TAnkoraMainForm::SetResultOverviewShower(nullptr);
        TAnkoraMainForm::SetCalcLibraryPath({});
        ::unsetenv("ANKORADE_FAKE_EDGE");
        ::unsetenv("ANKORADE_FAKE_EDGE_MAP");
        ChannelConcreteInMainWindow::TearDown();
    }
};

TEST_F(OptimisationInMainWindow, TheConcretePanelShowsTheOptimisedEdgeAtOnce) {
    TPosition& position = MakeEuropeanTensionPosition(*Form().CurrentPosition(), kVC3817GUID);
    position.Channel().SetEinzelSchiene(true);
    position.Geometry().SetHasC1_1(true);
    position.Geometry().SetC1_1Schiene(100);
    Change(0);
    Settle();
    auto* concrete = dynamic_cast<TfrmEingabeBeton*>(Form().PanelOfBar(TMainBar::xpBeton));
    ASSERT_NE(concrete, nullptr);
    const QString before = concrete->edtRandabstandc11->text();
    ASSERT_FALSE(before.isEmpty());

    QString during;
    double modelDuring = 0;
    bool optimised = false;
    TAnkoraMainForm::SetResultOverviewShower([&](TfrmResultOverview& overview) {
        QTest::mouseClick(overview.OptimisationPanel().EdgeButton(brC11), Qt::LeftButton);
        optimised = QTest::qWaitFor(
            [&] {
                return !overview.OptimisationPanel().IsRunning() && !overview.Calculation()->IsRunning() &&
                       overview.ContinueButton().isEnabled();
            },
            30000);
        during = concrete->edtRandabstandc11->text();
        modelDuring = position.Geometry().C1_1Schiene();
    });
    Form().Action("actCalc")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Form().Action("actCalc")->isEnabled(); }, 30000));
    ASSERT_TRUE(optimised);
    EXPECT_TRUE(dialogs_.asked.empty()) << dialogs_.asked.front();

    EXPECT_EQ(modelDuring, 62);
    EXPECT_NE(during, before);
    concrete->InitRandabstaende();  // what the panel shows when it reads the position afresh
    EXPECT_EQ(during, concrete->edtRandabstandc11->text());

    // Every unit copy holds the new edge.
    position.Einstellungen().SetBemessungsverfahren(pmUSA_imperial);
    EXPECT_NEAR(position.Geometry().C1_1Schiene(), 62 / 25.4, 1e-9);
    position.Einstellungen().SetBemessungsverfahren(pmUSA_metric);
    EXPECT_EQ(position.Geometry().C1_1Schiene(), 62);
    position.Einstellungen().SetBemessungsverfahren(pmEurope);

    // Leaving the edit (as a click elsewhere, such as on another load introduction, does) writes
    // what it shows: the optimised edge, never the one from before.
    ASSERT_TRUE(concrete->edtRandabstandc11->OnExit);
    concrete->edtRandabstandc11->OnExit(concrete->edtRandabstandc11);
    Settle();
    EXPECT_EQ(position.Geometry().C1_1Schiene(), 62);
}

// A picture of the main window with both panels open, for a person to look at.
TEST_F(ChannelConcreteInMainWindow, WritesAPictureWithBothPanelsOpen) {
    Form().resize(1200, 900);
    Form().show();
    Settle();
    for (TMainBar bar : {TMainBar::xpSchieneSchraube, TMainBar::xpBeton}) {
        Form().Bar(bar)->SetCollapsed(false);
        Settle();
    }
    auto* concrete = dynamic_cast<TfrmEingabeBeton*>(Form().PanelOfBar(TMainBar::xpBeton));
    ASSERT_NE(concrete, nullptr);
    EXPECT_GE(Form().Bar(TMainBar::xpBeton)->ClientHeight(), concrete->GetGridPanelHeight(concrete->gpBeton));
    const QPixmap shot = Form().grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir(ANKORADE_SCREENSHOT_DIR).filePath("app-main-window-channel-concrete.png")));
}

}  // namespace

}  // namespace channel_concrete_main_window_test
