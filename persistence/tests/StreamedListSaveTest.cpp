#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PackedStream.h"
#include "PropertyLists.h"
#include "ShortPropAccess.h"
#include "StreamedListSave.h"
#include "UniversalList.h"

namespace streamed_list_save_test {

namespace {

// Streams the list as its tree stands: objects with children alternately whole and as head and
// tail around their child list streamed in turn.
void Stream(TStreamedListSave& save, const TUniversalList& list) {
    save.BeginList(list, list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        const TUniversalObject& object = *list.GetItem(i);
        if (object.ChildList() != nullptr && i % 2 == 0) {
            save.BeginObject(object);
            Stream(save, *object.ChildList());
            save.EndObject(object);
        } else {
            save.WriteObject(object);
        }
    }
    save.EndList();
}

std::vector<uint8_t> Streamed(const TUniversalList& list, bool packed, int threads) {
    TMemoryStream stream;
    TPackWork work;
    work.threads = threads;
    TStreamedListSave save(stream, packed, work);
    Stream(save, list);
    save.Finish();
    return ToByteVector(stream.Bytes());
}

std::vector<uint8_t> Whole(TUniversalList& list, bool packed) {
    TMemoryStream stream;
    EXPECT_TRUE(list.SaveTo_ExternMemoryStream(stream, packed, u"", 0));
    return ToByteVector(stream.Bytes());
}

void Lines(TUniversalList& list, int count, const std::string& name) {
    for (int i = 0; i < count; ++i) {
        TUniversalObject* o = list.NewItem(i, 0, 0, name);
        for (int p = 1; p <= 6; ++p) SetShortProp_Double(o, i * 0.5 + p, p);
        SetShortProp_Text(o, "Zeile " + std::to_string(i), 7);
    }
}

struct TreeCase {
    const char* name;
    std::function<void(TUniversalList&)> build;
};

class StreamedSave : public ::testing::TestWithParam<TreeCase> {};

// Written one object at a time, a list has the bytes its whole tree saves to: plain and packed,
// with the packing on one thread or beside it, the zero bytes at the end included.
TEST_P(StreamedSave, WritesTheBytesOfTheWholeTreeSave) {
    TUniversalList list;
    GetParam().build(list);
    const std::vector<uint8_t> plain = Whole(list, false);
    const std::vector<uint8_t> packed = Whole(list, true);
    EXPECT_EQ(Streamed(list, false, 1), plain);
    for (int threads : {1, 3}) EXPECT_EQ(Streamed(list, true, threads), packed) << threads << " threads";
}

INSTANTIATE_TEST_SUITE_P(
    StreamedListSave, StreamedSave,
    ::testing::Values(TreeCase{"empty_list", [](TUniversalList&) {}},
                      TreeCase{"one_object_with_values",
                               [](TUniversalList& list) { Lines(list, 1, "Kopf"); }},
                      // A child list that exists but holds nothing is still a record of its own.
                      TreeCase{"empty_child_lists",
                               [](TUniversalList& list) {
                                   for (int i = 0; i < 3; ++i)
                                       list.NewItem(i, 0, 0, "Seite")->PrepareChildList();
                               }},
                      TreeCase{"pages_of_lines_with_runs",
                               [](TUniversalList& list) {
                                   for (int page = 1; page <= 4; ++page) {
                                       TUniversalObject* p = list.NewItem(page, 0, 0, "Page");
                                       SetShortProp_Double(p, 210.0, 1);
                                       Lines(*p->PrepareChildList(), 40, "Text");
                                       Lines(*p->ChildList()->GetItem(0)->PrepareChildList(), 2, "Run");
                                   }
                               }},
                      // Several drains' worth, so that the pack codes while the objects are written; names
                      // taking more bytes than the size reckons with leave no zero bytes at the end.
                      TreeCase{"large_with_long_names",
                               [](TUniversalList& list) {
                                   for (int page = 1; page <= 30; ++page) {
                                       TUniversalObject* p = list.NewItem(page, 0, 0,
                                                                          "Gr\xC3\xB6\xC3\x9F"
                                                                          "e " +
                                                                              std::string(60, 'x'));
                                       Lines(*p->PrepareChildList(), 400, "Zeile \xC3\xA4");
                                   }
                               }}),
    [](const auto& info) { return info.param.name; });

}  // namespace

}  // namespace streamed_list_save_test
