#include "VerificationChainUS.h"

#include <algorithm>

#include "BearingAndFatigueUS.h"
#include "ConventionsUS.h"
#include "EdgeChecksUS.h"
#include "EdgeReinforcementUS.h"
#include "LoadDistribution.h"
#include "LoadPositions.h"
#include "ShearChecksUS.h"
#include "TensionAndSteelShearChain.h"
#include "TensionChecksUS.h"

void CalculateLoadPositionUS(const TUSInputs& in, TLoadPositionUS& lp) {
    DistributeLoadsUS(in, lp);
    SetSeismicFlags(lp);
    RunVerificationsUS(in, lp);
}

namespace {
// What a record keeps of an earlier load position: the named values. The forces are summed into
// and each check's outcome is read by the scoring, so both start afresh; a check that runs writes
// the values it decides on and nothing reads a value of a check that did not run (the
// UsRecordReuse tests hold the chain to that). Clearing the whole record, some 1.5 KB per anchor
// and load position, cost more than the checks' arithmetic.
template <typename... TChecks>
void ForgetAll(TChecks&... checks) {
    ((static_cast<TCheckOutcome&>(checks) = {}), ...);
}

// A check added to a record needs its outcome forgotten here.
static_assert(sizeof(TAnchorRecordUS) == 1544, "ForgetOutcomes must name every check of the anchor record");
static_assert(sizeof(TDesignLoadRecordUS) == 520, "ForgetOutcomes must name every check of the load record");

void ForgetOutcomes(TAnchorRecordUS& a) {
    a.f = {};
    a.e = {};
    ForgetAll(a.ZugAnker, a.ZugAnkerSchiene, a.ZugHerausziehen, a.ZugBetonausbruch, a.ZugZusatzbewehrung,
              a.ZugVerbundbewehrung, a.QuerXAnker1, a.QuerXAnker2, a.QuerYAnker1, a.QuerYAnker2,
              a.QuerXAnkerSchiene1, a.QuerXAnkerSchiene2, a.QuerYAnkerSchiene1, a.QuerYAnkerSchiene2,
              a.QuerPryOut, a.QuerBetonkantenbruch1_1, a.QuerBetonkantenbruch1_2, a.QuerBetonkantenbruch2_1,
              a.QuerBetonkantenbruch2_2, a.QuerTolvar_Veda, a.QuerTolvar_Ved);
}

void ForgetOutcomes(TDesignLoadRecordUS& d) {
    d.f = {};
    d.e = {};
    ForgetAll(d.ZugProfilschenkel, d.ZugSchraube, d.ZugBiegungSchiene, d.QuerxSchraube, d.QuerySchraube,
              d.QuerXProfilschenkel1, d.QuerXProfilschenkel2, d.QuerYProfilschenkel1, d.QuerYProfilschenkel2,
              d.QuerxMitHebelarm, d.QuerYMitHebelarm);
}
}  // namespace

void DistributeLoadsUS(const TUSInputs& in, TLoadPositionUS& lp) {
    const size_t n = lp.designLoads.size();
    lp.plain.designLoads.resize(n);
    // The distribution is linear in the loads, so the seismic parts are shared out by the same
    // rules as a load position of their own.
    thread_local TLoadPositionEU seismic;
    seismic.designLoads.resize(n);
    // Of these European records only the forces are read (the distribution, the neighbour
    // factors, the loaded neighbours and the moment); clearing their checks per load position
    // cost more than the distribution itself.
    for (size_t k = 0; k < n; ++k) {
        const TDesignLoadRecordUS& d = lp.designLoads[k];
        lp.plain.designLoads[k].f = d.f;
        TLoadForces& s = seismic.designLoads[k].f;
        s = {};
        s.x = d.f.x;
        s.Nd = d.e.Nue;
        s.Vxd = d.e.Vuex;
        s.Vyd = d.e.Vuey;
    }
    DistributeLoads(in.base, lp.plain);
    DistributeLoads(in.base, seismic);
    // A worker's records of its previous load position are reused (see ForgetOutcomes).
    if (lp.anchors.size() == lp.plain.anchors.size()) {
        for (TAnchorRecordUS& a : lp.anchors) ForgetOutcomes(a);
    } else {
        lp.anchors.assign(lp.plain.anchors.size(), TAnchorRecordUS{});
    }
    for (size_t i = 0; i < lp.anchors.size(); ++i) {
        lp.anchors[i].f = lp.plain.anchors[i].f;
        lp.anchors[i].e = {seismic.anchors[i].f.Nd, seismic.anchors[i].f.Vxd, seismic.anchors[i].f.Vyd};
    }
}

namespace {
template <typename TRecord>
void AddFlags(const std::vector<TRecord>& loads, TLoadPositionUS& lp) {
    for (const TRecord& r : loads) {
        lp.About20PercentSeismicN = lp.About20PercentSeismicN || SeismicShareAbove20Percent(r.e.Nue, r.f.Nd);
        lp.About20PercentSeismicVx =
            lp.About20PercentSeismicVx || SeismicShareAbove20Percent(r.e.Vuex, r.f.Vxd);
        lp.About20PercentSeismicVy =
            lp.About20PercentSeismicVy || SeismicShareAbove20Percent(r.e.Vuey, r.f.Vyd);
    }
}
}  // namespace

void SetSeismicFlags(TLoadPositionUS& lp) {
    lp.About20PercentSeismicN = lp.About20PercentSeismicVx = lp.About20PercentSeismicVy = false;
    AddFlags(lp.anchors, lp);
    AddFlags(lp.designLoads, lp);
}

void RunVerificationsUS(const TUSInputs& in, TLoadPositionUS& lp) {
    RunTensionAndSteelShearChecks(in, lp);
    CheckQuerBetonkantenbruch(in, lp);
    CheckQuerTolvar(in, lp);
    CheckBetondruckSpannung(in, lp);
    CheckDynamic(in, lp);
    // Anchor shear last: its records are the last written.
    CheckQuerAnkerX(in, lp);
    CheckQuerAnkerY(in, lp);
    StoreAnchorageLengthsUS(in, lp);
}

void StoreAnchorageLengthsUS(const TUSInputs& in, TLoadPositionUS& lp) {
    // A stirrup check's length counts when the check was carried out.
    const auto lb = [](const auto& c) { return c.Gefuehrt ? c.v.lb : 0.0; };
    lp.lb_Zug = in.lbZugMin;
    for (const TAnchorRecordUS& a : lp.anchors)
        lp.lb_Zug = std::max({lp.lb_Zug, lb(a.ZugZusatzbewehrung), lb(a.ZugVerbundbewehrung)});
    // The shear stirrups' lengths come from the edge-reinforcement method only.
    lp.lb_Quer = in.lbQuerMin;
    for (const TAnchorRecordUS& a : lp.anchors)
        lp.lb_Quer = std::max({lp.lb_Quer, lb(a.QuerTolvar_Veda), lb(a.QuerTolvar_Ved)});
}

void PlaceGroupUS(const TLoadGroup& group, double s, std::vector<TDesignLoadRecordUS>& designLoads) {
    designLoads.resize(group.loads.size());
    for (size_t k = 0; k < group.loads.size(); ++k) {
        const TGroupLoad& g = group.loads[k];
        TDesignLoadRecordUS& d = designLoads[k];
        ForgetOutcomes(d);
        d.f = PlacedForces(g, s);
        d.e = {g.Nue, g.Vuex, g.Vuey};
    }
}
