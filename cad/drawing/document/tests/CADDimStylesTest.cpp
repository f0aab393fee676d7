/*
 * Tests the document's table of dimension styles: naming, deletion, IDs, handles, change marks,
 * saved size, and storage in streams and tree nodes. The DimStyles fixture supplies a document
 * with its standard entries and collects each reported error in a vector, so a test can compare
 * the exact sequence. The loading tests either save a real list or build its items by hand and
 * wrap them with StreamOf. The damaged streams start from GoodBytes or are made from scratch, and
 * run through one shared parameterised test. A stream has to be rewound between writing and
 * reading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "CADDocument.h"
#include "MemoryStream.h"
#include "PropertyKindsCompound.h"
#include "ShortPropAccess.h"
#include "UniStreamIO.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace cad_dim_styles_test {

namespace {

// One call of the document's report callback. The defaulted comparison lets a test check a whole
// vector at once, so a missing, additional or reordered report fails it.
struct Report {
    int code;
    int32_t id;
    std::string text;
    bool operator==(const Report&) const = default;
};

class DimStyles : public ::testing::Test {
  protected:
    DimStyles() {
        // Set before New, so that a report raised while the standard entries are made is collected
        // too. The tests that compare the whole vector therefore also rely on New reporting
        // nothing.
        doc.Callbacks.report = [this](int code, int32_t id, const std::string& text) {
            reports.push_back({code, id, text});
        };
        doc.New(true);
    }
    TCAD_DimStyleList& list() { return doc.DimStyles(); }
    TCAD_Document doc;
    std::vector<Report> reports;
};

// The three left alone are DIMFIT, DIMLUNIT and DIMUNIT, which read 0 in a new style.
// FillWithDefault does not touch them either: DIMFIT keeps the 5 set here, while DIMASZ goes from
// 9.0 back to 2.5. The name survives as well.
TEST_F(DimStyles, NewStyleHasTheDefaultsExceptTheThreeLeftAlone) {
    TCAD_DimStyle* s = list().NewDimStyleEx("Mine");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->DIMALTF(), 0.0394);
    EXPECT_EQ(s->DIMASZ(), 2.5);
    EXPECT_EQ(s->DIMATFIT(), 3);
    EXPECT_EQ(s->DIMBLK(), "00");
    EXPECT_EQ(s->DIMDLI(), 3.75);
    EXPECT_EQ(s->DIMDSEP(), 44);
    EXPECT_EQ(s->DIMEXO(), 0.625);
    EXPECT_EQ(s->DIMLWD(), -2);
    EXPECT_EQ(s->DIMTAD(), 1);
    EXPECT_EQ(s->DIMTDEC(), 2);
    EXPECT_EQ(s->DIMTXSTY(), "STANDARD");
    EXPECT_EQ(s->DIMZIN(), 8);
    EXPECT_EQ(s->DIMFIT(), 0);
    EXPECT_EQ(s->DIMLUNIT(), 0);
    EXPECT_EQ(s->DIMUNIT(), 0);
    s->SetDIMFIT(5);
    s->SetDIMASZ(9.0);
    s->FillWithDefault();
    EXPECT_EQ(s->DIMFIT(), 5);
    EXPECT_EQ(s->DIMASZ(), 2.5);
    EXPECT_EQ(s->DimStyle_Name(), "Mine");
}

// The clash is with the "Standard" that New made at index 0. NewDimStyle and Add answer -1,
// NewDimStyleEx answers null, and Create_Or_Find_DimStyle answers the existing entry. None of them
// adds a second one, so the count stays 1.
TEST_F(DimStyles, NamesAreUniqueWithoutRegardToCase) {
    EXPECT_EQ(list().NewDimStyle("standard"), -1);
    EXPECT_EQ(list().NewDimStyleEx("STANDARD"), nullptr);
    EXPECT_EQ(list().Create_Or_Find_DimStyle("STANDARD"), 0);
    EXPECT_EQ(list().Count(), 1);
    TCAD_DimStyle outside("sTaNdArD", nullptr);
    EXPECT_EQ(list().Add(outside), -1);
}

// The table is Standard, Current and Other at 0, 1 and 2. Two refused Delete calls and one refused
// Remove give three 703 reports. An index outside the table is another matter: it gives report 4
// with the index itself as the id, from Delete as well as from Item.
TEST_F(DimStyles, StandardAndCurrentAreNeverDeleted) {
    list().NewDimStyle("Current");
    list().NewDimStyle("Other");
    doc.SetCurrentDimStyle(list().GetDimStyle_ByName("current"));
    // Cleared after the set-up, so that the mark checked below comes from the calls that follow.
    // The list counts as changed even though each deletion was refused.
    list().SetChanged(false);
    EXPECT_FALSE(list().Delete(0));
    EXPECT_FALSE(list().Delete(1));
    // Refused, and still answered with the index found: the style is still there.
    EXPECT_EQ(list().Remove("Standard"), 0);
    EXPECT_EQ(list().IndexOfName("Standard"), 0);
    EXPECT_EQ(list().Count(), 3);
    EXPECT_TRUE(list().Changed());
    EXPECT_EQ(reports, (std::vector<Report>{{703, 0, ""}, {703, 0, ""}, {703, 0, ""}}));
    EXPECT_EQ(list().Remove("OTHER"), 2);
    EXPECT_EQ(list().Count(), 2);
    // The vector is compared whole, so the 703 reports must go before the index errors are
    // checked.
    reports.clear();
    EXPECT_FALSE(list().Delete(7));
    EXPECT_EQ(list().Item(-1), nullptr);
    EXPECT_EQ(reports, (std::vector<Report>{{4, 7, "DimStylelist"}, {4, -1, "DimStylelist"}}));
}

// A, B and C take 0, 1 and 2. Deleting A frees 0, and D gets that instead of 3, so an ID is unique
// only among the styles present and must not be kept past a deletion. Index 0 can be deleted here
// because the protection does not go by position.
TEST_F(DimStyles, FreedIDIsTakenAgain) {
    list().Clear(false);
    list().NewDimStyle("A");
    list().NewDimStyle("B");
    list().NewDimStyle("C");
    ASSERT_TRUE(list().Delete(0));
    EXPECT_EQ(list().GetDimStyle_ByName("D"), nullptr);
    EXPECT_EQ(list().NewDimStyleEx("D")->DimStyle_ID(), 0);
}

// A new style takes the seed as its handle and the seed then counts up in hexadecimal, from 1E to
// 1F. Lookups by handle and by name both ignore case. A style made without a document has no seed
// to draw on, so its handle stays empty and its ID -1.
TEST_F(DimStyles, HandlesComeFromTheDocumentSeed) {
    doc.Globals().Handseed = "1E";
    TCAD_DimStyle* s = list().NewDimStyleEx("A");
    EXPECT_EQ(s->DimStyle_Handle(), "1E");
    EXPECT_EQ(list().GetDimStyle_ByHandle("1e"), s);
    EXPECT_EQ(list().GetDimStyleHandleByName("a"), "1E");
    EXPECT_EQ(list().GetDimStyleNameByID(s->DimStyle_ID()), "A");
    EXPECT_EQ(doc.Globals().Handseed, "1F");
    TCAD_DimStyle free("Free", nullptr);
    EXPECT_EQ(free.DimStyle_Handle(), "");
    EXPECT_EQ(free.DimStyle_ID(), -1);
}

TEST_F(DimStyles, SetterMarksTheListOnlyOnAChange) {
    TCAD_DimStyle* s = list().Item(0);
    list().SetChanged(false);
    // 2.5 is the value the standard style already has, so this assignment must leave the list
    // unmarked.
    s->SetDIMASZ(2.5);
    EXPECT_FALSE(list().Changed());
    s->SetDIMASZ(3.0);
    EXPECT_TRUE(list().Changed());
    EXPECT_TRUE(list().Status_Changed());
}

TEST_F(DimStyles, SaveSize) {
    TCAD_DimStyleList empty(&doc);
    EXPECT_EQ(empty.GetSavesize(), 2);
    list().Clear(false);
    // A two-character seed fixes the length of the handle, which is one of the terms in the sum
    // below.
    doc.Globals().Handseed = "10";
    list().NewDimStyle("Standard");
    // 2 + 232 + "Standard" 8 + handle 2 + four arrow blocks of 2 + "STANDARD" 8
    EXPECT_EQ(list().GetSavesize(), 260);
}

// Saves two styles and loads them into a second document whose own "Standard" is replaced, not
// added to: the count is 2, not 3. The handle comes from the stream and not from the second
// document's seed. The final position check proves that the load reads exactly what was saved,
// which matters when other data follows in the same stream.
TEST_F(DimStyles, StreamRoundTripKeepsNamesHandlesAndVariables) {
    TCAD_DimStyle* a = list().NewDimStyleEx("Metric");
    a->SetDIMASZ(1.75);
    a->SetDIMPOST(" mm");
    a->SetDIMFIT(3);
    a->SetDIMLWE(-3);
    a->SetDimStyleflag(9);
    TMemoryStream stream;
    ASSERT_TRUE(list().SaveTo_MemoryStream(stream));

    TCAD_Document other;
    // Both documents report into the fixture's vector, so one check covers the saving and the
    // loading side.
    other.Callbacks.report = doc.Callbacks.report;
    other.New(true);
    stream.SetPosition(0);
    ASSERT_TRUE(other.DimStyles().LoadFrom_MemoryStream(stream));
    EXPECT_TRUE(reports.empty());
    ASSERT_EQ(other.DimStyles().Count(), 2);
    const TCAD_DimStyle* b = other.DimStyles().Item(1);
    EXPECT_EQ(b->DimStyle_Name(), "Metric");
    EXPECT_EQ(b->DimStyle_Handle(), a->DimStyle_Handle());
    EXPECT_EQ(b->DIMASZ(), 1.75);
    EXPECT_EQ(b->DIMPOST(), " mm");
    EXPECT_EQ(b->DIMFIT(), 3);
    EXPECT_EQ(b->DIMLWE(), -3);
    EXPECT_EQ(b->DimStyleflag(), 0);  // the flag word is not kept by a load
    EXPECT_EQ(b->DimStyle_ID(), 1);
    EXPECT_EQ(other.CurrentDimStyle(), other.DimStyles().Item(0));
    EXPECT_EQ(stream.Position(), stream.Size());
}

// A stream of a list whose items are built by hand.
TMemoryStream StreamOf(TUniversalList& items) {
    TMemoryStream inner;
    EXPECT_TRUE(items.SaveTo_ExternMemoryStream(inner, false, u"", 0));
    inner.SetPosition(0);
    TMemoryStream outer;
    WriteUniStream(outer, &inner);
    // Handed back at the start because callers read from the current position; NaNValue does so
    // without rewinding.
    outer.SetPosition(0);
    return outer;
}

// Property 71 holds the name and property 11 DIMASZ. The items carry 7 and 9 in property 73, yet
// the loaded styles are numbered 0 and 1. A value missing from the stream reads as 0 or empty, not
// as the default a new style would get. The earlier "Standard" is gone, and the first loaded style
// becomes current whatever its name.
TEST_F(DimStyles, LoadedStylesTakeNewIDsAndAbsentValuesAreZero) {
    TUniversalList items;
    TUniversalObject* first = items.NewItem(0, 0, 0, "");
    SetShortProp_Text(first, "Seven", 71);
    SetShortProp_LongInt(first, 7, 73);
    SetShortProp_Double(first, 4.0, 11);
    TUniversalObject* second = items.NewItem(0, 0, 0, "");
    SetShortProp_Text(second, "Nine", 71);
    SetShortProp_LongInt(second, 9, 73);
    TUniversalObject* repeated = items.NewItem(0, 0, 0, "");
    SetShortProp_Text(repeated, "NINE", 71);
    TMemoryStream stream = StreamOf(items);
    ASSERT_TRUE(list().LoadFrom_MemoryStream(stream));
    ASSERT_EQ(list().Count(), 2);  // the repeated name is dropped
    EXPECT_EQ(list().Item(0)->DimStyle_ID(), 0);
    EXPECT_EQ(list().Item(1)->DimStyle_ID(), 1);
    EXPECT_EQ(list().Item(0)->DIMASZ(), 4.0);
    EXPECT_EQ(list().Item(1)->DIMASZ(), 0.0);  // not 2.5
    EXPECT_EQ(list().Item(1)->DIMTXSTY(), "");
    EXPECT_EQ(doc.CurrentDimStyle(), list().Item(0));
}

// A well-formed list without items is no error: the load succeeds and reports nothing. The old
// styles still go, and a "Standard" takes their place so that there is a current style.
TEST_F(DimStyles, EmptyStoredListGivesTheStandardStyle) {
    TUniversalList items;
    TMemoryStream stream = StreamOf(items);
    list().NewDimStyle("Gone");
    ASSERT_TRUE(list().LoadFrom_MemoryStream(stream));
    ASSERT_EQ(list().Count(), 1);
    EXPECT_EQ(list().Item(0)->DimStyle_Name(), "Standard");
    EXPECT_EQ(doc.CurrentDimStyle(), list().Item(0));
    EXPECT_TRUE(reports.empty());
}

// In the tree node, byte property 1 is the priority and stream property 16 holds the bytes that
// SaveTo_MemoryStream wrote. Updating from the same node replaces the styles, so the count stays
// 2. A node without the stream fails both calls, with 1211 from NewFromUniList and 1302 from
// UpdateWithUniList.
TEST_F(DimStyles, TreeNodeCarriesPriorityAndStream) {
    list().NewDimStyle("FromNode");
    TMemoryStream stored;
    ASSERT_TRUE(list().SaveTo_MemoryStream(stored));
    TUniversalList nodes;
    TUniversalObject* node = nodes.NewItem(-10, 0, 0, "dimstyles");
    SetShortProp_Byte(node, 5, 1);
    auto* prop = static_cast<TPr_Stream_Short*>(GetOrCreateShortProperty(node, pkStream, 16));
    ASSERT_NE(prop, nullptr);
    prop->SetValue_Stream(&stored);

    TCAD_Document other;
    other.Callbacks.report = doc.Callbacks.report;
    other.New(true);
    ASSERT_TRUE(other.DimStyles().NewFromUniList(*node));
    EXPECT_EQ(other.DimStyles().Priority(), 5);
    EXPECT_EQ(other.DimStyles().Count(), 2);
    EXPECT_NE(other.DimStyles().GetDimStyle_ByName("fromnode"), nullptr);
    EXPECT_FALSE(other.DimStyles().Changed());
    ASSERT_TRUE(other.DimStyles().UpdateWithUniList(*node));
    EXPECT_EQ(other.DimStyles().Count(), 2);
    EXPECT_TRUE(reports.empty());

    TUniversalObject* bare = nodes.NewItem(-10, 0, 0, "nostream");
    SetShortProp_Byte(bare, 2, 1);
    EXPECT_FALSE(other.DimStyles().NewFromUniList(*bare));
    EXPECT_FALSE(other.DimStyles().UpdateWithUniList(*bare));
    EXPECT_EQ(reports, (std::vector<Report>{{1211, 0, ""}, {1302, 0, ""}}));
    EXPECT_EQ(other.DimStyles().Count(), 1);  // the clear of the new node left "Standard"
    EXPECT_EQ(other.CurrentDimStyle(), other.DimStyles().Item(0));
}

// Damaged streams: every one fails the load, reports 402 and leaves the standard table.
struct DamageCase {
    const char* name;
    // Receives the intact bytes and returns the damaged ones; some cases ignore the input and
    // build their own. As a plain function pointer it accepts only lambdas without captures.
    std::vector<uint8_t> (*make)(const std::vector<uint8_t>& good);
};

// Adds the parameter through WithParamInterface because DimStyles is already a gtest Test;
// TestWithParam would bring in a second Test base.
class DamagedStream : public DimStyles, public ::testing::WithParamInterface<DamageCase> {};

std::vector<uint8_t> GoodBytes() {
    TCAD_Document d;
    d.New(true);
    d.DimStyles().NewDimStyle("Second");
    TMemoryStream s;
    d.DimStyles().SaveTo_MemoryStream(s);
    std::vector<uint8_t> bytes(s.Size());
    // Saving leaves the position behind the last byte, so the read needs a rewind.
    s.SetPosition(0);
    s.Read(bytes.data(), bytes.size());
    return bytes;
}

TEST_P(DamagedStream, FailsRestoresStandardAndReports) {
    const std::vector<uint8_t> bytes = GetParam().make(GoodBytes());
    // An additional style in the table shows that a failed load does not keep the old contents:
    // only "Standard" is left afterwards.
    list().NewDimStyle("Before");
    TMemoryStream stream(bytes);
    EXPECT_FALSE(list().LoadFrom_MemoryStream(stream));
    EXPECT_EQ(reports, (std::vector<Report>{{402, 0, "dimstylelist"}}));
    ASSERT_EQ(list().Count(), 1);
    EXPECT_EQ(list().Item(0)->DimStyle_Name(), "Standard");
    EXPECT_EQ(doc.CurrentDimStyle(), list().Item(0));
}

// The structure of this stream is sound and only one value is wrong, so the load has to check the
// numbers themselves as well as the lengths.
std::vector<uint8_t> NaNValue(const std::vector<uint8_t>&) {
    TUniversalList items;
    TUniversalObject* uo = items.NewItem(0, 0, 0, "");
    SetShortProp_Text(uo, "Bad", 71);
    SetShortProp_Double(uo, std::numeric_limits<double>::quiet_NaN(), 45);
    TMemoryStream s = StreamOf(items);
    std::vector<uint8_t> b(s.Size());
    s.Read(b.data(), b.size());
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStream,
    ::testing::Values(
        DamageCase{"no_bytes", [](const std::vector<uint8_t>&) { return std::vector<uint8_t>{}; }},
        DamageCase{"count_only", [](const std::vector<uint8_t>& g) { return std::vector<uint8_t>(g.begin(), g.begin() + 4); }},
        DamageCase{"count_beyond_the_bytes",
                   [](const std::vector<uint8_t>& g) {
                       std::vector<uint8_t> b = g;
                       // The first four bytes are the length, lowest byte first. With 0x7f on top
                       // it claims at least 2,130,706,432 bytes, which is still positive as a
                       // signed 32-bit number.
                       b[3] = 0x7f;
                       return b;
                   }},
        DamageCase{"cut_in_half",
                   [](const std::vector<uint8_t>& g) {
                       std::vector<uint8_t> b(g.begin(), g.begin() + static_cast<long>(g.size() / 2));
                       // The length is rewritten to match the shortened bytes, so that the cut is
                       // met inside the list and not already at the prefix. For example, 1,000
                       // bytes become 500 and the prefix 496, stored as F0 01 00 00.
                       const uint32_t n = static_cast<uint32_t>(b.size() - 4);
                       for (int i = 0; i < 4; ++i) b[static_cast<size_t>(i)] = static_cast<uint8_t>(n >> (8 * i));
                       return b;
                   }},
        DamageCase{"no_stream_marker", [](const std::vector<uint8_t>&) { return std::vector<uint8_t>{0xff, 0xff, 0xff, 0xff}; }},
        DamageCase{"garbage_inside",
                   [](const std::vector<uint8_t>& g) {
                       std::vector<uint8_t> b = g;
                       // Starts at 4 to keep the length valid. The pattern is the same at every
                       // run: A1 at index 4, A0 at index 5.
                       for (size_t i = 4; i < b.size(); ++i) b[i] = static_cast<uint8_t>(0xA5 ^ i);
                       return b;
                   }},
        DamageCase{"not_a_number_value", NaNValue}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace cad_dim_styles_test
