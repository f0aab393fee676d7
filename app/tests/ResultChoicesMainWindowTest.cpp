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

#include "MainWindowResultTestSupport.h"
#include "MainWindowTestSupport.h"
#include "OverviewCalculation.h"
#include "PageModel.h"
#include "PraxorPreCalculation.h"
#include "ReportDataModul.h"
#include "ReportFactory.h"
#include "ResultOverview.h"
#include "TextProvider.h"
#include "ZorvXPBar.h"

namespace result_choices_main_window_test {

namespace {

class ResultChoices : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        TAnkoraMainForm::SetResultOverviewShower([this](TfrmResultOverview& overview) {
            if (inOverview) inOverview(overview);
        });
    }
    void TearDown() override {
        TAnkoraMainForm::SetResultOverviewShower(nullptr);
        MainWindowTest::TearDown();
    }
    // A project file with the sample channel of 3 m under 10 kN tension and 3 kN shear towards an
    // edge 100 mm away: several catalogue channels are plausible candidates.
    std::string WriteEdgeProject(const std::string& name) {
        const std::string file = (dir_ / name).string();
        TProject project;
        TPosition& position = MakeEuropeanTensionPosition(*project.Positions().NewPosition(), kVC3817GUID);
        static_cast<TLoadSingle*>(position.Loads().LoadList())->Load()->SetVydesign(3);
        position.Geometry().SetHasC1_1(true);
        position.Geometry().SetC1_1Schiene(100);
        EXPECT_TRUE(project.SaveToFile(file));
        return file;
    }
    void Calculate() {
        Form().Action("actCalc")->trigger();
        ASSERT_TRUE(QTest::qWaitFor([this] { return Form().Action("actCalc")->isEnabled(); }, 30000));
    }
    // In the overview: focuses the first row of a selectable channel other than the one in force
    // that `wanted` accepts (any, without it). Returns the channel chosen, empty when none is.
    static std::string FocusAnotherChannel(TfrmResultOverview& overview,
                                           const std::function<bool(const std::string&)>& wanted = {}) {
        const std::string current = overview.CurrentPosition()->Channel().Typ();
        for (int row = 0; row < overview.Model().rowCount(); ++row) {
            const std::string guid = overview.Model().SelectableChannelAt(overview.Model().ChannelIndex(row));
            if (guid.empty() || guid == current || (wanted && !wanted(guid))) continue;
            overview.Tree().setCurrentIndex(overview.Model().ChannelIndex(row));
            return guid;
        }
        return {};
    }
    // On to the bolt choice, whose run with the proposed bolt is waited for.
    static void ContinueToTheBolts(TfrmResultOverview& overview) {
        overview.ContinueButton().click();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !overview.Calculation()->IsRunning() && overview.ContinueButton().isEnabled(); },
            30000));
    }
    // In the overview: another plausible channel, then on to the bolt choice. Returns the channel
    // chosen.
    static std::string ChooseAnotherChannelAndContinue(TfrmResultOverview& overview) {
        const std::string chosen = FocusAnotherChannel(overview);
        ContinueToTheBolts(overview);
        return chosen;
    }
    // In the overview: another channel that passes with room to spare (below 80 % without its
    // bolt) and is not `avoid`, then on to the bolt choice.
    static std::string ChooseAnotherPassingChannelAndContinue(TfrmResultOverview& overview,
                                                              const std::string& avoid = {}) {
        const TPosition& position = *overview.CurrentPosition();
        const std::string chosen = FocusAnotherChannel(overview, [&](const std::string& guid) {
            const TResult* result = position.Results().GetResultByChannelGUID(guid);
            return guid != avoid && result && result->GetMaxAuslastung(bvCEN, false, 100) < 80;
        });
        ContinueToTheBolts(overview);
        return chosen;
    }
    std::string Title() { return Form().windowTitle().toStdString(); }
    // The caption's mark of a changed project.
    static bool Marked(const std::string& title) { return !title.empty() && title.back() == '*'; }

    std::function<void(TfrmResultOverview&)> inOverview;
};

// A channel chosen in the overview is recorded, and the drawing's follower draws its result.
TEST_F(ResultChoices, AChannelChosenInTheOverviewIsDrawnAsTheResultDrawing) {
    ASSERT_TRUE(Form().OpenProjectFile(WriteEdgeProject("drawn.wqx")));
    std::string chosen;
    bool resultDrawing = false, redrawn = false;
    inOverview = [&](TfrmResultOverview& overview) {
        grafik_->ergebnis = false;
        calls_.clear();
        if (chosen.empty()) chosen = FocusAnotherChannel(overview);
        resultDrawing = grafik_->ergebnis;
        redrawn = std::find(calls_.begin(), calls_.end(), "UpdateGrafik") != calls_.end();
    };
    Calculate();
    ASSERT_FALSE(chosen.empty()) << "the overview offers a second plausible channel";
    EXPECT_EQ(Form().CurrentPosition()->Channel().Typ(), chosen);
    EXPECT_TRUE(resultDrawing);
    EXPECT_TRUE(redrawn);
}

// The program's report module, with a preview that keeps the text of each report it is given
// instead of showing it.
class TPrintoutReader : public TReportFactory {
  public:
    std::unique_ptr<IPrintPreview> CreatePrintPreview() override {
        return std::make_unique<TPreview>(printed);
    }
    std::vector<std::string> printed;

  private:
    class TPreview : public IPrintPreview {
      public:
        explicit TPreview(std::vector<std::string>& printed) : FPrinted(printed) {}
        void Init(TProject&, TPosition&) override {}
        void SetReport(IReportModule& module) override { FModule = dynamic_cast<TdataModulReport*>(&module); }
        void Actualize() override {}
        void ShowModal() override {
            if (!FModule) return;
            std::string text;
            for (const report::Page& page : FModule->Run().pages)
                for (const report::PageItem& item : page.items) {
                    if (item.kind != report::PageItem::Kind::Text) continue;
                    for (const report::TextRun& run : item.runs) text += run.text.toStdString();
                    text += "\n";
                }
            FPrinted.push_back(text);
        }

      private:
        std::vector<std::string>& FPrinted;
        TdataModulReport* FModule = nullptr;
    };
};

// A calculated project saved with the channel and bolt chosen in the overview, read back as the
// engineer reads it: the result bar and the short printout of the program's report module.
class ReopenedChoices : public ResultChoices {
  protected:
    void SetUp() override {
        ResultChoices::SetUp();
        SetReportFactory(&reports_);
    }
    void TearDown() override {
        SetReportFactory(nullptr);
        TAnkoraMainForm::SetCalcLibraryPath({});
        ResultChoices::TearDown();
    }
    // Calculate, another channel and on to its bolt, then the short printout and the save.
    void CalculateChooseAndSave(const std::string& name) {
        file_ = WriteEdgeProject(name);
        ASSERT_TRUE(Form().OpenProjectFile(file_));
        inOverview = [&](TfrmResultOverview& overview) {
            chosen_ = ChooseAnotherPassingChannelAndContinue(overview);
        };
        Calculate();
        inOverview = nullptr;
        ASSERT_FALSE(chosen_.empty()) << "the overview offers another channel that passes";
        TPosition& position = *Form().CurrentPosition();
        bolt_ = position.Channel().Screw();
        ASSERT_FALSE(bolt_.empty()) << "the bolt choice proposed a bolt";
        const TResult& result = *position.Results().GetResultByChannelGUID(chosen_);
        ASSERT_EQ(result.ScrewGUID(), bolt_);
        char utilisation[64];
        std::snprintf(utilisation, sizeof utilisation, "OK (Maximum utilisation %.2f %%)",
                      result.GetMaxAuslastung(bvCEN, true, 100));
        printout_ = ShortPrintout();
        ASSERT_NE(printout_.find(utilisation), std::string::npos) << utilisation << "\n" << printout_;
    }
    std::string ShortPrintout() {
        const size_t before = reports_.printed.size();
        Form().Action("actKurzausdruck")->trigger();
        return reports_.printed.size() > before ? reports_.printed.back() : std::string();
    }
    // What the engineer reads without printing: channel and bolt in the result bar, both calculated.
    void ExpectTheChoiceShown(const std::string& when) { ExpectTheChoiceShown(chosen_, bolt_, when); }
    void ExpectTheChoiceShown(const std::string& chosen, const std::string& bolt, const std::string& when) {
        TPosition& position = *Form().CurrentPosition();
        EXPECT_EQ(position.Channel().Typ(), chosen) << when;
        EXPECT_EQ(position.Channel().Screw(), bolt) << when;
        EXPECT_FALSE(Form().Bar(TMainBar::xpErgebnis)->Collapsed()) << when;
        EXPECT_EQ(Form().RailLabel()->text().toStdString(),
                  TPreCalculation::GetRailNameShort(Form().RailsList(), Form().RailsLengthList(), position))
            << when;
        const TDBScrew* screw = Form().ScrewList()->GetScrewByGUID(bolt);
        ASSERT_NE(screw, nullptr) << when;
        EXPECT_EQ(Form().ScrewLabel()->text().toStdString(), screw->GetBezeichnungLong()) << when;
        EXPECT_TRUE(Form().Action("actPrintPreview")->isEnabled()) << when;
    }

    TPrintoutReader reports_;
    std::string file_, chosen_, bolt_, printout_;
};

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
        overview.ContinueButton().click();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !overview.Calculation()->IsRunning() && overview.ContinueButton().isEnabled(); },
            30000));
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
// run's channel, and no bolt (none is calculated yet), never the last project's in green. Right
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

    std::string behindRail, behindBolt;
    bool barOpen = false;
    inOverview = [&](TfrmResultOverview&) {
        behindRail = Form().RailLabel()->text().toStdString();
        behindBolt = Form().ScrewLabel()->text().toStdString();
        barOpen = !Form().Bar(TMainBar::xpErgebnis)->Collapsed();
    };
    Calculate();
    TPosition& position = *Form().CurrentPosition();
    EXPECT_TRUE(barOpen);
    EXPECT_EQ(behindRail,
              TPreCalculation::GetRailNameShort(Form().RailsList(), Form().RailsLengthList(), position));
    EXPECT_EQ(behindBolt, "");
}

// After a choice in the overview and a switch of the interface language, the Result bar's
// channel button calculates the channel chosen with the bolt chosen: the bar shows that bolt all
// along, behind the overview and after it. The Calculate command itself has the bolt chosen afresh.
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

    Calculate();
    EXPECT_EQ(behind, "");
}

}  // namespace

}  // namespace result_choices_main_window_test
