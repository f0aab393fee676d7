// The calculation's workers lent to the packed save of its answer.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "PackOnWorkers.h"
#include "Workers.h"

namespace pack_on_workers_test {

namespace {

struct LentCase {
    const char* name;
    int workers;
    size_t parts;
};

class PackOnWorkersRun : public ::testing::TestWithParam<LentCase> {};

// Round after round, every part runs exactly once before Run returns, whatever the workers (one
// has no thread beside the caller: the caller runs every part).
TEST_P(PackOnWorkersRun, RunsEveryPartOnceBeforeReturning) {
    const LentCase& c = GetParam();
    TWorkerPool pool(c.workers);
    TPackOnWorkers helpers(pool);
    EXPECT_EQ(helpers.Helpers(), static_cast<size_t>(c.workers - 1));
    for (int round = 0; round < 200; ++round) {
        std::vector<std::atomic<int>> runs(c.parts);
        helpers.Run(c.parts, [&](size_t i) { runs[i].fetch_add(1); });
        for (size_t i = 0; i < c.parts; ++i)
            ASSERT_EQ(runs[i].load(), 1) << "part " << i << ", round " << round;
    }
    EXPECT_FALSE(pool.Running());
}

INSTANTIATE_TEST_SUITE_P(PackOnWorkers, PackOnWorkersRun,
                         ::testing::Values(LentCase{"no_thread_beside", 1, 5}, LentCase{"no_parts", 4, 0},
                                           LentCase{"fewer_parts_than_workers", 8, 3},
                                           LentCase{"more_parts_than_workers", 3, 12}),
                         [](const auto& info) { return info.param.name; });

// A started round runs beside this thread until Finish, after which every part has run once and
// the workers are idle again, ready for the next call's sweeps; started and run rounds follow each
// other.
TEST(PackOnWorkers, AStartedRoundRunsBesideThisThreadUntilFinish) {
    for (const int workers : {1, 4}) {
        TWorkerPool pool(workers);
        TPackOnWorkers helpers(pool);
        const size_t parts = std::max<size_t>(helpers.Helpers(), 1);
        for (int round = 0; round < 50; ++round) {
            std::atomic<bool> go{false};
            std::vector<std::atomic<int>> runs(parts);
            helpers.Start(parts, [&](size_t i) {
                while (!go.load()) std::this_thread::yield();
                runs[i].fetch_add(1);
            });
            for (const auto& r : runs) ASSERT_EQ(r.load(), 0);
            go.store(true);
            helpers.Finish();
            for (size_t i = 0; i < parts; ++i)
                ASSERT_EQ(runs[i].load(), 1) << workers << " workers, part " << i;
            EXPECT_FALSE(pool.Running());
            std::atomic<int> ran{0};
            helpers.Run(6, [&](size_t) { ran.fetch_add(1); });
            ASSERT_EQ(ran.load(), 6);
        }
        std::atomic<int> swept{0};
        EXPECT_EQ(pool.Run(100, [&](int, int) { swept.fetch_add(1); }), 0);
        EXPECT_EQ(swept.load(), 100);
    }
}

}  // namespace

}  // namespace pack_on_workers_test
