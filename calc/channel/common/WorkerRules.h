#pragma once
// The rules every check of a load position shares: edge distances of an anchor, the anchors and
// spans around a point, the loaded neighbours of a design load, the neighbour, edge and corner
// factors of the concrete checks, and the bending moment of the channel.

#include <cmath>
#include <vector>

#include "ChannelInputs.h"
#include "CheckConventions.h"
#include "LoadPositionEU.h"

// std::hypot, whose library call costs as much as a check, with its answers for a zero side
// taken directly: hypot(x, ±0) is |x| by definition, so the numbers stay the same bit for bit.
inline double Resultant(double x, double y) {
    if (y == 0) return std::fabs(x);
    if (x == 0) return std::fabs(y);
    return std::hypot(x, y);
}

// Edge distances of the result; 1.7e308 when the member has no such edge.
inline constexpr double kNoEdge = 1.7e308;
// Start of distances minimised over several edges; stays stored when no edge exists.
inline constexpr double kNoDistance = 2147483647.0;

inline double DistC1_1(const TChannelInputs& in) { return in.hasC1_1 ? in.C1_1 : kNoEdge; }
inline double DistC1_2(const TChannelInputs& in) { return in.hasC1_2 ? in.C1_2 : kNoEdge; }
inline double DistC2_1(const TChannelInputs& in, double x) {
    return in.hasC2_1 ? in.C2_1 + x - in.rail.Schienenueberstand : kNoEdge;
}
inline double DistC2_2(const TChannelInputs& in, double x) {
    return in.hasC2_2 ? in.L - in.rail.Schienenueberstand - x + in.C2_2 : kNoEdge;
}

// Index of the last anchor at or left of x / the first at or right of x; -1 when none. A point
// a rounding step beyond the outer anchor (an imperial sweep's last position) counts as on it.
int AnchorAtOrLeft(const std::vector<TAnchorRecordEU>& anchors, double x);
int AnchorAtOrRight(const std::vector<TAnchorRecordEU>& anchors, double x);
// Index of the last anchor strictly left of x; -1 when an anchor stands at x, when none lies
// left of x, or when x lies at or beyond the last anchor (no span to its right).
int SpanIndex(const std::vector<TAnchorRecordEU>& anchors, double x);

// The nearest design load before / after index i whose Nd is not 0; -1 when none.
int PrevLoadedDesignLoad(const std::vector<TDesignLoadRecordEU>& loads, int i);
int NextLoadedDesignLoad(const std::vector<TDesignLoadRecordEU>& loads, int i);

// Tension neighbour factor: 1 / (1 + Σ (1 - d/scr)^1.5 Nd_i / N0) over the anchors in tension
// with 0 < d ≤ scr; within (0, 1]; 1 when the anchor's own N0 is not a tension or scr ≤ 0.
double NeighbourFactorN(const std::vector<TAnchorRecordEU>& anchors, double scr, double N0, double x);
// Shear neighbour factor of the pry-out: as above with the anchors' resultant shear Vd_i against
// the anchor's own resultant V0; 1 when V0 is 0.
double NeighbourFactorV(const std::vector<TAnchorRecordEU>& anchors, double scr, double V0, double x);
// Edge neighbour factor: scr = 4 c1 + 2 bch, 1 / Σ over the anchors with d < scr (own anchor
// included), terms below 0 count 0; 0 when the sum is not positive (no resistance from it).
double NeighbourFactorEdge(const std::vector<TAnchorRecordEU>& anchors, double bch, double c1, double V0,
                           double Vy0, double x);
// Corner factor min(1, (c2a/ccr)^0.5) × min(1, (c2b/ccr)^0.5), ccr = 2 c1 + bch.
double CornerFactor(double c1, double c2a, double c2b, double bch);
// Edge distance of narrow and thin members.
double ReducedEdgeDistance(double Betondicke, double c1, double c2a, double c2b, double bch, double hch);
// The edge factor for callers that know already whether any anchor carries a longitudinal load
// (once per load position instead of once per anchor and edge). All three neighbour factors
// expect the anchors in ascending order along the channel.
bool HasLongitudinalLoad(const std::vector<TAnchorRecordEU>& anchors);
double NeighbourFactorEdge(const std::vector<TAnchorRecordEU>& anchors, bool longitudinal, double bch, double c1,
                           double V0, double Vy0, double x);

// min(1, (c / ccr)^0.5); 1 without a characteristic distance.
inline double EdgeFactor(double c, double ccr) {
    if (!(ccr > 0) || IsZeroValue(ccr) || c >= ccr) return 1.0;
    return std::sqrt(c / ccr);
}

// Sum of the anchors' longitudinal shear Vxd.
double SumLongitudinalLoad(const std::vector<TAnchorRecordEU>& anchors);
// The supplementary shear reinforcement is present and of a kind with bars (rtbZulage or
// rtbRegular).
bool HasShearZulage(const TChannelInputs& in);

// Bending moment of the channel at design load i (kN·mm = N·m), each span between two anchors
// simply supported; 0 on an anchor or outside the anchors.
double ChannelMoment(const TChannelInputs& in, const TLoadPositionEU& lp, int i);
// The same with every design load's SpanIndex given.
double ChannelMoment(const TChannelInputs& in, const TLoadPositionEU& lp, int i,
                     const std::vector<int>& spans);
// Every design load's ChannelMoment at once: each load sums only the loads of its own span, so a
// thousand loads spread over the channel cost about a thousand times a span's share instead of a
// thousand times a thousand. A span of up to 64 loads gets ChannelMoment's numbers bit for bit;
// one with more gets them from running sums along the span (equal to rounding), so that a
// thousand loads in one span cost a thousand steps and not a million.
void ChannelMoments(const TChannelInputs& in, const TLoadPositionEU& lp, const std::vector<int>& spans,
                    std::vector<double>& moments);
