#pragma once
// Where a run of the channel calculation library is carried out: on the calling thread (tools,
// tests) or on the program's worker. Either way the position is written into the job before Run
// returns, and the answer is handed to `done` on the thread that called Run; `done` takes it into
// the position and answers the run's final code.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include "CalcDriver.h"

class ICalcRun {
  public:
    using TDone = std::function<int32_t(TCalcOutcome& outcome)>;
    virtual ~ICalcRun() = default;
    // False, with `done` never called, when the run cannot start (one is still going).
    virtual bool Run(const TPosition& position, int32_t index, TDone done) = 0;
};

// The whole run on the calling thread: `done` has been called when Run returns.
class TCalcRunHere : public ICalcRun {
  public:
    TCalcRunHere(std::string libraryPath, std::mutex& lock)
        : FLibraryPath(std::move(libraryPath)), FLock(lock) {}
    bool Run(const TPosition& position, int32_t index, TDone done) override {
        TCalcOutcome outcome = RunCalcJob(PrepareCalcJob(position, index, FLibraryPath), FLock);
        done(outcome);
        return true;
    }

  private:
    std::string FLibraryPath;
    std::mutex& FLock;
};
