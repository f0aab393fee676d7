#pragma once
// The largest design load a position may hold. Loads far beyond it are no design: the rule sets
// give nothing meaningful for them, and 1e30 kN calculated anyway printed "INF %" and numbers of
// three hundred digits. The plausibility checks refuse such a position before any calculation,
// and the channel calculation library refuses it with a code of its own.

#include "PraxorTypeDefs.h"

class TPosition;

// In kN, either sign. No anchor channel carries a hundredth of it: it is a hundred times the
// largest load the load grid takes in kN (99 kN), and above every design load the load editors
// can give (characteristic parts of 99999 lbs in US imperial under partial factors of at most 5
// give 4448 kN; a bracket's forces go to 1000 kN).
inline constexpr double kLargestDesignLoadKN = 10000.0;

// A force (kN, or lbs in US imperial) or a moment (kNm, or lb-in) of the mode beyond the limit; a
// moment counts as that load at a lever of one metre. Not beyond for NaN (refused elsewhere as
// not a number).
bool IsForceBeyondLimit(double force, TProductMode mode);
bool IsMomentBeyondLimit(double moment, TProductMode mode);

// Any design load of the position beyond the limit: a direct load's design values (from its
// characteristic parts with the partial factors where the loads are given so) and earthquake
// parts, the fatigue ranges, a bracket's forces and moments and their earthquake parts.
bool HasDesignLoadBeyondLimit(const TPosition& position);
