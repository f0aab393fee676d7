#pragma once
// The results overview's edge optimisation panel: one button per member edge, placed like a
// compass around the channel, with the edge's distance beside it. The tool button that calls the
// optimisation off belongs to the dialog's tool bar; the panel shows it with the first step. The
// panel runs the step machine and asks its host for the calculations.

#include <QFrame>
#include <functional>
#include <string>

#include "CurrentPosition.h"
#include "EdgeOptimisation.h"
#include "OverviewCatalogues.h"

class QLabel;
class QPushButton;
class QToolButton;

class TEdgeOptimisationPanel : public QFrame {
    Q_OBJECT
  public:
    // What the panel needs from the dialog around it.
    struct THost {
        std::function<bool(int32_t index)> startCalc;        // one result, or -1 for all
        std::function<void(bool enabled)> enableControls;    // the dialog's controls
        std::function<void(const std::string& text)> warn;   // a warning box
        std::function<void(const std::string& text)> error;  // an error box
        std::function<void()> showSingleResult;              // the fixed channel's result alone
        std::function<int()> limit;                          // 100 or 105
    };

    explicit TEdgeOptimisationPanel(QWidget* parent = nullptr);

    void SetHost(THost host) { FHost = std::move(host); }
    // The tool bar's "call off the optimisation" button: clicking it calls OptimizeBack.
    void SetOptimizeBackButton(QToolButton* button);
    void SetCatalogues(const TOverviewCatalogues& catalogues);
    // Keeps the edges of the first position given for "call off the optimisation".
    void SetPositionSource(const ICurrentPosition* source);
    TPosition* CurrentPosition() const { return FPositionSource ? FPositionSource->CurrentPosition() : nullptr; }
    void UpdateEdgeLabels();

    void EdgeClicked(TBauteilrand rand);
    bool IsRunning() const { return FOptimisation.IsRunning(); }
    // The end of a single-channel run the optimisation asked for.
    void CalcReady(int32_t code, const std::string& message);
    // "call off the optimisation": the edges of the dialog's start, every channel again.
    void OptimizeBack();

    QPushButton* EdgeButton(TBauteilrand rand) const { return FButtons[rand]; }
    QLabel* EdgeLabelWidget(TBauteilrand rand) const { return FLabels[rand]; }
    QToolButton* OptimizeBackButton() const { return tbOptimizeBack; }
    const TOriginEdges& OriginEdges() const { return FOriginEdges; }
    const TOptimierung& State() const { return FOptimisation.State(); }

  private:
    void Follow(const TOptimisationOutcome& outcome, const std::string& message = {});
    int Limit() const { return FHost.limit ? FHost.limit() : 100; }

    THost FHost;
    TOverviewCatalogues FCatalogues;
    const ICurrentPosition* FPositionSource = nullptr;
    TOriginEdges FOriginEdges;
    TEdgeOptimisation FOptimisation;
    QPushButton* FButtons[4];
    QLabel* FLabels[4];
    QToolButton* tbOptimizeBack = nullptr;
};
