// The results overview's "continue" to the bolt choice on the main window, for a long channel
// under many loads (ManyLoadsPosition.h: 18 m, 73 anchors, 200 loads): from the click until the
// run with the chosen bolt has ended, its tree is shown and every queued refresh of the window
// has run. The calculation library runs as in the program; the drawing is its stand-in.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "AnkoraMain.h"
#include "ManyLoadsPosition.h"
#include "OverviewCalculation.h"
#include "ProjectPanels.h"
#include "ResultOverview.h"
#include "ResultTreeBuilder.h"
#include "UserDialogs.h"

namespace {

// Any question would wait for a user: each is counted and answered No.
class TNoDialogs : public IUserDialogs {
  public:
    int MessageDlg(const std::string&, TMsgDlgType, unsigned) override {
        ++asked;
        return mrNo;
    }
    std::optional<std::string> ChooseSaveFile(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    int asked = 0;
};

bool Settled(TfrmResultOverview& overview) {
    return !overview.Calculation()->IsRunning() && overview.ContinueButton().isEnabled();
}

// Waits for the run's end, then lets everything it queued run.
void WaitForBoltView(TfrmResultOverview& overview) {
    while (!Settled(overview)) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void ShowChannelList(TfrmResultOverview& overview, TAnkoraMainForm& form) {
    TResultTreeSource source;
    source.position = form.CurrentPosition();
    source.rails = form.RailsList();
    source.railLengths = form.RailsLengthList();
    overview.SetErgebnisTyp(etSchiene);
    overview.UpdateTree(source, form.CurrentPosition()->Channel().Typ());
    QCoreApplication::processEvents();
}

void BM_ContinueToBoltChoice200Loads(benchmark::State& state) {
    QTemporaryDir dir;
    ::setenv("ANKORADE_USER_OPTIONS", qPrintable(dir.filePath("user.json")), 1);
    ::setenv("ANKORADE_MACHINE_OPTIONS", qPrintable(dir.filePath("machine.json")), 1);
    TNoDialogs dialogs;
    SetUserDialogs(&dialogs);
    const std::string file = dir.filePath("long.wqx").toStdString();
    {
        TProject project;
        MakeManyLoadsPosition(*project.Positions().NewPosition());
        project.SaveToFile(file);
    }
    TAnkoraMainForm::SetCalcLibraryPath(ANKORADE_BENCH_PROFILON);
    {
        TAnkoraMainForm form;
        form.OpenProjectFile(file);
        form.show();
        bool shown = false;
        TAnkoraMainForm::SetResultOverviewShower([&](TfrmResultOverview& overview) {
            shown = true;
            for (auto _ : state) {
                state.PauseTiming();
                ShowChannelList(overview, form);
                state.ResumeTiming();
                overview.ContinueButton().click();
                WaitForBoltView(overview);
            }
            state.counters["anchors"] =
                overview.CurrentPosition()
                    ->Results()
                    .GetResultByChannelGUID(overview.CurrentPosition()->Channel().Typ())
                    ->Ankeranzahl();
        });
        form.Action("actCalc")->trigger();
        while (!form.Action("actCalc")->isEnabled())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        TAnkoraMainForm::SetResultOverviewShower(nullptr);
        if (!shown) state.SkipWithError("the calculation did not open the results overview");
        if (dialogs.asked != 0) state.SkipWithError("a message box was shown");
        form.Project()->SetChanged(false);
    }
    TAnkoraMainForm::SetCalcLibraryPath({});
    SetUserDialogs(nullptr);
}
BENCHMARK(BM_ContinueToBoltChoice200Loads)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterProjectPanels();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
