// A host that calls the library from threads of its own, each living for many calls.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ChannelTestSupport.h"
#include "HandoverStream.h"
#include "ObjectPool.h"
#include "ProfilonExport.h"
#include "ResidentMemory.h"

namespace host_threads_test {

namespace {

TCalcSettings HostThreadSettings() {
    TCalcSettings s;
    s.dataDir = TestDataDir();
    s.utilisationLimit = 100;
    s.workerCount = 2;
    s.dllDir = std::string(ANKORADE_TEST_FAKE_KONSOLIX_DIR) + "missing/";
    return s;
}

}  // namespace

// Eight threads make 1000 calls between them. Each call's trees (its position, the catalogues it
// hands on) are freed on whichever thread comes next, so every thread frees what others built:
// the pool must serve each thread from what the others freed, and stop growing once the calls
// have warmed it up. (It grew by 10 to 20 MB from the 200th to the 1000th call of this small
// position while each thread kept all it freed, and by gigabytes with large positions.)
TEST(HostThreads, LongLivedThreadsKeepThePoolBounded) {
    if (!PoolKeepsBlocks()) GTEST_SKIP() << "blocks come from the general heap under AddressSanitizer";
    constexpr int kCalls = 1000;
    constexpr int kWarmUp = 200;
    constexpr int kThreads = 8;
    TTestPosition fixture(6000, 5, {kTestRailGUID});
    const TMemoryStream input = fixture.Stream();
    std::atomic<int> next{0}, failed{0};
    std::atomic<size_t> afterWarmUp{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int n; (n = next.fetch_add(1)) < kCalls;) {
                TMemoryStream s = input;
                THandoverBinding binding(s);
                if (CalcHandoverBuffer(binding.Buffer(), -1, HostThreadSettings()) != ANK_PROFILON_OK)
                    ++failed;
                if (n == kWarmUp) afterWarmUp = PoolBytesFromSystem();
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(failed.load(), 0);
    // Two chunks of slack: a thread may start a fresh chunk when the calls in flight at one moment
    // happen to hold more than ever before.
    EXPECT_LE(PoolBytesFromSystem(), afterWarmUp + 2 * (size_t{2} << 20))
        << "after " << kWarmUp << " calls the pool held " << (afterWarmUp >> 20) << " MB, after " << kCalls
        << " calls " << (PoolBytesFromSystem() >> 20) << " MB";
}

// A host that starts a thread for each call and lets it end, four at a time (one thread at a
// time never showed it). Each thread builds its tree, frees what the call before left and ends:
// the three threads that start beside one that took the blocks the ended ones handed on must be
// served too, or each fetches new memory that the next thread to start takes in turn. (The pool
// grew by 4 to 10 MB from the 200th to the 2000th thread while a starting thread took every
// loose block of a class, and without end.)
TEST(HostThreads, ShortLivedThreadsFourAtATimeKeepMemoryFlat) {
    if (!PoolKeepsBlocks()) GTEST_SKIP() << "blocks come from the general heap under AddressSanitizer";
    constexpr int kSlots = 4;
    constexpr int kThreadsPerSlot = 500;
    constexpr int kWarmUpPerSlot = 50;
    TTestPosition fixture(3000, 5, {kTestRailGUID});
    const TMemoryStream input = fixture.Stream();
    std::atomic<int> failed{0}, warmedUp{0};
    std::atomic<size_t> poolAfterWarmUp{0}, residentAfterWarmUp{0};
    std::vector<std::thread> slots;
    for (int slot = 0; slot < kSlots; ++slot)
        slots.emplace_back([&] {
            for (int n = 0; n < kThreadsPerSlot; ++n) {
                std::thread([&] {
                    TMemoryStream s = input;
                    THandoverBinding binding(s);
                    if (CalcHandoverBuffer(binding.Buffer(), -1, HostThreadSettings()) != ANK_PROFILON_OK)
                        ++failed;
                }).join();
                if (n + 1 == kWarmUpPerSlot && ++warmedUp == kSlots) {
                    poolAfterWarmUp = PoolBytesFromSystem();
                    residentAfterWarmUp = ResidentBytes();
                }
            }
        });
    for (std::thread& t : slots) t.join();
    EXPECT_EQ(failed.load(), 0);
    // One chunk of slack: the calls in flight at one moment may hold more than ever before.
    EXPECT_LE(PoolBytesFromSystem(), poolAfterWarmUp + 2 * kMegabyte)
        << "after " << kSlots * kWarmUpPerSlot << " threads the pool held " << poolAfterWarmUp / kMegabyte
        << " MB, after " << kSlots * kThreadsPerSlot << " threads " << PoolBytesFromSystem() / kMegabyte
        << " MB";
    // The general heap's arenas of the threads beside it; a growing pool shows here too.
    EXPECT_LE(ResidentBytes(), residentAfterWarmUp + 4 * kMegabyte)
        << "resident " << residentAfterWarmUp / kMegabyte << " MB after " << kSlots * kWarmUpPerSlot
        << " threads, " << ResidentBytes() / kMegabyte << " MB after " << kSlots * kThreadsPerSlot;
}

}  // namespace host_threads_test
