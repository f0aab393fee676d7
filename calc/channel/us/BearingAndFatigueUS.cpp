#include "BearingAndFatigueUS.h"

#include <algorithm>

#include "CheckConventions.h"

void CheckBetondruckSpannung(const TUSInputs& in, TLoadPositionUS& lp) {
    auto& c = lp.BetonDruckSpannung;
    c = {};
    c.Written = true;
    if (!in.bracketPressure) return;
    c.v.SigmaB = in.maxPressure;
    c.v.fcd = in.base.fck_cube * 0.65;
    // Crushing under the bracket is a verification like any other: it is carried out and its
    // utilisation counts for the status.
    DecideCheckWithRequiredResistance(c, c.v.SigmaB, c.v.fcd);
}

namespace {
// A stress range against the catalogue's fatigue strength; a channel without fatigue data
// cannot be shown to carry a range.
double FatigueBeta(double range, double strength) {
    if (strength > 0) return range * 100.0 / strength;
    return range > 0 ? kEtaNoResistance : 0.0;
}
}  // namespace

void CheckDynamic(const TUSInputs& in, TLoadPositionUS& lp) {
    auto& c = lp.Dynamic;
    c = {};
    c.Written = true;
    if (!in.base.fatigue) return;
    double deltaN = 0, deltaV = 0;
    for (const TAnchorRecordUS& a : lp.anchors) {
        deltaN = std::max(deltaN, a.f.DeltaNd);
        deltaV = std::max(deltaV, a.f.DeltaVd);
    }
    c.v.betaN = FatigueBeta(std::max(in.CharaktSchwingbreiteN, deltaN), in.rail.SchwingbreiteDN);
    c.v.betaV = FatigueBeta(std::max(in.CharaktSchwingbreiteV, deltaV), in.rail.SchwingbreiteDV);
    c.Eta = c.v.betaN + c.v.betaV;
    c.Gefuehrt = true;
}
