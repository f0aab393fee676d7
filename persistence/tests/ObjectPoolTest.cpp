#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <thread>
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
TEST(ObjectPool, BlocksOfAnEndedThreadPassToTheNextThread) {
    if (!PoolKeepsBlocks()) GTEST_SKIP() << "blocks come from the general heap under AddressSanitizer";
    std::vector<void*> left;
    std::thread([&] { GiveBack(left = Take(500)); }).join();
    std::vector<void*> taken;
    std::thread([&] {
        taken = Take(500);
        GiveBack(taken);
    }).join();
    EXPECT_EQ(std::set<void*>(left.begin(), left.end()), std::set<void*>(taken.begin(), taken.end()));
}

// A tree built on one thread is freed on another that never allocates (the thread that frees a
// call's tree once its answer is written): the blocks must reach the next thread, whether the
// freeing thread was adopted (it keeps them until it ends) or not (each goes on at once).
TEST(ObjectPool, BlocksFreedByAThreadThatNeverAllocatedPassOn) {
    if (!PoolKeepsBlocks()) GTEST_SKIP() << "blocks come from the general heap under AddressSanitizer";
    for (const bool adopted : {false, true}) {
        const size_t ownSize = adopted ? 200 : 184;  // classes of their own, apart from kSize's
        std::vector<void*> built;
        std::thread([&] { built = Take(500, ownSize); }).join();
        std::thread([&] {
            if (adopted) PoolAdoptFreeingThread();
            GiveBack(built, ownSize);
        }).join();
        std::vector<void*> taken;
        std::thread([&] {
            taken = Take(500, ownSize);
            GiveBack(taken, ownSize);
        }).join();
        EXPECT_EQ(std::set<void*>(built.begin(), built.end()), std::set<void*>(taken.begin(), taken.end()))
            << (adopted ? "adopted" : "not adopted");
    }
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
