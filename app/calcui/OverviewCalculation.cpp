#include "OverviewCalculation.h"

#include <QApplication>
#include <QWidget>
#include <utility>

#include "CalcDriver.h"
#include "ProgressWindow.h"

TOverviewCalculation::TOverviewCalculation(std::mutex& lock, std::string libraryPath, QWidget* dialog,
                                           THooks hooks, QObject* parent)
    : QObject(parent), runner_(lock, std::move(libraryPath)), dialog_(dialog), hooks_(std::move(hooks)) {
    connect(&runner_, &TCalcRunner::Finished, this, &TOverviewCalculation::OnFinished);
}

bool TOverviewCalculation::StartAll(TPosition& position) { return Start(position, kCalcAllResults); }

bool TOverviewCalculation::StartSingle(TPosition& position, int32_t index) {
    return index >= 0 && Start(position, index);
}

bool TOverviewCalculation::Start(TPosition& position, int32_t index) {
    if (IsRunning()) return false;
    if (hooks_.enableControls) hooks_.enableControls(false);
    delete progress_;
    progress_ = ShowCalculationProgress(dialog_);
    progress_->raise();
    runPosition_.Set(&position);
    if (runner_.Start(runPosition_, index)) return true;
    delete progress_;
    if (hooks_.enableControls) hooks_.enableControls(true);
    return false;
}

void TOverviewCalculation::OnFinished(int32_t code, int32_t index, const QString& message) {
    delete progress_;
    runPosition_.Set(nullptr);
    if (index != kCalcAllResults) {
        emit CalcReady(code, message);
        return;
    }
    if (hooks_.enableControls) hooks_.enableControls(true);
    // Without the box a failed run would only leave an empty list behind.
    if (code != 0 && hooks_.showError) hooks_.showError(message);
    emit CalcReadyAll(code);
    if (dialog_ && dialog_->isVisible()) {
        dialog_->raise();
        dialog_->activateWindow();
    }
}
