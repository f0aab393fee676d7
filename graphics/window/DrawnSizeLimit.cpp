/*
 * Takes the largest absolute value among the channel length and the distances to the existing
 * edges, so that a single comparison with the limit covers them all.
 */
#include "DrawnSizeLimit.h"

#include <algorithm>
#include <cmath>

#include "Channel.h"
#include "Geometry.h"
#include "GrafikTypes.h"
#include "PraxorParameter.h"

double LargestDrawnLength(const TPosition& position) {
    const TGeometry& g = position.Geometry();
    double largest = std::fabs(static_cast<double>(LaengeEU(position.Channel())));
    const auto Edge = [&](bool exists, int32_t distance) {
        if (exists) largest = std::max(largest, std::fabs(static_cast<double>(distance)));
    };
    // The distance is worked out even for a missing edge and then ignored.
    Edge(g.HasC1_1(), C1_1SchieneEU(g));
    Edge(g.HasC1_2(), C1_2SchieneEU(g));
    Edge(g.HasC2_1(), C2_1SchieneEU(g));
    Edge(g.HasC2_2(), C2_2SchieneEU(g));
    return largest;
}
