/*
 * Checks the conversions between the kernel's matrices and points and their OpenGL counterparts,
 * and the change from world to object coordinates for a given normal. Elements keep their places,
 * while going through single precision costs digits.
 */
#include <gtest/gtest.h>

#include "GLConversions.h"
#include "MatrixMath.h"
#include "VectorMath.h"
#include "ExpectPoint.h"

namespace gl_conversions_test {

using namespace CADUtilitiesGL;

namespace {

TEST(GLConversions, ElementOrderIsKept) {
    const Matrix m = CADUtilities::TranslationMatrix({1, 2, 3});
    const TMatrix4f f = MatrixToGLMatrix(m);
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
    ExpectPoint({-1, 2, -3}, WcsPointToOcs({0, 0, -1}, {1, 2, 3}));
    const TPoint3D n = CADUtilities::NormalizeVector({1, 1, 1});
    // Large coordinates magnify rounding in the two opposite transformations, hence 1e-9 instead
    // of the default tolerance.
    const TPoint3D p{2500.25, -1234.5, 10000.125};
    ExpectPoint(p, WcsPointToOcs(n, CADUtilities::OcsToWcsPoint(n, p)), 1e-9);
}

}  // namespace

}  // namespace gl_conversions_test
