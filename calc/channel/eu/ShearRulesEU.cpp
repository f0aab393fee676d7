/*
 * Supplies the rules that the shear checks call for each load or anchor. The reinforcement checks
 * first ask whether the bars count, then take the edge distance from the sign of the load, the
 * eccentricity from that distance, and finally hand action and resistance to
 * DecideShearReinforcement, which works out the anchorage length and sets the outcome. Separate
 * functions give the factors of the concrete edge, where AlphaP depends on the values PsiReV
 * returns. The functions keep no state between calls; everything comes from TChannelInputs.
 */
#include "ShearRulesEU.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "CheckConventions.h"
#include "CommonTypeDefs.h"

bool EffectiveShearReinforcementEU(const TChannelInputs& in) {
    const TShearInputsEU& s = in.shearData;
    if (!in.shearHasZulage || s.Bemessungsvorschrift != bvCEN) return false;
    if (in.shearTyp == rtbZulage) return true;
    return in.shearTyp == rtbRegular && s.hasRandstab && s.dsl >= in.shearDs;
}

double EdgeDistanceTowards(const TChannelInputs& in, double V) {
    if (ModelIsZero(V)) return 0.0;
    if (V < 0) return in.hasC1_2 ? in.shearData.C1_2Schiene : 0.0;
    return in.hasC1_1 ? in.shearData.C1_1Schiene : 0.0;
}

double Eccentricity(const TChannelInputs& in, double c1) {
    const TShearInputsEU& s = in.shearData;
    const double hch = in.rail.ProfilHoehe;
    const double es =
        s.tfix / 2 + in.shearDs / 2 + std::max(in.Betondeckung, hch) + (s.Abstandsmontage ? s.Abstand : 0.0);
    // With h = 200, hch = 23, ds = 10, c1 = 100 and hef = 90, d is min(172, 180) = 172. With es =
    // 40 the factor is 40 / 146.2 + 1 = 1.27.
    const double d = std::min(in.Betondicke - hch - in.shearDs / 2, 2 * std::min(c1, in.rail.hef));
    // Callers test the result for > 0 before dividing by it, so 0 must remain the mark for no
    // lever arm.
    return d > 0 && !ModelIsZero(d) ? es / (0.85 * d) + 1 : 0.0;
}

bool ShearAnchorageOk(const TChannelInputs& in, double lb) {
    // The negated comparison refuses NaN as well as zero, before any distance is compared.
    if (!(lb > 0) || !std::isfinite(lb)) return false;
    const TShearInputsEU& s = in.shearData;
    const double cover = in.Betondeckung;
    if (in.hasC1_1 && in.shearHasZulage && s.hasNegativeQuerlast && lb > s.C1_1Schiene - cover) return false;
    if (in.hasC1_2 && in.shearHasZulage && s.hasPositiveQuerlast && lb > s.C1_2Schiene - cover) return false;
    return true;
}

double RequiredShearAnchorage(const TChannelInputs& in, double eta) {
    const TShearInputsEU& s = in.shearData;
    // Calling an empty std::function throws, so a position without this function reports an
    // undeterminable length instead.
    if (!s.requiredShearAnchorage) return std::numeric_limits<double>::infinity();
    // The required area grows with the utilisation up to the area present: for Asvorh = 157, 60 %
    // asks for 94.2 and 130 % still for 157.
    return s.requiredShearAnchorage(s.Asvorh * std::min(1.0, eta / 100.0));
}

double StoredLength(double lb) { return std::isfinite(lb) ? lb : 0.0; }

void DecideShearReinforcement(const TChannelInputs& in, TCheckOutcome& c, double action, double resistance,
                              double& lb) {
    // This test comes before the division by the resistance; lb keeps the caller's value on this
    // path.
    if (!(resistance > 0) || ModelIsZero(resistance)) {
        DecideCheckWithRequiredResistance(c, action, 0.0);
        return;
    }
    c.Written = true;
    c.Eta = action * 100.0 / resistance;
    const double need = RequiredShearAnchorage(in, c.Eta);
    if (!std::isfinite(need)) {
        // Bars that cannot be anchored carry nothing.
        lb = 0;
        DecideCheckWithRequiredResistance(c, action, 0.0);
        return;
    }
    lb = need;
    // lb keeps the required length even when it does not fit; only Eta is cleared, which makes the
    // next line mark the check as not performed.
    if (!ShearAnchorageOk(in, lb)) c.Eta = 0;
    c.Gefuehrt = action > 0 && c.Eta > 0;
}

double PsiReV(const TChannelInputs& in, double e) {
    if (!in.Gerissen) return 1.4;
    const TShearInputsEU& s = in.shearData;
    const bool edgeBar = s.hasRandstab && in.shearTyp != rtbNone && s.dsl >= 12;
    if (!edgeBar) return 1.0;
    // For e = 40 the limit is min(80, 100), so a spacing of 75 passes and 100 does not; from e =
    // 50 on the limit stays 100. Supplementary bars need no spacing or hook test.
    const bool close =
        in.shearHasZulage && (in.shearTyp == rtbZulage ||
                              (in.shearTyp == rtbRegular && in.shearA <= std::min(2 * e, 100.0) && s.hooked));
    return close ? 1.4 : 1.2;
}

double AlphaP(const TChannelInputs& in, double e) {
    const double psi = PsiReV(in, e);
    const TShearRailInputsEU& r = in.shearData.rail;
    // The literals 1.4 and 1.2 must match the returns of PsiReV; a value changed there alone would
    // fall through to Alphap.
    if (ModelSameValue(psi, 1.4)) return r.AlphapUngerissen;
    if (ModelSameValue(psi, 1.2)) return r.AlphapRandstab;
    return r.Alphap;
}

double HeightFactor(const TChannelInputs& in, double e) {
    const double depth = 2 * (e + in.rail.ProfilHoehe);
    if (!(depth > 0)) return 1.0;  // the limit of the factor for a vanishing breakout depth
    // For h = 200, e = 150 and hch = 23 the depth is 346 and the factor √0.578 = 0.76. The inner
    // maximum keeps a negative ratio out of the root.
    return std::min(1.0, std::sqrt(std::max(0.0, in.Betondicke / depth)));
}

TStirrupField StirrupFieldEU(const TChannelInputs& in) {
    TStirrupField f;
    f.mode = in.mode;
    f.cover = in.Betondeckung;
    f.a = in.shearA;
    f.anchorSpacing = in.spacing;
    f.overhang = in.rail.Schienenueberstand;
    f.bch = in.rail.Profilbreite;
    f.hasC1_1 = in.hasC1_1;
    f.hasC1_2 = in.hasC1_2;
    f.hasC2_1 = in.hasC2_1;
    f.hasC2_2 = in.hasC2_2;
    // These are the distances from shearData, the same ones EdgeDistanceTowards reads, not the
    // C1_1 and C1_2 of the tension cone check.
    f.C1_1 = in.shearData.C1_1Schiene;
    f.C1_2 = in.shearData.C1_2Schiene;
    f.C2_1 = in.shearData.C2_1Schiene;
    f.C2_2 = in.shearData.C2_2Schiene;
    return f;
}

std::vector<TStirrupAnchor> StirrupAnchors(const std::vector<TAnchorRecordEU>& anchors) {
    std::vector<TStirrupAnchor> out;
    out.reserve(anchors.size());
    // The order of the records is kept, so index k means the same anchor in both lists;
    // EffectiveBars relies on this.
    for (const TAnchorRecordEU& a : anchors) out.push_back({a.f.x, a.f.Vyd});
    return out;
}
