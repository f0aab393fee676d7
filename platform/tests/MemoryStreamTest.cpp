#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "MemoryStream.h"
#include "ScopedTempFolder.h"
#include "StreamBytesCache.h"

namespace memory_stream_test {

TEST(MemoryStream, ReadExactConsumesNothingWhenShort) {
    TMemoryStream s(std::vector<uint8_t>{1, 2, 3});
    uint32_t v = 0;
    EXPECT_FALSE(s.ReadValue(v));
    EXPECT_EQ(s.Position(), 0u);
    uint16_t w = 0;
    EXPECT_TRUE(s.ReadValue(w));
    EXPECT_EQ(w, 0x0201);
}

TEST(MemoryStream, WriteInsideOverwritesAndPastEndGrows) {
    TMemoryStream s;
    s.WriteValue<uint32_t>(0x04030201);
    s.SetPosition(2);
    s.WriteValue<uint32_t>(0xAABBCCDD);
    ASSERT_EQ(s.Size(), 6u);
    EXPECT_EQ(s.Memory()[1], 2);
    EXPECT_EQ(s.Memory()[2], 0xDD);
}

TEST(MemoryStream, SaveReplacesFileAtomicallyAndFailureKeepsOldFile) {
    const TScopedTempFolder folder;
    const std::filesystem::path& dir = folder.Path();
    const auto file = dir / "a.bin";
    { std::ofstream(file) << "old"; }

    TMemoryStream s(std::vector<uint8_t>{'n', 'e', 'w', '!'});
    ASSERT_TRUE(s.SaveToFile(file));
    TMemoryStream back;
    ASSERT_TRUE(back.LoadFromFile(file));
    EXPECT_EQ(back.Bytes(), s.Bytes());

    // A target in a missing folder cannot be written: nothing is created and failure is reported.
    EXPECT_FALSE(s.SaveToFile(dir / "missing" / "b.bin"));
    // No temporary file is left behind.
    int files = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 1);
}

// ---------------------------------------------------------------------------------------------
// The buffer leaves grown bytes as they are; a stream must still read zeros wherever it grew
// without being written, also where a freed buffer of the same size left its bytes behind.

struct GapRow {
    const char* name;
    size_t size;
    bool bySetSize;  // otherwise by a write past the end
};

void PrintTo(const GapRow& row, std::ostream* os) { *os << row.name; }

class MemoryStreamGap : public testing::TestWithParam<GapRow> {};

TEST_P(MemoryStreamGap, ReadsZeros) {
    const GapRow& row = GetParam();
    for (int round = 0; round < 3; ++round) {
        {
            TMemoryStream dirty;
            dirty.SetSize(row.size);
            std::memset(dirty.Memory(), 0xA5, row.size);
        }
        TMemoryStream s;
        s.WriteValue<uint8_t>(7);
        if (row.bySetSize) {
            s.SetSize(row.size);
        } else {
            s.SetPosition(row.size - 1);
            s.WriteValue<uint8_t>(9);
        }
        ASSERT_EQ(s.Size(), row.size);
        EXPECT_EQ(s.Memory()[0], 7);
        const size_t zerosUpTo = row.bySetSize ? row.size : row.size - 1;
        const uint8_t* const firstNonZero =
            std::find_if(s.Memory() + 1, s.Memory() + zerosUpTo, [](uint8_t b) { return b != 0; });
        EXPECT_EQ(firstNonZero - s.Memory(), static_cast<std::ptrdiff_t>(zerosUpTo)) << "round " << round;
        if (!row.bySetSize) {
            EXPECT_EQ(s.Memory()[row.size - 1], 9);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MemoryStreamGap,
                         testing::Values(GapRow{"small, set size", 100, true},
                                         GapRow{"small, write past the end", 100, false},
                                         GapRow{"1.5 MB, set size", 1500000, true},
                                         GapRow{"1.5 MB, write past the end", 1500000, false},
                                         GapRow{"4 MB, set size", 4u << 20, true},
                                         GapRow{"4 MB, write past the end", 4u << 20, false}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(MemoryStream, LargeFileLoadsWhole) {
    const TScopedTempFolder folder;
    const auto file = folder.Path() / "large.bin";
    std::vector<uint8_t> bytes(3 * 1048576 + 17);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 131 + (i >> 12));
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    TMemoryStream s;
    ASSERT_TRUE(s.LoadFromFile(file));
    EXPECT_TRUE(s.Bytes() == bytes);
    EXPECT_EQ(s.Position(), 0u);
}

// The byte buffer as the streams and their callers use it: copies are independent, a move leaves
// the source empty, growth keeps the bytes, and inserting the buffer's own bytes is safe even
// when the insert moves the buffer.
TEST(StreamBytes, CopiesMovesGrowsAndInsertsLikeAVector) {
    for (const size_t size : {size_t{10}, size_t{2} << 20}) {
        TStreamBytes a;
        for (size_t i = 0; i < size; ++i) a.push_back(static_cast<uint8_t>(i));
        std::vector<uint8_t> expected(size);
        for (size_t i = 0; i < size; ++i) expected[i] = static_cast<uint8_t>(i);
        ASSERT_TRUE(a == expected) << size;

        TStreamBytes copy = a;
        copy[0] = 0xFF;
        EXPECT_EQ(a[0], 0) << size;

        TStreamBytes moved = std::move(copy);
        EXPECT_TRUE(copy.empty());
        EXPECT_EQ(moved[0], 0xFF);

        a.reserve(4 * size);
        EXPECT_TRUE(a == expected) << size;
        a.insert(a.end(), a.begin(), a.end());  // doubles the content; may move the buffer
        ASSERT_EQ(a.size(), 2 * size);
        EXPECT_TRUE(std::equal(a.begin() + size, a.end(), expected.begin())) << size;
        a.insert(a.begin(), expected.data(), expected.data() + 3);
        EXPECT_EQ(a[3], 0);
        EXPECT_EQ(a[2], 2);

        a.resize(size);
        a.shrink_to_fit();
        EXPECT_EQ(a.capacity(), size);
        EXPECT_FALSE(a == expected);  // the three inserted bytes lead
        EXPECT_TRUE(ToStreamBytes(expected) == expected);
        EXPECT_TRUE(ToByteVector(moved).size() == size);
    }
}

// Freed large buffers are kept for reuse, but their pages are memory nobody else can use: however
// many are freed, and however large, what is kept stays within a few mappings and what keeps its
// pages within a few megabytes.
TEST(StreamBytes, FreedBuffersKeptWithinBounds) {
    constexpr size_t kMB = size_t{1} << 20;
    for (const size_t size : {1 * kMB, 3 * kMB, 7 * kMB, 2 * kMB, 30 * kMB, 5 * kMB, 70 * kMB, 1 * kMB, 12 * kMB,
                              3 * kMB, 2 * kMB, 2 * kMB, 6 * kMB, 40 * kMB, 1 * kMB}) {
        {
            TStreamBytes bytes;
            bytes.resize(size);
            std::memset(bytes.data(), 0x5A, size);
        }
        const TKeptStreamBytes kept = KeptStreamBytes();
        EXPECT_LE(kept.mappings, 8u) << size;
        EXPECT_LE(kept.bytes, 64 * kMB) << size;
        EXPECT_LE(kept.residentBytes, 8 * kMB) << size;
        EXPECT_LE(kept.residentBytes, kept.bytes) << size;
    }
}

// The calculation's threads create and free streams side by side: a kept mapping must go to one
// buffer only. Each thread fills its buffers with its own byte and finds only that byte in them.
TEST(StreamBytes, ThreadsNeverShareAKeptBuffer) {
    constexpr int kThreads = 4;
    std::vector<int> foreign(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &foreign] {
            const auto mark = static_cast<uint8_t>(0x10 + t);
            for (int round = 0; round < 40; ++round) {
                const size_t size = (size_t{1} << 20) * (1 + (round + t) % 3) + 100;
                TStreamBytes bytes;
                bytes.resize(size);
                std::memset(bytes.data(), mark, size);
                std::this_thread::yield();
                for (size_t i = 0; i < size; i += 4093)
                    if (bytes[i] != mark) ++foreign[t];
                if (bytes[size - 1] != mark) ++foreign[t];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(foreign[t], 0) << "thread " << t;
}

}  // namespace memory_stream_test
