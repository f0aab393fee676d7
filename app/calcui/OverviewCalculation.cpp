#include "OverviewCalculation.h"

#include <QApplication>
#include <QWidget>
#include <utility>

#include "CalcDriver.h"
#include "ProgressWindow.h"

TOverviewCalculation::TOverviewCalculation(std::mutex& lock, std::string libraryPath, QWidget* dialog,
                                           THooks hooks, QObject* parent)
    : QObject(parent), FRunner(lock, std::move(libraryPath)), FDialog(dialog), FHooks(std::move(hooks)) {
    connect(&FRunner, &TCalcRunner::Finished, this, &TOverviewCalculation::OnFinished);
}

bool TOverviewCalculation::StartAll(TPosition& position) { return Start(position, kCalcAllResults); }

bool TOverviewCalculation::StartSingle(TPosition& position, int32_t index) {
    return index >= 0 && Start(position, index);
}

bool TOverviewCalculation::Start(TPosition& position, int32_t index) {
    if (IsRunning()) return false;
    if (FHooks.enableControls) FHooks.enableControls(false);
    delete FProgress;
    FProgress = ShowCalculationProgress(FDialog);
    // Queued: the run's end deletes the window whose button is still being clicked.
    connect(
        FProgress, &TfrmProgress::CancelRequested, this, [this] { FRunner.Cancel(); }, Qt::QueuedConnection);
    FProgress->raise();
    FRunPosition.Set(&position);
    if (FRunner.Start(FRunPosition, index)) return true;
    delete FProgress;
    if (FHooks.enableControls) FHooks.enableControls(true);
    return false;
}

void TOverviewCalculation::OnFinished(int32_t code, int32_t index, const QString& message) {
    delete FProgress;
    FRunPosition.Set(nullptr);
    if (index != kCalcAllResults) {
        emit CalcReady(code, message);
        return;
    }
    if (FHooks.enableControls) FHooks.enableControls(true);
    // Without the box a failed run would only leave an empty list behind.
    if (code != 0 && !message.isEmpty() && FHooks.showError) FHooks.showError(message);
    emit CalcReadyAll(code);
    if (FDialog && FDialog->isVisible()) {
        FDialog->raise();
        FDialog->activateWindow();
    }
}
