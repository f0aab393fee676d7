// The bracket load panels inside the main window: choosing a bracket resets the position to the
// bracket's starting values, and a bolt added in the panel runs the change handler to a redraw.
#include <gtest/gtest.h>

#include <algorithm>

#include "Bracket.h"
#include "BracketPanelBase.h"
#include "BracketPanels.h"
#include "BracketScrewGrid.h"
#include "EditControls.h"
#include "EingabeGeneralBracket.h"
#include "InputPanels.h"
#include "MainWindowTestSupport.h"
#include "ParameterBracket.h"
#include "Results.h"

namespace bracket_main_window_test {

namespace {

class BracketInMainWindow : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        RegisterBracketPanels();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        for (TInputPanelKind kind : {TInputPanelKind::GeneralBracket, TInputPanelKind::TopOfSlabBracket,
                                     TInputPanelKind::FrontFaceBracket})
            RegisterInputPanel(kind, nullptr);
    }
    std::vector<double> BoltXs() {
        std::vector<double> xs;
        const TBracketScrewPositionList* list = Form().CurrentPosition()->Bracket().BracketScrewPositions();
        for (int i = 0; i < list->Count(); ++i) xs.push_back(list->Items(i)->x());
        return xs;
    }
};

TEST_F(BracketInMainWindow, ChoosingTheGeneralBracketStartsFromItsDefaults) {
    TAnkoraMainForm& form = Form();
    form.show();
    Settle();
    form.CurrentPosition()->Bracket().Setb(333);
    dialogs_.answers = {mrYes};
    form.Action("actBracketGeneral")->trigger();
    Settle();
    auto* panel = dynamic_cast<TfrmEingabeGeneralBracket*>(form.EingabeBelastung());
    ASSERT_NE(panel, nullptr);
    EXPECT_DOUBLE_EQ(form.CurrentPosition()->Bracket().b(), 200);
    EXPECT_EQ(BoltXs(), (std::vector<double>{25, 175}));
    EXPECT_EQ(panel->ScrewModel()->rowCount(), 2);
    EXPECT_DOUBLE_EQ(panel->edtBreite->Value(), 200);
    // The load bar is sized for all of the panel, or for 400 pixels that it scrolls inside.
    TZorvXPBar* bar = form.Bar(TMainBar::xpBelastung);
    const QMargins m = bar->contentsMargins();
    EXPECT_EQ(bar->ClientHeight() - 6 - m.top() - m.bottom(),
              panel->IsHeightLimited() ? 400 : panel->NeededHeight());
}

TEST_F(BracketInMainWindow, TheTopOfSlabBracketOfTheLoadIntroductionStartsFromItsDefaults) {
    TAnkoraMainForm& form = Form();
    dialogs_.answers = {mrYes};
    form.ChooseLoadIntroduction(1022);  // as the channel panel's choice reaches the window
    Settle();
    EXPECT_EQ(PanelKindOf(form.EingabeBelastung()), TInputPanelKind::TopOfSlabBracket);
    EXPECT_DOUBLE_EQ(form.CurrentPosition()->Bracket().h(), 40);
    EXPECT_EQ(BoltXs(), (std::vector<double>{50, 150}));
}

TEST_F(BracketInMainWindow, AnAddedBoltRedrawsAndZoomsOntoTheLoads) {
    TAnkoraMainForm& form = Form();
    form.show();
    Settle();
    dialogs_.answers = {mrYes};
    form.Action("actBracketGeneral")->trigger();
    Settle();
    auto* panel = dynamic_cast<TfrmEingabeGeneralBracket*>(form.EingabeBelastung());
    ASSERT_NE(panel, nullptr);
    calls_.clear();
    panel->actAddNode->trigger();
    Settle();
    EXPECT_EQ(BoltXs(), (std::vector<double>{12.5, 25, 175}));
    EXPECT_NE(std::find(calls_.begin(), calls_.end(), "UpdateGrafik"), calls_.end());
    EXPECT_NE(std::find(calls_.begin(), calls_.end(), "ZoomLasten"), calls_.end());
    EXPECT_EQ(form.Project()->LastChangedItem(), 0);
}

}  // namespace

namespace {

struct NewBracketCase {
    const char* name;
    int bemessung;         // 0 European, 1 US imperial, 2 US metric
    double channelLength;  // chosen before the bracket, in the mode's unit
    double startX;         // hand calculation: the middle, (L - b) / 2
};

class NewGeneralBracket : public BracketInMainWindow, public testing::WithParamInterface<NewBracketCase> {};

// A general bracket placed on a short channel starts on it: no bolt beyond the channel's usable
// length, so that the first message the engineer reads is not one about the defaults.
TEST_P(NewGeneralBracket, StartsWithItsBoltsOnTheChannel) {
    const NewBracketCase& c = GetParam();
    WriteUserOptions(R"({"Software\\Vandrek": {"LanguageID": 9, "Bemessung": )" +
                     std::to_string(c.bemessung) + "}}");
    TAnkoraMainForm& form = Form();
    form.show();
    Settle();
    form.CurrentPosition()->Channel().SetChannelLength(clUser);
    form.CurrentPosition()->Channel().SetLaenge(c.channelLength);
    dialogs_.answers = {mrYes};
    form.Action("actBracketGeneral")->trigger();
    Settle();
    const TPosition& p = *form.CurrentPosition();
    ASSERT_EQ(p.Geometry().ChannelPosition(), cpGeneralBracket);
    EXPECT_DOUBLE_EQ(p.Bracket().startX(), c.startX);
    ASSERT_GT(p.Results().Count(), 0);
    form.grab().save(QStringLiteral(ANKORADE_SCREENSHOT_DIR "/app-new-general-bracket-%1.png").arg(c.name));
    for (int i = 0; i < p.Results().Count(); ++i) {
        const TPlausibilityList& messages = p.Results().Items(i)->PlausibilityList();
        for (int k = 0; k < messages.Count(); ++k) {
            const int code = messages.Items(k)->PlausibilityCode();
            EXPECT_TRUE(code != 541 && code != 542) << messages.Items(k)->AsString(false);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, NewGeneralBracket,
                         testing::Values(NewBracketCase{"europe_250mm", 0, 250, 25},
                                         NewBracketCase{"us_imperial_10in", 1, 10, 1},
                                         NewBracketCase{"us_metric_250mm", 2, 250, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace bracket_main_window_test
