/*
 * Checks the conversions between double-precision matrices and points and their OpenGL forms, the
 * change from world to object coordinates, the paged cell pool and the contour collection. Every
 * test builds its own objects, so the tests share no state and can run in any order. Points are
 * compared through ExpectPoint, matrix elements and counts exactly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "GLConversions.h"
#include "MatrixMath.h"
#include "VectorMath.h"
#include "VectorPool.h"

using namespace CADUtilitiesGL;

namespace {

void ExpectPoint(const TPoint3D& expected, const TPoint3D& actual, double tol = 1e-12) {
    EXPECT_NEAR(expected.x, actual.x, tol);
    EXPECT_NEAR(expected.y, actual.y, tol);
    EXPECT_NEAR(expected.z, actual.z, tol);
}

TEST(GLConversions, ElementOrderIsKept) {
    const Matrix m = CADUtilities::TranslationMatrix({1, 2, 3});
    const TMatrix4f f = MatrixToGLMatrix(m);
    // The translation (1, 2, 3) fills row 3, so column 1 holds the y value 2. In the flat array
    // the z value lands at 3 * 4 + 2 = 14.
    EXPECT_EQ(2.0f, f.val[3][1]);
    const TGLMatrixD d = MatrixToGLMatrixD(m);
    EXPECT_EQ(3.0, d[14]);  // row 3, column 2: where OpenGL's column-major reading wants it
    Matrix precise = m;
    precise.val[0][1] = 0.1;
    const Matrix back = GLMatrixToMatrix(MatrixToGLMatrix(precise));
    EXPECT_EQ(static_cast<double>(0.1f), back.val[0][1]);  // the nearest single
}

TEST(GLConversions, Vectors) {
    ExpectPoint({2, 4, 6}, VectorToPoint3D({2, 4, 6, 2}));  // w dropped, not divided by
    ExpectPoint({1.5, -2, 0}, AffineVectorToPoint3D(Point3DToAffineVector({1.5, -2, 0})));
    ExpectPoint({7, 8, 9}, AffineDblVectorToPoint3D(7, 8, 9));
}

TEST(WcsPointToOcs, EdgeCasesAndRoundTrip) {
    ExpectPoint({1, 2, 3}, WcsPointToOcs({0, 0, 1}, {1, 2, 3}));
    // A normal along -Z negates x and z and leaves y alone.
    ExpectPoint({-1, 2, -3}, WcsPointToOcs({0, 0, -1}, {1, 2, 3}));
    const TPoint3D n = CADUtilities::NormalizeVector({1, 1, 1});
    const TPoint3D p{2500.25, -1234.5, 10000.125};
    // Doubles near 10000 lie about 1.8e-12 apart, so the default tolerance of 1e-12 would fail on
    // a single rounding step.
    ExpectPoint(p, WcsPointToOcs(n, CADUtilities::OcsToWcsPoint(n, p)), 1e-9);
}

TEST(VectorPool, CellsFillAPageThenStartTheNext) {
    TVectorPool pool(2, 12);
    auto* a = static_cast<unsigned char*>(pool.GetNewVector());
    auto* b = static_cast<unsigned char*>(pool.GetNewVector());
    EXPECT_EQ(12, b - a);
    EXPECT_EQ(1, pool.PageCount());
    void* c = pool.GetNewVector();
    EXPECT_EQ(2, pool.PageCount());
    // Two cells of 12 bytes fill a page, so a + 24 is the first byte past it; the third cell must
    // come from elsewhere.
    EXPECT_NE(static_cast<void*>(a + 24), c);
    // Earlier cells stay where they were and keep what was written.
    float* cell = static_cast<float*>(static_cast<void*>(a));
    cell[0] = 1.5f;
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
