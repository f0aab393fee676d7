// The scalar property kinds: value parts in the stream, setters and their limits, conversions,
// comparisons and text forms.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ByteBuilder.h"
#include "MessageCollector.h"
#include "PropertyFormat.h"
#include "PropertyKinds.h"
#include "UniErrors.h"

namespace property_kinds_test {

namespace {

// Returns the complete record, including the opener and the kind byte that LoadRecord and the
// truncation test skip again.
std::vector<uint8_t> Saved(const TCustomPropertyObject& p, int version = 17) {
    TMemoryStream m;
    p.SaveTo_MemoryStream(m, version);
    return ToByteVector(m.Bytes());
}

// The bytes after a short frame without source-value table (opener and 22 frame bytes).
std::vector<uint8_t> ShortValuePart(const TCustomPropertyObject& p, int version) {
    // The 22 frame bytes are kind 1, id 4, two single bytes, a double 8, an int16 2, an int32 4
    // and the table byte 1. At version 10 the int32 is one byte and the table byte is absent, so
    // the offset 23 only fits records from version 15 on.
    const std::vector<uint8_t> all = Saved(p, version);
    return std::vector<uint8_t>(all.begin() + 23, all.end());
}

// Reads a record written by Saved into a fresh object of the same kind, as a list reader does.
template <typename P>
void LoadRecord(P& target, const std::vector<uint8_t>& record, int version) {
    // The first two bytes are the opener and the kind byte, which a list reader uses to choose the
    // class. The check for remaining bytes catches a reader that stops too early.
    TMemoryStream m(std::vector<uint8_t>(record.begin() + 2, record.end()));
    target.LoadFrom_MemoryStream(m, version);
    EXPECT_EQ(m.Remaining(), 0u);
}

// Id 1 and name "P" are fixed. The truncation test counts on this name taking six bytes in the
// record, so a longer name needs a new offset there.
std::unique_ptr<TPropertyObject> Long(TPropertyKind kind) {
    return CreateLongPropertyOfKind(kind, 1, "P", nullptr);
}
// Created without a source property, so setters on these objects have no limits to check against.
std::unique_ptr<TPropertyObject_Short> Short(TPropertyKind kind) {
    return CreateShortPropertyOfKind(kind, nullptr, nullptr);
}

template <typename P, typename Q>
P& As(const std::unique_ptr<Q>& p) {
    // A cast to a reference throws std::bad_cast when the kind has another class, so a wrong
    // pairing ends the test instead of giving a null pointer.
    return dynamic_cast<P&>(*p);
}

// ------------------------------------------------------------------------------------------------
// Value parts as bytes

struct ValuePartCase {
    // Becomes part of the test name, so it must be unique and may hold only letters, digits and
    // underscores.
    std::string name;
    TPropertyKind kind;
    int version;
    // Receives the base class; each entry casts to the class of its kind before it sets the value.
    std::function<void(TPropertyObject_Short&)> set;
    std::vector<uint8_t> expected;
};

class ShortValueParts : public ::testing::TestWithParam<ValuePartCase> {};

TEST_P(ShortValueParts, Bytes) {
    const ValuePartCase& c = GetParam();
    auto p = Short(c.kind);
    c.set(*p);
    EXPECT_EQ(ShortValuePart(*p, c.version), c.expected);
}

// Numbers are stored with the low byte first: 12.5 as money is 125000, or 0x1E848, and gives 48 E8
// 01 and zeros. A text is a character count, then the characters with two bytes each at version 17
// and one at version 16, then the view height -1 as FF FF. A CharN adds its maximum count from
// version 16 on.
const std::vector<ValuePartCase> kValueParts = {
    {"Double_2_5",
     pkDouble,
     17,
     [](auto& p) { dynamic_cast<TPr_Double_Short&>(p).SetValue_Double(2.5); },
     {0, 0, 0, 0, 0, 0, 0x04, 0x40}},
    {"LongInt_minus_2",
     pkLongInt,
     17,
     [](auto& p) { dynamic_cast<TPr_LongInt_Short&>(p).SetValue_LongInt(-2); },
     {0xFE, 0xFF, 0xFF, 0xFF}},
    {"Boolean_true",
     pkBoolean,
     17,
     [](auto& p) { dynamic_cast<TPr_Boolean_Short&>(p).SetValue_Boolean(true); },
     {0x01}},
    {"Text_Ab_v17",
     pkText,
     17,
     [](auto& p) { dynamic_cast<TPr_Text_Short&>(p).SetValue_Text("Ab"); },
     {2, 0, 0, 0, 0x41, 0, 0x62, 0, 0xFF, 0xFF}},
    {"Text_Ab_v16",
     pkText,
     16,
     [](auto& p) { dynamic_cast<TPr_Text_Short&>(p).SetValue_Text("Ab"); },
     {2, 0, 0, 0, 0x41, 0x62, 0xFF, 0xFF}},
    {"Char10_v16_carries_count",
     pkChar10,
     16,
     [](auto& p) { dynamic_cast<TPr_CharN_Short&>(p).SetValue_CharN("x"); },
     {1, 0, 0, 0, 'x', 0xFF, 0xFF, 10, 0, 0, 0}},
    {"Char10_v15_has_no_count",
     pkChar10,
     15,
     [](auto& p) { dynamic_cast<TPr_CharN_Short&>(p).SetValue_CharN("x"); },
     {1, 0, 0, 0, 'x', 0xFF, 0xFF}},
    {"Link_type_and_documents",
     pkLink,
     17,
     [](auto& p) {
         // The text stays empty, so the expected bytes begin with the count 0 and the view height
         // -1. Then come the type, 258 as 02 01 00 00, and -1 as four FF bytes.
         auto& l = dynamic_cast<TPr_Link_Short&>(p);
         l.SetLinkTyp(3);
         l.SetDocumentID(258);
         l.SetDocumentID2(-1);
     },
     {0, 0, 0, 0, 0xFF, 0xFF, 3, 0x02, 0x01, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"Money_12_5_is_125000",
     pkMoney,
     17,
     [](auto& p) { dynamic_cast<TPr_Money_Short&>(p).SetValueWithDouble(12.5); },
     {0x48, 0xE8, 0x01, 0, 0, 0, 0, 0}},
    {"SmallInt_minus_1",
     pkSmallInt,
     17,
     [](auto& p) { dynamic_cast<TPr_SmallInt_Short&>(p).SetValue_SmallInt(-1); },
     {0xFF, 0xFF}},
    {"Byte_200", pkByte, 17, [](auto& p) { dynamic_cast<TPr_Byte_Short&>(p).SetValue_Byte(200); }, {200}},
    {"Single_1",
     pkSingle,
     17,
     [](auto& p) { dynamic_cast<TPr_Single_Short&>(p).SetValue_Single(1.0f); },
     {0, 0, 0x80, 0x3F}},
    {"Cardinal_max",
     pkCardinal,
     17,
     [](auto& p) { dynamic_cast<TPr_Cardinal_Short&>(p).SetValue_Cardinal(0xFFFFFFFFu); },
     {0xFF, 0xFF, 0xFF, 0xFF}},
    {"Condition_true",
     pkCondition,
     17,
     [](auto& p) { dynamic_cast<TPr_Condition_Short&>(p).SetValue_Condition(true); },
     {0x01}},
    {"Date_2000_01_01",
     pkDate,
     17,
     [](auto& p) { dynamic_cast<TPr_Date_Short&>(p).SetValue_Date(36526.0); },
     {0, 0, 0, 0, 0xC0, 0xD5, 0xE1, 0x40}},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ShortValueParts, ::testing::ValuesIn(kValueParts),
                         [](const auto& info) { return info.param.name; });

TEST(LongValueParts, LongIntLayoutAfterTheClosingByte) {
    TPr_LongInt p(1, "", nullptr);
    p.SetUnitDefID(3);
    p.SetFormatDef(-1);
    // The arguments are value, minimum, maximum, and the stream has them in the same order after
    // the unit and the format.
    p.SetAllValuesWithInteger(5, -10, 10);
    const std::vector<uint8_t> all = Saved(p);
    // opener, 22 frame bytes, sort order, empty name, four int32, closing byte 8
    const size_t valueStart = 1 + 22 + 2 + 4 + 16 + 1;
    // valueStart is 46, so byte 45 must be the closing byte 8. If the part before it ever changes
    // its length, the test stops here instead of comparing shifted bytes.
    ASSERT_EQ(all[valueStart - 1], 8);
    EXPECT_EQ(std::vector<uint8_t>(all.begin() + valueStart, all.end()),
              ByteBuilder().I32(3).I32(-1).I32(5).I32(-10).I32(10).bytes);
}

TEST(LongValueParts, DateTimeEndsWithItsTypeByteAndConditionWithItsFields) {
    TPr_DateTime dt(1, "", nullptr);
    dt.SetDateTimeTyp(2);
    EXPECT_EQ(Saved(dt).back(), 2);
    // After the closing byte come two int32 (8 bytes), three doubles (24 bytes) and the type byte,
    // 79 bytes in all.
    EXPECT_EQ(static_cast<int>(Saved(dt).size()), 1 + 22 + 2 + 4 + 16 + 1 + 8 + 24 + 1);

    TPr_Condition c(1, "", nullptr);
    c.SetValue_Condition(true);
    c.SetConditionFormat(7);
    const std::vector<uint8_t> all = Saved(c);
    // The last six bytes are the value 1, the condition type 1 that a new object starts with, and
    // the format 7 as an int32.
    EXPECT_EQ(std::vector<uint8_t>(all.end() - 6, all.end()), ByteBuilder().U8(1).U8(1).I32(7).bytes);
}

// ------------------------------------------------------------------------------------------------
// Round trips through the factories: every scalar kind of both forms reads back what it wrote.

class RoundTrip : public ::testing::TestWithParam<TPropertyKind> {};

TEST_P(RoundTrip, LongAndShortFormsReadBackTheirBytes) {
    const TPropertyKind kind = GetParam();
    // The three versions have different layouts: a CharN has no count at 15, gains it at 16, and
    // texts change to two bytes per character at 17.
    for (int version : {15, 16, 17}) {
        auto l = Long(kind);
        auto s = Short(kind);
        ASSERT_TRUE(l && s);
        // A non-default value where the kind takes a text: makes misaligned reads visible.
        if (auto* t = dynamic_cast<TPr_Text*>(l.get())) t->SetValue_Text("Wert");
        if (auto* t = dynamic_cast<TPr_Text_Short*>(s.get())) t->SetValue_Text("Wert");
        // Gives the long record a source-value table, which the short records in these tests do
        // not have, so reading that table is covered as well.
        l->SetPropSourceValue(2, 4, 44);

        auto l2 = Long(kind);
        auto s2 = Short(kind);
        LoadRecord(*l2, Saved(*l, version), version);
        LoadRecord(*s2, Saved(*s, version), version);
        // Comparing the bytes of a second save covers every stored field without naming it, and
        // works the same way for all kinds.
        EXPECT_EQ(Saved(*l2, version), Saved(*l, version)) << "version " << version;
        EXPECT_EQ(Saved(*s2, version), Saved(*s, version)) << "version " << version;
        EXPECT_EQ(l2->GetValueAsString(), l->GetValueAsString());
        EXPECT_EQ(l2->GetPropSourceValue(2, 4), 44);
    }
}

// The kind's name becomes the test name. A kind for which PropertyKindName gives an empty text
// could not be listed here.
INSTANTIATE_TEST_SUITE_P(Kinds, RoundTrip,
                         ::testing::Values(pkText, pkChar5, pkChar10, pkChar20, pkChar35, pkChar50, pkChar75,
                                           pkChar100, pkDate, pkTime, pkByte, pkSmallInt, pkLongInt, pkSingle,
                                           pkDouble, pkMoney, pkBoolean, pkLink, pkDateTime, pkCondition,
                                           pkCardinal),
                         [](const auto& info) { return PropertyKindName(info.param); });

TEST(RoundTripSpecial, ShortDoubleKeepsNaNAndInfinityBitForBit) {
    const double quietNaNWithPayload = [] {
        // All exponent bits and the top mantissa bit are set, which makes a quiet NaN; the low
        // bits 0x12345 are a payload that a conversion on the way could lose.
        const uint64_t bits = 0x7FF8000000012345ULL;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }();
    for (double v : {quietNaNWithPayload, std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(), -0.0}) {
        TPr_Double_Short p(nullptr, nullptr, pkDouble);
        p.SetValue_Double(v);
        TPr_Double_Short back(nullptr, nullptr, pkDouble);
        LoadRecord(back, Saved(p), 17);
        const double got = back.Value_Double();
        // Compared as bytes because NaN is not equal even to itself, and because -0.0 == 0.0 would
        // hide a lost sign.
        EXPECT_EQ(std::memcmp(&got, &v, sizeof v), 0);
    }
}

// Every prefix of a record's value part is a truncated stream.
class TruncatedValue : public ::testing::TestWithParam<TPropertyKind> {};

// Cuts the record at each position from the start of the value part up to one byte before its end.
// A short Byte record has 24 bytes, so 23 is its only cut; longer values are also cut in the
// middle of a number or text.
TEST_P(TruncatedValue, ThrowsReadError) {
    for (bool longForm : {true, false}) {
        std::unique_ptr<TCustomPropertyObject> p;
        if (longForm)
            p = Long(GetParam());
        else
            p = Short(GetParam());
        const std::vector<uint8_t> record = Saved(*p);
        // Long: the name "P" takes 4 + 2 bytes.
        const size_t frameEnd = longForm ? 1 + 22 + 2 + 6 + 16 + 1 : 1 + 22;
        for (size_t cut = frameEnd; cut < record.size(); ++cut) {
            // Each cut gets a fresh object, so nothing that an earlier, failed load stored can
            // influence the next one.
            std::unique_ptr<TCustomPropertyObject> q;
            if (longForm)
                q = Long(GetParam());
            else
                q = Short(GetParam());
            TMemoryStream m(std::vector<uint8_t>(record.begin() + 2, record.begin() + cut));
            EXPECT_THROW(q->LoadFrom_MemoryStream(m, 17), EUniListReadError)
                << (longForm ? "long" : "short") << " cut at " << cut;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TruncatedValue,
                         ::testing::Values(pkText, pkChar20, pkLink, pkDate, pkByte, pkSmallInt, pkLongInt,
                                           pkSingle, pkDouble, pkMoney, pkBoolean, pkDateTime, pkCondition,
                                           pkCardinal),
                         [](const auto& info) { return PropertyKindName(info.param); });

TEST(OlderValueParts, Char20WithoutCountTakesTheKindsCount) {
    // Version 15: the text part only.
    ByteBuilder b;
    b.I32(1).U8(0).U8(0).F64(36526.0).I16(0).I32(0).U8(0);   // frame after the kind byte
    b.I16(0).Str("", 15).I32(0).I32(0).I32(0).I32(0).U8(8);  // long part
    b.Str("abc", 15).I16(-1);
    // The stream carries no character count, so 20 can only come from the class. No bytes may
    // remain either, which shows that the reader did not look for a count.
    TPr_Char20 p(0, "", nullptr);
    TMemoryStream m(b.bytes);
    p.LoadFrom_MemoryStream(m, 15);
    EXPECT_EQ(m.Remaining(), 0u);
    EXPECT_EQ(p.Value_CharN(), "abc");
    EXPECT_EQ(p.MaxCharCount(), 20);

    // The short class serves several CharN kinds, so here the 20 has to come from the kind given
    // on creation.
    TPr_CharN_Short s(nullptr, nullptr, pkChar20);
    TMemoryStream ms(
        ByteBuilder().I32(1).U8(0).U8(0).F64(1.0).I16(0).I32(0).U8(0).Str("abc", 15).I16(-1).bytes);
    s.LoadFrom_MemoryStream(ms, 15);
    EXPECT_EQ(ms.Remaining(), 0u);
    EXPECT_EQ(s.MaxCharCount(), 20);
}

TEST(OlderValueParts, DateTimeTypeWasAnInt32UpToVersion10) {
    auto body = [](int32_t typ) {
        ByteBuilder b;
        b.I32(1).U8(0).U8(0).F64(36526.0).I16(0).U8(0);  // v10 frame: one-byte PropStatus, no table
        b.I16(0).Str("", 10).I32(0).I32(0).U8(8);        // long part of v10
        // Unit and format, then value 1, minimum 0 and maximum 2, then the type as four bytes. The
        // later check on MaxValue shows that the doubles were read at the right place.
        b.I32(0).I32(0).F64(1.0).F64(0.0).F64(2.0).I32(typ);
        return b.bytes;
    };
    // A stored type outside 0 to 255 becomes 0 and is not cut to its low byte, which would turn
    // 300 into 44 and -1 into 255. The first entry spells out the pair type so that the others can
    // be plain braces.
    for (auto [stored, expected] : {std::pair<int32_t, uint8_t>{300, 0}, {3, 3}, {-1, 0}, {255, 255}}) {
        TPr_DateTime p(0, "", nullptr);
        TMemoryStream m(body(stored));
        p.LoadFrom_MemoryStream(m, 10);
        EXPECT_EQ(m.Remaining(), 0u);
        EXPECT_EQ(p.DateTimeTyp(), expected) << "stored " << stored;
        EXPECT_DOUBLE_EQ(p.MaxValue(), 2.0);
    }
}

TEST(OlderValueParts, LinkFieldsAppearInVersions6And7) {
    auto body = [](int version) {
        ByteBuilder b;
        b.I32(1).U8(0).U8(0).F64(1.0).I16(0).U8(0).Str("L", version);  // no ViewHeight before 11
        // The conditions add up: version 6 brings the type and the first document, and version 7
        // keeps both and adds the second document.
        if (version >= 6) b.U8(4).I32(8);
        if (version >= 7) b.I32(9);
        return b.bytes;
    };
    struct Expect {
        int version;
        uint8_t typ;
        int32_t doc, doc2;
    };
    for (const Expect& e : {Expect{5, 1, 0, 0}, Expect{6, 4, 8, 0}, Expect{7, 4, 8, 9}}) {
        TPr_Link_Short p(nullptr, nullptr, pkLink);
        // Type 7 and second document 5 are set first to show that loading resets what the stream
        // does not contain: version 5 must give type 1, and version 6 must give 0 as second
        // document.
        p.SetLinkTyp(7);
        p.SetDocumentID2(5);
        TMemoryStream m(body(e.version));
        p.LoadFrom_MemoryStream(m, e.version);
        EXPECT_EQ(m.Remaining(), 0u);
        EXPECT_EQ(p.Value_Link(), "L");
        EXPECT_EQ(p.LinkTyp(), e.typ);
        EXPECT_EQ(p.DocumentID(), e.doc);
        EXPECT_EQ(p.DocumentID2(), e.doc2);
    }
}

TEST(OlderValueParts, ViewHeightFromVersion11) {
    TPr_Text_Short p(nullptr, nullptr, pkText);
    // The 40 must not survive the load. Version 10 has no view height, so the reader has to set -1
    // itself.
    p.SetViewHeight(40);
    TMemoryStream m(ByteBuilder().I32(1).U8(0).U8(0).F64(1.0).I16(0).U8(0).Str("t", 10).bytes);
    p.LoadFrom_MemoryStream(m, 10);
    EXPECT_EQ(p.ViewHeight(), -1);
    EXPECT_EQ(m.Remaining(), 0u);
}

// ------------------------------------------------------------------------------------------------
// Setters and limits

TEST(Limits, LongIntRefusesTheTypeMinimumWithTheMinimumMessage) {
    // Created before the property, so that messages from all later calls are collected.
    MessageCollector sink;
    TPr_LongInt p(1, "", nullptr);
    // Clears the flags first, so that Status_Changed afterwards reports only what the setter did.
    p.ResetStatus(false, false);
    // This is one below the default minimum of -2147483647, so the value stays 0 and the flags
    // stay clear.
    p.SetValue_LongInt(std::numeric_limits<int32_t>::min());
    EXPECT_EQ(p.Value_LongInt(), 0);
    EXPECT_FALSE(p.Status_Changed());
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(
        sink.messages[0],
        "Der neue Wert (-2147483648.000) ist kleiner als der minimal erforderliche Wert von -2147483647.000. "
        "Der Wert wird nicht übernommen.");

    // The minimum itself is allowed: the call succeeds, marks the change and adds no second
    // message.
    EXPECT_TRUE(p.SetValueWithInteger(-2147483647));
    EXPECT_TRUE(p.Status_Changed());
    EXPECT_EQ(sink.messages.size(), 1u);
}

TEST(Limits, ValueMessagesSwitchOffRefusesSilently) {
    MessageCollector sink;
    // The switch is shared by the whole program. It is turned on again right after the setter,
    // ahead of the checks, because later tests expect messages.
    UniListSwitches().ValueMessages = false;
    TPr_Byte p(1, "", nullptr);
    p.SetAllValuesWithInteger(5, 0, 10);
    // One above the maximum of 10, so the 5 remains; the switch silences the message, not the
    // check.
    p.SetValue_Byte(11);
    UniListSwitches().ValueMessages = true;
    EXPECT_EQ(p.Value_Byte(), 5);
    EXPECT_TRUE(sink.messages.empty());
}

TEST(Limits, SingleCannotHoldOneTenth) {
    TPr_Single single(1, "", nullptr);
    // False means that the value could not be held exactly, not that it was refused: the nearest
    // single is stored, as the next check shows. 0.5 is a power of two and therefore exact in a
    // single.
    EXPECT_FALSE(single.SetValueWithDouble(0.1));
    EXPECT_EQ(single.Value_Single(), 0.1f);
    TPr_Double dbl(1, "", nullptr);
    EXPECT_TRUE(dbl.SetValueWithDouble(0.1));
    TPr_Single_Short shortSingle(nullptr, nullptr, pkSingle);
    EXPECT_FALSE(shortSingle.SetValueWithDouble(0.1));
    EXPECT_TRUE(shortSingle.SetValueWithDouble(0.5));
}

// There are two kinds of refusal. A value outside the limits of the property gives a message, but
// one that does not fit the type at all, such as 256 for a byte, only gives false.
TEST(Limits, TypeRangesRefuseWithoutMessage) {
    MessageCollector sink;
    TPr_Byte b(1, "", nullptr);
    EXPECT_FALSE(b.SetValueWithInteger(256));
    EXPECT_FALSE(b.SetValueWithInteger(-1));
    EXPECT_FALSE(b.SetAllValuesWithInteger(1, 0, 300));
    TPr_SmallInt si(1, "", nullptr);
    EXPECT_FALSE(si.SetMinValueWithInteger(-32769));
    TPr_Single s(1, "", nullptr);
    EXPECT_FALSE(s.SetAllValuesWithDouble(0, -3.35e38, 1));  // below the single range's -3.3e38
    TPr_Money m(1, "", nullptr);
    // Money is stored as the amount times 10000 in an int64. For 1e15 that would be 1e19, above
    // the largest int64 of about 9.22e18.
    EXPECT_FALSE(m.SetValueWithDouble(1e15));
    TPr_Byte_Short bs(nullptr, nullptr, pkByte);
    EXPECT_FALSE(bs.SetValueWithInteger(256));
    EXPECT_TRUE(sink.messages.empty());
}

struct MoneyCase {
    std::string name;
    double amount;
    double tie;  // amount x 10000 in double when the row is about a tie, else 0
    // The amount in units of 1/10000, as the property stores it.
    int64_t stored;
    // The expected result of SetValueWithDouble: true only when no rounding was needed.
    bool exact;
};

class MoneyRounding : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyRounding, TiesToEven) {
    const MoneyCase& c = GetParam();
    // The tie rows only test rounding when the multiplication lands exactly on the tie.
    if (c.tie != 0.0) {
        // 0.00025 has no exact double, so the product could land beside 2.5. The test then stops
        // here, since the result would say nothing about ties.
        ASSERT_EQ(c.amount * 10000.0, c.tie);
    }
    TPr_Money l(1, "", nullptr);
    EXPECT_EQ(l.SetValueWithDouble(c.amount), c.exact);
    EXPECT_EQ(l.Value_Money(), c.stored);
    // The long and the short form must round alike, so both run through the same row.
    TPr_Money_Short s(nullptr, nullptr, pkMoney);
    EXPECT_EQ(s.SetValueWithDouble(c.amount), c.exact);
    EXPECT_EQ(s.Value_Money(), c.stored);
}

// Hand reasoning: ties go to the even neighbour, 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
const std::vector<MoneyCase> kMoneyCases = {
    {"tie_2_5_down_to_2", 0.00025, 2.5, 2, false},
    {"tie_3_5_up_to_4", 0.00035, 3.5, 4, false},
    {"tie_minus_2_5_to_minus_2", -0.00025, -2.5, -2, false},
    {"exact_12_5", 12.5, 0.0, 125000, true},
};

INSTANTIATE_TEST_SUITE_P(Amounts, MoneyRounding, ::testing::ValuesIn(kMoneyCases),
                         [](const auto& info) { return info.param.name; });

TEST(Limits, MoneyTextIsTheAmountNotACurrency) {
    TPr_Money_Short s(nullptr, nullptr, pkMoney);
    // Stored as 125000 and divided by 10000 again for the text, which shows no currency sign and
    // no filling zeros.
    s.SetValueWithDouble(12.5);
    EXPECT_EQ(s.GetValueAsString(), "12.5");
    EXPECT_DOUBLE_EQ(s.GetValueAsDouble(), 12.5);
}

TEST(Limits, CharNTruncationAndMaxCharCount) {
    TPr_Char5 p(1, "", nullptr);
    // SetValue_CharN cuts to the maximum of five characters, while SetValue_Text on the same
    // object stores all seven. Code that needs the limit has to use the first one.
    p.SetValue_CharN("ABCDEFG");
    EXPECT_EQ(p.Value_CharN(), "ABCDE");
    p.SetValue_Text("ABCDEFG");
    EXPECT_EQ(p.Value_Text(), "ABCDEFG");
    p.ResetStatus(false, false);
    // Lowering the maximum also cuts the text that is already stored, "ABCDEFG" to "ABC", and
    // counts as a change.
    p.SetMaxCharCount(3);
    EXPECT_EQ(p.MaxCharCount(), 3);
    EXPECT_EQ(p.Value_Text(), "ABC");
    EXPECT_TRUE(p.Status_Changed());
    p.ResetStatus(false, false);
    // A maximum of 0 is ignored: the count stays 3 and no change is marked.
    p.SetMaxCharCount(0);
    EXPECT_EQ(p.MaxCharCount(), 3);
    EXPECT_FALSE(p.Status_Changed());

    TPr_CharN_Short s(nullptr, nullptr, pkChar10);
    EXPECT_EQ(s.MaxCharCount(), 10);
    // Counted in UTF-16 code units: "ä" is one, an emoji two, and a pair is never cut in half.
    s.SetMaxCharCount(2);
    s.SetValue_CharN("äöü");
    EXPECT_EQ(s.Value_CharN(), "äö");
    // "a" takes one unit and the emoji two, three in all against a limit of 2. Cutting at two
    // units would leave half a pair, so only "a" remains.
    s.SetValue_CharN("a\xF0\x9F\x98\x80");
    EXPECT_EQ(s.Value_CharN(), "a");
}

TEST(Limits, DateTimeChecksOnlyAsADateDifference) {
    MessageCollector sink;
    TPr_DateTime p(1, "", nullptr);
    p.SetValue_DateTime(3000000.0);  // beyond the maximum, stored while the type is 0
    EXPECT_DOUBLE_EQ(p.Value_DateTime(), 3000000.0);
    EXPECT_TRUE(sink.messages.empty());

    p.ResetStatus(false, false);
    // Going from type 0 to 4 replaces everything at once: minimum 0, maximum 50000, value 0 and
    // unit 4. The 3000000 stored before is lost.
    p.SetDateTimeTyp(4);
    EXPECT_EQ(p.DateTimeTyp(), 4);
    EXPECT_DOUBLE_EQ(p.MinValue(), 0.0);
    EXPECT_DOUBLE_EQ(p.MaxValue(), 50000.0);
    EXPECT_DOUBLE_EQ(p.Value_DateTime(), 0.0);
    EXPECT_EQ(p.UnitDefID(), 4);
    EXPECT_TRUE(p.Status_Changed());  // from the unit, not the type

    // With type 4 the limits count, so 60000 is refused and the 0 stays.
    p.SetValue_DateTime(60000.0);
    EXPECT_DOUBLE_EQ(p.Value_DateTime(), 0.0);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(
        sink.messages[0],
        "Der neue Wert (60000.000) ist größer als der maximal zulässige Wert von 50000.000. Der Wert wird "
        "nicht übernommen.");
}

TEST(Limits, DateTypeChangeOtherThanZeroToFourKeepsValuesAndFlags) {
    TPr_DateTime p(1, "", nullptr);
    p.SetValue_DateTime(100.0);
    p.ResetStatus(false, false);
    // The value survives because type 4 is reached by way of 1. The flags stay clear too, so a
    // change of type alone does not mark the property as changed.
    p.SetDateTimeTyp(1);
    p.SetDateTimeTyp(4);  // from 1, not from 0: no start values
    EXPECT_DOUBLE_EQ(p.Value_DateTime(), 100.0);
    EXPECT_FALSE(p.Status_Changed());
}

TEST(Limits, DateMessagesShowDates) {
    MessageCollector sink;
    TPr_Date p(1, "", nullptr);
    // The minimum is day -53688. The message must show it as the date 01.01.1753 and not as a
    // number.
    p.SetValue_Date(-60000.0);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].find("von 01.01.1753."), std::string::npos) << sink.messages[0];
}

TEST(Limits, LimitSettersCheckAgainstTheCurrentValue) {
    MessageCollector sink;
    TPr_SmallInt p(1, "", nullptr);
    p.SetValue_SmallInt(10);
    p.ResetStatus(false, false);
    // The current value is 10. A minimum of 11 or a maximum of 9 would shut it out, so both calls
    // leave the limits alone and each gives a message.
    p.SetMinValue(11);
    p.SetMaxValue(9);
    EXPECT_EQ(p.MinValue(), -32768);
    EXPECT_EQ(p.MaxValue(), 32767);
    EXPECT_FALSE(p.Status_Changed());
    ASSERT_EQ(sink.messages.size(), 2u);
    // rfind with position 0 can match only at the start of the text, so this checks how the
    // message begins and leaves the rest open.
    EXPECT_EQ(sink.messages[0].rfind("Der neue Minimalwert ist größer als der aktuelle Wert.", 0), 0u);
    EXPECT_EQ(sink.messages[1].rfind("Der neue Maximalwert ist kleiner als der aktuelle Wert.", 0), 0u);
    // Limits equal to the value are allowed. After both calls, 10 is the only value the property
    // accepts.
    EXPECT_TRUE(p.SetMinValueWithInteger(10));
    EXPECT_TRUE(p.SetMaxValueWithInteger(10));
    EXPECT_TRUE(p.Status_Changed());
}

TEST(Limits, AllValuesNeedOrderedLimitsAndAValueInside) {
    MessageCollector sink;
    TPr_Double p(1, "", nullptr);
    // The arguments are value, minimum, maximum. The limits 5 and 4 are in the wrong order, which
    // is reported with its own message.
    EXPECT_FALSE(p.SetAllValuesWithDouble(1, 5, 4));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0], "Der neue Maximalwert ist kleiner als der neue Minimalwert!");
    // These limits are in order, but the value 6 lies above the maximum of 5, which gives the
    // second message.
    EXPECT_FALSE(p.SetAllValuesWithDouble(6, 4, 5));
    EXPECT_EQ(sink.messages.size(), 2u);
    EXPECT_TRUE(p.SetAllValuesWithDouble(4.5, 4, 5));
    EXPECT_DOUBLE_EQ(p.GetMinValueAsDouble(), 4.0);
    EXPECT_DOUBLE_EQ(p.GetMaxValueAsDouble(), 5.0);
    EXPECT_DOUBLE_EQ(p.Value_Double(), 4.5);
}

TEST(Limits, ShortFormChecksOnlyAgainstASourceWhileTheTestIsOn) {
    MessageCollector sink;
    TPr_LongInt def(7, "Def", nullptr);
    def.SetAllValuesWithInteger(5, 0, 10);
    // The short form takes its id 7 from the definition, and its limits 0 to 10 are the ones
    // checked below.
    TPr_LongInt_Short p(&def, nullptr, pkLongInt);
    EXPECT_EQ(p.ID(), 7);
    EXPECT_FALSE(p.SetValueWithInteger(11));
    EXPECT_EQ(sink.messages.size(), 1u);
    EXPECT_TRUE(p.SetValueWithInteger(10));
    // With the test off, the 11 refused before is accepted, although the definition and its limits
    // have not changed.
    p.SetValueTest_BySourceProperty(false);
    EXPECT_TRUE(p.SetValueWithInteger(11));

    TPr_LongInt_Short free(nullptr, nullptr, pkLongInt);
    // A long LongInt refuses this value because of its default minimum. Without a source there is
    // no minimum, so the short form stores it, and the message count stays at 1.
    EXPECT_TRUE(free.SetValueWithInteger(std::numeric_limits<int32_t>::min()));
    EXPECT_EQ(sink.messages.size(), 1u);
}

TEST(Limits, ShortDateTimeChecksAgainstItsSourceWhateverTheType) {
    MessageCollector sink;
    TPr_DateTime def(1, "", nullptr);  // type 0: the definition itself would store anything
    TPr_DateTime_Short p(&def, nullptr, pkDateTime);
    p.SetValue_DateTime(3000000.0);
    // Checks only that the refused value was not stored and leaves open which value the property
    // holds instead.
    EXPECT_NE(p.Value_DateTime(), 3000000.0);
    EXPECT_EQ(sink.messages.size(), 1u);
}

// ------------------------------------------------------------------------------------------------
// Defaults and standard values

TEST(Defaults, CreationValues) {
    TPr_LongInt li(1, "", nullptr);
    // One above the smallest int32, which is why that number is refused by default.
    EXPECT_EQ(li.MinValue(), -2147483647);
    TPr_Single si(1, "", nullptr);
    // The default limits are narrower than the range of the type, whose lower end is near -3.3e38.
    EXPECT_EQ(si.MinValue(), -3.3e37f);
    EXPECT_EQ(si.MaxValue(), 3.4e37f);
    TPr_Money mo(1, "", nullptr);
    EXPECT_DOUBLE_EQ(mo.GetMinValueAsDouble(), -910000000000000.0);
    TPr_Time t(1, "", nullptr);
    // A time is a fraction of a day, so its maximum stays just below 1.0, which would already be
    // the next day.
    EXPECT_DOUBLE_EQ(t.MaxValue(), 0.99999999);
    EXPECT_LT(t.Value_Time(), 1.0);
    TPr_Date d(1, "", nullptr);
    // A date has no fraction, so cutting it to a whole number must change nothing.
    EXPECT_EQ(d.Value_Date(), std::trunc(d.Value_Date()));
    // Day numbers count from 30.12.1899: -53688 is 01.01.1753 and 2958465 is 31.12.9999.
    EXPECT_DOUBLE_EQ(d.MinValue(), -53688.0);
    EXPECT_DOUBLE_EQ(d.MaxValue(), 2958465.0);
    TPr_Link link(1, "", nullptr);
    EXPECT_EQ(link.LinkTyp(), 1);
    TPr_Condition c(1, "", nullptr);
    EXPECT_EQ(c.ConditionTyp(), 1);
    TPr_Text_Short text(nullptr, nullptr, pkText);
    EXPECT_EQ(text.ViewHeight(), -1);
    TPr_Double_Short ds(nullptr, nullptr, pkDouble);
    EXPECT_TRUE(ds.ValueTest_BySourceProperty());
}

TEST(StandardValue, ShortDateFromAClockSourceIsLimitedToItsMaximum) {
    TPr_Date def(1, "", nullptr);
    ASSERT_TRUE(def.SetAllValues(30000.0, 20000.0, 40000.0));  // maximum long before today
    // With bit 3 set, the standard value comes from the clock and not from the 30000 in the
    // definition. It is then limited to 40000. Once the bit is cleared, the 30000 is taken.
    def.PropStatus = 1 << 3;
    TPr_Date_Short p(&def, nullptr, pkDate);
    p.SetStandardValue();
    EXPECT_DOUBLE_EQ(p.Value_Date(), 40000.0);
    def.PropStatus = 0;
    p.SetStandardValue();
    EXPECT_DOUBLE_EQ(p.Value_Date(), 30000.0);
}

TEST(StandardValue, ShortFormsTakeTheSourcesValue) {
    TPr_Text defText(1, "", nullptr);
    defText.SetValue_Text("Vorgabe");
    defText.SetViewHeight(3);
    TPr_Text_Short text(&defText, nullptr, pkText);
    // Takes over the view height together with the text.
    text.SetStandardValue();
    EXPECT_EQ(text.Value_Text(), "Vorgabe");
    EXPECT_EQ(text.ViewHeight(), 3);

    TPr_Double defDouble(2, "", nullptr);
    defDouble.SetValue_Double(1.25);
    TPr_Double_Short dbl(&defDouble, nullptr, pkDouble);
    dbl.SetStandardValue();
    EXPECT_DOUBLE_EQ(dbl.Value_Double(), 1.25);

    TPr_Double_Short orphan(nullptr, nullptr, pkDouble);
    orphan.SetValue_Double(9.0);
    // Without a source there is no standard value, so the call leaves the 9.0 as it is.
    orphan.SetStandardValue();
    EXPECT_DOUBLE_EQ(orphan.Value_Double(), 9.0);
}

TEST(AssignCopies, LongNumericCopiesLimitsUnitAndEndsWithTheSourceFlags) {
    TPr_SmallInt source(3, "S", nullptr);
    source.SetAllValuesWithInteger(-5, -10, 0);
    // The negative unit id must arrive in the target and also show through
    // HasProperty_NegativeUnitID.
    source.SetUnitDefID(-2);
    source.ResetStatus(false, false);
    TPr_SmallInt target(1, "T", nullptr);
    target.Assign(&source);
    EXPECT_EQ(target.Value_SmallInt(), -5);
    EXPECT_EQ(target.MinValue(), -10);
    EXPECT_EQ(target.MaxValue(), 0);
    EXPECT_EQ(target.UnitDefID(), -2);
    EXPECT_TRUE(target.HasProperty_NegativeUnitID());
    // Copying changes the target, but the source's flags are copied at the end. The source was
    // reset above, so the target ends without any flag.
    EXPECT_EQ(target.StatusDef(), 0);
}

TEST(AssignCopies, TextCopiesWithoutTruncation) {
    TPr_Char5 source(1, "", nullptr);
    // Stored through SetValue_Text so that the source holds seven characters although its maximum
    // is five. Assign must pass them on uncut.
    source.SetValue_Text("ABCDEFG");
    TPr_Char5 target(2, "", nullptr);
    target.Assign(&source);
    EXPECT_EQ(target.Value_CharN(), "ABCDEFG");
}

// ------------------------------------------------------------------------------------------------
// Value conversions

using Maker = std::function<std::unique_ptr<TCustomPropertyObject>()>;

template <typename P>
Maker MakeLong(TPropertyKind kind, std::function<void(P&)> set = {}) {
    // The tables hold functions rather than objects, so each test builds its own. The captures are
    // copies because the function runs long after this call has returned.
    return [=]() -> std::unique_ptr<TCustomPropertyObject> {
        auto p = Long(kind);
        // Without a setter the object keeps the values it was created with.
        if (set) set(dynamic_cast<P&>(*p));
        return p;
    };
}

template <typename P>
Maker MakeShort(TPropertyKind kind, std::function<void(P&)> set = {}) {
    // Works like MakeLong, but the object has no source property, so limits play no part.
    return [=]() -> std::unique_ptr<TCustomPropertyObject> {
        auto p = Short(kind);
        if (set) set(dynamic_cast<P&>(*p));
        return p;
    };
}

struct AssignValueCase {
    std::string name;
    Maker target;
    Maker source;
    // The expected answer of AssignValue. It tells whether the kind of the source is accepted, not
    // whether the value was stored: a Byte given 300 answers true and stays 0.
    bool accepted;
    std::string targetText;  // GetValueAsString afterwards
    bool changed;            // Status_Changed afterwards (the target starts clean)
};

class AssignValueTable : public ::testing::TestWithParam<AssignValueCase> {};

TEST_P(AssignValueTable, Conversion) {
    MessageCollector sink;
    const AssignValueCase& c = GetParam();
    auto target = c.target();
    auto source = c.source();
    // Creating and setting the target may leave flags behind. They are cleared so that the last
    // check sees only the effect of AssignValue.
    target->ResetStatus(false, false);
    EXPECT_EQ(target->AssignValue(source.get()), c.accepted);
    EXPECT_EQ(target->GetValueAsString(), c.targetText);
    EXPECT_EQ(target->Status_Changed(), c.changed);
}

// A fixed start value gives a known text even when the assignment is refused. The parameter is
// auto, so the long and the short classes can both use it.
const auto kDate0 = [](auto& p) { p.SetValue_Date(0.0); };
const auto kTime0 = [](auto& p) { p.SetValue_Time(0.0); };

const std::vector<AssignValueCase> kAssignValueCases = {
    {"Text_from_short_link", MakeLong<TPr_Text>(pkText),
     MakeShort<TPr_Link_Short>(pkLink, [](auto& p) { p.SetValue_Link("Dok"); }), true, "Dok", true},
    {"Char5_from_text_is_cut", MakeShort<TPr_CharN_Short>(pkChar5),
     MakeLong<TPr_Text>(pkText, [](auto& p) { p.SetValue_Text("ABCDEFG"); }), true, "ABCDE", true},
    {"Link_refuses_text", MakeLong<TPr_Link>(pkLink), MakeShort<TPr_Text_Short>(pkText), false, "", false},
    {"Link_from_link_without_change_mark", MakeShort<TPr_Link_Short>(pkLink),
     MakeLong<TPr_Link>(pkLink,
                        [](auto& p) {
                            p.SetValue_Link("X");
                            p.SetLinkTyp(2);
                        }),
     true, "X", false},
    {"Date_from_negative_datetime_cuts_towards_zero", MakeLong<TPr_Date>(pkDate, kDate0),
     MakeShort<TPr_DateTime_Short>(pkDateTime, [](auto& p) { p.SetValue_DateTime(-1.25); }), true,
     "29.12.1899", true},
    {"Date_from_datetime_2_75", MakeShort<TPr_Date_Short>(pkDate, kDate0),
     MakeLong<TPr_DateTime>(pkDateTime, [](auto& p) { p.SetValue_DateTime(2.75); }), true, "01.01.1900",
     true},
    {"Time_from_datetime_takes_the_fraction", MakeLong<TPr_Time>(pkTime, kTime0),
     MakeLong<TPr_DateTime>(pkDateTime, [](auto& p) { p.SetValue_DateTime(2.75); }), true, "18:00:00", true},
    {"Time_refuses_date", MakeShort<TPr_Time_Short>(pkTime, kTime0), MakeShort<TPr_Date_Short>(pkDate), false,
     "00:00:00", false},
    {"DateTime_from_time_unchanged", MakeShort<TPr_DateTime_Short>(pkDateTime),
     MakeShort<TPr_Time_Short>(pkTime, [](auto& p) { p.SetValue_Time(0.5); }), true, "30.12.1899 12:00:00",
     true},
    {"Byte_refuses_300_but_answers_true", MakeLong<TPr_Byte>(pkByte),
     MakeShort<TPr_LongInt_Short>(pkLongInt, [](auto& p) { p.SetValue_LongInt(300); }), true, "0", false},
    {"Byte_from_smallint", MakeShort<TPr_Byte_Short>(pkByte),
     MakeLong<TPr_SmallInt>(pkSmallInt, [](auto& p) { p.SetValue_SmallInt(7); }), true, "7", true},
    {"LongInt_refuses_double", MakeLong<TPr_LongInt>(pkLongInt), MakeLong<TPr_Double>(pkDouble), false, "0",
     false},
    {"Double_from_longint", MakeShort<TPr_Double_Short>(pkDouble),
     MakeShort<TPr_LongInt_Short>(pkLongInt, [](auto& p) { p.SetValue_LongInt(-5); }), true, "-5", true},
    {"Money_from_single", MakeLong<TPr_Money>(pkMoney),
     MakeShort<TPr_Single_Short>(pkSingle, [](auto& p) { p.SetValue_Single(1.5f); }), true, "1.5", true},
    {"Single_refuses_cardinal", MakeShort<TPr_Single_Short>(pkSingle),
     MakeShort<TPr_Cardinal_Short>(pkCardinal), false, "0", false},
    {"Cardinal_refuses_cardinal", MakeLong<TPr_Cardinal>(pkCardinal), MakeLong<TPr_Cardinal>(pkCardinal),
     false, "0", false},
    {"Boolean_from_condition", MakeShort<TPr_Boolean_Short>(pkBoolean),
     MakeLong<TPr_Condition>(pkCondition, [](auto& p) { p.SetValue_Condition(true); }), true, "Ja", true},
    {"Condition_from_boolean", MakeLong<TPr_Condition>(pkCondition),
     MakeShort<TPr_Boolean_Short>(pkBoolean, [](auto& p) { p.SetValue_Boolean(false); }), true, "Nein", true},
    {"Boolean_refuses_text", MakeLong<TPr_Boolean>(pkBoolean), MakeLong<TPr_Text>(pkText), false, "Nein",
     false},
};

INSTANTIATE_TEST_SUITE_P(Kinds, AssignValueTable, ::testing::ValuesIn(kAssignValueCases),
                         [](const auto& info) { return info.param.name; });

// ------------------------------------------------------------------------------------------------
// Comparisons

struct CompareCase {
    std::string name;
    Maker self;
    Maker other;
    // -1, 0 and 1 for smaller, equal and greater; -2 when the two cannot be compared.
    int expected;
};

class CompareValueTable : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareValueTable, Result) {
    const CompareCase& c = GetParam();
    auto self = c.self();
    auto other = c.other();
    // self is the left side, so -1 means that self comes first.
    EXPECT_EQ(self->CompareValue(other.get()), c.expected);
}

Maker ShortText(const std::string& t) {
    return MakeShort<TPr_Text_Short>(pkText, [t](auto& p) { p.SetValue_Text(t); });
}
// The arguments follow the order in which a link compares them for some types: type and documents
// first, with the text at the end.
Maker ShortLink(uint8_t typ, int32_t doc, int32_t doc2, const std::string& t) {
    return MakeShort<TPr_Link_Short>(pkLink, [=](auto& p) {
        p.SetLinkTyp(typ);
        p.SetDocumentID(doc);
        p.SetDocumentID2(doc2);
        p.SetValue_Link(t);
    });
}
Maker ShortDouble(double v) {
    return MakeShort<TPr_Double_Short>(pkDouble, [v](auto& p) { p.SetValue_Double(v); });
}
Maker ShortBoolean(bool v) {
    return MakeShort<TPr_Boolean_Short>(pkBoolean, [v](auto& p) { p.SetValue_Boolean(v); });
}

// Links of type 2 compare their documents and ignore the text, so "x" and "y" are equal with
// documents 5 and 6; types 1 and 5 go by the text. Doubles count as equal within 1e-15. 4000000000
// would be negative as an int32, so a Cardinal has to be compared unsigned. Long forms answer -2
// even for two objects of the same kind.
const std::vector<CompareCase> kCompareCases = {
    {"text_a_before_b", ShortText("a"), ShortText("b"), -1},
    {"text_case_sensitive_B_before_a", ShortText("B"), ShortText("a"), -1},
    {"text_equal_to_charN", ShortText("ab"),
     MakeShort<TPr_CharN_Short>(pkChar5, [](auto& p) { p.SetValue_CharN("ab"); }), 0},
    {"text_against_link_by_text", ShortText("z"), ShortLink(2, 1, 1, "a"), 1},
    {"text_against_long_text_not_comparable", ShortText("a"), MakeLong<TPr_Text>(pkText), -2},
    {"link_type2_same_documents_other_texts", ShortLink(2, 5, 6, "x"), ShortLink(2, 5, 6, "y"), 0},
    {"link_type2_other_document", ShortLink(2, 5, 6, "x"), ShortLink(2, 5, 7, "x"), -1},
    {"link_type1_by_text", ShortLink(1, 5, 6, "x"), ShortLink(1, 5, 6, "y"), -1},
    {"link_type5_by_text", ShortLink(5, 1, 1, "b"), ShortLink(5, 2, 2, "a"), 1},
    {"link_against_text_by_text", ShortLink(3, 0, 0, "m"), ShortText("m"), 0},
    {"double_within_1e-15", ShortDouble(1e-16), ShortDouble(0.0), 0},
    {"double_greater", ShortDouble(2.0), ShortDouble(1.0), 1},
    {"double_smaller", ShortDouble(-2.0), ShortDouble(1.0), -1},
    {"double_nan_not_comparable", ShortDouble(std::nan("")), ShortDouble(1.0), -2},
    {"double_against_single_not_comparable", ShortDouble(1.0), MakeShort<TPr_Single_Short>(pkSingle), -2},
    {"money_by_amount", MakeShort<TPr_Money_Short>(pkMoney, [](auto& p) { p.SetValue_Money(10001); }),
     MakeShort<TPr_Money_Short>(pkMoney, [](auto& p) { p.SetValue_Money(10000); }), 1},
    {"cardinal_unsigned",
     MakeShort<TPr_Cardinal_Short>(pkCardinal, [](auto& p) { p.SetValue_Cardinal(4000000000u); }),
     MakeShort<TPr_Cardinal_Short>(pkCardinal, [](auto& p) { p.SetValue_Cardinal(1); }), 1},
    {"date_equal", MakeShort<TPr_Date_Short>(pkDate, kDate0), MakeShort<TPr_Date_Short>(pkDate, kDate0), 0},
    {"boolean_true_vs_false", ShortBoolean(true), ShortBoolean(false), 1},
    {"boolean_false_vs_true", ShortBoolean(false), ShortBoolean(true), -1},
    {"boolean_equal", ShortBoolean(true), ShortBoolean(true), 0},
    {"boolean_against_condition_not_comparable", ShortBoolean(true),
     MakeShort<TPr_Condition_Short>(pkCondition), -2},
    {"long_double_not_comparable", MakeLong<TPr_Double>(pkDouble), MakeLong<TPr_Double>(pkDouble), -2},
};

INSTANTIATE_TEST_SUITE_P(Kinds, CompareValueTable, ::testing::ValuesIn(kCompareCases), [](const auto& info) {
    std::string n;
    // Some case names contain a minus sign, as in "1e-15", which GoogleTest does not allow in a
    // test name. The cast is needed because isalnum is undefined for negative char values.
    for (char ch : info.param.name) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

// ------------------------------------------------------------------------------------------------
// Text forms

struct GeneralFormatCase {
    std::string name;
    double value;
    std::string text;
};

class GeneralFormat : public ::testing::TestWithParam<GeneralFormatCase> {};

TEST_P(GeneralFormat, Text) { EXPECT_EQ(FormatGeneralFloat(GetParam().value), GetParam().text); }

// Numbers are rounded to 15 significant digits before the form is chosen: 999999999999999.9 has
// 16, becomes 1E15 and therefore switches to the exponent form. That form starts at 1E15 upwards
// and is also used for 1E-6, while 1E-5 is still written out. Negative zero loses its sign.
const std::vector<GeneralFormatCase> kGeneralFormatCases = {
    {"zero", 0.0, "0"},
    {"negative_zero", -0.0, "0"},
    {"two_and_a_half", 2.5, "2.5"},
    {"one_tenth_shortest", 0.1, "0.1"},
    {"one_third_15_digits", 1.0 / 3.0, "0.333333333333333"},
    {"single_one_tenth_widened", static_cast<double>(0.1f), "0.100000001490116"},
    {"fifteen_digit_integer", 123456789012345.0, "123456789012345"},
    {"exponent_15_switches", 1e15, "1E15"},
    {"exponent_20", 1e20, "1E20"},
    {"exponent_minus_5_fixed", 1e-5, "0.00001"},
    {"exponent_minus_6", 1e-6, "1E-6"},
    {"negative_mantissa_exponent", -1.5e-7, "-1.5E-7"},
    {"large_default_limit", 1.7e307, "1.7E307"},
    {"rounds_up_to_next_power", 999999999999999.9, "1E15"},
    {"trailing_zeros_removed", 1234.5000, "1234.5"},
    {"negative_integer", -42.0, "-42"},
    {"nan", std::nan(""), "NAN"},
    {"minus_infinity", -std::numeric_limits<double>::infinity(), "-INF"},
};

INSTANTIATE_TEST_SUITE_P(Values, GeneralFormat, ::testing::ValuesIn(kGeneralFormatCases),
                         [](const auto& info) { return info.param.name; });

struct KindTextCase {
    std::string name;
    // Builds the object inside the test, from the same makers that the conversion and comparison
    // tables use.
    Maker make;
    std::string text;
};

class KindText : public ::testing::TestWithParam<KindTextCase> {};

TEST_P(KindText, Text) { EXPECT_EQ(GetParam().make()->GetValueAsString(), GetParam().text); }

// In a negative date and time the fraction still counts forward within the day: -1.25 is day -1,
// 29.12.1899, plus a quarter day, 06:00. At exactly midnight the time is left out. A third of a
// day must give 08:00:00 and not 07:59:59, so the time is rounded before it is split. Money -5 is
// -5/10000.
const std::vector<KindTextCase> kKindTextCases = {
    {"date", MakeShort<TPr_Date_Short>(pkDate, [](auto& p) { p.SetValue_Date(36526.0); }), "01.01.2000"},
    {"date_before_1900", MakeLong<TPr_Date>(pkDate, [](auto& p) { p.SetValue_Date(-53688.0); }),
     "01.01.1753"},
    {"time", MakeLong<TPr_Time>(pkTime, [](auto& p) { p.SetValue_Time(0.5); }), "12:00:00"},
    {"time_rounds_to_the_millisecond",
     MakeShort<TPr_Time_Short>(pkTime, [](auto& p) { p.SetValue_Time(1.0 / 3.0); }), "08:00:00"},
    {"datetime_with_time",
     MakeShort<TPr_DateTime_Short>(pkDateTime, [](auto& p) { p.SetValue_DateTime(36526.75); }),
     "01.01.2000 18:00:00"},
    {"datetime_at_midnight_omits_time",
     MakeLong<TPr_DateTime>(pkDateTime, [](auto& p) { p.SetValue_DateTime(36526.0); }), "01.01.2000"},
    {"datetime_negative",
     MakeShort<TPr_DateTime_Short>(pkDateTime, [](auto& p) { p.SetValue_DateTime(-1.25); }),
     "29.12.1899 06:00:00"},
    {"longint", MakeShort<TPr_LongInt_Short>(pkLongInt, [](auto& p) { p.SetValue_LongInt(-2); }), "-2"},
    {"byte", MakeLong<TPr_Byte>(pkByte, [](auto& p) { p.SetValue_Byte(255); }), "255"},
    {"cardinal", MakeShort<TPr_Cardinal_Short>(pkCardinal, [](auto& p) { p.SetValue_Cardinal(4294967295u); }),
     "4294967295"},
    {"single", MakeShort<TPr_Single_Short>(pkSingle, [](auto& p) { p.SetValue_Single(0.1f); }),
     "0.100000001490116"},
    {"double_exponent", MakeLong<TPr_Double>(pkDouble, [](auto& p) { p.SetValue_Double(1e20); }), "1E20"},
    {"money", MakeLong<TPr_Money>(pkMoney, [](auto& p) { p.SetValue_Money(-5); }), "-0.0005"},
    {"boolean", MakeLong<TPr_Boolean>(pkBoolean, [](auto& p) { p.SetValue_Boolean(true); }), "Ja"},
    {"condition", MakeShort<TPr_Condition_Short>(pkCondition), "Nein"},
    {"link", MakeLong<TPr_Link>(pkLink, [](auto& p) { p.SetValue_Link("Blatt 3"); }), "Blatt 3"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, KindText, ::testing::ValuesIn(kKindTextCases),
                         [](const auto& info) { return info.param.name; });

TEST(KindTextExtra, FixedThreeDecimals) {
    // Three decimals are written even when they are zero; the limit messages show their numbers in
    // this form.
    EXPECT_EQ(FormatFixed3(-2147483648.0), "-2147483648.000");
    EXPECT_EQ(FormatFixed3(0.0005), "0.001");
    EXPECT_EQ(FormatFixed3(1.25), "1.250");
}

// ------------------------------------------------------------------------------------------------
// Kind table

TEST(KindTable, FactoriesNamesAndCounts) {
    // Runs through every number up to pkWideString, so a kind without a class has to be named in
    // noClass or the test fails.
    for (int k = 0; k <= pkWideString; ++k) {
        const auto kind = static_cast<TPropertyKind>(k);
        const bool noClass = (k >= pkULMOUser && k <= pkTableFormel) || k == pkWideString;
        auto l = CreateLongPropertyOfKind(kind, 4, "N", nullptr);
        auto s = CreateShortPropertyOfKind(kind, nullptr, nullptr);
        EXPECT_EQ(l == nullptr, noClass) << "long kind " << k;
        // The error kind exists only in the long form; its short factory must return null.
        EXPECT_EQ(s == nullptr, noClass || kind == pkError) << "short kind " << k;
        if (l) {
            // The error report has a fixed identity; a graphic link is created without a name.
            EXPECT_EQ(l->PropertyKind(), kind);
            EXPECT_EQ(l->ID(), kind == pkError ? 999 : 4);
            EXPECT_EQ(l->Name(), kind == pkError ? "Fehler" : kind == pkGraphicLink ? "" : "N");
        }
        if (s) {
            EXPECT_EQ(s->PropertyKind(), kind);
        }
    }
    EXPECT_EQ(PropertyKindName(pkText), "pkText");
    EXPECT_EQ(PropertyKindName(pkULMOUser), "pkULMOUser");
    // A kind can have a number and still no name; the answer is then an empty text.
    EXPECT_EQ(PropertyKindName(pkTableFormel), "");
    EXPECT_EQ(PropertyKindName(pkMultilist), "pkMultiList");
    EXPECT_EQ(PropertyKindName(pkWideString), "pkWideString");
    // The index is the number of the kind, so this also fixes the order of the first nine kinds.
    // The zeros at both ends stand for kinds without a character limit.
    const int counts[] = {0, 5, 10, 20, 35, 50, 75, 100, 0};
    for (int k = 0; k <= 8; ++k) EXPECT_EQ(CharCountOfKind(static_cast<TPropertyKind>(k)), counts[k]);
    EXPECT_EQ(CharCountOfKind(pkCardinal), 0);
    // The temporary object lives until the end of this statement. The reference from As must not
    // be kept any longer than that.
    EXPECT_EQ(As<TPr_CharN>(Long(pkChar35)).MaxCharCount(), 35);
    EXPECT_EQ(As<TPr_CharN_Short>(Short(pkChar75)).MaxCharCount(), 75);
}

TEST(KindTable, ValueAsDoubleOfTheForms) {
    // Starts as true, so the false after the first call must have been set by the call itself.
    bool ok = true;
    auto card = Long(pkCardinal);
    As<TPr_Cardinal>(card).SetValue_Cardinal(7);
    // The long Cardinal holds 7 but does not offer it as a number: the answer is 0 with ok false.
    // The short form does return its value.
    EXPECT_DOUBLE_EQ(card->GetValueAsDouble(ok), 0.0);
    EXPECT_FALSE(ok);
    auto cardShort = Short(pkCardinal);
    As<TPr_Cardinal_Short>(cardShort).SetValue_Cardinal(4000000000u);
    EXPECT_DOUBLE_EQ(cardShort->GetValueAsDouble(ok), 4000000000.0);
    EXPECT_TRUE(ok);
    auto money = Long(pkMoney);
    As<TPr_Money>(money).SetValue_Money(25000);
    // 25000 divided by 10000; the maximum below is scaled in the same way.
    EXPECT_DOUBLE_EQ(money->GetValueAsDouble(ok), 2.5);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(money->GetMaxValueAsDouble(ok), 910000000000000.0);
    auto text = Long(pkText);
    // Only ok matters here. It was true after the money calls, so the text property must have
    // cleared it.
    text->GetValueAsDouble(ok);
    EXPECT_FALSE(ok);
    auto time = Long(pkTime);
    As<TPr_Time>(time).SetValue_Time(0.25);
    EXPECT_DOUBLE_EQ(time->GetValueAsDouble(ok), 0.25);
    // ok was false after the text property, so a successful call must set it to true and not just
    // leave it alone.
    EXPECT_TRUE(ok);
}

}  // namespace

}  // namespace property_kinds_test
