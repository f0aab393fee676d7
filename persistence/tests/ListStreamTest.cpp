/*
 * Checks what a TUniversalList writes to a stream or file and how it reads it back, down to single
 * bytes. Streams come from two sources: bytes put together by hand with Header, ListStart and
 * PlainObjectV17, and saves of lists built in the test, compared node by node after loading.
 * Failure tests share one contract: a refused load gives its result code, leaves the list empty
 * and returns its status to lsReady, so the same list can load again. Later groups feed in cut,
 * falsified, randomly damaged and very deeply nested streams, then compare packing during the save
 * with packing the finished plain stream.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "ByteBuilder.h"
#include "MessageCollector.h"
#include "NumberLists.h"
#include "PackThreads.h"
#include "PackedStream.h"
#include "PropertyKinds.h"
#include "PropertyLists.h"
#include "ShortPropAccess.h"
#include "ScopedTempFolder.h"
#include "UniversalList.h"

namespace list_stream_test {

namespace {

// Header of an unpacked stream without password.
ByteBuilder Header(int16_t version = 17, uint32_t magic = 0x4EF4AD45, uint8_t passwordFlag = 0) {
    // The header takes 1 + 4 + 1 + 4 + 2 = 12 bytes, which puts the version at offset 10. Tests
    // that index into written bytes count from these sizes.
    ByteBuilder b;
    b.U8(1).U32(magic).U8(passwordFlag).U32(0).I16(version);
    return b;
}

// Appends the head of a list record: tag 1, fixed fields and the object count, 1 + 8 + 2 + 1 + 4 +
// 4 = 20 bytes. It writes no end, so the caller adds the objects and the closing tag 2. Returning
// the same builder lets calls be chained.
ByteBuilder& ListStart(ByteBuilder& b, int32_t count) {
    return b.U8(1).F64(36526.0).I16(0).U8(0).I32(0).I32(count);
}

// Object record of version 17 without parts, after its tag 3.
ByteBuilder& PlainObjectV17(ByteBuilder& b, int32_t id, int32_t typId) {
    // With an empty name this line gives 43 bytes and the next one 10, so an object has 53 fixed
    // bytes between its tag 3 and its parts. The end tag 4 is left to the caller, because property
    // or child lists may have to come before it.
    b.Str("").I32(id).U8(0).I32(typId).I32(0).I32(0).U16(0).U16(0).F64(36526.0).I16(0).I32(0).I32(0);
    return b.I32(8).I32(0).U8(0).U8(0);
}

// Saves without packing and without a password, so offsets can be checked directly. Version 0
// selects the current format, 17, as the file round trip below confirms. A failed save is recorded
// but does not stop the caller, which still gets whatever bytes the stream holds.
std::vector<uint8_t> SaveUnpacked(TUniversalList& list, int version = 0) {
    TMemoryStream stream;
    EXPECT_TRUE(list.SaveTo_ExternMemoryStream(stream, false, u"", version));
    return ToByteVector(stream.Bytes());
}

// Loads from a private stream made from the bytes, so permission to modify it (the last argument)
// cannot touch the caller's vector. The outcome is the result code, 0 for success, rather than the
// boolean.
int32_t LoadBytes(TUniversalList& list, const std::vector<uint8_t>& bytes) {
    TMemoryStream stream(bytes);
    list.LoadFrom_ExternMemoryStream(stream, u"", true);
    return list.LastLoadResult();
}



}  // namespace

// Adds up as 12 for the header, 20 for the list head, 1 for the object tag, 53 fixed bytes and the
// two end tags 4 and 2, in all 88. A save may append up to five spare bytes after the end tag, so
// the size is checked as a range and only the first 88 bytes are compared.
TEST(ListStream, OneUnnamedObjectIs88Bytes) {
    TUniversalList list;
    list.NewItem(1, 0, 2, "");
    ByteBuilder expected = Header();
    ListStart(expected, 1).U8(3);
    PlainObjectV17(expected, 1, 2).U8(4).U8(2);
    ASSERT_EQ(expected.bytes.size(), 88u);

    const std::vector<uint8_t> written = SaveUnpacked(list);
    ASSERT_GE(written.size(), 88u);
    EXPECT_LE(written.size(), 93u);
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.begin() + 88), expected.bytes);
}

// The short list sits between the object's fixed fields and its end tag: tag 9, a four-byte count,
// the record and tag 10. With 37 bytes in all, one double takes 37 - 6 = 31 bytes.
TEST(ListStream, ShortListWithOneDoubleIs37BytesInsideTheObject) {
    TUniversalList list;
    TUniversalObject* o = list.NewItem(1, 0, 2, "");
    SetShortProp_Double(o, 2.5, 7);
    const std::vector<uint8_t> written = SaveUnpacked(list);
    // 88 bytes without parts, plus the short list record.
    ASSERT_GE(written.size(), 88u + 37u);
    // Gives 86, the place where the end tag 4 stands in an object without parts. Here tag 9 takes
    // that place and the end tag moves 37 bytes on, to start + 37.
    const size_t start = 12 + 20 + 1 + 53;  // header, list head, object tag, fixed fields
    ASSERT_EQ(written[start], 9);
    EXPECT_EQ(written[start + 36], 10);
    EXPECT_EQ(written[start + 37], 4);
    // The value fills the last eight bytes before tag 10. 2.5 is 0x4004000000000000 as a double,
    // so in little-endian order it ends in 04 40.
    const std::vector<uint8_t> value(written.begin() + start + 28, written.begin() + start + 36);
    EXPECT_EQ(value, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0x04, 0x40}));
}

// A child list without entries is not the same as no child list: the first is a list with count 0,
// the second a null pointer. The round trip has to keep that difference.
TEST(ListStream, EmptyChildListSurvivesTheRoundTrip) {
    TUniversalList list;
    list.NewItem(1, 0, 2, "")->PrepareChildList();
    TUniversalList back;
    ASSERT_EQ(LoadBytes(back, SaveUnpacked(list)), 0);
    ASSERT_EQ(back.Count(), 1);
    ASSERT_NE(back.GetItem(0)->ChildList(), nullptr);
    EXPECT_EQ(back.GetItem(0)->ChildList()->Count(), 0);
}

TEST(ListStream, Version16WritesAnsiNamesAndLoadsBack) {
    TUniversalList list;
    // The literal is split because a hex escape takes in all hex digits that follow, so an 'e'
    // directly after \x9F would become part of the escape.
    list.NewItem(1, 0, 2,
                 "Stra\xC3\x9F"
                 "e");
    const std::vector<uint8_t> written = SaveUnpacked(list, 16);
    EXPECT_EQ(written[10], 16);
    // The name follows the object tag at offset 33: a four-byte length, then the characters. The
    // length is 6 although the UTF-8 text has seven bytes, and the sharp s comes after the four
    // bytes of "Stra", hence name + 4 + 4.
    const size_t name = 12 + 20 + 1;
    EXPECT_EQ(written[name], 6);
    EXPECT_EQ(written[name + 4 + 4], 0xDF);  // the sharp s as one Windows-1252 byte
    TUniversalList back;
    ASSERT_EQ(LoadBytes(back, written), 0);
    EXPECT_EQ(back.GetItem(0)->Name(),
              "Stra\xC3\x9F"
              "e");
}

// Builds the object by hand because PlainObjectV17 does not fit: between the type id and the first
// 16-bit field version 2 lacks two int32 values, and the 8 is a single byte instead of four.
TEST(ListStream, Version2StreamLoads) {
    ByteBuilder b = Header(2);
    ListStart(b, 1).U8(3);
    // Version 2: ANSI name, no SortOrder, no ObjectStatus, one-byte StatusDef.
    b.Str("Alt", 2).I32(5).U8(0).I32(9).U16(0).U16(0).F64(36526.0).I16(0).I32(0).I32(0).U8(8).I32(0).U8(0).U8(
        0);
    b.U8(4).U8(2);
    TUniversalList list;
    ASSERT_EQ(LoadBytes(list, b.bytes), 0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0)->Name(), "Alt");
    EXPECT_EQ(list.GetItem(0)->TypID(), 9);
    EXPECT_TRUE(list.GetItem(0)->Status_Changed());
}

// Unknown bytes are placed both before the first object and between the two objects, where the
// reader expects a tag. It has to step over them one at a time and still find both objects.
TEST(ListStream, StrayBytesAndObsoleteSectionsAreSkipped) {
    ByteBuilder b = Header(17);
    ListStart(b, 2).U8(0x77).U8(3);
    PlainObjectV17(b, 1, 2);
    b.U8(20).I32(2);  // obsolete section: two entries of one byte and three int32 (version > 7)
    // Each entry has 1 + 3 * 4 = 13 bytes. If the reader skipped a different length it would land
    // inside an entry and take its data for tags.
    for (int i = 0; i < 2; ++i) b.U8(1).I32(2).I32(3).I32(4);
    b.U8(4).U8(0x55).U8(3);
    PlainObjectV17(b, 2, 2).U8(4).U8(2);
    TUniversalList list;
    ASSERT_EQ(LoadBytes(list, b.bytes), 0);
    EXPECT_EQ(list.Count(), 2);
}

// One stream that must be refused, with the password offered and the expected code. The bytes come
// from a function, so they are built when the test runs, not when the cases are registered. The
// codes used are 249 for a password mismatch, 250 for a stream that is not in this format, 251 for
// damage, 252 for a missing list start, 253 for a version too old and 254 for one too new.
struct LoadCodeCase {
    std::string name;
    std::function<std::vector<uint8_t>()> bytes;
    int32_t code;
    std::u16string password;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// output instead of a dump of the struct's bytes.
void PrintTo(const LoadCodeCase& c, std::ostream* os) { *os << c.name; }

class LoadCodes : public ::testing::TestWithParam<LoadCodeCase> {};

TEST_P(LoadCodes, GiveTheirCodeLeaveTheListEmptyAndReady) {
    MessageCollector messages;
    TUniversalList list;
    // Gives the list something to lose: without an old object, the count of 0 after the failed
    // load would prove nothing.
    list.NewItem(nullptr, 1, "old content");
    TMemoryStream stream(GetParam().bytes());
    EXPECT_FALSE(list.LoadFrom_ExternMemoryStream(stream, GetParam().password, true));
    EXPECT_EQ(list.LastLoadResult(), GetParam().code);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ListStatus(), lsReady);
    EXPECT_FALSE(messages.messages.empty());

    // The list takes the next load as if nothing had happened.
    TUniversalList good;
    good.NewItem(nullptr, 1, "fresh");
    TMemoryStream next(SaveUnpacked(good));
    EXPECT_TRUE(list.LoadFrom_ExternMemoryStream(next, u"", true));
    EXPECT_EQ(list.GetItem(0)->Name(), "fresh");
}

// The lambda at the end turns the case name into the test name, so names must be unique and
// consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    ListStream, LoadCodes,
    ::testing::Values(LoadCodeCase{"password_flag_without_password",
                                   [] { return Header(17, 0x4EF4AD45, 1).bytes; }, 249, u""},
                      LoadCodeCase{"password_given_for_plain_stream",
                                   [] {
                                       // A complete, valid empty list, so the password is the one
                                       // thing the load can object to.
                                       ByteBuilder b = Header();
                                       ListStart(b, 0).U8(2);
                                       return b.bytes;
                                   },
                                   249, u"secret"},
                      LoadCodeCase{"wrong_magic", [] { return Header(17, 0x12345678).bytes; }, 250, u""},
                      LoadCodeCase{"empty_stream", [] { return std::vector<uint8_t>{}; }, 250, u""},
                      LoadCodeCase{"truncated_object",
                                   [] {
                                       // The stream stops after the name and the id, in the middle
                                       // of the fixed fields.
                                       ByteBuilder b = Header();
                                       ListStart(b, 1).U8(3).Str("abc").I32(1);
                                       return b.bytes;
                                   },
                                   251, u""},
                      LoadCodeCase{"obsolete_todo_section",
                                   [] {
                                       ByteBuilder b = Header();
                                       ListStart(b, 1).U8(3);
                                       // Tag 15 inside an object makes the load fail as damage,
                                       // unlike section 20, which is skipped. The end tags after
                                       // it are in place, so truncation is not the cause.
                                       PlainObjectV17(b, 1, 1).U8(15).U8(4).U8(2);
                                       return b.bytes;
                                   },
                                   251, u""},
                      LoadCodeCase{"no_list_start_after_version", [] { return Header().U8(7).bytes; }, 252,
                                   u""},
                      LoadCodeCase{"version_1", [] { return Header(1).U8(1).bytes; }, 253, u""},
                      // a negative version is no format at all: the file is damaged
                      LoadCodeCase{"version_0x8000_reads_negative_as_damage",
                                   [] { return Header(static_cast<int16_t>(0x8000)).bytes; }, 251, u""},
                      LoadCodeCase{"version_18", [] { return Header(18).U8(1).bytes; }, 254, u""}),
    [](const auto& info) { return info.param.name; });

// Saving accepts a narrower range than loading: version 14 is refused here, while a stream of
// version 2 can be read. The check comes before the file is created, so no empty file is left
// behind.
TEST(ListStream, VersionsRefusedForSavingWriteNothing) {
    MessageCollector messages;
    const TScopedTempFolder folder("ankorade-versions");
    const std::filesystem::path& dir = folder.Path();
    TUniversalList list;
    list.NewItem(nullptr, 1, "a");
    for (int version : {14, 18}) {
        EXPECT_FALSE(list.SaveTo_File((dir / "v.uni").string(), true, u"", false, version));
        EXPECT_FALSE(std::filesystem::exists(dir / "v.uni"));
    }
    EXPECT_TRUE(messages.Contains("Version 14"));
}

TEST(ListStream, FileLoadOfARefusedVersionLeavesTheListEmptyAndReady) {
    MessageCollector messages;
    const TScopedTempFolder folder("ankorade-refused");
    const std::filesystem::path& dir = folder.Path();
    const auto file = dir / "new.uni";
    {
        // The inner block closes the file before the load opens it; otherwise the bytes could
        // still be waiting in the stream's buffer.
        std::ofstream out(file, std::ios::binary);
        const auto bytes = Header(18).U8(1).bytes;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    TUniversalList list;
    list.NewItem(nullptr, 1, "a");
    EXPECT_FALSE(list.LoadFrom_File(file.string(), u"", false));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ListStatus(), lsReady);
    EXPECT_TRUE(messages.Contains("MaxVersion: 17"));
}

// The switch is shared by all lists. With it off, a failure leaves the load as an exception whose
// type tells an unsupported version from unreadable data, and the list still returns to lsReady.
TEST(ListStream, WithMessagesOffFailuresAreRaised) {
    UniListSwitches().ErrorMessages = false;
    TUniversalList list;
    TMemoryStream stream(Header(18).U8(1).bytes);
    EXPECT_THROW(list.LoadFrom_ExternMemoryStream(stream, u"", true), EUniListVersionError);
    TMemoryStream truncated(Header().U8(1).bytes);
    EXPECT_THROW(list.LoadFrom_ExternMemoryStream(truncated, u"", true), EUniListReadError);
    EXPECT_EQ(list.ListStatus(), lsReady);
    // Must be reached, or later tests would run without messages. The checks above are EXPECT
    // macros, which carry on after a failure, while an ASSERT would return early and leave the
    // switch off.
    UniListSwitches().ErrorMessages = true;
}

// The last load argument decides what happens to a packed stream. With false the caller's bytes
// stay as they were; with true they are replaced by the unpacked stream, which starts with the
// header byte 0x01.
TEST(ListStream, ModifyStreamAllowedLeavesTheCallersStreamUnpacked) {
    TUniversalList list;
    list.NewItem(nullptr, 1, "a");
    TMemoryStream packed;
    ASSERT_TRUE(list.SaveTo_ExternMemoryStream(packed, true, u"", 0));
    ASSERT_EQ(packed.Memory()[0], 0x57);  // LZRW1 container
    const std::vector<uint8_t> packedBytes = ToByteVector(packed.Bytes());

    TUniversalList back;
    TMemoryStream copy(packedBytes);
    ASSERT_TRUE(back.LoadFrom_ExternMemoryStream(copy, u"", false));
    EXPECT_EQ(copy.Bytes(), packedBytes);
    ASSERT_TRUE(back.LoadFrom_ExternMemoryStream(packed, u"", true));
    EXPECT_EQ(packed.Memory()[0], 0x01);
}

// The password holds a non-ASCII character, so it also has to survive the conversion to key
// material unchanged on both sides. Each load gets a fresh copy of the bytes, since a load that
// may modify its stream could spoil it for the next attempt.
TEST(ListStream, PasswordStreamsRoundTripAndRefuseAWrongPassword) {
    MessageCollector messages;
    TUniversalList list;
    list.NewItem(nullptr, 1, "secret");
    TMemoryStream stream;
    ASSERT_TRUE(list.SaveTo_ExternMemoryStream(stream, true, u"pa\u00DF", 0));
    const std::vector<uint8_t> bytes = ToByteVector(stream.Bytes());

    TUniversalList back;
    TMemoryStream wrong(bytes);
    EXPECT_FALSE(back.LoadFrom_ExternMemoryStream(wrong, u"other", true));
    TMemoryStream right(bytes);
    ASSERT_TRUE(back.LoadFrom_ExternMemoryStream(right, u"pa\u00DF", true));
    EXPECT_EQ(back.GetItem(0)->Name(), "secret");
}

TEST(ListStream, FailedFileSaveKeepsTheOldFile) {
    MessageCollector messages;
    const TScopedTempFolder folder("ankorade-atomic");
    const std::filesystem::path& dir = folder.Path();
    const auto file = (dir / "project.wqx").string();
    TUniversalList list;
    list.NewItem(nullptr, 1, "first");
    ASSERT_TRUE(list.SaveTo_File(file, true, u"", true, 0));
    const auto before = std::filesystem::file_size(file);

    list.GetItem(0)->SetName("second, never written");
    // The hook runs during the save and throws, standing in for a write error. The save must catch
    // the exception, report its text and return false.
    list.BeforeDirectSaveToFile = [](void*) { throw std::runtime_error("disk full"); };
    EXPECT_FALSE(list.SaveTo_File(file, true, u"", false, 0));
    EXPECT_TRUE(messages.Contains("disk full"));
    EXPECT_EQ(std::filesystem::file_size(file), before);
    EXPECT_EQ(list.ListStatus(), lsReady);

    TUniversalList back;
    ASSERT_TRUE(back.LoadFrom_File(file, u"", false));
    EXPECT_EQ(back.GetItem(0)->Name(), "first");
    // One entry means that the failed save left no temporary file beside the old one.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 1);
}

// ---- whole-tree round trip

namespace {

// Gives an object one short property of eight different kinds, ids 1 to 8, plus its plain fields.
// All values depend on the seed, so mixed-up objects show as differences. The tree below uses
// seeds 1 to 10, which keeps the byte value within 201 to 210.
void FillObject(TUniversalObject* o, int seed) {
    SetShortProp_Text(o, "Text \xE2\x82\xAC " + std::to_string(seed), 1);
    SetShortProp_Byte(o, static_cast<uint8_t>(200 + seed), 2);
    SetShortProp_SmallInt(o, static_cast<int16_t>(-1234 - seed), 3);
    SetShortProp_LongInt(o, -2000000000 + seed, 4);
    SetShortProp_Single(o, 1.25f * seed, 5);
    SetShortProp_Double(o, 0.1 * seed - 3e-200, 6);
    SetShortProp_Boolean(o, seed % 2 == 0, 7);
    SetShortProp_Date(o, 45000.5 + seed, 8);
    o->SetSortOrder(seed);
    o->SetObjectStatus_AsInteger(seed * 3);
    o->SetSecurityValue(seed * 5);
}

// Compares two trees node by node: fields, every property's kind, id, text and record bytes.
void ExpectSameTree(const TUniversalList& a, const TUniversalList& b, const std::string& path) {
    // Fatal, because the loop indexes both lists with the same i. An ASSERT returns from this call
    // only, so in a recursive call the outer levels go on with their next object.
    ASSERT_EQ(a.Count(), b.Count()) << path;
    for (int i = 0; i < a.Count(); ++i) {
        const TUniversalObject* x = a.GetItem(i);
        const TUniversalObject* y = b.GetItem(i);
        const std::string here = path + "/" + x->Name();
        EXPECT_EQ(x->Name(), y->Name()) << here;
        EXPECT_EQ(x->ID(), y->ID()) << here;
        EXPECT_EQ(x->ID2(), y->ID2()) << here;
        EXPECT_EQ(x->TypID(), y->TypID()) << here;
        EXPECT_EQ(x->ParentID(), y->ParentID()) << here;
        EXPECT_EQ(x->SortOrder(), y->SortOrder()) << here;
        EXPECT_EQ(x->ObjectStatus_AsInteger(), y->ObjectStatus_AsInteger()) << here;
        EXPECT_EQ(x->SecurityValue(), y->SecurityValue()) << here;
        EXPECT_EQ(x->StatusDef(), y->StatusDef()) << here;
        // Both sides must agree on whether a list exists before it is used; after that, testing x
        // alone is enough to dereference y as well.
        ASSERT_EQ(x->ShortProps() != nullptr, y->ShortProps() != nullptr) << here;
        ASSERT_EQ(x->Props() != nullptr, y->Props() != nullptr) << here;
        if (x->ShortProps()) {
            ASSERT_EQ(x->ShortProps()->Count(), y->ShortProps()->Count()) << here;
            for (int p = 0; p < x->ShortProps()->Count(); ++p) {
                const TPropertyObject_Short* px = x->ShortProps()->GetItem(p);
                const TPropertyObject_Short* py = y->ShortProps()->GetItem(p);
                EXPECT_EQ(px->PropertyKind(), py->PropertyKind()) << here;
                EXPECT_EQ(px->ID(), py->ID()) << here;
                EXPECT_EQ(px->CompareValue(py), 0) << here << " short property " << px->ID();
                EXPECT_EQ(px->GetValueAsString(), py->GetValueAsString()) << here;
            }
        }
        if (x->Props()) {
            // Long properties are compared through their saved form: both lists are written as
            // version 17 and must give identical bytes.
            TMemoryStream sx, sy;
            x->Props()->SaveTo_MemoryStream(sx, 17);
            y->Props()->SaveTo_MemoryStream(sy, 17);
            EXPECT_EQ(sx.Bytes(), sy.Bytes()) << here << " long properties";
        }
        ASSERT_EQ(x->ChildList() != nullptr, y->ChildList() != nullptr) << here;
        if (x->ChildList()) ExpectSameTree(*x->ChildList(), *y->ChildList(), here);
    }
}

// Builds two top objects, each with two children that have one child of their own: 2 * (1 + 2 * (1
// + 1)) = 10 objects. The running seed gives each a different set of values.
void BuildThreeLevelTree(TUniversalList& top) {
    int seed = 0;
    for (int i = 0; i < 2; ++i) {
        TUniversalObject* a = top.NewItem(nullptr, 10, "Position " + std::to_string(i));
        FillObject(a, ++seed);
        TPropertyObject* bolt = a->PreparePropertyList()->NewItem(1, "Schraube", pkLongInt);
        // The cast relies on NewItem having created the class that belongs to pkLongInt; the kind
        // passed above and the type named here must be changed together.
        static_cast<TPr_LongInt*>(bolt)->SetValue_LongInt(42 + i);
        bolt->SetPropSourceValue(1, 1, 777);  // a number list inside the property frame
        a->Props()->NewItem(2, "Bezeichnung", pkText);
        for (int j = 0; j < 2; ++j) {
            TUniversalObject* b =
                a->PrepareChildList()->NewItem(nullptr, 20 + j, "Teil " + std::to_string(j));
            FillObject(b, ++seed);
            TUniversalObject* c = b->PrepareChildList()->NewItem(nullptr, 30, "Ergebnis");
            FillObject(c, ++seed);
        }
    }
}

}  // namespace

TEST(ListStream, WholeTreeRoundTripThroughFilesPackedAndUnpacked) {
    const TScopedTempFolder folder("ankorade-roundtrip");
    const std::filesystem::path& dir = folder.Path();
    TUniversalList top;
    BuildThreeLevelTree(top);
    top.UpdateNr = 3;
    for (bool packed : {true, false}) {
        const auto file = (dir / (packed ? "packed.wqx" : "plain.wqx")).string();
        ASSERT_TRUE(top.SaveTo_File(file, packed, u"", true, 0));
        TMemoryStream raw;
        ASSERT_TRUE(raw.LoadFromFile(file));
        // The first byte shows whether the file was really packed, since the load accepts both
        // forms and would not reveal it.
        EXPECT_EQ(raw.Memory()[0], packed ? 0x57 : 0x01);

        TUniversalList back;
        int version = 0;
        ASSERT_TRUE(back.LoadFrom_FileEx(file, u"", version, true));
        EXPECT_EQ(version, 17);
        EXPECT_EQ(back.UpdateNr, 3);
        EXPECT_EQ(back.FileName, file);
        ExpectSameTree(top, back, packed ? "packed" : "plain");
        EXPECT_EQ(back.CountOfAllObjects(), 10);
    }
}

// ---- bad input: every prefix, lying counts, random damage

TEST(ListStreamBadInput, EveryTruncationFailsCleanly) {
    MessageCollector messages;
    TUniversalList top;
    BuildThreeLevelTree(top);
    const std::vector<uint8_t> full = SaveUnpacked(top);
    // Up to five spare bytes may follow the end tag. With 93 bytes, for example, the end tag is at
    // index 87 and the longest prefix tried has 87 bytes, which just loses it. Adding 5 on the
    // left avoids an unsigned underflow that a subtraction from the size could cause.
    for (size_t length = 0; length + 5 < full.size(); ++length) {
        TUniversalList list;
        const int32_t code = LoadBytes(list, std::vector<uint8_t>(full.begin(), full.begin() + length));
        // A cut inside the trailing spare bytes is harmless; anything before the end tag fails.
        ASSERT_NE(code, 0) << "length " << length;
        ASSERT_EQ(list.Count(), 0) << "length " << length;
    }
}

TEST(ListStreamBadInput, LyingCountsDoNotAllocateOrCrash) {
    MessageCollector messages;
    // A list count of 0x7FFFFFFF with one object and a short list claiming 0x7FFFFFFF records.
    ByteBuilder b = Header();
    ListStart(b, 0x7FFFFFFF).U8(3);
    // Both counts are far too high, yet the load succeeds: the end tags 10 and 2 finish the lists,
    // and the counts are not taken as the number of entries that must follow.
    PlainObjectV17(b, 1, 1).U8(9).I32(0x7FFFFFFF).U8(10).U8(4).U8(2);
    TUniversalList list;
    EXPECT_EQ(LoadBytes(list, b.bytes), 0);
    EXPECT_EQ(list.Count(), 1);

    // A name claiming 0x7FFFFFFF characters.
    ByteBuilder n = Header();
    // Here the length does matter, since a text has no end tag. Two bytes cannot supply the
    // claimed characters, so the load fails as damage.
    ListStart(n, 1).U8(3).I32(0x7FFFFFFF).U8('a').U8(0);
    EXPECT_EQ(LoadBytes(list, n.bytes), 251);

    // An obsolete section claiming 0x7FFFFFFF entries.
    ByteBuilder o = Header();
    ListStart(o, 1).U8(3);
    // At 13 bytes an entry, the claimed section would be about 27.9 billion bytes long, more than
    // a 32-bit size can hold. The reader must notice that the data runs out.
    PlainObjectV17(o, 1, 1).U8(20).I32(0x7FFFFFFF).U8(4).U8(2);
    EXPECT_EQ(LoadBytes(list, o.bytes), 251);
}

TEST(ListStreamBadInput, RandomDamageNeverCrashes) {
    MessageCollector messages;
    TUniversalList top;
    BuildThreeLevelTree(top);
    TMemoryStream packed;
    ASSERT_TRUE(top.SaveTo_ExternMemoryStream(packed, true, u"", 0));
    const std::vector<uint8_t> plain = SaveUnpacked(top);
    const std::vector<uint8_t> packedBytes = ToByteVector(packed.Bytes());
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(1234);
    for (const std::vector<uint8_t>* source : {&plain, &packedBytes}) {
        for (int round = 0; round < 300; ++round) {
            std::vector<uint8_t> damaged = *source;
            for (int k = 0; k < 3; ++k) damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
            TUniversalList list;
            const int32_t code = LoadBytes(list, damaged);
            // Damage may hit a plain value and leave a loadable stream, so code 0 is allowed. A
            // failed load must still leave no partial content.
            if (code != 0) {
                ASSERT_EQ(list.Count(), 0);
            }
            ASSERT_EQ(list.ListStatus(), lsReady);
        }
    }
}

TEST(ListStreamBadInput, ADamagedObjectIsReportedOnceWithTheObjectText) {
    MessageCollector messages;
    ByteBuilder b = Header();
    ListStart(b, 1).U8(3).Str("abc").I32(1);
    TUniversalList list;
    EXPECT_EQ(LoadBytes(list, b.bytes), 251);
    // The object error passes through the enclosing list reader on its way out, and must not be
    // reported a second time there.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0],
              "Beim Einlesen des Memory-Streams eines Objektes ist ein Fehler aufgetreten.\r\n"
              "Die Daten wurden nicht ordnungsgem\xC3\xA4\xC3\x9F geladen.");
}

// ---- nesting depth: every reader recurses once per level of child lists

namespace {

// A stream of `levels` list records, each (but the innermost, empty one) holding one object
// whose child list is the next level.
std::vector<uint8_t> NestedStream(int levels) {
    ByteBuilder b = Header();
    for (int level = 1; level < levels; ++level) {
        ListStart(b, 1).U8(3);
        PlainObjectV17(b, level, 1);
    }
    ListStart(b, 0);
    // Closes from the inside out: tag 2 ends a list and tag 4 the object holding it, and the last
    // 2 ends the outermost list. For three levels the tail is 2 4 2 4 2.
    for (int level = 1; level < levels; ++level) b.U8(2).U8(4);
    return b.U8(2).bytes;
}

// The number of nested list records and whether a stream that deep may load. As the innermost list
// is empty, such a stream holds levels - 1 objects.
struct NestingCase {
    std::string name;
    int levels;
    bool loads;
};

class Nesting : public ::testing::TestWithParam<NestingCase> {};

TEST_P(Nesting, DeeperThanTheLimitFailsLikeDamage) {
    MessageCollector messages;
    TUniversalList list;
    list.NewItem(nullptr, 1, "old content");
    const int32_t code = LoadBytes(list, NestedStream(GetParam().levels));
    if (GetParam().loads) {
        EXPECT_EQ(code, 0);
        EXPECT_EQ(list.CountOfAllObjects(), GetParam().levels - 1);
        EXPECT_TRUE(messages.messages.empty());
    } else {
        EXPECT_EQ(code, 251);
        EXPECT_EQ(list.Count(), 0);
        ASSERT_EQ(messages.messages.size(), 1u);
        // A stream that is too deep shares code 251 with other damage, so the message text is what
        // shows that the depth limit stopped it.
        EXPECT_NE(messages.messages[0].find("tiefer als 256 Ebenen"), std::string::npos) << messages.messages[0];
    }
    EXPECT_EQ(list.ListStatus(), lsReady);
}

INSTANTIATE_TEST_SUITE_P(ListStreamBadInput, Nesting,
                         ::testing::Values(NestingCase{"at_the_limit", kMaxListNesting, true},
                                           NestingCase{"one_level_past_the_limit", kMaxListNesting + 1, false},
                                           // 139 KB packed; overflowed the stack of every reader
                                           NestingCase{"80000_levels", 80000, false}),
                         [](const auto& info) { return info.param.name; });

// Adds `count` objects with 40 children of eight values each under `list`.
void AddLoadPositions(TUniversalList& list, int count, int first) {
    for (int i = first; i < first + count; ++i) {
        TUniversalObject* o = list.NewItem(nullptr, 2, "Laststellung " + std::to_string(i));
        o->PrepareChildList();
        for (int j = 0; j < 40; ++j) {
            TUniversalObject* c = o->ChildList()->NewItem(nullptr, 3, "Anker");
            for (int p = 1; p <= 8; ++p) SetShortProp_Double(c, i * 0.25 + j * p / 7.0, p);
        }
    }
}

// Large trees of several shapes: flat, nested under one item, in two halves, uneven.
struct LargeTreeCase {
    const char* name;
    std::function<void(TUniversalList&)> build;
};

class PackedWhileWritten : public ::testing::TestWithParam<LargeTreeCase> {};

// A save of several megabytes is packed while it is written, a drain at a time and with the
// blocks coded side by side: the bytes are those of the plain stream packed as a whole.
TEST_P(PackedWhileWritten, IsThePlainStreamPacked) {
    TUniversalList top;
    {
        // Tens of thousands of automatic ids: without a run each would walk the whole tree.
        TUniversalList::TAutoIDRun ids;
        GetParam().build(top);
    }
    TMemoryStream whole(SaveUnpacked(top));
    // Keeps the cases honest: a tree below this size might not exercise packing during the save,
    // so a smaller shape fails here instead of passing unnoticed.
    ASSERT_GT(whole.Size(), 3'000'000u);
    // Packs the finished stream in place, which makes it the reference for all thread counts
    // below.
    PackStream(whole, true, u"");
    for (int threads : {1, 2, 4, 8}) {
        TMemoryStream packed;
        ASSERT_TRUE(top.SaveTo_ExternMemoryStream(packed, true, u"", 0, {threads, nullptr, nullptr}));
        EXPECT_EQ(packed.Bytes(), whole.Bytes()) << threads << " threads";
        EXPECT_EQ(top.ListStatus(), lsReady);
    }
    // On threads a caller lends (a calculation's workers).
    TPackThreads lent(3);
    TPackWork work;
    // The work holds a plain pointer, so the lent threads must outlive the save; they are declared
    // first and destroyed last.
    work.helpers = &lent;
    TMemoryStream packed;
    ASSERT_TRUE(top.SaveTo_ExternMemoryStream(packed, true, u"", 0, work));
    EXPECT_EQ(packed.Bytes(), whole.Bytes()) << "lent threads";
}

INSTANTIATE_TEST_SUITE_P(
    ListStream, PackedWhileWritten,
    ::testing::Values(
        LargeTreeCase{"many_even_items", [](TUniversalList& top) { AddLoadPositions(top, 300, 0); }},
        // A position: one object holding small lists and one large list of even items.
        LargeTreeCase{"one_item_holds_the_weight",
                      [](TUniversalList& top) {
                          TUniversalList* position = top.NewItem(nullptr, 1, "Position")->PrepareChildList();
                          for (int i = 0; i < 5; ++i) position->NewItem(nullptr, 4, "Klein");
                          TUniversalList* results = position->NewItem(nullptr, 8, "Ergebnisse")->PrepareChildList();
                          for (int r = 0; r < 11; ++r)
                              AddLoadPositions(*results->NewItem(nullptr, 0, "Ergebnis")->PrepareChildList(), 27, 27 * r);
                          position->NewItem(nullptr, 4, "Klein");
                      }},
        LargeTreeCase{"two_large_items",
                      [](TUniversalList& top) {
                          for (int h = 0; h < 2; ++h)
                              AddLoadPositions(*top.NewItem(nullptr, 1, "Haelfte")->PrepareChildList(), 150, 150 * h);
                      }},
        // Items of very different size.
        LargeTreeCase{"uneven_items",
                      [](TUniversalList& top) {
                          // Group sizes run through 2, 16, 30, 44 and 58, in all 318 objects over
                          // the twelve groups. Steps of 60 in the numbering exceed the largest
                          // group, so numbers do not overlap.
                          for (int i = 0; i < 12; ++i)
                              AddLoadPositions(*top.NewItem(nullptr, 1, "Gruppe")->PrepareChildList(), 2 + 14 * (i % 5), 60 * i);
                      }},
        // Names count once in the size a save reckons with but take two bytes a character, so
        // the stream ends without the zero bytes the room would leave (long and non-ASCII names
        // take the general way of writing a text).
        LargeTreeCase{"names_longer_than_reckoned",
                      [](TUniversalList& top) {
                          const std::string tail(70, 'x');
                          // Every third name is non-ASCII and every second one has the long tail,
                          // so all four combinations occur. Names average about 45 characters, or
                          // 90 bytes, plus 55 bytes for the rest of an object: roughly 3.04
                          // million bytes, only just over the required size, so a lower count
                          // would fail that check.
                          for (int i = 0; i < 21000; ++i)
                              top.NewItem(nullptr, 2,
                                          (i % 3 == 0 ? "Gr\xC3\xB6\xC3\x9F"
                                                        "e "
                                                      : "Name ") +
                                              std::to_string(i) + (i % 2 ? tail : ""));
                      }}),
    [](const auto& info) { return info.param.name; });

}  // namespace

}  // namespace list_stream_test
