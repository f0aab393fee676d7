// European shear verification with the edge-reinforcement method: regular hooked stirrups with
// an edge bar carry the shear towards the edge by the bond of their legs, the dowel action of
// the edge bar at the hooks and the yield of the legs, limited by the concrete strut. Every
// anchor is verified for its own shear and for a substitute load, the largest design shear near
// it.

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

using TTolvar = TCheck<TQuerTolvarValues>;

struct TRun {
    const TChannelInputs& in;
    const TLoadPositionEU& lp;
    TStirrupField field;
    std::vector<TStirrupAnchor> anchors;
    double Kdsl = 0, Kds = 0, AsFyk = 0, Kfck = 0;
};

enum class TMode { Anchor, Substitute };

bool RegularStirrupsOk(const TChannelInputs& in) {
    const TShearInputsEU& s = in.shearData;
    if (!in.shearHasZulage || in.shearTyp != rtbRegular || !s.hooked) return false;
    if (!(in.rail.Profilbreite >= 38) && s.Bemessungsvorschrift == bvETAG) return false;
    double c1 = 1.7e308;
    if (in.hasC1_1 && s.loadsTowardsC11) c1 = std::min(c1, in.C1_1);
    if (in.hasC1_2 && s.loadsTowardsC12) c1 = std::min(c1, in.C1_2);
    const double free = c1 - in.Betondeckung;
    const double upper =
        std::min({150.0, in.spacing, 2 * (free + 0.7 * in.rail.Profilbreite - 4 * in.shearDs) / 0.7, free});
    return in.shearA >= 50 && in.shearA <= upper;
}

// Bond, hook and steel resistances of both stirrup layouts for shear V at anchor k.
void Resistances(const TRun& r, int k, double V, TQuerTolvarValues& v) {
    const TChannelInputs& in = r.in;
    const double ds = in.shearDs;
    const double x = r.anchors[static_cast<size_t>(k)].x;
    TTolvarBuegelList list;
    BuildStirrups(r.field, r.anchors, k, TStirrupLayout::AtAnchor, list, 4 * ds, 1.7e308, V);
    v.c1 = list.C1;
    v.c1Strich = ReducedEdgeDistance(in.Betondicke, v.c1, DistC2_1(in, x), DistC2_2(in, x),
                                     in.rail.Profilbreite, in.rail.ProfilHoehe);
    const double fbk = in.shearData.fbk;
    auto fill = [&](double& bond, double& hook, double& asFyk) {
        bond = list.SummeLj() * std::numbers::pi * ds * fbk / 1000;
        hook = list.Summe_Psi1_x_Psi4() * r.Kdsl * r.Kds * r.AsFyk * r.Kfck;
        asFyk = list.AnzahlBuegel() * r.AsFyk;
    };
    fill(v.VrkCBond1, v.VrkCHook1, v.VrkCAsFyk1);
    BuildStirrups(r.field, r.anchors, k, TStirrupLayout::Staggered, list, 4 * ds, 1.7e308, V);
    fill(v.VrkCBond2, v.VrkCHook2, v.VrkCAsFyk2);
}

void Check(const TRun& r, int k, double V, TMode mode, TTolvar& c) {
    const TChannelInputs& in = r.in;
    TQuerTolvarValues& v = c.v;
    v.GammaMc = GammaMcV(in);
    double R = DesignResistance(std::min(v.VrkCBond1 + v.VrkCHook1, v.VrkCBond2 + v.VrkCHook2), v.GammaMc);
    v.GammaMsre = in.shearData.rail.GammaMsre_V;
    R = std::min(R, DesignResistance(std::min(v.VrkCAsFyk1, v.VrkCAsFyk2), v.GammaMsre));
    const double e = Eccentricity(in, v.c1);
    R = e > 0 ? R / e : 0.0;
    if (mode == TMode::Anchor) {
        const double bch = in.rail.Profilbreite;
        const double x = r.anchors[static_cast<size_t>(k)].x;
        v.Alpha_sv = NeighbourFactorEdge(r.lp.anchors, bch, v.c1Strich, V, V, x);
        v.Alpha_cv =
            CornerFactor(v.c1Strich, std::max(0.0, DistC2_1(in, x)), std::max(0.0, DistC2_2(in, x)), bch);
        v.Alpha_hv = HeightFactor(in, v.c1Strich);
        v.Alpha_p = AlphaP(in, v.c1Strich);
        v.Vrkc0 = std::pow(std::max(0.0, v.c1Strich), 1.5) * v.Alpha_p * std::sqrt(in.fck_cube) / 1000;
        v.VrkCreMax =
            v.c1 > 0 ? 4.2 * std::pow(v.c1, -0.12) * v.Vrkc0 * v.Alpha_sv * v.Alpha_cv * v.Alpha_hv : 0.0;
        R = std::min(R, DesignResistance(v.VrkCreMax, v.GammaMc));
    }
    v.Exz = e;
    // No edge towards the load: nothing to verify.
    if (!(v.c1 > 0)) return;
    const double action = std::fabs(V);
    if (!(R > 0) || ModelIsZero(R)) {
        // Stirrups that carry nothing (no lever arm, no leg in the breakout body, no partial
        // factor) cannot take a real shear.
        DecideCheckWithRequiredResistance(c, action, 0.0);
        return;
    }
    v.Ved = action;
    v.VrdRe = R;
    c.Written = true;
    c.Eta = action * 100.0 / R;
    const double lb = RequiredShearAnchorage(in, c.Eta);
    if (!std::isfinite(lb)) {
        v.lb = 0;
        DecideCheckWithRequiredResistance(c, action, 0.0);
        return;
    }
    v.lb = lb;
    c.Gefuehrt = ShearAnchorageOk(in, lb);
    if (!c.Gefuehrt) c.Eta = 0;
}

// Copies the geometry, anchorage length and resistances, with results also the utilisation.
void Copy(const TTolvar& from, TTolvar& to, bool withResults) {
    const TQuerTolvarValues& f = from.v;
    TQuerTolvarValues& t = to.v;
    t.c1 = f.c1;
    t.c1Strich = f.c1Strich;
    t.lb = f.lb;
    t.VrkCBond1 = f.VrkCBond1;
    t.VrkCHook1 = f.VrkCHook1;
    t.VrkCAsFyk1 = f.VrkCAsFyk1;
    t.VrkCBond2 = f.VrkCBond2;
    t.VrkCHook2 = f.VrkCHook2;
    t.VrkCAsFyk2 = f.VrkCAsFyk2;
    t.Exz = f.Exz;
    t.GammaMc = f.GammaMc;
    t.GammaMsre = f.GammaMsre;
    if (!withResults) return;
    t.Ved = f.Ved;
    t.VrdRe = f.VrdRe;
    to.Eta = from.Eta;
    to.Gefuehrt = from.Gefuehrt;
    to.Written = true;
}

// The substitute load V (Vmax > 0 or Vmin < 0) of anchor k, when a design load near the anchor
// carries it. An anchor whose own shear points the same way has the same loaded edge: its own
// resistances serve.
TTolvar Substitute(const TRun& r, int k, double V, const TTolvar& own) {
    TTolvar s;
    if (ModelIsZero(V)) return s;
    const TAnchorRecordEU& a = r.lp.anchors[static_cast<size_t>(k)];
    const bool carried =
        std::any_of(r.lp.designLoads.begin(), r.lp.designLoads.end(), [&](const TDesignLoadRecordEU& d) {
            return std::fabs(d.f.x - a.f.x) < r.in.spacing && d.f.Vyd == V;
        });
    if (!carried) return s;
    if ((V > 0 && a.f.Vyd > 0) || (V < 0 && a.f.Vyd < 0))
        Copy(own, s, false);
    else
        Resistances(r, k, V, s.v);
    Check(r, k, V, TMode::Substitute, s);
    return s;
}

}  // namespace

void CheckQuerTolvar(const TChannelInputs& in, TLoadPositionEU& lp) {
    const bool applies =
        in.shearData.Bemessungsvorschrift == bvETAG && RegularStirrupsOk(in) && in.shearDs > 0;
    if (!applies && lp.outcomesOnly) {
        // Written and not performed; the values would only be the prepared ones below.
        for (TAnchorRecordEU& a : lp.anchors) {
            static_cast<TCheckOutcome&>(a.QuerTolvar_Veda) = {0.0, false, true};
            static_cast<TCheckOutcome&>(a.QuerTolvar_Ved) = {0.0, false, true};
        }
        return;
    }
    // One prepared record copied to every anchor: clearing each in place cost more than the
    // rest of this check when the method does not apply.
    TTolvar fresh{};
    fresh.Written = true;
    fresh.v.lb = StoredLength(in.shearData.lbQuer0);
    for (TAnchorRecordEU& a : lp.anchors) {
        a.QuerTolvar_Veda = fresh;
        a.QuerTolvar_Ved = fresh;
    }
    if (!applies) return;
    const double ds = in.shearDs;

    TRun r{in, lp, StirrupFieldEU(in), StirrupAnchors(lp.anchors)};
    // The factors of the bars and the concrete are the same for every load position of a
    // result: worked out once per thread and result instead of four powers per load position.
    struct TFactors {
        bool randstab = false;
        double dsl = 0, ds = 0, fyk = 0, fck = 0;
        double Kdsl = 0, Kds = 0, AsFyk = 0, Kfck = 0;
        bool known = false;
    };
    thread_local TFactors f;
    if (!f.known || f.randstab != in.shearData.hasRandstab || f.dsl != in.shearData.dsl || f.ds != ds ||
        f.fyk != in.shearData.fyk || f.fck != in.fck_cube) {
        f.known = true;
        f.randstab = in.shearData.hasRandstab;
        f.dsl = in.shearData.dsl;
        f.ds = ds;
        f.fyk = in.shearData.fyk;
        f.fck = in.fck_cube;
        f.Kdsl = f.randstab ? std::pow(f.dsl / ds, 2.0 / 3.0) : 0.0;
        f.Kds = std::pow(10.0 / ds, 0.25);
        f.AsFyk = ds * ds * std::numbers::pi / 4 * f.fyk / 1000;
        f.Kfck = std::pow(std::max(0.0, f.fck) / 30.0, 0.1);
    }
    r.Kdsl = f.Kdsl;
    r.Kds = f.Kds;
    r.AsFyk = f.AsFyk;
    r.Kfck = f.Kfck;

    double vmax = 0, vmin = 0;
    for (const TDesignLoadRecordEU& d : lp.designLoads) {
        vmax = std::max(vmax, d.f.Vyd);
        vmin = std::min(vmin, d.f.Vyd);
    }

    for (int k = 0; k < static_cast<int>(lp.anchors.size()); ++k) {
        TAnchorRecordEU& a = lp.anchors[static_cast<size_t>(k)];
        const double V = a.f.Vyd;
        Resistances(r, k, V, a.QuerTolvar_Veda.v);
        Check(r, k, V, TMode::Anchor, a.QuerTolvar_Veda);
        // An anchor that itself carries at least the extreme shear needs no substitute load.
        const double up = V >= vmax ? 0.0 : vmax;
        const double down = V <= vmin ? 0.0 : vmin;
        const TTolvar P = Substitute(r, k, up, a.QuerTolvar_Veda);
        const TTolvar N = Substitute(r, k, down, a.QuerTolvar_Veda);
        if (P.Eta < N.Eta)
            Copy(N, a.QuerTolvar_Ved, true);
        else if (P.Eta > 0)
            Copy(P, a.QuerTolvar_Ved, true);
    }
}
