#include <gtest/gtest.h>

#include "HandoverStream.h"

namespace handover_stream_test {

namespace {

// Plays the library: reads the request, answers with a longer stream.
int32_t FakeCalc(AnkHandoverBuffer* buffer) {
    TMemoryStream request;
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
    AnkHandoverBuffer buffer{bytes, 4, 4, &RefuseToGrow, nullptr};
    TMemoryStream answer(std::vector<uint8_t>(10, 0));
    EXPECT_FALSE(WriteHandoverBuffer(&buffer, answer));
    EXPECT_EQ(buffer.size, 4u);
    EXPECT_EQ(bytes[0], 1);
}

TEST(HandoverStream, InconsistentBuffersAreRefused) {
    TMemoryStream s;
    EXPECT_FALSE(ReadHandoverBuffer(nullptr, s));
    AnkHandoverBuffer noData{nullptr, 5, 5, nullptr, nullptr};
    EXPECT_FALSE(ReadHandoverBuffer(&noData, s));
    uint8_t b[2] = {0, 0};
    AnkHandoverBuffer sizeAboveCapacity{b, 3, 2, nullptr, nullptr};
    EXPECT_FALSE(ReadHandoverBuffer(&sizeAboveCapacity, s));
}

}  // namespace handover_stream_test
