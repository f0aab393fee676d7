// What the results overview chooses is the engineer's input, and the result bar shows only
// results of the open design: the main window with the real calculation library.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "ResultChoicesTestSupport.h"
#include "TextProvider.h"

namespace result_choices_main_window_test {

namespace {

// A channel chosen in the overview is recorded, and the drawing's follower draws its result.
TEST_F(ResultChoices, AChannelChosenInTheOverviewIsDrawnAsTheResultDrawing) {
    ASSERT_TRUE(Form().OpenProjectFile(WriteEdgeProject("drawn.wqx")));
    std::string chosen;
    bool resultDrawing = false, redrawn = false;
    inOverview = [&](TfrmResultOverview& overview) {
        grafik_->ergebnis = false;
        calls_.clear();
        const std::string current = overview.CurrentPosition()->Channel().Typ();
        for (int row = 0; row < overview.Model().rowCount() && chosen.empty(); ++row) {
            const std::string guid = overview.Model().SelectableChannelAt(overview.Model().ChannelIndex(row));
            if (guid.empty() || guid == current) continue;
            overview.Tree().setCurrentIndex(overview.Model().ChannelIndex(row));
            chosen = guid;
        }
        resultDrawing = grafik_->ergebnis;
        redrawn = std::find(calls_.begin(), calls_.end(), "UpdateGrafik") != calls_.end();
    };
    Calculate();
    ASSERT_FALSE(chosen.empty()) << "the overview offers a second plausible channel";
    EXPECT_EQ(Form().CurrentPosition()->Channel().Typ(), chosen);
    EXPECT_TRUE(resultDrawing);
    EXPECT_TRUE(redrawn);
}

struct ReopenCase {
    const char* name;
    bool fromCommandLine;  // else the Open command of the window that calculated
    bool continueToBolt;   // how the overview of the result bar's run is left: Return, else Escape
};

class ReopenedChoicesPaths : public ReopenedChoices, public testing::WithParamInterface<ReopenCase> {};

// Reopened, the project shows and prints its channel, bolt and utilisation as saved; the result
// bar's channel button calculates them again and keeps them, however the overview is left.
TEST_P(ReopenedChoicesPaths, AReopenedProjectShowsAndPrintsItsChoiceAndTheResultBarsRunKeepsIt) {
    const ReopenCase& c = GetParam();
    CalculateChooseAndSave("reopened.wqx");
    ASSERT_TRUE(Form().SaveProject());
    if (c.fromCommandLine) {
        form_.reset();  // its texts go with it: before the new window binds its own
        form_ = std::make_unique<TAnkoraMainForm>(file_);
        form_->show();
        Settle();
    } else {
        ASSERT_TRUE(Form().OpenProjectFile(file_));
        Settle();
    }
    ExpectTheChoiceShown("reopened");
    EXPECT_EQ(ShortPrintout(), printout_);
    EXPECT_FALSE(Form().Project()->Changed()) << "the stored results printed as they stand";

    inOverview = [&](TfrmResultOverview& overview) {
        if (!c.continueToBolt) return;
        EXPECT_TRUE(ContinueToTheBolts(overview));
    };
    Form().findChild<QPushButton*>("btnErgebnisSchieneAnzeige")->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Form().Action("actCalc")->isEnabled(); }, 30000));
    ExpectTheChoiceShown("after the result bar's run");
    EXPECT_EQ(ShortPrintout(), printout_);
}

INSTANTIATE_TEST_SUITE_P(Paths, ReopenedChoicesPaths,
                         testing::Values(ReopenCase{"command_line_then_escape", true, false},
                                         ReopenCase{"open_command_then_return", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two calculated positions, each with a channel and bolt chosen on its results: reopened, every
// position shows and prints its own when the engineer switches to it, and again when back.
TEST_F(ReopenedChoices, EveryPositionShowsAndPrintsItsSavedChoiceWhenSwitchedTo) {
    CalculateChooseAndSave("two positions.wqx");
    const std::string firstChosen = chosen_, firstBolt = bolt_, firstPrintout = printout_;
    // A second position as the project tree duplicates one, under a shear load of its own.
    TPosition& second = *Form().Project()->Positions().CopyPosition(*Form().CurrentPosition());
    second.SetNumber("2");
    static_cast<TLoadSingle*>(second.Loads().LoadList())->Load()->SetVydesign(1.5);
    ASSERT_TRUE(Form().Session().SelectPosition(&second));
    Settle();
    chosen_.clear();
    inOverview = [&](TfrmResultOverview& overview) {
        chosen_ = ChooseAnotherPassingChannelAndContinue(overview, firstChosen);
    };
    Calculate();
    inOverview = nullptr;
    ASSERT_FALSE(chosen_.empty()) << "the overview offers a channel other than the first position's";
    const std::string secondChosen = chosen_, secondBolt = Form().CurrentPosition()->Channel().Screw();
    ASSERT_FALSE(secondBolt.empty()) << "the bolt choice proposed a bolt";
    const TResult& result = *Form().CurrentPosition()->Results().GetResultByChannelGUID(secondChosen);
    ASSERT_EQ(result.ScrewGUID(), secondBolt);
    char utilisation[64];
    std::snprintf(utilisation, sizeof utilisation, "OK (Maximum utilisation %.2f %%)",
                  result.GetMaxAuslastung(bvCEN, true, 100));
    const std::string secondPrintout = ShortPrintout();
    ASSERT_NE(secondPrintout.find(utilisation), std::string::npos) << utilisation << "\n" << secondPrintout;
    ASSERT_EQ(firstPrintout.find(utilisation), std::string::npos) << "the two positions print apart";
    ASSERT_TRUE(Form().SaveProject());

    ASSERT_TRUE(Form().OpenProjectFile(file_));
    Settle();
    ExpectTheChoiceShown(firstChosen, firstBolt, "the first position, reopened");
    EXPECT_EQ(ShortPrintout(), firstPrintout);
    ASSERT_EQ(Form().Project()->Positions().Count(), 2);
    ASSERT_TRUE(Form().Session().SelectPosition(Form().Project()->Positions().Position(1)));
    Settle();
    ExpectTheChoiceShown(secondChosen, secondBolt, "switched to the second position");
    EXPECT_EQ(ShortPrintout(), secondPrintout);
    ASSERT_TRUE(Form().Session().SelectPosition(Form().Project()->Positions().Position(0)));
    Settle();
    ExpectTheChoiceShown(firstChosen, firstBolt, "back to the first position");
    EXPECT_EQ(ShortPrintout(), firstPrintout);
}

// Where the stored results do not print as they stand (here the chosen channel's result lost its
// load positions, the others' are stored), the print preview calculates the chosen channel with its
// bolt as report-pdf does: the printout is the one of before and the answer is recorded. Where it
// cannot be calculated, the reason is shown instead of a preview and nothing of the position goes.
TEST_F(ReopenedChoices, StoredResultsThatDoNotPrintAreCalculatedForThePrintoutOrRefusedWithTheReason) {
    CalculateChooseAndSave("uncalculated.wqx");
    TResultList& results = Form().CurrentPosition()->Results();
    results.GetResultByChannelGUID(chosen_)->Clear();
    ASSERT_TRUE(Form().SaveProject());
    ASSERT_TRUE(Form().OpenProjectFile(file_));
    Settle();
    ASSERT_TRUE(Form().Action("actPrintPreview")->isEnabled());
    const int calculated = Form().CurrentPosition()->Results().Count();

    TAnkoraMainForm::SetCalcLibraryPath((dir_ / "none" / "libProfilon.so").string());
    dialogs_.asked.clear();
    EXPECT_EQ(ShortPrintout(), "");
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(dialogs_.asked.front().rfind(GetRes(1191), 0), 0u) << dialogs_.asked.front();
    EXPECT_EQ(Form().CurrentPosition()->Results().Count(), calculated) << "the results stay";
    EXPECT_FALSE(Form().Project()->Changed());

    TAnkoraMainForm::SetCalcLibraryPath({});
    EXPECT_EQ(ShortPrintout(), printout_);
    EXPECT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_TRUE(Form().Project()->Changed()) << "the answer is recorded";
    ExpectTheChoiceShown("after the printout's calculation");
}

// After Calculate and a choice in the overview the caption carries the mark, closing asks, and
// the saved file opens (also from the command line, through the first refresh) with the channel
// and the bolt chosen.
TEST_F(ResultChoices, AfterCalculateAndAChoiceTheTitleIsMarkedClosingAsksAndTheFileKeepsThem) {
    const std::string file = WriteEdgeProject("choices.wqx");
    ASSERT_TRUE(Form().OpenProjectFile(file));
    EXPECT_FALSE(Marked(Title())) << Title();
    std::string chosen;
    std::string titleInOverview;
    inOverview = [&](TfrmResultOverview& overview) {
        chosen = ChooseAnotherChannelAndContinue(overview);
        titleInOverview = Title();
    };
    Calculate();
    ASSERT_FALSE(chosen.empty()) << "the overview offers a second plausible channel";
    TPosition& position = *Form().CurrentPosition();
    EXPECT_EQ(position.Channel().Typ(), chosen);
    const std::string bolt = position.Channel().Screw();
    ASSERT_FALSE(bolt.empty()) << "the bolt choice proposed a bolt";
    EXPECT_TRUE(Marked(titleInOverview)) << titleInOverview;
    EXPECT_TRUE(Marked(Title())) << Title();
    EXPECT_TRUE(Form().Project()->Changed());

    dialogs_.answers = {mrYes};
    EXPECT_TRUE(Form().close());
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_NE(dialogs_.asked.front().find("choices.wqx"), std::string::npos) << dialogs_.asked.front();
    EXPECT_FALSE(Form().Project()->Changed());

    form_ = std::make_unique<TAnkoraMainForm>(file);  // as the file manager starts the program
    form_->show();
    Settle();
    EXPECT_EQ(Form().CurrentPosition()->Channel().Typ(), chosen);
    EXPECT_EQ(Form().CurrentPosition()->Channel().Screw(), bolt);
    EXPECT_FALSE(Marked(Title())) << Title();
}

// The result bar opens behind the overview of a newly opened project's first run: it shows that
// run's channel with the bolt the run calculated it with, never the last project's in green. Right
// after the open it is empty.
TEST_F(ResultChoices, TheResultBarOfANewlyOpenedProjectIsEmptyUntilItsResultExists) {
    ASSERT_TRUE(Form().OpenProjectFile(WriteEdgeProject("first.wqx")));
    inOverview = [&](TfrmResultOverview& overview) { ChooseAnotherChannelAndContinue(overview); };
    Calculate();
    ASSERT_FALSE(Form().RailLabel()->text().isEmpty());
    ASSERT_FALSE(Form().ScrewLabel()->text().isEmpty());

    dialogs_.answers = {mrNo};  // do not save the first project
    ASSERT_TRUE(Form().QuerySaveChanges());
    ASSERT_TRUE(Form().OpenProjectFile(WriteEdgeProject("second.wqx")));
    EXPECT_FALSE(Form().Action("actPrintPreview")->isEnabled()) << "nothing of it is calculated";
    EXPECT_TRUE(Form().RailLabel()->text().isEmpty());
    EXPECT_TRUE(Form().ScrewLabel()->text().isEmpty());
    EXPECT_EQ(Form().RailLabel()->palette().color(QPalette::Window), QColor(Qt::white));

    std::string behindRail, behindBolt, calculatedBolt;
    bool barOpen = false;
    inOverview = [&](TfrmResultOverview& overview) {
        behindRail = Form().RailLabel()->text().toStdString();
        behindBolt = Form().ScrewLabel()->text().toStdString();
        barOpen = !Form().Bar(TMainBar::xpErgebnis)->Collapsed();
        const TPosition& position = *overview.CurrentPosition();
        calculatedBolt = position.Results().GetResultByChannelGUID(position.Channel().Typ())->ScrewGUID();
    };
    Calculate();
    TPosition& position = *Form().CurrentPosition();
    EXPECT_TRUE(barOpen);
    EXPECT_EQ(behindRail,
              TPreCalculation::GetRailNameShort(Form().RailsList(), Form().RailsLengthList(), position));
    const TDBScrew* screw = Form().ScrewList()->GetScrewByGUID(calculatedBolt);
    ASSERT_NE(screw, nullptr) << "the run calculates the channel with a bolt";
    EXPECT_EQ(behindBolt, screw->GetBezeichnungLong());
    EXPECT_EQ(position.Channel().Screw(), calculatedBolt);
}

// After a choice in the overview and a switch of the interface language, the Result bar's
// channel button calculates the channel chosen with the bolt chosen: the bar shows that bolt all
// along, behind the overview and after it. The Calculate command itself has the bolt chosen afresh:
// the governing channel's is the one offered for it, whatever was chosen before.
TEST_F(ResultChoices, TheResultBarsRecalculationAfterALanguageSwitchKeepsTheBolt) {
    ASSERT_TRUE(Form().OpenProjectFile(WriteEdgeProject("choices.wqx")));
    Form().show();
    inOverview = [&](TfrmResultOverview& overview) { ChooseAnotherPassingChannelAndContinue(overview); };
    Calculate();
    TPosition& position = *Form().CurrentPosition();
    const std::string channel = position.Channel().Typ();
    const std::string bolt = position.Channel().Screw();
    const std::string shown = Form().ScrewLabel()->text().toStdString();
    ASSERT_FALSE(bolt.empty());
    ASSERT_FALSE(shown.empty());

    Form().Action("actSetLingvoNLD")->trigger();
    Settle();
    std::string behind = "(no overview)";
    inOverview = [&](TfrmResultOverview&) { behind = Form().ScrewLabel()->text().toStdString(); };
    Form().findChild<QPushButton*>("btnErgebnisSchieneAnzeige")->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Form().Action("actCalc")->isEnabled(); }, 30000));
    EXPECT_EQ(behind, shown);
    EXPECT_EQ(position.Channel().Typ(), channel);
    EXPECT_EQ(position.Channel().Screw(), bolt);
    EXPECT_EQ(Form().ScrewLabel()->text().toStdString(), shown);

    std::string offered;
    inOverview = [&](TfrmResultOverview& overview) {
        behind = Form().ScrewLabel()->text().toStdString();
        const TPosition& p = *overview.CurrentPosition();
        const TDBScrew* screw = Form().ScrewList()->GetScrewByGUID(
            p.Results().GetResultByChannelGUID(p.Channel().Typ())->ScrewGUID());
        offered = screw ? screw->GetBezeichnungLong() : "(none)";
    };
    Calculate();
    EXPECT_EQ(behind, offered);
}

}  // namespace

}  // namespace result_choices_main_window_test
