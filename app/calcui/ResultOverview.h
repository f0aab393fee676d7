#pragma once
// The results overview: the candidate channels of a position with the verifications of each
// plausible channel's governing load position. Focusing a row chooses its channel.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "CurrentPosition.h"
#include "OverviewCatalogues.h"
#include "ResultTreeBuilder.h"
#include "ResultTreeModel.h"
#include "ResultTreeView.h"

class QLabel;
class QPushButton;
class QToolButton;
class QTreeView;
class TBoltChoicePanel;
class TDBRailsList;
class TEdgeOptimisationPanel;
class TOverviewCalculation;
class TPosition;

class TfrmResultOverview : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmResultOverview(QWidget* parent = nullptr, bool showAnchorType = false);

    void SetErgebnisTyp(TErgebnisTyp value) { FErgebnisTyp = value; }
    TErgebnisTyp ErgebnisTyp() const { return FErgebnisTyp; }
    void SetCanCalc(bool value) { FCanCalc = value; }
    // Called with a channel's GUID whenever a plausible channel's row (or a row below it) gets
    // the focus, also while a view is being built.
    void SetOnSelectChannel(std::function<void(const std::string&)> handler) { FOnSelectChannel = std::move(handler); }
    // Called with the bolt the bolt choice makes the channel's (empty: none); unbound, the bolt is
    // written into the position.
    void SetOnChooseBolt(std::function<void(const std::string&)> handler) {
        FOnChooseBolt = std::move(handler);
    }

    // ---- the dialog's own calculations (ResultOverviewRuns.cpp) ----------------------------------
    using TOverviewEvent = std::function<void(TfrmResultOverview&)>;
    // A single-channel run succeeded (the main window refreshes its panels and plausibility).
    void SetOnCalcReady(TOverviewEvent handler) { FOnCalcReady = std::move(handler); }
    // An all-channel run ended, also a failed one (the main window fills the tree again).
    void SetOnCalcReadyAll(TOverviewEvent handler) { FOnCalcReadyAll = std::move(handler); }
    // The optimisation or the bolt choice wrote into the position (edges moved or restored, a bolt
    // chosen): the main window's panels show the new values at once, not only after the dialog.
    void SetOnInputChanged(TOverviewEvent handler) { FOnInputChanged = std::move(handler); }
    void RaiseInputChanged();
    // Binds the runs to the process-wide lock and the calculation library; `showError` shows the
    // error box. Without it the dialog starts no run.
    void AttachCalculation(std::mutex& lock, std::string libraryPath, std::function<void(const QString&)> showError);
    TOverviewCalculation* Calculation() const { return FCalculation; }
    // False while a run is in progress or without a bound calculation.
    bool StartCalcAll(TPosition& position);
    bool StartCalcSingle(TPosition& position, int32_t index);
    // How a finished single-channel run is handled. Unbound, the dialog's own branches take it: an
    // optimisation step while the optimisation runs, the run with the chosen bolt in the bolt
    // view, else DefaultCalcReady (an error box on failure, else OnCalcReady, then the controls
    // are enabled again).
    using TSingleCalcHandler = std::function<void(int32_t code, const QString& message)>;
    void SetSingleCalcHandler(TSingleCalcHandler handler) { FSingleCalcHandler = std::move(handler); }
    void DefaultCalcReady(int32_t code, const QString& message);
    void RaiseCalcReady();
    // The tool bar, choice panels, tree and continue button together; other windows stay as they are.
    void EnableControls(bool value);
    // Message boxes of the optimisation and the bolt choice (text, error or warning). Errors go to
    // the error box given to AttachCalculation when there is one; unbound, Qt's boxes.
    void SetOnMessage(std::function<void(const std::string&, bool error)> handler) { FOnMessage = std::move(handler); }

    // ---- edge optimisation and bolt choice (ResultOverviewOptimisation.cpp) ----------------------
    // The position shown; the first one given keeps its edges for "call off the optimisation".
    void SetPositionSource(const ICurrentPosition* source);
    TPosition* CurrentPosition() const { return FPositionSource ? FPositionSource->CurrentPosition() : nullptr; }
    void SetCatalogues(const TOverviewCatalogues& catalogues);
    // The bolt view of the current channel: the bolt lists, then its calculation with the bolt.
    void ShowBoltView();
    TBoltChoicePanel& BoltPanel() { return *FPnlSchraubenauswahl; }
    TEdgeOptimisationPanel& OptimisationPanel() { return *FPnlOptimierung; }

    // The channel list view: one row per result; the current channel's row selected and focused
    // (the first row when none matches); everything expanded when there is a single result.
    void UpdateTree(const TResultTreeSource& source, const std::string& currentGUID);
    // The error view of one result: its channel row alone, selected, focused and expanded.
    void UpdateTreeSingle(const TResultTreeSource& source, const TResult& result);

    // Tool bar actions.
    void CollapseAll();
    void MarcNodes();  // "Show relevant proofs"

    TResultTreeModel& Model() { return FModel; }
    TResultTreeView& Tree() { return *FTree; }
    QPushButton& ContinueButton() { return *FBtnOK; }
    QToolButton& OptimizeBackButton() { return *FTbOptimizeBack; }
    QLabel& HintLabel() { return *FLblHinweis; }

  protected:
    // The dialog is designed for 800 x 600 pixels; on a smaller screen it takes the free area.
    void showEvent(QShowEvent* event) override;
    // White (RunWindowColours.h).
    void paintEvent(QPaintEvent* event) override;

  private:
    void FocusRow(int row);
    void OnFocusChanged(const QModelIndex& current);
    void OnContinue();
    void SetUpOptimisation();
    bool StartCalculation(int32_t index);
    void HandleSingleCalc(int32_t code, const QString& message);
    void BoltCalcReady(int32_t code, const QString& message);
    void AllCalcReady();
    void ShowMessage(const std::string& text, bool error);

    TResultTreeModel FModel;
    TResultTreeView* FTree;
    QToolButton* FTbtnMarcNodes;
    QToolButton* FTbtnCollapseAll;
    QToolButton* FTbOptimizeBack;
    QLabel* FLblHinweis;
    QPushButton* FBtnOK;
    TErgebnisTyp FErgebnisTyp = etSchiene;
    bool FCanCalc = false;
    std::function<void(const std::string&)> FOnSelectChannel;
    std::function<void(const std::string&)> FOnChooseBolt;
    TOverviewEvent FOnCalcReady;
    TOverviewEvent FOnCalcReadyAll;
    TOverviewEvent FOnInputChanged;
    TOverviewCalculation* FCalculation = nullptr;
    TSingleCalcHandler FSingleCalcHandler;
    std::function<void(const QString&)> FShowError;
    std::function<void(const std::string&, bool)> FOnMessage;
    TEdgeOptimisationPanel* FPnlOptimierung = nullptr;
    TBoltChoicePanel* FPnlSchraubenauswahl = nullptr;
    const ICurrentPosition* FPositionSource = nullptr;
    const TDBRailsList* FRails = nullptr;  // the runs store their edge distances from it
    TOverviewCatalogues FCatalogues;       // the bolts the runs over every channel are offered from
    TResultTreeSource FLastSource;
};
