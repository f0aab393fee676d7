#pragma once
// The results overview: the candidate channels of a position with the verifications of each
// plausible channel's governing load position. Focusing a row chooses its channel.

#include <QDialog>
#include <QPointer>

#include <functional>
#include <mutex>
#include <string>

#include "ResultTreeBuilder.h"
#include "ResultTreeModel.h"

class QPushButton;
class TCalcRunner;
class TBoltChoicePanel;
class TEdgeOptimisationPanel;
class QLabel;
class TfrmProgress;
struct TOverviewCatalogues;
class QToolButton;
class QTreeView;

class TfrmResultOverview : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmResultOverview(QWidget* parent = nullptr, bool showAnchorType = false);

    void SetErgebnisTyp(TErgebnisTyp value) { ergebnisTyp_ = value; }
    TErgebnisTyp ErgebnisTyp() const { return ergebnisTyp_; }
    void SetCanCalc(bool value) { canCalc_ = value; }
    // Called with a channel's GUID whenever a plausible channel's row (or a row below it) gets
    // the focus, also while a view is being built.
    void SetOnSelectChannel(std::function<void(const std::string&)> handler) { onSelectChannel_ = std::move(handler); }

    // The channel list view: one row per result; the current channel's row selected and focused
    // (the first row when none matches); everything expanded when there is a single result.
    void UpdateTree(const TResultTreeSource& source, const std::string& currentGUID);
    // The error view of one result: its channel row alone, selected, focused and expanded.
    void UpdateTreeSingle(const TResultTreeSource& source, const TResult& result);

    // Tool bar actions.
    void CollapseAll();
    void MarcNodes();  // "Show relevant proofs"

    // ---- edge optimisation (ResultOverviewOptimisation.cpp)
    // The position shown; the first one given keeps its edges for "call off the optimisation".
    void SetPosition(TPosition* position);
    void SetCatalogues(const TOverviewCatalogues& catalogues);
    // Where the dialog's own calculations run: the process-wide lock and the library's path.
    void SetCalculation(std::mutex* lock, std::string libraryPath);
    // Raised after a calculation of every channel that the dialog started; unbound, the dialog
    // rebuilds its channel list itself.
    void SetOnCalcReadyAll(std::function<void()> handler) { onCalcReadyAll_ = std::move(handler); }
    // Message boxes of the dialog (text, error or warning); unbound, Qt's boxes.
    void SetOnMessage(std::function<void(const std::string&, bool error)> handler) { onMessage_ = std::move(handler); }
    void EnableControls(bool value);
    // The bolt view of the current channel: the bolt lists, then its calculation with the bolt.
    void ShowBoltView();
    // Raised after a successful calculation of the current channel with its bolt.
    void SetOnCalcReady(std::function<void()> handler) { onCalcReady_ = std::move(handler); }
    TBoltChoicePanel& BoltPanel() { return *pnlSchraubenauswahl_; }
    QLabel& HintLabel() { return *lblHinweis_; }
    TEdgeOptimisationPanel& OptimisationPanel() { return *pnlOptimierung_; }
    TCalcRunner* Runner() const { return runner_; }

    TResultTreeModel& Model() { return model_; }
    QTreeView& Tree() { return *tree_; }
    QPushButton& ContinueButton() { return *btnOK_; }

  private:
    void FocusRow(int row);
    void OnFocusChanged(const QModelIndex& current);
    void OnContinue();
    void SetUpOptimisation();
    bool StartCalculation(int32_t index);
    void CalculationFinished(int32_t code, int32_t index, const QString& message);
    void HandleCalculationFinished(int32_t code, int32_t index, const QString& message);
    void ShowMessage(const std::string& text, bool error);

    TResultTreeModel model_;
    QTreeView* tree_;
    QToolButton* tbtnMarcNodes_;
    QToolButton* tbtnCollapseAll_;
    QPushButton* btnOK_;
    TErgebnisTyp ergebnisTyp_ = etSchiene;
    bool canCalc_ = false;
    std::function<void(const std::string&)> onSelectChannel_;
    TEdgeOptimisationPanel* pnlOptimierung_ = nullptr;
    TBoltChoicePanel* pnlSchraubenauswahl_ = nullptr;
    QLabel* lblHinweis_ = nullptr;
    std::function<void()> onCalcReady_;
    // Shown from the first of the dialog's runs until the last one has reported back.
    QPointer<TfrmProgress> progress_;
    TCalcRunner* runner_ = nullptr;
    TPosition* position_ = nullptr;
    TResultTreeSource lastSource_;
    std::function<void()> onCalcReadyAll_;
    std::function<void(const std::string&, bool)> onMessage_;
};
