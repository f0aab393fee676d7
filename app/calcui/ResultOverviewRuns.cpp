// The results overview's own calculation runs and how their ends reach the main window.

#include <QWidget>

#include "OverviewCalculation.h"
#include "ResultOverview.h"

// Can be called again: each call builds a new calculation object around the caller's lock and
// library path. The hooks and both connections capture this dialog, so a run's end always arrives
// at the dialog's own handlers.
void TfrmResultOverview::AttachCalculation(std::mutex& lock, std::string libraryPath,
                                           std::function<void(const QString&)> showError) {
    // Deleting the old object also drops its signal connections, so a run's end is not handled
    // twice after a second attach.
    delete FCalculation;
    FShowError = std::move(showError);
    TOverviewCalculation::THooks hooks;
    hooks.showError = [this](const QString& text) { ShowMessage(text.toStdString(), true); };
    hooks.enableControls = [this](bool value) { EnableControls(value); };
    FCalculation = new TOverviewCalculation(lock, std::move(libraryPath), this, std::move(hooks), this);
    FCalculation->SetRailCatalogue(FRails);
    connect(FCalculation, &TOverviewCalculation::CalcReadyAll, this, [this](int32_t) { AllCalcReady(); });
    connect(FCalculation, &TOverviewCalculation::CalcReady, this,
            [this](int32_t code, const QString& message) {
                // The handler is looked up when a run ends, not when the signal is connected, so
                // it can be set or replaced after attaching.
                if (FSingleCalcHandler)
                    FSingleCalcHandler(code, message);
                else
                    HandleSingleCalc(code, message);
            });
}

// False means either that no calculation is attached or that StartAll refused.
bool TfrmResultOverview::StartCalcAll(TPosition& position) {
    return FCalculation != nullptr && FCalculation->StartAll(position);
}

bool TfrmResultOverview::StartCalcSingle(TPosition& position, int32_t index) {
    return FCalculation != nullptr && FCalculation->StartSingle(position, index);
}

void TfrmResultOverview::DefaultCalcReady(int32_t code, const QString& message) {
    if (code != 0) {
        ShowMessage(message.toStdString(), true);
    } else {
        RaiseCalcReady();
    }
    // Runs after failure as well as success; otherwise a failed run would leave the dialog
    // disabled.
    EnableControls(true);
}

void TfrmResultOverview::RaiseInputChanged() {
    if (FOnInputChanged) FOnInputChanged(*this);
}

void TfrmResultOverview::RaiseCalcReady() {
    if (FOnCalcReady) FOnCalcReady(*this);
}

// Direct children are enough, because Qt passes the disabled state down to their own children.
void TfrmResultOverview::EnableControls(bool value) {
    // Every part of the dialog itself; its progress window (a window of its own) stays usable.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow()) child->setEnabled(value);
}
