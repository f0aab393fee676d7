#pragma once
// The vector arithmetic of the scene's camera and objects, in plain double precision as OpenGL's
// matrices take it (the kernel's DotProduct sums in extended precision).

#include <cmath>

#include "PointTypes.h"

namespace scenegl {

inline TPoint3D Cross(const TPoint3D& a, const TPoint3D& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Dot(const TPoint3D& a, const TPoint3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double Length(const TPoint3D& v) { return std::sqrt(Dot(v, v)); }
// The null vector stays the null vector.
inline TPoint3D Normalised(const TPoint3D& v) {
    const double l = Length(v);
    return l > 0.0 ? TPoint3D{v.x / l, v.y / l, v.z / l} : v;
}
inline TPoint3D Times(const TPoint3D& v, double f) { return {v.x * f, v.y * f, v.z * f}; }

}  // namespace scenegl
