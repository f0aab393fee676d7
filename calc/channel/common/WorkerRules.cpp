#include "WorkerRules.h"

#include <algorithm>
#include <cmath>

#include "CommonTypeDefs.h"

namespace {
// The model's equality, with the cheap rejection of values clearly apart first (the look-ups
// below run for every load and anchor of every load position).
inline bool SameX(double a, double b) {
    const double d = std::fabs(a - b);
    if (d > 1e-12 * std::max(std::fabs(a), std::fabs(b)) + 1e-12) return false;
    return ModelSameValue(a, b);
}
}  // namespace

int AnchorAtOrLeft(const std::vector<TAnchorRecordEU>& anchors, double x) {
    // Anchors ascend along the channel.
    int found = -1;
    for (int i = 0; i < static_cast<int>(anchors.size()); ++i) {
        const double xa = anchors[i].f.x;
        if (xa <= x || SameX(xa, x))
            found = i;
        else
            break;
    }
    return found;
}

int AnchorAtOrRight(const std::vector<TAnchorRecordEU>& anchors, double x) {
    for (int i = 0; i < static_cast<int>(anchors.size()); ++i) {
        const double xa = anchors[i].f.x;
        if (xa >= x || SameX(xa, x)) return i;
    }
    // Beyond the last anchor (the sweep's last imperial step lands a rounding step past it):
    // the load stands on the last anchor.
    return anchors.empty() ? -1 : static_cast<int>(anchors.size()) - 1;
}

int SpanIndex(const std::vector<TAnchorRecordEU>& anchors, double x) {
    int b = -1;
    for (int i = 0; i < static_cast<int>(anchors.size()); ++i) {
        const double xa = anchors[i].f.x;
        if (SameX(xa, x)) return -1;
        if (xa < x)
            b = i;
        else
            break;
    }
    // The last anchor has no span to its right.
    if (b >= static_cast<int>(anchors.size()) - 1) return -1;
    return b;
}

int PrevLoadedDesignLoad(const std::vector<TDesignLoadRecordEU>& loads, int i) {
    for (int k = std::min(i, static_cast<int>(loads.size())) - 1; k >= 0; --k)
        if (!ModelIsZero(loads[k].f.Nd)) return k;
    return -1;
}

int NextLoadedDesignLoad(const std::vector<TDesignLoadRecordEU>& loads, int i) {
    for (int k = std::max(i + 1, 0); k < static_cast<int>(loads.size()); ++k)
        if (!ModelIsZero(loads[k].f.Nd)) return k;
    return -1;
}

namespace {
double Pow15(double t) { return t * std::sqrt(t); }
bool HasLongitudinal(const std::vector<TAnchorRecordEU>& anchors) {
    return std::any_of(anchors.begin(), anchors.end(),
                       [](const TAnchorRecordEU& a) { return !ModelIsZero(a.f.Vxd); });
}
double ResultantShear(const TLoadForces& f) { return Resultant(f.Vxd, f.Vyd); }
}  // namespace

namespace {
// The anchors lie in ascending order along the channel (as the distribution places them), so
// those within reach of x form one run: it starts at the first anchor that is not too far to
// the left, and the loops below stop at the first one too far to the right. The distance
// |x - a| only grows away from x in floating point as well, so the run holds every anchor that
// a walk over all would count, summed in the same order, and the sums stay bit for bit the
// same. `tooFar(d)` is the negation of the loop's own distance condition.
template <typename TTooFar>
size_t FirstWithinReach(const std::vector<TAnchorRecordEU>& anchors, double x, TTooFar tooFar) {
    const auto first = std::partition_point(anchors.begin(), anchors.end(), [&](const TAnchorRecordEU& a) {
        return a.f.x < x && tooFar(std::fabs(x - a.f.x));
    });
    return static_cast<size_t>(first - anchors.begin());
}

// The cone's neighbour factor 1 / (1 + Σ (1 - d/scr)^1.5 · load(i) / reference) over the
// neighbours within scr of x. Only positive loads count, so it stays within (0, 1].
template <typename TLoad>
double ConeNeighbourFactor(const std::vector<TAnchorRecordEU>& anchors, double scr, double reference,
                           double x, TLoad load) {
    if (!(reference > 0) || ModelIsZero(reference) || !(scr > 0)) return 1.0;
    const auto tooFar = [scr](double d) { return !(d <= scr); };
    double sum = 0;
    for (size_t i = FirstWithinReach(anchors, x, tooFar); i < anchors.size(); ++i) {
        const TAnchorRecordEU& a = anchors[i];
        const double d = std::fabs(x - a.f.x);
        if (a.f.x > x && tooFar(d)) break;
        // An unloaded neighbour adds nothing: its root is spared.
        const double share = load(a.f);
        if (d > 0 && d <= scr && share > 0) sum += Pow15(1 - d / scr) * share / reference;
    }
    return std::min(1.0, 1.0 / (1.0 + sum));
}
}  // namespace

double NeighbourFactorN(const std::vector<TAnchorRecordEU>& anchors, double scr, double N0, double x) {
    // Only anchors in tension have a cone: an anchor pressed into the concrete neither has a cone
    // to reduce nor overlaps its neighbours' (a negative share would raise their resistance, and
    // one larger than the anchor's own tension would turn it negative).
    return ConeNeighbourFactor(anchors, scr, N0, x, [](const TLoadForces& f) { return f.Nd; });
}

double NeighbourFactorV(const std::vector<TAnchorRecordEU>& anchors, double scr, double V0, double x) {
    // Pry-out weighs the neighbours by their shear, whatever its direction: the resultant, which
    // is |Vyd| where no load acts along the channel. A signed transverse share would let a
    // neighbour pushed the other way turn the sum negative, and the factor negative or above 1.
    return ConeNeighbourFactor(anchors, scr, V0, x, [](const TLoadForces& f) { return ResultantShear(f); });
}

double NeighbourFactorEdge(const std::vector<TAnchorRecordEU>& anchors, double bch, double c1, double V0,
                           double Vy0, double x) {
    return NeighbourFactorEdge(anchors, HasLongitudinal(anchors), bch, c1, V0, Vy0, x);
}

double NeighbourFactorEdge(const std::vector<TAnchorRecordEU>& anchors, bool longitudinal, double bch, double c1,
                           double V0, double Vy0, double x) {
    const double scr = 4 * c1 + 2 * bch;
    const double ref = longitudinal ? V0 : Vy0;
    if (ModelIsZero(ref) || !(scr > 0)) return 0.0;
    const auto tooFar = [scr](double d) { return !(d < scr); };
    double sum = 0;
    for (size_t i = FirstWithinReach(anchors, x, tooFar); i < anchors.size(); ++i) {
        const TAnchorRecordEU& a = anchors[i];
        const double d = std::fabs(x - a.f.x);
        if (a.f.x > x && tooFar(d)) break;
        if (d < scr) {
            const double term = Pow15(1 - d / scr) * (longitudinal ? ResultantShear(a.f) : a.f.Vyd) / ref;
            if (term > 0) sum += term;
        }
    }
    return sum > 0 && !ModelIsZero(sum) ? 1.0 / sum : 0.0;
}

bool HasLongitudinalLoad(const std::vector<TAnchorRecordEU>& anchors) { return HasLongitudinal(anchors); }

double CornerFactor(double c1, double c2a, double c2b, double bch) {
    const double ccr = 2 * c1 + bch;
    return EdgeFactor(c2a, ccr) * EdgeFactor(c2b, ccr);
}

double ReducedEdgeDistance(double h, double c1, double c2a, double c2b, double bch, double hch) {
    const double c2 = std::max(c2a, c2b);
    if (c2 > 2 * c1 + bch || h > 2 * c1 + 2 * hch) return c1;
    const double m = std::max((h - 2 * hch) / 2, (c2 - bch) / 2);
    return c1 > m ? m : c1;
}

double SumLongitudinalLoad(const std::vector<TAnchorRecordEU>& anchors) {
    double sum = 0;
    for (const TAnchorRecordEU& a : anchors) sum += a.f.Vxd;
    return sum;
}

bool HasShearZulage(const TChannelInputs& in) {
    return in.shearHasZulage && (in.shearTyp == rtbZulage || in.shearTyp == rtbRegular);
}

double ChannelMoment(const TChannelInputs& in, const TLoadPositionEU& lp, int i) {
    std::vector<int> spans(lp.designLoads.size());
    for (size_t j = 0; j < spans.size(); ++j) spans[j] = SpanIndex(lp.anchors, lp.designLoads[j].f.x);
    return ChannelMoment(in, lp, i, spans);
}

namespace {

// The moment at load i from load j of the same span, anchors at xa and xb, spacing s.
inline double SpanTerm(double x, double xj, bool same, double xa, double xb, double s, double Nd) {
    double h;
    if (same)
        h = ((x - xa) / s) * ((xb - x) / s);
    else if (xj > x)
        h = ((x - xa) / s) * ((xb - xj) / s);
    else
        h = ((xb - x) / s) * ((xj - xa) / s);
    return s * Nd * h;
}

}  // namespace

double ChannelMoment(const TChannelInputs& in, const TLoadPositionEU& lp, int i,
                     const std::vector<int>& spans) {
    const auto& loads = lp.designLoads;
    const auto& anchors = lp.anchors;
    const double x = loads[i].f.x;
    const int b = spans[i];
    if (b < 0 || in.anchorCount < 2) return 0.0;
    const double xa = anchors[b].f.x;
    const double xb = anchors[b + 1].f.x;
    const double s = (in.L - 2 * in.rail.Schienenueberstand) / (in.anchorCount - 1);
    if (!(s > 0)) return 0.0;
    double sum = 0;
    for (int j = 0; j < static_cast<int>(loads.size()); ++j) {
        if (spans[j] != b) continue;
        sum += SpanTerm(x, loads[j].f.x, j == i, xa, xb, s, loads[j].f.Nd);
    }
    return sum;
}

namespace {

constexpr int kFewLoads = 16;
// A span with up to this many loads keeps the pairwise sum (every stored answer holds its bits);
// one with more takes the running sums below, which agree with it to rounding and cost a span's
// loads once instead of their square.
constexpr int kPairwiseSpanLoads = 64;

// Neumaier's compensated sum: the running sums below add up to a thousand terms, and the
// compensation keeps them as close to the exact sum as one rounding.
struct TCompensatedSum {
    double sum = 0;
    double carry = 0;
    void Add(double v) {
        const double t = sum + v;
        carry += std::fabs(sum) >= std::fabs(v) ? (sum - t) + v : (v - t) + sum;
        sum = t;
    }
    double Value() const { return sum + carry; }
};

// The moments of the loads `span` (indices into loads) of one span as ChannelMoment sums them.
void PairwiseSpanMoments(const std::vector<TDesignLoadRecordEU>& loads, const int* span, int count, double xa,
                         double xb, double s, std::vector<double>& moments) {
    for (int k = 0; k < count; ++k) {
        const int i = span[k];
        const double x = loads[i].f.x;
        double sum = 0;
        for (int t = 0; t < count; ++t) {
            const int j = span[t];
            sum += SpanTerm(x, loads[j].f.x, j == i, xa, xb, s, loads[j].f.Nd);
        }
        moments[static_cast<size_t>(i)] = sum;
    }
}

// The same moments from two running sums over the span's loads ordered along it. SpanTerm
// splits at x: a load at or left of x adds (xb - x)/s × Nd (xj - xa)/s, one right of it
// (x - xa)/s × Nd (xb - xj)/s, times s; so M(x) = s × ((x - xa)/s × R + (xb - x)/s × L) with L
// the left loads' sum of Nd (xj - xa)/s and R the right loads' sum of Nd (xb - xj)/s.
void RunningSumSpanMoments(const std::vector<TDesignLoadRecordEU>& loads, const int* span, int count,
                           double xa, double xb, double s, std::vector<double>& moments) {
    thread_local std::vector<int> along;
    thread_local std::vector<double> rightFrom;
    along.assign(span, span + count);
    std::stable_sort(along.begin(), along.end(), [&](int a, int b) { return loads[a].f.x < loads[b].f.x; });
    // rightFrom[k]: R of the loads from the k-th along the span onwards.
    rightFrom.assign(static_cast<size_t>(count) + 1, 0.0);
    TCompensatedSum rightSum;
    for (int k = count - 1; k >= 0; --k) {
        const auto& f = loads[along[k]].f;
        rightSum.Add(f.Nd * ((xb - f.x) / s));
        rightFrom[static_cast<size_t>(k)] = rightSum.Value();
    }
    TCompensatedSum left;
    for (int first = 0; first < count;) {
        // Loads at one place share their moment; each counts on the left of the others.
        const double x = loads[along[first]].f.x;
        int end = first;
        for (; end < count && loads[along[end]].f.x == x; ++end)
            left.Add(loads[along[end]].f.Nd * ((loads[along[end]].f.x - xa) / s));
        const double right = rightFrom[static_cast<size_t>(end)];
        const double m = s * (((x - xa) / s) * right + ((xb - x) / s) * left.Value());
        for (int k = first; k < end; ++k) moments[static_cast<size_t>(along[k])] = m;
        first = end;
    }
}

}  // namespace

void ChannelMoments(const TChannelInputs& in, const TLoadPositionEU& lp, const std::vector<int>& spans,
                    std::vector<double>& moments) {
    const auto& loads = lp.designLoads;
    const auto& anchors = lp.anchors;
    const int n = static_cast<int>(loads.size());
    moments.assign(static_cast<size_t>(n), 0.0);
    const double s = (in.L - 2 * in.rail.Schienenueberstand) / (in.anchorCount - 1);
    if (in.anchorCount < 2 || !(s > 0)) return;
    if (n <= kFewLoads) {
        // Few loads: ChannelMoment's own walk over the list is cheaper than the sort below.
        for (int i = 0; i < n; ++i) {
            const int b = spans[i];
            if (b < 0) continue;
            const double x = loads[i].f.x;
            const double xa = anchors[b].f.x;
            const double xb = anchors[b + 1].f.x;
            double sum = 0;
            for (int j = 0; j < n; ++j)
                if (spans[j] == b) sum += SpanTerm(x, loads[j].f.x, j == i, xa, xb, s, loads[j].f.Nd);
            moments[static_cast<size_t>(i)] = sum;
        }
        return;
    }
    // The loads of each span in list order (a counting sort on the span), so that every load
    // sums the same terms in the same order as ChannelMoment and gets the same bits.
    const int spanCount = static_cast<int>(anchors.size());
    thread_local std::vector<int> first, order;
    first.assign(static_cast<size_t>(spanCount) + 1, 0);
    for (int j = 0; j < n; ++j)
        if (spans[j] >= 0) ++first[static_cast<size_t>(spans[j]) + 1];
    for (int b = 0; b < spanCount; ++b) first[b + 1] += first[b];
    order.resize(static_cast<size_t>(first[spanCount]));
    {
        thread_local std::vector<int> next;
        next.assign(first.begin(), first.end() - 1);
        for (int j = 0; j < n; ++j)
            if (spans[j] >= 0) order[static_cast<size_t>(next[spans[j]]++)] = j;
    }
    for (int b = 0; b + 1 < spanCount; ++b) {
        const int count = first[b + 1] - first[b];
        if (count == 0) continue;
        const int* span = order.data() + first[b];
        const double xa = anchors[b].f.x;
        const double xb = anchors[b + 1].f.x;
        if (count <= kPairwiseSpanLoads)
            PairwiseSpanMoments(loads, span, count, xa, xb, s, moments);
        else
            RunningSumSpanMoments(loads, span, count, xa, xb, s, moments);
    }
}
