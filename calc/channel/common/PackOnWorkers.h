#pragma once
// A calculation's workers lent to the packed save of its answer (PackThreads.h): idle once the
// sweeps are done, they code the answer's blocks instead of threads the save would start for
// itself.

#include <cstdint>
#include <functional>
#include <vector>

#include "PackThreads.h"
#include "Workers.h"

class TPackOnWorkers final : public IPackHelpers {
  public:
    explicit TPackOnWorkers(TWorkerPool& pool) : FPool(pool) {}
    ~TPackOnWorkers() override { Finish(); }
    TPackOnWorkers(const TPackOnWorkers&) = delete;
    TPackOnWorkers& operator=(const TPackOnWorkers&) = delete;

    // Parts the workers could not run (their threads would not start, or the run timed out) run
    // on this thread before Run or Finish returns.
    void Run(size_t parts, const std::function<void(size_t)>& part) override;
    void Start(size_t parts, std::function<void(size_t)> part) override;
    void Finish() override;
    size_t Helpers() const override { return static_cast<size_t>(FPool.Workers() - 1); }

  private:
    // Hands `parts` parts of FPart to the workers; false when nothing was handed.
    bool Begin(size_t parts);
    // Waits for the workers (when begun) and runs what they left on this thread.
    void End(bool begun);

    TWorkerPool& FPool;
    std::function<void(size_t)> FPart;
    std::vector<uint8_t> FDone;  // per part, written only by the thread that ran it
    TWorkerPool::TJob FJob = [this](int, int k) {
        FPart(static_cast<size_t>(k));
        FDone[static_cast<size_t>(k)] = 1;
    };
    bool FStarted = false;           // a round of Start waits for Finish
    bool FStartedOnWorkers = false;  // and the workers have it
};
