#pragma once
// The workers of a calculation: the calling thread and N - 1 threads of the pool. Each worker
// claims the next few load positions not yet claimed and goes through them in order; the calling
// thread joins in once it has done its own work beside them (Start, its work, Wait), and the
// call ends when every load position is done or at a time-out. Claiming instead of dealing a
// fixed share to each: the calling thread writes the previous result first, and a share of its
// own, or a worker sharing its processor with it, would hold up the others at the end of every
// result (the results do not depend on which worker calculates a load position). At the time-out
// the workers are told to stop: each ends the load position it is calculating and takes no
// further one, so a time-out ends the run instead of holding the program's calculation lock until
// every load position is done. The threads live as long as the pool and serve one result after
// the other: starting threads per result would cost more than the calculation of a short
// channel.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "UniErrors.h"

// One worker per logical processor the process may run on (its CPU affinity set), at most 64, at
// least 1 (a machine that reports no count gets one).
int WorkerCount();

inline constexpr std::chrono::milliseconds kWorkerTimeout{300000};

class TWorkerPool {
  public:
    using TJob = std::function<void(int worker, int k)>;

    explicit TWorkerPool(int workers);
    ~TWorkerPool();
    TWorkerPool(const TWorkerPool&) = delete;
    TWorkerPool& operator=(const TWorkerPool&) = delete;

    // Workers, the calling thread included: a job is called with worker numbers 0..Workers()-1.
    int Workers() const { return FWorkers; }

    // Runs job(worker, k) for every k in 0..count-1. A job that throws is caught: that load
    // position counts as failed and the worker goes on with its next one. Returns 0 when every
    // job ran, ANK_PROFILON_CALCULATION_ERROR when one failed, ANK_PROFILON_WORKERS_TIMED_OUT
    // when not all workers ended in time (the workers then stop after the job they are in and
    // this returns once none runs a job any more, so no job outlives the call; the records of
    // the jobs not run are left as they were), ANK_PROFILON_WAIT_FAILED when the threads could
    // not be started.
    int Run(int count, const TJob& job, std::chrono::milliseconds timeout = kWorkerTimeout);

    // Run in two halves, so that the calling thread can work beside the workers: Start hands the
    // jobs out and returns at once (0, or ANK_PROFILON_WAIT_FAILED when the threads could not be
    // started: nothing then runs); Wait ends the run as Run does, the calling thread taking load
    // positions too, and returns Run's code. job must live until Wait returns. A started run must
    // be waited for before the records its jobs use go (Abandon, or the pool's end, stops it
    // first).
    int Start(int count, const TJob& job);
    int Wait(std::chrono::milliseconds timeout = kWorkerTimeout);
    // Starts the threads and returns at once (the first run waits until they are there): the
    // first thread starts the others, so that the calling thread pays for one start and goes on
    // with what it has to do before the first run. Starting seven threads took a call 1 to 3 ms
    // in a virtual machine. Nothing when they are started or being started.
    void Launch();
    bool Running() const { return FRunning; }
    // Tells the workers of a started run to stop after the job they are in and waits until none
    // runs one any more (for a run that is no longer wanted, e.g. while an exception unwinds).
    void Abandon();

  private:
    using TClock = std::chrono::steady_clock;
    int Threads() const { return FWorkers - 1; }
    void Body(int w);
    // Runs what worker w claims until nothing is left, the run is cancelled or the deadline (the
    // calling thread's) passes; answers whether a job failed.
    bool RunClaims(int w, int count, const TJob& job, std::optional<TClock::time_point> deadline);
    // On the first thread: starts the others.
    void LaunchOthers();
    // Waits until Launch's threads are started; false when not all could be (none is left then).
    bool StartThreads();
    void WaitForLaunch();
    void StopThreads();

    int FWorkers;
    bool FLaunched = false;
    bool FLaunchDone = false;    // every thread Launch tried is started or failed (under FMutex)
    bool FLaunchFailed = false;  // under FMutex
    std::condition_variable FLaunchEnded;
    // Written by the first thread while it starts the others, read by the calling thread only once
    // FLaunchDone.
    std::vector<std::thread> FThreads;
    std::mutex FMutex;
    std::condition_variable FWake, FDone;
    const TJob* FJob = nullptr;
    TSharedUniListSink FCallerSink;  // the message sink of the thread that started the run
    int FCount = 0;
    unsigned FGeneration = 0;
    int FFinished = 0;
    bool FFailed = false;
    bool FStop = false;
    bool FRunning = false;  // between Start and Wait (the calling thread's own state)
    // Set at a time-out: the workers take no further job of the run.
    std::atomic<bool> FCancel{false};
    // The first load position no worker has claimed yet.
    std::atomic<int> FNext{0};
};

// The pool of an earlier call with that many workers, idle, if one was kept; otherwise a new one.
// Starting and ending the threads at every call cost a call of a long channel about as much as
// a result's sweep; an idle pool waits without using a processor. Two calls at the same time
// each get a pool of their own.
std::unique_ptr<TWorkerPool> TakeWorkerPool(int workers);
// Keeps a pool that runs nothing for the next call (in place of any kept before).
void KeepWorkerPool(std::unique_ptr<TWorkerPool> pool);

// A pool for one run (tests).
int RunJobs(int count, int workers, const TWorkerPool::TJob& job,
            std::chrono::milliseconds timeout = kWorkerTimeout);
