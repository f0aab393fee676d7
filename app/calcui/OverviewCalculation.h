#pragma once
// The results overview's own calculations: one channel (the bolt choice, an optimisation step)
// or every channel (after an optimisation or its restore). They go through the same runner as
// the main window's, under the same process-wide lock, so two runs never overlap; while one runs
// the overview's progress window blocks input to every other window and the overview's controls
// are disabled.

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "CalcRunner.h"

class QWidget;
class TfrmProgress;
class TPosition;

class TOverviewCalculation : public QObject {
    Q_OBJECT
  public:
    struct THooks {
        // The error box (error type, OK button).
        std::function<void(const QString&)> showError;
        // Enables or disables the overview's tool bar, choice panels, tree and continue button.
        std::function<void(bool)> enableControls;
    };

    // `dialog` centres the progress window.
    TOverviewCalculation(std::mutex& lock, std::string libraryPath, QWidget* dialog, THooks hooks,
                         QObject* parent = nullptr);

    // Both start nothing and answer false while a run is in progress. Otherwise the controls are
    // disabled, the progress window is shown and the run starts.
    bool StartAll(TPosition& position);
    bool StartSingle(TPosition& position, int32_t index);
    bool IsRunning() const { return FRunner.IsRunning(); }
    // See TCalcRunner::SetRailCatalogue.
    void SetRailCatalogue(const TDBRailsList* rails) { FRunner.SetRailCatalogue(rails); }
    // A close request during a run: waits, then ends the run as usual.
    void WaitForFinish() { FRunner.WaitForFinish(); }

  signals:
    // The progress window's Cancel ends either kind at once as a failed run with code
    // kCalcCodeCancelled and an empty message (TCalcRunner::Cancel), which shows no box.
    // Every channel was calculated. The progress window is gone, the controls are enabled again,
    // and a failure was shown in the error box (the position then holds no results).
    void CalcReadyAll(int32_t code);
    // One channel was calculated. The progress window is gone; the controls stay disabled, since
    // an optimisation goes on with its next step: the receiver enables them when it is done.
    // `message` is the error box text, empty for code 0.
    void CalcReady(int32_t code, const QString& message);

  private:
    bool Start(TPosition& position, int32_t index);
    void OnFinished(int32_t code, int32_t index, const QString& message);

    TCalcRunner FRunner;
    // The position of the run in progress (the overview is modal: no switch can happen meanwhile).
    TFixedPosition FRunPosition;
    QPointer<QWidget> FDialog;
    THooks FHooks;
    QPointer<TfrmProgress> FProgress;
};
