/*
 * Tests the line type table of a document: the five standard entries that New(true) creates, the
 * rules for deleting, the lookups, the choice of free identifiers, and clearing and copying. The
 * document's current line type is tied to the table: it cannot be deleted, its index follows when
 * entries move, and it becomes null when the table is emptied.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CADDocument.h"

namespace cad_ltype_test {

namespace {

struct StdRow {
    const char* name;
    const char* description;
    double patternLength;
    std::vector<double> lengths;
};

// The five standard line types in their order; pattern length = sum of |lengths|.
const StdRow kStandard[] = {
    {"Continuous", "Solid __________", 0.0, {}},
    {"Dashed line", "Dashed line - - - - - ", 10.0, {5.0, -5.0}},
    {"Dotted line", "Dotted line . . . . . . .", 5.0, {-5.0, 0.0}},
    {"Dash-dotted line", "Dash-dotted line - . - . - . - ", 15.0, {5.0, -5.0, 0.0, -5.0}},
    {"Dash-dot-dotted line", "Dash-dot-dotted line - . . - . .", 20.0, {5.0, -5.0, 0.0, -5.0, 0.0, -5.0}},
};

TEST(LTypeTable, StandardLineTypes) {
    TCAD_Document doc;
    doc.New(true);
    ASSERT_EQ(doc.LTypes().Count(), 5);
    for (int i = 0; i < 5; ++i) {
        const TCAD_LType* l = doc.LTypes().Item(i);
        const StdRow& r = kStandard[i];
        EXPECT_EQ(l->Name, r.name);
        EXPECT_EQ(l->Description, r.description);
        EXPECT_EQ(l->ID, i);
        EXPECT_EQ(l->Flag70, 0);
        EXPECT_EQ(l->Linestyle.PatternLength, r.patternLength) << r.name;
        EXPECT_EQ(l->Linestyle.dashlength, r.lengths) << r.name;
        // Flag73 and complexelement must match dashlength in number, one entry per pattern
        // element, and both are zero for the continuous line.
        EXPECT_EQ(l->Linestyle.Flag73, r.lengths.size());
        EXPECT_EQ(l->Linestyle.complexelement.size(), r.lengths.size());
        EXPECT_EQ(l->Parentlist(), &doc.LTypes());
    }
    EXPECT_EQ(doc.CurrentLType(), doc.LTypes().Item(0));
    EXPECT_EQ(doc.LTypes().UniObjectID(), -3);
}

TEST(LTypeTable, DeleteRefusesContinuousAndTheCurrentOneWithAWarning) {
    TCAD_Document doc;
    std::vector<int> warnings;
    // A delete that is refused by rule reports through this callback; one that fails on a bad
    // index stays silent.
    doc.Callbacks.warn = [&](int id) { warnings.push_back(id); };
    doc.New(true);
    doc.SetCurrentLType(doc.LTypes().Item(2));
    EXPECT_FALSE(doc.LTypes().Delete(0));
    EXPECT_FALSE(doc.LTypes().Delete(2));
    EXPECT_EQ(warnings, (std::vector<int>{kTextCanNotDeleteLType, kTextCanNotDeleteLType}));
    // Valid indices are 0 to 4, so these two calls answer False without adding a warning.
    EXPECT_FALSE(doc.LTypes().Delete(5));
    EXPECT_FALSE(doc.LTypes().Delete(-1));
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_TRUE(doc.LTypes().Delete(1));
    EXPECT_EQ(doc.LTypes().Count(), 4);
    // The current line type is still the same object, now at index 1.
    EXPECT_EQ(doc.GetCurrentLTypeIndex(), 1);
}

TEST(LTypeTable, LookupsTakeTheLastExactMatchAndFreeIdsFillGaps) {
    TCAD_Document doc;
    doc.New(true);
    TCAD_LTypeList& t = doc.LTypes();
    // A second entry with the same name is accepted. It gets identifier 5 because 0 to 4 are
    // taken, and from then on the name finds it instead of the entry at index 2.
    TCAD_LType* twin = t.NewLType("Dotted line");
    twin->Handle = "2";
    EXPECT_EQ(twin->ID, 5);
    EXPECT_EQ(t.IndexOfName("Dotted line"), 5);
    EXPECT_EQ(t.IndexOfName("dotted line"), -1);
    EXPECT_EQ(t.IndexOfHandle("2"), 5);
    EXPECT_EQ(t.GetLType_ByID(3)->Name, "Dash-dotted line");
    EXPECT_EQ(t.GetLType_ByName("none"), nullptr);
    EXPECT_EQ(t.GetLType_ByHandle(""), nullptr);
    // Deleting the entry with identifier 1 leaves a gap, and the next free identifier is that gap,
    // not 6.
    ASSERT_TRUE(t.Delete(1));
    EXPECT_EQ(t.GetLocalFree_LTypeID(), 1);
    // A table built without a document starts empty, so the first free identifier is 0 and an
    // index out of range answers null.
    TCAD_LTypeList empty(nullptr);
    EXPECT_EQ(empty.GetLocalFree_LTypeID(), 0);
    EXPECT_EQ(empty.Item(0), nullptr);
}

TEST(LTypeTable, ClearWithoutStandardLeavesNoCurrentLineType) {
    TCAD_Document doc;
    doc.New(true);
    doc.LTypes().Clear(false);
    EXPECT_EQ(doc.LTypes().Count(), 0);
    EXPECT_EQ(doc.CurrentLType(), nullptr);
    EXPECT_EQ(doc.GetCurrentLTypeIndex(), -1);
    // Identifier 0 is also that of the continuous line, so it cannot tell that no line type is
    // current; the null pointer or the index -1 can.
    EXPECT_EQ(doc.GetCurrentLTypeID(), 0);
}

TEST(LTypeTable, AssignCopiesEverythingButTheTable) {
    TCAD_Document doc;
    doc.New(true);
    TCAD_LType copy("x", nullptr);
    copy.assign(*doc.LTypes().Item(3));
    EXPECT_EQ(copy.Name, "Dash-dotted line");
    // The identifier and the handle are copied as well, so a copy is not unique beside its source
    // until both are changed.
    EXPECT_EQ(copy.ID, 3);
    EXPECT_EQ(copy.Handle, "5");
    EXPECT_EQ(copy.Linestyle.dashlength.size(), 4u);
    // The copy was built without a table and stays without one; Assign does not hang it into the
    // source's table.
    EXPECT_EQ(copy.Parentlist(), nullptr);
}

}  // namespace

}  // namespace cad_ltype_test
