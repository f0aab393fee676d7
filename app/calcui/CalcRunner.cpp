#include "CalcRunner.h"

#include <QMetaObject>
#include <QPointer>

#include <utility>

#include "CalcMessages.h"

TCalcRunner::TCalcRunner(std::mutex& lock, std::string libraryPath, QObject* parent)
    : QObject(parent), FLock(lock), FLibraryPath(std::move(libraryPath)) {}

TCalcRunner::~TCalcRunner() { JoinWorker(); }

bool TCalcRunner::Start(const ICurrentPosition& source, int32_t index) {
    TPosition* position = source.CurrentPosition();
    if (IsRunning() || !position) return false;
    JoinWorker();  // a finished worker whose answer was already handled
    if (FRails) StoreResultEdgeDistances(*position, *FRails);
    TCalcJob job = PrepareCalcJob(*position, index, FLibraryPath);
    FSource = &source;
    const uint64_t run = ++FRun;
    FWorker = std::thread([this, run, job = std::move(job)]() mutable {
        FOutcome = RunCalcJob(std::move(job), FLock);
        // Dropped by Qt when the runner is gone; the destructor joins before that happens.
        QMetaObject::invokeMethod(
            this, [this, run] { WorkerDone(run); }, Qt::QueuedConnection);
    });
    return true;
}

void TCalcRunner::WaitForFinish() {
    if (!IsRunning()) return;
    JoinWorker();
    Complete();
}

void TCalcRunner::WorkerDone(uint64_t run) {
    // The notice of a run that WaitForFinish already handled, perhaps with a newer run going.
    if (run != FRun || !IsRunning()) return;
    JoinWorker();
    Complete();
}

void TCalcRunner::JoinWorker() {
    if (FWorker.joinable()) FWorker.join();
}

void TCalcRunner::Complete() {
    TCalcOutcome outcome = std::move(FOutcome);
    const ICurrentPosition* source = std::exchange(FSource, nullptr);
    // The source kept the run's position current (the session refuses a switch meanwhile).
    TPosition* position = source->CurrentPosition();
    const int32_t code = position ? ApplyCalcOutcome(*position, outcome) : kCalcCodeCalculationError;
    emit Finished(code, outcome.index, QString::fromStdString(CalcErrorMessage(outcome)));
}
