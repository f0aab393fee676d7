/*
 * Checks how a pipeline turns the children of a request into fields and records. A child with a
 * property under id -1 becomes a field named after the pipeline and the child, such as DynPipe0_A,
 * and a record's value is the property whose id equals the record number. The tests add columns to
 * the fixture's request, create a pipeline in the registry and hand it the request through
 * SetUniObject. The pipeline works on a copy, so a request changed afterwards has to be set again.
 */
#include <gtest/gtest.h>

#include "PropertyKindsCompound.h"
#include "PropertyKindsText.h"
#include "PropertyLists.h"
#include "ShortPropAccess.h"
#include "UniPipeline.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace uni_pipeline_test {

using namespace drukkor;

namespace {

// A text column: the declaration (id -1) and the values under the given ids.
TUniversalObject* TextColumn(TUniversalObject& request, const std::string& name,
                             const std::vector<std::pair<int32_t, std::string>>& values) {
    // Since C++17 the object expression is evaluated before the arguments, so PrepareChildList has
    // run by the time ChildList is read. The first column gets id 0 + 1 = 1, the next one 2.
    TUniversalObject* column =
        request.PrepareChildList()->NewItem(request.ChildList()->Count() + 1, 0, 0, name);
    // Makes the child a field but is no record: three values beside it give a record count of 3,
    // not 4.
    SetShortProp_Text(column, "", -1);
    for (const auto& [id, text] : values) SetShortProp_Text(column, text, id);
    return column;
}

class UniPipelineTest : public ::testing::Test {
  protected:
    TUniversalList requests;
    // Initialised from requests, which must therefore stay declared above it. The object belongs
    // to that list.
    TUniversalObject* request = requests.NewItem(1, 0, 0, "SubReport_H1");
    TUniPipelineRegistry registry;
};

TEST_F(UniPipelineTest, ARequestWithoutChildrenHasNoFieldsAndOneRecord) {
    TUniPipeline* pipeline = registry.Create();
    pipeline->SetUniObject(*request);
    EXPECT_TRUE(pipeline->Fields().empty());
    // One, not zero: without fields the count falls back to a single record.
    EXPECT_EQ(pipeline->RecordCount(), 1);
    ASSERT_NE(pipeline->UniObject(), nullptr);
    EXPECT_EQ(pipeline->UniObject()->Name(), "SubReport_H1");
}

TEST_F(UniPipelineTest, TheLongestColumnSetsTheRecordCountAndShorterOnesAreEmptyBeyondTheirEnd) {
    TextColumn(*request, "A", {{0, "a0"}, {1, "a1"}, {2, "a2"}});
    TUniPipeline* pipeline = registry.Create();
    pipeline->SetUniObject(*request);
    EXPECT_EQ(pipeline->RecordCount(), 3);

    TextColumn(*request, "B", {{0, "b0"}, {1, "b1"}, {2, "b2"}, {3, "b3"}, {4, "b4"}});
    // Setting the request again rebuilds the fields instead of adding to them: A and B give two
    // fields, not three.
    pipeline->SetUniObject(*request);
    EXPECT_EQ(pipeline->RecordCount(), 5);
    ASSERT_EQ(pipeline->Fields().size(), 2u);
    EXPECT_EQ(pipeline->Fields()[0].Name, "DynPipe0_A");
    EXPECT_EQ(pipeline->Fields()[0].DataType, TUniPipeline::TFieldType::String);
    EXPECT_EQ(pipeline->FieldValue("DynPipe0_A", 2), "a2");
    // A ends at id 2, so record 3 has no value, which is reported as nullopt and not as an empty
    // text.
    EXPECT_EQ(pipeline->FieldValue("DynPipe0_A", 3), std::nullopt);
    EXPECT_EQ(pipeline->FieldValue("DynPipe0_B", 4), "b4");
}

TEST_F(UniPipelineTest, RecordsFollowThePropertyCountNotTheIds) {
    // Values 0, 1 and 5: three records, the third empty; the value with id 5 never shows.
    TextColumn(*request, "Col", {{0, "v0"}, {1, "v1"}, {5, "v5"}});
    TUniPipeline* pipeline = registry.Create();
    pipeline->SetUniObject(*request);
    // Four properties less the declaration give 3; counting up to the highest id would give 6.
    EXPECT_EQ(pipeline->RecordCount(), 3);
    EXPECT_EQ(pipeline->FieldValue("DynPipe0_Col", 0), "v0");
    EXPECT_EQ(pipeline->FieldValue("DynPipe0_Col", 1), "v1");
    EXPECT_EQ(pipeline->FieldValue("DynPipe0_Col", 2), std::nullopt);
}

// A host may append values in any order, and even twice under one id: a record reads the value
// of its id, the first one appended.
TEST_F(UniPipelineTest, ValuesAreFoundByIdWhateverTheirOrderAndTheFirstOfEqualIdsWins) {
    TUniversalObject* column = TextColumn(*request, "Col", {});
    for (const auto& [id, text] : std::vector<std::pair<int32_t, std::string>>{
             {2, "second"}, {0, "zeroth"}, {1, "first"}, {0, "zeroth again"}}) {
        // Appended directly, with the id set afterwards, so that two properties can carry id 0.
        // The cast relies on pkText being the kind asked for.
        auto* value = static_cast<TPr_Text_Short*>(column->ShortProps()->NewItem(nullptr, pkText));
        value->SetID(id);
        value->SetValue_Text(text);
    }
    TUniPipeline* pipeline = registry.Create();
    pipeline->SetUniObject(*request);
    // The duplicate counts as well: four values make four records although the ids cover only 0 to
    // 2, which leaves record 3 empty.
    EXPECT_EQ(pipeline->RecordCount(), 4);
    EXPECT_EQ(pipeline->FieldValue("DynPipe0_Col", 0), "zeroth");
    EXPECT_EQ(pipeline->FieldValue("DynPipe0_Col", 1), "first");
    EXPECT_EQ(pipeline->FieldValue("DynPipe0_Col", 2), "second");
    EXPECT_EQ(pipeline->FieldValue("DynPipe0_Col", 3), std::nullopt);
    EXPECT_EQ(pipeline->FieldValue("DynPipe0_Col", -1), "");  // the declaration, as a search finds it
}

TEST_F(UniPipelineTest, ChildrenWithoutADeclarationGiveNoField) {
    TUniversalObject* plain = request->PrepareChildList()->NewItem(5, 0, 0, "H1_Title");
    // Two values but nothing under -1: the child is no column, so the count stays at 1 instead of
    // rising to 2.
    SetShortProp_Text(plain, "x", 0);
    SetShortProp_Text(plain, "y", 1);
    request->ChildList()->NewItem(6, 0, 0, "NoProps");
    TUniPipeline* pipeline = registry.Create();
    pipeline->SetUniObject(*request);
    EXPECT_TRUE(pipeline->Fields().empty());
    EXPECT_EQ(pipeline->RecordCount(), 1);
}

TEST_F(UniPipelineTest, PictureAndTextColumnsAnswerOnlyInTheirOwnKind) {
    TextColumn(*request, "Text", {{0, "t"}});
    TUniversalObject* pictures = request->ChildList()->NewItem(9, 0, 0, "Pic");
    // A picture property without a picture declares the column, as the empty text does in
    // TextColumn.
    SetShortProp_Image(pictures, nullptr, -1);
    const TUniPicture png{gfOther, {1, 2, 3}};
    SetShortProp_Image(pictures, &png, 0);
    TUniPipeline* pipeline = registry.Create();
    pipeline->SetUniObject(*request);
    ASSERT_EQ(pipeline->Fields().size(), 2u);
    // Fields follow the order of the children, so the picture column, added second, is at index 1.
    EXPECT_EQ(pipeline->Fields()[1].DataType, TUniPipeline::TFieldType::Graphic);
    ASSERT_NE(pipeline->FieldPicture("DynPipe0_Pic", 0), nullptr);
    EXPECT_EQ(pipeline->FieldPicture("DynPipe0_Pic", 0)->Bytes, png.Bytes);
    EXPECT_EQ(pipeline->FieldValue("DynPipe0_Pic", 0), std::nullopt);
    EXPECT_EQ(pipeline->FieldPicture("DynPipe0_Text", 0), nullptr);
}

TEST_F(UniPipelineTest, TheCopyOutlivesTheHostsList) {
    TextColumn(*request, "A", {{0, "kept"}});
    TUniPipeline* pipeline = registry.Create();
    pipeline->SetUniObject(*request);
    // The request pointer must not be used from here on; the value below can only come from the
    // pipeline's copy.
    requests.Clear();
    EXPECT_EQ(pipeline->FieldValue("DynPipe0_A", 0), "kept");
}

TEST_F(UniPipelineTest, NamesAreFoundWithoutRegardToCaseAndNumberingRestartsAfterFreeAll) {
    TextColumn(*request, "Eingaben_F1", {{0, "v"}});
    // Takes the name DynPipe0, so that the next pipeline becomes DynPipe1 and its fields carry
    // that prefix.
    registry.Create();
    TUniPipeline* second = registry.Create();
    second->SetUniObject(*request);
    EXPECT_EQ(second->Name(), "DynPipe1");
    EXPECT_EQ(registry.Find("dynpipe1"), second);
    EXPECT_EQ(second->FieldValue("dynpipe1_eingaben_f1", 0), "v");
    EXPECT_EQ(registry.Find("DynPipe7"), nullptr);

    // Ends the life of the pipelines, so second must not be used after this line.
    registry.FreeAll();
    EXPECT_EQ(registry.Count(), 0);
    EXPECT_EQ(registry.Create()->Name(), "DynPipe0");
}

}  // namespace

}  // namespace uni_pipeline_test
