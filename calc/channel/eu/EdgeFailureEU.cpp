// European concrete edge failure with the LQM edge resistance: every anchor is verified towards
// the four edges of the member with the load components towards and along each edge.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "CheckConventions.h"
#include "CommonTypeDefs.h"
#include "ConventionsEU.h"
#include "LaterChecksEU.h"
#include "ShearRulesEU.h"
#include "WorkerRules.h"

namespace {

struct TEdgeEU {
    double rand = 0, quer = 0;  // load towards / along the edge
    double ce = 0, c2a = 0, c2b = 0;
    bool neighbours = false;
    bool longitudinal = false;  // any anchor of the load position carries a longitudinal load
};

// V0_Rk,c = α_p 0.001 √fck,cube λ e^1.5 (kN); with fire C20/25 and 0.25 (R90) or 0.2 (R120).
// R30 and R60 take the R90 factor like every other fire resistance.
double BasicEdgeResistance(const TChannelInputs& in, double alphaP, double e) {
    const double e15 = std::pow(std::max(0.0, e), 1.5);
    switch (in.fire) {
        case fwdNone:
            return alphaP * 0.001 * std::sqrt(in.fck_cube) * in.Lambda * e15;
        case fwdR120:
            return 0.2 * alphaP * 0.001 * std::sqrt(25.0) * e15;
        default:
            return 0.25 * alphaP * 0.001 * std::sqrt(25.0) * e15;
    }
}

// α_90°,V = max(1, (1 / (cos²α + (sin α / 2.5)²))^0.5), α the angle between the load and the
// normal to the edge.
double LoadDirectionFactor(double rand, double quer) {
    const double alpha = rand > 0 ? std::atan(quer / rand) : std::numbers::pi / 2;
    const double c = std::cos(alpha), s = std::sin(alpha) / 2.5;
    return std::max(1.0, std::sqrt(1.0 / (c * c + s * s)));
}

// Edges at least this far away take no part.
double EdgeReach(const TChannelInputs& in) {
    const double hef = in.rail.hef;
    const double d = in.shearData.screw.d;
    return in.screw.present && d > 0 ? std::min(10 * hef, 60 * d) : 10 * hef;
}

// Whether the edge is verified at all: a load towards or along it and the edge within reach.
inline bool EdgeVerified(const TEdgeEU& edge, double reach) {
    return !(!(edge.rand > 0) && ModelIsZero(edge.quer)) && !(edge.ce >= reach);
}

void CalcEdgeFailure(const TChannelInputs& in, const TLoadPositionEU& lp, const TEdgeEU& edge,
                     const TAnchorRecordEU& a, double reach, TCheck<TQuerBetonkantenbruchValues>& c) {
    c.Written = true;
    c.Gefuehrt = false;
    c.Eta = 0;
    if (!EdgeVerified(edge, reach)) return;
    const double bch = in.rail.Profilbreite;
    const double hch = in.rail.ProfilHoehe;
    const double reduced = ReducedEdgeDistance(in.Betondicke, edge.ce, edge.c2a, edge.c2b, bch, hch);

    TQuerBetonkantenbruchValues& v = c.v;
    v.Alpha_90v = LoadDirectionFactor(edge.rand, edge.quer);
    const double Vd = Resultant(a.f.Vxd, a.f.Vyd);
    struct TCandidate {
        double e, psi, alphaP, V0, as, ac, ah, F;
    };
    auto evaluate = [&](double e) {
        TCandidate k{e, PsiReV(in, e), AlphaP(in, e), 0, 1, 0, 0, 0};
        k.V0 = BasicEdgeResistance(in, k.alphaP, e);
        if (edge.neighbours) k.as = NeighbourFactorEdge(lp.anchors, edge.longitudinal, bch, e, Vd, a.f.Vyd, a.f.x);
        // A corner distance below 0 (the anchor beyond the end edge) leaves no resistance.
        k.ac = CornerFactor(e, std::max(0.0, edge.c2a), std::max(0.0, edge.c2b), bch);
        k.ah = HeightFactor(in, e);
        k.F = k.V0 * k.as * k.ac * k.ah * v.Alpha_90v;
        return k;
    };
    const TCandidate byReduced = evaluate(reduced);
    // Mostly the edge distance is not reduced: the same candidate then needs no second look.
    const TCandidate byEdge = reduced == edge.ce ? byReduced : evaluate(edge.ce);
    const TCandidate& k = byReduced.F > byEdge.F ? byReduced : byEdge;
    v.c1 = k.e;
    v.Alpha_p = k.alphaP;
    v.Vrkc0 = k.V0;
    v.Alpha_sv = k.as;
    v.Alpha_cv = k.ac;
    v.Alpha_hv = k.ah;
    v.Psi_rev = k.psi;
    v.Vrkc = v.Vrkc0 * v.Alpha_sv * v.Alpha_cv * v.Alpha_hv * v.Alpha_90v;
    v.GammaMc = GammaMcV(in);
    v.VRdc = DesignResistance(v.Vrkc, v.GammaMc);
    DecideCheckWithRequiredResistance(c, v.VEda, v.VRdc);
}

void Verify(const TChannelInputs& in, const TLoadPositionEU& lp, const TEdgeEU& edge,
            const TAnchorRecordEU& a, double reach, TCheck<TQuerBetonkantenbruchValues>& c) {
    // The record is written whole, field by field: a whole-struct clear became a string store
    // that cost more than the check itself.
    TQuerBetonkantenbruchValues& v = c.v;
    v.VEdaRand = edge.rand;
    v.VEdaQuer = edge.quer;
    v.VEda = Resultant(edge.rand, edge.quer);
    v.Alpha_90v = v.c1 = v.Vrkc = v.Alpha_p = v.Vrkc0 = v.Alpha_sv = v.Alpha_cv = v.Alpha_hv = v.Psi_rev =
        v.GammaMc = v.VRdc = 0;
    CalcEdgeFailure(in, lp, edge, a, reach, c);
}

// Verify for the sweep's workers: an edge that is not verified is decided here, inline, without
// its values; most anchors of most load positions end here.
inline void VerifyOutcome(const TChannelInputs& in, const TLoadPositionEU& lp, const TEdgeEU& edge,
                          const TAnchorRecordEU& a, double reach, TCheck<TQuerBetonkantenbruchValues>& c) {
    if (lp.outcomesOnly && !EdgeVerified(edge, reach))
        static_cast<TCheckOutcome&>(c) = {0.0, false, true};  // as CalcEdgeFailure decides it
    else
        Verify(in, lp, edge, a, reach, c);
}

}  // namespace

void CheckQuerBetonkantenbruch(const TChannelInputs& in, TLoadPositionEU& lp) {
    // The end edges take the larger of the anchor's own longitudinal load and the channel's.
    const double sumVx = SumLongitudinalLoad(lp.anchors);
    const bool longitudinal = HasLongitudinalLoad(lp.anchors);
    const double reach = EdgeReach(in);
    for (TAnchorRecordEU& a : lp.anchors) {
        const double x = a.f.x, Vx = a.f.Vxd, Vy = a.f.Vyd;
        const double c21 = DistC2_1(in, x), c22 = DistC2_2(in, x);
        const double c11 = DistC1_1(in), c12 = DistC1_2(in);
        VerifyOutcome(in, lp, {std::max(0.0, Vy), std::fabs(Vx), c11, c21, c22, true, longitudinal}, a, reach,
                      a.QuerBetonkantenbruch1_1);
        VerifyOutcome(in, lp, {std::max(0.0, -Vy), std::fabs(Vx), c12, c21, c22, true, longitudinal}, a,
                      reach, a.QuerBetonkantenbruch1_2);
        VerifyOutcome(in, lp,
                      {std::max({0.0, -Vx, -sumVx}), std::fabs(Vy), c21, c11, c12, false, longitudinal}, a,
                      reach, a.QuerBetonkantenbruch2_1);
        VerifyOutcome(in, lp, {std::max({0.0, Vx, sumVx}), std::fabs(Vy), c22, c11, c12, false, longitudinal},
                      a, reach, a.QuerBetonkantenbruch2_2);
    }
}
