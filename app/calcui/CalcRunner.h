#pragma once
// Runs the channel calculation library for one position on a worker thread and reports back on
// the thread that started it. The position is written into a byte buffer before the worker
// starts and its contents are replaced only when the finished run is handled, so the worker never
// touches a live model object. The caller keeps the position alive and unchanged until Finished
// (the progress window blocks input to every other window meanwhile).

#include <QObject>
#include <QString>

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "CalcDriver.h"

class TDBRailsList;
class TPosition;

class TCalcRunner : public QObject {
    Q_OBJECT
  public:
    // `lock` is the process-wide calculation lock; `libraryPath` the absolute library path.
    TCalcRunner(std::mutex& lock, std::string libraryPath, QObject* parent = nullptr);
    // Waits for a run still in progress; its answer is then dropped.
    ~TCalcRunner() override;

    // The channel catalogue each run's edge distances are stored from (StoreResultEdgeDistances)
    // before the position is written; it must outlive the runner. Without it a result that has
    // none is refused by the library.
    void SetRailCatalogue(const TDBRailsList* rails) { rails_ = rails; }

    // False (and nothing started) while a run is in progress.
    bool Start(TPosition& position, int32_t index);
    bool IsRunning() const { return position_ != nullptr; }
    // Blocks until the worker has finished, then handles its answer at once (Finished is emitted
    // before this returns). For a close request that arrives during a run.
    void WaitForFinish();

  signals:
    // After the answer was taken into the position (code 0) or the result list was emptied.
    // `message` is empty for code 0, else the text of the error box.
    void Finished(int32_t code, int32_t index, const QString& message);

  private:
    void WorkerDone(uint64_t run);
    void Complete();
    void JoinWorker();

    std::mutex& lock_;
    std::string libraryPath_;
    const TDBRailsList* rails_ = nullptr;
    TPosition* position_ = nullptr;
    std::thread worker_;
    uint64_t run_ = 0;
    // Written by the worker, read on the owning thread after the join.
    TCalcOutcome outcome_;
};
