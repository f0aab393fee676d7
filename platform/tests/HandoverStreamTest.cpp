/*
 * Checks the exchange of bytes between a caller's stream and a callee that is handed only an
 * AnkHandoverBuffer. THandoverBinding presents the stream as such a buffer, WriteHandoverBuffer
 * puts the answer into it and grows it if needed, and SyncStreamFromBuffer then brings the stream
 * to the answer's size. The tests that bind a stream therefore sync before they look at it. The
 * others build buffers by hand to reach refused growth and inconsistent fields.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "HandoverStream.h"

namespace handover_stream_test {

namespace {

// Plays the library: reads the request, answers with a longer stream.
int32_t FakeCalc(AnkHandoverBuffer* buffer) {
    TMemoryStream request;
    // Different codes tell a failed read (1) from a failed write (2) when the test reports the
    // result.
    if (!ReadHandoverBuffer(buffer, request)) return 1;
    TMemoryStream answer;
    answer.Write(request.Memory(), request.Size());
    for (int i = 0; i < 100000; ++i) answer.WriteValue<uint8_t>(static_cast<uint8_t>(i));
    return WriteHandoverBuffer(buffer, answer) ? 0 : 2;
}

int32_t RefuseToGrow(AnkHandoverBuffer*, size_t) { return 0; }

}  // namespace

TEST(HandoverStream, CalleeAnswerGrowsTheCallersStream) {
    TMemoryStream stream(std::vector<uint8_t>{1, 2, 3});
    THandoverBinding binding(stream);
    ASSERT_EQ(FakeCalc(binding.Buffer()), 0);
    binding.SyncStreamFromBuffer();
    ASSERT_EQ(stream.Size(), 3u + 100000u);
    EXPECT_EQ(stream.Memory()[2], 3);
    // The counter follows the three request bytes, so offset 3 + 255 holds 255; the byte after it
    // wraps to 0.
    EXPECT_EQ(stream.Memory()[3 + 255], 255);
    EXPECT_EQ(stream.Position(), 0u);
}

TEST(HandoverStream, ShorterAnswerTrimsTheStream) {
    TMemoryStream stream(std::vector<uint8_t>(50, 7));
    THandoverBinding binding(stream);
    TMemoryStream answer(std::vector<uint8_t>{9, 9});
    ASSERT_TRUE(WriteHandoverBuffer(binding.Buffer(), answer));
    binding.SyncStreamFromBuffer();
    EXPECT_EQ(stream.Bytes(), (std::vector<uint8_t>{9, 9}));
}

TEST(HandoverStream, RefusedGrowthLeavesTheBufferUnchanged) {
    uint8_t bytes[4] = {1, 2, 3, 4};
    // Size and capacity are both 4, so ten bytes need the growth that RefuseToGrow denies by
    // returning 0.
    AnkHandoverBuffer buffer{bytes, 4, 4, &RefuseToGrow, nullptr};
    TMemoryStream answer(std::vector<uint8_t>(10, 0));
    EXPECT_FALSE(WriteHandoverBuffer(&buffer, answer));
    EXPECT_EQ(buffer.size, 4u);
    EXPECT_EQ(bytes[0], 1);
}

// An answer of a quarter megabyte gets a buffer large enough to lie on huge pages (a mapping of
// its own, aligned to one), instead of one the general heap faults in a page at a time; the
// stream keeps the answer's own size.
TEST(HandoverStream, QuarterMegabyteAnswerLiesOnHugePages) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "under the sanitizers every buffer comes from the general heap";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
    GTEST_SKIP() << "under the sanitizers every buffer comes from the general heap";
#endif
#endif
    // Equal to kStreamBytesMappedFrom, the smallest size for which AllocateStreamBytes uses a
    // mapping instead of the heap.
    constexpr size_t kAnswer = size_t{256} << 10;
    constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
    TMemoryStream stream(std::vector<uint8_t>{1, 2, 3});
    THandoverBinding binding(stream);
    TMemoryStream answer(std::vector<uint8_t>(kAnswer, 0x5A));
    ASSERT_TRUE(WriteHandoverBuffer(binding.Buffer(), answer));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(binding.Buffer()->data) % kHugePage, 0u);
    binding.SyncStreamFromBuffer();
    ASSERT_EQ(stream.Size(), kAnswer);
    EXPECT_EQ(stream.Memory()[kAnswer - 1], 0x5A);
}

TEST(HandoverStream, InconsistentBuffersAreRefused) {
    TMemoryStream s;
    EXPECT_FALSE(ReadHandoverBuffer(nullptr, s));
    AnkHandoverBuffer noData{nullptr, 5, 5, nullptr, nullptr};
    EXPECT_FALSE(ReadHandoverBuffer(&noData, s));
    uint8_t b[2] = {0, 0};
    // Claims three bytes where there is room for two; reading them would run past the end of b.
    AnkHandoverBuffer sizeAboveCapacity{b, 3, 2, nullptr, nullptr};
    EXPECT_FALSE(ReadHandoverBuffer(&sizeAboveCapacity, s));
}

}  // namespace handover_stream_test
