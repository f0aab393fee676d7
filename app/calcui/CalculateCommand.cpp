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

bool TCalculateCommand::Start(TPosition& position, bool keepChannel) {
    if (IsRunning() || !CanCalc(position)) return false;
    TResultList& results = position.Results();
    for (int i = 0; i < results.Count(); ++i) results.Items(i)->SetScrewGUID("");
    position_ = &position;
    keepChannel_ = keepChannel;
    delete progress_;
    progress_ = ShowCalculationProgress(window_);
    return runner_.Start(position, kCalcAllResults);
}

void TCalculateCommand::OnFinished(int32_t code, int32_t, const QString& message) {
    delete progress_;
    TPosition* position = std::exchange(position_, nullptr);
    if (code != 0) {
        if (hooks_.showError) hooks_.showError(message);
    } else if (position != nullptr) {
        if (hooks_.finish) hooks_.finish(keepChannel_);
        emit Succeeded();
    }
    emit Ended(code);
}
