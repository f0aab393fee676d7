/*
 * Verifies each anchor against concrete breakout towards the four member edges. The amplified
 * shears are split by sign into a part towards each edge and a part along it, and each edge is
 * then handled by the same calculation with its own distances and its own result record. The
 * strength is the basic value times factors for neighbours, corner, member height and load
 * direction. The edge reinforcement enters through ψ_c,V, which selects the catalogue factor.
 */
#include "EdgeChecksUS.h"

#include <algorithm>
#include <cmath>

#include "CheckConventions.h"
#include "CommonTypeDefs.h"
#include "ConventionsUS.h"
#include "WorkerRules.h"

// The edge bar is the precondition for any gain in cracked concrete. Additional reinforcement then
// counts as close by itself, while regular stirrups must also be thick enough, closely spaced and
// hooked. In metric mode a 14 mm edge bar with hooked 14 mm stirrups gives 1.4 at a spacing of 100
// and 1.2 at 150.
double PsiCV(const TUSInputs& in) {
    const TChannelInputs& b = in.base;
    if (!b.Gerissen) return 1.4;
    const bool imperial = b.mode == pmUSA_imperial;
    const double minBar = imperial ? 0.5 : 12.7;
    const double maxSpacing = imperial ? 4.0 : 100.0;
    const bool edgeBar = in.hasRandstab && b.shearTyp != rtbNone && in.dsl >= minBar;
    if (!edgeBar) return 1.0;
    const bool close =
        b.shearHasZulage && (b.shearTyp == rtbZulage || (b.shearTyp == rtbRegular && b.shearDs >= minBar &&
                                                         b.shearA <= maxSpacing && in.hooked));
    return close ? 1.4 : 1.2;
}

double AlphaChV(const TUSInputs& in, double psi) {
    if (ModelSameValue(psi, 1.4)) return in.rail.alphachV_Ungerissen_LQM;
    if (ModelSameValue(psi, 1.2)) return in.rail.alphachV_Randstab_LQM;
    return in.rail.alphachV_Gerissen_LQM;
}

// With h = 200, e = 100 and a profile height of 30 the ratio is 200 / 260 and the factor about
// 0.84. A thick member is capped at 1.
double HeightFactorUS(const TUSInputs& in, double e) {
    return std::min(1.0, std::pow(in.base.Betondicke / (2 * (e + in.rail.ProfilHoehe)), 2.0 / 3.0));
}

// Without a load towards the edge the angle is set to 90°, which avoids the division by zero and
// gives the largest factor, 2.5. A load straight at the edge gives 1.
double LoadDirectionFactor(double rand, double quer) {
    const double a = rand > 0 ? std::atan(quer / rand) : std::acos(0.0);
    const double c = std::cos(a), s = std::sin(a) / 2.5;
    return std::max(1.0, std::sqrt(1.0 / (c * c + s * s)));
}

namespace {

// One edge as an anchor sees it: the record to fill, the load towards and along the edge, the
// distance to it and the distances to the two adjoining edges.
struct TEdgeUS {
    TCheck<TQuerBetonkantenbruchUSValues> TAnchorRecordUS::*check;
    double rand, quer, ce, c2a, c2b;
    bool neighbours;
};

void CalcEdgeFailureUS(const TUSInputs& in, const TLoadPositionUS& lp, TAnchorRecordUS& a,
                       const TEdgeUS& edge) {
    auto& c = a.*(edge.check);
    // The record is written whole, field by field: a whole-struct clear became a string store
    // that cost more than the check itself (four per anchor and load position).
    static_assert(sizeof(TQuerBetonkantenbruchUSValues) == 13 * sizeof(double), "every value is set below");
    static_cast<TCheckOutcome&>(c) = {0.0, false, true};
    TQuerBetonkantenbruchUSValues& v = c.v;
    v.VuaaRand = edge.rand;
    v.VuaaQuer = edge.quer;
    v.Vuaa = Resultant(edge.rand, edge.quer);
    // The records are reused between load positions, so the early returns below must find every
    // value already cleared.
    v.Psi_90v = v.Vb = v.Psi_sv = v.Psi_cov = v.Psi_hv = v.Vcb = v.Alpha_p = v.c1 = v.Psi_rev = v.Vcb_phi = 0;
    if (!(edge.rand > 0) && IsZeroValue(edge.quer)) return;
    const TRailInputsUS& r = in.rail;
    const double dlim = in.screw.present ? std::min(10 * r.hef, 60 * in.screw.diameter) : 10 * r.hef;
    // An edge this far away is not verified. With hef = 100 and a 16 mm bolt the limit is
    // min(1000, 960) = 960; the loads stay stored.
    if (edge.ce >= dlim) return;
    const double bch = r.Profilbreite, hch = r.ProfilHoehe;
    const double reduced = ReducedEdgeDistance(in.base.Betondicke, edge.ce, edge.c2a, edge.c2b, bch, hch);
    const double lambda = LambdaFactor(in, r.lambdaConcreteEdgeFailure_V);
    const double u = in.base.mode == pmUSA_imperial ? 1.0 : 0.001;
    const double psi = PsiCV(in);
    const double alpha = AlphaChV(in, psi);
    c.v.Psi_90v = LoadDirectionFactor(edge.rand, edge.quer);
    struct TCandidate {
        double e, Vb, sv, cov, hv, F;
    };
    const auto candidate = [&](double e) {
        TCandidate k{e, lambda * alpha * u * std::sqrt(in.base.fck_cube) * std::pow(e, 4.0 / 3.0), 1, 1, 1,
                     0};
        if (edge.neighbours)
            k.sv =
                NeighbourFactorEdge(lp.plain.anchors, bch, e, Resultant(a.f.Vxd, a.f.Vyd), a.f.Vyd, a.f.x);
        k.cov = CornerFactor(e, edge.c2a, edge.c2b, bch);
        k.hv = HeightFactorUS(in, e);
        k.F = k.Vb * k.sv * k.cov * k.hv * c.v.Psi_90v;
        return k;
    };
    const TCandidate atEdge = candidate(edge.ce);
    const TCandidate atReduced = candidate(reduced);
    // A smaller edge distance lowers the basic strength but raises the height factor, so either
    // candidate can win. The larger strength counts, and a tie keeps the real edge distance.
    const TCandidate& k = atReduced.F > atEdge.F ? atReduced : atEdge;
    c.v.Vb = k.Vb;
    c.v.Psi_sv = k.sv;
    c.v.Psi_cov = k.cov;
    c.v.Psi_hv = k.hv;
    c.v.Vcb = k.Vb * k.sv * k.cov * k.hv * c.v.Psi_90v;
    c.v.Alpha_p = alpha;
    c.v.c1 = k.e;
    c.v.Psi_rev = psi;
    // λ is passed as 1 because the basic strength already contains it.
    c.v.Vcb_phi = DesignStrengthUS(r.phiConcrete_V, 1.0, c.v.Vcb);
    DecideCheckWithRequiredResistance(c, c.v.Vuaa, c.v.Vcb_phi);
}

}  // namespace

void CheckQuerBetonkantenbruch(const TUSInputs& in, TLoadPositionUS& lp) {
    const TChannelInputs& b = in.base;
    // The end edges take the larger of the anchor's own longitudinal load and the channel's.
    double sum = 0;
    // The sum must be complete before the anchor loop. With longitudinal loads of 3 and -1 it is
    // 2, so the second anchor takes 2 towards edge 2_2 and 1 towards edge 2_1.
    for (const TAnchorRecordUS& a : lp.anchors) sum += Vuaax(in, lp, a);
    const double c11 = DistC1_1(b), c12 = DistC1_2(b);
    for (TAnchorRecordUS& a : lp.anchors) {
        const double vx = Vuaax(in, lp, a), vy = Vuaay(in, lp, a);
        const double c21 = DistC2_1(b, a.f.x), c22 = DistC2_2(b, a.f.x);
        const TEdgeUS edges[4] = {{&TAnchorRecordUS::QuerBetonkantenbruch1_1, std::max(0.0, vy),
                                   std::fabs(vx), c11, c21, c22, true},
                                  {&TAnchorRecordUS::QuerBetonkantenbruch1_2, std::max(0.0, -vy),
                                   std::fabs(vx), c12, c21, c22, true},
                                  {&TAnchorRecordUS::QuerBetonkantenbruch2_1, std::max({0.0, -vx, -sum}),
                                   std::fabs(vy), c21, c11, c12, false},
                                  {&TAnchorRecordUS::QuerBetonkantenbruch2_2, std::max({0.0, vx, sum}),
                                   std::fabs(vy), c22, c11, c12, false}};
        for (const TEdgeUS& e : edges) CalcEdgeFailureUS(in, lp, a, e);
    }
}
