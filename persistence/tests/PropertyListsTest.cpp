/*
 * Checks how long and short property lists and table rows are written and read, how they create,
 * find, sort, compare and replace items, and how values are bound to type definitions. Expected
 * bytes are put together by hand from small record builders, so the format is not merely compared
 * with itself. Parameterised cases feed whole, cut or odd input to new lists and compare result,
 * count and the messages gathered by a MessageCollector, which has to exist before the call. The
 * list reader expects its opener byte to be consumed already, so tests that read a saved record
 * back first move to position 1.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ByteBuilder.h"
#include "MessageCollector.h"
#include "PropertyKinds.h"
#include "PropertyLists.h"
#include "RowPropertyList.h"
#include "UniErrors.h"
#include "UniversalObject.h"

namespace property_lists_test {

namespace {

// ---- record builders (layouts of the long and short property records, format version 17)

constexpr uint8_t kNewAndChanged = 0x09;

// Writes the opener 11, the kind and 21 frame bytes: 4 for the ID, 1 + 1 for status and a zero
// byte, 8 for the time stamp, then 2 + 4 + 1. The builder is returned so that the caller appends
// the value, which follows with no separator.
ByteBuilder& ShortFrame(ByteBuilder& b, uint8_t kind, int32_t id) {
    return b.U8(11).U8(kind).I32(id).U8(kNewAndChanged).U8(0).F64(36526.0).I16(0).I32(0).U8(0);
}

// Has the same 21 bytes after opener and kind as the short frame, then the definition's own fields
// with the name among them. Byte 8 ends the frame; the data of the kind comes after it.
ByteBuilder& LongFrame(ByteBuilder& b, uint8_t kind, int32_t id, const std::string& name) {
    b.U8(7).U8(kind).I32(id).U8(kNewAndChanged).U8(0).F64(36526.0).I16(0).I32(0).U8(0);
    return b.I16(0).Str(name).I32(0).I32(0).I32(0).I32(0).U8(8);
}

// The record has 2 + 21 + 8 = 31 bytes. The cut cases below rely on this: 27 bytes keep half of
// the value, and 12 bytes end in the middle of the time stamp.
std::vector<uint8_t> ShortDoubleRecord(int32_t id, double value) {
    ByteBuilder b;
    ShortFrame(b, pkDouble, id).F64(value);
    return b.bytes;
}

// The record has 2 + 21 + 4 = 27 bytes, the figure used again in the size check of the row round
// trip.
std::vector<uint8_t> ShortLongIntRecord(int32_t id, int32_t value) {
    ByteBuilder b;
    ShortFrame(b, pkLongInt, id).I32(value);
    return b.bytes;
}

// A long record is a definition, so its value is stored together with limits. They are wide enough
// here for the values 42 and 1 used below.
std::vector<uint8_t> LongLongIntRecord(int32_t id, int32_t value) {
    ByteBuilder b;
    // UnitDefID, FormatDef, value, minimum, maximum
    LongFrame(b, pkLongInt, id, "L").I32(0).I32(0).I32(value).I32(-2147483647).I32(2147483647);
    return b.bytes;
}

// Obsolete formula records: a frame and a tail the readers read through and drop.
std::vector<uint8_t> LongFormulaRecord() {
    // The next record starts right behind this tail. A reader that dropped one byte too many or
    // too few would misread whatever follows, which the tolerance cases check.
    ByteBuilder b;
    LongFrame(b, pkTableFormel, 3, "F").I32(1).I32(2).Str("a+b").U8(0);
    return b.bytes;
}

std::vector<uint8_t> ShortFormulaRecord() {
    ByteBuilder b;
    ShortFrame(b, pkTableFormel, 3).Str("a+b");
    return b.bytes;
}

// Works on its own copy, so the full record can be used again. The number to keep must not exceed
// the size, because resize would then add zero bytes where a cut was wanted.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t keep) {
    bytes.resize(keep);
    return bytes;
}

// Compared word for word, both as a collected message and as exception text. Long and short lists
// differ only in the name of the list, so the text also shows which reader failed.
const std::string kLoadFailedLong =
    "Beim Laden des Memory-Streams ist in einer Propertyliste ein Fehler aufgetreten.";
const std::string kLoadFailedShort =
    "Beim Laden des Memory-Streams ist in einer Propertylist_Short ein Fehler aufgetreten.";

// Reads a list body (the opener already consumed, as the object reader does).
bool LoadBody(bool shortList, TPropertyList& longList, TPropertyList_Short& shortProps,
              const std::vector<uint8_t>& body, int version = 17) {
    // Only the list chosen by the flag is touched; the other stays empty.
    TMemoryStream stream(body);
    return shortList ? shortProps.LoadFrom_MemoryStream(stream, version)
                     : longList.LoadFrom_MemoryStream(stream, version);
}

// Keeps a copy of the shared switches and writes it back when the test ends, also after a failed
// ASSERT or an exception. Without it a changed switch would carry over into later tests in the
// same process.
class SwitchesGuard {
  public:
    SwitchesGuard() : saved_(UniListSwitches()) {}
    ~SwitchesGuard() { UniListSwitches() = saved_; }

  private:
    TUniListSwitches saved_;
};

// Turns the list order into plain numbers, so one comparison covers a whole sort result and a
// failure prints both sequences.
std::vector<int32_t> IdsOf(const TPropertyList& list) {
    std::vector<int32_t> ids;
    for (int i = 0; i < list.Count(); ++i) ids.push_back(list.GetItem(i)->ID());
    return ids;
}

// =============================================================================================
// Records

struct EmptyRecordCase {
    std::string name;
    bool shortList;
    std::vector<uint8_t> expected;
};
// GoogleTest finds this function through the parameter's type and prints the case name; otherwise
// it would print the raw bytes of the struct. The other case types have one for the same reason.
void PrintTo(const EmptyRecordCase& c, std::ostream* os) { *os << c.name; }

class EmptyListRecord : public testing::TestWithParam<EmptyRecordCase> {};

TEST_P(EmptyListRecord, IsOpenerCountZeroAndCloser) {
    const EmptyRecordCase& c = GetParam();
    TPropertyList longList(nullptr);
    TPropertyList_Short shortList(nullptr);
    TMemoryStream stream;
    if (c.shortList)
        shortList.SaveTo_MemoryStream(stream, 17);
    else
        longList.SaveTo_MemoryStream(stream, 17);
    // The writer puts out the opener itself, although the reader does not take it in.
    EXPECT_EQ(stream.Bytes(), c.expected);

    // And it reads back as an empty list that consumed the whole record.
    stream.SetPosition(1);
    bool ok = c.shortList ? shortList.LoadFrom_MemoryStream(stream, 17)
                          : longList.LoadFrom_MemoryStream(stream, 17);
    EXPECT_TRUE(ok);
    // The closer has to be consumed too, since an enclosing stream goes on right behind it.
    EXPECT_EQ(stream.Remaining(), 0u);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(PropertyList, EmptyListRecord,
                         testing::ValuesIn(std::vector<EmptyRecordCase>{
                             {"long_list_5_count0_6", false, {5, 0, 0, 0, 0, 6}},
                             {"short_list_9_count0_10", true, {9, 0, 0, 0, 0, 10}},
                         }),
                         [](const auto& info) { return info.param.name; });

TEST(PropertyList, ShortListWithOneDoubleIs37Bytes) {
    TPropertyList_Short list(nullptr);
    auto* value = dynamic_cast<TPr_Double_Short*>(list.NewItem(nullptr, pkDouble));
    ASSERT_NE(value, nullptr);
    // Created without a definition, the value has its ID set by hand.
    value->SetID(7);
    value->SetValue_Double(2.5);

    TMemoryStream stream;
    list.SaveTo_MemoryStream(stream, 17);
    // 1 opener + 4 count + 31 record (11, kind, 21 frame bytes, 8 value) + 1 closer
    ByteBuilder expected;
    // The builder writes status 0x09, so the comparison also shows that a value just created is
    // stored as new and changed.
    expected.U8(9).I32(1).Raw(ShortDoubleRecord(7, 2.5)).U8(10);
    ASSERT_EQ(stream.Size(), 37u);
    EXPECT_EQ(stream.Bytes(), expected.bytes);
}

// =============================================================================================
// Reading damaged and unusual input

struct ReadCase {
    std::string name;
    bool shortList;
    std::vector<uint8_t> body;  // after the opener
    bool expectOk;
    // The number of items left in the list afterwards, which is 0 for the failing cases even when
    // a good record came first.
    int expectCount;
    // The complete messages in the order they arrive; an empty vector means that reading must stay
    // silent.
    std::vector<std::string> expectMessages;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class PropertyListRead : public testing::TestWithParam<ReadCase> {};

TEST_P(PropertyListRead, GivesResultCountAndMessages) {
    const ReadCase& c = GetParam();
    MessageCollector messages;
    TPropertyList longList(nullptr);
    TPropertyList_Short shortList(nullptr);
    bool ok = LoadBody(c.shortList, longList, shortList, c.body);
    EXPECT_EQ(ok, c.expectOk);
    EXPECT_EQ(c.shortList ? shortList.Count() : longList.Count(), c.expectCount);
    // Comparing the whole sequence makes an extra or a repeated message fail as well as a missing
    // one.
    EXPECT_EQ(messages.messages, c.expectMessages);
    // However large the stored count, the reservation never exceeds what the bytes can hold.
    EXPECT_LE(c.shortList ? shortList.Capacity() : longList.Capacity(), 4);
}

// Failing and odd list bodies side by side. A failure anywhere clears the list, so one good record
// followed by a cut one leaves 0 items and not 1.
std::vector<ReadCase> ReadCases() {
    // Kind 22 is turned down by the factory, which reports first; the list then adds its own
    // message. Kinds 24 and 25 produce only the message of the list.
    const std::string kErrorRefused =
        "Die angeforderte Eigenschaftsart wird nicht unterst\xC3\xBCtzt.\r\n"
        "Beim Erzeugen eines Eigenschaftswertes vom Typ pkError ist ein Fehler aufgetreten.";
    // The stored count is a hint and the closer ends the list. A count of 0x7FFFFFFF with one
    // record loads 1 item, a count of 0 with two records loads 2, and a count of 0 without the
    // closer fails.
    return {
        {"long_kind24_refused_list_cleared",
         false,
         ByteBuilder()
             .I32(2)
             .Raw(LongLongIntRecord(4, 42))
             .U8(7)
             .U8(24)
             .Raw(Cut(LongLongIntRecord(5, 1), 40))
             .bytes,
         false,
         0,
         {kLoadFailedLong}},
        {"long_kind25_refused", false, ByteBuilder().I32(1).U8(7).U8(25).bytes, false, 0, {kLoadFailedLong}},
        {"short_kind25_refused",
         true,
         ByteBuilder().I32(1).U8(11).U8(25).bytes,
         false,
         0,
         {kLoadFailedShort}},
        {"short_kind22_refused_by_factory",
         true,
         ByteBuilder().I32(1).U8(11).U8(22).bytes,
         false,
         0,
         {kErrorRefused, kLoadFailedShort}},
        {"short_record_cut_inside_value",
         true,
         ByteBuilder().I32(1).Raw(Cut(ShortDoubleRecord(7, 2.5), 27)).bytes,
         false,
         0,
         {kLoadFailedShort}},
        {"short_good_record_then_cut_record",
         true,
         ByteBuilder().I32(2).Raw(ShortDoubleRecord(7, 2.5)).Raw(Cut(ShortDoubleRecord(8, 1.0), 12)).bytes,
         false,
         0,
         {kLoadFailedShort}},
        {"short_closing_byte_missing", true, ByteBuilder().I32(0).bytes, false, 0, {kLoadFailedShort}},
        {"long_count_cut", false, {1, 0}, false, 0, {kLoadFailedLong}},
        {"short_lying_count_empty_body", true, ByteBuilder().I32(0x7FFFFFFF).U8(10).bytes, true, 0, {}},
        {"long_lying_count_one_record",
         false,
         ByteBuilder().I32(0x7FFFFFFF).Raw(LongLongIntRecord(4, 42)).U8(6).bytes,
         true,
         1,
         {}},
        {"short_count_zero_but_two_records",
         true,
         ByteBuilder().I32(0).Raw(ShortLongIntRecord(1, 1)).Raw(ShortLongIntRecord(2, 2)).U8(10).bytes,
         true,
         2,
         {}},
    };
}

INSTANTIATE_TEST_SUITE_P(PropertyList, PropertyListRead, testing::ValuesIn(ReadCases()),
                         [](const auto& info) { return info.param.name; });

// Holds no expected result, because each case must end the same way: one integer item with ID 4
// and no message.
struct ToleratedCase {
    std::string name;
    bool shortList;
    std::vector<uint8_t> body;
};
void PrintTo(const ToleratedCase& c, std::ostream* os) { *os << c.name; }

class PropertyListTolerates : public testing::TestWithParam<ToleratedCase> {};

TEST_P(PropertyListTolerates, ReadsTheFollowingRecord) {
    const ToleratedCase& c = GetParam();
    MessageCollector messages;
    TPropertyList longList(nullptr);
    TPropertyList_Short shortList(nullptr);
    TMemoryStream stream(c.body);
    bool ok = c.shortList ? shortList.LoadFrom_MemoryStream(stream, 17)
                          : longList.LoadFrom_MemoryStream(stream, 17);
    ASSERT_TRUE(ok);
    // Reaching the end shows that the skipped bytes and the closer were all taken in, and not that
    // reading stopped early.
    EXPECT_EQ(stream.Remaining(), 0u);
    EXPECT_TRUE(messages.messages.empty());
    // The common base class lets one pair of checks serve both sorts of list.
    TCustomPropertyObject* item = nullptr;
    if (c.shortList) {
        ASSERT_EQ(shortList.Count(), 1);
        item = shortList.GetItem(0);
    } else {
        ASSERT_EQ(longList.Count(), 1);
        item = longList.GetItem(0);
    }
    // ID and kind come out right only if the reader was in step again at the start of the record
    // after the skipped bytes.
    EXPECT_EQ(item->ID(), 4);
    EXPECT_EQ(item->PropertyKind(), pkLongInt);
}

// The formula cases store a count of 2 and load 1 item, as the dropped record leaves no gap in the
// list. The stray 0x63 is neither a record opener (7 or 11) nor a closer (6 or 10), and it is
// passed over both before and after a record. Kinds 24 and 25, in contrast, make the whole list
// fail.
INSTANTIATE_TEST_SUITE_P(
    PropertyList, PropertyListTolerates,
    testing::ValuesIn(std::vector<ToleratedCase>{
        {"long_kind26_record_skipped", false,
         ByteBuilder().I32(2).Raw(LongFormulaRecord()).Raw(LongLongIntRecord(4, 42)).U8(6).bytes},
        {"short_kind26_record_skipped", true,
         ByteBuilder().I32(2).Raw(ShortFormulaRecord()).Raw(ShortLongIntRecord(4, 42)).U8(10).bytes},
        {"long_stray_byte_between_records", false,
         ByteBuilder().I32(1).U8(0x63).Raw(LongLongIntRecord(4, 42)).U8(0x63).U8(6).bytes},
        {"short_stray_byte_between_records", true,
         ByteBuilder().I32(1).U8(0x63).Raw(ShortLongIntRecord(4, 42)).U8(0x63).U8(10).bytes},
    }),
    [](const auto& info) { return info.param.name; });

TEST(PropertyList, ReadFailureThrowsWithMessagesOff) {
    // Has to stand before the switch is changed, or the changed state would be the one saved.
    SwitchesGuard guard;
    // With messages off, a read failure arrives as an exception; with messages on, the same
    // failure gives a message and a false result, as in the cases above.
    UniListSwitches().ErrorMessages = false;
    TPropertyList list(nullptr);
    TMemoryStream stream(ByteBuilder().I32(1).U8(7).U8(24).bytes);
    try {
        list.LoadFrom_MemoryStream(stream, 17);
        // Without this a load that simply returned would pass, since the handler would never run.
        FAIL() << "no exception";
    } catch (const EUniListReadError& e) {
        EXPECT_EQ(std::string(e.what()), kLoadFailedLong);
    }
    // The list is emptied before the exception leaves the reader, just as on the path that returns
    // false.
    EXPECT_EQ(list.Count(), 0);
}

TEST(PropertyList, RowReadFromVersion4IsNewAndChanged) {
    // Cells (none), then version 4 row fields: sort order, row ID, row height (no flags,
    // server state, time stamp or update number before version 5).
    TMemoryStream stream(ByteBuilder().I32(0).U8(10).I16(3).I32(-5).I32(30).bytes);
    TRowPropertyList_Short row(nullptr, nullptr);
    // Flags and update number are first moved away from the expected values, so the checks below
    // show that the reader itself sets them: the 9 must become 0 although the stream holds no
    // update number.
    row.ResetStatus();
    row.SetUpdateNr(9);
    ASSERT_TRUE(row.LoadFrom_MemoryStream(stream, 4));
    EXPECT_EQ(stream.Remaining(), 0u);
    EXPECT_TRUE(row.Status_New());
    EXPECT_TRUE(row.Status_Changed());
    // Version 4 stores 2 + 4 + 4 = 10 bytes of row fields, where version 17 stores 22. The missing
    // 12 bytes (1 + 1 + 8 + 2) are filled with the defaults checked here.
    EXPECT_FALSE(row.Status_Deleted());
    EXPECT_EQ(row.PropServerInfo(), siNone);
    EXPECT_EQ(row.LastUpdate(), 36526.0);
    EXPECT_EQ(row.UpdateNr(), 0);
    EXPECT_EQ(row.PropSortOrder(), 3);
    EXPECT_EQ(row.RowID(), -5);
    EXPECT_EQ(row.RowHeight(), 30);
}

TEST(PropertyList, RowRoundTripKeepsItsFields) {
    TRowPropertyList_Short row(nullptr, nullptr);
    auto* cell = dynamic_cast<TPr_LongInt_Short*>(row.NewItem(nullptr, pkLongInt));
    ASSERT_NE(cell, nullptr);
    cell->SetValue_LongInt(-2);
    row.SetRowID(-3);
    row.SetRowHeight(18);
    row.SetPropSortOrder(2);
    // Clears the new flag of the fresh row. The status then consists only of what the next call
    // sets, which is deleted together with changed.
    row.ResetStatus();
    row.SetStatus_Deleted(true);  // also marks changed
    row.SetPropServerInfo(siPrivateChanged);
    row.SetLastUpdate(40000.5);
    row.SetUpdateNr(4);

    TMemoryStream stream;
    row.SaveTo_MemoryStream(stream, 17);
    // short-list record of the cells, then 2 + 1 + 1 + 8 + 2 + 4 + 4 bytes of row fields
    EXPECT_EQ(stream.Size(), 1u + 4u + 27u + 1u + 22u);
    stream.SetPosition(1);
    TRowPropertyList_Short copy(nullptr, nullptr);
    // The row reader must go on past the closer of the cells, otherwise the fields checked below
    // would keep their defaults.
    ASSERT_TRUE(copy.LoadFrom_MemoryStream(stream, 17));
    EXPECT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.RowID(), -3);
    EXPECT_EQ(copy.RowHeight(), 18);
    EXPECT_EQ(copy.PropSortOrder(), 2);
    EXPECT_EQ(copy.StatusDef(), 0x03);  // deleted and changed, not new
    EXPECT_EQ(copy.PropServerInfo(), siPrivateChanged);
    EXPECT_EQ(copy.LastUpdate(), 40000.5);
    EXPECT_EQ(copy.UpdateNr(), 4);
}

TEST(PropertyList, MixedShortListRoundTrip) {
    TPropertyList_Short list(nullptr);
    auto* text = dynamic_cast<TPr_Text_Short*>(list.NewItem(nullptr, pkText));
    auto* number = dynamic_cast<TPr_LongInt_Short*>(list.NewItem(nullptr, pkLongInt));
    auto* real = dynamic_cast<TPr_Double_Short*>(list.NewItem(nullptr, pkDouble));
    auto* fixed = dynamic_cast<TPr_CharN_Short*>(list.NewItem(nullptr, pkChar5));
    auto* date = dynamic_cast<TPr_Date_Short*>(list.NewItem(nullptr, pkDate));
    ASSERT_TRUE(text && number && real && fixed && date);
    text->SetID(1);
    text->SetValue_Text("Ankerschiene \xC3\xA4");
    number->SetID(2);
    number->SetValue_LongInt(-2);
    real->SetID(3);
    // The value 0.1 has no exact binary form and is later compared for plain equality, so the
    // eight bytes have to survive unchanged.
    real->SetValue_Double(0.1);
    fixed->SetID(4);
    // Six characters go into a value of five; what comes back is HTA-C.
    fixed->SetValue_CharN("HTA-CE");
    date->SetID(5);
    date->SetValue_Date(45000.0);

    TMemoryStream stream;
    list.SaveTo_MemoryStream(stream, 17);
    stream.SetPosition(1);
    TPropertyList_Short copy(nullptr);
    ASSERT_TRUE(copy.LoadFrom_MemoryStream(stream, 17));
    ASSERT_EQ(copy.Count(), 5);
    EXPECT_TRUE(copy.CompareListValues(&list));
    EXPECT_EQ(dynamic_cast<TPr_CharN_Short*>(copy.GetItem(3))->Value_CharN(), "HTA-C");
    EXPECT_EQ(dynamic_cast<TPr_Double_Short*>(copy.SearchProperty(3))->Value_Double(), 0.1);

    // A second save compares the frames as well, such as status and time stamp, and not only the
    // values.
    TMemoryStream again;
    copy.SaveTo_MemoryStream(again, 17);
    EXPECT_EQ(again.Bytes(), stream.Bytes());
}

TEST(PropertyList, LongListRoundTrip) {
    TPropertyList list(nullptr);
    auto* text = dynamic_cast<TPr_Text*>(list.NewItem(1, "L\xC3\xA4nge", pkText));
    auto* real = dynamic_cast<TPr_Double*>(list.NewItem(2, "Breite", pkDouble));
    auto* number = dynamic_cast<TPr_LongInt*>(list.NewItem(3, "Anzahl", pkLongInt));
    ASSERT_TRUE(text && real && number);
    text->SetValue_Text("300 mm");
    real->SetValue_Double(12.5);
    number->SetValue_LongInt(4);
    // Gives the list a sort order above the others, which MaxPropSortOrder has to find again after
    // loading.
    number->SetPropSortOrder(7);

    TMemoryStream stream;
    list.SaveTo_MemoryStream(stream, 17);
    stream.SetPosition(1);
    TPropertyList copy(nullptr);
    ASSERT_TRUE(copy.LoadFrom_MemoryStream(stream, 17));
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.GetItem(0)->Name(), "L\xC3\xA4nge");
    // The two bytes of the umlaut are the same in both spellings, so folding the plain letters is
    // enough for a match. An umlaut in the other case would not be found.
    EXPECT_EQ(copy.GetStringValueByPropertyName("l\xC3\xA4NGE"), "300 mm");  // a-z fold only
    EXPECT_EQ(copy.GetDoubleValueByPropertyName("BREITE"), 12.5);
    EXPECT_EQ(copy.GetIntegerValueByPropertyName("Anzahl"), 4);
    EXPECT_EQ(copy.MaxPropSortOrder(), 7);

    // The getters above see only some of the fields; equal bytes cover the rest of each
    // definition.
    TMemoryStream again;
    copy.SaveTo_MemoryStream(again, 17);
    EXPECT_EQ(again.Bytes(), stream.Bytes());
}

// =============================================================================================
// Factories

struct FactoryCase {
    std::string name;
    bool shortList;
    TPropertyKind kind;
    // An empty vector asks for a silent null, so the two ways of refusing are kept apart.
    std::vector<std::string> expectMessages;
};
void PrintTo(const FactoryCase& c, std::ostream* os) { *os << c.name; }

class PropertyListFactory : public testing::TestWithParam<FactoryCase> {};

// A refused kind gives null and leaves no empty slot in the list. Callers must therefore check the
// pointer before using it.
TEST_P(PropertyListFactory, RefusesWithoutAdding) {
    const FactoryCase& c = GetParam();
    MessageCollector messages;
    TPropertyList longList(nullptr);
    TPropertyList_Short shortList(nullptr);
    if (c.shortList) {
        EXPECT_EQ(shortList.NewItem(nullptr, c.kind), nullptr);
        EXPECT_EQ(shortList.Count(), 0);
    } else {
        EXPECT_EQ(longList.NewItem(1, "P", c.kind), nullptr);
        EXPECT_EQ(longList.Count(), 0);
    }
    EXPECT_EQ(messages.messages, c.expectMessages);
}

// The first part of a two-part message. The second part differs, because long lists speak of a
// property and short lists of a property value.
const std::string kUnicode =
    "Die Programmseitige Unterst\xC3\xBCtzung f\xC3\xBCr Unicode ist nicht aktiviert!\r\n";

// Refusal depends on kind and list. Errors are refused here for short lists, while long lists hold
// them, and the formula kind that the readers skip cannot be created in a long list.
INSTANTIATE_TEST_SUITE_P(
    PropertyList, PropertyListFactory,
    testing::ValuesIn(std::vector<FactoryCase>{
        {"long_kind31_unicode",
         false,
         pkWideString,
         {kUnicode + "Beim Erzeugen einer Eigenschaft vom Typ pkWideString ist ein Fehler aufgetreten."}},
        {"long_kind24_nil_silently", false, pkULMOUser, {}},
        {"long_kind26_nil_silently", false, pkTableFormel, {}},
        {"short_kind31_unicode",
         true,
         pkWideString,
         {kUnicode +
          "Beim Erzeugen eines Eigenschaftswertes vom Typ pkWideString ist ein Fehler aufgetreten."}},
        {"short_kind22_error_refused",
         true,
         pkError,
         {"Die angeforderte Eigenschaftsart wird nicht unterst\xC3\xBCtzt.\r\nBeim Erzeugen eines "
          "Eigenschaftswertes vom Typ pkError ist ein Fehler aufgetreten."}},
        {"short_kind25_nil_silently", true, pkMultiBit, {}},
    }),
    [](const auto& info) { return info.param.name; });

// =============================================================================================
// Lookups and sorting

TEST(PropertyList, SearchPropertyTakesTheLowerIndexOfDuplicateIDs) {
    // Nothing stops two items from having the same ID, so a lookup needs a fixed rule: the first
    // one in list order wins.
    TPropertyList_Short list(nullptr);
    TPropertyObject_Short* first = list.NewItem(nullptr, pkLongInt);
    TPropertyObject_Short* second = list.NewItem(nullptr, pkLongInt);
    first->SetID(7);
    second->SetID(7);
    EXPECT_EQ(list.SearchProperty(7), first);
    EXPECT_EQ(list.IndexOfID(7), 0);
}

TEST(PropertyList, FindNextFreeIDCountsDownFromMinusOne) {
    // The argument is only a wish. A positive 5 is not granted although no item has it, and the
    // search runs through the negative numbers; a free negative number is returned as it is.
    TPropertyList list(nullptr);
    list.NewItem(-1, "a", pkLongInt);
    list.NewItem(-2, "b", pkLongInt);
    EXPECT_EQ(list.FindNextFreeID(5), -3);     // starts at -1, which is taken, as is -2
    EXPECT_EQ(list.FindNextFreeID(-10), -10);  // free: kept
}

struct UniqueNameCase {
    std::string name;
    std::vector<std::string> existing;
    std::string wanted;
    std::string expected;
};
void PrintTo(const UniqueNameCase& c, std::ostream* os) { *os << c.name; }

class FindNameAlsEindeutig : public testing::TestWithParam<UniqueNameCase> {};

TEST_P(FindNameAlsEindeutig, AppendsTheSmallestFreeNumber) {
    const UniqueNameCase& c = GetParam();
    TPropertyList list(nullptr);
    // The items share ID 0 on purpose of nothing but brevity: only their names count for this
    // search.
    for (const std::string& n : c.existing) list.NewItem(0, n, pkText);
    EXPECT_EQ(list.FindName_AlsEindeutig(c.wanted), c.expected);
}

// The number goes behind the wanted spelling, not the existing one, so pos beside POS gives pos1.
// With Pos and Pos1 taken, 1 is tried and rejected before 2 is returned.
INSTANTIATE_TEST_SUITE_P(PropertyList, FindNameAlsEindeutig,
                         testing::ValuesIn(std::vector<UniqueNameCase>{
                             {"N_and_N1_taken_gives_N2", {"Pos", "Pos1"}, "Pos", "Pos2"},
                             {"free_name_kept", {"Pos"}, "Last", "Last"},
                             {"taken_ignoring_ascii_case", {"POS"}, "pos", "pos1"},
                             {"empty_stays_empty", {"Pos"}, "", ""},
                         }),
                         [](const auto& info) { return info.param.name; });

TEST(PropertyList, CustomSortOfTwoSwapsWhenTheComparisonSaysSo) {
    TPropertyList list(nullptr);
    list.NewItem(1, "a", pkText);
    list.NewItem(2, "b", pkText);
    // A comparison that never asks for a swap must leave the list as it is.
    list.CustomSort([](TPropertyObject*, TPropertyObject*) { return false; });
    EXPECT_EQ(IdsOf(list), (std::vector<int32_t>{1, 2}));
    // True means that the two items are to change places, the reverse of the less-than used by
    // std::sort. IDs 1 and 2 give true for 1 < 2, so the list ends as 2, 1, in descending order.
    list.CustomSort([](TPropertyObject* a, TPropertyObject* b) { return a->ID() < b->ID(); });
    EXPECT_EQ(IdsOf(list), (std::vector<int32_t>{2, 1}));
}

TEST(PropertyList, SortOrderSortFollowsTheShellSortSteps) {
    // Sort orders 1, 1, 0, 2, 2 (IDs 1..5). Gap 2: item 1 and item 3 swap -> 3, 2, 1, 4, 5;
    // gap 1 finds nothing out of order. Equal keys therefore end as 2 before 1.
    TPropertyList list(nullptr);
    const int16_t orders[] = {1, 1, 0, 2, 2};
    for (int i = 0; i < 5; ++i) list.NewItem(i + 1, "p", pkText)->SetPropSortOrder(orders[i]);
    // The sort is not stable. A stable one would end as 3, 1, 2, 4, 5, so replacing the algorithm
    // would change the order users get for equal sort orders.
    list.SortOrderSort();
    EXPECT_EQ(IdsOf(list), (std::vector<int32_t>{3, 2, 1, 4, 5}));
}

TEST(PropertyList, ConditionSortBringsConditionsForward) {
    // Property 1 is governed by condition -7, which stands behind it.
    TPropertyList list(nullptr);
    // The reference goes by property ID and may point forward, to an item that is added only
    // later.
    list.NewItem(1, "Wert", pkLongInt)->SetSourceConditionPropID(-7);
    list.NewItem(2, "Anderer", pkLongInt);
    list.NewItem(-7, "Bedingung", pkCondition);
    list.ConditionSort();
    // Only the condition moves; 1 and 2 keep their order relative to each other.
    EXPECT_EQ(IdsOf(list), (std::vector<int32_t>{-7, 1, 2}));

    // Two conditions governing each other must not hang the sort.
    TPropertyList cycle(nullptr);
    // No order can put both conditions first, so the test asks only that the call returns and that
    // no item is lost.
    cycle.NewItem(-1, "a", pkCondition)->SetSourceConditionPropID(-2);
    cycle.NewItem(-2, "b", pkCondition)->SetSourceConditionPropID(-1);
    cycle.ConditionSort();
    EXPECT_EQ(cycle.Count(), 2);
}

TEST(PropertyList, CompareListValues) {
    TPropertyList_Short a(nullptr), b(nullptr);
    EXPECT_FALSE(a.CompareListValues(&b));  // an empty list is never equal
    // Both items are built in the same way, so the one difference made further down is the value
    // itself.
    dynamic_cast<TPr_LongInt_Short*>(a.NewItem(nullptr, pkLongInt))->SetValue_LongInt(3);
    dynamic_cast<TPr_LongInt_Short*>(b.NewItem(nullptr, pkLongInt))->SetValue_LongInt(3);
    EXPECT_TRUE(a.CompareListValues(&b));
    dynamic_cast<TPr_LongInt_Short*>(b.GetItem(0))->SetValue_LongInt(4);
    EXPECT_FALSE(a.CompareListValues(&b));
}

TEST(PropertyList, LinkDocumentReplacementHonoursItsFlags) {
    TPropertyList_Short list(nullptr);
    auto* fresh = dynamic_cast<TPr_Link_Short*>(list.NewItem(nullptr, pkLink));
    auto* stored = dynamic_cast<TPr_Link_Short*>(list.NewItem(nullptr, pkLink));
    ASSERT_TRUE(fresh && stored);
    for (TPr_Link_Short* link : {fresh, stored}) {
        link->SetLinkTyp(2);
        link->SetDocumentID(5);
        link->SetValue_Link("Zeichnung 5");
    }
    // Creation marks a value as changed too. Clearing that flag while keeping the new flag lets
    // the next checks see whether the replacement sets it again.
    fresh->SetStatus_Changed(false);    // new but unchanged
    stored->ResetStatus(false, false);  // known to the server

    // Only new properties, without change mark; a type above 1 with new ID 0 loses its text.
    EXPECT_TRUE(list.FindAndReplace_LinkDocumentID(2, 5, 0, 0, 0, false, true));
    // The third argument, 0, is the new document ID. The type is 2 and thus above 1, so the link
    // text goes with the document; the stored link does not count as new and stays at 5.
    EXPECT_EQ(fresh->DocumentID(), 0);
    EXPECT_EQ(fresh->Value_Link(), "");
    EXPECT_FALSE(fresh->Status_Changed());
    EXPECT_EQ(stored->DocumentID(), 5);

    // Every property, marked changed.
    EXPECT_TRUE(list.FindAndReplace_LinkDocumentID(2, 5, 6, 0, 1, true, false));
    // Only this link still has document 5, as the other now has 0. The new ID is not 0, so the
    // text stays.
    EXPECT_EQ(stored->DocumentID(), 6);
    EXPECT_EQ(stored->DocumentID2(), 1);
    EXPECT_EQ(stored->Value_Link(), "Zeichnung 5");
    EXPECT_TRUE(stored->Status_Changed());
    EXPECT_FALSE(list.FindAndReplace_LinkDocumentID(2, 5, 6, 0, 1, true, false));  // nothing left
}

TEST(PropertyList, EnumItemsFramesEachItem) {
    TPropertyList_Short list(nullptr);
    TPropertyObject_Short* a = list.NewItem(nullptr, pkLongInt);
    TPropertyObject_Short* b = list.NewItem(nullptr, pkText);
    std::vector<std::pair<TUniDataDef, TCustomPropertyObject*>> events;
    std::string text = "x";
    // The callback gets the data of any level of a tree. Here the list is walked on its own, so
    // owner, tree and long list are null.
    list.EnumItems(
        [&](TUniDataDef def, TUniversalList* uol, TUniversalObject* uo, TPropertyList* pl,
            TPropertyList_Short* pls, TCustomPropertyObject* cpo, std::string& uniTxt) {
            EXPECT_EQ(uol, nullptr);
            EXPECT_EQ(uo, nullptr);
            EXPECT_EQ(pl, nullptr);
            EXPECT_EQ(pls, &list);
            uniTxt += "+";
            events.emplace_back(def, cpo);
        },
        text);
    using E = std::pair<TUniDataDef, TCustomPropertyObject*>;
    // List start and end come once and without an item, and each item is framed by its own pair.
    // Two items make 1 + 2 * 2 + 1 = 6 events, hence six plus signs in the text.
    EXPECT_EQ(events, (std::vector<E>{{udd_ShortPropertyList_Start, nullptr},
                                      {udd_ShortPropertyObject_Start, a},
                                      {udd_ShortPropertyObject_End, a},
                                      {udd_ShortPropertyObject_Start, b},
                                      {udd_ShortPropertyObject_End, b},
                                      {udd_ShortPropertyList_End, nullptr}}));
    EXPECT_EQ(text, "x++++++");  // the text is passed through by reference
}

// =============================================================================================
// Binding to the type definitions

struct ReferenzCase {
    std::string name;
    // The answer the collector gives to the question, in place of a user pressing a button.
    int answer;
    int expectCount;
};
void PrintTo(const ReferenzCase& c, std::ostream* os) { *os << c.name; }

class ReferenzUpdate : public testing::TestWithParam<ReferenzCase> {};

// A value whose definition is gone may be deleted only after a clear yes. Each case asks the same
// question and differs only in the answer.
TEST_P(ReferenzUpdate, OnlyYesDeletesAValueWithoutDefinition) {
    const ReferenzCase& c = GetParam();
    // The names of both objects appear in the question, which the lists reach through the owners
    // passed to them.
    TUniversalObject typ(10, 0, 3, 0, 0, "Typ Pos", nullptr);
    TUniversalObject pos(11, 0, 3, 0, 0, "Pos", nullptr);
    TPropertyList definitions(&typ);
    TPropertyObject* lengthDef = definitions.NewItem(1, "L", pkLongInt);
    TPropertyList_Short values(&pos);
    values.NewItem(nullptr, pkLongInt)->SetID(1);  // bound by ID and kind
    values.NewItem(nullptr, pkDouble)->SetID(2);   // no definition 2
    // Without this the value would already be marked as changed, and the check below could not
    // tell whether binding had set the mark.
    values.GetItem(0)->ResetStatus(false, false);

    // Must exist before the update, because the question is asked and answered during that call.
    MessageCollector messages(c.answer);
    values.ReferenzUpdate(&definitions);

    // The value with a matching definition is bound whatever the answer is, and binding does not
    // count as a change.
    EXPECT_EQ(values.GetItem(0)->SourceProperty(), lengthDef);
    EXPECT_FALSE(values.GetItem(0)->Status_Changed());
    EXPECT_EQ(values.Count(), c.expectCount);
    // One question for two values: the one that found its definition must not cause any.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0],
              "Ein gespeicherter Eigenschaftswert (Typ: pkDouble / PropID: 2 des Objektes >Pos< kann keiner "
              "Eigenschaftsdefinition des Objekttypes >Typ Pos< mehr zugeordnet werden. Soll dieser Wert "
              "gel\xC3\xB6scht werden?\r\nHinweis: Sie sollten schnellstm\xC3\xB6glich Ihre lokalen Daten "
              "verwerfen "
              "und neu vom Server laden!");
}

// An answer of 0 stands for a message sink that does not decide anything. It has to keep the
// value, so the test is for mrYes and not for anything other than mrNo.
INSTANTIATE_TEST_SUITE_P(PropertyList, ReferenzUpdate,
                         testing::ValuesIn(std::vector<ReferenzCase>{
                             {"yes_deletes", mrYes, 1},
                             {"no_keeps", mrNo, 2},
                             {"library_sink_answering_0_keeps", 0, 2},
                         }),
                         [](const auto& info) { return info.param.name; });

}  // namespace

}  // namespace property_lists_test
