#pragma once
// The Calculate command of the main window from the start of a run to its end: the check
// whether anything can be calculated, the progress window, the run on the worker, the error box
// or the end of a run that succeeded. What a successful run means for the project (the checks
// again, the governing channel) is the design session's one finishing step, which the window
// binds as the finish hook; the window opens the results overview itself on Succeeded.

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
        // Finishes a run that succeeded on the model (the program: TDesignSession::
        // FinishCalculation, i.e. the checks again and, unless keepChannel, the governing
        // channel at the admissible utilisation); runs before Succeeded.
        std::function<void(bool keepChannel)> finish;
        // Told true when a run starts and false when it has ended: the program's session pins
        // its current position meanwhile (TDesignSession::PinForRun).
        std::function<void(bool running)> pin;
    };

    TCalculateCommand(std::mutex& lock, std::string libraryPath, QWidget* window, THooks hooks,
                      QObject* parent = nullptr);

    // False, starting nothing, when a run is in progress or the source's current position cannot
    // be calculated (see CanCalc); the caller then opens the overview in error mode when there
    // are results. Otherwise every result's bolt is cleared, the progress window blocks the other
    // windows and the run starts on the source's current position, which the answer goes back
    // into. With `keepChannel` the current channel stays current afterwards.
    bool Start(const ICurrentPosition& source, bool keepChannel = false);
    bool IsRunning() const { return FRunner.IsRunning(); }
    // See TCalcRunner::SetRailCatalogue.
    void SetRailCatalogue(const TDBRailsList* rails) { FRunner.SetRailCatalogue(rails); }
    // For a close request during a run: waits, then ends the run as usual.
    void WaitForFinish() { FRunner.WaitForFinish(); }

  signals:
    // A run succeeded: the results are in the position and the finish hook has run.
    void Succeeded();
    // Every run ends with this, after Succeeded or the error box. The progress window's Cancel
    // ends the run at once as a failed one, without the box (TCalcRunner::Cancel).
    void Ended(int32_t code);

  private:
    void OnFinished(int32_t code, int32_t index, const QString& message);

    TCalcRunner FRunner;
    QPointer<QWidget> FWindow;
    THooks FHooks;
    bool FKeepChannel = false;
    QPointer<TfrmProgress> FProgress;
};
