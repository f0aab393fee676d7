// The worker pool: claiming, failures, time-out.

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "CalcHandover.h"
#include "UniErrors.h"
#include "Workers.h"

namespace workers_test {

namespace {

TEST(Workers, CountIsWithinOneAnd64) {
    EXPECT_GE(WorkerCount(), 1);
    EXPECT_LE(WorkerCount(), 64);
}

// A process held to fewer processors (taskset, a container's CPU set) gets as many workers.
TEST(Workers, CountFollowsTheProcessorsTheProcessMayRunOn) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    const int allowed = CPU_COUNT(&before);
    EXPECT_EQ(WorkerCount(), std::min(allowed, 64));
    int first = 0;
    while (!CPU_ISSET(first, &before)) ++first;
    for (int keep : {1, 2}) {
        if (keep > allowed) break;
        cpu_set_t fewer;
        CPU_ZERO(&fewer);
        for (int cpu = first, kept = 0; kept < keep; ++cpu)
            if (CPU_ISSET(cpu, &before)) {
                CPU_SET(cpu, &fewer);
                ++kept;
            }
        // Set on this thread only: sched_getaffinity(0) reads the calling thread's set.
        ASSERT_EQ(sched_setaffinity(0, sizeof fewer, &fewer), 0);
        EXPECT_EQ(WorkerCount(), keep);
        ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
    }
}

// Every load position runs once, and a worker goes through the ones it claims in order (its
// records carry over from one load position to the next).
TEST(Workers, EveryLoadPositionRunsOnceAndEachWorkerGoesUpward) {
    for (const int count : {1, 7, 100, 5000}) {
        std::mutex m;
        std::vector<std::vector<int>> seen(3);
        EXPECT_EQ(RunJobs(count, 3,
                          [&](int w, int k) {
                              std::lock_guard lock(m);
                              seen[static_cast<size_t>(w)].push_back(k);
                          }),
                  ANK_PROFILON_OK);
        std::vector<int> all;
        for (const std::vector<int>& own : seen) {
            EXPECT_TRUE(std::is_sorted(own.begin(), own.end())) << count;
            all.insert(all.end(), own.begin(), own.end());
        }
        std::sort(all.begin(), all.end());
        std::vector<int> expected(static_cast<size_t>(count));
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(all, expected) << count;
    }
}

// A worker held up (here: waiting in its first load position, as one sharing its processor with
// the calling thread would) does not hold up the rest: the others take what it has not claimed.
TEST(Workers, AHeldUpWorkerLeavesTheRestToTheOthers) {
    std::atomic<int> byFirst{0}, total{0};
    std::atomic<int> firstWorker{-1};
    EXPECT_EQ(RunJobs(400, 4,
                      [&](int w, int) {
                          int none = -1;
                          if (firstWorker.compare_exchange_strong(none, w)) {
                              // With a fixed share per worker, the others could never get
                              // this far while it waits (at most 5 s).
                              for (int n = 0; n < 5000 && total.load() < 350; ++n)
                                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
                          }
                          if (w == firstWorker.load()) ++byFirst;
                          ++total;
                      }),
              ANK_PROFILON_OK);
    EXPECT_EQ(total.load(), 400);
    EXPECT_LT(byFirst.load(), 100);
}

// The calling thread is the last worker (the pool's threads are 0..N-2): with one worker it
// calculates every load position itself.
TEST(Workers, TheCallingThreadIsTheLastWorker) {
    const std::thread::id caller = std::this_thread::get_id();
    for (const int workers : {1, 3}) {
        std::mutex m;
        bool wrongThread = false;
        int byCaller = 0;
        EXPECT_EQ(RunJobs(200, workers,
                          [&](int w, int) {
                              std::lock_guard lock(m);
                              const bool onCaller = std::this_thread::get_id() == caller;
                              if (onCaller != (w == workers - 1)) wrongThread = true;
                              if (onCaller) ++byCaller;
                          }),
                  ANK_PROFILON_OK);
        EXPECT_FALSE(wrongThread) << workers;
        if (workers == 1) EXPECT_EQ(byCaller, 200);
    }
}

// A framework message of a job belongs to the call that ran it: it reaches the message sink of
// the calling thread from every worker, and nothing of it reaches the process-wide one.
TEST(Workers, AJobsMessagesReachTheCallingThreadsSink) {
    std::atomic<int> ownHeard{0}, processHeard{0};
    TUniListMessageSink previous = SetUniListMessageSink([&](const std::string&, TMsgDlgType, unsigned, int) {
        ++processHeard;
        return static_cast<int>(mrOk);
    });
    const TWorkerPool::TJob report = [](int, int) { ShowUniListMessage("job", TMsgDlgType::mtError, mbOK); };
    TWorkerPool pool(4);
    {
        const TUniListThreadSink own([&](const std::string&, TMsgDlgType, unsigned, int) {
            ++ownHeard;
            return static_cast<int>(mrOk);
        });
        EXPECT_EQ(pool.Run(64, report), ANK_PROFILON_OK);
    }
    // The same threads, serving a caller without a sink of its own, report to the process's.
    EXPECT_EQ(pool.Run(8, report), ANK_PROFILON_OK);
    SetUniListMessageSink(std::move(previous));
    EXPECT_EQ(ownHeard.load(), 64);
    EXPECT_EQ(processHeard.load(), 8);
}

TEST(Workers, MoreWorkersThanLoadPositionsAndNoneAtAll) {
    std::atomic<int> runs{0};
    EXPECT_EQ(RunJobs(2, 8, [&](int, int) { ++runs; }), ANK_PROFILON_OK);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(RunJobs(0, 4, [&](int, int) { ++runs; }), ANK_PROFILON_OK);
    EXPECT_EQ(runs, 2);
}

TEST(Workers, AnExceptionFailsTheRunButTheOtherLoadPositionsAreCalculated) {
    std::atomic<int> runs{0};
    EXPECT_EQ(RunJobs(6, 2,
                      [&](int, int k) {
                          if (k == 2) throw std::runtime_error("broken");
                          ++runs;
                      }),
              ANK_PROFILON_CALCULATION_ERROR);
    EXPECT_EQ(runs, 5);
}

// A time-out ends the run: the workers finish the load position they are in and take no further
// one, and the call returns only when no job is running any more (the jobs write the caller's
// records).
TEST(Workers, TimeOutStopsTheWorkersAndReturnsWhenNoJobRuns) {
    constexpr int kJobs = 1000;
    std::atomic<int> started{0}, ended{0};
    EXPECT_EQ(RunJobs(
                  kJobs, 2,
                  [&](int, int) {
                      ++started;
                      std::this_thread::sleep_for(std::chrono::milliseconds(20));
                      ++ended;
                  },
                  std::chrono::milliseconds(50)),
              ANK_PROFILON_WORKERS_TIMED_OUT);
    EXPECT_EQ(started.load(), ended.load());
    // 1000 jobs of 20 ms on two workers need 10 s; the time-out came after 50 ms.
    EXPECT_LT(ended.load(), kJobs);
}

// The pool serves the next result after a time-out with every worker again.
TEST(Workers, APoolRunsAgainAfterATimeOut) {
    TWorkerPool pool(2);
    EXPECT_EQ(pool.Run(
                  100, [](int, int) { std::this_thread::sleep_for(std::chrono::milliseconds(20)); },
                  std::chrono::milliseconds(10)),
              ANK_PROFILON_WORKERS_TIMED_OUT);
    std::atomic<int> runs{0};
    EXPECT_EQ(pool.Run(6, [&](int, int) { ++runs; }), ANK_PROFILON_OK);
    EXPECT_EQ(runs, 6);
}

// A started run goes on while the calling thread works beside it; Wait gives Run's codes.
TEST(Workers, AStartedRunRunsBesideTheCallerAndWaitGivesRunsCodes) {
    TWorkerPool pool(2);
    std::atomic<int> runs{0};
    std::atomic<bool> callerDone{false};
    std::atomic<int> sawCallerDone{0};
    const TWorkerPool::TJob job = [&](int, int) {
        // Each job waits for the caller (at most 5 s): a Start that blocked until the jobs
        // ended would never see it.
        for (int n = 0; n < 5000 && !callerDone.load(); ++n)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (callerDone.load()) ++sawCallerDone;
        ++runs;
    };
    ASSERT_EQ(pool.Start(4, job), ANK_PROFILON_OK);
    EXPECT_TRUE(pool.Running());
    callerDone = true;
    EXPECT_EQ(pool.Wait(), ANK_PROFILON_OK);
    EXPECT_FALSE(pool.Running());
    EXPECT_EQ(runs, 4);
    EXPECT_EQ(sawCallerDone, 4);

    const TWorkerPool::TJob throwing = [](int, int k) {
        if (k == 1) throw std::runtime_error("fails");
    };
    ASSERT_EQ(pool.Start(3, throwing), ANK_PROFILON_OK);
    EXPECT_EQ(pool.Wait(), ANK_PROFILON_CALCULATION_ERROR);
}

// A run nobody waits for (the caller unwinds, the pool ends) stops after the jobs in progress,
// and none runs once Abandon or the pool's end has returned.
struct AbandonCase {
    const char* name;
    bool byDestructor;  // the pool ends instead of Abandon
};
class AbandonedRun : public testing::TestWithParam<AbandonCase> {};

TEST_P(AbandonedRun, StopsPromptlyAndNoJobOutlivesIt) {
    constexpr int kJobs = 1000;
    std::atomic<int> started{0}, ended{0};
    const TWorkerPool::TJob job = [&](int, int) {
        ++started;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++ended;
    };
    {
        TWorkerPool pool(2);
        ASSERT_EQ(pool.Start(kJobs, job), ANK_PROFILON_OK);
        while (started.load() == 0) std::this_thread::yield();
        if (!GetParam().byDestructor) {
            pool.Abandon();
            EXPECT_FALSE(pool.Running());
            EXPECT_EQ(started.load(), ended.load());
            // The pool serves a further run with every worker.
            std::atomic<int> runs{0};
            EXPECT_EQ(pool.Run(6, [&](int, int) { ++runs; }), ANK_PROFILON_OK);
            EXPECT_EQ(runs, 6);
        }
    }
    EXPECT_EQ(started.load(), ended.load());
    // 1000 jobs of 20 ms on two workers take 10 s; the run was given up after the first.
    EXPECT_LT(ended.load(), 100);
}

INSTANTIATE_TEST_SUITE_P(Workers, AbandonedRun,
                         testing::Values(AbandonCase{"Abandon", false}, AbandonCase{"PoolEnds", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A call's pool serves the next call with the same worker count, and runs its jobs there as a
// new one does; a pool of another count, or one with a run nobody waited for, is not handed on.
TEST(Workers, AnIdlePoolIsKeptForTheNextCallOfTheSameCount) {
    std::unique_ptr<TWorkerPool> first = TakeWorkerPool(3);
    std::atomic<int> ran{0};
    const TWorkerPool::TJob job = [&](int, int) { ran.fetch_add(1); };
    ASSERT_EQ(first->Run(50, job), ANK_PROFILON_OK);
    const TWorkerPool* kept = first.get();
    KeepWorkerPool(std::move(first));

    EXPECT_EQ(TakeWorkerPool(2)->Workers(), 2);  // another count: a pool of its own
    std::unique_ptr<TWorkerPool> again = TakeWorkerPool(3);
    ASSERT_EQ(again.get(), kept);
    EXPECT_NE(TakeWorkerPool(3).get(), kept);  // taken, it is nobody else's
    ASSERT_EQ(again->Run(50, job), ANK_PROFILON_OK);
    EXPECT_EQ(ran.load(), 100);

    ASSERT_EQ(again->Start(10, job), ANK_PROFILON_OK);
    KeepWorkerPool(std::move(again));  // still running: ended here, not kept
    EXPECT_FALSE(TakeWorkerPool(3)->Running());
}

// Threads started beside the caller (the first starting the others) all take part in the first
// run and in those after it, whether the run comes while they are still being started or long
// after: each of four jobs waits until four workers hold one.
TEST(Workers, ALaunchedPoolRunsOnEveryWorker) {
    for (const bool runAtOnce : {true, false}) {
        TWorkerPool pool(4);
        pool.Launch();
        pool.Launch();  // nothing more
        if (!runAtOnce) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (int round = 0; round < 3; ++round) {
            std::atomic<int> arrived{0};
            std::vector<std::atomic<int>> byWorker(4);
            const auto job = [&](int w, int) {
                byWorker[static_cast<size_t>(w)].fetch_add(1);
                ++arrived;
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (arrived.load() < 4 && std::chrono::steady_clock::now() < until)
                    std::this_thread::yield();
            };
            ASSERT_EQ(pool.Run(4, job), ANK_PROFILON_OK);
            for (int w = 0; w < 4; ++w)
                EXPECT_EQ(byWorker[static_cast<size_t>(w)].load(), 1) << "worker " << w;
        }
    }
}

// A pool that goes while its threads are still being started waits for them and takes them
// along; one kept after its launch is handed on and runs.
TEST(Workers, APoolGoneDuringItsLaunchTakesItsThreadsAlong) {
    for (int round = 0; round < 50; ++round) {
        TWorkerPool pool(8);
        pool.Launch();
    }
    std::unique_ptr<TWorkerPool> pool = TakeWorkerPool(5);
    pool->Launch();
    const TWorkerPool* launched = pool.get();
    KeepWorkerPool(std::move(pool));
    pool = TakeWorkerPool(5);
    ASSERT_EQ(pool.get(), launched);
    std::atomic<int> ran{0};
    EXPECT_EQ(pool->Run(100, [&](int, int) { ran.fetch_add(1); }), ANK_PROFILON_OK);
    EXPECT_EQ(ran.load(), 100);
}

}  // namespace

}  // namespace workers_test
