// The European and US shear reinforcement panels: the coupling of kind, rule set and bar or hook,
// the rows and enabled states that follow the model, bar sizes and spacing formats of the modes.
#include <QApplication>
#include <QLabel>

#include "BewehrungQuerEditoren.h"
#include "ConstructionSortOrders.h"
#include "EingabeBewehrungQuer.h"
#include "EingabeBewehrungQuerUS.h"
#include "InputDefaults.h"
#include "ReinforcementPanelScreenshot.h"
#include "ReinforcementPanelTestSupport.h"

namespace eingabe_bewehrung_quer_test {

namespace {

// Controls are looked up by object name through the fixture's Find and Pick, so renaming one in a
// panel still compiles and shows up only when these tests run. Model values are read back through
// Shear(), which lets a test compare what a control displays with what was stored.
class ShearPanelTest : public ReinforcementPanelFixture {
  protected:
    TReinforcementShear& Shear() { return position->ReinforcementShear(); }
    // A panel opened on a freshly reset position, as the main window opens one.
    template <typename Panel>
    Panel* OpenReset() {
        // The defaults follow the product mode (fyk is 500 in Europe and 414 in US metric), so a
        // US test calls SetMode before OpenReset. A kind or bond condition set earlier is lost
        // here; values a test wants to start from are set after this call.
        SetInputDefaults(*position);
        return Open<Panel>();
    }
};

using Rows = std::vector<int>;

}  // namespace

TEST_F(ShearPanelTest, WithoutReinforcementOnlyTheKindRowShows) {
    OpenReset<TfrmEingabeBewehrungQuer>();
    // One entry per grid row, top to bottom: 24 is the height of a row that shows, 0 that of a
    // hidden one. The grid height is their sum, here 24 + 7 x 0 = 24, so hidden rows take no
    // space.
    EXPECT_EQ(RowHeights("gpBewehrungQuer"), (Rows{24, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(panel->GetGridPanelHeight(Find<TGridPanel>("gpBewehrungQuer")), 24);
    EXPECT_FALSE(Shown("cbBerechnungsvorschrift"));
    EXPECT_EQ(SelectedText("cbRandbewehrungQuerzug"), "no edge reinforcement for shear loads");
}

TEST_F(ShearPanelTest, EdgeReinforcementTakesTheApprovalRuleAndTurnsABarIntoAHook) {
    OpenReset<TfrmEingabeBewehrungQuer>();
    // The reset leaves the type on the hook. Putting it on the bar and switching the supplementary
    // reinforcement off gives the pick something to change; otherwise the hook expected below
    // would prove nothing.
    Shear().SetTypeStabHaken(rtsStab);
    Shear().SetHasZulage(false);
    Pick("cbRandbewehrungQuerzug", rtbRegular);

    EXPECT_EQ(Shear().TypZulage(), rtbRegular);
    EXPECT_EQ(Shear().Bemessungsvorschrift(), bvETAG);
    EXPECT_EQ(Shear().TypeStabHaken(), rtsHaken);
    // Under bvETAG the list holds the hook alone, which is why a stored bar has to be turned into
    // a hook: the bar would have no item to select.
    EXPECT_EQ(ItemValues("cbTypZulageQuer"), (Rows{rtsHaken}));
    EXPECT_EQ(SelectedText("cbBerechnungsvorschrift"), "ETA");
    EXPECT_TRUE(Enabled("chkDurchmesserRandstab"));
    // The box is locked and ticked at once: this rule demands the supplementary reinforcement, so
    // the user can't remove it, and HasZulage is forced to true even though it was set to false
    // above.
    EXPECT_FALSE(Enabled("chkDurchmesserZulageQuer"));
    EXPECT_TRUE(Find<TCheckBox>("chkDurchmesserZulageQuer")->isChecked());
    EXPECT_TRUE(Shear().HasZulage());
    EXPECT_TRUE(Enabled("edtAbstandQuer"));
    EXPECT_TRUE(Enabled("cbBerechnungsvorschrift"));
    EXPECT_FALSE(Enabled("cbAnzahlQuer"));
    EXPECT_EQ(RowHeights("gpBewehrungQuer"), (Rows{24, 24, 24, 24, 24, 24, 24, 24}));
    // The whole vector is compared, so one pick must give one update followed by one zoom. An
    // extra redraw for the rule or the hook that change along with the kind would fail here, and
    // so would the reverse order.
    EXPECT_EQ(drawing, (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomBewehrungQuer}));
}

TEST_F(ShearPanelTest, TheStandardRuleUnderEdgeReinforcementOffersTheBarAgain) {
    OpenReset<TfrmEingabeBewehrungQuer>();
    Pick("cbRandbewehrungQuerzug", rtbRegular);
    // Switched off so that the pick of bvCEN has to switch it on again. The two rules lock
    // opposite boxes: bvETAG fixes the supplementary reinforcement and leaves the edge bar free,
    // bvCEN fixes the edge bar and leaves the supplementary one free.
    Shear().SetHasRandstab(false);
    Pick("cbBerechnungsvorschrift", bvCEN);

    EXPECT_EQ(Shear().Bemessungsvorschrift(), bvCEN);
    EXPECT_TRUE(Shear().HasRandstab());
    EXPECT_TRUE(Find<TCheckBox>("chkDurchmesserRandstab")->isChecked());
    EXPECT_FALSE(Enabled("chkDurchmesserRandstab"));
    EXPECT_TRUE(Enabled("chkDurchmesserZulageQuer"));
    EXPECT_EQ(ItemValues("cbTypZulageQuer"), (Rows{rtsStab, rtsHaken}));
    // Widening the list does not alter the choice: the hook forced by the earlier rule stays
    // selected although the bar is on offer again.
    EXPECT_EQ(SelectedText("cbTypZulageQuer"), "Hook / stirrup");
}

TEST_F(ShearPanelTest, RearSuspendedReinforcementTakesTheStandardRuleAndACount) {
    OpenReset<TfrmEingabeBewehrungQuer>();
    // Starts from the other rule so that the change to bvCEN is visible. With this kind the rule
    // is dictated and its list locked, while edge reinforcement leaves it open to the user.
    Shear().SetBemessungsvorschrift(bvETAG);
    Pick("cbRandbewehrungQuerzug", rtbZulage);

    EXPECT_EQ(Shear().Bemessungsvorschrift(), bvCEN);
    // Count and spacing exclude each other: rear suspended reinforcement is given as a number per
    // anchor, edge reinforcement as a distance. Enabling one therefore goes with disabling the
    // other, label included.
    EXPECT_TRUE(Enabled("cbAnzahlQuer"));
    EXPECT_TRUE(Enabled("lblAnzahlQuer"));
    EXPECT_FALSE(Enabled("cbBerechnungsvorschrift"));
    EXPECT_FALSE(Enabled("edtAbstandQuer"));
    EXPECT_FALSE(Enabled("lblAbstandQuer"));
    EXPECT_TRUE(Enabled("chkDurchmesserRandstab"));
    EXPECT_FALSE(Enabled("chkDurchmesserZulageQuer"));

    Pick("cbAnzahlQuer", 2);
    EXPECT_EQ(Shear().AnzahlProBolzen(), 2);
}

TEST_F(ShearPanelTest, TheBondConditionIsWrittenWithoutRedrawing) {
    OpenReset<TfrmEingabeBewehrungQuer>();
    Pick("cbRandbewehrungQuerzug", rtbZulage);
    // Picking the kind has already redrawn. Without this clear the empty list expected below could
    // not be put down to the bond condition.
    drawing.clear();
    Pick("cbVerbundbereichQuer", VBII);
    EXPECT_EQ(Shear().VB(), VBII);
    EXPECT_TRUE(drawing.empty());
    EXPECT_EQ(project.LastChangedItem(), 0);
}

TEST_F(ShearPanelTest, PickingTheStoredItemAgainChangesNothing) {
    OpenReset<TfrmEingabeBewehrungQuer>();
    Pick("cbRandbewehrungQuerzug", rtbZulage);
    // Read after the kind has been picked, because that pick is a real change. The next two picks
    // repeat the values from the reset, diameter 12 and count 1, so the counter must stand still.
    const int before = changeEvents;
    Pick("cbDurchmesserRandstab", 12);
    Pick("cbAnzahlQuer", 1);
    EXPECT_EQ(changeEvents, before);
}

TEST_F(ShearPanelTest, EuropeanDiametersAreWholeMillimetresAndAnUnlistedOneSelectsNothing) {
    OpenReset<TfrmEingabeBewehrungQuer>();
    EXPECT_EQ(SelectedText("cbDurchmesserRandstab"), "12 mm");
    EXPECT_EQ(SelectedText("cbDurchmesserZulageQuer"), "8 mm");
    Pick("cbDurchmesserZulageQuer", 16);
    EXPECT_DOUBLE_EQ(Shear().ds(), 16);

    // 9 is not among the listed diameters. The refresh shows this as index -1 and must not write
    // the empty selection back, so the model still holds 9 afterwards.
    Shear().Setdsl(9);
    panel->UpdateEditoren();
    EXPECT_EQ(Find<TJvComboBox>("cbDurchmesserRandstab")->currentIndex(), -1);
    EXPECT_DOUBLE_EQ(Shear().dsl(), 9);
}

TEST_F(ShearPanelTest, TheSpacingIsWrittenOnLeavingAndHighlightsItsDimension) {
    OpenReset<TfrmEingabeBewehrungQuer>();
    Pick("cbRandbewehrungQuerzug", rtbRegular);
    auto* edit = Find<TJvValidateEdit>("edtAbstandQuer");
    EXPECT_EQ(edit->text(), "75 mm");
    edit->OnEnter(edit);
    EXPECT_EQ(grafik.calls.back(), HighlightCall(soMassQuerAbstand));
    // Setting the text stores nothing yet: CommitText takes it over as the edit's value and OnExit
    // carries it to the model. The accepted range is 50 to 1000 mm, so 2000 ends as 1000 and 20 as
    // 50.
    edit->setText("2000");
    edit->CommitText();
    edit->OnExit(edit);
    EXPECT_DOUBLE_EQ(Shear().a(), 1000);  // held at the upper bound
    edit->setText("20");
    edit->CommitText();
    edit->OnExit(edit);
    EXPECT_DOUBLE_EQ(Shear().a(), 50);
}

TEST_F(ShearPanelTest, TheResetGivesTheEuropeanDefaults) {
    // Both values differ from the defaults, so the expectations below can hold only if the reset
    // overwrites them.
    Shear().SetTypZulage(rtbRegular);
    Shear().SetVB(VBII);
    OpenReset<TfrmEingabeBewehrungQuer>();
    EXPECT_EQ(Shear().TypZulage(), rtbNone);
    EXPECT_EQ(Shear().VB(), VBI);
    EXPECT_EQ(Shear().TypeStabHaken(), rtsHaken);
    EXPECT_DOUBLE_EQ(Shear().fyk(), 500);
    EXPECT_DOUBLE_EQ(Shear().a(), 75);
    EXPECT_EQ(Shear().AnzahlProBolzen(), 1);
}

TEST_F(ShearPanelTest, UsEdgeReinforcementShowsBarSizesAndAnImperialSpacing) {
    SetMode(pmUSA_imperial);
    OpenReset<TfrmEingabeBewehrungQuerUS>();
    EXPECT_EQ(RowHeights("gpBewehrungQuer"), (Rows{24, 0, 0, 0}));
    auto* check = Find<TCheckBox>("chkRandbewehrungQuerzug");
    EXPECT_EQ(check->text(), "Edge reinforcement");
    // The US panel offers a box instead of a list of kinds: ticked means rtbRegular, cleared means
    // rtbNone. Ticking it also selects bvETAG, just as picking that kind does in the European
    // panel.
    check->setChecked(true);

    EXPECT_EQ(Shear().TypZulage(), rtbRegular);
    EXPECT_EQ(Shear().Bemessungsvorschrift(), bvETAG);
    EXPECT_EQ(RowHeights("gpBewehrungQuer"), (Rows{24, 24, 24, 24}));
    EXPECT_EQ(ItemValues("cbDurchmesserRandstab"), (Rows{rbst3, rbst4, rbst5}));
    EXPECT_EQ(SelectedText("cbDurchmesserRandstab"), "# 4");
    EXPECT_EQ(SelectedText("cbDurchmesserZulageQuer"), "# 3");
    auto* edit = Find<TJvValidateEdit>("edtAbstandQuer");
    EXPECT_EQ(edit->DecimalPlaces(), 3);
    EXPECT_EQ(edit->DisplaySuffix(), " in");
    EXPECT_DOUBLE_EQ(edit->MaxValue(), 100);
    // The imperial default is a value of its own, 3 in, not the 75 mm of the other modes
    // converted. The upper bound likewise is 100 in here against 1000 mm in Europe.
    EXPECT_DOUBLE_EQ(Shear().a(), 3);
    EXPECT_TRUE(Enabled("edtAbstandQuer"));

    Pick("cbDurchmesserRandstab", rbst5);
    // The list item is a bar size, but the model stores the diameter in the unit of the mode: size
    // 5 is 5/8 in, so 0.625 here and 0.625 x 25.4 = 15.875 in US metric.
    EXPECT_DOUBLE_EQ(Shear().dsl(), 0.625);
    check->setChecked(false);
    EXPECT_EQ(Shear().TypZulage(), rtbNone);
    EXPECT_EQ(RowHeights("gpBewehrungQuer"), (Rows{24, 0, 0, 0}));
}

TEST_F(ShearPanelTest, UsMetricWritesBarSizesInMillimetresAndSpacesInWholeMillimetres) {
    SetMode(pmUSA_metric);
    OpenReset<TfrmEingabeBewehrungQuerUS>();
    EXPECT_DOUBLE_EQ(Shear().dsl(), 12.7);
    EXPECT_DOUBLE_EQ(Shear().fyk(), 414);
    Find<TCheckBox>("chkRandbewehrungQuerzug")->setChecked(true);
    // The stored 12.7 mm has to be matched back to a bar size: 12.7 / 25.4 = 0.5 in, which is 4/8
    // and so "# 4".
    EXPECT_EQ(SelectedText("cbDurchmesserRandstab"), "# 4");
    Pick("cbDurchmesserZulageQuer", rbst5);
    EXPECT_DOUBLE_EQ(Shear().ds(), 15.875);
    auto* edit = Find<TJvValidateEdit>("edtAbstandQuer");
    EXPECT_EQ(edit->DisplayFormat(), TJvValidateEditDisplayFormat::dfInteger);
    EXPECT_EQ(edit->text(), "75 mm");
}

TEST_F(ShearPanelTest, TheSupplementaryBarSwitchRedrawsButLeavesTheRowsAsTheyWere) {
    OpenReset<TfrmEingabeBewehrungQuer>();
    Pick("cbRandbewehrungQuerzug", rtbRegular);
    // The supplementary box can be operated only under bvCEN; under the rule set by the pick
    // before, it is locked.
    Pick("cbBerechnungsvorschrift", bvCEN);
    drawing.clear();
    Find<TCheckBox>("chkDurchmesserZulageQuer")->setChecked(false);
    EXPECT_FALSE(Shear().HasZulage());
    EXPECT_EQ(drawing, (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomBewehrungQuer}));
    EXPECT_TRUE(Enabled("edtAbstandQuer"));  // follows at the next visibility update
    panel->UpdateVisibilities();
    EXPECT_FALSE(Enabled("edtAbstandQuer"));
}

TEST_F(ShearPanelTest, CaptionsComeFromTheTexts) {
    OpenReset<TfrmEingabeBewehrungQuer>();
    EXPECT_EQ(Find<TCheckBox>("chkDurchmesserRandstab")->text(), "Diameter of edge bars");
    EXPECT_EQ(Find<TCheckBox>("chkDurchmesserZulageQuer")->text(), "Diameter of reinforcement");
    EXPECT_EQ(Find<QLabel>("lblAbstandQuer")->text(), "Distances");
    EXPECT_EQ(Find<QLabel>("lblAnzahlQuer")->text(), "Number per anchor");
    EXPECT_EQ(Find<QLabel>("lblTypZulageQuer")->text(), "Type of additional reinforcement");
    EXPECT_EQ(Find<QLabel>("lblVerbundbereichQuer")->text(), "Bond condition");
    EXPECT_EQ(Find<QLabel>("lblBerechnungsvorschrift")->text(), "Design-method");
}

TEST_F(ShearPanelTest, TheKindListCarriesTheEdgeReinforcementTip) {
    OpenReset<TfrmEingabeBewehrungQuer>();
    auto* tip = Find<TScreenTipsPopup>("stpRandbewehrungQuerzug");
    EXPECT_EQ(tip->Associate(), Find<TJvComboBox>("cbRandbewehrungQuerzug"));
    EXPECT_EQ(tip->Manager(), panel->stmMain());
    EXPECT_EQ(tip->Header, "Edge reinforcement for shear");
    // An assertion that stops the test, because the lines below index up to 6 and would read past
    // the end of a shorter description. The streamed number tells which blank line failed.
    ASSERT_EQ(tip->Description.size(), 7);
    for (int blank : {0, 1, 3, 4, 5}) EXPECT_TRUE(tip->Description[blank].isEmpty()) << blank;
    EXPECT_EQ(tip->Description[2].toStdString(), GetRes(1424));
    EXPECT_EQ(tip->Description[6].toStdString(), GetRes(1423));
    EXPECT_EQ(tip->Picture.size(), QSize(155, 163));
    EXPECT_FALSE(tip->Visible);
    EXPECT_TRUE(ShowHint(Find<TJvComboBox>("cbRandbewehrungQuerzug")));
}

TEST_F(ShearPanelTest, TheUsPanelOnlyHidesItsTip) {
    SetMode(pmUSA_imperial);
    OpenReset<TfrmEingabeBewehrungQuerUS>();
    auto* tip = Find<TScreenTipsPopup>("stpRandbewehrungQuerzug");
    EXPECT_FALSE(tip->Visible);
    EXPECT_EQ(tip->Associate(), nullptr);
    EXPECT_TRUE(tip->Header.isEmpty());
    EXPECT_FALSE(ShowHint(Find<TCheckBox>("chkRandbewehrungQuerzug")));
}

TEST_F(ShearPanelTest, AClickOnTheSpacingDimensionOpensTheBarAndFocusesTheSpacing) {
    OpenReset<TfrmEingabeBewehrungQuer>();
    Pick("cbRandbewehrungQuerzug", rtbRegular);
    bar.SetCollapsed(true);
    bar.show();
    QApplication::setActiveWindow(&bar);
    panel->ConstructionClicked(TBewehrungQuerEditoren::kSortOrderAbstand);
    EXPECT_FALSE(bar.Collapsed());
}

TEST_F(ShearPanelTest, Screenshots) {
    OpenReset<TfrmEingabeBewehrungQuer>();
    Pick("cbRandbewehrungQuerzug", rtbRegular);
    WritePanelScreenshot(*panel, "shear-reinforcement-europe");
    // The first panel is taken down before the mode changes. FreeEditoren comes first because it
    // needs the panel, which the reset of the pointer destroys.
    panel->FreeEditoren();
    panel.reset();
    SetMode(pmUSA_imperial);
    OpenReset<TfrmEingabeBewehrungQuerUS>();
    Find<TCheckBox>("chkRandbewehrungQuerzug")->setChecked(true);
    WritePanelScreenshot(*panel, "shear-reinforcement-us-imperial");
}

namespace {
// The name becomes part of the test name, so it has to be unique in the table and made of letters,
// digits and underscores. The rows list all eight heights from top to bottom.
struct ShearRowsCase {
    const char* name;
    TProductMode mode;
    TReinforcementTypeShearZulage kind;
    Rows rows;
};
// WithParamInterface adds the parameter to a fixture that is already a test; TestWithParam would
// bring in a second testing::Test base.
class ShearRowsTest : public ShearPanelTest, public testing::WithParamInterface<ShearRowsCase> {};
}  // namespace

// The European panel shown for a US position keeps the rows both modes share and drops the rows of
// the European rules.
TEST_P(ShearRowsTest, TheEuropeanPanelShowsTheRowsOfKindAndMode) {
    // Mode and kind are set before the panel opens and nothing is picked, so the rows must follow
    // from the model alone at opening.
    SetMode(GetParam().mode);
    Shear().SetTypZulage(GetParam().kind);
    Open<TfrmEingabeBewehrungQuer>();
    EXPECT_EQ(RowHeights("gpBewehrungQuer"), GetParam().rows);
    // Row 5 stands for the last three rows, which show or hide together. In UsImperial_Edge the
    // first five rows are 24 and rows 5 to 7 are 0, so the three controls must be hidden although
    // reinforcement is chosen.
    const bool europeanRows = GetParam().rows[5] > 0;
    EXPECT_EQ(Shown("cbTypZulageQuer"), europeanRows);
    EXPECT_EQ(Shown("cbVerbundbereichQuer"), europeanRows);
    EXPECT_EQ(Shown("cbBerechnungsvorschrift"), europeanRows);
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndModes, ShearRowsTest,
    testing::Values(ShearRowsCase{"Europe_None", pmEurope, rtbNone, {24, 0, 0, 0, 0, 0, 0, 0}},
                    ShearRowsCase{"Europe_Rear", pmEurope, rtbZulage, {24, 24, 24, 24, 24, 24, 24, 24}},
                    ShearRowsCase{
                        "UsImperial_Edge", pmUSA_imperial, rtbRegular, {24, 24, 24, 24, 24, 0, 0, 0}},
                    ShearRowsCase{"UsMetric_None", pmUSA_metric, rtbNone, {24, 0, 0, 0, 0, 0, 0, 0}}),
    [](const testing::TestParamInfo<ShearRowsCase>& info) { return info.param.name; });

}  // namespace eingabe_bewehrung_quer_test
