#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "PackThreads.h"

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

}  // namespace
