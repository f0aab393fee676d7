#pragma once
// The results overview: the candidate channels of a position with the verifications of each
// plausible channel's governing load position. Focusing a row chooses its channel.

#include <QDialog>

#include <functional>
#include <string>

#include "ResultTreeBuilder.h"
#include "ResultTreeModel.h"

class QPushButton;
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

    TResultTreeModel& Model() { return model_; }
    QTreeView& Tree() { return *tree_; }
    QPushButton& ContinueButton() { return *btnOK_; }

  private:
    void FocusRow(int row);
    void OnFocusChanged(const QModelIndex& current);
    void OnContinue();

    TResultTreeModel model_;
    QTreeView* tree_;
    QToolButton* tbtnMarcNodes_;
    QToolButton* tbtnCollapseAll_;
    QPushButton* btnOK_;
    TErgebnisTyp ergebnisTyp_ = etSchiene;
    bool canCalc_ = false;
    std::function<void(const std::string&)> onSelectChannel_;
};
