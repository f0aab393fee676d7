#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "ObjectPool.h"

namespace object_pool_test {

namespace {

// A size class no other object of the test program uses, so that its blocks are predictable.
constexpr size_t kSize = 200;

std::vector<void*> Take(int n, size_t size = kSize) {
    std::vector<void*> blocks;
    for (int i = 0; i < n; ++i) {
        blocks.push_back(PoolAllocate(size));
        std::memset(blocks.back(), 0xA5, size);  // the whole block is ours to write
    }
    return blocks;
}

void GiveBack(const std::vector<void*>& blocks, size_t size = kSize) {
    for (void* b : blocks) PoolRelease(b, size);
}

}  // namespace

// The next load finds the blocks of the tree freed before it: no new memory, no page faults.
TEST(ObjectPool, FreedBlocksServeTheNextRequests) {
    if (!PoolKeepsBlocks()) GTEST_SKIP() << "blocks come from the general heap under AddressSanitizer";
    const std::vector<void*> first = Take(1000);
    EXPECT_EQ(std::set<void*>(first.begin(), first.end()).size(), first.size());
    GiveBack(first);
    const std::vector<void*> second = Take(1000);
    EXPECT_EQ(std::set<void*>(first.begin(), first.end()), std::set<void*>(second.begin(), second.end()));
    GiveBack(second);
}

// A calculation thread loads a copy, frees it and ends: its blocks must not be lost with it.
// The tree is larger than a chunk and the rest of a chunk an ended thread leaves: were its
// blocks lost, the next thread would need new memory for them.
TEST(ObjectPool, BlocksOfAnEndedThreadPassToTheNextThread) {
    if (!PoolKeepsBlocks()) GTEST_SKIP() << "blocks come from the general heap under AddressSanitizer";
    constexpr int kBlocks = 30000;  // 6 MB of 200-byte blocks, three chunks
    std::thread([&] { GiveBack(Take(kBlocks)); }).join();
    const size_t before = PoolBytesFromSystem();
    std::vector<void*> taken;
    std::thread([&] {
        taken = Take(kBlocks);
        GiveBack(taken);
    }).join();
    EXPECT_EQ(PoolBytesFromSystem(), before);
    EXPECT_EQ(std::set<void*>(taken.begin(), taken.end()).size(), taken.size())
        << "no block handed out twice";
}

// A tree built on one thread is freed on another that never allocates (the thread that frees a
// call's tree once its answer is written): the blocks must reach the next thread, whether the
// freeing thread was adopted (it keeps a few until it ends) or not (each goes on at once).
TEST(ObjectPool, BlocksFreedByAThreadThatNeverAllocatedPassOn) {
    if (!PoolKeepsBlocks()) GTEST_SKIP() << "blocks come from the general heap under AddressSanitizer";
    constexpr int kBlocks = 30000;
    for (const bool adopted : {false, true}) {
        const size_t ownSize = adopted ? 192 : 184;  // classes of their own, apart from kSize's
        std::vector<void*> built;
        std::thread([&] { built = Take(kBlocks, ownSize); }).join();
        std::thread([&] {
            if (adopted) PoolAdoptFreeingThread();
            GiveBack(built, ownSize);
        }).join();
        const size_t before = PoolBytesFromSystem();
        std::vector<void*> taken;
        std::thread([&] {
            taken = Take(kBlocks, ownSize);
            GiveBack(taken, ownSize);
        }).join();
        EXPECT_EQ(PoolBytesFromSystem(), before) << (adopted ? "adopted" : "not adopted");
        EXPECT_EQ(std::set<void*>(built.begin(), built.end()), std::set<void*>(taken.begin(), taken.end()))
            << (adopted ? "adopted" : "not adopted");
    }
}

// A host's long-lived threads, some building trees and others freeing them (a call's tree is
// freed by whichever thread makes the next call; the freeing threads have made calls of their
// own before): the blocks the freeing threads take back must serve the building threads, or the
// pool grows with every tree. 1000 trees of 250 KB pass through; at most eight are alive at
// once (the queue and one in each thread's hands).
TEST(ObjectPool, LongLivedThreadsFreeingEachOthersTreesKeepThePoolBounded) {
    if (!PoolKeepsBlocks()) GTEST_SKIP() << "blocks come from the general heap under AddressSanitizer";
    constexpr int kTrees = 1000;
    constexpr int kWarmUp = 100;
    constexpr size_t kQueued = 4;
    constexpr int kBuilders = 2;
    constexpr int kFreers = 2;
    const size_t sizes[] = {40, 72, 136};  // 1000 blocks of each: about 250 KB a tree
    using TTree = std::vector<std::pair<void*, size_t>>;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<TTree> queue;
    int built = 0, freed = 0;
    size_t afterWarmUp = 0;
    std::vector<std::thread> threads;
    for (int b = 0; b < kBuilders; ++b)
        threads.emplace_back([&] {
            for (;;) {
                {
                    std::unique_lock lock(mutex);
                    changed.wait(lock, [&] { return queue.size() < kQueued || built == kTrees; });
                    if (built == kTrees) return;
                    ++built;
                }
                TTree tree;
                for (int i = 0; i < 1000; ++i)
                    for (const size_t size : sizes) tree.emplace_back(PoolAllocate(size), size);
                std::lock_guard lock(mutex);
                queue.push_back(std::move(tree));
                changed.notify_all();
            }
        });
    for (int f = 0; f < kFreers; ++f)
        threads.emplace_back([&] {
            for (const size_t size : sizes) PoolRelease(PoolAllocate(size), size);
            for (;;) {
                TTree tree;
                {
                    std::unique_lock lock(mutex);
                    changed.wait(lock, [&] { return !queue.empty() || freed + queue.size() == kTrees; });
                    if (queue.empty()) return;
                    tree = std::move(queue.front());
                    queue.pop_front();
                    changed.notify_all();
                }
                for (const auto& [block, size] : tree) PoolRelease(block, size);
                std::lock_guard lock(mutex);
                if (++freed == kWarmUp) afterWarmUp = PoolBytesFromSystem();
                changed.notify_all();
            }
        });
    for (std::thread& t : threads) t.join();
    ASSERT_EQ(freed, kTrees);
    // Without the hand-back the builders fetch the 900 later trees anew: about 220 MB more.
    EXPECT_LE(PoolBytesFromSystem(), afterWarmUp + 2 * (size_t{2} << 20))
        << "after the first " << kWarmUp << " trees the pool held " << (afterWarmUp >> 20)
        << " MB, at the end " << (PoolBytesFromSystem() >> 20) << " MB";
}

// A host that starts a thread for each call, four at a time: each thread builds a tree, frees
// the tree an earlier thread left and leaves its own, then ends. While one thread starts with the
// blocks the ended ones handed on, the three beside it must find some too, or each fetches new
// memory that the next thread to start takes along with the rest. 800 threads pass; at most
// eight trees are alive at once. (The pool grew by 6 to 14 MB from the 80th to the 800th thread
// while a starting thread took every loose block of a class.)
TEST(ObjectPool, ShortLivedThreadsFourAtATimeKeepThePoolBounded) {
    if (!PoolKeepsBlocks()) GTEST_SKIP() << "blocks come from the general heap under AddressSanitizer";
    constexpr int kSlots = 4;
    constexpr int kThreadsPerSlot = 200;
    constexpr int kWarmUpPerSlot = 20;
    // 3000 blocks of each, about 800 KB a tree: more than a batch of each class, as a call's tree
    // holds.
    constexpr int kPerSize = 3000;
    const size_t sizes[] = {48, 80, 144};
    using TTree = std::vector<std::pair<void*, size_t>>;
    std::mutex mutex;
    std::vector<TTree> left;  // what ended threads left, freed by the next ones
    int warmedUp = 0;
    size_t afterWarmUp = 0;
    const auto call = [&] {
        TTree tree;
        for (int i = 0; i < kPerSize; ++i)
            for (const size_t size : sizes) tree.emplace_back(PoolAllocate(size), size);
        TTree older;
        {
            std::lock_guard lock(mutex);
            if (left.size() == kSlots) {
                older = std::move(left.front());
                left.erase(left.begin());
            }
            left.push_back(std::move(tree));
        }
        for (const auto& [block, size] : older) PoolRelease(block, size);
    };
    std::vector<std::thread> slots;
    for (int s = 0; s < kSlots; ++s)
        slots.emplace_back([&] {
            for (int n = 0; n < kThreadsPerSlot; ++n) {
                std::thread(call).join();
                if (n + 1 != kWarmUpPerSlot) continue;
                std::lock_guard lock(mutex);
                if (++warmedUp == kSlots) afterWarmUp = PoolBytesFromSystem();
            }
        });
    for (std::thread& t : slots) t.join();
    for (const TTree& tree : left)
        for (const auto& [block, size] : tree) PoolRelease(block, size);
    // One chunk of slack: the calls in flight at one moment may hold more than ever before.
    EXPECT_LE(PoolBytesFromSystem(), afterWarmUp + (size_t{2} << 20))
        << "after " << kSlots * kWarmUpPerSlot << " threads the pool held " << (afterWarmUp >> 20)
        << " MB, after " << kSlots * kThreadsPerSlot << " threads " << (PoolBytesFromSystem() >> 20) << " MB";
}

// Objects travel between threads: allocated on one, freed on another, used on both meanwhile.
TEST(ObjectPool, ThreadsAllocateAndFreeEachOthersBlocks) {
    std::vector<std::vector<void*>> made(4);
    std::vector<std::thread> makers;
    for (auto& blocks : made) makers.emplace_back([&blocks] { blocks = Take(2000, 72); });
    for (auto& t : makers) t.join();
    std::set<void*> all;
    for (const auto& blocks : made) all.insert(blocks.begin(), blocks.end());
    EXPECT_EQ(all.size(), 8000u) << "no block was handed out twice";
    std::vector<std::thread> freers;
    for (auto& blocks : made) freers.emplace_back([&blocks] { GiveBack(blocks, 72); });
    for (auto& t : freers) t.join();
}

TEST(ObjectPool, LargeAndEmptyRequestsUseTheGeneralHeap) {
    for (size_t size : {size_t{0}, size_t{257}, size_t{100000}}) {
        void* block = PoolAllocate(size);
        ASSERT_NE(block, nullptr);
        std::memset(block, 0, size);
        PoolRelease(block, size);
    }
}

}  // namespace object_pool_test
