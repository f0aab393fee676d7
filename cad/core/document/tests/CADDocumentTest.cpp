/*
 * Checks what New leaves in a document with and without standard entries, and the order of work
 * before a frame is drawn. The first two tests call New twice on one document, so that leftovers
 * of the first call would show in the second. The frame test watches the font manager through a
 * counting client and a host callback.
 */
#include <gtest/gtest.h>

#include "CADDocument.h"

namespace {

TEST(CADDocument, NewWithStandardEntries) {
    TCAD_Document doc;
    doc.New(false);
    // A changed handle seed and colour index must not survive the next New: the globals' style
    // gets "01" again.
    doc.Globals().Handseed = "55";
    doc.CurrentColIndex = 3;
    doc.New(true);
    EXPECT_EQ(doc.Globals().Dimstyle().DimStyle_Handle(), "01");
    ASSERT_NE(doc.CurrentLayer(), nullptr);
    EXPECT_EQ(doc.CurrentLayer()->Name, "0");
    ASSERT_NE(doc.CurrentStyle(), nullptr);
    EXPECT_EQ(doc.CurrentStyle()->Name, "Standard");
    EXPECT_EQ(doc.CurrentStyle()->ID, 0);
    ASSERT_NE(doc.CurrentDimStyle(), nullptr);
    EXPECT_EQ(doc.CurrentDimStyle()->DimStyle_Name(), "Standard");
    EXPECT_EQ(doc.DimStyles().Count(), 1);
    // Layers and text styles take no handle; the table's standard style takes the next one.
    EXPECT_EQ(doc.CurrentLayer()->Handle, "");
    EXPECT_EQ(doc.CurrentStyle()->Handle, "");
    EXPECT_EQ(doc.CurrentColIndex, 256);
    EXPECT_EQ(doc.Limits().X().Min(), -200);
    EXPECT_EQ(doc.Limits().Z().Max(), 200);
    EXPECT_EQ(doc.DimStyles().UniObjectID(), -10);
    EXPECT_EQ(doc.DimStyles().SecurityValue(), 2147483647);
}

TEST(CADDocument, NewWithoutStandardEntriesLeavesEmptyTables) {
    TCAD_Document doc;
    // Fills the tables first, so that the empty ones below come from clearing.
    doc.New(true);
    doc.New(false);
    EXPECT_EQ(doc.Layers().Count(), 0);
    EXPECT_EQ(doc.Styles().Count(), 0);
    EXPECT_EQ(doc.DimStyles().Count(), 0);
    EXPECT_EQ(doc.CurrentLayer(), nullptr);
    EXPECT_EQ(doc.CurrentStyle(), nullptr);
    EXPECT_EQ(doc.CurrentDimStyle(), nullptr);
}

}  // namespace

namespace {
// Counts how often the font manager tells its client that an entry is gone.
struct TDroppedClient : TGlyphFontClient {
    int dropped = 0;
    void FontEntryDropped(TGlyphFontEntry*) override { ++dropped; }
};
}  // namespace

TEST(CADDocument, BeforeEveryFrameTheFontEntriesAreDroppedThenTheHostIsTold) {
    TCAD_Document doc;
    doc.New(true);
    TRenderContextInfo rci;
    doc.DoBeforeRender(rci, true, true);  // no text yet: nothing to drop, nothing made
    TDroppedClient client;
    doc.GLFontManager().GetFontBase("Arial", {}, 0.0f, &client);
    ASSERT_EQ(doc.GLFontManager().EntryCount(), 1);
    // Starts at -1, so a host callback that never ran cannot pass for a count of 0.
    int entriesSeen = -1;
    doc.OnBeforeRender = [&](TRenderContextInfo&, bool, bool) { entriesSeen = doc.GLFontManager().EntryCount(); };
    doc.DoBeforeRender(rci, true, true);
    EXPECT_EQ(client.dropped, 1);
    EXPECT_EQ(entriesSeen, 0) << "the host's event comes after the clear";
}
