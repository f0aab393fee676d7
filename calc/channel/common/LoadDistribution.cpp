#include "LoadDistribution.h"

#include <algorithm>
#include <cmath>

#include "CommonTypeDefs.h"
#include "WorkerRules.h"

namespace {

// What a record keeps of an earlier load position: everything but the forces, which are summed
// into. Every check of the chain writes its whole outcome (utilisation, performed and written
// flags) on every path, and a check that runs writes the values it decides on, so nothing reads
// what an earlier load position left (the AnchorRecordReuse tests hold the chain to that).
// Clearing the whole record (some 1.75 KB) per anchor and load position cost more than all the
// checks' arithmetic, and clearing its 19 outcomes was still the distribution's largest part.
void ForgetOutcomes(TAnchorRecordEU& a) { a.f = {}; }

void PlaceAnchors(const TChannelInputs& in, std::vector<TAnchorRecordEU>& anchors) {
    const int n = in.anchorCount;
    // Records of an earlier load position of the same channel are reused (see ForgetOutcomes);
    // a list of another length starts from fresh records.
    if (static_cast<int>(anchors.size()) == n) {
        for (TAnchorRecordEU& a : anchors) ForgetOutcomes(a);
    } else {
        anchors.clear();
        anchors.resize(n);
    }
    for (int i = 0; i < n; ++i) anchors[i].f.x = in.rail.Schienenueberstand + in.spacing * i;
}

// Triangle rule: each anchor within li takes (li - d) / li, scaled so the weights sum to 1.
void ShareTriangular(const TChannelInputs& in, const TLoadForces& load,
                     std::vector<TAnchorRecordEU>& anchors) {
    const double li = in.li;
    // The anchors ascend, so those within li of the load form one run (as the neighbour factors
    // find theirs): the anchors before it and after it add nothing to either loop, and the run
    // alone sums the same terms in the same order.
    const auto outside = [&](const TAnchorRecordEU& a) { return !(std::fabs(a.f.x - load.x) <= li); };
    const auto first = std::partition_point(anchors.begin(), anchors.end(), [&](const TAnchorRecordEU& a) {
        return a.f.x < load.x && outside(a);
    });
    auto last = first;
    while (last != anchors.end() && !(last->f.x > load.x && outside(*last))) ++last;
    double g = 0;
    for (auto it = first; it != last; ++it) {
        const double d = std::fabs(it->f.x - load.x);
        if (d <= li) g += (li - d) / li;
    }
    if (!(g > 0)) {
        // Outside every anchor's reach (only possible off the anchor zone): the nearest anchor
        // carries it, so no load is lost.
        const int k = AnchorAtOrRight(anchors, load.x);
        if (k < 0) return;
        anchors[k].f.Nd += load.Nd;
        anchors[k].f.Vyd += load.Vyd;
        anchors[k].f.DeltaNd += load.DeltaNd;
        anchors[k].f.DeltaVd += load.DeltaVd;
        return;
    }
    for (auto it = first; it != last; ++it) {
        TAnchorRecordEU& a = *it;
        const double d = std::fabs(a.f.x - load.x);
        if (d > li) continue;
        const double w = (1.0 / g) * (li - d) / li;
        a.f.Nd += w * load.Nd;
        a.f.Vyd += w * load.Vyd;
        a.f.DeltaNd += w * load.DeltaNd;
        a.f.DeltaVd += w * load.DeltaVd;
    }
}

void ShareLongitudinal(const TLoadForces& load, std::vector<TAnchorRecordEU>& anchors) {
    // No longitudinal load adds only zeros, which change no sum (the forces start at +0, and
    // +0 + -0 is +0): the two look-ups are spared.
    if (load.Vxd == 0) return;
    const int l = AnchorAtOrLeft(anchors, load.x);
    const int r = AnchorAtOrRight(anchors, load.x);
    if (l < 0 && r < 0) return;
    if (l < 0 || r < 0 || l == r || ModelSameValue(anchors[l].f.x, anchors[r].f.x)) {
        anchors[l < 0 ? r : l].f.Vxd += load.Vxd;
        return;
    }
    const double xl = anchors[l].f.x, xr = anchors[r].f.x;
    const double e = xr - xl;
    anchors[l].f.Vxd += (xr - load.x) * load.Vxd / e;
    anchors[r].f.Vxd += (load.x - xl) * load.Vxd / e;
}

}  // namespace

void DistributeLoads(const TChannelInputs& in, TLoadPositionEU& lp) {
    PlaceAnchors(in, lp.anchors);
    if (lp.anchors.empty()) return;
    for (const TDesignLoadRecordEU& d : lp.designLoads) ShareTriangular(in, d.f, lp.anchors);
    for (const TDesignLoadRecordEU& d : lp.designLoads) ShareLongitudinal(d.f, lp.anchors);
}
