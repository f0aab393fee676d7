#pragma once

// What the three bracket drawings share below the builder base: the chains' text height (the axis
// directions are the drawing's, GrafikBasics.h).

#include <cmath>

#include "GrafikBasics.h"
#include "GrafikObjects.h"

namespace BracketAxes {

// The drawn edges stand this far outside the faces so that the faces do not hide them.
inline constexpr double kEdgeOffset = 0.05;

// The view's chain text height; 0 when the view gives none or no finite one.
inline double TextHeight(const TGetMassTextHeight& MassTextHeight) {
    const double th = MassTextHeight ? MassTextHeight() : 0.0;
    return std::isfinite(th) ? th : 0.0;
}

}  // namespace BracketAxes
