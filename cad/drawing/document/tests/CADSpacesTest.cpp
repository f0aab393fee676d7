/*
 * Tests the model spaces and paper spaces of a drawing, and how the document resets both. The
 * model space list holds exactly one space at all times, while the paper space list starts empty
 * and can grow and shrink. Both kinds follow the same rules on which writes raise OnChange, so one
 * parameterized test runs each write on both. The record tests save a model space to a memory
 * stream and load it again, complete and cut short. The last test checks that New leaves one fresh
 * model space selected and no paper space.
 */
#include <gtest/gtest.h>

#include "CADDocument.h"
#include "CADModelSpaces.h"
#include "CADPaperSpaces.h"
#include "MatrixMath.h"
#include "MemoryStream.h"

namespace cad_spaces_test {

namespace {

TEST(CADModelSpaces, AlwaysExactlyTheStandardSpaceAfterClear) {
    TCAD_ModelSpaceList list(nullptr);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0)->Name(), "Modellbereich");
    EXPECT_EQ(list.Item(0)->ModelSpaceHandle(), "Modellbereich");
    EXPECT_EQ(list.UniObjectID, -8);
    // Both the name and the handle are changed first, so that Clear has to restore the standard
    // values and not merely keep the single space.
    list.Item(0)->SetName("Other");
    list.Item(0)->SetModelSpaceHandle("1A");
    list.Clear();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0)->Name(), "Modellbereich");
    EXPECT_EQ(list.Item(0)->ModelSpaceHandle(), "Modellbereich");
    // Names are found in any letter case, while the handle with the same text is found only in its
    // exact spelling.
    EXPECT_EQ(list.IndexOfName("MODELLBEREICH"), 0);
    EXPECT_EQ(list.IndexOfHandle("modellbereich"), -1);
}

TEST(CADModelSpaces, NewModelSpaceAnswersTheOneThatExists) {
    TCAD_ModelSpaceList list(nullptr);
    int events = 0;
    list.OnChange = [&](void*) { ++events; };
    TCAD_ModelSpace* existing = list.Item(0);
    // The requested name is dropped: the caller gets the existing space with its old name, so the
    // answer must not be taken for a new space called "Zweiter".
    EXPECT_EQ(list.NewModelSpace("Zweiter"), existing);
    EXPECT_EQ(existing->Name(), "Modellbereich");
    EXPECT_EQ(list.Count(), 1);
    // The list event is raised although no space was added.
    EXPECT_EQ(events, 1);
}

TEST(CADModelSpaces, AssignLeavesOneSpaceWithTheSourceValues) {
    TCAD_ModelSpaceList source(nullptr), target(nullptr);
    source.Item(0)->SetName("Quelle");
    source.Item(0)->SetFlag(3);
    source.Item(0)->SetDescription("Beschreibung");
    source.Item(0)->SetLayoutObjHandle("L1");
    source.Item(0)->SetXRefPath("/x.dwg");
    source.Item(0)->SetBasePoint({1, 2, 3});
    source.SortOrder = 9;
    target.Assign(source);
    // The target already had its standard space, so the source's values must go into one space and
    // not be added as a second.
    ASSERT_EQ(target.Count(), 1);
    const TCAD_ModelSpace* t = target.Item(0);
    EXPECT_EQ(t->Name(), "Quelle");
    // The source's handle was never changed, so this holds whether Assign copies the handle or
    // keeps the target's own.
    EXPECT_EQ(t->ModelSpaceHandle(), "Modellbereich");
    EXPECT_EQ(t->Flag(), 3);
    EXPECT_EQ(t->Description(), "Beschreibung");
    EXPECT_EQ(t->LayoutObjHandle(), "L1");
    EXPECT_EQ(t->XRefPath(), "/x.dwg");
    EXPECT_EQ(t->BasePoint().x, 0);  // the base point is not part of assign
    EXPECT_EQ(target.SortOrder, 9);
}

// Which writes of a space raise its OnChange (the same rules hold for model and paper spaces).
struct SetterCase {
    const char* name;
    // Captureless lambdas convert to these plain function pointers. The two writes of a case must
    // do the same thing, because one raises value is checked against both.
    void (*modelWrite)(TCAD_ModelSpace&);
    void (*paperWrite)(TCAD_PaperSpace&);
    bool raises;
};

class SpaceSetters : public ::testing::TestWithParam<SetterCase> {};

TEST_P(SpaceSetters, RaiseOnlyOnARealChange) {
    const SetterCase& c = GetParam();
    TCAD_ModelSpace model(nullptr);
    TCAD_PaperSpace paper(nullptr);
    // The starting values are written before the handlers are set, so that only the write under
    // test is counted.
    model.SetDescription("Text");
    model.SetBasePoint({1, 1, 1});
    model.SetName("N");
    paper.SetDescription("Text");
    paper.SetBasePoint({1, 1, 1});
    paper.SetName("N");
    int modelEvents = 0, paperEvents = 0;
    // Only events that name the space itself as sender are counted; an event with another sender
    // would leave the count at 0.
    model.OnChange = [&](void* s) { modelEvents += s == &model; };
    paper.OnChange = [&](void* s) { paperEvents += s == &paper; };
    c.modelWrite(model);
    c.paperWrite(paper);
    EXPECT_EQ(modelEvents, c.raises ? 1 : 0);
    EXPECT_EQ(paperEvents, c.raises ? 1 : 0);
}

// The setters differ in how they compare. The name compares exactly, the description ignores
// letter case, the base point allows a tolerance, the layout handle does not compare at all and
// raises even for the empty text it already holds, and the path raises nothing even for a new
// value.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpaceSetters,
    ::testing::Values(SetterCase{"same_name", [](TCAD_ModelSpace& m) { m.SetName("N"); },
                                 [](TCAD_PaperSpace& p) { p.SetName("N"); }, false},
                      SetterCase{"name_other_case", [](TCAD_ModelSpace& m) { m.SetName("n"); },
                                 [](TCAD_PaperSpace& p) { p.SetName("n"); }, true},
                      SetterCase{"description_other_case",
                                 [](TCAD_ModelSpace& m) { m.SetDescription("TEXT"); },
                                 [](TCAD_PaperSpace& p) { p.SetDescription("TEXT"); }, false},
                      SetterCase{"description_new", [](TCAD_ModelSpace& m) { m.SetDescription("Other"); },
                                 [](TCAD_PaperSpace& p) { p.SetDescription("Other"); }, true},
                      SetterCase{"base_point_within_1e-10",
                                 [](TCAD_ModelSpace& m) {
                                     // A double can hold this shift of 1e-11, so the values really
                                     // differ; the event stays away because the shift is below the
                                     // tolerance of 1e-10.
                                     m.SetBasePoint({1 + 1e-11, 1, 1});
                                 },
                                 [](TCAD_PaperSpace& p) {
                                     p.SetBasePoint({1 + 1e-11, 1, 1});
                                 },
                                 false},
                      SetterCase{"base_point_moved",
                                 [](TCAD_ModelSpace& m) {
                                     // A shift of 0.001 on one axis is far above the tolerance and
                                     // is enough to raise the event.
                                     m.SetBasePoint({1, 1, 1.001});
                                 },
                                 [](TCAD_PaperSpace& p) {
                                     p.SetBasePoint({1, 1, 1.001});
                                 },
                                 true},
                      SetterCase{"layout_handle_always", [](TCAD_ModelSpace& m) { m.SetLayoutObjHandle(""); },
                                 [](TCAD_PaperSpace& p) { p.SetLayoutObjHandle(""); }, true},
                      SetterCase{"xref_path_never", [](TCAD_ModelSpace& m) { m.SetXRefPath("/a"); },
                                 [](TCAD_PaperSpace& p) { p.SetXRefPath("/a"); }, false},
                      SetterCase{"same_flag", [](TCAD_ModelSpace& m) { m.SetFlag(0); },
                                 [](TCAD_PaperSpace& p) { p.SetFlag(0); }, false}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest allows only letters, digits and underscores in these names, so
        // "base_point_within_1e-10" becomes "base_point_within_1e_10". The cast is needed because
        // isalnum is undefined for negative char values.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(CADModelSpaces, RecordRoundTripFieldByField) {
    TCAD_ModelSpace a(nullptr);
    a.SetName("Modell Ä");
    a.SetModelSpaceHandle("3F");
    a.SetLayoutObjHandle("22");
    a.SetFlag(5);
    // These doubles must come back bit for bit, so the later checks compare them exactly and
    // without a tolerance.
    a.SetBasePoint({1.25, -2.5, 1e-7});
    a.SetDescription("Beschreibung");
    a.SetXRefPath("C:/x.dwg");
    std::vector<std::string> order;
    a.OnBeforeSaveToStream = [&](void*) { order.push_back("before"); };
    a.OnAfterSaveToStream = [&](void*) { order.push_back("after"); };
    TMemoryStream s;
    a.SaveTo_MemoryStream(s, 17);
    EXPECT_EQ(order, (std::vector<std::string>{"before", "after"}));
    // The size is 1 plus the characters of the five strings, 33 in all. "Modell Ä" counts as 8
    // characters although UTF-8 needs 9 bytes for it.
    EXPECT_EQ(a.GetSaveSize(), 1 + 8 + 2 + 12 + 8 + 2);

    s.SetPosition(0);
    uint8_t kind = 0;
    // The caller reads the kind byte to learn what the record is; LoadFrom_MemoryStream expects
    // the stream to stand just behind it.
    ASSERT_TRUE(s.ReadValue(kind));
    EXPECT_EQ(kind, 108);
    TCAD_ModelSpace b(nullptr);
    int changes = 0;
    b.OnChange = [&](void*) { ++changes; };
    ASSERT_TRUE(b.LoadFrom_MemoryStream(s, 17));
    // Loading must consume exactly what saving wrote, or a record that follows in the same stream
    // would be read from the wrong place.
    EXPECT_EQ(s.Position(), s.Size());
    EXPECT_EQ(changes, 0);  // loading stores directly
    EXPECT_EQ(b.Name(), a.Name());
    EXPECT_EQ(b.ModelSpaceHandle(), a.ModelSpaceHandle());
    EXPECT_EQ(b.LayoutObjHandle(), a.LayoutObjHandle());
    EXPECT_EQ(b.Flag(), a.Flag());
    EXPECT_EQ(b.BasePoint().x, 1.25);
    EXPECT_EQ(b.BasePoint().y, -2.5);
    EXPECT_EQ(b.BasePoint().z, 1e-7);
    EXPECT_EQ(b.Description(), a.Description());
    EXPECT_EQ(b.XRefPath(), a.XRefPath());
}

// A load that fails must leave every field alone, so the values may be stored only once the whole
// record has been read.
TEST(CADModelSpaces, ShortRecordKeepsTheSpaceAsItWas) {
    TCAD_ModelSpace a(nullptr);
    a.SetName("Neu");
    a.SetXRefPath("/lang/pfad");
    TMemoryStream s;
    a.SaveTo_MemoryStream(s, 17);
    TCAD_ModelSpace b(nullptr);
    b.SetName("Alt");
    // The cuts leave only the kind byte, two bytes after it, or everything but the last byte. The
    // last one matters most: nearly all fields can be read before the load fails. All rounds use
    // the same space, so a partial store would also show up in later rounds.
    for (size_t cut : {size_t{1}, size_t{3}, s.Size() - 1}) {
        TMemoryStream shortStream;
        shortStream.Write(s.Memory(), cut);
        // Writing left the position at the end; 1 puts it behind the kind byte, where the load
        // starts.
        shortStream.SetPosition(1);
        EXPECT_FALSE(b.LoadFrom_MemoryStream(shortStream, 17)) << cut;
        EXPECT_EQ(b.Name(), "Alt") << cut;
        EXPECT_EQ(b.XRefPath(), "") << cut;
    }
}

struct CADPaperSpaces : ::testing::Test {
    TCAD_Document doc;
    TCAD_PaperSpaceList& spaces = doc.PaperSpaces();
    int events = 0;
    void SetUp() override {
        doc.New(true);
        // Set after New, so the count starts at 0 for each test whatever New raises.
        spaces.OnChange = [this](void*) { ++events; };
    }
};

TEST_F(CADPaperSpaces, CreateOrFindRaisesTheListEventOnce) {
    const int index = spaces.Create_Or_Find_PaperSpace("Blatt1");
    // The second call finds the space in spite of the letter case and answers the same index, so
    // it neither adds a space nor raises an event.
    EXPECT_EQ(spaces.Create_Or_Find_PaperSpace("BLATT1"), index);
    EXPECT_EQ(spaces.Count(), 1);
    EXPECT_EQ(events, 1);
    spaces.NewPaperSpace("Blatt2");
    EXPECT_EQ(events, 1);  // NewPaperSpace raises no list event
    spaces.Item(1)->SetFlag(2);
    EXPECT_EQ(events, 2);  // but the space's own changes reach the list
    EXPECT_EQ(spaces.UniObjectID, -6);
}

TEST_F(CADPaperSpaces, DeleteAndRemoveAnswers) {
    EXPECT_EQ(spaces.Add(nullptr), -1);
    spaces.NewPaperSpace("A");
    spaces.NewPaperSpace("B");
    EXPECT_EQ(spaces.Remove("x"), -1);
    EXPECT_TRUE(spaces.Delete(0));
    EXPECT_FALSE(spaces.Delete(5));
    // "B" moved to index 0 when "A" was deleted, and Remove answers that index after a search that
    // ignores letter case.
    EXPECT_EQ(spaces.Remove("b"), 0);
    EXPECT_EQ(spaces.Count(), 0);
}

TEST_F(CADPaperSpaces, MatrixTurnsYAndZ) {
    TCAD_PaperSpace* space = spaces.NewPaperSpace("A");
    // The matrix of a new paper space keeps x and negates y and z, a half turn about the x axis,
    // so (1, 2, 3) becomes (1, -2, -3).
    const TPoint3D p = CADUtilities::TransformPoint({1, 2, 3}, *space->OCS());
    EXPECT_DOUBLE_EQ(p.x, 1);
    EXPECT_DOUBLE_EQ(p.y, -2);
    EXPECT_DOUBLE_EQ(p.z, -3);
}

TEST_F(CADPaperSpaces, AssignCopiesEveryField) {
    TCAD_PaperSpaceList source(&doc);
    TCAD_PaperSpace* a = source.NewPaperSpace("A");
    a->SetPaperSpaceHandle("2B");
    a->SetFlag(1);
    a->SetXRefPath("/r");
    a->SetBasePoint({4, 5, 6});
    a->SetDescription("D");
    a->SetLayoutObjHandle("L");
    // This space must disappear, since Assign replaces the whole content of the list.
    spaces.NewPaperSpace("old");
    spaces.Assign(source);
    ASSERT_EQ(spaces.Count(), 1);
    const TCAD_PaperSpace* c = spaces.Item(0);
    EXPECT_EQ(c->Name(), "A");
    EXPECT_EQ(c->PaperSpaceHandle(), "2B");
    EXPECT_EQ(c->Flag(), 1);
    EXPECT_EQ(c->XRefPath(), "/r");
    EXPECT_EQ(c->BasePoint().z, 6);
    EXPECT_EQ(c->Description(), "D");
    EXPECT_EQ(c->LayoutObjHandle(), "L");
    // The lookup must answer the copy in this list, which the pointer comparison checks; "2b"
    // finds nothing because handles compare exactly.
    EXPECT_EQ(spaces.GetPaperSpace_ByHandle("2B"), c);
    EXPECT_EQ(spaces.GetPaperSpace_ByHandle("2b"), nullptr);
}

TEST(CADDocumentSpaces, NewSelectsTheStandardModelSpace) {
    // Both arguments must give the same result for the spaces and layouts, so each round fills a
    // new document before it calls New.
    for (bool standard : {true, false}) {
        TCAD_Document doc;
        doc.New(true);
        doc.PaperSpaces().NewPaperSpace("P");
        doc.Layouts().NewItem("L");
        // The renamed space would show if New kept the old one without resetting it.
        doc.ModelSpaces().Item(0)->SetName("x");
        doc.New(standard);
        EXPECT_EQ(doc.PaperSpaces().Count(), 0);
        EXPECT_EQ(doc.Layouts().Count(), 0);
        ASSERT_EQ(doc.ModelSpaces().Count(), 1);
        EXPECT_EQ(doc.ModelSpaces().Item(0)->Name(), "Modellbereich");
        // The selection must point to the space now in the list; a pointer kept from before New
        // could refer to one that is gone.
        EXPECT_EQ(doc.CurrentModelSpace(), doc.ModelSpaces().Item(0));
        EXPECT_EQ(doc.CurrentPaperSpace(), nullptr);
    }
}

}  // namespace

}  // namespace cad_spaces_test
