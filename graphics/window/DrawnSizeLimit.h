#pragma once
// The drawing shows a position only while the sizes that set its extent stay within what the
// calculation accepts (kMaxLengthMM): the channel length and the distances to the member's
// edges. An edge kilometres away fills the member with reinforcement bars and outlines that take
// seconds to build on every redraw, for a position the calculation refuses anyway.

#include "LengthLimit.h"

class TPosition;

// The largest of those sizes in millimetres, as the drawing reads them (0 when there is none).
double LargestDrawnLength(const TPosition& position);
inline bool SizesDrawable(const TPosition& position) { return LargestDrawnLength(position) <= kMaxLengthMM; }
