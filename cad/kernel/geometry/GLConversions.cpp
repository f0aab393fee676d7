/*
 * Copies points, vectors and matrices element by element between the double-precision types and
 * the float types used for drawing, leaving each index in place. Going to float rounds, so a round
 * trip need not return the original value. The WcsPointToOcs overloads leave their work to
 * CADUtilities::WcsToOcsPoint.
 */
#include "GLConversions.h"

#include "MatrixMath.h"

namespace CADUtilitiesGL {

TMatrix4f MatrixToGLMatrix(const Matrix& M) {
    TMatrix4f r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.val[i][j] = static_cast<float>(M.val[i][j]);
    return r;
}

TGLMatrixD MatrixToGLMatrixD(const Matrix& M) {
    TGLMatrixD r{};
    // With i * 4 + j the translation in row 3 lands at indices 12 to 14, M.val[3][0] at 12.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r[static_cast<size_t>(i * 4 + j)] = M.val[i][j];
    return r;
}

Matrix GLMatrixToMatrix(const TMatrix4f& M) {
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.val[i][j] = M.val[i][j];
    return r;
}

TAffineVector Point3DToAffineVector(const TPoint3D& P) {
    return {static_cast<float>(P.x), static_cast<float>(P.y), static_cast<float>(P.z)};
}

TPoint3D AffineVectorToPoint3D(const TAffineVector& V) { return {V[0], V[1], V[2]}; }
TPoint3D VectorToPoint3D(const TVector4f& V) { return {V[0], V[1], V[2]}; }
TPoint3D AffineDblVectorToPoint3D(double x, double y, double z) { return {x, y, z}; }

TPoint3D WcsPointToOcs(const TPoint3D& Extrusion, const TPoint3D& P) {
    return CADUtilities::WcsToOcsPoint(Extrusion, P);
}

void WcsPointToOcs(const TPoint3D& Extrusion, const TPoint3D& P, TPoint3D& Out) {
    Out = WcsPointToOcs(Extrusion, P);
}

}  // namespace CADUtilitiesGL
