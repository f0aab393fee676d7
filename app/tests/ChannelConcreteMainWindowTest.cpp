// The channel and the concrete panel inside the main window: the load introduction is asked once,
// by the main window, and a refusal leaves the position and the panel as they were.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "ChannelConcretePanels.h"
#include "ChannelConcreteTestSupport.h"
#include "CommonFolders.h"
#include "ConstructionSortOrders.h"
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

// The channel panel only shows and sends: what its edits imply (the channel following a new
// material, the anchor count following a free length) is the session's rule, so the program and a
// headless session given the same edits end with the same channel.
struct AgreementCase {
    const char* name;
    std::function<void(TfrmEingabeSchieneSchraube&)> inThePanel;
    std::vector<TSessionEdit> asEdits;
};

class ProgramAndSession : public ChannelConcreteInMainWindow,
                          public testing::WithParamInterface<AgreementCase> {};

// A pick in a list of the channel panel as the user makes it, and the change it runs.
void PickInChannelPanel(TJvComboBox* box, const QString& text) {
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
    for (int k = 0; k < 5; ++k) QApplication::processEvents();
}

TEST_P(ProgramAndSession, EndWithTheSameChannel) {
    const AgreementCase& c = GetParam();
    Form().show();
    QApplication::setActiveWindow(&Form());
    Settle();
    TfrmEingabeSchieneSchraube* panel = ChannelPanel();
    ASSERT_NE(panel, nullptr);
    c.inThePanel(*panel);
    Settle();

    TDesignSession headless;
    headless.LoadCatalogues(GetDataDir());
    headless.CreateProject("New project", 1033);
    headless.FollowProductMode();
    headless.RunChangeProtocol();  // as the window's first activation
    for (const TSessionEdit& edit : c.asEdits) headless.Apply(edit);

    const TChannel& program = Form().CurrentPosition()->Channel();
    const TChannel& session = headless.CurrentPosition()->Channel();
    EXPECT_EQ(program.Material(), session.Material());
    EXPECT_EQ(program.EinzelSchiene(), session.EinzelSchiene());
    EXPECT_EQ(program.Typ(), session.Typ());
    EXPECT_EQ(program.ChannelLength(), session.ChannelLength());
    EXPECT_DOUBLE_EQ(program.Laenge(), session.Laenge());
    EXPECT_EQ(program.Ankeranzahl(), session.Ankeranzahl());
}

// Sample catalogue: VC 38/17 (102) exists in both finishes, VH 40/22 (103) only hot-dip galvanised.
constexpr const char* kVC3817Guid = "{83B21312-1B3E-407C-A61C-C3964840D82C}";
constexpr const char* kVH4022Guid = "{AF163501-1099-588D-8CDE-5A3826F78D49}";

TSessionEdit SingleChannelEdit(const char* guid) {
    return {ciSchiene, [guid](TPosition& p) {
                p.Channel().SetEinzelSchiene(true);
                p.Channel().SetTyp(guid);
            }};
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ProgramAndSession,
    testing::Values(AgreementCase{"stainless_keeps_the_profile",
                                  [](TfrmEingabeSchieneSchraube& p) {
                                      PickInChannelPanel(p.cbSchiene, "VC 38/17-hdg");
                                      PickInChannelPanel(p.cbMaterial, QString::fromStdString(GetRes(1106)));
                                  },
                                  {SingleChannelEdit(kVC3817Guid),
                                   {ciMaterial, [](TPosition& p) { p.Channel().SetMaterial(rmA4); }}}},
                    // 250 mm is a standard length of both profiles: the length list keeps it.
                    AgreementCase{"stainless_without_the_profile_takes_all_channels",
                                  [](TfrmEingabeSchieneSchraube& p) {
                                      PickInChannelPanel(p.cbLaenge, "250 mm");
                                      PickInChannelPanel(p.cbSchiene, "VH 40/22-hdg");
                                      PickInChannelPanel(p.cbMaterial, QString::fromStdString(GetRes(1106)));
                                  },
                                  {{ciLaenge, [](TPosition& p) { p.Channel().SetLaenge(250); }},
                                   SingleChannelEdit(kVH4022Guid),
                                   {ciMaterial, [](TPosition& p) { p.Channel().SetMaterial(rmA4); }}}},
                    AgreementCase{"back_to_steel_takes_the_first_plausible_channel",
                                  [](TfrmEingabeSchieneSchraube& p) {
                                      PickInChannelPanel(p.cbMaterial, QString::fromStdString(GetRes(1106)));
                                      PickInChannelPanel(p.cbMaterial, QString::fromStdString(GetRes(1021)));
                                  },
                                  {{ciMaterial, [](TPosition& p) { p.Channel().SetMaterial(rmA4); }},
                                   {ciMaterial, [](TPosition& p) { p.Channel().SetMaterial(rmSt); }}}},
                    AgreementCase{"a_free_length_counts_its_anchors",
                                  [](TfrmEingabeSchieneSchraube& p) {
                                      PickInChannelPanel(p.cbSchiene, "VC 38/17-hdg");
                                      PickInChannelPanel(p.cbLaengenTyp,
                                                         QString::fromStdString(GetRes(1109)));
                                      p.cbLaenge->setFocus();
                                      p.cbLaenge->setEditText("1000");
                                      QTest::keyClick(p.cbLaenge, Qt::Key_Return);
                                  },
                                  {SingleChannelEdit(kVC3817Guid),
                                   {ciLaengenTyp, [](TPosition& p) { p.Channel().SetChannelLength(clUser); }},
                                   {ciLaenge, [](TPosition& p) { p.Channel().SetLaenge(1000); }}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A switch to a position whose single channel the channel list does not offer: the list falls
// back to all channels while the panels are refilled for the switch. That edit waits its turn, so
// the switch is completed and drawn as a switch, and the fallback is refreshed after it.
TEST_F(ChannelConcreteInMainWindow, AFallbackDuringASwitchWaitsUntilTheSwitchIsComplete) {
    Form().show();
    Settle();
    TPosition* second = Form().Project()->Positions().NewPosition();
    second->Channel().SetEinzelSchiene(true);
    second->Channel().SetTyp("{not-in-the-catalogue}");
    std::vector<int> completed;
    TSessionObserverFunctions observer;
    observer.dataChanged = [&](int item) { completed.push_back(item); };
    Form().Session().AddObserver(&observer);
    calls_.clear();
    ASSERT_TRUE(Form().Session().SelectPosition(second));
    Settle();
    Form().Session().RemoveObserver(&observer);
    EXPECT_EQ(completed, (std::vector<int>{ciPositionSwitched, ciSchiene}));
    EXPECT_FALSE(second->Channel().EinzelSchiene());
    EXPECT_EQ(ChannelPanel()->cbSchiene->currentIndex(), 0);
    EXPECT_NE(std::find(calls_.begin(), calls_.end(), "UpdateGrafikAndResetZoom"), calls_.end());
    EXPECT_EQ(Form().Project()->LastChangedItem(), 0);
}

TEST_F(ChannelConcreteInMainWindow, ClickOnTheChannelInTheDrawingReachesTheChannelPanel) {
    Form().show();
    Settle();
    ASSERT_TRUE(grafik_->clicked);
    grafik_->clicked(soMassSchieneLaenge, {});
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
