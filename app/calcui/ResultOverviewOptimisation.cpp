// The results overview's edge optimisation and bolt choice: both start their runs through the
// dialog's own calculation and get each single-channel run's end back from it.

#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>

#include "BoltChoice.h"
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
        if (CurrentPosition() && FLastSource.position) UpdateTree(FLastSource, CurrentPosition()->Channel().Typ());
    };
    host.limit = [] {
        TPraxorRegistry options;
        options.Load();
        return options.UtilisationLimit();
    };
    TBoltChoicePanel::THost bolts;
    bolts.chooseBolt = [this](const std::string& guid) {
        if (FOnChooseBolt)
            FOnChooseBolt(guid);
        else if (CurrentPosition())
            CurrentPosition()->Channel().SetScrew(guid);
    };
    bolts.startCalc = host.startCalc;
    bolts.enableControls = host.enableControls;
    bolts.error = host.error;
    bolts.limit = host.limit;
    FPnlSchraubenauswahl->SetHost(std::move(bolts));
    FPnlOptimierung->SetHost(std::move(host));
}

void TfrmResultOverview::ShowBoltView() {
    FErgebnisTyp = etSchieneSchraube;
    FPnlOptimierung->setVisible(false);
    FPnlSchraubenauswahl->setVisible(true);
    FPnlSchraubenauswahl->Enter();
}

void TfrmResultOverview::SetPositionSource(const ICurrentPosition* source) {
    FPositionSource = source;
    FPnlOptimierung->SetPositionSource(source);
    FPnlSchraubenauswahl->SetPositionSource(source);
}

void TfrmResultOverview::SetCatalogues(const TOverviewCatalogues& catalogues) {
    FRails = catalogues.rails;
    FCatalogues = catalogues;
    if (FCalculation) FCalculation->SetRailCatalogue(FRails);
    FPnlOptimierung->SetCatalogues(catalogues);
    FPnlSchraubenauswahl->SetCatalogues(catalogues);
}

bool TfrmResultOverview::StartCalculation(int32_t index) {
    if (!CurrentPosition()) return false;
    if (index != kCalcAllResults) return StartCalcSingle(*CurrentPosition(), index);
    // Every channel with the bolt offered for it, the current one with its chosen bolt, as the
    // Calculate command calculates them: the list that follows shows what the bolts allow.
    TPraxorRegistry options;
    options.Load();
    OfferBolts(*CurrentPosition(), FCatalogues, options.NonLagerware, true);
    return StartCalcAll(*CurrentPosition());
}

void TfrmResultOverview::HandleSingleCalc(int32_t code, const QString& message) {
    if (FPnlOptimierung->IsRunning()) {
        FPnlOptimierung->CalcReady(code, message.toStdString());
        // A failed or stopped step has put the start edge back without a new run.
        if (!FPnlOptimierung->IsRunning()) RaiseInputChanged();
        // A failed run emptied the results: no row may keep showing the old ones.
        if (code != 0 && CurrentPosition() && FLastSource.position) UpdateTree(FLastSource, CurrentPosition()->Channel().Typ());
        return;
    }
    if (FErgebnisTyp == etSchieneSchraube) {
        BoltCalcReady(code, message);
        return;
    }
    DefaultCalcReady(code, message);
}

void TfrmResultOverview::BoltCalcReady(int32_t code, const QString& message) {
    FPnlSchraubenauswahl->CalcReady(code, message.toStdString());
    if (code == 0) RaiseCalcReady();
    FPnlOptimierung->UpdateEdgeLabels();
    const TResult* result = CurrentPosition() ? CurrentChannelResult(*CurrentPosition()) : nullptr;
    if (result && FLastSource.position) {
        UpdateTreeSingle(FLastSource, *result);
    } else {
        FModel.Rebuild([](TResultRow&) {});  // a failed run leaves no result to show
    }
    EnableControls(true);
}

void TfrmResultOverview::AllCalcReady() {
    // The calculation has already shown a failure and enabled the controls again.
    if (FOnCalcReadyAll) {
        FOnCalcReadyAll(*this);
    } else if (CurrentPosition() && FLastSource.position) {
        UpdateTree(FLastSource, CurrentPosition()->Channel().Typ());
    }
    FPnlOptimierung->UpdateEdgeLabels();
}

void TfrmResultOverview::ShowMessage(const std::string& text, bool error) {
    // A run the user cancelled ends without a message: there is nothing to show.
    if (text.empty()) return;
    const QString qtext = QString::fromStdString(text);
    if (error && FShowError) {
        FShowError(qtext);
        return;
    }
    if (FOnMessage) {
        FOnMessage(text, error);
        return;
    }
    if (error)
        QMessageBox::critical(this, windowTitle(), qtext);
    else
        QMessageBox::warning(this, windowTitle(), qtext);
}
