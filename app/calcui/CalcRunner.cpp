#include "CalcRunner.h"

#include <QMetaObject>
#include <QPointer>

#include <utility>

#include "CalcMessages.h"

TCalcRunner::TCalcRunner(std::mutex& lock, std::string libraryPath, QObject* parent)
    : QObject(parent), lock_(lock), libraryPath_(std::move(libraryPath)) {}

TCalcRunner::~TCalcRunner() { JoinWorker(); }

bool TCalcRunner::Start(TPosition& position, int32_t index) {
    if (IsRunning()) return false;
    JoinWorker();  // a finished worker whose answer was already handled
    if (rails_) StoreResultEdgeDistances(position, *rails_);
    TCalcJob job = PrepareCalcJob(position, index, libraryPath_);
    position_ = &position;
    const uint64_t run = ++run_;
    worker_ = std::thread([this, run, job = std::move(job)]() mutable {
        outcome_ = RunCalcJob(std::move(job), lock_);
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
    if (run != run_ || !IsRunning()) return;
    JoinWorker();
    Complete();
}

void TCalcRunner::JoinWorker() {
    if (worker_.joinable()) worker_.join();
}

void TCalcRunner::Complete() {
    TCalcOutcome outcome = std::move(outcome_);
    TPosition* position = std::exchange(position_, nullptr);
    const int32_t code = ApplyCalcOutcome(*position, outcome);
    emit Finished(code, outcome.index, QString::fromStdString(CalcErrorMessage(outcome)));
}
