// The common part of property objects: record frames, reading of older frames, change flags,
// change searches and the source-value table.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ByteBuilder.h"
#include "MessageCollector.h"
#include "PropertyKinds.h"
#include "PropertyLists.h"
#include "PropertyObject.h"
#include "UniErrors.h"
#include "UniversalObject.h"

namespace property_object_test {

namespace {

// Returns the complete written record, opener and kind byte included. LoadBody expects neither, so
// a round trip has to drop the first two bytes.
std::vector<uint8_t> SavedObject(const TCustomPropertyObject& p, int version = 17) {
    TMemoryStream m;
    p.SaveTo_MemoryStream(m, version);
    return ToByteVector(m.Bytes());
}

// Loads a record whose opener and kind byte the list reader would have consumed.
void LoadBody(TCustomPropertyObject& p, const std::vector<uint8_t>& body, int version,
              size_t* left = nullptr) {
    // The body starts at the ID. left receives the unread byte count after a successful load; if
    // the load throws, it keeps the caller's value.
    TMemoryStream m(body);
    p.LoadFrom_MemoryStream(m, version);
    if (left) *left = m.Remaining();
}

// The 22 frame bytes of a property without source-value table, kind byte first.
ByteBuilder& Frame(ByteBuilder& b, uint8_t kind, int32_t id, uint8_t status, uint8_t serverInfo,
                   double lastUpdate, int16_t updateNr, int32_t propStatus) {
    // Kind 1, ID 4, status 1, server info 1, time stamp 8, update number 2, PropStatus 4 and
    // has-table 1 make 22 bytes. The closing 0 is the has-table byte, so a record with a table
    // can't be built with this helper.
    return b.U8(kind).I32(id).U8(status).U8(serverInfo).F64(lastUpdate).I16(updateNr).I32(propStatus).U8(0);
}

// ------------------------------------------------------------------------------------------------
// Written layouts

TEST(PropertyRecord, ShortDoubleRecordIs31Bytes) {
    // SetID and SetValue_Double mark the property as changed and a new property also carries the
    // new flag, so ResetStatus must come last for the status byte to be 0. The size is opener 1 +
    // frame 22 + double 8 = 31.
    TPr_Double_Short p(nullptr, nullptr, pkDouble);
    p.SetID(7);
    p.SetValue_Double(2.5);
    p.ResetStatus(false, false);

    ByteBuilder expected;
    expected.U8(11);
    Frame(expected, pkDouble, 7, 0, siNone, 36526.0, 0, 0).F64(2.5);
    EXPECT_EQ(SavedObject(p), expected.bytes);
    EXPECT_EQ(SavedObject(p).size(), 31u);
}

TEST(PropertyRecord, LongRecordLayout) {
    // Every field gets a different value, so two fields swapped by the writer would show up as a
    // byte difference. ResetStatus is left out here to get a non-zero status byte into the record.
    TPr_Boolean p(5, "Ab", nullptr);
    p.SetPropSortOrder(3);
    p.SetExternFormatID(-4);
    p.SetPropSecurityValue(6);
    p.SetSourceConditionPropID(-9);
    p.SetPropertyStatus_AsInteger(12);
    p.SetValue_Boolean(true);
    p.SetLastUpdate(40000.5);
    p.SetUpdateNr(2);
    p.PropStatus = 0x102;
    p.SetPropServerInfo(siPrivateChanged);
    // New and changed are still set: 0x09.

    ByteBuilder expected;
    // The long form opens with 7, the short form with 11. After the frame come sort order, name,
    // external format, security value, condition reference and property status, then the closing
    // byte 8 and the value itself.
    expected.U8(7);
    Frame(expected, pkBoolean, 5, 0x09, siPrivateChanged, 40000.5, 2, 0x102)
        .I16(3)
        .Str("Ab", 17)
        .I32(-4)
        .I32(6)
        .I32(-9)
        .I32(12)
        .U8(8)
        .U8(1);
    EXPECT_EQ(SavedObject(p, 17), expected.bytes);
}

TEST(PropertyRecord, LongRecordNameFollowsTheVersionEncoding) {
    TPr_Boolean p(1, "Ab", nullptr);
    // The name starts at 1 + 22 + 2 = 25 and takes a four-byte count plus two characters, so it
    // ends before 31. A change to the frame length moves both offsets.
    const std::vector<uint8_t> v16 = SavedObject(p, 16);
    // opener, 22 frame bytes, sort order, then the name: count 2 and one byte a character.
    const std::vector<uint8_t> name(v16.begin() + 25, v16.begin() + 31);
    EXPECT_EQ(name, (std::vector<uint8_t>{2, 0, 0, 0, 'A', 'b'}));
}

TEST(PropertyRecord, SourceTableFollowsTheHasTableByte) {
    TPr_LongInt_Short p(nullptr, nullptr, pkLongInt);
    // A non-zero value is needed: storing 0 on a property without a table creates none, and the
    // has-table byte would stay 0.
    p.SetPropSourceValue(3, 1, 77);
    const std::vector<uint8_t> bytes = SavedObject(p);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes[22], 1);   // has-table byte after opener and 21 frame bytes
    EXPECT_EQ(bytes[23], 22);  // the table record's tag

    TPr_LongInt_Short back(nullptr, nullptr, pkLongInt);
    size_t left = 99;
    // Skips opener and kind byte. The 99 in left is a marker that cannot be mistaken for the
    // expected 0 if LoadBody fails to set it.
    LoadBody(back, std::vector<uint8_t>(bytes.begin() + 2, bytes.end()), 17, &left);
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(back.GetPropSourceValue(3, 1), 77);
    ASSERT_NE(back.PropSourceTable(), nullptr);
    // The width belongs to the short form: two columns, with values from column 1 on. The long
    // form has five.
    EXPECT_EQ(back.PropSourceTable()->ColCount(), 2);
}

TEST(PropertyRecord, HasTableZeroFreesAnExistingTable) {
    TPr_Boolean_Short p(nullptr, nullptr, pkBoolean);
    // Gives the target a table before loading, so the test shows that loading replaces the earlier
    // state and does not merge into it.
    p.SetPropSourceValue(1, 1, 5);
    ByteBuilder b;
    b.I32(1).U8(0).U8(0).F64(36526.0).I16(0).I32(0).U8(0).U8(1);
    LoadBody(p, b.bytes, 17);
    EXPECT_EQ(p.PropSourceTable(), nullptr);
}

// ------------------------------------------------------------------------------------------------
// Reading older frames. Each body starts at the ID and ends with a Boolean value byte 1, so a
// misaligned read shows as a wrong value or bytes left over.

struct OldFrameCase {
    std::string name;
    bool longForm;
    int version;
    // Builds the bytes when the test calls it. The body has to match version exactly, because the
    // reader chooses the fields by version and not by anything in the stream.
    std::function<std::vector<uint8_t>()> body;
    double lastUpdate;
    int16_t updateNr;
    int32_t propStatus;
    int32_t sourceConditionPropID;    // long form only
    int32_t propertyStatus;           // long form only
    // Entry i is compared with column i + 1. An empty vector demands that no table exists at all,
    // which is stricter than a table full of zeros.
    std::vector<int32_t> key1Values;  // columns 1.. of source key 1; empty: no table
    // True where a non-zero legacy value is moved into the source table: storing it marks the
    // property as changed, although the stored flags are 0.
    bool changedAfterLoad;
};

class OldFrames : public ::testing::TestWithParam<OldFrameCase> {};

TEST_P(OldFrames, ReadAsTheVersionDefines) {
    // ID 42, siPrivateNew, the name "Nm" and the values 4, 11 and 12 are the same in all bodies
    // and are checked here directly. What differs by version comes from the case.
    const OldFrameCase& c = GetParam();
    std::unique_ptr<TCustomPropertyObject> p;
    // Both forms start with ID 0 and with the new and changed flags set, so the expected ID and
    // cleared flags must come from the stream.
    if (c.longForm)
        p = std::make_unique<TPr_Boolean>(0, "", nullptr);
    else
        p = std::make_unique<TPr_Boolean_Short>(nullptr, nullptr, pkBoolean);
    size_t left = 99;
    LoadBody(*p, c.body(), c.version, &left);

    EXPECT_EQ(left, 0u);
    EXPECT_EQ(p->ID(), 42);
    EXPECT_EQ(p->PropServerInfo(), siPrivateNew);
    EXPECT_DOUBLE_EQ(p->LastUpdate(), c.lastUpdate);
    EXPECT_EQ(p->UpdateNr(), c.updateNr);
    EXPECT_EQ(p->PropStatus, c.propStatus);
    EXPECT_EQ(p->Status_Changed(), c.changedAfterLoad);
    EXPECT_FALSE(p->Status_New());
    if (c.longForm) {
        auto& l = static_cast<TPr_Boolean&>(*p);
        EXPECT_EQ(l.Name(), "Nm");
        // Older long records have no sort order, and the property keeps 0. LongHead uses the same
        // limit when it builds the body.
        EXPECT_EQ(l.PropSortOrder(), c.version >= 3 ? 4 : 0);
        EXPECT_EQ(l.ExternFormatID(), 11);
        EXPECT_EQ(l.PropSecurityValue(), 12);
        EXPECT_EQ(l.SourceConditionPropID(), c.sourceConditionPropID);
        EXPECT_EQ(l.PropertyStatus_AsInteger(), c.propertyStatus);
        EXPECT_TRUE(l.Value_Boolean());
    } else {
        EXPECT_TRUE(static_cast<TPr_Boolean_Short&>(*p).Value_Boolean());
    }
    if (c.key1Values.empty()) {
        EXPECT_EQ(p->PropSourceTable(), nullptr);
    } else {
        for (size_t i = 0; i < c.key1Values.size(); ++i)
            EXPECT_EQ(p->GetPropSourceValue(1, static_cast<int>(i + 1)), c.key1Values[i])
                << "column " << i + 1;
    }
}

// Stored flags 0: loaded properties keep them, so "changed" can only come from the reader.
constexpr uint8_t kStoredFlags = 0;

// The long part after the frame up to the external format and security values.
ByteBuilder& LongHead(ByteBuilder& b, int version) {
    // The sort order entered the long layout with version 3. Writing it for version 2 would shift
    // the name and everything after it by two bytes.
    if (version >= 3) b.I16(4);
    return b.Str("Nm", version).I32(11).I32(12);
}

// The frame grows by version. Version 2 ends after the server info; version 3 adds time stamp and
// update number. PropStatus is an int32 in the version 3 body, one byte in the version 7 and 10
// bodies and an int32 again from version 12 on. The version 17 bodies add the has-table byte.
// Fields that a version lacks must come out with their defaults, such as 36526.0 for the time
// stamp.
const std::vector<OldFrameCase> kOldFrames = {
    {"short v2: no time stamp, no PropStatus",
     false,
     2,
     [] { return ByteBuilder().I32(42).U8(kStoredFlags).U8(siPrivateNew).U8(1).bytes; },
     36526.0,
     0,
     0,
     0,
     0,
     {},
     false},
    {"short v3: trailing int32 PropStatus after the time stamp",
     false,
     3,
     [] {
         // In version 3 the int32 after the update number is PropStatus itself. The version 14
         // body has an int32 in the same place, but a second one follows it.
         return ByteBuilder()
             .I32(42)
             .U8(kStoredFlags)
             .U8(siPrivateNew)
             .F64(40000.25)
             .I16(3)
             .I32(0x55)
             .U8(1)
             .bytes;
     },
     40000.25,
     3,
     0x55,
     0,
     0,
     {},
     false},
    {"short v10: PropStatus as one byte",
     false,
     10,
     [] {
         // 0xF0 must come back as 240, so the single byte is read unsigned; a signed read would
         // give -16. The update number beside it is signed and keeps -2.
         return ByteBuilder().I32(42).U8(kStoredFlags).U8(siPrivateNew).F64(1.5).I16(-2).U8(0xF0).U8(1).bytes;
     },
     1.5,
     -2,
     0xF0,
     0,
     0,
     {},
     false},
    {"short v14: trailing int32 goes to key 1 column 1",
     false,
     14,
     [] {
         // Two int32 follow the update number: 7 is PropStatus, and -33 goes into the source table
         // under key 1, column 1. That store also sets the changed flag.
         return ByteBuilder()
             .I32(42)
             .U8(kStoredFlags)
             .U8(siPrivateNew)
             .F64(2.0)
             .I16(1)
             .I32(7)
             .I32(-33)
             .U8(1)
             .bytes;
     },
     2.0,
     1,
     7,
     0,
     0,
     {-33},
     true},
    {"long v10: one-byte PropStatus, no condition reference",
     true,
     10,
     [] {
         ByteBuilder b;
         // PropStatus takes one byte here. Reading four would swallow the sort order and the first
         // byte of the name count.
         b.I32(42).U8(kStoredFlags).U8(siPrivateNew).F64(3.0).I16(5).U8(9);
         return LongHead(b, 10).U8(8).U8(1).bytes;
     },
     3.0,
     5,
     9,
     0,
     0,
     {},
     false},
    {"long v2: no time stamp and no sort order",
     true,
     2,
     [] {
         ByteBuilder b;
         b.I32(42).U8(kStoredFlags).U8(siPrivateNew);
         // LongHead leaves out the sort order for version 2, so the name count directly follows
         // the server info.
         return LongHead(b, 2).U8(8).U8(1).bytes;
     },
     36526.0,
     0,
     0,
     0,
     0,
     {},
     false},
    {"long v14: four legacy values into key 1",
     true,
     14,
     [] {
         ByteBuilder b;
         b.I32(42).U8(kStoredFlags).U8(siPrivateNew).F64(4.0).I16(6).I32(1);
         // After the condition reference -5 and the property status 8 come the four legacy values:
         // int32 77, bytes 3 and 4, int32 99. They land in columns 1 to 4 of key 1. The 8 and 1 at
         // the end are the closing byte and the Boolean value.
         return LongHead(b, 14).I32(-5).I32(8).I32(77).U8(3).U8(4).I32(99).U8(8).U8(1).bytes;
     },
     4.0,
     6,
     1,
     -5,
     8,
     {77, 3, 4, 99},
     true},
    {"long v14: four zero legacy values create nothing",
     true,
     14,
     [] {
         ByteBuilder b;
         b.I32(42).U8(kStoredFlags).U8(siPrivateNew).F64(4.0).I16(6).I32(1);
         // Same length as the case before, but with zeros in the legacy fields. They must still be
         // read to keep the stream aligned, yet storing 0 without a table creates nothing, so the
         // property also stays unchanged.
         return LongHead(b, 14).I32(-5).I32(8).I32(0).U8(0).U8(0).I32(0).U8(8).U8(1).bytes;
     },
     4.0,
     6,
     1,
     -5,
     8,
     {},
     false},
    {"long v12: legacy int32 and byte only",
     true,
     12,
     [] {
         ByteBuilder b;
         b.I32(42).U8(kStoredFlags).U8(siPrivateNew).F64(4.0).I16(6).I32(1);
         // Version 12 has the first legacy int32 and one byte, so only columns 1 and 2 can be
         // filled. The 0 creates no table, the 2 does, and the remaining columns of the new row
         // read as 0.
         return LongHead(b, 12).I32(0).I32(0).I32(0).U8(2).U8(8).U8(1).bytes;
     },
     4.0,
     6,
     1,
     0,
     0,
     {0, 2, 0, 0},
     true},
    {"long v17: closing byte 20 skips the obsolete block",
     true,
     17,
     [] {
         ByteBuilder b;
         b.I32(42).U8(kStoredFlags).U8(siPrivateNew).F64(5.0).I16(7).I32(2).U8(0);
         // Closing byte 20 announces an obsolete block: an int32 count, then the entries, then the
         // normal closing byte 8. Here two entries of 1 + 3 * 4 = 13 bytes, 26 in total, must be
         // skipped to reach the value.
         LongHead(b, 17).I32(0).I32(0).U8(20).I32(2);
         b.U8(1).I32(10).I32(11).I32(12);  // three int32 per entry above version 7
         b.U8(2).I32(20).I32(21).I32(22);
         return b.U8(8).U8(1).bytes;
     },
     5.0,
     7,
     2,
     0,
     0,
     {},
     false},
    {"long v7: obsolete block entries without the third int32",
     true,
     7,
     [] {
         ByteBuilder b;
         b.I32(42).U8(kStoredFlags).U8(siPrivateNew).F64(5.0).I16(7).U8(2);
         // Up to version 7 an entry is 1 + 2 * 4 = 9 bytes. Skipping 13 would run past the closing
         // byte and the value. This version also has no condition reference or property status
         // before the closing byte.
         LongHead(b, 7).U8(20).I32(1).U8(1).I32(10).I32(11);
         return b.U8(8).U8(1).bytes;
     },
     5.0,
     7,
     2,
     0,
     0,
     {},
     false},
};

// GoogleTest accepts only letters, digits and underscores in parameter names, so other characters
// become underscores: "short v2: no" turns into "short_v2__no". Case names must still differ after
// that. The cast is needed because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Versions, OldFrames, ::testing::ValuesIn(kOldFrames), [](const auto& info) {
    std::string n;
    for (char ch : info.param.name) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

TEST(PropertyRecord, LoadedFlagsAreKeptAsStoredIncludingUnusedBits) {
    TPr_Boolean_Short p(nullptr, nullptr, pkBoolean);
    // 0xF2 is the deleted bit 0x02 plus the four upper bits. Loading keeps all of them, and
    // ResetStatus removes the deleted bit but leaves 0xF0, so unused bits survive a load and
    // reset.
    LoadBody(p, ByteBuilder().I32(1).U8(0xF2).U8(0).F64(1.0).I16(0).I32(0).U8(0).U8(0).bytes, 17);
    EXPECT_EQ(p.StatusDef(), 0xF2);
    p.ResetStatus(false, false);
    EXPECT_EQ(p.StatusDef(), 0xF0);
}

TEST(PropertyRecord, TruncatedFrameThrowsReadError) {
    // The body is 4 + 1 + 1 + 8 + 2 + 4 + 1 + 1 = 22 bytes. The cuts run from 0, an empty stream,
    // to 21, where just the value byte is missing.
    const std::vector<uint8_t> full =
        ByteBuilder().I32(42).U8(0).U8(0).F64(1.0).I16(0).I32(0).U8(0).U8(1).bytes;
    for (size_t cut = 0; cut < full.size(); ++cut) {
        // A fresh property for each cut, so fields filled by an earlier partial load cannot
        // influence the next one.
        TPr_Boolean_Short p(nullptr, nullptr, pkBoolean);
        EXPECT_THROW(LoadBody(p, std::vector<uint8_t>(full.begin(), full.begin() + cut), 17),
                     EUniListReadError)
            << "cut at " << cut;
    }
}

TEST(PropertyRecord, ObsoleteBlockCountBeyondTheStreamThrows) {
    ByteBuilder b;
    b.I32(42).U8(0).U8(0).F64(5.0).I16(7).I32(2).U8(0);
    // The count claims 2147483647 entries while one byte follows. The reader must report this as a
    // read error; at 13 bytes an entry, the total size would not even fit into an int32.
    LongHead(b, 17).I32(0).I32(0).U8(20).I32(0x7FFFFFFF).U8(8);
    TPr_Boolean p(0, "", nullptr);
    EXPECT_THROW(LoadBody(p, b.bytes, 17), EUniListReadError);
}

// ------------------------------------------------------------------------------------------------
// Change flags

struct FlagCase {
    // Used unchanged as the GoogleTest parameter name, so it may contain only letters, digits and
    // underscores and must be unique.
    std::string name;
    std::function<void(TPr_Boolean&)> action;
    uint8_t expected;  // StatusDef after the action, starting clean
};

class StatusFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(StatusFlags, SetterRule) {
    TPr_Boolean p(1, "N", nullptr);
    // A known sort order of 2 lets one case set the same value again and another set 3. It must be
    // set before ResetStatus, since the change itself marks the property.
    p.SetPropSortOrder(2);
    p.ResetStatus(false, false);
    ASSERT_EQ(p.StatusDef(), 0);
    GetParam().action(p);
    EXPECT_EQ(p.StatusDef(), GetParam().expected);
}

// The bits are changed 0x01, deleted 0x02, empty 0x04 and new 0x08. SetPropSortOrder compares with
// the old value first; SetID(1) and SetName("N") repeat the current value and still mark the
// property as changed. SetEmpty marks it in both directions, SetStatus_Deleted only for true: 0x02
// + 0x01 = 0x03.
const std::vector<FlagCase> kFlagCases = {
    {"Deleted_true_also_marks_changed", [](TPr_Boolean& p) { p.SetStatus_Deleted(true); }, 0x03},
    {"Deleted_false_clears_only", [](TPr_Boolean& p) { p.SetStatus_Deleted(false); }, 0x00},
    {"Empty_false_still_marks_changed", [](TPr_Boolean& p) { p.SetEmpty(false); }, 0x01},
    {"Empty_true", [](TPr_Boolean& p) { p.SetEmpty(true); }, 0x05},
    {"New_sets_its_bit_only", [](TPr_Boolean& p) { p.SetStatus_New(true); }, 0x08},
    {"Changed_sets_its_bit_only", [](TPr_Boolean& p) { p.SetStatus_Changed(true); }, 0x01},
    {"SortOrder_unchanged_is_no_change", [](TPr_Boolean& p) { p.SetPropSortOrder(2); }, 0x00},
    {"SortOrder_changed", [](TPr_Boolean& p) { p.SetPropSortOrder(3); }, 0x01},
    {"ID_marks_changed", [](TPr_Boolean& p) { p.SetID(1); }, 0x01},
    {"Name_marks_changed", [](TPr_Boolean& p) { p.SetName("N"); }, 0x01},
    {"ExternFormatID_marks_changed", [](TPr_Boolean& p) { p.SetExternFormatID(0); }, 0x01},
    {"SecurityValue_marks_changed", [](TPr_Boolean& p) { p.SetPropSecurityValue(1); }, 0x01},
    {"ConditionReference_marks_changed", [](TPr_Boolean& p) { p.SetSourceConditionPropID(-1); }, 0x01},
    {"PropertyStatus_stores_only", [](TPr_Boolean& p) { p.SetPropertyStatus_AsInteger(5); }, 0x00},
    {"PropStatus_stores_only", [](TPr_Boolean& p) { p.PropStatus = 8; }, 0x00},
    {"Bookkeeping_setters_store_only",
     [](TPr_Boolean& p) {
         // All three run in one case: if any of them marked the property as changed, the result
         // would be 0x01 and not 0x00.
         p.SetLastUpdate(1.0);
         p.SetUpdateNr(3);
         p.SetPropServerInfo(siError);
     },
     0x00},
    {"Value_setter_marks_changed", [](TPr_Boolean& p) { p.SetValue_Boolean(false); }, 0x01},
};

INSTANTIATE_TEST_SUITE_P(Rules, StatusFlags, ::testing::ValuesIn(kFlagCases),
                         [](const auto& info) { return info.param.name; });

TEST(PropertyObject, NewPropertiesAreNewAndChangedWithDefaultBookkeeping) {
    TPropertyObject l(3, "X", nullptr, pkText);
    TPropertyObject_Short s(&l, nullptr, pkText);
    // The casts give both pointers one common type, which the braced list needs for its element
    // type.
    for (const TCustomPropertyObject* p :
         {static_cast<const TCustomPropertyObject*>(&l), static_cast<const TCustomPropertyObject*>(&s)}) {
        // New 0x08 plus changed 0x01. Tests that need a clean property therefore call ResetStatus
        // first.
        EXPECT_EQ(p->StatusDef(), 0x09);
        EXPECT_EQ(p->PropServerInfo(), siNone);
        EXPECT_DOUBLE_EQ(p->LastUpdate(), 36526.0);
        EXPECT_EQ(p->UpdateNr(), 0);
        EXPECT_EQ(p->PropStatus, 0);
        EXPECT_EQ(p->PropSourceTable(), nullptr);
    }
    EXPECT_EQ(s.ID(), 3);  // taken from the source property
    EXPECT_EQ(TPropertyObject_Short(nullptr, nullptr, pkText).ID(), 0);
}

// ------------------------------------------------------------------------------------------------
// Change searches

struct SearchCase {
    std::string name;
    bool longForm;
    // Holds one of the psb constants, or -1 to leave the property without flags.
    int flagBit;  // -1: no flag
    TSearchTyp searchTyp;
    bool expected;
};

class ChangeSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(ChangeSearch, Answer) {
    const SearchCase& c = GetParam();
    TPr_Boolean l(1, "", nullptr);
    TPr_Boolean_Short s(nullptr, nullptr, pkBoolean);
    // Flags are set through the common base, while the search below is called on the concrete
    // object, because the two forms answer different search types.
    TCustomPropertyObject& p = c.longForm ? static_cast<TCustomPropertyObject&>(l) : s;
    p.ResetStatus(false, false);
    if (c.flagBit == psbNew) p.SetStatus_New(true);
    if (c.flagBit == psbChanged) p.SetStatus_Changed(true);
    // SetStatus_Deleted(true) also sets the changed bit. It is cleared again so that the deleted
    // bit alone decides the answer; otherwise an "all changing" search could succeed because of
    // the changed bit.
    if (c.flagBit == psbDeleted) {
        p.SetStatus_Deleted(true);
        p.SetStatus_Changed(false);
    }
    EXPECT_EQ(c.longForm ? l.HasPropertyChanges(c.searchTyp) : s.HasPropertyChanges(c.searchTyp), c.expected);
}

// stAll matches even without a flag. Long forms answer the stProperty searches and short forms the
// stProperty_Short and stRef searches; a search for the other form is false even when the flag
// fits. stAllChanging covers both forms.
const std::vector<SearchCase> kSearchCases = {
    {"long_no_flag_stAll", true, -1, stAll, true},
    {"short_no_flag_stAll", false, -1, stAll, true},
    {"long_no_flag_stAllChanging", true, -1, stAllChanging, false},
    {"long_new_stPropertyNew", true, psbNew, stPropertyNew, true},
    {"long_new_stPropertyChanged", true, psbNew, stPropertyChanged, false},
    {"long_new_stObjectAllChanging", true, psbNew, stObjectAllChanging, true},
    {"long_changed_stPropertyChanged", true, psbChanged, stPropertyChanged, true},
    {"long_changed_stProperty_ShortChanged", true, psbChanged, stProperty_ShortChanged, false},
    {"long_deleted_stPropertyToDelete", true, psbDeleted, stPropertyToDelete, true},
    {"long_deleted_stPropertyAllChanging", true, psbDeleted, stPropertyAllChanging, true},
    {"long_new_stRefNew", true, psbNew, stRefNew, false},
    {"short_new_stProperty_ShortNew", false, psbNew, stProperty_ShortNew, true},
    {"short_new_stRefNew", false, psbNew, stRefNew, true},
    {"short_new_stPropertyNew", false, psbNew, stPropertyNew, false},
    {"short_changed_stRefAllChanging", false, psbChanged, stRefAllChanging, true},
    {"short_changed_stProperty_ShortAllChanging", false, psbChanged, stProperty_ShortAllChanging, true},
    {"short_changed_stRefToDelete", false, psbChanged, stRefToDelete, false},
    {"short_deleted_stRefToDelete", false, psbDeleted, stRefToDelete, true},
    {"short_deleted_stProperty_ShortToDelete", false, psbDeleted, stProperty_ShortToDelete, true},
    {"short_deleted_stAllChanging", false, psbDeleted, stAllChanging, true},
    {"short_deleted_stTableRowToDelete", false, psbDeleted, stTableRowToDelete, false},
};

INSTANTIATE_TEST_SUITE_P(Rules, ChangeSearch, ::testing::ValuesIn(kSearchCases),
                         [](const auto& info) { return info.param.name; });

TEST(PropertyObject, ServerInfoSetAndReset) {
    TPr_Boolean_Short p(nullptr, nullptr, pkBoolean);
    p.SetPropServerInfo(siPrivateDeleted);
    // The argument is a set joined with |, and the answer is true if the property's server info is
    // one of its members.
    EXPECT_TRUE(p.HasPropertyServerInfo(ServerInfoSet(siPrivateDeleted) | ServerInfoSet(siError)));
    EXPECT_FALSE(p.HasPropertyServerInfo(ServerInfoSet(siNone)));
    // The property is still new and changed from its construction, so all three flags checked
    // below are set before the reset.
    p.SetStatus_Deleted(true);
    p.ResetStatus(false, false);
    EXPECT_FALSE(p.Status_Changed() || p.Status_Deleted() || p.Status_New());
}

// ------------------------------------------------------------------------------------------------
// Source-value table

TEST(SourceValues, ZeroOnAPropertyWithoutTableCreatesNothing) {
    TPr_Boolean p(1, "", nullptr);
    p.ResetStatus(false, false);
    // A missing table already reads as 0, so storing 0 has no effect and leaves the flags alone.
    // Loading legacy records with zero values gives the same result.
    p.SetPropSourceValue(1, 1, 0);
    EXPECT_EQ(p.PropSourceTable(), nullptr);
    EXPECT_FALSE(p.Status_Changed());
    EXPECT_EQ(p.GetPropSourceValue(1, 1), 0);
}

TEST(SourceValues, NonZeroCreatesTableOfTheFormsWidthAndMarksChanged) {
    TPr_Boolean l(1, "", nullptr);
    TPr_Boolean_Short s(nullptr, nullptr, pkBoolean);
    l.ResetStatus(false, false);
    s.ResetStatus(false, false);
    // The first non-zero value creates the table, and the form of the property fixes its width:
    // five columns with values in 1 to 4 for the long form, two with a value in 1 for the short
    // one.
    l.SetPropSourceValue(4, 3, 9);
    s.SetPropSourceValue(4, 1, 9);
    ASSERT_NE(l.PropSourceTable(), nullptr);
    ASSERT_NE(s.PropSourceTable(), nullptr);
    EXPECT_EQ(l.PropSourceTable()->ColCount(), 5);
    EXPECT_EQ(s.PropSourceTable()->ColCount(), 2);
    EXPECT_TRUE(l.Status_Changed());
    EXPECT_TRUE(s.Status_Changed());
    EXPECT_EQ(l.GetPropSourceValue(4, 3), 9);
    EXPECT_EQ(l.GetPropSourceValue(4, 1), 0);  // other columns of a new row are 0
    EXPECT_EQ(l.GetPropSourceValue(5, 3), 0);  // no row with that key
}

TEST(SourceValues, ZeroForAMissingKeyAddsNoRowButUpdatesAnExistingOne) {
    TPr_Boolean p(1, "", nullptr);
    p.SetPropSourceValue(1, 1, 5);
    // Key 2 has no row, so the 0 is dropped. For key 1 below, the 0 overwrites the 5 and the row
    // stays; it takes DeletePropSourceValues to remove it, and the empty table remains.
    p.SetPropSourceValue(2, 1, 0);
    EXPECT_EQ(p.PropSourceTable()->RowCount(), 1);
    p.SetPropSourceValue(1, 1, 0);
    EXPECT_EQ(p.GetPropSourceValue(1, 1), 0);
    EXPECT_EQ(p.PropSourceTable()->RowCount(), 1);
    p.DeletePropSourceValues(1);
    EXPECT_EQ(p.PropSourceTable()->RowCount(), 0);
}

TEST(SourceValues, AssignCopiesOrRemovesTheTable) {
    TPr_Boolean withTable(1, "", nullptr);
    withTable.SetPropSourceValue(2, 4, 40);
    TPr_Boolean target(9, "", nullptr);
    target.Assign(&withTable);
    EXPECT_EQ(target.GetPropSourceValue(2, 4), 40);
    // The copy must be a table of its own, or a later change through one property would show in
    // the other.
    EXPECT_NE(target.PropSourceTable(), withTable.PropSourceTable());

    TPr_Boolean without(1, "", nullptr);
    // Assigning from a property without a table must drop the old one, or the target would keep
    // source values that the source does not have.
    target.Assign(&without);
    EXPECT_EQ(target.PropSourceTable(), nullptr);
}

// ------------------------------------------------------------------------------------------------
// Other common operations

TEST(PropertyObject, AssignCopiesFrameAndLongFieldsButNotKindParentOrHook) {
    TPr_Boolean source(4, "Src", nullptr);
    source.SetPropSortOrder(2);
    source.SetExternFormatID(3);
    source.SetPropSecurityValue(5);
    source.SetSourceConditionPropID(-6);
    source.SetPropertyStatus_AsInteger(7);
    source.SetLastUpdate(8.5);
    source.SetUpdateNr(9);
    source.PropStatus = 10;
    source.SetPropServerInfo(siWarning);
    // Reset followed by deleted gives 0x03, which differs from the 0x09 of the new target, so the
    // status comparison below proves that the flags were copied.
    source.ResetStatus(false, false);
    source.SetStatus_Deleted(true);

    TPr_Boolean target(1, "T", nullptr);
    int hookCalls = 0;
    // The source has no hook. If Assign copied that too, this one would be lost and hookCalls
    // would stay 0.
    target.OnGetValueAsString = [&](TCustomPropertyObject*, std::string&) { ++hookCalls; };
    target.Assign(&source);
    EXPECT_EQ(target.ID(), 4);
    EXPECT_EQ(target.Name(), "Src");
    EXPECT_EQ(target.PropSortOrder(), 2);
    EXPECT_EQ(target.ExternFormatID(), 3);
    EXPECT_EQ(target.PropSecurityValue(), 5);
    EXPECT_EQ(target.SourceConditionPropID(), -6);
    EXPECT_EQ(target.PropertyStatus_AsInteger(), 7);
    EXPECT_DOUBLE_EQ(target.LastUpdate(), 8.5);
    EXPECT_EQ(target.UpdateNr(), 9);
    EXPECT_EQ(target.PropStatus, 10);
    EXPECT_EQ(target.PropServerInfo(), siWarning);
    EXPECT_EQ(target.StatusDef(), source.StatusDef());
    target.GetValueAsString();
    EXPECT_EQ(hookCalls, 1);
}

TEST(PropertyObject, LongFormsAreNotComparableAndTheBaseAssignsNoValue) {
    TPr_Double a(1, "", nullptr);
    TPr_Double b(2, "", nullptr);
    // -2 is the answer for "not comparable", separate from any ordering result.
    EXPECT_EQ(a.CompareValue(&b), -2);
    TPropertyObject bare(1, "", nullptr, pkText);
    EXPECT_FALSE(bare.AssignValue(&a));
}

TEST(PropertyObject, HookRewritesTheText) {
    TPr_Text_Short p(nullptr, nullptr, pkText);
    p.SetValue_Text("abc");
    // The hook gets the finished text by reference and may replace it. The ID is 0 because the
    // property was made without a source property, hence "0:abc".
    p.OnGetValueAsString = [](TCustomPropertyObject* sender, std::string& text) {
        text = std::to_string(sender->ID()) + ":" + text;
    };
    EXPECT_EQ(p.GetValueAsString(), "0:abc");
    TPropertyObject bare(5, "", nullptr, pkText);
    bare.OnGetValueAsString = [](TCustomPropertyObject*, std::string& text) { text = "leer"; };
    EXPECT_EQ(bare.GetValueAsString(), "leer");
}

TEST(PropertyObject, ViewableKinds) {
    // Relies on the kinds being numbered without gaps from pkText to pkWideString. Those from
    // pkStream to pkGraphicLink, both included, are not viewable.
    for (int k = pkText; k <= pkWideString; ++k) {
        TPropertyObject p(1, "", nullptr, static_cast<TPropertyKind>(k));
        EXPECT_EQ(p.IsPropertyToView(), k < pkStream || k > pkGraphicLink) << "kind " << k;
    }
}

TEST(PropertyObject, SaveSizeNeverBelowTheWrittenFrame) {
    TPr_Boolean l(1, "Name", nullptr);
    l.SetPropSourceValue(1, 1, 3);
    TPr_Boolean_Short s(nullptr, nullptr, pkBoolean);
    EXPECT_EQ(l.SaveSize(), 30 + static_cast<int>(l.PropSourceTable()->GetSaveSize()) + 23 + 4 + 1);
    // SaveSize is an upper estimate and not the exact length: it gives 32 here, while the written
    // record has 1 + 22 + 1 = 24 bytes.
    EXPECT_EQ(s.SaveSize(), 30 + 1 + 1);
}

// ------------------------------------------------------------------------------------------------
// Operations through the parent object's lists

TEST(PropertyInList, LongIndexDuplicateAndDelete) {
    TUniversalObject owner(1, 0, 5, 0, 0, "Owner", nullptr);
    TPropertyList* props = owner.PreparePropertyList();
    TPropertyObject* first = props->NewItem(1, "A", pkLongInt);
    TPropertyObject* second = props->NewItem(2, "B", pkText);
    ASSERT_TRUE(first && second);
    static_cast<TPr_Text*>(second)->SetValue_Text("Wert");
    EXPECT_EQ(second->GetListIndex(), 1);

    // Without a target list the caller owns the duplicate, so it goes into a unique_ptr. The true
    // keeps the parent pointer but does not add the copy to the parent's list. Being declared
    // after owner, it is destroyed before it.
    std::unique_ptr<TPropertyObject> owned(second->DuplicateProperty(nullptr, true));
    ASSERT_TRUE(owned);
    EXPECT_EQ(props->Count(), 2);
    EXPECT_EQ(owned->ParentObject(), &owner);
    EXPECT_EQ(owned->Name(), "B");
    EXPECT_EQ(owned->GetValueAsString(), "Wert");
    EXPECT_EQ(owned->GetListIndex(), -1);  // same parent, but not in its list

    TPropertyList other(nullptr);
    // With a target list the duplicate is appended there and belongs to that list, so the returned
    // pointer must not be deleted here.
    TPropertyObject* appended = second->DuplicateProperty(&other, false);
    EXPECT_EQ(other.Count(), 1);
    EXPECT_EQ(other.GetItem(0), appended);
    EXPECT_EQ(appended->ParentObject(), nullptr);

    // The parent has a list, but this property is not in it, so Delete does nothing and the
    // unique_ptr can still free it.
    owned->Delete();  // not in the list: left alone, still ours
    EXPECT_EQ(props->Count(), 2);
    first->Delete();
    EXPECT_EQ(props->Count(), 1);
    // The index is looked up in the current list: removing the first entry moves this one from 1
    // to 0.
    EXPECT_EQ(second->GetListIndex(), 0);
}

TEST(PropertyInList, ShortIndexDuplicateAndDelete) {
    TUniversalObject owner(1, 0, 5, 0, 0, "Owner", nullptr);
    TPropertyList_Short* shortProps = owner.PreparePropertyListShort();
    TPropertyObject_Short* first = shortProps->NewItem(nullptr, pkDouble);
    TPropertyObject_Short* second = shortProps->NewItem(nullptr, pkBoolean);
    ASSERT_TRUE(first && second);
    static_cast<TPr_Boolean_Short*>(second)->SetValue_Boolean(true);
    EXPECT_EQ(second->GetListIndex(), 1);

    // With false the copy gets no parent, unlike the long-form duplicate above. The value is still
    // copied, as the text "Ja" for true shows.
    std::unique_ptr<TPropertyObject_Short> owned(second->DuplicateProperty(nullptr, false));
    ASSERT_TRUE(owned);
    EXPECT_EQ(owned->ParentObject(), nullptr);
    EXPECT_EQ(owned->GetValueAsString(), "Ja");
    EXPECT_EQ(shortProps->Count(), 2);

    first->Delete();
    EXPECT_EQ(shortProps->Count(), 1);
    EXPECT_EQ(second->GetListIndex(), 0);
}

TEST(PropertyInList, WithoutParentThereIsNoIndexAndDeleteFreesTheProperty) {
    TPr_Text_Short loose(nullptr, nullptr, pkText);
    EXPECT_EQ(loose.GetListIndex(), -1);
    TUniversalObject owner(1, 0, 5, 0, 0, "Owner", nullptr);  // no lists prepared
    // Must come from new, because Delete frees the object when the parent has no property list.
    // This differs from a parent whose list merely lacks the property, where Delete leaves it
    // alone. After the call p is dangling.
    auto* p = new TPr_LongInt(1, "", &owner);
    EXPECT_EQ(p->GetListIndex(), -1);
    p->Delete();  // frees itself; the sanitizer build checks that nothing leaks
}

}  // namespace

}  // namespace property_object_test
