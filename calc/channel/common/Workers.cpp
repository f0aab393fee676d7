#include "Workers.h"

#include <sched.h>

#include <algorithm>
#include <optional>
#include <system_error>

#include "CalcHandover.h"
#include "KeptForNextCall.h"

int WorkerCount() {
    // The processors this process may run on, not those of the machine: eight workers on two
    // allowed processors only take turns and each hand-over costs more than it gains.
    int n = 0;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) n = CPU_COUNT(&allowed);
    if (n <= 0) n = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(n, 1, 64);
}

namespace {

// Load positions are claimed a few at a time: one claim per load position would make the workers
// meet on the counter, large claims would leave one worker with the tail while the others wait.
int ClaimSize(int count, int workers) { return std::clamp(count / (workers * 16), 1, 16); }

}  // namespace

TWorkerPool::TWorkerPool(int workers) : FWorkers(std::max(1, workers)) {}

TWorkerPool::~TWorkerPool() {
    if (FRunning) Abandon();
    WaitForLaunch();
    StopThreads();
}

void TWorkerPool::StopThreads() {
    {
        std::lock_guard lock(FMutex);
        FStop = true;
    }
    FWake.notify_all();
    for (std::thread& t : FThreads)
        if (t.joinable()) t.join();
    FThreads.clear();
}

void TWorkerPool::Body(int w) {
    unsigned seen = 0;
    for (;;) {
        const TJob* job;
        int count;
        TSharedUniListSink sink;
        {
            std::unique_lock lock(FMutex);
            FWake.wait(lock, [&] { return FStop || FGeneration != seen; });
            if (FStop) return;
            seen = FGeneration;
            job = FJob;
            count = FCount;
            sink = FCallerSink;
        }
        bool failed;
        {
            // The framework's messages of these jobs are the calling thread's.
            TUniListThreadSink lent(std::move(sink));
            failed = RunClaims(w, count, *job, std::nullopt);
        }
        {
            std::lock_guard lock(FMutex);
            FFailed = FFailed || failed;
            ++FFinished;
        }
        FDone.notify_all();
    }
}

bool TWorkerPool::RunClaims(int w, int count, const TJob& job, std::optional<TClock::time_point> deadline) {
    bool failed = false;
    const int chunk = ClaimSize(count, FWorkers);
    for (;;) {
        const int first = FNext.fetch_add(chunk, std::memory_order_relaxed);
        if (first >= count) return failed;
        const int end = std::min(count, first + chunk);
        for (int k = first; k < end; ++k) {
            if (FCancel.load(std::memory_order_relaxed)) return failed;
            if (deadline && TClock::now() >= *deadline) {
                FCancel.store(true);
                return failed;
            }
            try {
                job(w, k);
            } catch (...) {
                failed = true;
            }
        }
    }
}

void TWorkerPool::Launch() {
    if (FLaunched) return;
    FLaunched = true;
    if (Threads() > 0) {
        FThreads.resize(static_cast<size_t>(Threads()));
        try {
            FThreads[0] = std::thread([this] {
                LaunchOthers();
                Body(0);
            });
            return;  // the first thread ends the launch
        } catch (const std::system_error&) {
        }
    }
    std::lock_guard lock(FMutex);
    FLaunchFailed = Threads() > 0;
    FLaunchDone = true;
}

void TWorkerPool::LaunchOthers() {
    bool failed = false;
    try {
        for (int w = 1; w < Threads(); ++w)
            FThreads[static_cast<size_t>(w)] = std::thread(&TWorkerPool::Body, this, w);
    } catch (const std::system_error&) {
        failed = true;
    }
    {
        std::lock_guard lock(FMutex);
        FLaunchFailed = failed;
        FLaunchDone = true;
    }
    FLaunchEnded.notify_all();
}

void TWorkerPool::WaitForLaunch() {
    if (!FLaunched) return;
    std::unique_lock lock(FMutex);
    FLaunchEnded.wait(lock, [&] { return FLaunchDone; });
}

bool TWorkerPool::StartThreads() {
    Launch();
    WaitForLaunch();
    bool failed;
    {
        std::lock_guard lock(FMutex);
        failed = FLaunchFailed;
        FLaunchFailed = false;
    }
    // Fewer threads than workers would leave load positions without a worker.
    if (failed) StopThreads();
    return static_cast<int>(FThreads.size()) == Threads();
}

int TWorkerPool::Start(int count, const TJob& job) {
    if (FRunning) Abandon();  // a run nobody waited for must not share the workers with this one
    if (!StartThreads()) return ANK_PROFILON_WAIT_FAILED;
    {
        std::lock_guard lock(FMutex);
        FJob = &job;
        FCount = count;
        FCallerSink = UniListThreadSink();
        FFinished = 0;
        FFailed = false;
        FCancel.store(false);
        FNext.store(0, std::memory_order_relaxed);
        ++FGeneration;
    }
    FWake.notify_all();
    FRunning = true;
    return ANK_PROFILON_OK;
}

int TWorkerPool::Wait(std::chrono::milliseconds timeout) {
    if (!FRunning) return ANK_PROFILON_WAIT_FAILED;
    const TClock::time_point deadline = TClock::now() + timeout;
    // The calling thread is the last worker: it takes load positions until none is left.
    const bool failed = RunClaims(FWorkers - 1, FCount, *FJob, deadline);
    std::unique_lock lock(FMutex);
    FFailed = FFailed || failed;
    const auto allEnded = [&] { return FFinished == Threads(); };
    int code = ANK_PROFILON_OK;
    if (FCancel.load() || !FDone.wait_until(lock, deadline, allEnded)) {
        code = ANK_PROFILON_WORKERS_TIMED_OUT;
        // The jobs work on the caller's records: the call returns only once no job runs.
        FCancel.store(true);
        FDone.wait(lock, allEnded);
    }
    FJob = nullptr;
    FCallerSink = nullptr;
    FRunning = false;
    if (code == ANK_PROFILON_OK && FFailed) code = ANK_PROFILON_CALCULATION_ERROR;
    return code;
}

void TWorkerPool::Abandon() {
    if (!FRunning) return;
    FCancel.store(true);
    Wait(std::chrono::milliseconds{0});
}

int TWorkerPool::Run(int count, const TJob& job, std::chrono::milliseconds timeout) {
    if (const int code = Start(count, job); code != ANK_PROFILON_OK) return code;
    return Wait(timeout);
}

int RunJobs(int count, int workers, const TWorkerPool::TJob& job, std::chrono::milliseconds timeout) {
    TWorkerPool pool(workers);
    return pool.Run(count, job, timeout);
}

namespace {

TKeptForNextCall<TWorkerPool>& KeptPool() {
    static TKeptForNextCall<TWorkerPool> kept;
    return kept;
}

}  // namespace

std::unique_ptr<TWorkerPool> TakeWorkerPool(int workers) {
    std::unique_ptr<TWorkerPool> pool =
        KeptPool().Take([&](const TWorkerPool& p) { return p.Workers() == workers; });
    return pool ? std::move(pool) : std::make_unique<TWorkerPool>(workers);
}

void KeepWorkerPool(std::unique_ptr<TWorkerPool> pool) {
    if (pool && !pool->Running()) KeptPool().Keep(std::move(pool));
}
