/*
 * Builds 4x4 matrices, multiplies and inverts them, and applies them to points held as row
 * vectors. Both point functions share AccumulateAffine and differ in whether they divide by w.
 * InvertMatrix goes from MatrixDeterminant to AdjointMatrix, both resting on Minor and Det3, and
 * then scales the result. The object-coordinate functions build on all this: OcsMatrix supplies
 * the axes, and the world-to-object direction inverts that matrix before applying it.
 */
#include "MatrixMath.h"

#include <cmath>

#include "VectorMath.h"

namespace CADUtilities {

Matrix RotationMatrixX(double c, double s) {
    Matrix m = IdentityMatrix;
    m.val[1][1] = c;
    m.val[1][2] = -s;
    m.val[2][1] = s;
    m.val[2][2] = c;
    return m;
}

// The minus sign sits below the diagonal here but above it for X and Z, which gives all three the
// same turning sense. (1, 0, 0) becomes (c, 0, s).
Matrix RotationMatrixY(double c, double s) {
    Matrix m = IdentityMatrix;
    m.val[0][0] = c;
    m.val[0][2] = s;
    m.val[2][0] = -s;
    m.val[2][2] = c;
    return m;
}

Matrix RotationMatrixZ(double c, double s) {
    Matrix m = IdentityMatrix;
    m.val[0][0] = c;
    m.val[0][1] = -s;
    m.val[1][0] = s;
    m.val[1][1] = c;
    return m;
}

Matrix ScaleMatrix(const TPoint3D& S) {
    Matrix m = IdentityMatrix;
    m.val[0][0] = S.x;
    m.val[1][1] = S.y;
    m.val[2][2] = S.z;
    return m;
}

Matrix UniformScaleMatrix(double f) {
    Matrix m = IdentityMatrix;
    m.val[0][0] = m.val[1][1] = m.val[2][2] = m.val[3][3] = f;
    return m;
}

// Row 3 is multiplied by the point's implied fourth coordinate 1, so T is simply added to the
// point.
Matrix TranslationMatrix(const TPoint3D& T) {
    Matrix m = IdentityMatrix;
    m.val[3][0] = T.x;
    m.val[3][1] = T.y;
    m.val[3][2] = T.z;
    return m;
}

Matrix AxesToMatrix(const TPoint3D& X, const TPoint3D& Y, const TPoint3D& Z) {
    Matrix m = IdentityMatrix;
    const TPoint3D* axes[3] = {&X, &Y, &Z};
    for (int r = 0; r < 3; ++r) {
        m.val[r][0] = axes[r]->x;
        m.val[r][1] = axes[r]->y;
        m.val[r][2] = axes[r]->z;
        m.val[r][3] = 0.0;
    }
    return m;
}

Matrix MatrixMultiply(const Matrix& A, const Matrix& B) {
    Matrix m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += A.val[r][k] * B.val[k][c];
            m.val[r][c] = sum;
        }
    return m;
}

namespace {

// x', y', z' in extended precision, in the order row 0, 1, 2, 3.
void AccumulateAffine(const TPoint3D& P, const Matrix& M, long double out[3]) {
    for (int c = 0; c < 3; ++c) {
        long double sum = 0.0L;
        sum += static_cast<long double>(P.x) * M.val[0][c];
        sum += static_cast<long double>(P.y) * M.val[1][c];
        sum += static_cast<long double>(P.z) * M.val[2][c];
        sum += static_cast<long double>(M.val[3][c]);
        out[c] = sum;
    }
}

}  // namespace

TPoint3D TransformPoint(const TPoint3D& P, const Matrix& M) {
    long double xyz[3];
    AccumulateAffine(P, M, xyz);
    float w = 0.0f;
    // Each partial sum is rounded to float, so merging these into one expression could change the
    // last bits of w and of the result.
    w = static_cast<float>(w + P.x * M.val[0][3]);
    w = static_cast<float>(w + P.y * M.val[1][3]);
    w = static_cast<float>(w + P.z * M.val[2][3]);
    w = static_cast<float>(w + M.val[3][3]);
    return {static_cast<double>(xyz[0] / w), static_cast<double>(xyz[1] / w),
            static_cast<double>(xyz[2] / w)};
}

TPoint3D MatrixTransformPoint(const Matrix& M, const TPoint3D& P) {
    long double xyz[3];
    AccumulateAffine(P, M, xyz);
    return {static_cast<double>(xyz[0]), static_cast<double>(xyz[1]), static_cast<double>(xyz[2])};
}

std::optional<Matrix> CombineMatrices(const Matrix* Own, const Matrix* Parent) {
    if (Own && Parent) return MatrixMultiply(*Own, *Parent);
    if (Own) return *Own;
    if (Parent) return *Parent;
    return std::nullopt;
}

std::unique_ptr<Matrix> NewIdentityMatrix() { return std::make_unique<Matrix>(IdentityMatrix); }

void DisposeMatrix(std::unique_ptr<Matrix>& p) { p.reset(); }

double Det3(double a1, double a2, double a3, double b1, double b2, double b3, double c1, double c2,
            double c3) {
    return a1 * (b2 * c3 - b3 * c2) - b1 * (a2 * c3 - a3 * c2) + c1 * (a2 * b3 - a3 * b2);
}

namespace {

// The 3x3 minor of M without row r and column c.
double Minor(const Matrix& M, int r, int c) {
    double v[9];
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        if (i == r) continue;
        for (int j = 0; j < 4; ++j)
            if (j != c) v[n++] = M.val[i][j];
    }
    // The nine values lie row by row and Det3 gets them by columns; a determinant is the same for
    // the transposed matrix.
    return Det3(v[0], v[3], v[6], v[1], v[4], v[7], v[2], v[5], v[8]);
}

}  // namespace

double MatrixDeterminant(const Matrix& M) {
    double det = 0.0;
    for (int c = 0; c < 4; ++c) {
        const double sign = (c % 2 == 0) ? 1.0 : -1.0;
        det += sign * M.val[0][c] * Minor(M, 0, c);
    }
    return det;
}

void AdjointMatrix(Matrix& M) {
    // Each minor reads the whole of M's remaining rows, so the result needs its own matrix until
    // the last one is taken. Writing to [c][r] does the transposing.
    Matrix adj;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const double sign = ((r + c) % 2 == 0) ? 1.0 : -1.0;
            adj.val[c][r] = sign * Minor(M, r, c);
        }
    M = adj;
}

void ScaleMatrixBy(Matrix& M, double f) {
    for (auto& row : M.val)
        for (double& v : row) v *= f;
}

bool InvertMatrix(Matrix& M) {
    // The determinant must be taken before AdjointMatrix overwrites M. For ScaleMatrix({2, 4, 5})
    // it is 40, the adjugate's diagonal is 20, 10, 8, 40, and dividing gives 0.5, 0.25, 0.2, 1.
    const double det = MatrixDeterminant(M);
    if (!(std::fabs(det) >= 1e-40)) {  // also catches NaN
        M = IdentityMatrix;
        return false;
    }
    AdjointMatrix(M);
    ScaleMatrixBy(M, 1.0 / det);
    return true;
}

bool InvertMatrixGaussJordan(Matrix& M) {
    // A bad pivot may turn up after earlier passes have changed M, hence the copy.
    const Matrix original = M;
    for (int i = 0; i < 4; ++i) {
        const double p = M.val[i][i];
        if (p == 0.0 || !std::isfinite(p)) {
            M = original;
            return false;
        }
        for (int j = 0; j < 4; ++j) {
            if (j == i) continue;
            M.val[i][j] = -M.val[i][j] / p;
            // Column i must still hold its old values here, which is why it is divided by the
            // pivot only after this loop.
            for (int k = 0; k < 4; ++k)
                if (k != i) M.val[k][j] += M.val[i][j] * M.val[k][i];
        }
        M.val[i][i] = 1.0 / p;
        for (int j = 0; j < 4; ++j)
            if (j != i) M.val[j][i] *= M.val[i][i];
    }
    return true;
}

Matrix OcsMatrix(const TPoint3D& N) {
    if (SamePoint3D(N, ZAxis3D, SamePointTolerance)) return IdentityMatrix;
    constexpr double ArbitraryAxisLimit = 1.0 / 64.0;
    // Near the Z axis a cross product with Z would be close to zero, so Y is used there. For N =
    // (0, 0, -1) the axes are (-1, 0, 0) and (0, 1, 0), and the object point (1, 2, 3) maps to
    // (-1, 2, -3).
    const TPoint3D helper =
        (std::fabs(N.x) < ArbitraryAxisLimit && std::fabs(N.y) < ArbitraryAxisLimit) ? YAxis3D : ZAxis3D;
    const TPoint3D ax = NormalizeVector(CrossProduct(helper, N));
    const TPoint3D ay = NormalizeVector(CrossProduct(N, ax));
    return AxesToMatrix(ax, ay, N);
}

TPoint3D OcsToWcsPoint(const TPoint3D& N, const TPoint3D& P) { return TransformPoint(P, OcsMatrix(N)); }
TPoint3D OcsToWcs(const TPoint3D& P, const TPoint3D& N) { return OcsToWcsPoint(N, P); }

TPoint3D WcsToOcsPoint(const TPoint3D& N, const TPoint3D& P) {
    // N enters the matrix at its own length, so a transpose would not do as the inverse. With N =
    // (0, 0, 2) the inverse halves z, and world z 6 becomes 3.
    Matrix m = OcsMatrix(N);
    InvertMatrix(m);  // a singular axis matrix falls back to the identity
    return TransformPoint(P, m);
}

TPoint3D WcsToOcs(const TPoint3D& P, const TPoint3D& N) { return WcsToOcsPoint(N, P); }

}  // namespace CADUtilities
