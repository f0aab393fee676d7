// Records and behaviour of the compound property kinds: picture, stream, multi-list, choice,
// graphic link and error report.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ByteBuilder.h"
#include "CompoundRecords.h"
#include "MessageCollector.h"
#include "PropertyKinds.h"
#include "PropertyKindsCompound.h"
#include "PropertyKindsLinks.h"
#include "PropertyKindsTable.h"
#include "PropertyLists.h"
#include "UniversalList.h"

namespace property_kinds_compound_test {

namespace {

// Flags byte that ShortFrame and LongFrame store by default. The hand-written short records of
// versions 8 to 10 store 0 instead, which lets the choice case see that loading alone does not
// mark a property as changed.
constexpr uint8_t kNewAndChanged = 0x09;

// Writes the front of a short record and returns the builder, so the caller appends the value of
// the kind directly. The layout has no version switch: its four-byte status does not fit versions
// up to 10, so short cases of those versions spell out their front by hand.
ByteBuilder& ShortFrame(ByteBuilder& b, uint8_t kind, int32_t id, uint8_t flags = kNewAndChanged) {
    return b.U8(11).U8(kind).I32(id).U8(flags).U8(0).F64(36526.0).I16(0).I32(0).U8(0);
}

// Writes the front of a long record up to its end byte 8; the value of the kind follows. The
// version must be the one the record is later loaded with, because it decides the layout: apart
// from the name, version 17 has 13 bytes (4 + 1 + 8) where version 10 has a single status byte.
ByteBuilder& LongFrame(ByteBuilder& b, uint8_t kind, int32_t id, const std::string& name, int version = 17) {
    b.U8(7).U8(kind).I32(id).U8(kNewAndChanged).U8(0).F64(36526.0).I16(0);
    if (version >= 11) {
        b.I32(0);
    } else {
        b.U8(0);  // PropStatus is one byte up to version 10
    }
    if (version >= 15) b.U8(0);  // no source-value table
    b.I16(0).Str(name, version).I32(0).I32(0);
    if (version >= 11) b.I32(0).I32(0);
    return b.U8(8);
}

// Appends a tagged integer list: tag 21, the count, then the values. The count comes from the
// vector, so the two cannot disagree; {5} gives tag 21, count 1, value 5.
ByteBuilder& IntList(ByteBuilder& b, std::vector<int32_t> values) {
    b.U8(21).I32(static_cast<int32_t>(values.size()));
    for (int32_t v : values) b.I32(v);
    return b;
}

// One record as the body of a list record (count, record, closing byte).
std::vector<uint8_t> ListBody(const std::vector<uint8_t>& record, bool shortList) {
    ByteBuilder b;
    // The closing byte differs by list form, 10 for the short list and 6 for the long one, so
    // shortList must match the list class that reads the body.
    b.I32(1).Raw(record).U8(shortList ? 10 : 6);
    return b.bytes;
}

// Holds both list forms, of which Load fills one. The item pointer comes out of that list, so use
// it only while this object lives.
struct Loaded {
    TPropertyList longList{nullptr};
    TPropertyList_Short shortList{nullptr};
    bool ok = false;
    TCustomPropertyObject* item = nullptr;
};

// Fills the caller's object instead of returning one, as item refers to a list inside it. The item
// stays null after a failed load and also when the list does not hold exactly one property, so a
// caller has to check ok and item separately.
void Load(Loaded& l, const std::vector<uint8_t>& record, bool shortList, int version) {
    TMemoryStream stream(ListBody(record, shortList));
    l.ok = shortList ? l.shortList.LoadFrom_MemoryStream(stream, version)
                     : l.longList.LoadFrom_MemoryStream(stream, version);
    if (!l.ok) return;
    if (shortList && l.shortList.Count() == 1) l.item = l.shortList.GetItem(0);
    if (!shortList && l.longList.Count() == 1) l.item = l.longList.GetItem(0);
}

// Saves the property alone, without the count and closing byte of a list, so the result compares
// directly with RecordCase::record and not with ListBody.
std::vector<uint8_t> Written(const TCustomPropertyObject& p, int version = 17) {
    TMemoryStream out;
    p.SaveTo_MemoryStream(out, version);
    return ToByteVector(out.Bytes());
}

template <typename T>
T& As(TCustomPropertyObject* p) {
    // The cast also tells the short class of a kind from its long one, so a record loaded into the
    // wrong form shows up here. EXPECT_NE is used because ASSERT_NE returns without a value and
    // cannot stand in a function that returns a reference.
    auto* typed = dynamic_cast<T*>(p);
    EXPECT_NE(typed, nullptr);
    return *typed;
}

// ---- stored records: read them, check the values, and (for version 17) write the same bytes

struct RecordCase {
    std::string name;
    bool shortList;
    int version;
    // Front and value of one property, without the list's count and closing byte; Load and the
    // truncation test add what surrounds it.
    std::vector<uint8_t> record;
    // Runs on the loaded property before it is written back. A failing ASSERT inside leaves only
    // this function, so the test body still goes on to the byte comparison.
    std::function<void(TCustomPropertyObject*)> check;
    // Set only for version 17 rows, since Written saves as version 17 unless told otherwise. Two
    // rows of that version are also excluded because their value is dropped on reading: the
    // picture with format byte 10 and the short stream of size 0.
    bool writesSameBytes;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of dumping the
// raw bytes of the struct.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

// Turns a chain of builder calls into a plain byte vector, so that each record can be written in
// place inside the braced table below.
std::vector<uint8_t> Rec(const std::function<void(ByteBuilder&)>& build) {
    ByteBuilder b;
    build(b);
    return b.bytes;
}

std::vector<RecordCase> RecordCases() {
    return {
        {"image without picture writes only FF FF FF FF", true, 17,
         Rec([](ByteBuilder& b) { ShortFrame(b, pkImage, 4).I32(-1); }),
         [](TCustomPropertyObject* p) { EXPECT_EQ(As<TPr_Image_Short>(p).Value_Image(), nullptr); }, true},
        {"jpeg picture keeps its bytes and format", true, 17,
         Rec([](ByteBuilder& b) { ShortFrame(b, pkImage, 4).I32(3).U8(0xFF).U8(0xD8).U8(0xFF).U8(gfJpeg); }),
         [](TCustomPropertyObject* p) {
             // The stored length 3 counts the picture bytes only; the format byte follows them and
             // is not part of Bytes.
             const TUniPicture* picture = As<TPr_Image_Short>(p).Value_Image();
             ASSERT_NE(picture, nullptr);
             EXPECT_EQ(picture->GraphicFormat, gfJpeg);
             EXPECT_EQ(picture->Bytes, (std::vector<uint8_t>{0xFF, 0xD8, 0xFF}));
         },
         true},
        {"format byte 10 reads as no picture", true, 17,
         Rec([](ByteBuilder& b) { ShortFrame(b, pkImage, 4).I32(2).U8(1).U8(2).U8(gfOther); }),
         [](TCustomPropertyObject* p) { EXPECT_EQ(As<TPr_Image_Short>(p).Value_Image(), nullptr); }, false},
        {"long image of version 10 has the default maximum size", false, 10,
         Rec([](ByteBuilder& b) { LongFrame(b, pkImage, 4, "I", 10).I32(-1).I32(7); }),
         [](TCustomPropertyObject* p) {
             // The record ends after the format 7, so width and height can only come from the
             // defaults 35 and 45. The version 17 row below adds two 16-bit values for them.
             auto& image = As<TPr_Image>(p);
             EXPECT_EQ(image.FormatDef(), 7);
             EXPECT_EQ(image.MaxWidth(), 35);
             EXPECT_EQ(image.MaxHeight(), 45);
         },
         false},
        {"long image of version 17 with its own maximum size", false, 17,
         Rec([](ByteBuilder& b) { LongFrame(b, pkImage, 4, "I").I32(-1).I32(7).U16(100).U16(200); }),
         [](TCustomPropertyObject* p) {
             EXPECT_EQ(As<TPr_Image>(p).MaxWidth(), 100);
             EXPECT_EQ(As<TPr_Image>(p).MaxHeight(), 200);
         },
         true},
        {"long stream of size 0 is an empty stream", false, 17,
         Rec([](ByteBuilder& b) { LongFrame(b, pkStream, 4, "S").I32(0); }),
         [](TCustomPropertyObject* p) {
             // Size 0 means different things in the two forms: the long record gives a stream that
             // exists and is empty, the short record in the next row gives a null pointer.
             ASSERT_NE(As<TPr_Stream>(p).Value_Stream(), nullptr);
             EXPECT_EQ(As<TPr_Stream>(p).Value_Stream()->Size(), 0u);
         },
         true},
        {"short stream of size 0 is no stream", true, 17,
         Rec([](ByteBuilder& b) { ShortFrame(b, pkStream, 4).I32(0); }),
         [](TCustomPropertyObject* p) { EXPECT_EQ(As<TPr_Stream_Short>(p).Value_Stream(), nullptr); }, false},
        {"short stream with bytes", true, 17,
         Rec([](ByteBuilder& b) { ShortFrame(b, pkStream, 4).I32(2).U8(0xAB).U8(0xCD); }),
         [](TCustomPropertyObject* p) {
             EXPECT_EQ(As<TPr_Stream_Short>(p).Value_Stream()->Bytes(), (std::vector<uint8_t>{0xAB, 0xCD}));
         },
         true},
        {"choice of version 10 holds one id", true, 10, Rec([](ByteBuilder& b) {
             // The status before the value is a single byte here, and the value is a bare id
             // without list tag or count. The reader has to turn that 7 into a list with one
             // entry.
             b.U8(11).U8(pkChoose).I32(4).U8(0).U8(0).F64(36526.0).I16(0).U8(0).I32(7);
         }),
         [](TCustomPropertyObject* p) {
             EXPECT_EQ(As<TPr_Choose_Short>(p).ValueIDList().Values(), std::vector<int32_t>{7});
             EXPECT_FALSE(p->Status_Changed());  // reading is not an edit
         },
         false},
        {"long choice with object id and default list", false, 17, Rec([](ByteBuilder& b) {
             // The inner chain is evaluated first as the argument, so the object id 55 lands
             // before the list: front, 55, tag 21, count 2, -1, -2.
             IntList(LongFrame(b, pkChoose, 4, "C").I32(55), {-1, -2});
         }),
         [](TCustomPropertyObject* p) {
             EXPECT_EQ(As<TPr_Choose>(p).ChooseObjectID(), 55);
             // The default value is the first entry of the list, -1 of {-1, -2}.
             EXPECT_EQ(As<TPr_Choose>(p).DefaultValueID(), -1);
         },
         true},
        {"graphic link of version 8 has no page id", true, 8, Rec([](ByteBuilder& b) {
             b.U8(11).U8(pkGraphicLink).I32(4).U8(0).U8(0).F64(36526.0).I16(0).U8(0);
             b.I32(31).I32(9).U8(2).U8(3);  // construction, drawing, priority, type
         }),
         [](TCustomPropertyObject* p) {
             // A reader that expected a page id here would take the priority 2 and type 3 as its
             // first bytes and run out of data, so the zero page id shows that the version was
             // respected.
             auto& link = As<TPr_GraphicLink_Short>(p);
             EXPECT_EQ(link.ConstructionIDList().Values(), std::vector<int32_t>{31});
             EXPECT_EQ(link.ZeichnungsID(), 9);
             EXPECT_EQ(link.LinkPropertyPageID(), 0);
             EXPECT_EQ(link.Priority(), 2);
             EXPECT_EQ(link.GraphicTyp(), 3);
         },
         false},
        {"graphic link of version 9 reads the page id", true, 9, Rec([](ByteBuilder& b) {
             b.U8(11).U8(pkGraphicLink).I32(4).U8(0).U8(0).F64(36526.0).I16(0).U8(0);
             // The page id 77 sits between the drawing and the priority; it is the only difference
             // from the version 8 value above.
             b.I32(31).I32(9).I32(77).U8(2).U8(3);
         }),
         [](TCustomPropertyObject* p) { EXPECT_EQ(As<TPr_GraphicLink_Short>(p).LinkPropertyPageID(), 77); },
         false},
        {"graphic link of version 17", false, 17, Rec([](ByteBuilder& b) {
             // In this version the construction ids have moved from the front of the value to a
             // tagged list at its end, which allows more than one.
             LongFrame(b, pkGraphicLink, 4, "").I32(9).I32(77).U8(2).U8(3).U8(4).I32(-5).U8(6);
             IntList(b, {31, 32});
         }),
         [](TCustomPropertyObject* p) {
             auto& link = As<TPr_GraphicLink>(p);
             EXPECT_EQ(link.ZeichnungsPriority(), 4);
             EXPECT_EQ(link.PrefValue1(), -5);
             EXPECT_EQ(link.GraphicStatus_AsByte(), 6);
             // With several constructions stored, the single-id getter gives the first, 31 of {31,
             // 32}.
             EXPECT_EQ(link.ConstructionID(), 31);
         },
         true},
        {"error report", false, 17, Rec([](ByteBuilder& b) {
             // The front carries 999 and "Fehler", the identity that an error property has in any
             // case, so that writing it back can give the same bytes.
             LongFrame(b, pkError, 999, "Fehler")
                 .I32(12)
                 .U8(2)
                 .Str("calc")
                 .U8(3)
                 .I32(4)
                 .Str("kurz")
                 .Str("lang");
         }),
         [](TCustomPropertyObject* p) {
             auto& e = As<TPr_Error>(p);
             EXPECT_EQ(e.FehlerNummer, 12);
             EXPECT_EQ(e.Sender, "calc");
             EXPECT_EQ(e.FehlerObjektIndex, 4);
             EXPECT_EQ(e.GetValueAsString(), "kurz");
             EXPECT_EQ(e.FehlermeldungErweitert, "lang");
         },
         true},
        {"multi-list with every list", true, 17, Rec([](ByteBuilder& b) {
             // Each part opens with its own tag and 26 ends the whole. The parts must stand in the
             // order the writer uses, which is not numeric (21, 22, 24, 25, 23), or the write-back
             // comparison fails.
             ShortFrame(b, pkMultilist, 4);
             b.U8(1).F64(36526.0).I16(0).U8(0).I32(0).I32(0).U8(2);  // empty list of objects
             IntList(b, {5});
             b.U8(22).I32(2).U8(0).U8(1).I32(1);  // two columns, one row
             // The row of the two-dimensional list is itself a tagged integer list, with one value
             // for each of the two columns.
             IntList(b, {1, 2});
             b.U8(24).I32(1).F64(2.5);
             b.U8(25).I32(1).U8(0).U8(1).I32(0);
             b.U8(23).I32(1).I32(3).I32(0).F64(0.5);
             b.U8(26);
         }),
         [](TCustomPropertyObject* p) {
             auto& m = As<TPr_MultiList_Short>(p);
             // The list of objects is empty but present, so it must be created and not left null.
             ASSERT_NE(m.Value_UniList(), nullptr);
             EXPECT_EQ(m.Value_IntegerList()->Values(), std::vector<int32_t>{5});
             EXPECT_EQ(m.Value_IntegerList2D()->ColCount(), 2);
             EXPECT_EQ(m.Value_DoubleList()->Count(), 1);
             EXPECT_EQ(m.Value_DoubleList2D()->ColCount(), 1);
             EXPECT_EQ(m.Value_IntegerDoubleList()->Count(), 1);
         },
         true},
    };
}

class CompoundRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(CompoundRecord, ReadsAndWritesBack) {
    const RecordCase& c = GetParam();
    Loaded l;
    Load(l, c.record, c.shortList, c.version);
    ASSERT_TRUE(l.ok);
    ASSERT_NE(l.item, nullptr);
    c.check(l.item);
    if (c.writesSameBytes) {
        EXPECT_EQ(Written(*l.item), c.record);
    }
}

// Every shorter prefix of a record is a damaged stream: a clear failure, never a crash or a
// half-read property.
TEST_P(CompoundRecord, EveryTruncationFailsCleanly) {
    const RecordCase& c = GetParam();
    MessageCollector messages;
    // Starts at 2 so that the list tag and the kind are there. The first case, for example, has 27
    // bytes (23 of front, 4 of value) and is tried with 2 to 26 of them.
    for (size_t keep = 2; keep < c.record.size(); ++keep) {
        std::vector<uint8_t> cut(c.record.begin(), c.record.begin() + static_cast<long>(keep));
        TMemoryStream stream;
        ByteBuilder b;
        // No closing byte is added, unlike in ListBody: it would stand in for a missing byte of
        // the record and blur where the data ends.
        b.I32(1).Raw(cut);
        stream.Assign(b.bytes);
        TPropertyList longList(nullptr);
        TPropertyList_Short shortList(nullptr);
        const bool ok = c.shortList ? shortList.LoadFrom_MemoryStream(stream, c.version)
                                    : longList.LoadFrom_MemoryStream(stream, c.version);
        EXPECT_FALSE(ok) << "kept " << keep;
        // Only one of the two lists was loaded and the other is empty anyway, so the sum checks
        // the right one without another case distinction.
        EXPECT_EQ(longList.Count() + shortList.Count(), 0) << "kept " << keep;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CompoundRecord, ::testing::ValuesIn(RecordCases()), [](const auto& info) {
    std::string n;
    // GoogleTest accepts only letters, digits and underscores in these names. Two case names that
    // differ only in other characters would become equal here and clash.
    for (char ch : info.param.name) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

// ---- behaviour

TEST(CompoundKinds, MultiListWritesInFixedOrderWhateverThePreparation) {
    TPr_MultiList_Short m(nullptr, nullptr, pkMultilist);
    // Prepared in the reverse of the expected order: the doubles come first here, yet tag 21 has
    // to precede tag 24 in the output.
    m.PrepareDoubleList()->NewItem(1.0);
    m.PrepareIntegerList()->NewItem(2);
    const std::vector<uint8_t> bytes = Written(m);
    ByteBuilder tail;
    IntList(tail, {2});
    tail.U8(24).I32(1).F64(1.0).U8(26);
    // Without this check a shorter output would make the iterator below point before the start of
    // the vector.
    ASSERT_GE(bytes.size(), tail.bytes.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - static_cast<long>(tail.bytes.size()), bytes.end()),
              tail.bytes);
}

TEST(CompoundKinds, ErrorPropertyAlwaysHasItsFixedIdentity) {
    TPropertyList list(nullptr);
    TPropertyObject* e = list.NewItem(5, "X", pkError);
    ASSERT_NE(e, nullptr);
    // The requested id 5 and name "X" are both overridden.
    EXPECT_EQ(e->ID(), 999);
    EXPECT_EQ(e->Name(), "Fehler");
}

TEST(CompoundKinds, ShortChoicesCompareByListOrder) {
    TPr_Choose_Short a(nullptr, nullptr, pkChoose), b(nullptr, nullptr, pkChoose),
        c(nullptr, nullptr, pkChoose);
    for (int v : {1, 2}) a.ValueIDList().NewItem(v);
    for (int v : {2, 1}) b.ValueIDList().NewItem(v);
    for (int v : {1, 2}) c.ValueIDList().NewItem(v);
    TPr_Text_Short text(nullptr, nullptr, pkText);
    // The results tell three situations apart: -1 for the same ids in another order, 0 for equal
    // lists, -2 for a property of another kind.
    EXPECT_EQ(a.CompareValue(&b), -1);
    EXPECT_EQ(a.CompareValue(&c), 0);
    EXPECT_EQ(a.CompareValue(&text), -2);
}

TEST(CompoundKinds, ChangeMarksOfGraphicLinkAndChoice) {
    TPr_GraphicLink_Short link(nullptr, nullptr, pkGraphicLink);
    // A new property may already count as changed, so the mark is cleared first; what follows then
    // shows the effect of one setter. The graphic status leaves the mark alone, the construction
    // id sets it.
    link.ResetStatus(false, false);
    link.SetGraphicStatus_AsByte(3);
    EXPECT_FALSE(link.Status_Changed());
    link.SetConstructionID(8);
    EXPECT_TRUE(link.Status_Changed());
    EXPECT_EQ(link.ConstructionID(), 8);

    TPr_Choose choice(1, "C", nullptr);
    choice.ResetStatus(false, false);
    choice.SetDefaultValueID(-4);
    EXPECT_TRUE(choice.Status_Changed());
    EXPECT_EQ(choice.GetChoosedText(nullptr), "");
}

TEST(CompoundKinds, ChoiceTakesTheIdListOfEitherChoiceForm) {
    TPr_Choose definition(1, "C", nullptr);
    // The long form keeps its default in an id list, and that list is what AssignValue takes over,
    // so -3 becomes the value of the short choice.
    definition.SetDefaultValueID(-3);
    TPr_Choose_Short value(&definition, nullptr, pkChoose);
    EXPECT_TRUE(value.AssignValue(&definition));
    EXPECT_EQ(value.ValueID(), -3);
    TPr_Text_Short text(nullptr, nullptr, pkText);
    EXPECT_FALSE(value.AssignValue(&text));
}

TEST(CompoundKinds, StreamAssignMovesOnlyInExtendedMode) {
    for (bool extended : {false, true}) {
        TUniversalList list;
        // The mode belongs to the universal list, which the source reaches through its owner. The
        // target has no owner, so only the source's side can decide between copy and move.
        list.ExtendedStreamAssignMode = extended;
        TUniversalObject* owner = list.NewItem(-1, 0, 1, "O");
        TPropertyList* props = owner->PreparePropertyList();
        auto* source = dynamic_cast<TPr_Stream*>(props->NewItem(1, "S", pkStream));
        TMemoryStream bytes(std::vector<uint8_t>{1, 2, 3});
        source->SetValue_Stream(&bytes);
        TPr_Stream target(1, "T", nullptr);
        target.Assign(source);
        ASSERT_NE(target.Value_Stream(), nullptr);
        EXPECT_EQ(target.Value_Stream()->Bytes(), bytes.Bytes());
        if (extended) {
            // Moving hands the stream over and leaves the source without one; in normal mode both
            // sides end up with separate streams of equal content.
            EXPECT_EQ(source->Value_Stream(), nullptr);
        } else {
            ASSERT_NE(source->Value_Stream(), nullptr);
            EXPECT_NE(source->Value_Stream(), target.Value_Stream());
        }
    }
}

TEST(CompoundKinds, PictureAsStreamRoundTripAndDamage) {
    TPr_Image image(1, "I", nullptr);
    TUniPicture picture;
    picture.GraphicFormat = gfIcon;
    picture.Bytes = {9, 8, 7};
    image.SetValue_Image(&picture);
    TMemoryStream record;
    image.GetValue_ImageAsStream(record);
    TPr_Image_Short copy(&image, nullptr, pkImage);
    // The stream is passed on as written, without rewinding it in between, so the two methods have
    // to agree on the position themselves.
    EXPECT_TRUE(copy.SetValue_ImageAsStream(record));
    ASSERT_NE(copy.Value_Image(), nullptr);
    EXPECT_EQ(copy.Value_Image()->Bytes, picture.Bytes);

    TMemoryStream damaged(std::vector<uint8_t>{50, 0, 0, 0, 1});  // 50 bytes announced, one there
    EXPECT_FALSE(copy.SetValue_ImageAsStream(damaged));
    // The copy held a picture from the round trip above; a failed read must drop it and not leave
    // the old one in place.
    EXPECT_EQ(copy.Value_Image(), nullptr);
}

TEST(CompoundKinds, ValueTexts) {
    EXPECT_EQ(TPr_Image(1, "", nullptr).GetValueAsString(), "Image");
    EXPECT_EQ(TPr_Stream_Short(nullptr, nullptr, pkStream).GetValueAsString(), "Stream");
    EXPECT_EQ(TPr_MultiList(1, "", nullptr).GetValueAsString(), "Multiliste");
    EXPECT_EQ(TPr_Choose_Short(nullptr, nullptr, pkChoose).GetValueAsString(), "Auswahleigenschaft");
    // C3 BC is the UTF-8 form of the umlaut, written as escapes so that the expected bytes do not
    // depend on the encoding of the source file.
    EXPECT_EQ(TPr_GraphicLink(1, "", nullptr).GetValueAsString(), "Grafikverkn\xC3\xBCpfung");
    EXPECT_EQ(TPr_Table(1, "", nullptr).GetValueAsString(), "Tabelle");
}

// A multi-list holding objects whose properties are multi-lists again: reading must stop at the
// nesting limit with a failure instead of exhausting the stack.
std::vector<uint8_t> NestedMultiLists(int depth) {
    ByteBuilder b;
    // Built in a loop, so that even 2000 levels cost the test itself no stack; only the reader
    // recurses.
    for (int i = 0; i < depth; ++i) {
        ShortFrame(b, pkMultilist, 1);
        b.U8(1).F64(36526.0).I16(0).U8(0).I32(0).I32(1);  // a list with one object
        b.U8(3).Str("").I32(-1).U8(0).I32(1).I32(0).I32(0).U16(0).U16(0).F64(36526.0).I16(0).I32(0).I32(0);
        b.I32(0).I32(0).U8(0).U8(0);
        b.U8(9).I32(1);  // the object's short list with the next multi-list
    }
    // Closes each level from the inside out: 10 ends the short list, 4 the object, 2 the list of
    // objects and 26 the multi-list.
    for (int i = 0; i < depth; ++i) b.U8(10).U8(4).U8(2).U8(26);
    return b.bytes;
}

TEST(CompoundKinds, NestingBeyondTheLimitFailsCleanly) {
    MessageCollector messages;
    // One shallow depth that should load, one just beyond the limit, and one far beyond it that
    // would strain the stack if the limit were not enforced while reading.
    for (int depth : {3, kMaxCompoundNesting + 5, 2000}) {
        TPropertyList_Short list(nullptr);
        ByteBuilder body;
        body.I32(1).Raw(NestedMultiLists(depth)).U8(10);
        TMemoryStream stream(body.bytes);
        EXPECT_EQ(list.LoadFrom_MemoryStream(stream, 17), depth <= kMaxCompoundNesting) << depth;
    }
}

}  // namespace

}  // namespace property_kinds_compound_test
