// The change handler: special ids, the panel fan-out, candidate channels, the plausibility hint,
// the current channel and the drawing queue.
#include <QAction>
#include <QTextEdit>

#include "ChangeItems.h"
#include "DesignSession.h"
#include "InputPanels.h"
#include "MainWindowTestSupport.h"
#include "MemoryStream.h"
#include "RecordingPanels.h"

namespace change_protocol_test {

namespace {

// The recording log and its refuseKind hold panel kinds as plain integers.
int K(TInputPanelKind kind) { return static_cast<int>(kind); }

}  // namespace

class ChangeProtocol : public MainWindowTest {
  protected:
    // Records what the input panels are told and can make one kind refuse a change. As a member it
    // is constructed before any test body runs, so it is in place before a body first asks for the
    // window.
    RecordingPanels panels_;
};

TEST_F(ChangeProtocol, TheFirstActivationRefreshesEverythingAndTheDrawingRebuildsLater) {
    TAnkoraMainForm& form = Form();
    form.show();
    Settle();
    const TPosition& position = *form.CurrentPosition();
    // More than one result means the candidate channels were listed, and the check below finds the
    // position's own channel among them: an id of 0 or more is a hit.
    EXPECT_GT(position.Results().Count(), 1);
    EXPECT_EQ(position.Results().GetResultIDByChannelGUID(position.Channel().Typ()) >= 0, true);
    EXPECT_EQ(form.Project()->LastChangedItem(), 0);
    // Only the last drawing call is fixed here: the full rebuild comes after whatever else the
    // first activation draws.
    EXPECT_EQ(calls_.back(), "UpdateGrafikAndResetZoom");
    EXPECT_FALSE(form.Action("actPrintPreview")->isEnabled());
    // The first refresh runs through the change handler but is no edit, so the title has no mark.
    EXPECT_FALSE(form.windowTitle().endsWith("*"));
}

TEST_F(ChangeProtocol, PanelsAreToldInTheFixedOrder) {
    // Called for its side effect: the window has to be up first, so that anything its start logs
    // is cleared on the next line and not counted with the change.
    Form();
    panels_.log.calls.clear();
    Change(ciNormalbeton);
    // A change of the concrete still goes to all nine panels, not just to the concrete panel. The
    // channel panel hears it first and the seismic panel last; SchieneDirekt is the load panel of
    // a directly loaded channel.
    const std::vector<int> expected{K(TInputPanelKind::SchieneSchraube),  K(TInputPanelKind::Beton),
                                    K(TInputPanelKind::BewehrungFlaeche), K(TInputPanelKind::BewehrungZug),
                                    K(TInputPanelKind::BewehrungQuer),    K(TInputPanelKind::ProjektAnzeige),
                                    K(TInputPanelKind::Projekt),          K(TInputPanelKind::SchieneDirekt),
                                    K(TInputPanelKind::Seismic)};
    EXPECT_EQ(panels_.KindsOf("NotifyChange"), expected);
    // Each is handed the item; none reads it from the project.
    EXPECT_EQ(panels_.log.items, std::vector<int>(9, ciNormalbeton));
    EXPECT_EQ(Form().Project()->LastChangedItem(), 0);
}

// The drawing puts the result view away as soon as a change is applied, before any panel hears of
// it.
TEST_F(ChangeProtocol, TheResultDrawingGoesBeforeAnyPanelHearsTheChange) {
    TAnkoraMainForm& form = Form();
    // Sets up the state of a shown result by hand, so that no calculation is needed: the drawing
    // shows results and the preview is enabled.
    grafik_->ergebnis = true;
    form.Action("actPrintPreview")->setEnabled(true);
    std::vector<bool> shownToPanels;
    // Samples the drawing at the moment each panel is notified. Checking the flag only after the
    // change could not tell whether it fell before or after the panels heard.
    panels_.log.onNotify = [&] { shownToPanels.push_back(grafik_->ergebnis); };
    Change(ciNormalbeton);
    EXPECT_FALSE(grafik_->ergebnis);
    // Nine entries, one for each notified panel. A single true would mean that a panel was told
    // while the old results were still shown.
    EXPECT_EQ(shownToPanels, std::vector<bool>(9, false));
    EXPECT_FALSE(form.Action("actPrintPreview")->isEnabled());
}

// No to the load introduction is the window's answer to the channel panel: the session hears
// nothing, the project is neither changed nor marked, the results shown stay with the inputs they
// belong to, and only the channel panel shows the choice in force again.
TEST_F(ChangeProtocol, ARefusedQuestionLeavesTheProjectAndItsResultsAsTheyWere) {
    TAnkoraMainForm& form = Form();
    TPosition& position = *form.CurrentPosition();
    position.Geometry().SetChannelPosition(cpDecke);
    // Clears the mark after the setup has written to the position, so that a mark found later can
    // only come from the refused choice.
    form.Project()->SetChanged(false);
    const QString caption = form.windowTitle();
    // The position is serialised before and after and compared byte by byte, which also catches a
    // change to a saved field that the test does not name.
    TMemoryStream before;
    ASSERT_TRUE(position.SaveToStream(before));
    grafik_->ergebnis = true;
    form.Action("actPrintPreview")->setEnabled(true);
    TSessionObserverFunctions heard;
    std::vector<int> applied;
    heard.changeApplied = [&](int item) { applied.push_back(item); };
    // The session is given the address of a local, so the observer has to be removed before the
    // test returns. No ASSERT stands between the two calls, because it would leave the function
    // early and skip the removal.
    form.Session().AddObserver(&heard);
    panels_.log.calls.clear();
    dialogs_.answers = {mrNo};
    form.ChooseLoadIntroduction(ciLoadBracket);
    // Runs before the observer is removed, so that a change which was merely posted would be heard
    // too.
    Settle();
    form.Session().RemoveObserver(&heard);
    EXPECT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_TRUE(applied.empty());
    EXPECT_FALSE(form.Project()->Changed());
    EXPECT_EQ(form.Project()->LastChangedItem(), ciFullRefresh);
    TMemoryStream after;
    ASSERT_TRUE(position.SaveToStream(after));
    EXPECT_EQ(after.Bytes(), before.Bytes());
    EXPECT_TRUE(grafik_->ergebnis);
    EXPECT_TRUE(form.Action("actPrintPreview")->isEnabled());
    EXPECT_EQ(form.windowTitle(), caption);
    EXPECT_TRUE(panels_.KindsOf("NotifyChange").empty());
    // The channel panel already shows the refused choice, so it alone is filled again from the
    // position.
    EXPECT_EQ(panels_.KindsOf("InitEditoren"), std::vector<int>{K(TInputPanelKind::SchieneSchraube)});
}

// A panel's refusal is its answer to the session: the change is not finished, and the project
// keeps no trace of it.
TEST_F(ChangeProtocol, APanelsRefusalLeavesResultsCaptionAndBoltAsTheyWere) {
    TAnkoraMainForm& form = Form();
    // The concrete panel is second in the notification order, so the refusal comes when the
    // channel panel has already been told.
    panels_.log.refuseKind = K(TInputPanelKind::Beton);
    // With the list emptied first, any result found afterwards would show that the handler went on
    // to build the candidates.
    form.CurrentPosition()->Results().Clear();
    // A marker and no catalogue id. The next test makes the same change without a refusal and
    // loses the bolt, so its survival here is due to the refusal.
    form.CurrentPosition()->Channel().SetScrew("{BOLT}");
    const QString caption = form.windowTitle();
    Change(ciLeichtbeton);
    EXPECT_EQ(form.Project()->LastChangedItem(), ciFullRefresh);
    EXPECT_EQ(form.CurrentPosition()->Results().Count(), 0);
    EXPECT_EQ(form.CurrentPosition()->Channel().Screw(), "{BOLT}");
    EXPECT_EQ(form.windowTitle(), caption);
}

TEST_F(ChangeProtocol, EveryEditDropsTheBoltChosenInTheResultsOverview) {
    TAnkoraMainForm& form = Form();
    form.CurrentPosition()->Channel().SetScrew("{BOLT}");
    Change(ciLeichtbeton);
    // Dropping the bolt belongs to a change that is finished; compare the refused change above,
    // which keeps it.
    EXPECT_EQ(form.CurrentPosition()->Channel().Screw(), "");
    EXPECT_TRUE(form.windowTitle().endsWith("*"));
}

TEST_F(ChangeProtocol, DrawingActionsRunOncePerPassInTheirFixedOrder) {
    TAnkoraMainForm& form = Form();
    calls_.clear();
    // Queued in exactly the reverse of the order expected below, so a queue that simply ran in
    // order of arrival would fail. uaNone adds no call.
    for (TGrafikUpdateAction a : {uaRebuild, uaZoomBewehrungQuer, uaZoomBewehrungZug, uaZoomLasten,
                                  uaZoomSchiene, uaZoomBeton, uaUpdate, uaNone})
        form.SetGrafikUpdateAction(a);
    form.ProcessGrafikUpdates();
    // "Position" comes first although nobody queued it: each pass hands the drawing its position
    // before the actions run. The rebuild comes last, after the zooms.
    const std::vector<std::string> expected{
        "Position",   "UpdateGrafik",     "ZoomBeton",         "ZoomSchiene",
        "ZoomLasten", "ZoomBewehrungZug", "ZoomBewehrungQuer", "UpdateGrafikAndResetZoom"};
    EXPECT_EQ(calls_, expected);
    EXPECT_TRUE(form.PendingGrafikUpdates().empty());
    calls_.clear();
    // Unlike uaRebuild above, this one does not rebuild within the pass; the rebuild shows up only
    // once Settle has let the posted events run.
    form.SetGrafikUpdateAction(uaUpdateMessage);
    form.ProcessGrafikUpdates();
    EXPECT_EQ(calls_, std::vector<std::string>{"Position"});  // the rebuild is posted
    Settle();
    EXPECT_EQ(calls_.back(), "UpdateGrafikAndResetZoom");
}

TEST_F(ChangeProtocol, EuropeToUSImperialResetsTheInputsAndHostsTheUSShearPanel) {
    TAnkoraMainForm& form = Form();
    TPosition& position = *form.CurrentPosition();
    const double defaultThickness = position.Geometry().Betondicke();
    // Moves the thickness off its default, so that a reset can be told from a value that was left
    // alone. The channel position set next is the one input expected to survive the switch.
    position.Geometry().SetBetondicke(defaultThickness + 111);
    position.Geometry().SetChannelPosition(cpBoden);
    dialogs_.answers = {mrYes};
    form.Action("actSetBemessungsverfahrenUSA_imperial")->trigger();
    EXPECT_EQ(position.ProductMode(), pmUSA_imperial);
    EXPECT_EQ(position.Geometry().ChannelPosition(), cpBoden);
    EXPECT_NE(position.Geometry().Betondicke(), defaultThickness + 111);  // back to a default
    EXPECT_EQ(PanelKindOf(form.EingabeBewehrungQuer()), TInputPanelKind::BewehrungQuerUS);
    // The window is not shown in this test, so isVisible() would be false for every bar.
    // isVisibleTo() asks whether the bar would appear if the window did.
    EXPECT_EQ(form.Bar(TMainBar::xpBewehrungFlaeche)->isVisibleTo(&form), false);
    // The first answer was used up by the first switch. Without a new one the scripted dialog
    // would answer mrCancel.
    dialogs_.answers = {mrYes};
    form.Action("actSetBemessungsverfahrenETA")->trigger();
    EXPECT_EQ(PanelKindOf(form.EingabeBewehrungQuer()), TInputPanelKind::BewehrungQuer);
}

TEST_F(ChangeProtocol, USImperialToUSMetricOnlyClearsTheReinforcementAndTheSeismicCategory) {
    // Has to be written before the window is first asked for, as the method is taken from the
    // options at the start. English keeps the stored method 1; Dutch, for example, would reset it
    // to Europe.
    WriteUserOptions(R"({"Software\\Vandrek": {"LanguageID": 9, "Bemessung": 1}})");
    TAnkoraMainForm& form = Form();
    TPosition& position = *form.CurrentPosition();
    ASSERT_EQ(position.ProductMode(), pmUSA_imperial);
    // In inches, as the position is in US imperial mode. The switch converts the length instead of
    // resetting it: 20 x 25.4 = 508 mm.
    position.Geometry().SetBetondicke(20);
    position.Reinforcement().SetVorhanden(true);
    // Reinforcement and seismic category are set away from the values expected after the switch,
    // so that the checks prove they were cleared.
    position.Loads().SetSeismicKategorieType(seikCDEF);
    dialogs_.answers = {mrYes};
    form.Action("actSetBemessungsverfahrenUSA_metric")->trigger();
    EXPECT_EQ(position.ProductMode(), pmUSA_metric);
    EXPECT_FALSE(position.Reinforcement().Vorhanden());
    EXPECT_EQ(position.Loads().SeismicKategorieType(), seikAB);
    EXPECT_NEAR(position.Geometry().Betondicke(), 20 * 25.4, 1e-6);  // the same length, now in mm
}

TEST_F(ChangeProtocol, AGeneralBracketFromTheMenuReplacesTheLoadPanelAndLeavesOnlyTheChannelBarOpen) {
    TAnkoraMainForm& form = Form();
    form.show();
    Settle();
    dialogs_.answers = {mrYes};
    form.Action("actBracketGeneral")->trigger();
    Settle();
    EXPECT_EQ(form.CurrentPosition()->Loads().LoadType(), ltBracket);
    EXPECT_EQ(PanelKindOf(form.EingabeBelastung()), TInputPanelKind::GeneralBracket);
    EXPECT_EQ(form.Bar(TMainBar::xpBelastung)->Caption(), "Load / bracket dimensions");
    // The tool-bar button shows the chosen entry's picture.
    EXPECT_EQ(form.Action("actLasteinleitung")->icon().cacheKey(),
              form.Action("actBracketGeneral")->icon().cacheKey());
    // For each bar the expected value is true except for xpSchieneSchraube, so the loop checks
    // both that the others are rolled in and that this one is open.
    for (int i = 0; i < kMainBarCount; ++i)
        EXPECT_EQ(form.Bar(static_cast<TMainBar>(i))->Collapsed(),
                  static_cast<TMainBar>(i) != TMainBar::xpSchieneSchraube)
            << i;
}

// The last three fields are the state expected afterwards. In the refused case they equal the
// starting state: single load, cpDecke and the direct load panel.
struct IntroductionCase {
    const char* name;
    int item;
    int answer;  // 0: no question expected
    TLoadType loadType;
    TChannelPosition channelPosition;
    TInputPanelKind panel;
};

class LoadIntroduction : public ChangeProtocol, public testing::WithParamInterface<IntroductionCase> {};

// The question comes before anything is written: No leaves loads, load type and panel untouched.
TEST_P(LoadIntroduction, IsAskedBeforeAnythingChanges) {
    const IntroductionCase& c = GetParam();
    TAnkoraMainForm& form = Form();
    // Gives all cases the same start, a direct load on cpDecke. Choosing 1021 then asks for what
    // is already in force, which is why that case expects no question.
    form.CurrentPosition()->Geometry().SetChannelPosition(cpDecke);
    TChannelLoads& loads = form.CurrentPosition()->Loads();
    // Kept as pointers, because a list or panel that was thrown away and rebuilt with equal
    // contents would pass a comparison of values.
    const TLoadList* before = loads.LoadList();
    TfrmCustomEingabe* panelBefore = form.EingabeBelastung();
    // The case without a question leaves the script empty. A question asked all the same would get
    // mrCancel and be caught by the count of asked below.
    if (c.answer) dialogs_.answers = {c.answer};
    form.ChooseLoadIntroduction(c.item);  // as the channel panel's choice reaches the window
    Settle();
    EXPECT_EQ(dialogs_.asked.size(), c.answer ? 1u : 0u);
    if (c.answer) EXPECT_EQ(dialogs_.asked[0], "Do you want to change the load application?");
    EXPECT_EQ(loads.LoadType(), c.loadType);
    EXPECT_EQ(form.CurrentPosition()->Geometry().ChannelPosition(), c.channelPosition);
    EXPECT_EQ(PanelKindOf(form.EingabeBelastung()), c.panel);
    if (c.answer == mrNo) {
        EXPECT_EQ(loads.LoadList(), before);
        EXPECT_EQ(form.EingabeBelastung(), panelBefore);
        EXPECT_FALSE(form.Project()->Changed());
    }
}

// Item 1022 runs with both answers: No leaves ltSingle and cpDecke, while Yes gives ltBracket,
// cpTopOfSlabBracket and the panel that goes with them.
INSTANTIATE_TEST_SUITE_P(Answers, LoadIntroduction,
                         testing::Values(IntroductionCase{"bracket_refused", 1022, mrNo, ltSingle, cpDecke,
                                                          TInputPanelKind::SchieneDirekt},
                                         IntroductionCase{"bracket_accepted", 1022, mrYes, ltBracket,
                                                          cpTopOfSlabBracket,
                                                          TInputPanelKind::TopOfSlabBracket},
                                         IntroductionCase{"direct_already", 1021, 0, ltSingle, cpDecke,
                                                          TInputPanelKind::SchieneDirekt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChangeProtocol, ASwitchedPositionGetsItsOwnLoadPanelAndTheResultBarRollsIn) {
    TAnkoraMainForm& form = Form();
    form.show();
    Settle();
    // Opened for the first position, so that the switch has something to roll in.
    form.OpenResultBar();
    Settle();
    TPosition* second = form.Project()->Positions().NewPosition();
    // Written straight to the new position before it is selected. No change is reported for it, so
    // the right load panel can only come from the selection.
    second->Loads().SetLoadType(ltBracket);
    second->Geometry().SetChannelPosition(cpFrontFaceBracket);
    form.Session().SelectPosition(second);
    Settle();
    EXPECT_TRUE(form.Bar(TMainBar::xpErgebnis)->Collapsed());
    EXPECT_EQ(PanelKindOf(form.EingabeBelastung()), TInputPanelKind::FrontFaceBracket);
    // The panel has to point at the new position as well as being of the right kind; otherwise it
    // would go on working on the position left behind. The drawing is checked for the same reason.
    EXPECT_EQ(form.EingabeBelastung()->CurrentPosition(), second);
    EXPECT_EQ(grafik_->position, second);
}

}  // namespace change_protocol_test
