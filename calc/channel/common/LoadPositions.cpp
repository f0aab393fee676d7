#include "LoadPositions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "CommonTypeDefs.h"

std::vector<double> SweepStarts(double start, double end, double step) {
    std::vector<double> starts;
    double s = start;
    starts.push_back(s);
    if (step > 0.0) {
        // Accumulated step by step as the stored results have always been computed; with 0.2 in
        // steps the sum drifts by rounding, which the anchor look-ups tolerate.
        for (double next = s + step; next <= end; next = s + step) {
            s = next;
            starts.push_back(s);
        }
    }
    if (!ModelSameValue(s, end)) starts.push_back(end);
    return starts;
}

size_t SweepCount(double start, double end, double step) {
    if (!std::isfinite(start) || !std::isfinite(end)) return SIZE_MAX;
    if (!(step > 0.0) || end < start) return 2;
    const double steps = std::floor((end - start) / step);
    // The accumulated sum may fall one step short of the division; the end comes on top.
    return steps >= static_cast<double>(SIZE_MAX / 2) ? SIZE_MAX : static_cast<size_t>(steps) + 3;
}

namespace {
TGroupLoad FromValues(const TLoadArrangement& a, const TLoadArrangement::TLoadValues& v, double offset) {
    TGroupLoad g;
    g.offset = offset;
    g.Nd = v.Nd;
    g.Vxd = v.Vxd;
    g.Vyd = v.Vyd;
    g.DeltaNd = a.DeltaNd;
    g.DeltaVd = a.DeltaVd;
    g.Nue = v.Nue;
    g.Vuex = v.Vuex;
    g.Vuey = v.Vuey;
    return g;
}
}  // namespace

bool BuildLoadGroup(const TLoadArrangement& arrangement, double L, double a, TLoadGroup& group) {
    group = TLoadGroup{};
    if (arrangement.loads.empty()) return false;
    // A sweep over a range that is no number never ends.
    if (!std::isfinite(L) || !std::isfinite(a)) return false;
    for (const TLoadArrangement::TLoadValues& v : arrangement.loads)
        if (!std::isfinite(v.x)) return false;
    using Kind = TLoadArrangement::Kind;
    if ((arrangement.kind == Kind::Pair || arrangement.kind == Kind::Regular) &&
        !(std::isfinite(arrangement.distance) && arrangement.distance >= 0))
        return false;
    if (arrangement.kind == Kind::Free && arrangement.shiftRange && !std::isfinite(arrangement.tolerance))
        return false;
    const TLoadArrangement::TLoadValues& first = arrangement.loads.front();
    double extent = 0;
    switch (arrangement.kind) {
        case TLoadArrangement::Kind::Single:
            group.loads.push_back(FromValues(arrangement, first, 0));
            group.deltaXOffset = -L / 2;
            break;
        case TLoadArrangement::Kind::Pair:
            extent = arrangement.distance;
            group.loads.push_back(FromValues(arrangement, first, 0));
            group.loads.push_back(FromValues(arrangement, first, extent));
            group.deltaXOffset = (extent - L) / 2;
            break;
        case TLoadArrangement::Kind::Regular: {
            const int n = std::max(1, arrangement.numberOfLoads);
            extent = (n - 1) * arrangement.distance;
            for (int k = 0; k < n; ++k)
                group.loads.push_back(FromValues(arrangement, first, k * arrangement.distance));
            group.deltaXOffset = (extent - L) / 2;
            break;
        }
        case TLoadArrangement::Kind::Free: {
            const double xFirst = first.x;
            extent = arrangement.loads.back().x - xFirst;
            for (const auto& v : arrangement.loads)
                group.loads.push_back(FromValues(arrangement, v, v.x - xFirst));
            group.deltaXOffset = -xFirst;
            group.start = a;
            group.end = L - a - extent;
            if (arrangement.shiftRange) {
                group.start = std::max(a, xFirst - arrangement.tolerance);
                group.end = std::min(L - a - extent, xFirst + arrangement.tolerance);
            }
            return true;
        }
    }
    group.start = a;
    group.end = L - a - extent;
    return true;
}

TLoadForces PlacedForces(const TGroupLoad& load, double s) {
    TLoadForces f;
    f.x = s + load.offset;
    f.Nd = load.Nd;
    f.Vxd = load.Vxd;
    f.Vyd = load.Vyd;
    f.DeltaNd = load.DeltaNd;
    f.DeltaVd = load.DeltaVd;
    return f;
}

void PlaceGroup(const TLoadGroup& group, double s, std::vector<TDesignLoadRecordEU>& designLoads) {
    if (designLoads.size() != group.loads.size()) designLoads.assign(group.loads.size(), TDesignLoadRecordEU{});
    // The records of the worker's previous load position are reused: as with the anchors, only
    // the forces start afresh, since every check of a design load writes its whole outcome on
    // every path and the values it decides on (a whole record per load, with 1000 loads, was
    // most of the sweep; the AnchorRecordReuse tests hold the chain to it).
    for (size_t k = 0; k < group.loads.size(); ++k) designLoads[k].f = PlacedForces(group.loads[k], s);
}
