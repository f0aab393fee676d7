/*
 * The tests drive the layer, style and dimension style tables of a CAD document through the
 * document that owns them. The fixture fills a new document with its standard entries and collects
 * the warning numbers the document sends, so a refused deletion shows both in the table and in
 * that vector. The tests cover free IDs, lookups, deletion, clearing and copying. Several also
 * check the document's pointers to its current entries, which have to follow each change of a
 * table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CADDocument.h"

namespace cad_tables_test {

namespace {

class CADTables : public ::testing::Test {
  protected:
    // The callback is set before New, so a warning sent while the standard entries are built would
    // be recorded too. The refusal cases compare the whole vector, so they also prove that this
    // setup sends none.
    CADTables() {
        doc.Callbacks.warn = [this](int id) { warnings.push_back(id); };
        doc.New(true);
    }
    TCAD_Document doc;
    std::vector<int> warnings;
};

TEST_F(CADTables, StandardLayerAndNextFreeID) {
    TCAD_LayerList& layers = doc.Layers();
    ASSERT_EQ(layers.Count(), 1);
    const TCAD_Layer* zero = layers.Item(0);
    EXPECT_EQ(zero->Name, "0");
    EXPECT_EQ(zero->ID, 0);
    EXPECT_EQ(zero->ColIndex, 7);
    EXPECT_TRUE(zero->Visible);
    EXPECT_EQ(zero->LinetypeIndex, 0);
    EXPECT_EQ(zero->Handle, "");
    EXPECT_EQ(doc.CurrentLayer(), zero);
    EXPECT_EQ(layers.NewLayer("A")->ID, 1);
    // This answer comes from a negative range, apart from the local IDs: it is -2 while the table
    // holds the IDs 0 and 1.
    EXPECT_EQ(layers.UniObjectID(), -2);
}

TEST_F(CADTables, FreeIDsFillTheGaps) {
    TCAD_LayerList& layers = doc.Layers();
    layers.NewLayer("one")->ID = 2;  // IDs {0, 2}
    EXPECT_EQ(layers.GetLocalFree_LayerID(), 1);
    TCAD_StyleList& styles = doc.Styles();
    styles.NewStyle("two")->ID = 2;
    EXPECT_EQ(styles.GetLocalFree_StyleID(), 1);
    // NewStyle takes the gap that GetLocalFree_StyleID has just reported, so the third style gets
    // 1 and not 3, one past the highest ID.
    EXPECT_EQ(styles.NewStyle("three")->ID, 1);
}

// Neither table refuses a duplicate name. The two layers "A" sit at indices 1 and 2 behind layer
// "0", and every lookup answers the one at 2.
TEST_F(CADTables, LookupsAreCaseSensitiveAndTheLastMatchWins) {
    TCAD_LayerList& layers = doc.Layers();
    TCAD_Layer* first = layers.NewLayer("A");
    TCAD_Layer* second = layers.NewLayer("A");
    first->Handle = second->Handle = "1F";
    EXPECT_EQ(layers.IndexOfName("A"), 2);
    EXPECT_EQ(layers.GetLayer_ByName("A"), second);
    EXPECT_EQ(layers.GetLayer_ByHandle("1F"), second);
    EXPECT_EQ(layers.IndexOfName("a"), -1);
    EXPECT_EQ(layers.GetLayer_ByID(99), nullptr);
    TCAD_StyleList& styles = doc.Styles();
    styles.NewStyle("Bold");
    TCAD_Style* bold = styles.NewStyle("Bold");
    EXPECT_EQ(styles.GetStyle_ByName("Bold"), bold);
    EXPECT_EQ(styles.IndexOfName("standard"), -1);
}

// Which deletes are refused, and the warning each refusal sends.
struct RefusalCase {
    const char* name;
    bool styles;        // the style table, else the layer table
    bool noCurrent;     // the document has no current entry
    const char* target; // entry to delete
    bool refused;
};

class TableRefusal : public CADTables, public ::testing::WithParamInterface<RefusalCase> {};

// Each run works on three entries: the standard one at index 0, then "Current" and "Other". A
// refusal leaves all three and sends exactly one warning, while an accepted delete leaves two and
// sends none.
TEST_P(TableRefusal, DeleteAndRemove) {
    const RefusalCase& c = GetParam();
    if (c.styles) {
        TCAD_StyleList& t = doc.Styles();
        TCAD_Style* current = t.NewStyle("Current");
        t.NewStyle("Other");
        doc.SetCurrentStyle(c.noCurrent ? nullptr : current);
        const int index = t.IndexOfName(c.target);
        EXPECT_EQ(t.Delete(index), !c.refused);
        EXPECT_EQ(t.Count(), c.refused ? 3 : 2);
        EXPECT_EQ(warnings, c.refused ? std::vector<int>{kTextCanNotDeleteStyle} : std::vector<int>{});
        warnings.clear();
        // Remove answers the index found, whether or not the delete was refused; what is left
        // says which.
        EXPECT_EQ(t.Remove(c.target), c.refused ? index : -1);
        EXPECT_EQ(t.IndexOfName(c.target), c.refused ? index : -1);
    } else {
        TCAD_LayerList& t = doc.Layers();
        TCAD_Layer* current = t.NewLayer("Current");
        t.NewLayer("Other");
        doc.SetCurrentLayer(c.noCurrent ? nullptr : current);
        const int index = t.IndexOfName(c.target);
        // The index is the one found before the deletion, so it comes back even when the layer is
        // gone. Only the lookup and the count below tell the two outcomes apart.
        EXPECT_EQ(t.Remove(c.target), index);
        EXPECT_EQ(t.IndexOfName(c.target), c.refused ? index : -1);
        EXPECT_EQ(t.Count(), c.refused ? 3 : 2);
        EXPECT_EQ(warnings, c.refused ? std::vector<int>{kTextCanNotDeleteLayer} : std::vector<int>{});
    }
}

// The standard entry is refused whether or not there is a current one. "Current" is refused only
// while the document points to it: with no current entry the same delete goes through.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableRefusal,
    ::testing::Values(RefusalCase{"layer_zero", false, false, "0", true},
                      RefusalCase{"current_layer", false, false, "Current", true},
                      RefusalCase{"other_layer", false, false, "Other", false},
                      RefusalCase{"zero_without_current", false, true, "0", true},
                      RefusalCase{"layer_without_current", false, true, "Current", false},
                      RefusalCase{"standard_style", true, false, "Standard", true},
                      RefusalCase{"current_style", true, false, "Current", true},
                      RefusalCase{"other_style", true, false, "Other", false},
                      RefusalCase{"style_without_current", true, true, "Current", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Clear(false) also resets the document's current pointers, which would otherwise refer to freed
// entries. Clear(true) makes the layer at index 0 current again.
TEST_F(CADTables, ClearNeverLeavesTheDocumentPointingToAFreedEntry) {
    doc.Layers().Clear(false);
    doc.Styles().Clear(false);
    doc.DimStyles().Clear(false);
    EXPECT_EQ(doc.CurrentLayer(), nullptr);
    EXPECT_EQ(doc.CurrentStyle(), nullptr);
    EXPECT_EQ(doc.CurrentDimStyle(), nullptr);
    EXPECT_EQ(doc.GetCurrentLayerIndex(), -1);
    doc.Layers().Clear(true);
    EXPECT_EQ(doc.CurrentLayer(), doc.Layers().Item(0));
}

TEST_F(CADTables, LayerAssignPutsTheStandardLayerInFront) {
    TCAD_Document source;
    // New(false) gives a source without a layer "0", so the one found at index 0 after Assign does
    // not come from the source.
    source.New(false);
    TCAD_Layer* walls = source.Layers().NewLayer("Walls");
    walls->ID = 5;
    walls->ColIndex = 3;
    walls->Handle = "AB";
    doc.Layers().Assign(&source.Layers());
    ASSERT_EQ(doc.Layers().Count(), 2);
    EXPECT_EQ(doc.Layers().Item(0)->Name, "0");
    const TCAD_Layer* copy = doc.Layers().Item(1);
    EXPECT_EQ(copy->Name, "Walls");
    EXPECT_EQ(copy->ID, 5);
    EXPECT_EQ(copy->ColIndex, 3);
    EXPECT_EQ(copy->Handle, "");  // handles are not copied
    // A null source empties the table. No standard layer is put in front this time, and the
    // current layer becomes null.
    doc.Layers().Assign(nullptr);
    EXPECT_EQ(doc.Layers().Count(), 0);
    EXPECT_EQ(doc.CurrentLayer(), nullptr);
}

}  // namespace

}  // namespace cad_tables_test
