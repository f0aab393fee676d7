/*
 * Deals jobs to threads by a fixed stride, so no queue is shared. Each worker counts itself
 * finished under the mutex, and the calling thread waits on that count before joining all threads.
 */
#include "Workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "CalcHandover.h"

int WorkerCount() {
    const unsigned n = std::thread::hardware_concurrency();
    return std::clamp<int>(static_cast<int>(n), 1, 64);
}

int RunDealtJobs(int count, int workers, const std::function<void(int worker, int k)>& job,
                 std::chrono::milliseconds timeout) {
    workers = std::max(1, workers);
    std::atomic<bool> failed{false};
    std::mutex m;
    std::condition_variable done;
    int finished = 0;

    const auto body = [&](int w) {
        // With 3 workers and 8 jobs, worker 1 takes 1, 4 and 7; a worker whose number is not below
        // count runs nothing but still reports as finished.
        for (int k = w; k < count; k += workers) {
            try {
                job(w, k);
            } catch (...) {
                failed = true;
            }
        }
        std::lock_guard lock(m);
        ++finished;
        done.notify_all();
    };

    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(workers));
    int code = ANK_PROFILON_OK;
    try {
        for (int w = 0; w < workers; ++w) threads.emplace_back(body, w);
    } catch (const std::system_error&) {
        // Workers already started still run their jobs and are joined below; the jobs of those not
        // started never run.
        code = ANK_PROFILON_WAIT_FAILED;
    }
    if (code == ANK_PROFILON_OK) {
        std::unique_lock lock(m);
        // A time-out changes only the code and stops no worker, so the call can last longer than
        // the timeout.
        if (!done.wait_for(lock, timeout, [&] { return finished == workers; }))
            code = ANK_PROFILON_WORKERS_TIMED_OUT;
    }
    // Joining waits for every worker to finish its load positions, so the records are complete
    // whatever the code.
    for (std::thread& t : threads) t.join();
    // A time-out or start failure takes precedence over a failed job.
    if (code == ANK_PROFILON_OK && failed) code = ANK_PROFILON_CALCULATION_ERROR;
    return code;
}
