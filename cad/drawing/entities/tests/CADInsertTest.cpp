/*
 * Checks block references: where they place a block's contents, how they find the block, and what
 * moving, copying, picking and snapping do to them. The fixture makes a named block in the
 * document's table and a reference that knows it by name, so a test can create either one first or
 * leave the block out. Extents reveal the placement, while the snap tests hand the reference and a
 * circle of the drawing to IsIntersection and read the hit from the result structure. Attributes
 * hang on the reference itself, not on the block.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "CADInsert.h"
#include "Circle.h"
#include "MatrixMath.h"
#include "TestEntity.h"
#include "TextMetricsTable.h"

namespace cad_insert_test {

namespace {

// The document, the list and Window() come from TTextDocument; the helpers here add blocks and
// references on top of them.
struct Inserts : ::testing::Test, TTextDocument {
    // The box entity gets its corners before it is moved into the block's list, since e is empty
    // afterwards. The returned block belongs to the document's table, so the pointer is dead once
    // that table is cleared.
    TCAD_Block* MakeBlock(const std::string& name, TPoint3D a, TPoint3D b, TPoint3D base = NullPoint3D) {
        TCAD_Block* blk = doc.Blockliste().NewItem();
        blk->SetBlockName(name);
        blk->SetBasePoint(base);
        auto e = std::make_unique<TTestEntity_>(&blk->EntityList(), 5, 0, "box");
        e->P1 = a;
        e->P2 = b;
        blk->EntityList().AddEntity(std::move(e));
        return blk;
    }
    // The reference is not added to the list, although it names the list as its parent; the caller
    // owns it. No block of that name has to exist yet. The column and row counts come back as
    // Flag70 and Flag71.
    std::unique_ptr<TInsert_> Ref(const std::string& block, TPoint3D p1, TPoint3D scale, double rot,
                                  uint8_t cols, uint8_t rows, double sx = 0.0, double sy = 0.0) {
        return std::make_unique<TInsert_>(1, 1.0, true, ZAxis3D, 0.0, p1, scale, rot, sx, sy, 0, cols, rows,
                                          block, 7, 0, 0, list.get(), EntityKind::Insert, "");
    }
    // Takes the low corner first, while max_min_extents wants the high one first. Both are seeded
    // with the opposite extreme so that any point replaces them; when the result is false they
    // hold no usable box.
    static bool Extents(TCAD_Entity& e, TPoint3D& lo, TPoint3D& hi) {
        hi = MinPoint3DValue;
        lo = MaxPoint3DValue;
        return e.max_min_extents(hi, lo);
    }
};

TEST_F(Inserts, ColumnsAndRowsWidenTheExtentsByTheirSpacings) {
    MakeBlock("B", {0, 0, 0}, {1, 1, 0});
    // Two columns 10 apart reach (2 - 1) * 10 = 10 and three rows 5 apart reach (3 - 1) * 5 = 10.
    // The unit box then adds 1 on both axes.
    auto r = Ref("B", {0, 0, 0}, {1, 1, 1}, 0.0, 2, 3, 10.0, 5.0);
    TPoint3D lo, hi;
    ASSERT_TRUE(Extents(*r, lo, hi));
    // Copies at (0, 0) ... (10, 10): the last copy's far corner is (11, 11).
    EXPECT_NEAR(lo.x, 0, 1e-12);
    EXPECT_NEAR(lo.y, 0, 1e-12);
    EXPECT_NEAR(hi.x, 11, 1e-12);
    EXPECT_NEAR(hi.y, 11, 1e-12);
}

TEST_F(Inserts, BlockPointLandsAtScaledTurnedPointPlusInsertionMinusBase) {
    // (2, 0) scaled by 2 -> (4, 0), turned by 90 degrees -> (0, 4), + P1 (10, 0) - base (1, 0) -> (9, 4).
    MakeBlock("B", {2, 0, 0}, {2, 0, 0}, {1, 0, 0});
    auto r = Ref("B", {10, 0, 0}, {2, 2, 1}, std::numbers::pi / 2, 1, 1);
    TPoint3D lo, hi;
    ASSERT_TRUE(Extents(*r, lo, hi));
    EXPECT_NEAR(lo.x, 9, 1e-9);
    EXPECT_NEAR(lo.y, 4, 1e-9);
    EXPECT_NEAR(hi.x, 9, 1e-9);
    EXPECT_NEAR(hi.y, 4, 1e-9);
}

TEST_F(Inserts, MissingBlockHasNoExtentsIsNeverTouchedAndIsFoundOnceMade) {
    auto r = Ref("Late", {0, 0, 0}, {1, 1, 1}, 0.0, 1, 1);
    TPoint3D lo, hi;
    EXPECT_EQ(r->Block(), nullptr);
    EXPECT_FALSE(Extents(*r, lo, hi));
    // The rectangle is far larger than anything near the insertion point, so a false answer comes
    // from the missing block and not from a miss.
    EXPECT_FALSE(r->IsTouchRect3D(Window(), {-1000, -1000}, {1000, 1000}));
    EXPECT_FALSE(r->Is_Point_Inside_Object3D({0, 0}, Window()));

    TCAD_Block* late = MakeBlock("Late", {0, 0, 0}, {3, 2, 0});
    EXPECT_EQ(r->Block(), late) << "a block made after the reference is found";
    ASSERT_TRUE(Extents(*r, lo, hi));
    EXPECT_NEAR(hi.x, 3, 1e-12);

    // This ends the life of the block that late points to, so late must not be used from here on.
    // The reference has to notice by itself and answer null.
    doc.Blockliste().Clear();
    EXPECT_EQ(r->Block(), nullptr) << "no pointer into a cleared table";
    EXPECT_FALSE(Extents(*r, lo, hi));
}

TEST_F(Inserts, NoColumnsOrRowsMeansNoBlockExtents) {
    MakeBlock("B", {0, 0, 0}, {1, 1, 0});
    TPoint3D lo, hi;
    // The temporary reference lives until the end of the full expression, long enough for the
    // call. A count of 0 in either direction leaves no copy to measure, even though the block
    // exists.
    EXPECT_FALSE(Extents(*Ref("B", {0, 0, 0}, {1, 1, 1}, 0.0, 0, 3), lo, hi));
    EXPECT_FALSE(Extents(*Ref("B", {0, 0, 0}, {1, 1, 1}, 0.0, 2, 0), lo, hi));
}

TEST_F(Inserts, MovingMovesTheAttributesAlong) {
    MakeBlock("B", {0, 0, 0}, {1, 1, 0});
    auto r = Ref("B", {1, 1, 0}, {1, 1, 1}, 0.0, 1, 1);
    // The attribute takes this list as its parent in the constructor, so the list has to exist
    // before the attribute is made.
    TCAD_EntityList& attribs = r->EnsureAttribList();
    auto* a = static_cast<TAttrib_*>(attribs.AddEntity(std::make_unique<TAttrib_>(
        1, 1.0, true, ZAxis3D, 0.0, 0.0, TPoint3D{4, 5, 0}, NullPoint3D, "v", "T", "Standard", 1.0, 0.0, 0.0,
        0, 0, 0, 0, 0, 7, 0, 0, &attribs, EntityKind::Attrib, "")));
    r->Move_({2, 3, 0});
    EXPECT_DOUBLE_EQ(r->P1().x, 3);
    EXPECT_DOUBLE_EQ(r->P1().y, 4);
    EXPECT_DOUBLE_EQ(a->P1().x, 6);
    EXPECT_DOUBLE_EQ(a->P1().y, 8);
    TPoint3D lo, hi;
    ASSERT_TRUE(Extents(*r, lo, hi));
    // The low side is the moved insertion point plus the box's corner at 0, hence 3. The attribute
    // at x = 6 lies to the right and cannot affect it.
    EXPECT_NEAR(lo.x, 3, 1e-12);
}

TEST_F(Inserts, AssignCopiesTheReferenceAndItsAttributes) {
    MakeBlock("B", {0, 0, 0}, {1, 1, 0});
    auto src = Ref("B", {1, 2, 0}, {2, 3, 1}, 0.5, 2, 3, 10.0, 5.0);
    TCAD_EntityList& attribs = src->EnsureAttribList();
    attribs.AddEntity(std::make_unique<TAttrib_>(1, 1.0, true, ZAxis3D, 0.0, 0.0, TPoint3D{4, 5, 0},
                                                 NullPoint3D, "v", "T", "Standard", 1.0, 0.0, 0.0, 0, 0, 0, 0,
                                                 0, 7, 0, 0, &attribs, EntityKind::Attrib, ""));
    // The target starts with zero scale, angle and counts, so the values checked below can only
    // have come from Assign.
    auto dst = Ref("", {}, {}, 0.0, 0, 0);
    dst->Assign(*src);
    EXPECT_EQ(dst->BlockName(), "B");
    // The block is a shared definition, so both references must resolve to the same one; the
    // attributes belong to one reference and are therefore duplicated.
    EXPECT_EQ(dst->Block(), src->Block());
    EXPECT_DOUBLE_EQ(dst->Scale().y, 3);
    EXPECT_DOUBLE_EQ(dst->Angle(), 0.5);
    EXPECT_EQ(dst->Flag70(), 2);
    EXPECT_EQ(dst->Flag71(), 3);
    ASSERT_TRUE(dst->AttribList);
    ASSERT_EQ(dst->AttribList->Count(), 1);
    EXPECT_NE(dst->AttribList->Items(0), attribs.Items(0)) << "a copy, not the same attribute";
    EXPECT_EQ(static_cast<TAttrib_*>(dst->AttribList->Items(0))->TagStr(), "T");
}

TEST_F(Inserts, InvisibleAttributeIsNotPicked) {
    auto r = Ref("", {0, 0, 0}, {1, 1, 1}, 0.0, 1, 1);
    TCAD_EntityList& attribs = r->EnsureAttribList();
    auto* a = static_cast<TAttrib_*>(attribs.AddEntity(std::make_unique<TAttrib_>(
        1, 1.0, true, ZAxis3D, 0.0, 0.0, TPoint3D{10, 20, 0}, NullPoint3D, "Ag", "T", "Standard", 1.5, 0.0,
        0.0, 0, 0, 1, 0, 2, 7, 0, 0, &attribs, EntityKind::Attrib, "")));
    // This first pick proves that the point hits the text. The later false at the same point is
    // then due to the flag alone.
    EXPECT_TRUE(r->Is_Point_Inside_Object3D({10, 20}, Window()));
    a->SetAttribFlag(1);
    EXPECT_FALSE(r->Is_Point_Inside_Object3D({10, 20}, Window()));
}


// A block holding a circle of radius 10 about its origin, referenced at P with scale S; a circle
// of the drawing about (110, 0) with radius 10 crosses the referenced one.
struct InsertIntersectionCase {
    const char* name;
    TPoint3D insertAt;
    double scale;
    // The circles also cross at the mirrored point below the x axis; the mouse is placed near the
    // upper one to make the choice clear.
    TPoint3D crossing;  // the upper crossing point
};

class InsertIntersections : public Inserts, public ::testing::WithParamInterface<InsertIntersectionCase> {};

TEST_P(InsertIntersections, TheBlocksEntitiesMeetTheDrawingsWhereTheReferencePutsThem) {
    const InsertIntersectionCase& c = GetParam();
    // Turns on intersection snapping alone; the same value is expected back in OsModeFlag.
    doc.Globals().OSMode = 32;
    TCAD_Block* blk = doc.Blockliste().NewItem();
    blk->SetBlockName("C");
    blk->EntityList().AddEntity(std::make_unique<TCircle_>(&blk->EntityList(), NullPoint3D, 10.0));
    auto r = Ref("C", c.insertAt, {c.scale, c.scale, c.scale}, 0.0, 1, 1);
    auto* other = static_cast<TCircle_*>(list->AddEntity(std::make_unique<TCircle_>(list.get(), TPoint3D{110, 0, 0}, 10.0)));
    TFangContextInfo fci = Window();
    fci.Fangrectwidth = 10;
    TFangResult res;
    // Starts far beyond any real distance, so the first crossing found counts as nearer.
    res.Distance = 1e10;
    res.EList = {r.get(), other};
    // The mouse is put slightly off on purpose: for the crossing (105, 8.66) it becomes (106, 9).
    // The exact coordinates expected below can then not be a mere echo of the mouse position.
    const TWinPoint mouse{static_cast<int32_t>(std::lround(c.crossing.x)) + 1,
                          static_cast<int32_t>(std::lround(c.crossing.y))};
    EXPECT_FALSE(r->IsIntersection(mouse, 0, fci, res)) << "the reference itself never answers true";
    // The hit is delivered through the result although the call returned false, so a caller must
    // look at res and not rely on the return value.
    ASSERT_NE(res.Entity, nullptr);
    EXPECT_EQ(res.OsModeFlag, 32);
    EXPECT_NEAR(res.closest_vertex.x, c.crossing.x, 1e-9);
    EXPECT_NEAR(res.closest_vertex.y, c.crossing.y, 1e-9);
    // The block's list is shared by every reference to that block. A placement left in its matrix
    // would displace whatever is worked out from the block next.
    const Matrix& pm = blk->EntityList().parentMatrix();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(pm.val[i][j], IdentityMatrix.val[i][j]) << "the block's matrix is reset";
}

INSTANTIATE_TEST_SUITE_P(
    Table, InsertIntersections,
    ::testing::Values(
        // Centres 10 apart, radii 10: x 105, y sqrt(100 - 25).
        InsertIntersectionCase{"Moved", {100, 0, 0}, 1.0, {105, std::sqrt(75.0), 0}},
        // Radius 10 about (95, 0) against radius 10 about (110, 0): x 102.5, y sqrt(100 - 7.5^2).
        InsertIntersectionCase{"MovedLess", {95, 0, 0}, 1.0, {102.5, std::sqrt(100.0 - 7.5 * 7.5), 0}}),
    [](const ::testing::TestParamInfo<InsertIntersectionCase>& i) { return std::string(i.param.name); });

TEST_F(Inserts, AMissingBlockMeetsNothingAndLeavesTheSnapAsItWas) {
    doc.Globals().OSMode = 32;
    auto r = Ref("Nowhere", {0, 0, 0}, {1, 1, 1}, 0.0, 1, 1);
    auto* other = static_cast<TCircle_*>(list->AddEntity(std::make_unique<TCircle_>(list.get(), TPoint3D{0, 0, 0}, 10.0)));
    TFangResult res;
    res.Distance = 1e10;
    res.EList = {r.get(), other};
    // The mouse lies exactly on the other circle, yet that alone is no crossing: the unresolved
    // reference contributes nothing to intersect with, so entity and distance keep their starting
    // values.
    EXPECT_FALSE(r->IsIntersection({10, 0}, 0, Window(), res));
    EXPECT_EQ(res.Entity, nullptr);
    EXPECT_EQ(res.Distance, 1e10);
}

}  // namespace

}  // namespace cad_insert_test
