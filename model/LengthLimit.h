#pragma once
// The longest length the program works with, in millimetres (in US imperial units the same
// length in inches): channel lengths, load distances, load places, shift tolerances and edge
// distances. The calculation refuses a position beyond it, and the drawing shows none: no real
// channel comes near it, and without it a damaged or mistyped position made the sweep run for
// hours and a drawing of kilometres tessellate for seconds on every redraw.
inline constexpr double kMaxLengthMM = 20000.0;
