// The results overview's edge optimisation and bolt choice: both start their runs through the
// dialog's own calculation and get each single-channel run's end back from it.

#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>

#include "BoltChoicePanel.h"
#include "CalcDriver.h"
#include "EdgeOptimisationPanel.h"
#include "OverviewCalculation.h"
#include "OverviewCatalogues.h"
#include "PraxorParameter.h"
#include "PraxorRegistryOptions.h"
#include "ResultOverview.h"

void TfrmResultOverview::SetUpOptimisation() {
    TEdgeOptimisationPanel::THost host;
    // Both write into the position just before they start a run.
    host.startCalc = [this](int32_t index) {
        RaiseInputChanged();
        return StartCalculation(index);
    };
    host.enableControls = [this](bool value) { EnableControls(value); };
    host.warn = [this](const std::string& text) { ShowMessage(text, false); };
    host.error = [this](const std::string& text) { ShowMessage(text, true); };
    // A fixed channel's result after the optimisation: shown in the channel list view, which stays
    // in optimisation mode. The single-result view would be the bolt choice, whose lists only
    // Continue fills (ShowBoltView).
    host.showSingleResult = [this] {
        if (CurrentPosition() && lastSource_.position) UpdateTree(lastSource_, CurrentPosition()->Channel().Typ());
    };
    host.limit = [] {
        TPraxorRegistry options;
        options.Load();
        return options.UtilisationLimit();
    };
    TBoltChoicePanel::THost bolts;
    bolts.startCalc = host.startCalc;
    bolts.enableControls = host.enableControls;
    bolts.error = host.error;
    bolts.limit = host.limit;
    pnlSchraubenauswahl_->SetHost(std::move(bolts));
    pnlOptimierung_->SetHost(std::move(host));
}

void TfrmResultOverview::ShowBoltView() {
    ergebnisTyp_ = etSchieneSchraube;
    pnlOptimierung_->setVisible(false);
    pnlSchraubenauswahl_->setVisible(true);
    pnlSchraubenauswahl_->Enter();
}

void TfrmResultOverview::SetPositionSource(const ICurrentPosition* source) {
    positionSource_ = source;
    pnlOptimierung_->SetPositionSource(source);
    pnlSchraubenauswahl_->SetPositionSource(source);
}

void TfrmResultOverview::SetCatalogues(const TOverviewCatalogues& catalogues) {
    rails_ = catalogues.rails;
    if (calculation_) calculation_->SetRailCatalogue(rails_);
    pnlOptimierung_->SetCatalogues(catalogues);
    pnlSchraubenauswahl_->SetCatalogues(catalogues);
}

bool TfrmResultOverview::StartCalculation(int32_t index) {
    if (!CurrentPosition()) return false;
    return index == kCalcAllResults ? StartCalcAll(*CurrentPosition()) : StartCalcSingle(*CurrentPosition(), index);
}

void TfrmResultOverview::HandleSingleCalc(int32_t code, const QString& message) {
    if (pnlOptimierung_->IsRunning()) {
        pnlOptimierung_->CalcReady(code, message.toStdString());
        // A failed or stopped step has put the start edge back without a new run.
        if (!pnlOptimierung_->IsRunning()) RaiseInputChanged();
        // A failed run emptied the results: no row may keep showing the old ones.
        if (code != 0 && CurrentPosition() && lastSource_.position) UpdateTree(lastSource_, CurrentPosition()->Channel().Typ());
        return;
    }
    if (ergebnisTyp_ == etSchieneSchraube) {
        BoltCalcReady(code, message);
        return;
    }
    DefaultCalcReady(code, message);
}

void TfrmResultOverview::BoltCalcReady(int32_t code, const QString& message) {
    pnlSchraubenauswahl_->CalcReady(code, message.toStdString());
    if (code == 0) RaiseCalcReady();
    pnlOptimierung_->UpdateEdgeLabels();
    const TResult* result = CurrentPosition() ? CurrentChannelResult(*CurrentPosition()) : nullptr;
    if (result && lastSource_.position) {
        UpdateTreeSingle(lastSource_, *result);
    } else {
        model_.Rebuild([](TResultRow&) {});  // a failed run leaves no result to show
    }
    EnableControls(true);
}

void TfrmResultOverview::AllCalcReady() {
    // The calculation has already shown a failure and enabled the controls again.
    if (onCalcReadyAll_) {
        onCalcReadyAll_(*this);
    } else if (CurrentPosition() && lastSource_.position) {
        UpdateTree(lastSource_, CurrentPosition()->Channel().Typ());
    }
    pnlOptimierung_->UpdateEdgeLabels();
}

void TfrmResultOverview::ShowMessage(const std::string& text, bool error) {
    const QString qtext = QString::fromStdString(text);
    if (error && showError_) {
        showError_(qtext);
        return;
    }
    if (onMessage_) {
        onMessage_(text, error);
        return;
    }
    if (error)
        QMessageBox::critical(this, windowTitle(), qtext);
    else
        QMessageBox::warning(this, windowTitle(), qtext);
}
