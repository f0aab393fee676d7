#include "CalculateCommand.h"

#include <QWidget>

#include <utility>

#include "GoverningRail.h"  // CanCalc
#include "PraxorParameter.h"
#include "ProgressWindow.h"

TCalculateCommand::TCalculateCommand(std::mutex& lock, std::string libraryPath, QWidget* window, THooks hooks,
                                     QObject* parent)
    : QObject(parent), runner_(lock, std::move(libraryPath)), window_(window), hooks_(std::move(hooks)) {
    connect(&runner_, &TCalcRunner::Finished, this, &TCalculateCommand::OnFinished);
}

bool TCalculateCommand::Start(const ICurrentPosition& source, bool keepChannel) {
    TPosition* position = source.CurrentPosition();
    if (IsRunning() || !position || !CanCalc(*position)) return false;
    TResultList& results = position->Results();
    for (int i = 0; i < results.Count(); ++i) results.Items(i)->SetScrewGUID("");
    keepChannel_ = keepChannel;
    delete progress_;
    progress_ = ShowCalculationProgress(window_);
    if (hooks_.pin) hooks_.pin(true);
    if (runner_.Start(source, kCalcAllResults)) return true;
    if (hooks_.pin) hooks_.pin(false);
    delete progress_;
    return false;
}

void TCalculateCommand::OnFinished(int32_t code, int32_t, const QString& message) {
    delete progress_;
    if (hooks_.pin) hooks_.pin(false);
    if (code != 0) {
        if (hooks_.showError) hooks_.showError(message);
    } else {
        if (hooks_.finish) hooks_.finish(keepChannel_);
        emit Succeeded();
    }
    emit Ended(code);
}
