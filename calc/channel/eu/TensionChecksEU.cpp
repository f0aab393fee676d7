/*
 * Verifies the channel in tension for one load position: anchor steel, connection, lips, bolt,
 * channel bending, pull-out, concrete cone and stirrups. Each check works out what is common to
 * the position first, then loops over the anchors or the design loads, decides the outcome and
 * stores the values behind it. In most checks the values are skipped when only outcomes are
 * wanted. The cone basics are cached per thread, and the bending check reuses per-thread buffers.
 * The bolt check must run before the lever-arm shear check, which reads its values.
 */
#include "TensionChecksEU.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <numbers>

#include "CheckConventions.h"
#include "CommonTypeDefs.h"
#include "ConventionsEU.h"
#include "WorkerRules.h"

namespace {

// Anchor steel and connection: the fire rule, the design value and the fatigue cap.
template <typename TValues>
void SteelOfAnchor(const TChannelInputs& in, TLoadPositionEU& lp, TCheck<TValues> TAnchorRecordEU::*check,
                   const TSteelResistance& r, double TValues::*action, double TValues::*characteristic,
                   double TValues::*factor, double TValues::*design) {
    // One design value serves all anchors; the member pointers choose which record and which named
    // values are filled, so the two anchor steel checks share this loop.
    const double NRd = FatigueCapped(DesignResistance(r.characteristic, r.partialFactor), in.fatigue,
                                     in.rail.DynamicLastreduktionN);
    for (TAnchorRecordEU& a : lp.anchors) {
        TCheck<TValues>& c = a.*check;
        DecideCheckWithRequiredResistance(c, a.f.Nd, NRd);
        if (lp.outcomesOnly) continue;
        c.v.*action = a.f.Nd;
        c.v.*characteristic = r.characteristic;
        c.v.*factor = r.partialFactor;
        c.v.*design = NRd;
    }
}

}  // namespace

void CheckZugAnker(const TChannelInputs& in, TLoadPositionEU& lp) {
    const TRailInputsEU& r = in.rail;
    SteelOfAnchor(in, lp, &TAnchorRecordEU::ZugAnker,
                  FireResistance(in.fire, r.Nrks_a, r.GammaMs, r.Nrks_a_fi90, r.Nrks_a_fi120),
                  &TZugAnkerValues::NEda, &TZugAnkerValues::Nrks_a, &TZugAnkerValues::GammaMs,
                  &TZugAnkerValues::NRds_a);
}

void CheckZugAnkerSchiene(const TChannelInputs& in, TLoadPositionEU& lp) {
    const TRailInputsEU& r = in.rail;
    SteelOfAnchor(in, lp, &TAnchorRecordEU::ZugAnkerSchiene,
                  FireResistance(in.fire, r.Nrks_c, r.GammaMs_ca, r.Nrks_c_fi90, r.Nrks_c_fi120),
                  &TZugAnkerSchieneValues::NEda, &TZugAnkerSchieneValues::NRks_c,
                  &TZugAnkerSchieneValues::GammaMsc, &TZugAnkerSchieneValues::NRds_c);
}

void CheckZugProfilschenkel(const TChannelInputs& in, TLoadPositionEU& lp) {
    const TRailInputsEU& r = in.rail;
    const TSteelResistance lip =
        FireResistance(in.fire, r.Nrks_l, r.GammaMs_l, r.Nrks_l_fi90, r.Nrks_l_fi120);
    // Only the characteristic value of the connection is read below; the design value is formed
    // with the partial factor of the lip.
    const TSteelResistance conn =
        FireResistance(in.fire, r.Nrks_c, r.GammaMs_l, r.Nrks_c_fi90, r.Nrks_c_fi120);
    auto& loads = lp.designLoads;
    for (int i = 0; i < static_cast<int>(loads.size()); ++i) {
        TDesignLoadRecordEU& d = loads[i];
        auto& c = d.ZugProfilschenkel;
        // Distance to the nearest loaded neighbour on either side; a negative index means there is
        // none. The interaction factor 0.5 (1 + ss / sslb) rises from 0.5 at ss = 0 to 1 at ss =
        // sslb: 60 mm of 100 mm gives 0.8.
        double ss = kNoDistance;
        for (int k : {PrevLoadedDesignLoad(loads, i), NextLoadedDesignLoad(loads, i)})
            if (k >= 0) ss = std::min(ss, std::fabs(d.f.x - loads[k].f.x));
        // A close loaded neighbour lowers the lip resistance, never below the connection's; a
        // catalogue without an interaction distance has no such reduction.
        const double Nrks_l =
            r.sslb > 0 && ss <= r.sslb
                ? std::min({conn.characteristic, 0.5 * (1 + ss / r.sslb) * lip.characteristic, kNoDistance})
                : std::min(lip.characteristic, kNoDistance);
        const double NRds_l =
            FatigueCapped(DesignResistance(Nrks_l, lip.partialFactor), in.fatigue, r.DynamicLastreduktionN);
        DecideCheckWithRequiredResistance(c, d.f.Nd, NRds_l);
        if (lp.outcomesOnly) continue;
        c.v.ss = ss;
        c.v.NEd = d.f.Nd;
        c.v.Nrks_l = Nrks_l;
        c.v.GammaMsl = lip.partialFactor;
        c.v.NRds_l = NRds_l;
    }
}

void CheckZugSchraube(const TChannelInputs& in, TLoadPositionEU& lp) {
    const TScrewInputsEU& s = in.screw;
    const TSteelResistance bolt = FireResistance(in.fire, s.Nrks, s.gammaMs, s.Nrks_fi90, s.Nrks_fi120);
    const double NRds = DesignResistance(bolt.characteristic, bolt.partialFactor);
    for (TDesignLoadRecordEU& d : lp.designLoads) {
        auto& c = d.ZugSchraube;
        // Stored even when only outcomes are wanted, because the lever-arm shear check takes NEd
        // and NRds from this record.
        c.v.NEd = d.f.Nd;
        c.Written = true;
        if (!s.present) {
            // Without a chosen bolt there is nothing to verify.
            c.Gefuehrt = false;
            c.Eta = 0;
            continue;
        }
        c.v.Nrks = bolt.characteristic;
        c.v.GammaMs = bolt.partialFactor;
        c.v.NRds = NRds;
        DecideCheckWithRequiredResistance(c, c.v.NEd, NRds);
    }
}

void CheckZugBiegungSchiene(const TChannelInputs& in, TLoadPositionEU& lp) {
    const TRailInputsEU& r = in.rail;
    const TSteelResistance m =
        FireResistance(in.fire, r.Mrks_flex, r.GammaMs_flex, r.Mrks_flex_fi90, r.Mrks_flex_fi120);
    const double MRd = DesignResistance(m.characteristic, m.partialFactor);
    // Reused per thread: this runs for every load position and must not allocate each time.
    thread_local std::vector<int> spans;
    // The buffer still holds the spans of an earlier position, so it is sized to the current loads
    // and each entry is then overwritten.
    spans.resize(lp.designLoads.size());
    for (size_t j = 0; j < spans.size(); ++j) spans[j] = SpanIndex(lp.anchors, lp.designLoads[j].f.x);
    thread_local std::vector<double> moments;
    // The result is read by the index of the design load, so moments must hold one value per load
    // in the same order.
    ChannelMoments(in, lp, spans, moments);
    for (int i = 0; i < static_cast<int>(lp.designLoads.size()); ++i) {
        auto& c = lp.designLoads[i].ZugBiegungSchiene;
        const double MEd = moments[static_cast<size_t>(i)];
        DecideCheckWithRequiredResistance(c, MEd, MRd);
        if (lp.outcomesOnly) continue;
        c.v.MEd = MEd;
        c.v.MRks_flex = m.characteristic;
        c.v.GammaMs_flex = m.partialFactor;
        c.v.MRds_flex = MRd;
    }
}

void CheckZugHerausziehen(const TChannelInputs& in, TLoadPositionEU& lp) {
    const TRailInputsEU& r = in.rail;
    const double psiUcr = PsiUcrEU(in);
    double gamma = 0, psiC = 1, NRdp = 0;
    // Under fire the partial factor is 1 and psiC stays 1, and only a share of the resistance is
    // left: with Nrkp = 20 and psiUcr = 1.4 that is 0.25 × 28 = 7 kN, or 0.2 × 28 = 5.6 kN for
    // R120.
    switch (in.fire) {
        case fwdNone:
            gamma = in.UseGammaCRed ? 1.35 : r.GammaMp;
            psiC = r.PsiC;
            NRdp = DesignResistance(psiC * psiUcr * r.Nrkp, gamma);
            break;
        case fwdR120:
            gamma = 1;
            NRdp = 0.2 * psiUcr * r.Nrkp;
            break;
        default:  // R30 and R60 as R90, see FireResistance
            gamma = 1;
            NRdp = 0.25 * psiUcr * r.Nrkp;
            break;
    }
    for (TAnchorRecordEU& a : lp.anchors) {
        auto& c = a.ZugHerausziehen;
        DecideCheckWithRequiredResistance(c, a.f.Nd, NRdp);
        if (lp.outcomesOnly) continue;
        c.v.NEda = a.f.Nd;
        c.v.Psi_ucrn = psiUcr;
        // Nrkp is stored without factors; psiUcr and psiC stand beside it, while the fire share is
        // contained in NRdp only.
        c.v.Nrkp = r.Nrkp;
        c.v.GammaMp = gamma;
        c.v.Psi_c = psiC;
        c.v.NRdp = NRdp;
    }
}

namespace {
TConeBasics WorkOutConeBasics(const TChannelInputs& in) {
    const TRailInputsEU& r = in.rail;
    TConeBasics b;
    if (in.fire == fwdNone) {
        // With hef = 100 mm, Alphach = 0.9, Lambda = 1 and fck_cube = 25 this is 0.0085 × 0.9 × 5
        // × 1000 = 38.25 kN.
        b.Nrkc0 = 0.0085 * in.Lambda * r.Alphach * std::sqrt(in.fck_cube) * std::pow(r.hef, 1.5);
        b.ccrn = r.Ccrn;
        b.scrn = r.Scrn;
        return b;
    }
    // Fire: concrete C20/25 (√25), no lightweight factor; R30 and R60 as R90.
    const double N0 = 0.0085 * r.Alphach * std::sqrt(25.0) * std::pow(r.hef, 1.5);
    // The share falls with the anchorage depth: hef = 100 leaves 0.5, or 0.4 for R120, so 38.25 kN
    // becomes 19.1 kN or 15.3 kN.
    const double share = in.fire == fwdR120 ? 0.8 * r.hef / 200.0 : r.hef / 200.0;
    // The minimum takes effect above hef = 200, or 250 for R120, where the share would exceed 1
    // and fire would raise the resistance.
    b.Nrkc0 = std::min(N0, share * N0);
    // Under fire the critical distances follow from hef alone; the catalogue's Ccrn and Scrn are
    // not used.
    b.ccrn = 2 * r.hef;
    b.scrn = 4 * r.hef;
    return b;
}
}  // namespace

TConeBasics ConeBasics(const TChannelInputs& in) {
    // The same for every load position of a result: the powers are worked out once per thread
    // and set of values instead of twice per load position.
    // Compared bit for bit, so that no other zero or NaN takes a cached answer.
    const double key[] = {static_cast<double>(in.fire),
                          in.Lambda,
                          in.rail.Alphach,
                          in.fck_cube,
                          in.rail.hef,
                          in.rail.Ccrn,
                          in.rail.Scrn};
    thread_local double known[std::size(key)];
    thread_local TConeBasics basics{};
    // Stays false until the first calculation on a thread, so the initial contents of known are
    // never taken as a match.
    thread_local bool valid = false;
    if (!valid || std::memcmp(known, key, sizeof key) != 0) {
        basics = WorkOutConeBasics(in);
        std::memcpy(known, key, sizeof key);
        valid = true;
    }
    // Returned by value, so a later recalculation does not change what a caller already holds.
    return basics;
}

void CheckZugBetonausbruch(const TChannelInputs& in, TLoadPositionEU& lp) {
    const TConeBasics basics = ConeBasics(in);
    // The distance c1 is the same for all anchors, so its edge factor is worked out once; c2
    // depends on the anchor's position and is found in the loop. Without an edge the distance
    // stays kNoDistance.
    double c1 = kNoDistance;
    if (in.hasC1_1) c1 = std::min(c1, in.C1_1);
    if (in.hasC1_2) c1 = std::min(c1, in.C1_2);
    const double alphaEn = EdgeFactor(c1, basics.ccrn);
    const double psiRe = PsiReN(in);
    const double psiUcr = PsiUcrEU(in);
    const double gamma = GammaMcN(in);
    for (TAnchorRecordEU& a : lp.anchors) {
        auto& c = a.ZugBetonausbruch;
        const double alphaSn = NeighbourFactorN(lp.anchors, basics.scrn, a.f.Nd, a.f.x);
        double c2 = kNoDistance;
        if (in.hasC2_1) c2 = std::min(c2, DistC2_1(in, a.f.x));
        if (in.hasC2_2) c2 = std::min(c2, DistC2_2(in, a.f.x));
        // A negative distance counts as 0 for the factor, while the record below stores c2 as
        // calculated.
        const double alphaCn = EdgeFactor(std::max(0.0, c2), basics.ccrn);
        // The factors multiply: 38.25 kN with 0.9 for neighbours, 0.8 for one edge and 1 for the
        // rest gives 27.5 kN, and a partial factor of 1.5 leaves 18.4 kN.
        const double Nrkc = basics.Nrkc0 * alphaSn * alphaEn * alphaCn * psiRe * psiUcr;
        const double NRdc = DesignResistance(Nrkc, gamma);
        DecideCheckWithRequiredResistance(c, a.f.Nd, NRdc);
        if (lp.outcomesOnly) continue;
        c.v.NEda = a.f.Nd;
        c.v.alpha_ch = in.rail.Alphach;
        c.v.hef = in.rail.hef;
        c.v.Nrkc0 = basics.Nrkc0;
        c.v.ccrn = basics.ccrn;
        c.v.scrn = basics.scrn;
        c.v.Alpha_sn = alphaSn;
        c.v.c1 = c1;
        c.v.Alpha_en = alphaEn;
        c.v.c2 = c2;
        c.v.Alpha_cn = alphaCn;
        c.v.Psi_ren = psiRe;
        c.v.Psi_ucrn = psiUcr;
        c.v.Nrkc = Nrkc;
        c.v.GammaMc = gamma;
        c.v.NRdc = NRdc;
    }
}

namespace {
// Eta of a stirrup check, 0 when there is no resistance or the stirrups cannot be anchored in
// the member; lb the anchorage length required for that Eta.
void DecideStirrup(const TChannelInputs& in, TCheckOutcome& c, double action, double resistance, double& lb) {
    c.Written = true;
    c.Eta = 0;
    // Without a resistance Eta stays 0 and the check ends as not performed; lb keeps its earlier
    // value. The shear counterpart treats this case as a failed check when loaded.
    if (!ModelIsZero(resistance)) {
        c.Eta = action * 100.0 / resistance;
        lb = RequiredTensionAnchorage(in, c.Eta);
        if (!std::isfinite(lb)) {
            // Stirrups whose anchorage length cannot be determined carry nothing; no infinite
            // length is stored.
            lb = 0;
            DecideCheckWithRequiredResistance(c, action, 0.0);
            return;
        }
        // The required length stays in lb although the stirrups do not count, so the record still
        // shows what would be needed.
        if (!TensionAnchorageOk(in, lb)) c.Eta = 0;
    }
    c.Gefuehrt = action > 0 && c.Eta > 0;
}
}  // namespace

void CheckZugZulageBewehrung(const TChannelInputs& in, TLoadPositionEU& lp) {
    // The factor 0.002 holds N to kN and two bar sections per unit of tensionN: 2 stirrups of 10
    // mm with fyk = 500 give 157 kN.
    const double NRkre =
        in.tensionN * 0.002 * std::numbers::pi / 4 * in.tensionDs * in.tensionDs * in.tensionFyk;
    const double NRdre = DesignResistance(NRkre, in.rail.GammaMsre_N);
    for (TAnchorRecordEU& a : lp.anchors) {
        auto& c = a.ZugZusatzbewehrung;
        if (!in.tensionZulage) {
            // Assigns only the outcome part, so the named values keep their contents. The braces
            // follow the order in which TCheckOutcome declares its members.
            static_cast<TCheckOutcome&>(c) = {0.0, false, true};
            continue;
        }
        c.v.NEdrea = a.f.Nd;
        c.v.NRkre = NRkre;
        c.v.GammaMsre_N = in.rail.GammaMsre_N;
        c.v.NRdre = NRdre;
        DecideStirrup(in, c, c.v.NEdrea, NRdre, c.v.lb);
    }
}

void CheckZugVerbundversagen(const TChannelInputs& in, TLoadPositionEU& lp) {
    const double l1 = in.stirrupL1;
    const double fbd = in.fbd0 * (in.tensionVBII ? 0.7 : 1.0);
    // Below the minimum length the stirrups carry nothing. Otherwise two bar surfaces per unit of
    // tensionN count: 2 stirrups of 10 mm with l1 = 100 and fbd = 2.3 give 41.3 kN. The division
    // by 0.7 applies in every case here, while the shear check makes it depend on hooks.
    const double Nrda =
        l1 < in.tensionMinl1 ? 0.0 : in.tensionN * 0.002 * l1 * std::numbers::pi * in.tensionDs * fbd / 0.7;
    for (TAnchorRecordEU& a : lp.anchors) {
        auto& c = a.ZugVerbundbewehrung;
        if (!in.tensionZulage) {
            static_cast<TCheckOutcome&>(c) = {0.0, false, true};
            continue;
        }
        c.v.NEdrea = a.f.Nd;
        c.v.Nrda = Nrda;
        // Uses the same decision as the steel check, but lb follows from the bond utilisation, so
        // the two records may hold different lengths.
        DecideStirrup(in, c, c.v.NEdrea, Nrda, c.v.lb);
    }
}
