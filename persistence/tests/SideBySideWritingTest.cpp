/*
 * Checks WriteRecordsSideBySide against a plain loop that writes the same numbered records in
 * order. The parameterized test compares the final bytes, and the stream size at each append
 * callback, for several record and thread counts. The other two tests measure from inside the
 * callbacks: how far writing runs ahead of appending, and what is left in the stream when a record
 * throws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "SideBySideWriting.h"

namespace {

// Record i: its number and i bytes (so record 0 is four bytes and sizes differ widely).
void WriteNumbered(TMemoryStream& target, size_t i) {
    target.WriteValue<uint32_t>(static_cast<uint32_t>(i));
    // The payload is i * 37 % 5000 bytes long: 37 for record 1, 4995 for record 135 and only 32
    // for record 136, so long and short records meet.
    for (size_t b = 0; b < i * 37 % 5000; ++b) target.WriteValue<uint8_t>(static_cast<uint8_t>(i + b));
}

// The expected bytes for records 0 to count - 1. The leading byte shows that earlier content of
// the stream is kept.
std::vector<uint8_t> OneAfterTheOther(size_t count) {
    TMemoryStream stream;
    stream.WriteValue<uint8_t>(0xAB);  // what the stream held before
    for (size_t i = 0; i < count; ++i) WriteNumbered(stream, i);
    return ToByteVector(stream.Bytes());
}

struct RunCase {
    const char* name;
    size_t records;
    int threads;
};

class SideBySide : public ::testing::TestWithParam<RunCase> {};

TEST_P(SideBySide, GivesTheBytesOfWritingOneAfterTheOtherAndSeesEachAppended) {
    const RunCase& c = GetParam();
    TMemoryStream stream;
    stream.WriteValue<uint8_t>(0xAB);
    // A plain vector without a lock, so the test relies on the append callback never running on
    // two threads at once.
    std::vector<size_t> sizesAfterRecord;
    WriteRecordsSideBySide(c.records, c.threads, stream, WriteNumbered,
                           [&] { sizesAfterRecord.push_back(stream.Size()); });
    EXPECT_EQ(ToByteVector(stream.Bytes()), OneAfterTheOther(c.records));
    ASSERT_EQ(sizesAfterRecord.size(), c.records);
    // With the leading byte, the size is 5 after record 0 and 46 after record 1 (4 + 37 more).
    for (size_t k = 0; k < c.records; ++k)
        EXPECT_EQ(sizesAfterRecord[k], OneAfterTheOther(k + 1).size()) << "after record " << k;
}

INSTANTIATE_TEST_SUITE_P(SideBySideWriting, SideBySide,
                         ::testing::Values(RunCase{"no_records", 0, 4}, RunCase{"one_record", 1, 4},
                                           RunCase{"one_thread", 40, 1}, RunCase{"more_threads_than_records", 3, 8},
                                           RunCase{"many_records_on_four_threads", 300, 4},
                                           RunCase{"many_records_on_eight_threads", 300, 8}),
                         [](const auto& info) { return info.param.name; });

// Only a few records are written ahead of the one being appended (each is held twice until then),
// however slow the appending.
TEST(SideBySideWriting, WritesOnlyAFewRecordsAhead) {
    constexpr int kThreads = 4;
    std::atomic<size_t> appended{0};
    std::atomic<size_t> furthestAhead{0};
    WriteRecordsSideBySide(
        200, kThreads, *std::make_unique<TMemoryStream>(),
        [&](TMemoryStream& target, size_t i) {
            // The min keeps the unsigned difference from wrapping when appended is already past i:
            // i = 9 with 4 appended gives 5, i = 3 with 5 appended gives 0.
            const size_t ahead = i - std::min(i, appended.load());
            size_t seen = furthestAhead.load();
            // Raises the shared maximum without a lock. A failed exchange reloads seen, so the
            // loop ends once this value is stored or another thread has stored one at least as
            // large.
            while (ahead > seen && !furthestAhead.compare_exchange_weak(seen, ahead)) {
            }
            WriteNumbered(target, i);
        },
        [&] { appended.fetch_add(1); });
    EXPECT_LE(furthestAhead.load(), 2u * kThreads);
}

// A record that fails stops the run: its exception reaches the caller, the records before it are
// in the stream, none after it.
TEST(SideBySideWriting, AFailedRecordStopsTheRunAndItsExceptionReachesTheCaller) {
    for (int threads : {1, 3, 8}) {
        TMemoryStream stream;
        stream.WriteValue<uint8_t>(0xAB);
        std::atomic<int> written{0};
        try {
            WriteRecordsSideBySide(
                100, threads, stream,
                [&](TMemoryStream& target, size_t i) {
                    if (i == 17) throw std::runtime_error("record 17");
                    WriteNumbered(target, i);
                    written.fetch_add(1);
                },
                [] {});
            ADD_FAILURE() << "no exception on " << threads << " threads";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "record 17");
        }
        // Records 0 to 16 and the leading byte remain, whichever thread met the failure.
        EXPECT_EQ(ToByteVector(stream.Bytes()), OneAfterTheOther(17)) << threads << " threads";
        EXPECT_LE(written.load(), 17 + 2 * threads) << "records written after the failure";
    }
}

}  // namespace
