/*
 * Checks how texts and embedded streams are laid out in bytes, and some small helpers for bits,
 * indexes and yes/no texts. A four-byte count leads each text and stream; the data follows, and
 * for texts the version number picks the encoding. Most stream tests compare exact bytes or read
 * crafted ones, so a change of format shows up here. The index test flips a process-wide switch
 * and has to set it back for the tests after it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "MessageCollector.h"
#include "UniErrors.h"
#include "UniStreamIO.h"

namespace uni_stream_io_test {

TEST(UniStreamIO, EmptyTextIsTheCountAloneInEveryVersion) {
    for (int version : {15, 16, 17}) {
        TMemoryStream s;
        WriteUniString(s, "", version);
        EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{0, 0, 0, 0})) << "version " << version;
    }
}

TEST(UniStreamIO, TextsRoundTripInBothEncodings) {
    const std::string text =
        "Stra\xC3\x9F"
        "e \xE2\x82\xAC";  // the euro sign exists in Windows-1252
    for (int version : {16, 17}) {
        TMemoryStream s;
        WriteUniString(s, text, version);
        // Writing leaves the position at the end, so the stream is rewound before reading. The
        // result 8 counts characters, not the 11 bytes the text takes in UTF-8.
        s.SetPosition(0);
        std::string back;
        EXPECT_EQ(ReadUniString(s, back, version), 8);
        EXPECT_EQ(back, text);
    }
}

// The count a save reckons with for a text is the number of UTF-16 units it is written as, also
// for characters beyond the basic plane and for bytes that are no UTF-8; short ASCII texts take
// their own way of writing and must give the same bytes.
TEST(UniStreamIO, TextLengthsAndBytesAreThoseOfTheUtf16Text) {
    // The lengths 64 and 65 lie on both sides of a size limit. Some literals are split because a
    // hex escape would swallow a following letter such as b or e; the last text needs its length,
    // or it would end at the nul.
    const std::string texts[] = {"",
                                 "Anker",
                                 std::string(64, 'a'),
                                 std::string(65, 'a'),
                                 "Stra\xC3\x9F"
                                 "e",
                                 "\xF0\x9F\x94\xA9 Schraube",  // a character of two units
                                 "a\xFF"
                                 "b\xC3",  // a stray byte and a cut sequence
                                 std::string("nul\0inside", 10)};
    for (const std::string& text : texts) {
        const std::u16string wide = Utf8ToUtf16(text);
        EXPECT_EQ(Utf16Length(text), wide.size()) << text;
        TMemoryStream s;
        WriteUniString(s, text, 17);
        std::vector<uint8_t> expected(4 + 2 * wide.size());
        const auto count = static_cast<int32_t>(wide.size());
        std::memcpy(expected.data(), &count, 4);
        std::memcpy(expected.data() + 4, wide.data(), 2 * wide.size());
        EXPECT_EQ(s.Bytes(), expected) << text;
    }
}

TEST(UniStreamIO, AStringRunningPastTheEndIsAFailure) {
    // The count promises 5 units, 10 bytes, but 2 follow. The old content "x" must be cleared too.
    TMemoryStream s(std::vector<uint8_t>{5, 0, 0, 0, 'a', 0});
    std::string text = "x";
    EXPECT_EQ(ReadUniString(s, text, 17), kUniStringTruncated);
    EXPECT_EQ(text, "");
}

// A count of -1 stands for no stream and 0 for an empty one, which still creates the target. A
// count of 16 with 2 bytes behind it yields -2.
TEST(UniStreamIO, EmbeddedStreamCounts) {
    std::unique_ptr<TMemoryStream> target;
    TMemoryStream none(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(ReadUniStream(none, target), -1);
    EXPECT_EQ(target, nullptr);  // untouched

    TMemoryStream empty(std::vector<uint8_t>{0, 0, 0, 0});
    EXPECT_EQ(ReadUniStream(empty, target), 0);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Size(), 0u);

    TMemoryStream lying(std::vector<uint8_t>{0x10, 0, 0, 0, 1, 2});
    std::unique_ptr<TMemoryStream> untouched;
    EXPECT_EQ(ReadUniStream(lying, untouched), -2);
    EXPECT_EQ(untouched, nullptr);

    TMemoryStream out;
    TMemoryStream payload(std::vector<uint8_t>{7, 8});
    WriteUniStream(out, &payload);
    WriteUniStream(out, nullptr);
    EXPECT_EQ(out.Bytes(), (std::vector<uint8_t>{2, 0, 0, 0, 7, 8, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(UniStreamIO, IndexCheckOfAnEmptyListFails) {
    MessageCollector messages;
    // The second argument is the highest valid index, so -1 describes an empty list.
    EXPECT_FALSE(CheckIndex(0, -1));
    EXPECT_TRUE(CheckIndex(0, 0));
    ASSERT_EQ(messages.messages.size(), 1u);
    UniListSwitches().IndexMessages = false;
    EXPECT_THROW(CheckIndex(3, 2), EUniListIndexError);
    UniListSwitches().IndexMessages = true;
}

TEST(UniStreamIO, BitHelpers) {
    for (int v : {0, 0xFF, 0x200}) EXPECT_FALSE(IsBitSetB(static_cast<uint8_t>(v), 9));
    int32_t value = 0;
    // Bit numbers wrap at 32 for integers: 33 sets bit 1, and 63 reads bit 31. The byte versions
    // don't wrap, so bit 8 changes nothing.
    SetBit(value, 33, true);
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(IsBitSet(value, 1));
    SetBit(value, 31, true);
    EXPECT_TRUE(IsBitSet(value, 31));
    EXPECT_TRUE(IsBitSet(value, 63));
    uint8_t b = 0;
    SetBitB(b, 7, true);
    SetBitB(b, 8, true);
    EXPECT_EQ(b, 0x80);
}

TEST(UniStreamIO, TextToBoolIsExact) {
    for (const char* yes : {"True", "Wahr", "Ja", "Yes", "1"}) EXPECT_TRUE(TextToBool(yes)) << yes;
    for (const char* no : {"true", "ja", "YES", "0", "", " 1"}) EXPECT_FALSE(TextToBool(no)) << no;
    EXPECT_EQ(BoolToText01(true), "1");
    EXPECT_EQ(BoolToText01(false), "0");
}

}  // namespace uni_stream_io_test
