// The results overview's own calculations and its edge optimisation.

#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>

#include "BoltChoicePanel.h"
#include "CalcRunner.h"
#include "EdgeOptimisationPanel.h"
#include "OverviewCatalogues.h"
#include "PraxorParameter.h"
#include "PraxorRegistryOptions.h"
#include "ProgressWindow.h"
#include "ResultOverview.h"

void TfrmResultOverview::SetUpOptimisation() {
    TEdgeOptimisationPanel::THost host;
    host.startCalc = [this](int32_t index) { return StartCalculation(index); };
    host.enableControls = [this](bool value) { EnableControls(value); };
    host.warn = [this](const std::string& text) { ShowMessage(text, false); };
    host.error = [this](const std::string& text) { ShowMessage(text, true); };
    host.showSingleResult = [this] {
        const TResult* result = position_ ? CurrentChannelResult(*position_) : nullptr;
        if (result) UpdateTreeSingle(lastSource_, *result);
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

void TfrmResultOverview::SetPosition(TPosition* position) {
    position_ = position;
    pnlOptimierung_->SetPosition(position);
    pnlSchraubenauswahl_->SetPosition(position);
}

void TfrmResultOverview::SetCatalogues(const TOverviewCatalogues& catalogues) {
    pnlOptimierung_->SetCatalogues(catalogues);
    pnlSchraubenauswahl_->SetCatalogues(catalogues);
}

void TfrmResultOverview::SetCalculation(std::mutex* lock, std::string libraryPath) {
    delete runner_;
    runner_ = lock ? new TCalcRunner(*lock, std::move(libraryPath), this) : nullptr;
    if (runner_) connect(runner_, &TCalcRunner::Finished, this, &TfrmResultOverview::CalculationFinished);
}

void TfrmResultOverview::EnableControls(bool value) {
    for (QWidget* w : {static_cast<QWidget*>(tbtnMarcNodes_), static_cast<QWidget*>(tbtnCollapseAll_),
                       static_cast<QWidget*>(pnlOptimierung_->OptimizeBackButton()),
                       static_cast<QWidget*>(pnlOptimierung_), static_cast<QWidget*>(pnlSchraubenauswahl_),
                       static_cast<QWidget*>(tree_), static_cast<QWidget*>(btnOK_)})
        w->setEnabled(value);
}

bool TfrmResultOverview::StartCalculation(int32_t index) {
    if (!runner_ || !position_ || !runner_->Start(*position_, index)) return false;
    if (!progress_) progress_ = ShowCalculationProgress(this);
    progress_->show();
    progress_->raise();
    return true;
}

void TfrmResultOverview::CalculationFinished(int32_t code, int32_t index, const QString& message) {
    // Hidden before any message box of the handler; kept for a run the handler starts.
    if (progress_) progress_->hide();
    HandleCalculationFinished(code, index, message);
    if (!progress_) return;
    if (runner_->IsRunning())
        progress_->show();
    else
        delete progress_.data();
}

void TfrmResultOverview::HandleCalculationFinished(int32_t code, int32_t index, const QString& message) {
    if (index != kCalcAllResults) {
        if (pnlOptimierung_->IsRunning()) {
            pnlOptimierung_->CalcReady(code, message.toStdString());
            // A failed run emptied the results: no row may keep showing the old ones.
            if (code != 0 && position_ && lastSource_.position) UpdateTree(lastSource_, position_->Channel().Typ());
            return;
        }
        // The calculation with the chosen bolt.
        pnlSchraubenauswahl_->CalcReady(code, message.toStdString());
        if (code == 0 && onCalcReady_) onCalcReady_();
        pnlOptimierung_->UpdateEdgeLabels();
        const TResult* result = position_ ? CurrentChannelResult(*position_) : nullptr;
        if (result && lastSource_.position) {
            UpdateTreeSingle(lastSource_, *result);
        } else {
            model_.Rebuild([](TResultRow&) {});  // a failed run leaves no result to show
        }
        EnableControls(true);
        return;
    }
    if (code != 0) ShowMessage(message.toStdString(), true);
    if (onCalcReadyAll_) {
        onCalcReadyAll_();
    } else if (position_ && lastSource_.position) {
        UpdateTree(lastSource_, position_->Channel().Typ());
    }
    pnlOptimierung_->UpdateEdgeLabels();
    EnableControls(true);
}

void TfrmResultOverview::ShowMessage(const std::string& text, bool error) {
    if (onMessage_) {
        onMessage_(text, error);
        return;
    }
    const QString qtext = QString::fromStdString(text);
    if (error)
        QMessageBox::critical(this, windowTitle(), qtext);
    else
        QMessageBox::warning(this, windowTitle(), qtext);
}
