#pragma once
// 4x4 transformations in the row-vector convention (see PointTypes.h): builders, products,
// application to a point and inversion. Every builder starts from the identity and sets only
// the entries it names.

#include <memory>
#include <optional>

#include "PointTypes.h"

namespace CADUtilities {

// With row vectors these turn a point by -theta when given (cos theta, sin theta):
// RotationMatrixZ(cos t, sin t) maps (1, 0, 0) to (cos t, -sin t, 0). Callers wanting +theta
// pass -sin theta. Kept so: every entity and view matrix is built on this sense.
Matrix RotationMatrixX(double c, double s);
Matrix RotationMatrixY(double c, double s);
Matrix RotationMatrixZ(double c, double s);
Matrix ScaleMatrix(const TPoint3D& S);
// Sets val[3][3] = f as well, so TransformPoint (which divides by w) cancels the scale and only
// MatrixTransformPoint scales. Kept so: callers rely on the documented entries. A matrix that
// scales under TransformPoint is ScaleMatrix({f, f, f}).
Matrix UniformScaleMatrix(double f);
Matrix TranslationMatrix(const TPoint3D& T);
// Rows 0, 1, 2 = X, Y, Z: the point (x, y, z) of that axis system is x*X + y*Y + z*Z.
Matrix AxesToMatrix(const TPoint3D& X, const TPoint3D& Y, const TPoint3D& Z);
// A*B: applies A first, B second.
Matrix MatrixMultiply(const Matrix& A, const Matrix& B);

// [P 1]*M divided by its w. x, y, z are summed in extended precision, w in single precision,
// as the drawing's matrices were always applied; for affine matrices w is exactly 1.
// A w of 0 gives non-finite coordinates.
TPoint3D TransformPoint(const TPoint3D& P, const Matrix& M);
// The same three sums without the division (affine use).
TPoint3D MatrixTransformPoint(const Matrix& M, const TPoint3D& P);

// Own*Parent when both are given, the one given, or nothing. Returned by value so that nested
// callers (block references inside block references) never share a result.
std::optional<Matrix> CombineMatrices(const Matrix* Own, const Matrix* Parent);
std::unique_ptr<Matrix> NewIdentityMatrix();
void DisposeMatrix(std::unique_ptr<Matrix>& p);

// Inverse by the adjugate, in double precision. A singular matrix (|det| < 1e-40) becomes the
// identity, as callers expect a usable matrix, and the result says so: false.
bool InvertMatrix(Matrix& M);
// Gauss-Jordan in place without pivoting. A zero (or non-finite) pivot leaves M as it was and
// answers false; matrices that need row exchanges therefore fail here, InvertMatrix handles them.
bool InvertMatrixGaussJordan(Matrix& M);
double MatrixDeterminant(const Matrix& M);
// Replaces M by its adjugate (transposed cofactors).
void AdjointMatrix(Matrix& M);
void ScaleMatrixBy(Matrix& M, double f);
double Det3(double a1, double a2, double a3, double b1, double b2, double b3, double c1, double c2,
            double c3);

// Object coordinate system of an extrusion direction N (the drawing-exchange arbitrary-axis
// rule): identity for N = (0, 0, 1) within 1e-10, else axes Ax, Ay and N as passed.
Matrix OcsMatrix(const TPoint3D& N);
TPoint3D OcsToWcsPoint(const TPoint3D& N, const TPoint3D& P);
TPoint3D OcsToWcs(const TPoint3D& P, const TPoint3D& N);
// The inverse of the OCS matrix applied to P; the identity when that matrix is singular.
TPoint3D WcsToOcsPoint(const TPoint3D& N, const TPoint3D& P);
TPoint3D WcsToOcs(const TPoint3D& P, const TPoint3D& N);

}  // namespace CADUtilities
