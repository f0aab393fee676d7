// The window keeps the engineer's choice on every path that is no new design: options confirmed
// without a change of what the results depend on, a switch of the interface language, Escape after
// the bolt page of another channel; and F2 without results sends the engineer to the look at the
// results, which keeps the choice. The main window with the real calculation library, driven as the
// engineer drives it.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "EditControls.h"
#include "GetResources.h"
#include "ResultChoicesTestSupport.h"
#include "SettingsDialog.h"

namespace kept_choice_main_window_test {

namespace {

// "There are no results to print: ... Click the Result bar: ..."
constexpr int kTextCalculateBeforePrinting = 29003000;

// Runs `fill` on the options dialog once the options command has shown it, then confirms it.
void ConfirmOptionsWhenShown(const std::function<void(TfrmEingabeEinstellungen&)>& fill) {
    QTimer::singleShot(20, [fill] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = dynamic_cast<TfrmEingabeEinstellungen*>(w);
            if (!dialog || !dialog->isVisible()) continue;
            fill(*dialog);
            dialog->ButtonOK()->click();
            return;
        }
    });
}

void TypeYieldStrength(TfrmEingabeEinstellungen& dialog, const QString& text) {
    dialog.StreckgrenzeBox()->setEditText(text);
    dialog.Editoren()->ComboBoxExit(dialog.StreckgrenzeBox());
}

class KeptChoice : public ReopenedChoices {
  protected:
    // The options dialog filled by `fill` and confirmed with OK; `answer` to "Save changes to the
    // project?". Returns what the window said afterwards.
    std::vector<std::string> ConfirmOptions(const std::function<void(TfrmEingabeEinstellungen&)>& fill,
                                            int answer) {
        dialogs_.asked.clear();
        dialogs_.answers = {answer};
        ConfirmOptionsWhenShown(fill);
        Form().Action("actOptions")->trigger();
        Settle();
        std::vector<std::string> said(dialogs_.asked.begin() + (dialogs_.asked.empty() ? 0 : 1),
                                      dialogs_.asked.end());
        dialogs_.asked.clear();
        return said;
    }
    // What F2 says instead of printing; empty when it printed.
    std::string WhyF2PrintsNothing() {
        dialogs_.asked.clear();
        const size_t before = reports_.printed.size();
        Form().Action("actKurzausdruck")->trigger();  // F2
        if (reports_.printed.size() > before) return {};
        return dialogs_.asked.empty() ? "(nothing said)" : dialogs_.asked.back();
    }
};

// ---- options --------------------------------------------------------------------------------------

struct OptionsCase {
    const char* name;
    std::function<void(TfrmEingabeEinstellungen&)> fill;
    int answer;  // to "Save changes to the project?"
    bool stale;  // the results depend on what changed
};

std::ostream& operator<<(std::ostream& os, const OptionsCase& c) { return os << c.name; }

class OptionsConfirmed : public KeptChoice, public testing::WithParamInterface<OptionsCase> {};

// OK answered with No applies nothing, OK with Yes at the values held changes nothing: the results
// stay shown and printable, with the channel and bolt, and nothing is marked. A yield strength or
// the 105 % switch changes what the results were calculated with: they go, the engineer is told
// which position lost them and that F2 has nothing to print, and the look at the results calculates
// with the channel and bolt chosen, which Escape keeps and the printout then names.
TEST_P(OptionsConfirmed, KeepThePrintableResultsUnlessWhatTheyDependOnChanged) {
    const OptionsCase& c = GetParam();
    OpenSavedProject("options.wqx");
    const std::string name = Form().CurrentPosition()->Number();
    const std::vector<std::string> said = ConfirmOptions(c.fill, c.answer);
    if (!c.stale) {
        EXPECT_EQ(said, std::vector<std::string>{});
        ExpectTheChoiceShown("options confirmed");
        EXPECT_FALSE(Marked(Title())) << Title();
        EXPECT_EQ(WhyF2PrintsNothing(), "");
        EXPECT_EQ(reports_.printed.back(), printout_);
        return;
    }
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0],
              "The changed options (a yield strength of the reinforcement, or the utilisation up to 105 %) "
              "are not those the results of position " +
                  (name.empty() ? std::string("no. 1") : name) +
                  " were calculated with: the results were dropped. Click the Result bar: it calculates "
                  "the position again and keeps the channel and bolt shown while they pass.");
    EXPECT_FALSE(Form().Action("actPrintPreview")->isEnabled());
    EXPECT_TRUE(Form().Bar(TMainBar::xpErgebnis)->Collapsed());
    EXPECT_TRUE(Marked(Title())) << Title();
    EXPECT_EQ(WhyF2PrintsNothing(), GetRes(kTextCalculateBeforePrinting));

    std::string preselected;
    inOverview = [&](TfrmResultOverview& overview) {
        preselected = overview.Model().SelectableChannelAt(overview.Tree().currentIndex());
        QTest::keyClick(&overview, Qt::Key_Escape);
    };
    ClickResultBarHeader();
    WaitForTheRun();
    EXPECT_EQ(preselected, chosen_);
    ExpectTheChoiceShown("looked at after the options");
    EXPECT_EQ(WhyF2PrintsNothing(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OptionsConfirmed,
    testing::Values(OptionsCase{"no_after_changes",
                                [](TfrmEingabeEinstellungen& d) {
                                    d.Auslastung105Box()->click();
                                    TypeYieldStrength(d, "450");
                                },
                                mrNo, false},
                    OptionsCase{"yes_at_the_values_held", [](TfrmEingabeEinstellungen&) {}, mrYes, false},
                    // bolts on request change what the bolt choice offers, not what was calculated
                    OptionsCase{"yes_with_bolts_on_request",
                                [](TfrmEingabeEinstellungen& d) { d.LagerwareBox()->click(); }, mrYes, false},
                    OptionsCase{"yes_with_another_yield_strength",
                                [](TfrmEingabeEinstellungen& d) { TypeYieldStrength(d, "450"); }, mrYes,
                                true},
                    OptionsCase{"yes_with_the_utilisation_up_to_105",
                                [](TfrmEingabeEinstellungen& d) { d.Auslastung105Box()->click(); }, mrYes,
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the result bar's bolt after Escape --------------------------------------------------------------

// The result bar's channel button, another channel, on to its bolt page, Escape: the channel and
// bolt of before are current, and the bar shows both at once; the printout is the one of before.
TEST_F(KeptChoice, EscapeFromTheBoltPageOfAnotherChannelShowsTheBoltAtOnce) {
    OpenSavedProject("bolt page.wqx");
    std::string other;
    inOverview = [&](TfrmResultOverview& overview) {
        other = FocusAnotherChannel(overview);
        ASSERT_TRUE(ContinueToTheBolts(overview));
        QTest::keyClick(&overview, Qt::Key_Escape);
    };
    Form().findChild<QPushButton*>("btnErgebnisSchieneAnzeige")->click();
    WaitForTheRun();
    ASSERT_FALSE(other.empty()) << "the overview offers another channel";
    ExpectTheChoiceShown("escaped from the bolt page of another channel");
    EXPECT_EQ(ShortPrintout(), printout_);
}

// ---- a switch of the interface language --------------------------------------------------------------

// Dutch, Polish and back: the position's language is no input of its calculation, so a look at the
// result bar shows the stored results, calculates nothing and marks nothing.
TEST_F(KeptChoice, ALookAfterALanguageSwitchShowsTheStoredResults) {
    OpenSavedProject("languages.wqx");
    int overviews = 0;
    inOverview = [&](TfrmResultOverview&) { ++overviews; };
    for (const char* language : {"actSetLingvoNLD", "actSetLingvoPOL", "actSetLanguageENG"}) {
        Form().Action(language)->trigger();
        Settle();
    }
    ASSERT_EQ(Form().Action("actSetLanguageENG")->text().toStdString(), GetRes(300025));
    ClickResultBarHeader();
    ASSERT_TRUE(Form().Bar(TMainBar::xpErgebnis)->Collapsed());
    ClickResultBarHeader();
    EXPECT_FALSE(Form().IsCalculating());
    WaitForTheRun();
    EXPECT_EQ(overviews, 0);
    ExpectTheChoiceShown("a look after the language switches");
    EXPECT_FALSE(Marked(Title())) << Title();
    EXPECT_EQ(ShortPrintout(), printout_);
}

}  // namespace

}  // namespace kept_choice_main_window_test
