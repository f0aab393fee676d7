/*
 * Decides whether a position's loads are too large to be designed, by converting each to kN or kNm
 * and comparing its magnitude with one constant. HasDesignLoadBeyondLimit tests the fatigue ranges
 * first, then either the bracket's loads or the load list, and the first hit ends the search.
 */
#include "DesignLoadLimit.h"

#include <cmath>

#include "PraxorParameter.h"
#include "VandrekUnits.h"

namespace {

double ForceInKN(double force, TProductMode mode) { return mode == pmUSA_imperial ? LbToKN(force) : force; }
double MomentInKNm(double moment, TProductMode mode) {
    return mode == pmUSA_imperial ? LbInToKNm(moment) : moment;
}

bool DirectLoadBeyondLimit(const TChannelLoads& loads, TProductMode mode) {
    const TLoadList* list = loads.LoadList();
    // A position without a load list has no direct load to exceed the limit.
    if (!list) return false;
    const double gg = loads.Gammag();
    const double gq = loads.Gammaq();
    const bool design = loads.Bemessungslasten();
    for (int i = 0; i < list->Count(); ++i) {
        const TLoad* l = list->GetLoad(i);
        if (!l) continue;
        // The first three are taken with the partial factors, so the limit applies to the factored
        // load; the earthquake parts are compared as they are stored.
        for (double force : {l->Nd(gg, gq, design), l->Vyd(gg, gq, design), l->Vxd(gg, gq, design), l->Nue(),
                             l->Vuex(), l->Vuey()})
            if (IsForceBeyondLimit(force, mode)) return true;
    }
    return false;
}

bool BracketLoadBeyondLimit(const TBracket& b, TProductMode mode) {
    for (double force : {b.N(), b.Vy(), b.Vz(), b.NuE(), b.VyuE(), b.VzuE()})
        if (IsForceBeyondLimit(force, mode)) return true;
    for (double moment : {b.Mx(), b.My(), b.Mz(), b.MxuE(), b.MyuE(), b.MzuE()})
        if (IsMomentBeyondLimit(moment, mode)) return true;
    return false;
}

}  // namespace

bool IsForceBeyondLimit(double force, TProductMode mode) {
    // Exactly 10000 kN still passes, an infinite force does not.
    return std::fabs(ForceInKN(force, mode)) > kLargestDesignLoadKN;
}

bool IsMomentBeyondLimit(double moment, TProductMode mode) {
    // The factor is the lever of one metre that turns the limit into 10000 kNm.
    return std::fabs(MomentInKNm(moment, mode)) > kLargestDesignLoadKN * 1.0;
}

bool HasDesignLoadBeyondLimit(const TPosition& position) {
    const TProductMode mode = position.ProductMode();
    const TChannelLoads& loads = position.Loads();
    if (IsForceBeyondLimit(loads.CharaktSchwingbreiteN(), mode) ||
        IsForceBeyondLimit(loads.CharaktSchwingbreiteV(), mode))
        return true;
    if (position.Geometry().IsKonsole()) return BracketLoadBeyondLimit(position.Bracket(), mode);
    return DirectLoadBeyondLimit(loads, mode);
}
