#pragma once
// The load positions of a result: the load group placed at every point of the sweep along the
// channel. A group is fixed by its loads' offsets from the group start and their values; a load
// position is the group shifted to one start s, so the sweep is a list of starts.

#include <cstddef>
#include <vector>

#include "LoadPositionEU.h"

// One load of the group, x measured from the group's start (the first load).
struct TGroupLoad {
    double offset = 0;
    double Nd = 0, Vxd = 0, Vyd = 0, DeltaNd = 0, DeltaVd = 0, Nue = 0, Vuex = 0, Vuey = 0;
};

struct TLoadGroup {
    std::vector<TGroupLoad> loads;
    // DeltaX of the load position at start s is s + deltaXOffset.
    double deltaXOffset = 0;
    double start = 0, end = 0;
};

// The starts of the sweep: start, start + step, ... while not beyond end, then end itself
// unless the last start already equals it. At least one start; start beyond end gives two.
// A step that is not positive gives start and end only.
std::vector<double> SweepStarts(double start, double end, double step);
// How many starts SweepStarts gives at most, without making them; SIZE_MAX when start or end is
// not finite (such a sweep never ends).
size_t SweepCount(double start, double end, double step);

// How the position's loads are arranged, in plain numbers (lengths in the mode's unit).
struct TLoadArrangement {
    enum class Kind { Single, Pair, Regular, Free } kind = Kind::Single;
    double distance = 0;      // pair and regular: DistanceLoads
    int numberOfLoads = 1;    // regular
    bool shiftRange = false;  // free groups: Verschiebebereich
    double tolerance = 0;     // free groups: Toleranz
    // The loads: one for single, pair and regular (x unused); the list for free groups, in
    // list order. Each with its x and design values.
    struct TLoadValues {
        double x = 0, Nd = 0, Vxd = 0, Vyd = 0, Nue = 0, Vuex = 0, Vuey = 0;
    };
    std::vector<TLoadValues> loads;
    double DeltaNd = 0, DeltaVd = 0;  // fatigue ranges of the position's loads
};

// The group and its sweep range for a channel of length L with end distance a. False when the
// arrangement has no load to place (a bracket without bolts, no load at all) or a length, a
// distance or a load's place is not a finite number or the distance of a pair or of regular
// loads is negative.
bool BuildLoadGroup(const TLoadArrangement& arrangement, double L, double a, TLoadGroup& group);

// The forces of one load of the group when the group starts at s.
TLoadForces PlacedForces(const TGroupLoad& load, double s);
// The design loads of the load position at start s, as TDesignLoadRecordEU forces.
void PlaceGroup(const TLoadGroup& group, double s, std::vector<TDesignLoadRecordEU>& designLoads);
