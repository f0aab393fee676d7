// The fire rows of the bracket panels: editable in Europe with the fire feature on; elsewhere a
// stored fire resistance duration is shown read-only with a hint, because the calculation still
// uses it; without one the rows stay hidden.
#include <gtest/gtest.h>

#include <QLabel>

#include "BracketPanelBase.h"
#include "BracketPanelTestSupport.h"
#include "EditControls.h"
#include "GridPanel.h"

namespace bracket_panel_base_test {

namespace {

// One situation and its expected display: kind, mode, feature and stored duration are set up, the
// three flags at the end are checked.
struct FireCase {
    const char* name;
    TInputPanelKind kind;
    TProductMode mode;
    bool feature;
    TFeuerwiderstandsdauer stored;
    bool switchRow, listRows, editable;
};

class BracketFireRows : public testing::TestWithParam<FireCase> {};

// Applies one case to a fresh host and checks row heights, visibility, enabling and hint together,
// since the panel has to keep them consistent.
TEST_P(BracketFireRows, ShowTheStoredStateAndAllowEditingOnlyWhereFireIsDesigned) {
    const FireCase& c = GetParam();
    BracketPanelHost host(c.kind, c.mode);
    // The feature switch is static and belongs to no single host, so each case sets it itself.
    BracketPanelHost::SetFireFeature(c.feature);
    host.position->Loads().SetFeuerwiderstandsdauer(c.stored);
    // The feature and the duration are set after the panel was built, so the panel has to be
    // updated before it is checked.
    host.panel->UpdateEditoren();
    auto* panel = dynamic_cast<TBracketPanelBase*>(host.panel);
    ASSERT_NE(panel, nullptr);
    // A hidden row is one of height 0; a shown one has 24 pixels.
    EXPECT_EQ(panel->gpFeuerwiderstand->Row(0).Value, c.switchRow ? 24 : 0);
    EXPECT_EQ(panel->gpFeuerwiderstand->Row(1).Value, c.listRows ? 24 : 0);
    EXPECT_EQ(panel->gpFeuerwiderstand->Row(2).Value, c.listRows ? 24 : 0);
    // isVisible is true only when the parents are shown too, so this also relies on the host
    // showing its panel.
    EXPECT_EQ(panel->chkBrandbelastung->isVisible(), c.switchRow);
    EXPECT_EQ(panel->cbFeuerwiderstandsdauer->isVisible(), c.listRows);
    if (c.switchRow) {
        EXPECT_EQ(panel->chkBrandbelastung->isChecked(), c.stored != fwdNone);
        EXPECT_EQ(panel->chkBrandbelastung->isEnabled(), c.editable);
        EXPECT_EQ(panel->cbFeuerwiderstandsdauer->isEnabled(), c.editable);
        // The tool tip must be empty while editing is possible and must give a hint when it is
        // not.
        EXPECT_EQ(panel->chkBrandbelastung->toolTip().isEmpty(), c.editable);
    }
    if (c.listRows) {
        // The cases that show the list store only R90 or R120; a case with another duration needs
        // this line extended.
        EXPECT_EQ(panel->cbFeuerwiderstandsdauer->currentText(), c.stored == fwdR90 ? "R90" : "R120");
    }
    // Not editable alone is not enough: with the feature off and nothing stored the rows are
    // hidden, and the 72 pixel note must stay away as well. With R120 stored it appears.
    const bool readOnly = c.switchRow && !c.editable;
    EXPECT_EQ(panel->gpFeuerwiderstand->Row(3).Value, readOnly ? 72 : 0);
    EXPECT_EQ(panel->lblBrandNurLesen->isVisible(), readOnly);
}

constexpr auto G = TInputPanelKind::GeneralBracket;
constexpr auto T = TInputPanelKind::TopOfSlabBracket;
constexpr auto F = TInputPanelKind::FrontFaceBracket;

// In these cases listRows is true exactly when a duration is stored, and switchRow when a duration
// is stored or editing is allowed. The names become part of the test names, so they must be unique
// and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, BracketFireRows,
    testing::Values(
        FireCase{"EuropeFeatureOnNoFire", G, pmEurope, true, fwdNone, true, false, true},
        FireCase{"EuropeFeatureOnR90", G, pmEurope, true, fwdR90, true, true, true},
        FireCase{"EuropeFeatureOffNoFire", G, pmEurope, false, fwdNone, false, false, false},
        FireCase{"EuropeFeatureOffStoredR120IsReadOnly", G, pmEurope, false, fwdR120, true, true, false},
        FireCase{"UsImperialStoredR90IsReadOnly", G, pmUSA_imperial, true, fwdR90, true, true, false},
        FireCase{"UsMetricNoFireHidden", G, pmUSA_metric, true, fwdNone, false, false, false},
        FireCase{"TopOfSlabEuropeR90", T, pmEurope, true, fwdR90, true, true, true},
        FireCase{"TopOfSlabUsStoredIsReadOnly", T, pmUSA_metric, false, fwdR90, true, true, false},
        FireCase{"FrontFaceEuropeOffHidden", F, pmEurope, false, fwdNone, false, false, false},
        FireCase{"FrontFaceFeatureOffStoredIsReadOnly", F, pmEurope, false, fwdR90, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A stored R60 must appear as the current text, so that the user sees the duration in the position
// and not an empty or different choice. The box stays disabled and the note carries its resource
// text.
TEST(BracketFire, AStoredDurationTheListDoesNotOfferIsStillShown) {
    BracketPanelHost host(TInputPanelKind::FrontFaceBracket, pmEurope);
    host.position->Loads().SetFeuerwiderstandsdauer(fwdR60);
    host.panel->UpdateEditoren();
    auto* panel = dynamic_cast<TBracketPanelBase*>(host.panel);
    EXPECT_EQ(panel->cbFeuerwiderstandsdauer->currentText(), "R60");
    EXPECT_FALSE(panel->cbFeuerwiderstandsdauer->isEnabled());
    EXPECT_EQ(panel->lblBrandNurLesen->text().toStdString(), GetRes(29000650));
}

TEST(BracketFire, TickingTheFireBoxStoresR90AndShowsTheLists) {
    BracketPanelHost host(TInputPanelKind::GeneralBracket, pmEurope);
    BracketPanelHost::SetFireFeature(true);
    host.panel->UpdateEditoren();
    auto* panel = dynamic_cast<TBracketPanelBase*>(host.panel);
    // click() toggles the box and runs its handlers as a user's click does, starting here from no
    // stored duration.
    panel->chkBrandbelastung->click();
    EXPECT_EQ(host.position->Loads().Feuerwiderstandsdauer(), fwdR90);
    // Comparing the whole vector also fails on an additional or repeated change report.
    EXPECT_EQ(host.changes, (std::vector<int>{6022}));
    EXPECT_TRUE(host.drawing.empty());
    EXPECT_TRUE(panel->cbFeuerwiderstandsdauer->isVisible());
    EXPECT_EQ(panel->cbFeuerwiderstandsdauer->currentText(), "R90");
    // The second click has to undo the first: the duration is removed from the position and the
    // list disappears.
    panel->chkBrandbelastung->click();
    EXPECT_EQ(host.position->Loads().Feuerwiderstandsdauer(), fwdNone);
    EXPECT_FALSE(panel->cbFeuerwiderstandsdauer->isVisible());
}

}  // namespace

}  // namespace bracket_panel_base_test
