#include "TolvarUS.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "CheckConventions.h"
#include "CommonTypeDefs.h"
#include "WorkerRules.h"

namespace {

constexpr double kNoEdgeUS = 1.7e308;

bool Imperial(const TTolvarUSInputs& in) { return in.field.mode == pmUSA_imperial; }

double DistC2_1US(const TTolvarUSInputs& in, double x) {
    return in.hasC2_1 ? in.C2_1 + x - in.field.overhang : kNoEdgeUS;
}
double DistC2_2US(const TTolvarUSInputs& in, double x) {
    return in.hasC2_2 ? in.L - in.field.overhang - x + in.C2_2 : kNoEdgeUS;
}

double EccentricityUS(const TTolvarUSInputs& in, double c1) {
    const double es =
        in.tfix / 2 + in.ds / 2 + std::max(in.field.cover, in.hch) + (in.Abstandsmontage ? in.Abstand : 0.0);
    const double d = std::min(in.h - in.hch - in.ds / 2, 2 * std::min(c1, in.hef));
    return d > 0 && !ModelIsZero(d) ? es / (0.85 * d) + 1 : 0.0;
}

bool AnchorageOkUS(const TTolvarUSInputs& in, double lb) {
    if (!(lb > 0) || !std::isfinite(lb)) return false;
    const TStirrupField& f = in.field;
    if (f.hasC1_1 && in.hasZulage && in.hasNegativeQuerlast && lb > f.C1_1 - f.cover) return false;
    if (f.hasC1_2 && in.hasZulage && in.hasPositiveQuerlast && lb > f.C1_2 - f.cover) return false;
    return true;
}

struct TRunUS {
    const TTolvarUSInputs& in;
    std::vector<TStirrupAnchor> stirrupAnchors;
    std::vector<TAnchorRecordEU> neighbours;  // positions and loads for α_s,V
    double AsFyk = 0;
};

void Resistances(const TRunUS& r, int k, double V, TQuerTolvarUSValues& v) {
    const TTolvarUSInputs& in = r.in;
    const double x = r.stirrupAnchors[static_cast<size_t>(k)].x;
    TTolvarBuegelList list;
    BuildStirrups(in.field, r.stirrupAnchors, k, TStirrupLayout::AtAnchor, list, 4 * in.ds, 0.5, V);
    v.c1 = list.C1;
    v.c1Strich = ReducedEdgeDistance(in.h, v.c1, DistC2_1US(in, x), DistC2_2US(in, x), in.field.bch, in.hch);
    v.VrkCAsFyk1 = list.AnzahlBuegel() * r.AsFyk;
    BuildStirrups(in.field, r.stirrupAnchors, k, TStirrupLayout::Staggered, list, 4 * in.ds, 0.5, V);
    v.VrkCAsFyk2 = list.AnzahlBuegel() * r.AsFyk;
}

void Check(const TRunUS& r, int k, double V, bool anchorMode, TTolvarUSCheck& c) {
    const TTolvarUSInputs& in = r.in;
    TQuerTolvarUSValues& v = c.v;
    v.Exz = EccentricityUS(in, v.c1);
    double R = v.Exz > 0 ? in.phiRebar_V * std::min(v.VrkCAsFyk1, v.VrkCAsFyk2) / v.Exz : 0.0;
    if (anchorMode) {
        const double x = r.stirrupAnchors[static_cast<size_t>(k)].x;
        const double bch = in.field.bch;
        v.Alpha_sv = NeighbourFactorEdge(r.neighbours, bch, v.c1Strich, V, V, x);
        v.Alpha_cv =
            CornerFactor(v.c1Strich, std::max(0.0, DistC2_1US(in, x)), std::max(0.0, DistC2_2US(in, x)), bch);
        v.Alpha_hv = HeightFactorUS(in, v.c1Strich);
        v.Alpha_p = AlphaChV(in);
        const double root = std::sqrt(std::max(0.0, in.fc));
        const double c15 = std::pow(std::max(0.0, v.c1Strich), 1.5);
        const double strut = v.c1 > 0 ? std::pow(v.c1, -0.12) * v.Alpha_sv * v.Alpha_cv * v.Alpha_hv : 0.0;
        if (Imperial(in)) {
            v.Vcb = root * v.Alpha_p * c15;
            v.Vcamax = 2.85 * strut * v.Vcb;
        } else {
            v.Vcb = root * v.Alpha_p * 0.001 * c15;
            v.Vcamax = 4.2 * strut * v.Vcb;
        }
        R = std::min(R, in.phiConcrete_V * v.Vcamax);
    }
    // No edge towards the load: nothing to verify.
    if (!(v.c1 > 0)) return;
    const double action = std::fabs(V);
    if (!(R > 0) || ModelIsZero(R)) {
        DecideCheckWithRequiredResistance(c, action, 0.0);
        return;
    }
    v.VuaRe = R;
    v.Vua = action;
    c.Written = true;
    c.Eta = action * 100.0 / R;
    const double lb = in.requiredAnchorage ? in.requiredAnchorage(in.Asvorh * std::min(1.0, c.Eta / 100.0))
                                           : std::numeric_limits<double>::infinity();
    if (!std::isfinite(lb)) {
        v.lb = 0;
        DecideCheckWithRequiredResistance(c, action, 0.0);
        return;
    }
    v.lb = lb;
    c.Gefuehrt = AnchorageOkUS(in, lb);
    if (!c.Gefuehrt) c.Eta = 0;
}

void Copy(const TTolvarUSCheck& from, TTolvarUSCheck& to, bool withResults) {
    to.v.c1 = from.v.c1;
    to.v.c1Strich = from.v.c1Strich;
    to.v.lb = from.v.lb;
    to.v.VrkCAsFyk1 = from.v.VrkCAsFyk1;
    to.v.VrkCAsFyk2 = from.v.VrkCAsFyk2;
    to.v.Exz = from.v.Exz;
    if (!withResults) return;
    to.v.Vua = from.v.Vua;
    to.v.VuaRe = from.v.VuaRe;
    to.Eta = from.Eta;
    to.Gefuehrt = from.Gefuehrt;
    to.Written = true;
}

// The substitute load V of anchor k when a design load near the anchor carries it; the
// comparison is by the amplified shear on both sides.
TTolvarUSCheck Substitute(const TRunUS& r, const std::vector<TTolvarUSDesignLoad>& loads, int k,
                          const TTolvarUSAnchor& a, double V, const TTolvarUSCheck& own) {
    TTolvarUSCheck s;
    if (ModelIsZero(V)) return s;
    const bool carried = std::any_of(loads.begin(), loads.end(), [&](const TTolvarUSDesignLoad& d) {
        return std::fabs(d.x - a.x) < r.in.field.anchorSpacing && d.Vuaay == V;
    });
    if (!carried) return s;
    if ((V > 0 && a.Vuaay > 0) || (V < 0 && a.Vuaay < 0))
        Copy(own, s, false);
    else
        Resistances(r, k, V, s.v);
    Check(r, k, V, false, s);
    return s;
}

}  // namespace

double PsiCV(const TTolvarUSInputs& in) {
    if (!in.Gerissen) return 1.4;
    const double bar = Imperial(in) ? 0.5 : 12.7;
    const double close = Imperial(in) ? 4.0 : 100.0;
    const bool edgeBar = in.hasRandstab && in.typ != rtbNone && in.dsl >= bar;
    if (!edgeBar) return 1.0;
    const bool dense =
        in.hasZulage &&
        (in.typ == rtbZulage || (in.typ == rtbRegular && in.ds >= bar && in.field.a <= close && in.hooked));
    return dense ? 1.4 : 1.2;
}

double AlphaChV(const TTolvarUSInputs& in) {
    const double psi = PsiCV(in);
    if (ModelSameValue(psi, 1.4)) return in.alphachV_Ungerissen;
    if (ModelSameValue(psi, 1.2)) return in.alphachV_Randstab;
    return in.alphachV_Gerissen;
}

double HeightFactorUS(const TTolvarUSInputs& in, double e) {
    const double depth = 2 * (e + in.hch);
    if (!(depth > 0)) return 1.0;
    return std::min(1.0, std::pow(std::max(0.0, in.h / depth), 2.0 / 3.0));
}

bool TolvarConditionUS(const TTolvarUSInputs& in) {
    if (!in.hasZulage || in.typ != rtbRegular || !in.hooked) return false;
    if (!(in.europeanProfilbreite >= 38) && in.rule == bvETAG) return false;
    return in.field.a <= (Imperial(in) ? 6.0 : 150.0);
}

std::vector<TTolvarUSOutcome> CheckQuerTolvarUS(const TTolvarUSInputs& in,
                                                const std::vector<TTolvarUSAnchor>& anchors,
                                                const std::vector<TTolvarUSDesignLoad>& designLoads) {
    std::vector<TTolvarUSOutcome> out(anchors.size());
    const double lb0 = std::isfinite(in.lb0) ? in.lb0 : 0.0;
    for (TTolvarUSOutcome& o : out) {
        for (TTolvarUSCheck* c : {&o.anchor, &o.substitute}) {
            c->Written = true;
            c->v.lb = lb0;
        }
    }
    if (in.rule != bvETAG || !TolvarConditionUS(in) || !(in.ds > 0)) return out;

    TRunUS r{in, {}, {}, 0};
    for (const TTolvarUSAnchor& a : anchors) {
        r.stirrupAnchors.push_back({a.x, a.Vuaay});
        TAnchorRecordEU n;
        n.f.x = a.x;
        n.f.Vyd = a.Vuaay;
        n.f.Vxd = a.Vxd;
        r.neighbours.push_back(n);
    }
    r.AsFyk = in.ds * in.ds * std::numbers::pi / 4 * in.fy / (Imperial(in) ? 1.0 : 1000.0);

    double vmax = 0, vmin = 0;
    for (const TTolvarUSDesignLoad& d : designLoads) {
        vmax = std::max(vmax, d.Vuaay);
        vmin = std::min(vmin, d.Vuaay);
    }
    for (int k = 0; k < static_cast<int>(anchors.size()); ++k) {
        const TTolvarUSAnchor& a = anchors[static_cast<size_t>(k)];
        TTolvarUSOutcome& o = out[static_cast<size_t>(k)];
        const double V = a.Vuaay;
        Resistances(r, k, V, o.anchor.v);
        Check(r, k, V, true, o.anchor);
        const TTolvarUSCheck P = Substitute(r, designLoads, k, a, V >= vmax ? 0.0 : vmax, o.anchor);
        const TTolvarUSCheck N = Substitute(r, designLoads, k, a, V <= vmin ? 0.0 : vmin, o.anchor);
        if (P.Eta < N.Eta)
            Copy(N, o.substitute, true);
        else if (P.Eta > 0)
            Copy(P, o.substitute, true);
    }
    return out;
}
