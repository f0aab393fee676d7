#pragma once
// Conversions between the drawing's double-precision geometry and the single- and
// double-precision vectors and matrices handed to OpenGL. Element (row i, column j) stays at
// (i, j): OpenGL reads 16 values column-major, which is exactly the transpose, so the
// row-vector matrix goes out unchanged. Plain types only; no OpenGL header is needed here.

#include <array>

#include "PointTypes.h"

using TAffineVector = std::array<float, 3>;
using TVector4f = std::array<float, 4>;
// A 4x4 single-precision matrix, [row][column].
struct TMatrix4f {
    float val[4][4] = {};
};
// The sixteen doubles for glMultMatrixd / glLoadMatrixd, row after row.
using TGLMatrixD = std::array<double, 16>;

namespace CADUtilitiesGL {

TMatrix4f MatrixToGLMatrix(const Matrix& M);
TGLMatrixD MatrixToGLMatrixD(const Matrix& M);
Matrix GLMatrixToMatrix(const TMatrix4f& M);
TAffineVector Point3DToAffineVector(const TPoint3D& P);
TPoint3D AffineVectorToPoint3D(const TAffineVector& V);
// w is dropped, not divided by.
TPoint3D VectorToPoint3D(const TVector4f& V);
TPoint3D AffineDblVectorToPoint3D(double x, double y, double z);

// The world point P in the object coordinate system of Extrusion: the inverse of the library's
// object-to-world conversion. Inverted in double precision (the single-precision inversion lost
// about a thousandth of a unit at ten thousand units); the identity when the axes are singular.
TPoint3D WcsPointToOcs(const TPoint3D& Extrusion, const TPoint3D& P);
void WcsPointToOcs(const TPoint3D& Extrusion, const TPoint3D& P, TPoint3D& Out);

}  // namespace CADUtilitiesGL
