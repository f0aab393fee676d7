/*
 * Pins down the vertex list's stream layout, its editing operations and the UTF-16 string format
 * that vertex handles use. The stream tests write into a memory stream, set the position back to 0
 * and read again, comparing both raw bytes and restored fields. Damaged input is built by cutting
 * off the last byte or by writing a header by hand, and the target list must then keep exactly
 * what it held before.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "MemoryStream.h"
#include "StreamString.h"
#include "VertexList.h"

namespace vertex_list_test {

namespace {

// Gives the fields non-zero values, so that one dropped on the way through a stream comes back as
// 0 and is noticed. 2147483647 needs all 31 value bits of a 32-bit flag.
TQZVertex FullVertex() {
    TQZVertex v;
    v.FP = {1.5, -2, 3};
    v.FHandle = "A\xC3\x84";  // "AÄ": two UTF-16 units
    v.FStartwidth = 0.25;
    v.FEndwidth = 0.5;
    v.FBulge = -1;
    v.FTangente = 2.5;
    v.FExtrusion = {0, 1, 0};
    v.FFlag70 = 1;
    v.FFlag71 = -2;
    v.FFlag72 = 3;
    v.FFlag73 = 2147483647;
    v.FFlag74 = 9;
    return v;
}

TEST(VertexList, NewItemHasUpExtrusionPlainVertexHasNone) {
    TVertexList list;
    const TQZVertex* v = list.NewItem();
    EXPECT_EQ(1.0, v->FExtrusion.z);
    EXPECT_EQ(0.0, TQZVertex().FExtrusion.z);
    EXPECT_EQ(nullptr, list.Items(1));
}

TEST(VertexList, StreamRoundTripKeepsAllButFlag74) {
    TVertexList list;
    list.NewItem()->assign(FullVertex());
    list.AddPoint({7, 8, 9}, 0.5);
    TMemoryStream stream;
    list.SaveTo_MemoryStream(stream);
    // Kind byte, count, then per vertex 100 bytes plus two per handle character.
    ASSERT_EQ(5u + (100u + 4u) + 100u, stream.Size());
    // The kind byte comes first, so the count starts at offset 1; memcpy reads it from there
    // without needing an aligned address.
    EXPECT_EQ(95, stream.Memory()[0]);
    int32_t count = 0;
    std::memcpy(&count, stream.Memory() + 1, 4);
    EXPECT_EQ(2, count);

    TVertexList loaded;
    loaded.AddPoint({0, 0, 0}, 0);  // loading appends
    stream.SetPosition(0);
    ASSERT_TRUE(loaded.LoadFrom_MemoryStream(stream));
    ASSERT_EQ(3, loaded.Count());
    // Index 0 is the point added before loading, so the first loaded vertex is at 1 and the second
    // at 2.
    const TQZVertex& v = *loaded.Items(1);
    const TQZVertex expected = FullVertex();
    EXPECT_EQ(expected.FP.x, v.FP.x);
    EXPECT_EQ(expected.FHandle, v.FHandle);
    EXPECT_EQ(expected.FStartwidth, v.FStartwidth);
    EXPECT_EQ(expected.FEndwidth, v.FEndwidth);
    EXPECT_EQ(expected.FBulge, v.FBulge);
    EXPECT_EQ(expected.FTangente, v.FTangente);
    EXPECT_EQ(expected.FExtrusion.y, v.FExtrusion.y);
    EXPECT_EQ(expected.FFlag71, v.FFlag71);
    EXPECT_EQ(expected.FFlag73, v.FFlag73);
    EXPECT_EQ(0, v.FFlag74);
    EXPECT_EQ(0.5, loaded.Items(2)->FBulge);
}

TEST(VertexList, BadStreamsLeaveTheListUnchanged) {
    TVertexList source;
    source.AddPoint({1, 2, 3}, 0);
    source.AddPoint({4, 5, 6}, 0);
    TMemoryStream full;
    source.SaveTo_MemoryStream(full);

    // The cut falls in the second vertex, so the first one is still complete in the stream. The
    // count of 1 shows that it is not kept either: a load succeeds or fails as a whole.
    TMemoryStream cut(std::vector<uint8_t>(full.Bytes().begin(), full.Bytes().end() - 1));
    TVertexList list;
    list.AddPoint({9, 9, 9}, 0);
    EXPECT_FALSE(list.LoadFrom_MemoryStream(cut));
    EXPECT_EQ(1, list.Count());

    TMemoryStream huge;
    huge.WriteValue<uint8_t>(95);
    // The header promises two billion vertices and no data follows, so the load must fail without
    // trusting the count.
    huge.WriteValue<int32_t>(2000000000);
    huge.SetPosition(0);
    EXPECT_FALSE(list.LoadFrom_MemoryStream(huge));
    EXPECT_EQ(1, list.Count());

    TMemoryStream none;
    none.WriteValue<uint8_t>(95);
    none.WriteValue<int32_t>(-5);
    none.SetPosition(0);
    EXPECT_TRUE(list.LoadFrom_MemoryStream(none));  // a count of 0 or less reads nothing more
    EXPECT_EQ(1, list.Count());
}

// The three UTF-8 bytes become two UTF-16 units: 4 bytes of count plus 2 * 2 bytes of text. Byte 4
// is 0xC4, the low byte of U+00C4, as units are stored low byte first.
TEST(StreamString, CountOfUtf16UnitsThenTheUnits) {
    TMemoryStream stream;
    CADUtilities::WriteStreamString(stream, "\xC3\x84x");  // "Äx"
    ASSERT_EQ(4u + 4u, stream.Size());
    EXPECT_EQ(2, stream.Memory()[0]);
    EXPECT_EQ(0xC4, stream.Memory()[4]);
    stream.SetPosition(0);
    std::string text;
    EXPECT_TRUE(CADUtilities::ReadStreamString(stream, text));
    EXPECT_EQ("\xC3\x84x", text);
    TMemoryStream cut(std::vector<uint8_t>(stream.Bytes().begin(), stream.Bytes().end() - 1));
    // text still holds the result of the first read here, so the empty string afterwards shows
    // that a failed read clears it.
    EXPECT_FALSE(CADUtilities::ReadStreamString(cut, text));
    EXPECT_EQ("", text);
}

TEST(VertexList, SaveSizeEstimate) {
    TVertexList list;
    EXPECT_EQ(5, list.GetSaveSize());
    list.NewItem()->FHandle = "AB";
    list.NewItem();
    EXPECT_EQ(5 + 2 * 86, list.GetSaveSize());  // every vertex counted like the first
}

TEST(VertexList, RotateTurnsCounterClockwiseByTheAngle) {
    TVertexList list;
    list.AddPoint({1, 0, 5}, 0);
    list.Rotate(90);
    // The cosine of 90 degrees does not come out as exactly 0 in floating point, hence the
    // tolerance for x and y. z takes no part in the turn and is compared exactly.
    EXPECT_NEAR(0.0, list.Items(0)->FP.x, 1e-15);
    EXPECT_NEAR(1.0, list.Items(0)->FP.y, 1e-15);
    EXPECT_EQ(5.0, list.Items(0)->FP.z);
}

TEST(VertexList, InsertAssignAndLists) {
    TVertexList list;
    list.AddPoint({1, 0, 0}, 0.1);
    auto v = std::make_unique<TQZVertex>();
    v->FBulge = 0.7;
    // With one vertex in the list, 0 and 1 are valid places to insert and 2 is past the end.
    EXPECT_FALSE(list.Insert(2, std::move(v)));
    ASSERT_NE(nullptr, v);  // refused: the caller keeps it
    EXPECT_TRUE(list.Insert(0, std::move(v)));
    EXPECT_EQ((TBulgelist{0.7, 0.1}), list.ToBulgeList());
    EXPECT_EQ(1.0, list.ToPointList()[1].x);
    TVertexList copy;
    copy.Assign(&list);
    list.Items(0)->FBulge = 0;  // copies, not shared vertices
    EXPECT_EQ(0.7, copy.Items(0)->FBulge);
    copy.Assign(nullptr);
    EXPECT_EQ(0, copy.Count());
}

}  // namespace

}  // namespace vertex_list_test
