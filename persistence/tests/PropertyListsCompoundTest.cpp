// The list, object and tree operations that exist for the compound kinds, and whole trees that
// carry every kind through a stream.

#include <gtest/gtest.h>

#include "EveryKindTree.h"
#include "MessageCollector.h"
#include "UniErrors.h"

namespace property_lists_compound_test {

namespace {

// Saves the list into a fresh stream and hands back the bytes, so that tests can compare whole
// trees without a field by field walk. A failed save is only an EXPECT failure here: the helper
// still returns whatever was written and the calling test runs on.
std::vector<uint8_t> Saved(TUniversalList& list, int version, bool packed = false) {
    TMemoryStream stream;
    EXPECT_TRUE(list.SaveTo_ExternMemoryStream(stream, packed, u"", version));
    return ToByteVector(stream.Bytes());
}

// The parameter is the format version given to Saved. The plain TEST cases below share the suite
// name without clashing, because the instantiated cases are registered under the prefix Versions/.
class EveryKindStream : public ::testing::TestWithParam<int> {};

// Comparing bytes covers each kind at once: a writer and reader that disagree on one field make
// the second save differ from the first.
TEST_P(EveryKindStream, SavedTreeLoadsAndSavesTheSameBytes) {
    TUniversalList list;
    FillEveryKind(list);
    const std::vector<uint8_t> first = Saved(list, GetParam());
    TUniversalList loaded;
    TMemoryStream in(first);
    ASSERT_TRUE(loaded.LoadFrom_ExternMemoryStream(in, u"", false));
    EXPECT_EQ(Saved(loaded, GetParam()), first);
    TUniversalObject* root = loaded.GetItem(0);
    // The counts tie the test to what FillEveryKind builds. Without them an empty tree would also
    // round trip, so a kind added to that helper has to be added here as well.
    EXPECT_EQ(root->Props()->Count(), 7);
    EXPECT_EQ(root->ShortProps()->Count(), 6);
}

// The copy never passes through a reader, so a difference here points at Assign and not at the
// stream format.
TEST_P(EveryKindStream, DeepCopyOfTheTreeSavesTheSameBytes) {
    TUniversalList list;
    FillEveryKind(list);
    TUniversalList copy;
    copy.Assign(&list, false, true, 0, false);
    EXPECT_EQ(Saved(copy, GetParam()), Saved(list, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Versions, EveryKindStream, ::testing::Values(15, 16, 17));

// The load call is the same as for an unpacked stream, so the loader must find out about the
// packing from the stream itself. Both trees are then saved unpacked, which compares their content
// and not the packed bytes.
TEST(EveryKindStream, PackedRoundTrip) {
    TUniversalList list;
    FillEveryKind(list);
    TMemoryStream in(Saved(list, 17, true));
    TUniversalList loaded;
    ASSERT_TRUE(loaded.LoadFrom_ExternMemoryStream(in, u"", false));
    EXPECT_EQ(Saved(loaded, 17), Saved(list, 17));
}

// Damage anywhere in a stream with every kind: each byte replaced in turn must load or fail
// cleanly, never crash or read out of bounds (the sanitizer build checks the latter).
TEST(EveryKindStream, EveryDamagedByteLoadsOrFailsCleanly) {
    TUniversalList list;
    FillEveryKind(list);
    const std::vector<uint8_t> good = Saved(list, 17);
    // The collector is not read in this test; it takes up the messages that failing loads raise
    // while the loop runs.
    MessageCollector messages;
    int failures = 0;
    // The damage starts at offset 12, so bytes 0 to 11 stay as they were saved.
    for (size_t i = 12; i < good.size(); ++i) {
        for (uint8_t value : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0x7F}}) {
            // Writing the value that is already there would test the intact stream. A byte that is
            // 0x00 therefore gets two trials, and a byte such as 0x05 gets three.
            if (good[i] == value) continue;
            // Each trial starts from the good bytes again, so exactly one byte is wrong at a time
            // and a reported offset is enough to repeat the failure.
            std::vector<uint8_t> bad = good;
            bad[i] = value;
            TMemoryStream in(bad);
            TUniversalList loaded;
            if (!loaded.LoadFrom_ExternMemoryStream(in, u"", false)) {
                ++failures;
                // A failed load must not leave a half-read tree behind, whichever byte was hit.
                EXPECT_EQ(loaded.Count(), 0) << "byte " << i;
            }
        }
    }
    // Some replacements merely change a stored value and still load, so the loop cannot demand a
    // failure each time. This check makes sure the failure path was reached at all; otherwise the
    // count check inside it would never have run.
    EXPECT_GT(failures, 0);
}

// ---- error reports

TEST(ErrorProperties, LookupMoveAndDelete) {
    TPropertyList list(nullptr);
    // A text property stands beside the errors, so counting, moving and deleting must pick the
    // errors out of a mixed list.
    list.NewItem(1, "a", pkText);
    TPr_Error* e1 = list.NewError(1, 0, "s", 1, 10, "eins", "");
    TPr_Error* e2 = list.NewError(2, 0, "s", 2, 20, "zwei", "");
    // The search goes by the fourth and fifth arguments of NewError, here 2 and 20, not by the
    // property ID. A pair that is not there gives null, unlike the lookup on an object further
    // down.
    EXPECT_EQ(list.GetError(2, 20), e2);
    EXPECT_EQ(list.GetError(3, 0), nullptr);
    EXPECT_EQ(list.GetFirstError(), e1);
    EXPECT_EQ(list.CountOfAllErrorProps(), 2);

    TPropertyList errors(nullptr);
    // The objects change lists and are not copied, which the pointer checks below show. Only the
    // text property stays behind.
    list.Move_AllErrors_ToErrorList(&errors);
    ASSERT_EQ(errors.Count(), 2);
    EXPECT_EQ(errors.GetItem(0), e2);  // last first
    EXPECT_EQ(errors.GetItem(1), e1);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(errors.Delete_AllErrors(), 2);
    EXPECT_EQ(errors.Count(), 0);
}

TEST(ErrorProperties, ObjectFallsBackToTheFirstError) {
    TUniversalList tree;
    TUniversalObject* o = tree.NewItem(-1, 0, 1, "O");
    // Asked before the object has been given a property list, the lookup must answer null.
    EXPECT_EQ(o->GetError(1, 1, false), nullptr);
    TPr_Error* first = o->PreparePropertyList()->NewError(1, 0, "", 5, 5, "", "");
    TPr_Error* second = o->Props()->NewError(2, 0, "", 6, 6, "", "");
    EXPECT_EQ(o->GetError(6, 6, false), second);
    // No error carries 7 and 7, so the object answers with its first error. A caller that needs an
    // exact match has to compare the result itself.
    EXPECT_EQ(o->GetError(7, 7, false), first);
}

// ---- drawing links

TEST(DrawingLinks, SearchesOfListsObjectsAndTrees) {
    TUniversalList tree;
    TUniversalObject* parent = tree.NewItem(-1, 0, 1, "P");
    TUniversalObject* child = parent->PrepareChildList()->NewItem(-2, 0, 1, "C");
    TPr_GraphicLink* longLink = child->PreparePropertyList()->NewCADConstruction(70, 3);
    ASSERT_NE(longLink, nullptr);
    // The caller passes no property ID; the list chooses one, and it is negative.
    EXPECT_LT(longLink->ID(), 0);
    auto* shortLink = dynamic_cast<TPr_GraphicLink_Short*>(
        parent->PreparePropertyListShort()->NewItem(nullptr, pkGraphicLink));
    // The short link keeps its constructions in a list, so one link in drawing 3 answers for both
    // 71 and 72.
    shortLink->SetZeichnungsID(3);
    shortLink->ConstructionIDList().NewItem(71);
    shortLink->ConstructionIDList().NewItem(72);

    EXPECT_EQ(child->SearchConstruction(70, 3), longLink);
    // Construction and drawing must both match: 70 exists, but only in drawing 3.
    EXPECT_EQ(child->SearchConstruction(70, 4), nullptr);
    EXPECT_EQ(parent->SearchConstruction(72, 3), shortLink);
    TIntegerList wanted;
    wanted.NewItem(71);
    wanted.NewItem(72);
    EXPECT_EQ(parent->SearchConstructionByList(&wanted, 3), shortLink);
    EXPECT_EQ(child->SearchFirstCADConstruction(), longLink);
    EXPECT_EQ(tree.SearchObjectByConstruction(70, 3, false), child);
    // Only the last argument differs from the search before; with it set, the child's link is not
    // found.
    EXPECT_EQ(tree.SearchObjectByConstruction(70, 3, true), nullptr);
    // The step back from the child reaches its parent, whose link is a short one, so both sorts of
    // property list count. The parent has nothing before it and gives null.
    EXPECT_EQ(child->GetPrevObject_WithGraphicLink(), parent);
    EXPECT_EQ(parent->GetPrevObject_WithGraphicLink(), nullptr);
}

TEST(DrawingLinks, SortedByPriorityKeepingListOrderForEqualOnes) {
    TPropertyList_Short links(nullptr);
    const uint8_t priorities[] = {3, 1, 3, 2};
    for (uint8_t p : priorities)
        dynamic_cast<TPr_GraphicLink_Short*>(links.NewItem(nullptr, pkGraphicLink))->SetPriority(p);
    // The text property must be left out, which is why the sorted count is 4 and not 5.
    links.NewItem(nullptr, pkText);
    TPropertyList_Short sorted(nullptr);
    EXPECT_EQ(links.GetSortedCADConstructionList(&sorted), 4);
    // Priorities 3, 1, 3, 2 at indexes 0 to 3 sort to 1, 2, 3, 3, that is indexes 1, 3, 0, 2. The
    // two links with priority 3 keep their order, 0 before 2.
    const TPropertyObject_Short* expected[] = {links.GetItem(1), links.GetItem(3), links.GetItem(0),
                                               links.GetItem(2)};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sorted.GetItem(i), expected[i]) << i;
    // The entries still belong to the first list. If they were left in here, both lists would
    // delete the same objects at the end of the test.
    sorted.ClearListOnly();  // borrowed
    // A missing target list gives -1, which a caller can tell from 0 links found.
    EXPECT_EQ(links.GetSortedCADConstructionList(nullptr), -1);
}

TEST(DrawingLinks, ReplaceIdsOnlyInNewLinksWhenAsked) {
    TPropertyList_Short links(nullptr);
    auto* fresh = dynamic_cast<TPr_GraphicLink_Short*>(links.NewItem(nullptr, pkGraphicLink));
    auto* saved = dynamic_cast<TPr_GraphicLink_Short*>(links.NewItem(nullptr, pkGraphicLink));
    for (auto* l : {fresh, saved}) {
        l->SetGraphicTyp(1);
        l->SetZeichnungsID(-4);
        l->SetConstructionID(-9);
    }
    // With its flags reset this link no longer counts as new, which is the only difference between
    // the two.
    saved->ResetStatus(false, false);
    EXPECT_TRUE(links.FindAndReplace_GraphicLink_ID(1, -4, 40, false, true));
    EXPECT_EQ(fresh->ZeichnungsID(), 40);
    EXPECT_EQ(saved->ZeichnungsID(), -4);
    // The search needs drawing -4, and only the saved link still has it, since the other was moved
    // to 40 above.
    EXPECT_TRUE(links.FindAndReplace_ConstructionIDs(-4, -9, 90, false, false));
    EXPECT_EQ(saved->ConstructionID(), 90);
    EXPECT_FALSE(saved->Status_Changed());  // not asked to mark
}

// ---- choices and tables

TEST(ChoiceReplacement, ReachesColumnDefinitionsAndRows) {
    TUniversalList types;
    TUniversalObject* typ = types.NewItem(-1, 0, 5, "Typ");
    auto* tableDef = dynamic_cast<TPr_Table*>(typ->PreparePropertyList()->NewItem(10, "T", pkTable));
    auto* column = dynamic_cast<TPr_Choose*>(tableDef->HeaderRow()->NewItem(11, "Farbe", pkChoose));
    column->SetChooseObjectID(-7);
    column->SetDefaultValueID(-1);

    TPropertyObject* found = nullptr;
    // The return value is the table and the out parameter is the column inside it that refers to
    // the choice.
    EXPECT_EQ(typ->Props()->SearchPropertyTableByChooseID(-7, found), tableDef);
    EXPECT_EQ(found, column);
    // Row values are looked up through the choice ID -7, so they have to be replaced before the
    // choice ID itself; after the next replacement the column answers to 70 only.
    EXPECT_TRUE(typ->Props()->FindAndReplace_ChooseRowIDValues(-7, 0, -1, 100, false, false));
    EXPECT_EQ(column->DefaultValueID(), 100);
    EXPECT_TRUE(typ->Props()->FindAndReplace_ChooseID(-7, 70, false));
    EXPECT_EQ(column->ChooseObjectID(), 70);

    TUniversalList objects;
    TUniversalObject* o = objects.NewItem(-2, 0, 5, "O");
    auto* table = dynamic_cast<TPr_Table_Short*>(o->PreparePropertyListShort()->NewItem(tableDef, pkTable));
    // The row takes its cells from the header of the table definition, so its one cell is a choice
    // like the column.
    TRowPropertyList_Short* row = table->NewRow_WithDefaultValues(-1);
    auto* cell = dynamic_cast<TPr_Choose_Short*>(row->GetItem(0));
    ASSERT_NE(cell, nullptr);
    cell->SetValueID(5);
    // The replacement goes by 70, the ID the column definition has carried since the replacement
    // above, and is given the type tree to work with.
    EXPECT_TRUE(o->ShortProps()->FindAndReplace_ChooseRowIDValues(70, 0, 5, 500, false, &types, false));
    EXPECT_EQ(cell->ValueID(), 500);
}

// ---- image and stream conversion

TEST(KindConversion, ImagesBecomeStreamsInPlaceAndBack) {
    TUniversalObject owner(-1, 0, 1, 0, 0, "O", nullptr);
    TPropertyList* props = owner.PreparePropertyList();
    props->NewItem(1, "vorher", pkText);
    auto* image = dynamic_cast<TPr_Image*>(props->NewItem(2, "Bild", pkImage));
    TUniPicture picture;
    picture.Bytes = {0x42, 0x4D, 1, 2};
    image->SetValue_Image(&picture);
    image->SetPropSortOrder(7);
    // Starting without a change mark lets the test show that the conversion does not set one.
    image->ResetStatus(false, false);
    props->NewItem(3, "nachher", pkText);

    EXPECT_TRUE(props->ConvertPropertyKind_ImagesToStreams());
    // The kind decides the class, so the converted item is a new object at the same index. The old
    // image pointer must not be used from here on.
    auto* stream = dynamic_cast<TPr_Stream*>(props->GetItem(1));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->ID(), 2);
    EXPECT_EQ(stream->Name(), "Bild");
    EXPECT_EQ(stream->PropSortOrder(), 7);
    EXPECT_FALSE(stream->Status_Changed());
    EXPECT_EQ(stream->Value_Stream()->Bytes(), picture.Bytes);
    EXPECT_EQ(props->Count(), 3);

    EXPECT_TRUE(props->ConvertPropertyKind_StreamsToImages());
    auto* back = dynamic_cast<TPr_Image*>(props->GetItem(1));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Value_Image()->Bytes, picture.Bytes);
    // Nothing is left to convert, and the result says so.
    EXPECT_FALSE(props->ConvertPropertyKind_StreamsToImages());
}

// ---- extended property-name search

TEST(PropNameSearch, CopiesTheOwnerWithTheMatchingPropertyOrColumn) {
    TUniversalList tree;
    TUniversalObject* o = tree.NewItem(-1, 0, 1, "Objekt");
    o->PreparePropertyList()->NewItem(1, "Breite", pkDouble);
    auto* table = dynamic_cast<TPr_Table*>(o->Props()->NewItem(2, "Tab", pkTable));
    table->HeaderRow()->NewItem(3, "Breite der Spalte", pkDouble);
    table->HeaderRow()->NewItem(4, "Farbe", pkText);

    // The search object is only a carrier: its name is the pattern and its status bits are the
    // options. The lower case pattern has to find Breite, so case is ignored.
    TUniversalObject search(0, 0, 0, 0, 0, "breite*", nullptr);
    search.SetObjectStatus_AsInteger(1 << 3);  // "*" splits
    TUniversalList results;
    int count = 0;
    EXPECT_TRUE(o->Props()->SearchPropNameEx(&search, &results, count, 4, nullptr, false));
    EXPECT_EQ(count, 1);
    ASSERT_EQ(results.Count(), 1);
    // The 4 passed to the search comes back as the selected index of the copied owner.
    EXPECT_EQ(results.GetItem(0)->SelectedIndex(), 4);
    EXPECT_EQ(results.GetItem(0)->Props()->GetItem(0)->Name(), "Breite");

    TUniversalList columns;
    // The counter is passed by reference, so it is set back before the second search.
    count = 0;
    // With the last argument set the search looks at table columns: the copy begins with the
    // table, not with the plain property Breite.
    EXPECT_TRUE(o->Props()->SearchPropNameEx(&search, &columns, count, 1, nullptr, true));
    ASSERT_EQ(columns.Count(), 1);
    auto* copied = dynamic_cast<TPr_Table*>(columns.GetItem(0)->Props()->GetItem(0));
    ASSERT_NE(copied, nullptr);
    // The copied table keeps just the matching column 3; Farbe is dropped.
    ASSERT_EQ(copied->ColCount(), 1);
    EXPECT_EQ(copied->GetCol(0)->ID(), 3);
}

}  // namespace

}  // namespace property_lists_compound_test
