#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "PackThreads.h"

namespace pack_threads_test {

namespace {

struct PackThreadsCase {
    const char* name;
    int helpers;
    size_t parts;
};

class PackThreadsRun : public ::testing::TestWithParam<PackThreadsCase> {};

// Round after round, every part runs exactly once before Run returns, whether there are more
// helpers than parts, as many, or fewer (this thread then runs the rest).
TEST_P(PackThreadsRun, RunsEveryPartOnceBeforeReturning) {
    const PackThreadsCase& c = GetParam();
    TPackThreads threads(c.helpers);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::atomic<int>> runs(c.parts);
        threads.Run(c.parts, [&](size_t i) { runs[i].fetch_add(1); });
        for (size_t i = 0; i < c.parts; ++i) ASSERT_EQ(runs[i].load(), 1) << "part " << i << ", round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(PackThreads, PackThreadsRun,
                         ::testing::Values(PackThreadsCase{"no_helpers", 0, 4}, PackThreadsCase{"no_parts", 3, 0},
                                           PackThreadsCase{"one_part", 3, 1},
                                           PackThreadsCase{"fewer_parts_than_helpers", 7, 3},
                                           PackThreadsCase{"a_helper_per_part", 3, 4},
                                           PackThreadsCase{"more_parts_than_helpers", 2, 8}),
                         [](const auto& info) { return info.param.name; });

// A started round runs beside this thread: Start returns while the parts still wait for it, and
// after Finish every part has run once. Started rounds and Run rounds follow each other.
TEST(PackThreads, AStartedRoundRunsBesideThisThreadUntilFinish) {
    TPackThreads threads(3);
    ASSERT_EQ(threads.Helpers(), 3u);
    for (int round = 0; round < 50; ++round) {
        std::atomic<bool> go{false};
        std::vector<std::atomic<int>> runs(3);
        threads.Start(3, [&](size_t i) {
            while (!go.load()) std::this_thread::yield();
            runs[i].fetch_add(1);
        });
        for (const auto& r : runs) ASSERT_EQ(r.load(), 0);
        go.store(true);
        threads.Finish();
        for (size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i].load(), 1) << "part " << i;
        std::atomic<int> ran{0};
        threads.Run(4, [&](size_t) { ran.fetch_add(1); });
        ASSERT_EQ(ran.load(), 4);
    }
}

}  // namespace

}  // namespace pack_threads_test
