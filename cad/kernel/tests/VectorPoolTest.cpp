/*
 * Checks that a vector pool hands out adjacent cells page by page without moving earlier ones, and
 * that a contour collection sums the points of its lists.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "VectorPool.h"

namespace vector_pool_test {

namespace {

TEST(VectorPool, CellsFillAPageThenStartTheNext) {
    TVectorPool pool(2, 12);
    auto* a = static_cast<unsigned char*>(pool.GetNewVector());
    auto* b = static_cast<unsigned char*>(pool.GetNewVector());
    EXPECT_EQ(12, b - a);
    EXPECT_EQ(1, pool.PageCount());
    void* c = pool.GetNewVector();
    EXPECT_EQ(2, pool.PageCount());
    // A page of 2 cells of 12 bytes ends at a + 24; a third cell at that address would overrun the
    // first page.
    EXPECT_NE(static_cast<void*>(a + 24), c);
    // Earlier cells stay where they were and keep what was written.
    float* cell = static_cast<float*>(static_cast<void*>(a));
    cell[0] = 1.5f;
    // A hundred more cells force new pages; a pool that regrew one block would move the 1.5 and
    // leave cell dangling.
    for (int i = 0; i < 100; ++i) pool.GetNewVector();
    EXPECT_EQ(1.5f, cell[0]);
}

TEST(VectorPool, NonPositiveSizesAreRefused) {
    EXPECT_THROW(TVectorPool(0, 12), std::invalid_argument);
    EXPECT_THROW(TVectorPool(4, 0), std::invalid_argument);
}

TEST(Konturlistcollection, CountsThePointsOfAllContours) {
    TKonturlistcollection contours;
    EXPECT_EQ(0, contours.CountElements());
    contours.NewItem()->Add({0, 0, 0});
    TPoint3DList* second = contours.NewItem();
    second->Add({1, 0, 0});
    second->Add({2, 0, 0});
    EXPECT_EQ(2, contours.Count());
    EXPECT_EQ(3, contours.CountElements());
    EXPECT_EQ(nullptr, contours.Items(2));
}

}  // namespace

}  // namespace vector_pool_test
