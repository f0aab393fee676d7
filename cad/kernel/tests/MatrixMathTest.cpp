/*
 * Pins down the 4x4 matrix helpers: building, applying, multiplying, combining and inverting
 * matrices, determinants, and the change between OCS and WCS points. Expected values are worked by
 * hand under the row-vector convention, where a point stands to the left of its matrix and the
 * first factor of a product acts first. Two tables feed parameterised tests, while the single
 * tests carry a matrix through several calls, so a wrong sign or order shows up as a wrong point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "MatrixMath.h"
#include "VectorMath.h"
#include "ExpectPoint.h"

namespace matrix_math_test {

using namespace CADUtilities;

namespace {

// A tolerance of 0.0 demands equal entries, because EXPECT_NEAR accepts a difference up to and
// including the tolerance. Row and column are printed for each mismatch.
void ExpectMatrix(const Matrix& expected, const Matrix& actual, double tol) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(expected.val[r][c], actual.val[r][c], tol) << r << "," << c;
}

struct TransformCase {
    // Becomes the suffix of the test name through the lambda below, so it must be unique in its
    // table and use just letters, digits and underscores.
    std::string name;
    Matrix m;
    TPoint3D in;
    TPoint3D out;
};

class TransformPointTest : public testing::TestWithParam<TransformCase> {};

TEST_P(TransformPointTest, RowVectorConvention) {
    ExpectPoint(GetParam().out, TransformPoint(GetParam().in, GetParam().m));
}

// In the axes case the result is the sum of the rows weighted by the coordinates: 2*(0,1,0) +
// 3*(-1,0,0) + 4*(0,0,1) = (-3,2,4). Axes stored as columns would give a different point.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformPointTest,
    testing::Values(
        TransformCase{"translation_moves_origin", TranslationMatrix({1, 2, 3}), {0, 0, 0}, {1, 2, 3}},
        // w becomes 2 and cancels the scale: the documented behaviour of the uniform builder.
        TransformCase{"uniform_scale_cancels_under_division", UniformScaleMatrix(2), {1, 1, 1}, {1, 1, 1}},
        TransformCase{"scale_matrix_scales", ScaleMatrix({2, 3, 4}), {1, 1, 1}, {2, 3, 4}},
        // (cos 90, sin 90) turns by -90 degrees with row vectors.
        TransformCase{"rotation_z_turns_by_minus_theta", RotationMatrixZ(0, 1), {1, 0, 0}, {0, -1, 0}},
        TransformCase{"rotation_x_turns_by_minus_theta", RotationMatrixX(0, 1), {0, 1, 0}, {0, 0, -1}},
        TransformCase{"rotation_y_turns_by_minus_theta", RotationMatrixY(0, 1), {0, 0, 1}, {-1, 0, 0}},
        TransformCase{
            "axes_are_rows", AxesToMatrix({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}), {2, 3, 4}, {-3, 2, 4}}),
    [](const auto& info) { return info.param.name; });

// The same matrix and point give (1,1,1) through TransformPoint in the table above, since w = 2 is
// divided out there. Here the factor 2 stays.
TEST(MatrixTransformPoint, NeverDividesByW) {
    ExpectPoint({2, 2, 2}, MatrixTransformPoint(UniformScaleMatrix(2), {1, 1, 1}));
}

TEST(MatrixMultiply, FirstFactorIsAppliedFirst) {
    // Translate by (1, 0, 0), then turn by -90 degrees about Z: (0,0,0) -> (1,0,0) -> (0,-1,0).
    const Matrix m = MatrixMultiply(TranslationMatrix({1, 0, 0}), RotationMatrixZ(0, 1));
    ExpectPoint({0, -1, 0}, TransformPoint({0, 0, 0}, m));
}

TEST(CombineMatrices, OwnThenParentOrWhicheverIsGiven) {
    const Matrix own = TranslationMatrix({1, 0, 0});
    const Matrix parent = RotationMatrixZ(0, 1);
    EXPECT_FALSE(CombineMatrices(nullptr, nullptr).has_value());
    ExpectMatrix(own, *CombineMatrices(&own, nullptr), 0.0);
    ExpectMatrix(parent, *CombineMatrices(nullptr, &parent), 0.0);
    const auto first = CombineMatrices(&own, &parent);
    const auto second = CombineMatrices(&parent, &own);  // must not overwrite the first result
    ExpectPoint({0, -1, 0}, TransformPoint({0, 0, 0}, *first));
    // With the parent first, the turn leaves the origin where it is and the translation then moves
    // it to (1,0,0).
    ExpectPoint({1, 0, 0}, TransformPoint({0, 0, 0}, *second));
}

TEST(InvertMatrix, InverseOfRigidMotionUndoesIt) {
    const double c = std::cos(0.3), s = std::sin(0.3);
    const Matrix m = MatrixMultiply(RotationMatrixX(c, s), TranslationMatrix({1e4, -2e4, 3e3}));
    // Both inversions work in place, so each gets its own copy and m stays available for the
    // product.
    Matrix inv = m;
    ASSERT_TRUE(InvertMatrix(inv));
    ExpectMatrix(IdentityMatrix, MatrixMultiply(m, inv), 1e-12);
    Matrix gj = m;
    ASSERT_TRUE(InvertMatrixGaussJordan(gj));
    // Looser than the check above: the inverse holds translation entries around 1e4, and two
    // different methods round them differently.
    ExpectMatrix(inv, gj, 1e-9);
}

TEST(InvertMatrix, SingularMatrixIsReportedAndBecomesIdentity) {
    Matrix m = ScaleMatrix({1, 0, 1});
    EXPECT_EQ(0.0, MatrixDeterminant(m));
    // On failure the argument is overwritten with the identity, so a caller that still needs the
    // matrix must keep a copy. The Gauss-Jordan variant leaves it as it was.
    EXPECT_FALSE(InvertMatrix(m));
    ExpectMatrix(IdentityMatrix, m, 0.0);
}

TEST(InvertMatrixGaussJordan, ZeroPivotIsReportedAndLeavesMatrix) {
    // Exchanging X and Y is invertible but needs a row exchange, which this method does not do.
    const Matrix swap = AxesToMatrix(YAxis3D, XAxis3D, ZAxis3D);
    Matrix m = swap;
    EXPECT_FALSE(InvertMatrixGaussJordan(m));
    ExpectMatrix(swap, m, 0.0);
    // The same matrix has determinant -1, so the general inversion succeeds where the zero in the
    // first pivot position stops the other one.
    EXPECT_TRUE(InvertMatrix(m));
    ExpectMatrix(swap, m, 0.0);  // its own inverse
}

// Scaling gives 2*3*4 = 24, exchanging two axes is a mirroring and gives -1, and a translation
// leaves volume unchanged and gives 1.
TEST(MatrixDeterminant, HandValues) {
    EXPECT_DOUBLE_EQ(24.0, MatrixDeterminant(ScaleMatrix({2, 3, 4})));
    EXPECT_DOUBLE_EQ(-1.0, MatrixDeterminant(AxesToMatrix(YAxis3D, XAxis3D, ZAxis3D)));
    EXPECT_DOUBLE_EQ(1.0, MatrixDeterminant(TranslationMatrix({5, 6, 7})));
}

struct OcsCase {
    std::string name;
    TPoint3D n;
    TPoint3D ocs;
    TPoint3D wcs;
};

class OcsTest : public testing::TestWithParam<OcsCase> {};

// Each row is used in both directions, so the two conversions are also held to be inverses of one
// another.
TEST_P(OcsTest, ArbitraryAxisRule) {
    ExpectPoint(GetParam().wcs, OcsToWcsPoint(GetParam().n, GetParam().ocs));
    ExpectPoint(GetParam().ocs, WcsToOcsPoint(GetParam().n, GetParam().wcs));
}

// The world point is x*Ax + y*Ay + z*N. For the y axis that is 1*(-1,0,0) + 2*(0,0,1) + 3*(0,1,0)
// = (-1,3,2).
INSTANTIATE_TEST_SUITE_P(
    Cases, OcsTest,
    testing::Values(OcsCase{"z_axis_is_identity", {0, 0, 1}, {1, 2, 3}, {1, 2, 3}},
                    // Ax = (0,1,0) x (0,0,-1) = (-1,0,0), Ay = N x Ax = (0,1,0).
                    OcsCase{"minus_z_mirrors_x_and_z", {0, 0, -1}, {1, 2, 3}, {-1, 2, -3}},
                    // Ax = (0,0,1) x (1,0,0) = (0,1,0), Ay = (1,0,0) x (0,1,0) = (0,0,1).
                    OcsCase{"x_axis", {1, 0, 0}, {1, 2, 3}, {3, 1, 2}},
                    // Ax = (0,0,1) x (0,1,0) = (-1,0,0), Ay = (0,1,0) x (-1,0,0) = (0,0,1).
                    OcsCase{"y_axis", {0, 1, 0}, {1, 2, 3}, {-1, 3, 2}}),
    [](const auto& info) { return info.param.name; });

TEST(Ocs, WorldToOcsKeepsDoublePrecisionFarFromOrigin) {
    const TPoint3D n = NormalizeVector({0.3, -0.5, 0.8});
    const TPoint3D p{12345.678, -9876.543, 4321.0};
    // Single-precision values near 12345 lie about 0.001 apart, so a float anywhere in the round
    // trip would miss this tolerance.
    ExpectPoint(p, OcsToWcsPoint(n, WcsToOcsPoint(n, p)), 1e-8);
}

}  // namespace

}  // namespace matrix_math_test
