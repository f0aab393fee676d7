// The bracket load panels inside the main window: choosing a bracket resets the position to the
// bracket's starting values, a bolt added in the panel runs the change handler to a redraw, and a
// design load beyond its limit is refused at its field as in the load grid.
#include <gtest/gtest.h>

#include <QTest>
#include <QTextEdit>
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

namespace {

struct RefusedLoadCase {
    const char* name;
    int bemessung;  // 0 European, 1 US imperial
    TJvValidateEdit* TfrmEingabeGeneralBracket::*edit;
    double (*stored)(const TBracket&);
    const char* typed;
    const char* shownBack;  // the last value, shown again
    const char* reason;
};

class RefusedBracketLoad : public BracketInMainWindow, public testing::WithParamInterface<RefusedLoadCase> {};

// A design load held at the end of its range would be understated: Enter leaves the field open and
// red with the last value, the hint box names the limit, and the model keeps what it held. Moving
// on keeps the mark; the next entry taken clears it.
TEST_P(RefusedBracketLoad, StaysOpenAndRedWithTheLimitInTheHintBox) {
    const RefusedLoadCase& c = GetParam();
    WriteUserOptions(R"({"Software\\Vandrek": {"LanguageID": 9, "Bemessung": )" +
                     std::to_string(c.bemessung) + "}}");
    TAnkoraMainForm& form = Form();
    form.show();
    QApplication::setActiveWindow(&form);
    Settle();
    dialogs_.answers = {mrYes};
    form.Action("actBracketGeneral")->trigger();
    Settle();
    auto* panel = dynamic_cast<TfrmEingabeGeneralBracket*>(form.EingabeBelastung());
    ASSERT_NE(panel, nullptr);
    form.Bar(TMainBar::xpBelastung)->SetCollapsed(false);
    Settle();
    const TBracket& bracket = form.CurrentPosition()->Bracket();
    const double before = c.stored(bracket);
    TJvValidateEdit* edit = panel->*c.edit;
    edit->setFocus();
    Settle();
    edit->setText(c.typed);
    QTest::keyClick(edit, Qt::Key_Return);
    Settle();

    EXPECT_EQ(c.stored(bracket), before);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->text().toStdString(), c.shownBack);
    EXPECT_EQ(edit->InputHint().toStdString(), c.reason);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(255, 221, 221));
    EXPECT_EQ(form.InputNoticeText().toStdString(), c.reason);
    EXPECT_TRUE(form.HintBox()->toPlainText().startsWith(QString::fromUtf8(c.reason)));

    QTest::keyClick(edit, Qt::Key_Return);  // the last value again: on to the next field
    Settle();
    EXPECT_NE(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->InputHint().toStdString(), c.reason);
    EXPECT_EQ(form.InputNoticeText().toStdString(), c.reason);

    edit->setFocus();
    Settle();
    edit->setText("12");
    QTest::keyClick(edit, Qt::Key_Return);
    Settle();
    EXPECT_DOUBLE_EQ(c.stored(bracket), 12);
    EXPECT_EQ(edit->InputHint(), QString());
    EXPECT_EQ(form.InputNoticeText(), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RefusedBracketLoad,
    testing::Values(RefusedLoadCase{"normal_force_150000_kN", 0, &TfrmEingabeGeneralBracket::edtNormalkraft,
                                    [](const TBracket& b) { return b.N(); }, "150000", "0.00 kN",
                                    "The largest design load is 1000 kN"},
                    RefusedLoadCase{"moment_below_the_limit", 0, &TfrmEingabeGeneralBracket::edtBiegemomentZ,
                                    [](const TBracket& b) { return b.Mz(); }, "-1000.01", "0.00 kNm",
                                    "The smallest design load is -1000 kNm"},
                    RefusedLoadCase{"normal_force_us_imperial", 1, &TfrmEingabeGeneralBracket::edtNormalkraft,
                                    [](const TBracket& b) { return b.N(); }, "100001", "0 lbs",
                                    "The largest design load is 100000 lbs"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace bracket_main_window_test
