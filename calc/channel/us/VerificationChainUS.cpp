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
    lp.anchors.assign(lp.plain.anchors.size(), TAnchorRecordUS{});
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
        d = TDesignLoadRecordUS{};
        d.f = PlacedForces(g, s);
        d.e = {g.Nue, g.Vuex, g.Vuey};
    }
}
