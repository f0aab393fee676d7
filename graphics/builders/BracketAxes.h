#pragma once

// What the three bracket drawings share below the builder base: the axis directions their
// chains, arrows and faces are laid along, and the chains' text height.

#include <cmath>

#include "GrafikObjects.h"
#include "PointTypes.h"

namespace BracketAxes {

inline constexpr TPoint3D kXPlus{1, 0, 0};
inline constexpr TPoint3D kXMinus{-1, 0, 0};
inline constexpr TPoint3D kYPlus{0, 1, 0};
inline constexpr TPoint3D kYMinus{0, -1, 0};
inline constexpr TPoint3D kZPlus{0, 0, 1};
inline constexpr TPoint3D kZMinus{0, 0, -1};

// The view's chain text height; 0 when the view gives none or no finite one.
inline double TextHeight(const TGetMassTextHeight& MassTextHeight) {
    const double th = MassTextHeight ? MassTextHeight() : 0.0;
    return std::isfinite(th) ? th : 0.0;
}

}  // namespace BracketAxes
