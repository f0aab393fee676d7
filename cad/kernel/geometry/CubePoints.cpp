/*
 * Holds a box as eight explicit corners, so that it can be transformed and still be measured.
 * Initialize fills the corners, Transform moves them in place, and the extent queries scan all
 * eight on each call, since after a rotation any corner may be the extreme one.
 */
#include "CubePoints.h"

#include <algorithm>

#include "MatrixMath.h"

void TCubePoints::Initialize(const TPoint3D& emin, const TPoint3D& emax) {
    // Bit 0 of k picks x, bit 1 y and bit 2 z, so corner 5 (binary 101) is (max.x, min.y, max.z).
    for (int k = 0; k < 8; ++k)
        FPoints[k] = {(k & 1) ? emax.x : emin.x, (k & 2) ? emax.y : emin.y, (k & 4) ? emax.z : emin.z};
}

namespace {

double Smallest(const std::array<TPoint3D, 8>& points, double TPoint3D::*axis) {
    double result = MaxSearchSentinel;
    for (const TPoint3D& p : points) result = std::min(result, p.*axis);
    return result;
}

double Largest(const std::array<TPoint3D, 8>& points, double TPoint3D::*axis) {
    double result = MinSearchSentinel;
    for (const TPoint3D& p : points) result = std::max(result, p.*axis);
    return result;
}

}  // namespace

double TCubePoints::MinX() const { return Smallest(FPoints, &TPoint3D::x); }
double TCubePoints::MinY() const { return Smallest(FPoints, &TPoint3D::y); }
double TCubePoints::MinZ() const { return Smallest(FPoints, &TPoint3D::z); }
double TCubePoints::MaxX() const { return Largest(FPoints, &TPoint3D::x); }
double TCubePoints::MaxY() const { return Largest(FPoints, &TPoint3D::y); }
double TCubePoints::MaxZ() const { return Largest(FPoints, &TPoint3D::z); }

void TCubePoints::Transform(const Matrix& M) {
    for (TPoint3D& p : FPoints) p = CADUtilities::MatrixTransformPoint(M, p);
}
