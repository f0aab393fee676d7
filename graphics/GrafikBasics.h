#pragma once
// What the drawing's builders and views share below their own headers: the axis directions their
// chains, arrows and faces are laid along, and a stored value as the drawing reads it.

#include <cmath>

#include "PointTypes.h"

namespace grafik {

inline constexpr TPoint3D kXPlus{1, 0, 0};
inline constexpr TPoint3D kXMinus{-1, 0, 0};
inline constexpr TPoint3D kYPlus{0, 1, 0};
inline constexpr TPoint3D kYMinus{0, -1, 0};
inline constexpr TPoint3D kZPlus{0, 0, 1};
inline constexpr TPoint3D kZMinus{0, 0, -1};

// A stored value that is not a finite number (a damaged file) is drawn as 0.
inline double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace grafik
