#pragma once
// The worker threads of one result: load positions dealt round robin (load position k to worker
// k mod N), every worker going through its own in dealing order, the calling thread waiting for
// all with a time-out.

#include <chrono>
#include <functional>

// One worker per logical processor, at most 64, at least 1 (a machine that reports no count
// gets one).
int WorkerCount();

inline constexpr std::chrono::milliseconds kWorkerTimeout{300000};

// Runs job(worker, k) for every k in 0..count-1 on `workers` threads. A job that throws is
// caught: that load position counts as failed and the worker goes on with its next one.
// Returns 0 when every job ran, ANK_PROFILON_CALCULATION_ERROR when one failed,
// ANK_PROFILON_WORKERS_TIMED_OUT when not all workers ended in time (the threads are still
// joined before this returns), ANK_PROFILON_WAIT_FAILED when a thread could not be started.
int RunDealtJobs(int count, int workers, const std::function<void(int worker, int k)>& job,
                 std::chrono::milliseconds timeout = kWorkerTimeout);
