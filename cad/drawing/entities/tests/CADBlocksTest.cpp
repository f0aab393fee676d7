/*
 * Checks the block table of a document and the blocks in it: naming and lookup, ownership when
 * blocks leave the table, change marks, rendering, copying and XML. The fixture creates blocks
 * through the table and fills them with test entities that report their drawing and destruction,
 * which is how the tests observe what the table does with them. A change to a block or to one of
 * its entities has to reach the table's changed mark, so tests of that mark reset it first. The
 * XML tests write a block or a table and read it back as new objects, comparing field by field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CADBlocks.h"
#include "CADDocument.h"
#include "CADXml.h"
#include "MatrixMath.h"
#include "TestEntity.h"

namespace cad_blocks_test {

namespace {

struct Blocks : ::testing::Test {
    TCAD_Document doc;
    // Bound before SetUp calls New, so the tests rely on the document keeping the same table
    // object across that call.
    TCAD_BlockList& table = doc.Blockliste();
    std::vector<std::string> drawn;
    void SetUp() override { doc.New(true); }

    TCAD_Block* Named(const std::string& name) {
        TCAD_Block* b = table.NewItem();
        b->SetBlockName(name);
        return b;
    }
    // The block's list owns the entity and the returned pointer is only borrowed. The entity
    // starts with colour index 5 on layer 0 and adds its name to drawn when it is rendered.
    TTestEntity_* AddTo(TCAD_Block& block, const std::string& name, uint8_t kind = kTestKind) {
        auto e = std::make_unique<TTestEntity_>(&block.EntityList(), 5, 0, name, kind);
        e->DrawLog = &drawn;
        return static_cast<TTestEntity_*>(block.EntityList().AddEntity(std::move(e)));
    }
};

// "D" and the smallest number not taken, compared exactly.
struct UniqueNameCase {
    const char* name;
    std::vector<std::string> present;
    const char* expected;
};

// Blocks is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class BlockUniqueName : public Blocks, public ::testing::WithParamInterface<UniqueNameCase> {};

TEST_P(BlockUniqueName, SmallestFreeNumber) {
    for (const std::string& n : GetParam().present) Named(n);
    EXPECT_EQ(table.GetUniqueName(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockUniqueName,
                         ::testing::Values(UniqueNameCase{"empty_table", {}, "D1"},
                                           UniqueNameCase{"gap_at_three", {"D1", "D2", "D4"}, "D3"},
                                           UniqueNameCase{"lower_case_d1_does_not_count", {"d1"}, "D1"},
                                           UniqueNameCase{
                                               "leading_zero_is_another_name", {"D01", "D1"}, "D2"},
                                           UniqueNameCase{"other_names_ignored", {"Anker", "D"}, "D1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two handles differ only in case. Finding a block by handle ignores case and takes the first
// match, whereas finding a name by handle compares exactly, so 1a leads to block A one way and to
// the name B the other. Block names are compared exactly too.
TEST_F(Blocks, HandleLookupsDifferInLetterCase) {
    TCAD_Block* a = Named("A");
    a->SetHandle("1A");
    Named("B")->SetHandle("1a");
    EXPECT_EQ(table.GetBlockByHandle("1a"), a);  // any case, first match
    EXPECT_EQ(table.GetBlockNameByHandle("1a"), "B");
    EXPECT_EQ(table.GetBlockNameByHandle("1A"), "A");
    EXPECT_EQ(table.GetBlockNameByHandle("2"), "");
    EXPECT_EQ(table.GetBlockByName("a"), nullptr);
    EXPECT_EQ(table.GetBlockByName("A"), a);
}

TEST_F(Blocks, RemoveAndDeleteHandTheBlockOverClearFreesIt) {
    TCAD_Block* a = Named("A");
    TCAD_Block* b = Named("B");
    // Set by the entities when they are destroyed. The flags are declared before taken and
    // deleted, so they still exist when those two release their blocks at the end of the test.
    bool aGone = false, bGone = false, cGone = false;
    AddTo(*a, "a")->Destroyed = &aGone;
    AddTo(*b, "b")->Destroyed = &bGone;
    // Building the blocks has already marked the table; without this reset the checks after Remove
    // would prove nothing.
    table.SetChanged(false);
    std::unique_ptr<TCAD_Block> taken = table.Remove(a);
    ASSERT_EQ(taken.get(), a);
    EXPECT_TRUE(table.Changed());
    EXPECT_TRUE(table.Status_Changed());
    EXPECT_EQ(table.Remove(a), nullptr);  // no longer in the table
    EXPECT_EQ(table.Delete(5), nullptr);
    // B moved up to index 0 when A was removed. From here the caller owns both blocks, so their
    // entities must still be alive.
    std::unique_ptr<TCAD_Block> deleted = table.Delete(0);
    ASSERT_EQ(deleted.get(), b);
    EXPECT_FALSE(aGone);
    EXPECT_FALSE(bGone);
    EXPECT_EQ(table.Count(), 0);
    AddTo(*Named("C"), "c")->Destroyed = &cGone;
    table.Clear();
    EXPECT_TRUE(cGone);
    EXPECT_EQ(table.Count(), 0);
}

TEST_F(Blocks, BasePointSetsTheTranslation) {
    TCAD_Block* b = Named("B");
    b->SetBasePoint({10, 0, 0});
    const Matrix& m = b->TranslationMatrix();
    // The translation is the negated base point, kept in the fourth row of the matrix. The base
    // point thus maps to the origin: x becomes 10 - 10 = 0, while y 5 and z 1 stay.
    EXPECT_EQ(m.val[3][0], -10);
    EXPECT_EQ(m.val[3][1], 0);
    const TPoint3D p = CADUtilities::TransformPoint({10, 5, 1}, m);
    EXPECT_DOUBLE_EQ(p.x, 0);
    EXPECT_DOUBLE_EQ(p.y, 5);
    EXPECT_DOUBLE_EQ(p.z, 1);
}

TEST_F(Blocks, EveryChangeMarksTheTable) {
    TCAD_BlockList fresh(&doc);
    EXPECT_TRUE(fresh.Changed());
    EXPECT_FALSE(fresh.Status_Changed());
    EXPECT_EQ(fresh.UniObjectID, -4);
    TCAD_Block* b = Named("B");
    // These run in order on the same block, and the order matters: changing an entity needs the
    // one added in the step before it.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"name", [&] { b->SetBlockName("X"); }},
        {"flag", [&] { b->SetBlockFlag(2); }},
        {"layer name", [&] { b->SetLayerName("0"); }},
        {"description", [&] { b->SetDescription("d"); }},
        {"xref", [&] { b->SetXRefPath("/p"); }},
        {"handle", [&] { b->SetHandle("3"); }},
        {"entity added", [&] { AddTo(*b, "e"); }},
        {"entity changed", [&] { b->EntityList().Items(0)->SetLayerID(3); }},
        {"new block", [&] { table.NewItem(); }},
    };
    for (const auto& [what, change] : changes) {
        // Cleared before each step, or the mark left by an earlier change would hide one that
        // fails to reach the table.
        table.SetChanged(false);
        change();
        EXPECT_TRUE(table.Changed()) << what;
    }
}

TEST_F(Blocks, RenderLeavesOutAttributeDefinitions) {
    TCAD_Block* b = Named("B");
    AddTo(*b, "first");
    // Render skips entities of kind 7; the two around it show that drawing goes on afterwards and
    // keeps the list order.
    AddTo(*b, "definition", 7);
    AddTo(*b, "last");
    TRenderContextInfo rci;
    b->Render(rci, {});
    EXPECT_EQ(drawn, (std::vector<std::string>{"first", "last"}));
}

TEST_F(Blocks, LayerUseLooksIntoEveryBlock) {
    AddTo(*Named("A"), "a");
    TCAD_Block* b = Named("B");
    // Layer 4 is used only in the second block, so a search that stopped after the first would
    // miss it. Layer 0 is used by the entity in A, layer 2 by none.
    AddTo(*b, "b")->SetLayerID(4);
    EXPECT_TRUE(table.IsLayerUsed(4));
    EXPECT_TRUE(table.IsLayerUsed(0));
    EXPECT_FALSE(table.IsLayerUsed(2));
}

TEST_F(Blocks, AddRangeCopiesNamesAndEntitiesOnly) {
    TCAD_BlockList source(&doc);
    TCAD_Block* s = source.NewItem();
    s->SetBlockName("Quelle");
    s->SetHandle("AA");
    s->SetBasePoint({1, 2, 3});
    auto e = std::make_unique<TTestEntity_>(&s->EntityList(), 3, 0, "kopiert");
    e->P1 = {4, 5, 6};
    s->EntityList().AddEntity(std::move(e));
    table.AddRange(source);
    table.AddRange(table);  // to itself: one copy more, not an endless one
    ASSERT_EQ(table.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        TCAD_Block* copy = table.Item(i);
        EXPECT_EQ(copy->BlockName(), "Quelle");
        // The handle AA and the base point (1, 2, 3) of the source are not taken over. Names are
        // not made unique either, so both copies are called Quelle.
        EXPECT_EQ(copy->Handle(), "");
        EXPECT_EQ(copy->BasePoint().x, 0);
        ASSERT_EQ(copy->EntityList().Count(), 1);
        auto* c = dynamic_cast<TTestEntity_*>(copy->EntityList().Items(0));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Name, "kopiert");
        EXPECT_EQ(c->P1.y, 5);
        EXPECT_EQ(c->ColIndex(), 3);
        // Each copy needs an entity of its own, because a list owns what it holds and two lists
        // cannot own one object.
        EXPECT_NE(c, s->EntityList().Items(0));
    }
}

TEST_F(Blocks, BlockXMLRoundTripKeepsEveryField) {
    TCAD_Block* b = Named("Anker");
    b->SetHandle("1F");
    b->SetBlockFlag(66);
    b->SetDescription("Beschreibung");
    b->SetLayerName("Schicht");
    b->SetXRefPath("/ext/ref.dxf");
    b->SetBasePoint({2.5, -1, 0});
    TTestEntity_* e = AddTo(*b, "e");
    e->SetLayerID(2);
    e->SetQZFlag(4);
    pugi::xml_document xml;
    pugi::xml_node root = xml.append_child("root");
    // The name passed in becomes the element's name attribute; the block's own name is stored
    // separately and read back as Anker.
    ASSERT_TRUE(b->SaveToXML(root, "blk"));
    pugi::xml_node element = root.child("block");
    EXPECT_STREQ(element.attribute("name").value(), "blk");

    // Reads into the same table, which then holds two blocks named Anker; a duplicate name does
    // not make the reader refuse.
    TCAD_Block* r = table.NewItemFromXML(element);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->BlockName(), "Anker");
    EXPECT_EQ(r->Handle(), "1F");
    EXPECT_EQ(r->BlockFlag(), 66);
    EXPECT_EQ(r->Description(), "Beschreibung");
    EXPECT_EQ(r->LayerName(), "Schicht");
    EXPECT_EQ(r->XRefPath(), "/ext/ref.dxf");
    EXPECT_EQ(r->BasePoint().x, 2.5);
    EXPECT_EQ(r->BasePoint().y, -1);
    EXPECT_EQ(r->TranslationMatrix().val[3][0], -2.5);  // follows the base point read
    ASSERT_EQ(r->EntityList().Count(), 1);
    const TCAD_Entity* c = r->EntityList().Items(0);
    EXPECT_EQ(c->EntityKind(), kTestKind);
    // The entity handle is restored from the XML, so the loaded entity has the same one as the
    // original in the same document.
    EXPECT_EQ(c->Entityhandle(), e->Entityhandle());
    EXPECT_EQ(c->LayerID(), 2);
    EXPECT_EQ(c->QZFlag(), 4);
    EXPECT_EQ(c->ColIndex(), 5);
    EXPECT_EQ(r->EntityList().ListType, TEntityListType::eltBlock);
}

// Elements the block reader refuses, and how the table stays.
TEST_F(Blocks, UnreadableBlockElementsAddNothing) {
    pugi::xml_document xml;
    pugi::xml_node root = xml.append_child("root");
    pugi::xml_node wrong = root.append_child("blocklist");
    pugi::xml_node badList = root.append_child("block");
    // This element has the right tag and a readable name, and only its entity list fails. The
    // reader must therefore not leave a half-read block in the table.
    CADUtilities::StrToXML("X", badList, "FBlockName");
    pugi::xml_node list = badList.append_child("entitylist");
    CADUtilities::SetXMLName(list, "FEntityList");
    list.append_child("entity").append_attribute("kind") = 250;  // a kind nobody makes
    Named("keep");
    // A null node, an element with another tag and a block with a bad entity: each returns null
    // and leaves the one existing block alone.
    for (pugi::xml_node n : {pugi::xml_node(), wrong, badList}) {
        EXPECT_EQ(table.NewItemFromXML(n), nullptr);
        ASSERT_EQ(table.Count(), 1);
        EXPECT_EQ(table.Item(0)->BlockName(), "keep");
    }
    EXPECT_EQ(table.NewItemFromXMLFile("/nonexistent/block.xml"), nullptr);
}

TEST_F(Blocks, BlockFromXMLFile) {
    TCAD_BlockList source(&doc);
    TCAD_Block* s = source.NewItem();
    s->SetBlockName("Datei");
    pugi::xml_document xml;
    ASSERT_TRUE(s->SaveToXML(xml, ""));
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "ankorade_block_test.xml";
    ASSERT_TRUE(xml.save_file(file.c_str()));
    TCAD_Block* r = table.NewItemFromXMLFile(file);
    // Removed before the result is checked, so a failed read does not leave the file behind.
    std::filesystem::remove(file);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->BlockName(), "Datei");
}

TEST_F(Blocks, TableXMLRoundTripFieldByField) {
    table.UpdateNr = 7;
    table.SecurityValue = 99;
    table.SortOrder = -3;
    // Goes into the status value, which is compared as a whole through StatusDef after loading.
    table.SetStatus_Deleted(true);
    table.UniObjectID = -4;
    table.Serverinfo = 2;
    TCAD_Block* a = Named("A");
    a->SetHandle("10");
    AddTo(*a, "x");
    Named("B")->SetBasePoint({0, 0, 7});
    pugi::xml_document xml;
    ASSERT_TRUE(table.SaveToXML(xml, "Bloecke"));

    TCAD_Document other;
    other.New(true);
    TCAD_BlockList& r = other.Blockliste();
    // Loading replaces the contents instead of adding to them: this block must be gone, leaving a
    // count of 2 and not 3.
    r.NewItem()->SetBlockName("old");
    ASSERT_TRUE(r.LoadFromXML(xml.child("blocklist")));
    EXPECT_EQ(r.UpdateNr, 7);
    EXPECT_EQ(r.SecurityValue, 99);
    EXPECT_EQ(r.SortOrder, -3);
    EXPECT_EQ(r.StatusDef(), table.StatusDef());
    EXPECT_EQ(r.UniObjectID, -4);
    EXPECT_EQ(r.Serverinfo, 2);
    ASSERT_EQ(r.Count(), 2);
    EXPECT_EQ(r.Item(0)->BlockName(), "A");
    EXPECT_EQ(r.Item(0)->Handle(), "10");
    EXPECT_EQ(r.Item(0)->EntityList().Count(), 1);
    EXPECT_EQ(r.Item(1)->BasePoint().z, 7);

    // Another element leaves the table as it was.
    EXPECT_FALSE(r.LoadFromXML(xml.child("blocklist").child("block")));
    EXPECT_EQ(r.Count(), 2);
}

}  // namespace

}  // namespace cad_blocks_test
