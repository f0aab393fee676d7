#pragma once
// What the calculation accepts. Lengths, counts and numbers beyond these are refused with a code
// of their own before any load position is calculated: no real channel comes near them, and
// without them a hostile or damaged position made the sweep run for hours and fill the memory.
// A channel of 20 m swept in 5 mm steps gives about 4,000 load positions, each with at most 250
// anchors and 1,000 loads.

#include <cstddef>

#include "LengthLimit.h"
#include "LoadPositions.h"
#include "PraxorTypeDefs.h"

class TPosition;
struct TChannelInputs;

// Channel lengths, load distances, load places (either sign), shift tolerances and edge
// distances: kMaxLengthMM (LengthLimit.h), shared with the drawing.
// Anchors on one channel (a user count or the count of a result).
inline constexpr int kMaxAnchors = 250;
// Loads of a position; the load grid accepts as many.
inline constexpr int kMaxLoads = 1000;
// Results (candidate channels) of one position.
inline constexpr int kMaxResults = 200;
// Load positions of one result.
inline constexpr size_t kMaxLoadPositions = 10000;

// kMaxLengthMM in the length unit of the product mode.
double MaxLength(TProductMode mode);

// The checks of the whole position, before any result is calculated: every real number it reads
// is finite, no design load is beyond the largest the model admits (DesignLoadLimit.h), the
// channel length, the user anchor count, the number of results and the edge
// distances of the existing edges are within bounds. 0 or the refusal code.
int CheckPositionLimits(const TPosition& position);

// The checks of one result once its inputs and load arrangement are read (a bracket's loads
// exist only after the bracket calculation): channel length, anchor count, loads, distances,
// load places and load sizes. 0 or the refusal code.
int CheckResultLimits(const TChannelInputs& in, const TLoadArrangement& arrangement, TProductMode mode);
