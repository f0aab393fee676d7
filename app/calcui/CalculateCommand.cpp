#include "CalculateCommand.h"

#include <QWidget>

#include <utility>

#include "GoverningRail.h"  // CanCalc
#include "PraxorParameter.h"
#include "ProgressWindow.h"

TCalculateCommand::TCalculateCommand(std::mutex& lock, std::string libraryPath, QWidget* window, THooks hooks,
                                     QObject* parent)
    : QObject(parent), FRunner(lock, std::move(libraryPath)), FWindow(window), FHooks(std::move(hooks)) {
    connect(&FRunner, &TCalcRunner::Finished, this, &TCalculateCommand::OnFinished);
}

bool TCalculateCommand::Start(const ICurrentPosition& source, bool keepChannel) {
    TPosition* position = source.CurrentPosition();
    if (IsRunning() || !position || !CanCalc(*position)) return false;
    TResultList& results = position->Results();
    for (int i = 0; i < results.Count(); ++i) results.Items(i)->SetScrewGUID("");
    FKeepChannel = keepChannel;
    delete FProgress;
    FProgress = ShowCalculationProgress(FWindow);
    // Queued: the run's end deletes the window whose button is still being clicked.
    connect(
        FProgress, &TfrmProgress::CancelRequested, this, [this] { FRunner.Cancel(); }, Qt::QueuedConnection);
    if (FHooks.pin) FHooks.pin(true);
    if (FRunner.Start(source, kCalcAllResults)) return true;
    if (FHooks.pin) FHooks.pin(false);
    delete FProgress;
    return false;
}

void TCalculateCommand::OnFinished(int32_t code, int32_t, const QString& message) {
    delete FProgress;
    if (FHooks.pin) FHooks.pin(false);
    if (code != 0) {
        // A cancelled run has nothing to report.
        if (FHooks.showError && !message.isEmpty()) FHooks.showError(message);
    } else {
        if (FHooks.finish) FHooks.finish(FKeepChannel);
        emit Succeeded();
    }
    emit Ended(code);
}
