// The European load position's own checks: concrete bearing pressure under a bracket, fatigue,
// and the anchorage lengths of the stirrups that the load position needs.

#include <algorithm>
#include <cmath>

#include "CheckConventions.h"
#include "CommonTypeDefs.h"
#include "LaterChecksEU.h"
#include "ShearRulesEU.h"

void CheckBetondruckSpannung(const TChannelInputs& in, TLoadPositionEU& lp) {
    auto& c = lp.BetonDruckSpannung;
    const TShearInputsEU& s = in.shearData;
    // Not applicable: no leftover utilisation may count.
    c = {};
    c.Written = true;
    if (!s.isKonsole || !s.hasPressurePoints) return;
    c.v.SigmaB = s.maxPressure;
    c.v.GammaC = in.surfaceVorhanden || in.shearTyp == rtbRegular ? 1.5 : 1.8;
    c.v.fcd = in.fck_cube * 0.85 / c.v.GammaC;
    DecideCheckWithRequiredResistance(c, c.v.SigmaB, c.v.fcd);
}

namespace {
// Utilisation of one fatigue range in percent; a range against no admissible range fails.
double FatigueBeta(double range, double admissible, bool& missing) {
    if (admissible > 0 && !ModelIsZero(admissible)) return range * 100.0 / admissible;
    if (range > 0 && !ModelIsZero(range)) missing = true;
    return 0.0;
}
}  // namespace

void CheckDynamic(const TChannelInputs& in, TLoadPositionEU& lp) {
    auto& c = lp.Dynamic;
    c = {};
    c.Written = true;
    if (!in.fatigue) return;
    double dN = 0, dV = 0;
    for (const TAnchorRecordEU& a : lp.anchors) {
        dN = std::max(dN, a.f.DeltaNd);
        dV = std::max(dV, a.f.DeltaVd);
    }
    const TShearInputsEU& s = in.shearData;
    bool missing = false;
    c.v.betaN = FatigueBeta(std::max(s.CharaktSchwingbreiteN, dN), s.rail.SchwingbreiteDN, missing);
    c.v.betaV = FatigueBeta(std::max(s.CharaktSchwingbreiteV, dV), s.rail.SchwingbreiteDV, missing);
    // A channel without fatigue data cannot carry a fatigue range.
    c.Eta = missing ? kEtaNoResistance : c.v.betaN + c.v.betaV;
    c.Gefuehrt = true;
}

namespace {
double Counted(const TCheckOutcome& c, double lb) { return c.Gefuehrt ? StoredLength(lb) : 0.0; }
}  // namespace

void StoreAnchorageLengthsEU(const TChannelInputs& in, TLoadPositionEU& lp) {
    double zug = StoredLength(in.shearData.lbZug0);
    double quer = StoredLength(in.shearData.lbQuer0);
    for (const TAnchorRecordEU& a : lp.anchors) {
        zug = std::max({zug, Counted(a.ZugZusatzbewehrung, a.ZugZusatzbewehrung.v.lb),
                        Counted(a.ZugVerbundbewehrung, a.ZugVerbundbewehrung.v.lb)});
        quer = std::max({quer, Counted(a.QuerZusatzbewehrung, a.QuerZusatzbewehrung.v.lb),
                         Counted(a.QuerVerbundversagen, a.QuerVerbundversagen.v.lb),
                         Counted(a.QuerTolvar_Veda, a.QuerTolvar_Veda.v.lb),
                         Counted(a.QuerTolvar_Ved, a.QuerTolvar_Ved.v.lb)});
    }
    lp.lb_Zug = zug;
    lp.lb_Quer = quer;
}
