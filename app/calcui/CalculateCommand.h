#pragma once
// The Calculate command of the main window from the start of a run to its end: the check
// whether anything can be calculated, the progress window, the run on the worker, the error box
// or the choice of the governing channel. The window supplies what belongs to it through hooks
// and opens the results overview itself on Succeeded.

#include <QObject>
#include <QPointer>

#include <functional>
#include <mutex>
#include <string>

#include "CalcRunner.h"

class QWidget;
class TfrmProgress;

class TCalculateCommand : public QObject {
    Q_OBJECT
  public:
    struct THooks {
        // Shows the error box (error type, OK button).
        std::function<void(const QString&)> showError;
        // Re-runs the plausibility checks on the calculated position (messages are not stored,
        // and the governing choice skips channels with errors).
        std::function<void(TPosition&)> checkPlausibility;
        // The admissible utilisation, 100 or 105, read when a run ends.
        std::function<int()> utilisationLimit;
    };

    TCalculateCommand(std::mutex& lock, std::string libraryPath, QWidget* window, THooks hooks,
                      QObject* parent = nullptr);

    // False, starting nothing, when a run is in progress or the position cannot be calculated
    // (see CanCalc); the caller then opens the overview in error mode when there are results.
    // Otherwise every result's bolt is cleared, the progress window blocks the other windows
    // and the run starts. With `keepChannel` the current channel stays current afterwards.
    bool Start(TPosition& position, bool keepChannel = false);
    bool IsRunning() const { return runner_.IsRunning(); }
    // See TCalcRunner::SetRailCatalogue.
    void SetRailCatalogue(const TDBRailsList* rails) { runner_.SetRailCatalogue(rails); }
    // For a close request during a run: waits, then ends the run as usual.
    void WaitForFinish() { runner_.WaitForFinish(); }

  signals:
    // A run succeeded: the results are in the position and the governing channel is current.
    void Succeeded();
    // Every run ends with this, after Succeeded or the error box.
    void Ended(int32_t code);

  private:
    void OnFinished(int32_t code, int32_t index, const QString& message);

    TCalcRunner runner_;
    QPointer<QWidget> window_;
    THooks hooks_;
    TPosition* position_ = nullptr;
    bool keepChannel_ = false;
    QPointer<TfrmProgress> progress_;
};
