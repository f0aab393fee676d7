// The worker pool: dealing, failures, time-out.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "CalcHandover.h"
#include "Workers.h"

namespace {

TEST(Workers, CountIsWithinOneAnd64) {
    EXPECT_GE(WorkerCount(), 1);
    EXPECT_LE(WorkerCount(), 64);
}

TEST(Workers, LoadPositionKGoesToWorkerKModNInDealingOrder) {
    std::mutex m;
    std::vector<std::vector<int>> seen(3);
    EXPECT_EQ(RunDealtJobs(8, 3,
                           [&](int w, int k) {
                               std::lock_guard lock(m);
                               seen[w].push_back(k);
                           }),
              ANK_PROFILON_OK);
    EXPECT_EQ(seen[0], (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(seen[1], (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(seen[2], (std::vector<int>{2, 5}));
}

TEST(Workers, MoreWorkersThanLoadPositionsAndNoneAtAll) {
    std::atomic<int> runs{0};
    EXPECT_EQ(RunDealtJobs(2, 8, [&](int, int) { ++runs; }), ANK_PROFILON_OK);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(RunDealtJobs(0, 4, [&](int, int) { ++runs; }), ANK_PROFILON_OK);
    EXPECT_EQ(runs, 2);
}

TEST(Workers, AnExceptionFailsTheRunButTheOtherLoadPositionsAreCalculated) {
    std::atomic<int> runs{0};
    EXPECT_EQ(RunDealtJobs(6, 2,
                           [&](int, int k) {
                               if (k == 2) throw std::runtime_error("broken");
                               ++runs;
                           }),
              ANK_PROFILON_CALCULATION_ERROR);
    EXPECT_EQ(runs, 5);
}

TEST(Workers, TimeOutIsReportedAfterEveryWorkerFinished) {
    std::atomic<int> runs{0};
    EXPECT_EQ(RunDealtJobs(
                  2, 2,
                  [&](int, int) {
                      std::this_thread::sleep_for(std::chrono::milliseconds(50));
                      ++runs;
                  },
                  std::chrono::milliseconds(1)),
              ANK_PROFILON_WORKERS_TIMED_OUT);
    EXPECT_EQ(runs, 2);
}

}  // namespace
