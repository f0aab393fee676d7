#pragma once
// A main window that calculates with the real library and a results overview the test answers:
// a project with several plausible channels, a run, a channel and bolt chosen on its results, the
// short printout as the program's report module makes it, and what the result bar shows.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "MainWindowResultTestSupport.h"
#include "MainWindowTestSupport.h"
#include "OverviewCalculation.h"
#include "PageModel.h"
#include "PraxorPreCalculation.h"
#include "ReportDataModul.h"
#include "ReportFactory.h"
#include "ResultOverview.h"
#include "ZorvXPBar.h"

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
    // The overview's continue button, on to the bolt choice, and its run with the bolt it proposes:
    // false when the run did not end in time.
    static bool ContinueToTheBolts(TfrmResultOverview& overview) {
        overview.ContinueButton().click();
        return QTest::qWaitFor(
            [&] { return !overview.Calculation()->IsRunning() && overview.ContinueButton().isEnabled(); },
            30000);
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
    // In the overview: another plausible channel, then on to the bolt choice, whose run with the
    // proposed bolt is waited for. Returns the channel chosen.
    static std::string ChooseAnotherChannelAndContinue(TfrmResultOverview& overview) {
        const std::string chosen = FocusAnotherChannel(overview);
        EXPECT_TRUE(ContinueToTheBolts(overview));
        return chosen;
    }
    // In the overview: another channel that passes with room to spare (below 80 % without its
    // bolt) and is not `avoid`, then on to the bolt choice, whose run with the proposed bolt is
    // waited for.
    static std::string ChooseAnotherPassingChannelAndContinue(TfrmResultOverview& overview,
                                                              const std::string& avoid = {}) {
        const TPosition& position = *overview.CurrentPosition();
        const std::string chosen = FocusAnotherChannel(overview, [&](const std::string& guid) {
            const TResult* result = position.Results().GetResultByChannelGUID(guid);
            return guid != avoid && result && result->GetMaxAuslastung(bvCEN, false, 100) < 80;
        });
        EXPECT_TRUE(ContinueToTheBolts(overview));
        return chosen;
    }
    std::string Title() { return Form().windowTitle().toStdString(); }
    // The caption's mark of a changed project.
    static bool Marked(const std::string& title) { return !title.empty() && title.back() == '*'; }

    std::function<void(TfrmResultOverview&)> inOverview;
};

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
    // Calculated, chosen and saved as above, then opened again in the shown window as the engineer
    // opens it: the choice shown, nothing changed.
    void OpenSavedProject(const std::string& name) {
        CalculateChooseAndSave(name);
        ASSERT_TRUE(Form().SaveProject());
        Form().show();
        ASSERT_TRUE(Form().OpenProjectFile(file_));
        Settle();
        ExpectTheChoiceShown("opened");
        ASSERT_FALSE(Form().Project()->Changed());
    }
    void ClickResultBarHeader() {
        TZorvXPBar* bar = Form().Bar(TMainBar::xpErgebnis);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->HeaderRect().center());
        Settle();
    }
    void WaitForTheRun() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return Form().Action("actCalc")->isEnabled(); }, 30000));
        Settle();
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
