// Which entities keep a text style or a dimension style in use, asked of the object tree, of the
// block table and of the style itself; and the tables keep a style that is in use when asked to
// delete it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CADBlocks.h"
#include "CADDimension.h"
#include "CADDocument.h"
#include "CADInsert.h"
#include "CADText.h"
#include "UniCADObject.h"

namespace cad_style_use_test {

namespace {

// Where the entity that names the style sits.
enum class Place { Tree, Block, AttributeOfTreeReference, HiddenDeletedTree };

// A new drawing with a construction "c" in a group of its own and one block.
struct StyleDrawing {
    // Owns the construction and the block; the two pointers below are borrowed and stay valid
    // while the document keeps those objects.
    TCAD_Document doc;
    TUniversalCADObject* construction = nullptr;
    TCAD_Block* block = nullptr;

    StyleDrawing() {
        doc.New(true);
        // The construction sits below a floor and a group, so a search of the tree has to go down
        // through nested child lists to find its entities.
        TUniversalCADObject* group = doc.Floors().GetItem(0)->ChildList()->NewGroup("G");
        construction = group->ChildList()->NewConstruction("c");
        // ListAt follows the Entities pointer without a check, so the list has to be there first.
        construction->PrepareEntityList();
        block = doc.Blockliste().NewItem();
        block->SetBlockName("B");
    }
    // Gives the list for a place, but also sets the place up: each call for an attribute adds
    // another block reference, and the hidden case changes the construction. Call it once per
    // entity.
    TCAD_EntityList& ListAt(Place where) {
        switch (where) {
            case Place::Block:
                return block->EntityList();
            case Place::AttributeOfTreeReference: {
                TCAD_EntityList& tree = *construction->Entities();
                // The reference itself goes into the tree, and the attribute will go into the
                // reference's own list. The tree search has to look into that list to find the
                // style.
                auto* ref = static_cast<TInsert_*>(
                    tree.AddEntity(TCAD_EntityFactory::Create(EntityKind::Insert, tree)));
                return ref->EnsureAttribList();
            }
            case Place::HiddenDeletedTree:
                construction->SetVisible(false);
                construction->SetStatus_Deleted(true);
                return *construction->Entities();
            // Leaves the switch for the return below, which gives the construction's list
            // unchanged.
            case Place::Tree:
                break;
        }
        return *construction->Entities();
    }
    // The factory and AddEntity get the same list, so the new entity is created for the list that
    // then owns it.
    TCAD_Entity* Add(Place where, uint8_t kind) {
        TCAD_EntityList& list = ListAt(where);
        return list.AddEntity(TCAD_EntityFactory::Create(kind, list));
    }
};

// ---- text styles ------------------------------------------------------------------------------

struct TextStyleCase {
    const char* name;
    // Decides which of the two searches, tree or blocks, should find the entity.
    Place where;
    uint8_t kind;           // a text kind: the text or one derived from it
    const char* textStyle;  // what the entity names; the style asked about is "Schrift"
    // Expected answers of the tree, the block table and the style. The style must say yes as soon
    // as one of the other two does.
    bool tree, blocks, style;
};

class TextStyleUse : public testing::TestWithParam<TextStyleCase> {};

TEST_P(TextStyleUse, TreeBlocksAndStyleAnswer) {
    const TextStyleCase& c = GetParam();
    StyleDrawing d;
    TCAD_Style* style = d.doc.Styles().NewStyle("Schrift");
    // Multi-line texts, attributes and attribute definitions also pass this cast, being derived
    // from TText_, so one setter serves all the kinds in the table.
    auto* text = dynamic_cast<TText_*>(d.Add(c.where, c.kind));
    ASSERT_NE(text, nullptr);
    // The entity refers to the style by name, not by pointer, so the searches compare strings.
    text->SetTextStyleName(c.textStyle);
    EXPECT_EQ(d.doc.Floors().IsStyleUsed("Schrift"), c.tree);
    EXPECT_EQ(d.doc.Blockliste().IsStyleUsed("Schrift"), c.blocks);
    EXPECT_EQ(style->IsStyleUsed(), c.style);
}

// The cases cover each text kind, both places and the attribute list of a reference. A hidden,
// deleted construction still keeps its style in use. Names are compared exactly: SCHRIFT does not
// keep Schrift.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextStyleUse,
    testing::Values(
        TextStyleCase{"text_in_the_tree", Place::Tree, EntityKind::Text, "Schrift", true, false, true},
        TextStyleCase{"multi_line_text_only_in_a_block", Place::Block, EntityKind::MText, "Schrift", false,
                      true, true},
        TextStyleCase{"attribute_only_in_a_block", Place::Block, EntityKind::Attrib, "Schrift", false, true,
                      true},
        TextStyleCase{"attribute_definition_only_in_a_block", Place::Block, EntityKind::Attdef, "Schrift",
                      false, true, true},
        TextStyleCase{"attribute_of_a_block_reference_in_the_tree", Place::AttributeOfTreeReference,
                      EntityKind::Attrib, "Schrift", true, false, true},
        TextStyleCase{"multi_line_text_in_a_hidden_deleted_construction", Place::HiddenDeletedTree,
                      EntityKind::MText, "Schrift", true, false, true},
        TextStyleCase{"another_style", Place::Tree, EntityKind::Text, "Standard", false, false, false},
        TextStyleCase{"letter_case_differs", Place::Block, EntityKind::MText, "SCHRIFT", false, false,
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextStyleUse, AStyleOutsideATableIsNotInUse) {
    StyleDrawing d;
    static_cast<TText_*>(d.Add(Place::Tree, EntityKind::Text))->SetTextStyleName("Frei");
    // The text above does name Frei, but a style without a table has no document to search, so it
    // answers no.
    const TCAD_Style free("Frei", nullptr);
    EXPECT_FALSE(free.IsStyleUsed());
}

TEST(TextStyleUse, DeleteKeepsAStyleInUseWithTheWarning) {
    StyleDrawing d;
    std::vector<int> warnings;
    // Collects the ids in order, so the test can tell both which warning came and how often.
    d.doc.Callbacks.warn = [&](int id) { warnings.push_back(id); };
    d.doc.Styles().NewStyle("Schrift");
    d.doc.Styles().NewStyle("Frei");
    static_cast<TText_*>(d.Add(Place::Block, EntityKind::MText))->SetTextStyleName("Schrift");

    // The block's multi-line text is the one user of the style: a use outside the object tree must
    // be enough to refuse the delete.
    EXPECT_FALSE(d.doc.Styles().Delete(d.doc.Styles().IndexOfName("Schrift")));
    EXPECT_EQ(warnings, std::vector<int>{kTextCanNotDeleteStyle});
    EXPECT_GE(d.doc.Styles().IndexOfName("Schrift"), 0);
    // Remove answers where it found the style even when the delete is refused; whether it went is
    // the table's (and the use check's) answer.
    const int schrift = d.doc.Styles().IndexOfName("Schrift");
    EXPECT_EQ(d.doc.Styles().Remove("Schrift"), schrift);
    EXPECT_EQ(d.doc.Styles().IndexOfName("Schrift"), schrift);
    EXPECT_TRUE(d.doc.Styles().Item(schrift)->IsStyleUsed());

    // No entity names this style, so it goes, and its index is -1 afterwards.
    EXPECT_TRUE(d.doc.Styles().Delete(d.doc.Styles().IndexOfName("Frei")));
    EXPECT_EQ(d.doc.Styles().IndexOfName("Frei"), -1);
    EXPECT_EQ(warnings.size(), 2u);  // the refused Remove warned once more, the free style not
}

// ---- dimension styles -------------------------------------------------------------------------

struct DimStyleCase {
    const char* name;
    // Standard is already in the table of a new drawing, so the test looks a style up before it
    // creates one.
    const char* styleName;  // the style asked about, created in the table unless "Standard"
    Place where;
    bool dimensionNamesIt;  // else the dimension names the other style's handle
    // As for text styles, except that the style's own answer can be yes while both searches say
    // no; the Standard case shows this.
    bool tree, blocks, style;
};

class DimStyleUse : public testing::TestWithParam<DimStyleCase> {};

TEST_P(DimStyleUse, TreeBlocksAndStyleAnswer) {
    const DimStyleCase& c = GetParam();
    StyleDrawing d;
    TCAD_DimStyleList& table = d.doc.DimStyles();
    TCAD_DimStyle* style = table.GetDimStyle_ByName(c.styleName);
    if (!style) style = table.NewDimStyleEx(c.styleName);
    ASSERT_NE(style, nullptr);
    // Gives the dimension a real handle to point at in the cases where it must not name the style
    // asked about.
    TCAD_DimStyle* other = table.NewDimStyleEx("Andere");
    auto* dimension = dynamic_cast<TDimension_*>(d.Add(c.where, EntityKind::Dimension));
    ASSERT_NE(dimension, nullptr);
    // Dimensions refer to their style by handle, unlike texts, which use the name. The searches
    // below are therefore asked for a handle too.
    dimension->SetStyleHandle(c.dimensionNamesIt ? style->DimStyle_Handle() : other->DimStyle_Handle());
    EXPECT_EQ(d.doc.Floors().IsDimStyleUsed(style->DimStyle_Handle()), c.tree);
    EXPECT_EQ(d.doc.Blockliste().IsDimStyleUsed(style->DimStyle_Handle()), c.blocks);
    EXPECT_EQ(style->IsDimStyleUsed(), c.style);
}

// In the last two cases the dimension names Andere, so neither search finds the style. Bemassung
// is then free, but Standard still counts as in use.
INSTANTIATE_TEST_SUITE_P(
    Cases, DimStyleUse,
    testing::Values(
        DimStyleCase{"dimension_in_the_tree", "Bemassung", Place::Tree, true, true, false, true},
        DimStyleCase{"dimension_only_in_a_block", "Bemassung", Place::Block, true, false, true, true},
        DimStyleCase{"dimension_in_a_hidden_deleted_construction", "Bemassung", Place::HiddenDeletedTree,
                     true, true, false, true},
        DimStyleCase{"no_dimension_names_it", "Bemassung", Place::Tree, false, false, false, false},
        DimStyleCase{"Standard_is_always_in_use", "Standard", Place::Tree, false, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DimStyleUse, OnlyTheExactNameStandardIsAlwaysInUse) {
    TCAD_Document doc;
    doc.New(false);
    // The table accepts this name beside Standard. No dimension uses it, so a comparison that
    // ignored case would wrongly call it in use.
    TCAD_DimStyle* upper = doc.DimStyles().NewDimStyleEx("STANDARD");
    ASSERT_NE(upper, nullptr);
    EXPECT_FALSE(upper->IsDimStyleUsed());
    // Without a table there is again nothing to search, and the answer is no.
    const TCAD_DimStyle free("Frei", nullptr);
    EXPECT_FALSE(free.IsDimStyleUsed());
}

TEST(DimStyleUse, DeleteKeepsAStyleInUseWithReport703) {
    StyleDrawing d;
    std::vector<int> reports;
    // Only the code is kept; the other two arguments do not matter here.
    d.doc.Callbacks.report = [&](int code, int32_t, const std::string&) { reports.push_back(code); };
    TCAD_DimStyleList& table = d.doc.DimStyles();
    TCAD_DimStyle* used = table.NewDimStyleEx("Bemassung");
    table.NewDimStyleEx("Frei");
    // The dimension sits in a block and not in the tree, so the refusal depends on the block table
    // being searched.
    static_cast<TDimension_*>(d.Add(Place::Block, EntityKind::Dimension))
        ->SetStyleHandle(used->DimStyle_Handle());

    EXPECT_FALSE(table.Delete(table.IndexOfName("Bemassung")));
    EXPECT_EQ(reports, std::vector<int>{static_cast<int>(TDimStyleReport::DeleteRefused)});
    const int bemassung = table.IndexOfName("Bemassung");
    EXPECT_GE(bemassung, 0);
    // Remove answers the index it found though the delete is refused; the style in use stays.
    EXPECT_EQ(table.Remove("Bemassung"), bemassung);
    EXPECT_EQ(table.IndexOfName("Bemassung"), bemassung);
    EXPECT_TRUE(used->IsDimStyleUsed());
    // Delete and Remove were each refused once, and each refusal reports.
    EXPECT_EQ(reports.size(), 2u);

    EXPECT_TRUE(table.Delete(table.IndexOfName("Frei")));
    EXPECT_EQ(table.IndexOfName("Frei"), -1);
    // Still two: deleting the free style succeeds without a report.
    EXPECT_EQ(reports.size(), 2u);
}

}  // namespace

}  // namespace cad_style_use_test
