#pragma once
// The drawing numbers its constructions by sort order: the loads take 20000 + load number and
// their labels 10000 + label number (two labels' worth of room per load point). A position with
// more load points than these ranges hold cannot be drawn, and must not be half drawn either.

class TPosition;

inline constexpr int kMaxDrawnLoadPoints = 10000;
// With labels, twice the load points must fit into the 10000 label sort orders.
inline constexpr int kMaxLabelledLoadPoints = 5000;

// The load points the drawing places along the channel: one for a single load, two for a pair,
// the number of a regular row, one per load of a free list, one per bolt of a bracket.
int LoadPointCount(const TPosition& position);
// The largest number of load points a view can draw, with or without load labels.
inline int LoadPointLimit(bool withLabels) {
    return withLabels ? kMaxLabelledLoadPoints : kMaxDrawnLoadPoints;
}
