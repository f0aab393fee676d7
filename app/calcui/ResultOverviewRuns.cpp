// The results overview's own calculation runs and how their ends reach the main window.

#include <QWidget>

#include "OverviewCalculation.h"
#include "ResultOverview.h"

void TfrmResultOverview::AttachCalculation(std::mutex& lock, std::string libraryPath,
                                           std::function<void(const QString&)> showError) {
    delete calculation_;
    showError_ = std::move(showError);
    TOverviewCalculation::THooks hooks;
    hooks.showError = [this](const QString& text) { ShowMessage(text.toStdString(), true); };
    hooks.enableControls = [this](bool value) { EnableControls(value); };
    calculation_ = new TOverviewCalculation(lock, std::move(libraryPath), this, std::move(hooks), this);
    calculation_->SetRailCatalogue(rails_);
    connect(calculation_, &TOverviewCalculation::CalcReadyAll, this, [this](int32_t) { AllCalcReady(); });
    connect(calculation_, &TOverviewCalculation::CalcReady, this,
            [this](int32_t code, const QString& message) {
                if (singleCalcHandler_)
                    singleCalcHandler_(code, message);
                else
                    HandleSingleCalc(code, message);
            });
}

bool TfrmResultOverview::StartCalcAll(TPosition& position) {
    return calculation_ != nullptr && calculation_->StartAll(position);
}

bool TfrmResultOverview::StartCalcSingle(TPosition& position, int32_t index) {
    return calculation_ != nullptr && calculation_->StartSingle(position, index);
}

void TfrmResultOverview::DefaultCalcReady(int32_t code, const QString& message) {
    if (code != 0) {
        ShowMessage(message.toStdString(), true);
    } else {
        RaiseCalcReady();
    }
    EnableControls(true);
}

void TfrmResultOverview::RaiseInputChanged() {
    if (onInputChanged_) onInputChanged_(*this);
}

void TfrmResultOverview::RaiseCalcReady() {
    if (onCalcReady_) onCalcReady_(*this);
}

void TfrmResultOverview::EnableControls(bool value) {
    // Every part of the dialog itself; its progress window (a window of its own) stays usable.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow()) child->setEnabled(value);
}
