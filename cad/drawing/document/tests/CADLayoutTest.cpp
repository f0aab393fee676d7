/*
 * Tests the layout list of a document and the single layout: lookup by name and handle, removal,
 * change events, the binary record and the copying of whole lists. Most tests share a fixture
 * whose list reports each change to a vector of senders, so a test can check both how often an
 * event came and from which object. The record test saves one layout to a memory stream and reads
 * chosen fields back by byte offset, which ties it to the order and width of the stored fields.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "CADDocument.h"
#include "CADLayout.h"
#include "MemoryStream.h"
#include "UniStreamIO.h"

namespace cad_layout_test {

namespace {

struct CADLayouts : ::testing::Test {
    TCAD_Document doc;
    // Bound to the document's own list, so it must stay declared after doc, which has to be
    // constructed first.
    TCAD_LayoutList& layouts = doc.Layouts();
    std::vector<void*> senders;
    void SetUp() override {
        doc.New(true);
        // Hooked up after New, so that nothing raised while the document is set up ends up in
        // senders.
        layouts.OnChange = [this](void* s) { senders.push_back(s); };
    }
};

TEST_F(CADLayouts, CreateOrFindIgnoresLetterCase) {
    const int first = layouts.Create_Or_Find_Layout("Layout1");
    EXPECT_EQ(layouts.Create_Or_Find_Layout("Layout1"), first);
    EXPECT_EQ(layouts.Create_Or_Find_Layout("LAYOUT1"), first);
    EXPECT_EQ(layouts.Count(), 1);
    EXPECT_EQ(layouts.GetLayout("layout1"), layouts.Item(first));
    EXPECT_EQ(layouts.UniObjectID, -7);
    EXPECT_EQ(layouts.SecurityValue, 2147483647);
}

// Names are found in any letter case, but the list compares handles character by character, so
// "1f" does not find "1F".
TEST_F(CADLayouts, HandlesCompareExactly) {
    TCAD_Layout* layout = layouts.NewItem("A");
    layout->SetLayoutHandle("1F");
    EXPECT_EQ(layouts.IndexOfHandle("1F"), 0);
    EXPECT_EQ(layouts.IndexOfHandle("1f"), -1);
    EXPECT_EQ(layouts.GetLayout_ByHandle("1f"), nullptr);
}

TEST_F(CADLayouts, AddRemoveAndDeleteAnswers) {
    EXPECT_EQ(layouts.Add(nullptr), -1);
    layouts.NewItem("A");
    layouts.NewItem("B");
    EXPECT_EQ(layouts.Remove("missing"), -1);
    EXPECT_EQ(layouts.Count(), 2);
    // A delete that removed answers True (no caller relies on an always-False answer).
    EXPECT_TRUE(layouts.Delete(0));
    // One layout is left after the first delete, so index 1 is now out of range and answers False.
    EXPECT_FALSE(layouts.Delete(1));
    EXPECT_FALSE(layouts.Delete(-1));
    // Remove ignores letter case and answers the index the layout had; "B" moved from 1 to 0 when
    // "A" was deleted.
    EXPECT_EQ(layouts.Remove("b"), 0);
    EXPECT_EQ(layouts.Count(), 0);
}

TEST_F(CADLayouts, ChangesReachTheListWithTheLayoutAsSender) {
    TCAD_Layout* layout = layouts.NewItem("A");
    EXPECT_TRUE(senders.empty());  // creating raises no list event
    layout->SetTabOrder(3);
    layout->SetTabOrder(3);  // the setters do not compare
    EXPECT_EQ(senders, (std::vector<void*>{layout, layout}));
    senders.clear();
    layouts.Clear();
    // Clear reports once with the list itself as sender, not once per layout.
    EXPECT_EQ(senders, (std::vector<void*>{&layouts}));
}

// Whether a paper space names the layout's handle.
struct UsedCase {
    const char* name;
    bool withDocument;
    const char* spaceLayoutHandle;  // null: no paper space at all
    bool used;
};

class LayoutUsed : public ::testing::TestWithParam<UsedCase> {};

TEST_P(LayoutUsed, ByPaperSpaceHandle) {
    const UsedCase& c = GetParam();
    TCAD_Document doc;
    doc.New(true);
    if (c.spaceLayoutHandle)
        doc.PaperSpaces().NewPaperSpace("Sheet")->SetLayoutObjHandle(c.spaceLayoutHandle);
    // The layout stands alone and reaches the paper spaces only through the document given here.
    // With a null document there is nothing to search, and the answer is False even for an equal
    // handle.
    TCAD_Layout layout(c.withDocument ? &doc : nullptr);
    layout.SetLayoutHandle("2a");
    // Unlike the handle lookup of the layout list, this match ignores letter case: "2a" is used by
    // a space that names "2A".
    EXPECT_EQ(layout.IsLayoutUsed(), c.used);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutUsed,
                         ::testing::Values(UsedCase{"no_paper_space", true, nullptr, false},
                                           UsedCase{"other_handle", true, "2B", false},
                                           UsedCase{"same_handle_other_case", true, "2A", true},
                                           UsedCase{"no_document", false, "2a", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CADLayouts, RecordLayoutAndSaveSize) {
    TCAD_Layout* layout = layouts.NewItem("Blatt");
    layout->SetElev(1.5);
    layout->SetTabOrder(-2);
    layout->SetLimMax({420, 297});
    layout->SetUCSYDir({0, 1, 0});
    layout->SetLayoutHandle("1C");
    layout->SetLastActiveVPort("AB");
    int before = 0, after = 0;
    // The counter proves the order of the two events. Run first, this handler raises after to 1
    // and sets before to 101, and the second handler then makes after 2. In the reverse order
    // before would be 102.
    layout->OnBeforeSaveToStream = [&](void*) { before = ++after + 100; };
    layout->OnAfterSaveToStream = [&](void*) { ++after; };
    TMemoryStream s;
    layout->SaveTo_MemoryStream(s, 17);
    EXPECT_EQ(before, 101);
    EXPECT_EQ(after, 2);

    // 1 kind byte, 1 Double, 3 SmallInts, 4 Doubles of the limits and 6 points: 191 bytes, then
    // six strings of 4 bytes count and 2 bytes per character (version 17 stores UTF-16).
    const size_t strings = 6 * 4 + 2 * (0 + 0 + 0 + 2 + 2 + 5);
    // The first three strings are empty and the others have 2, 2 and 5 characters, so the strings
    // take 24 + 18 = 42 bytes and the record 233.
    ASSERT_EQ(s.Size(), 191 + strings);
    s.SetPosition(0);
    uint8_t kind = 0;
    double elev = 0, limMaxX = 0, ucsYDirY = 0;
    int16_t flag = 1, ortho = 1, tab = 0;
    ASSERT_TRUE(s.ReadValue(kind) && s.ReadValue(elev) && s.ReadValue(flag) && s.ReadValue(ortho) &&
                s.ReadValue(tab));
    EXPECT_EQ(kind, 105);
    EXPECT_EQ(elev, 1.5);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(tab, -2);
    // The limits start at 1 + 8 + 3 * 2 = 15; the lower limit takes two Doubles, so the upper
    // limit's x is at 31.
    s.SetPosition(15 + 16);
    ASSERT_TRUE(s.ReadValue(limMaxX));
    EXPECT_EQ(limMaxX, 420);
    // The points start at 15 + 4 * 8 = 47. Five points of 24 bytes come before the y direction,
    // and 8 more bytes skip its x.
    s.SetPosition(47 + 5 * 24 + 8);
    ASSERT_TRUE(s.ReadValue(ucsYDirY));
    EXPECT_EQ(ucsYDirY, 1);
    s.SetPosition(191);
    std::string text[6];
    // The strings have no fixed offsets, so they must be read in order from the first one; a
    // truncated string stops the test here.
    for (auto& t : text) ASSERT_NE(ReadUniString(s, t, 17), kUniStringTruncated);
    EXPECT_EQ(text[3], "AB");
    EXPECT_EQ(text[4], "1C");
    EXPECT_EQ(text[5], "Blatt");

    // The save size is 190 plus one per character, 199 here; it is not the 233 bytes that version
    // 17 writes to the stream.
    EXPECT_EQ(layout->GetSaveSize(), 190 + 5 + 2 + 2);
    layouts.NewItem("B");
    // The list adds 2 to the sum of its layouts: 2 + 199 + 191 = 392.
    EXPECT_EQ(layouts.Savesize(), 2 + 199 + 191);  // "B" counts one character
}

TEST_F(CADLayouts, AssignCopiesLayoutsAndListAttributes) {
    TCAD_LayoutList source(&doc);
    source.SortOrder = 12;
    source.UpdateNr = 3;
    source.SetStatus_Changed(true);
    TCAD_Layout* a = source.NewItem("A");
    a->SetFlag(4);
    a->SetUCSOrthoViewType(2);
    a->SetExtMin({-1, -2, -3});
    a->SetInsPt({5, 6, 7});
    a->SetExtMax({1, 2, 3});
    a->SetUCSOrg({8, 9, 10});
    a->SetUCSXDir({1, 0, 0});
    a->SetLimMin({-5, -6});
    a->SetUCSObjHandle("U1");
    a->SetPaperSpaceBlockHandle("P1");
    a->SetBaseUCSObjHandle("B1");
    source.NewItem("B");
    // This layout must be gone afterwards, since Assign replaces the content of the list and does
    // not append to it.
    layouts.NewItem("old");
    layouts.Assign(source);
    ASSERT_EQ(layouts.Count(), 2);
    const TCAD_Layout* c = layouts.Item(0);
    EXPECT_EQ(c->Name(), "A");
    EXPECT_EQ(c->Flag(), 4);
    EXPECT_EQ(c->UCSOrthoViewType(), 2);
    EXPECT_EQ(c->ExtMin().z, -3);
    EXPECT_EQ(c->InsPt().y, 6);
    EXPECT_EQ(c->ExtMax().x, 1);
    EXPECT_EQ(c->UCSOrg().z, 10);
    EXPECT_EQ(c->UCSXDir().x, 1);
    EXPECT_EQ(c->LimMin().y, -6);
    EXPECT_EQ(c->UCSObjHandle(), "U1");
    EXPECT_EQ(c->PaperSpaceBlockHandle(), "P1");
    EXPECT_EQ(c->BaseUCSObjHandle(), "B1");
    EXPECT_EQ(layouts.Item(1)->Name(), "B");
    EXPECT_EQ(layouts.SortOrder, 12);
    EXPECT_EQ(layouts.UpdateNr, 3);
    EXPECT_TRUE(layouts.Status_Changed());
    // The copies report to this list, not to the source.
    senders.clear();
    layouts.Item(1)->SetElev(2);
    EXPECT_EQ(senders.size(), 1u);
}

}  // namespace

}  // namespace cad_layout_test
