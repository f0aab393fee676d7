#pragma once
// What the entity kinds share in their sources: the tolerance of their point comparisons, the
// object-snap bits of the document's OSMode they offer points for, window points as drawing
// points, and the matrix of the block an entity lies in.

#include <QString>
#include <cmath>
#include <cstdint>
#include <string>

#include "PointTypes.h"
#include "VectorMath.h"

class TCAD_Entity;

namespace CADEntities {

// Two points closer than this in every coordinate are the same point.
inline constexpr double kSame = 1e-10;

// Bits of the document's object snap modes (TCADGlobals::OSMode).
inline constexpr int32_t kEndpointBit = 1;
inline constexpr int32_t kMidpointBit = 2;
inline constexpr int32_t kIntersectionBit = 32;

inline TPoint2D Win2D(const TWinPoint& W) { return {static_cast<double>(W.X), static_cast<double>(W.Y)}; }
inline TPoint3D WinPoint3D(const TWinPoint& W) {
    return {static_cast<double>(W.X), static_cast<double>(W.Y), 0.0};
}

// V scaled to length 1; Fallback for a null or non-finite vector.
inline TPoint3D UnitOr(const TPoint3D& V, const TPoint3D& Fallback) {
    const double L = CADUtilities::VectorLength(V);
    return L > 0.0 && std::isfinite(L) ? CADUtilities::ScaleVector(V, 1.0 / L) : Fallback;
}

inline bool FinitePoint(const TPoint3D& P) {
    return std::isfinite(P.x) && std::isfinite(P.y) && std::isfinite(P.z);
}

// The entities keep their texts in UTF-8.
inline QString ToQ(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The matrix of the block whose entity list holds E; null when E is not in a block.
const Matrix* BlockMatrixOf(const TCAD_Entity& E);

}  // namespace CADEntities
