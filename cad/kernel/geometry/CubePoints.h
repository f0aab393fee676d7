#pragma once
// The eight corners of a box, as the zoom-to-extents operations pass it around.

#include <array>

#include "PointTypes.h"

class TCubePoints {
  public:
    // Corners 0 ... 7 = (min.x, min.y, min.z), (max.x, min.y, min.z), (min.x, max.y, min.z),
    // (max.x, max.y, min.z), then the same four with max.z.
    void Initialize(const TPoint3D& emin, const TPoint3D& emax);
    const std::array<TPoint3D, 8>& Points() const { return FPoints; }
    TPoint3D Point(int Index) const { return (Index >= 0 && Index < 8) ? FPoints[Index] : NullPoint3D; }

    // Searches start from +-2147483647.
    double MinX() const;
    double MinY() const;
    double MinZ() const;
    double MaxX() const;
    double MaxY() const;
    double MaxZ() const;
    // The affine product for every corner: no division by w, whatever the matrix's w column.
    void Transform(const Matrix& M);

  private:
    std::array<TPoint3D, 8> FPoints{};
};
