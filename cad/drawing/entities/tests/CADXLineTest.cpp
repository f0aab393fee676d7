/*
 * Checks that a line given by base point and direction is drawn as a segment centred on its base,
 * and that picking, snapping, moving and extents pass it by. Add puts the entity into the
 * fixture's list and sets Length afterwards, as the constructor does not take it.
 * UpdateCalculatedPoints must run before CalculatedP1 and CalculatedP2 are read; P1 and P2 keep
 * the base and the unit direction.
 */
#include <gtest/gtest.h>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADXLine.h"

namespace cadx_line_test {

namespace {

struct XLineFixture : ::testing::Test {
    TCAD_Document doc;
    TCAD_EntityList list{&doc, TEntityListType::eltStandard};
    void SetUp() override { doc.New(true); }
    TXLine_* Add(const TPoint3D& Base, const TPoint3D& Dir, double Length) {
        auto* x = static_cast<TXLine_*>(
            list.AddEntity(std::make_unique<TXLine_>(1, 1.0, true, ZAxis3D, 0.0, Base, Dir, 5, 0, 0, &list)));
        x->Length = Length;
        return x;
    }
};

}  // namespace

TEST_F(XLineFixture, RegisteredWithTheFactory) {
    EXPECT_NE(dynamic_cast<TXLine_*>(list.NewItem(EntityKind::XLine)), nullptr);
}

// The direction (2, 0, 0) is stored at unit length; the drawn segment runs Length/2 either way.
TEST_F(XLineFixture, DrawnHalfTheLengthToEitherSideOfTheBase) {
    TXLine_* x = Add({0, 0, 0}, {2, 0, 0}, 100.0);
    EXPECT_DOUBLE_EQ(x->P2().x, 1.0);
    x->UpdateCalculatedPoints();
    EXPECT_DOUBLE_EQ(x->CalculatedP1().x, -50.0);
    EXPECT_DOUBLE_EQ(x->CalculatedP2().x, 50.0);
    EXPECT_DOUBLE_EQ(x->CalculatedP1().y, 0.0);

    TXLine_* y = Add({3, 4, 0}, {0, 5, 0}, 10.0);
    y->UpdateCalculatedPoints();
    // Half of 10 to either side of y = 4 gives -1 and 9; the direction's own length of 5 plays no
    // part.
    EXPECT_DOUBLE_EQ(y->CalculatedP1().y, -1.0);
    EXPECT_DOUBLE_EQ(y->CalculatedP2().y, 9.0);
    EXPECT_DOUBLE_EQ(y->CalculatedP2().x, 3.0);
}

TEST_F(XLineFixture, ZeroLengthDrawsBothEndsAtTheBase) {
    TXLine_* x = Add({7, 8, 0}, {1, 1, 0}, 0.0);
    x->UpdateCalculatedPoints();
    EXPECT_DOUBLE_EQ(x->CalculatedP1().x, 7.0);
    EXPECT_DOUBLE_EQ(x->CalculatedP2().y, 8.0);
}

// Only drawn: no window selection, no snap, no intersection, no move, no extents.
TEST_F(XLineFixture, IgnoredBySelectionSnapMoveAndExtents) {
    TXLine_* x = Add({0, 0, 0}, {1, 0, 0}, 100.0);
    TFangContextInfo fci;
    fci.map_fn = [](const TPoint3D& P, const Matrix*) {
        return TWinPoint{static_cast<int32_t>(P.x), static_cast<int32_t>(P.y)};
    };
    // The rectangle covers the whole drawn segment from -50 to 50, so the refusal cannot come from
    // its position.
    EXPECT_FALSE(x->IsTouchRect3D(fci, {-1000, -1000}, {1000, 1000}));
    EXPECT_FALSE(x->IsInsideRect3D(fci, {-1000, -1000}, {1000, 1000}));
    TFangResult r;
    x->ClosestVertex({0, 0}, fci, r);
    EXPECT_TRUE(r.EList.empty());
    EXPECT_EQ(r.Entity, nullptr);
    EXPECT_FALSE(x->IsIntersection({0, 0}, 0, fci, r));
    x->Move_({5, 5, 0});
    EXPECT_DOUBLE_EQ(x->P1().x, 0.0);
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    x->max_min_extents(mx, mn);
    // Both corners still hold their start values, so the entity adds nothing to a drawing's
    // extents.
    EXPECT_EQ(mx.x, MinPoint3DValue.x);
    EXPECT_EQ(mn.x, MaxPoint3DValue.x);
}

}  // namespace cadx_line_test
