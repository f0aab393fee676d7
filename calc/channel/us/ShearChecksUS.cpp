/*
 * Calculates the shear utilisations of one load position, for bolt, connection, channel lips,
 * anchors and concrete pry-out. The public functions with X or Y in their name only bind a
 * direction to a shared routine, which takes the action from ShearAction, derives a design
 * strength from the inputs and stores both with the outcome in the records of lp. Order matters
 * for the lever arm check: it reads the bolt's tension results, so CheckZugSchraube must have run,
 * and it switches off the plain bolt shear check, so it must follow CheckQuerSchraubeX or
 * CheckQuerSchraubeY. Pry-out also needs the unamplified anchors in lp.plain.
 */
#include "ShearChecksUS.h"

#include <algorithm>
#include <cmath>

#include "CheckConventions.h"
#include "ConventionsUS.h"
#include "TensionChecksUS.h"
#include "WorkerRules.h"

namespace {

// X is along the channel, Y across it. The direction selects the load component and the record
// that receives the result.
enum class TDirection { X, Y };

// Works on anchor and design load records alike. The sign is dropped because the strengths have
// none: -5 and 5 give the same utilisation.
template <typename TRecord>
double ShearAction(const TUSInputs& in, const TLoadPositionUS& lp, const TRecord& r, TDirection d) {
    return std::fabs(d == TDirection::X ? Vuaax(in, lp, r) : Vuaay(in, lp, r));
}

// One alternative of a steel shear check of the anchors: strength, exponent and the record.
template <typename TValues>
struct TAlternative {
    double design;
    double alpha;
    // Pointer to member, so that one loop can fill the X or the Y record of any anchor.
    TCheck<TValues> TAnchorRecordUS::*check;
};

// Both alternatives are stored for every anchor; the choice between them is not made here. The
// callback set exists because the value types name their strength fields differently (Vsc_phi,
// Vsa_phi).
template <typename TValues, typename TSet>
void SteelShearOfAnchors(const TUSInputs& in, TLoadPositionUS& lp, TDirection dir,
                         const TAlternative<TValues> (&alternatives)[2], TSet set) {
    for (TAnchorRecordUS& a : lp.anchors) {
        const double action = ShearAction(in, lp, a, dir);
        for (const TAlternative<TValues>& alt : alternatives) {
            TCheck<TValues>& c = a.*(alt.check);
            set(c.v, action, alt.design, alt.alpha);
            DecideCheckWithRequiredResistance(c, action, alt.design);
        }
    }
}

// Applied to connection, anchor and lip strengths; the two bolt checks in this file do not use it.
double CappedV(const TUSInputs& in, double design) {
    return FatigueCapped(design, in.base.fatigue, in.rail.DynamicLastreduktionV);
}

void QuerSchraube(const TUSInputs& in, TLoadPositionUS& lp, TDirection dir) {
    const TScrewInputsUS& s = in.screw;
    // Seismic design category C to F: the bolt's tested seismic strength with this channel.
    double nominal = s.Vss;
    // Without connection data the seismic strength is 0, not the static Vss, so the bolt cannot
    // pass on a value that was not tested with this channel.
    if (NeedsSeismicBoltData(in))
        nominal = s.connection ? (dir == TDirection::X ? s.Vxss_seismic : s.Vyss_seismic) : 0.0;
    const double design = nominal * s.phiVss;
    for (TDesignLoadRecordUS& d : lp.designLoads) {
        auto& c = dir == TDirection::X ? d.QuerxSchraube : d.QuerySchraube;
        c.v.Vua = ShearAction(in, lp, d, dir);
        c.Written = true;
        // Without a bolt the action is still recorded, but the check counts as not performed, with
        // Eta 0.
        if (!s.present) {
            c.Gefuehrt = false;
            c.Eta = 0;
            continue;
        }
        c.v.Vss_phi = design;
        DecideCheckWithRequiredResistance(c, c.v.Vua, design);
    }
}

void QuerAnkerSchiene(const TUSInputs& in, TLoadPositionUS& lp, TDirection dir) {
    const TRailInputsUS& r = in.rail;
    // The connection's own strength reduction factor (not the anchor's).
    const double lambda = LambdaFactor(in, r.lambdaConnection_V);
    const bool x = dir == TDirection::X;
    // Each strength must stay with its own exponent, as the pair forms one alternative. Both
    // directions read Vscy1 and Vscy2; x only selects the records.
    const TAlternative<TQuerAnkerSchieneUSValues> alternatives[2] = {
        {CappedV(in, DesignStrengthUS(r.phiConnection_V, lambda, r.Vscy1)), r.Vsc_alpha1,
         x ? &TAnchorRecordUS::QuerXAnkerSchiene1 : &TAnchorRecordUS::QuerYAnkerSchiene1},
        {CappedV(in, DesignStrengthUS(r.phiConnection_V, lambda, r.Vscy2)), r.Vsc_alpha2,
         x ? &TAnchorRecordUS::QuerXAnkerSchiene2 : &TAnchorRecordUS::QuerYAnkerSchiene2}};
    SteelShearOfAnchors(in, lp, dir, alternatives,
                        [](TQuerAnkerSchieneUSValues& v, double action, double design, double alpha) {
                            v.Vuaa = action;
                            v.Vsc_phi = design;
                            v.Alpha = alpha;
                        });
}

void QuerAnker(const TUSInputs& in, TLoadPositionUS& lp, TDirection dir) {
    const TRailInputsUS& r = in.rail;
    const double lambda = LambdaFactor(in, r.lambdaAnchor_V);
    const bool x = dir == TDirection::X;
    // The catalogue holds the anchor's shear strengths across the channel only; both directions
    // use them.
    const TAlternative<TQuerAnkerUSValues> alternatives[2] = {
        {CappedV(in, DesignStrengthUS(r.phiAnchor_V, lambda, r.Vsay1)), r.Vsa_alpha1,
         x ? &TAnchorRecordUS::QuerXAnker1 : &TAnchorRecordUS::QuerYAnker1},
        {CappedV(in, DesignStrengthUS(r.phiAnchor_V, lambda, r.Vsay2)), r.Vsa_alpha2,
         x ? &TAnchorRecordUS::QuerXAnker2 : &TAnchorRecordUS::QuerYAnker2}};
    SteelShearOfAnchors(in, lp, dir, alternatives,
                        [](TQuerAnkerUSValues& v, double action, double design, double alpha) {
                            v.Vuaa = action;
                            v.Vsa_phi = design;
                            v.Alpha = alpha;
                        });
}

// Runs over design loads, not anchors, because the lips are loaded where the bolts sit; hence its
// own loop instead of SteelShearOfAnchors.
void QuerAufbiegung(const TUSInputs& in, TLoadPositionUS& lp, TDirection dir) {
    const TRailInputsUS& r = in.rail;
    const double lambda = LambdaFactor(in, r.lambdaChannelLip_V);
    const bool x = dir == TDirection::X;
    // Along the channel the lips bend under the bolt's head: the bolt's strength, the same for
    // both alternatives. Across, the channel's two values.
    const double design1 = x ? DesignStrengthUS(in.screw.phiMslx, lambda, in.screw.Vrkslx)
                             : DesignStrengthUS(r.phiChannelLip_V, lambda, r.Vsly1);
    const double design2 = x ? design1 : DesignStrengthUS(r.phiChannelLip_V, lambda, r.Vsly2);
    const double designs[2] = {CappedV(in, design1), CappedV(in, design2)};
    // The exponents come from the channel in both directions, so along the channel the two
    // alternatives can differ only in Alpha.
    const double alphas[2] = {r.Vsl_alpha1, r.Vsl_alpha2};
    for (TDesignLoadRecordUS& d : lp.designLoads) {
        const double action = ShearAction(in, lp, d, dir);
        TCheck<TQuerAufbiegungSchieneUSValues>* checks[2] = {
            x ? &d.QuerXProfilschenkel1 : &d.QuerYProfilschenkel1,
            x ? &d.QuerXProfilschenkel2 : &d.QuerYProfilschenkel2};
        for (int k = 0; k < 2; ++k) {
            auto& c = *checks[k];
            c.v.Vua = action;
            c.Written = true;
            // Only the check along the channel needs the bolt's strength; across, it goes on
            // without a bolt.
            if (x && !in.screw.present) {
                c.Gefuehrt = false;
                c.Eta = 0;
                continue;
            }
            c.v.Vsl_phi = designs[k];
            c.v.Alpha = alphas[k];
            DecideCheckWithRequiredResistance(c, action, designs[k]);
        }
    }
}

// Bolt in shear with a lever arm (stand-off mounting): its bending strength reduced by the
// tension it carries, over the lever arm. It replaces the plain bolt shear check.
void QuerMitHebelarm(const TUSInputs& in, TLoadPositionUS& lp, TDirection dir) {
    const bool x = dir == TDirection::X;
    // Where the lever arm does not apply, the record is reset, so no earlier result survives, and
    // the plain bolt check stays as it was.
    if (!in.standOff || !in.screw.present || (x && in.bracket)) {
        for (TDesignLoadRecordUS& d : lp.designLoads) {
            auto& c = x ? d.QuerxMitHebelarm : d.QuerYMitHebelarm;
            c = {};
            c.Written = true;
        }
        return;
    }
    // With tfix 10 and Abstand 30, the arm is 30 / 2 + 10 = 25 across the channel with a bracket,
    // otherwise 10 / 2 + 30 = 35.
    const double l = (!x && in.bracket) ? in.Abstand / 2 + in.tfix : in.tfix / 2 + in.Abstand;
    for (TDesignLoadRecordUS& d : lp.designLoads) {
        auto& c = x ? d.QuerxMitHebelarm : d.QuerYMitHebelarm;
        c = {};
        c.Written = true;
        c.v.VUa = ShearAction(in, lp, d, dir);
        // Tension uses up bending strength: Nua 30 of Nss_phi 40 leaves a quarter of Mss0. Above
        // full use the factor would turn negative and is held at 0.
        const double Nua = d.ZugSchraube.v.Nua, Nss_phi = d.ZugSchraube.v.Nss_phi;
        // A bolt without a tension strength (no seismic data) has no bending strength either.
        c.v.Mss = IsZeroValue(Nss_phi) ? 0.0 : std::max(0.0, (1 - Nua / Nss_phi) * in.screw.Mss0);
        c.v.l = l;
        c.v.Vss = l > 0 ? c.v.Mss * in.alphaM / l : 0.0;
        c.v.Vss_phi = DesignStrengthUS(in.screw.phiVss, 1.0, c.v.Vss);
        // A zero strength, from a bolt fully used in tension or an arm of 0, gets the fixed value
        // instead of a division by zero.
        c.Eta = IsZeroValue(c.v.Vss_phi) ? kEtaNoResistance : c.v.VUa * 100.0 / c.v.Vss_phi;
        // An unloaded bolt is not counted, whatever its Eta. The plain check is switched off even
        // then, but keeps its values.
        c.Gefuehrt = c.v.VUa > 0;
        (x ? d.QuerxSchraube : d.QuerySchraube).Gefuehrt = false;
    }
}

}  // namespace

void CheckQuerMitHebelarmX(const TUSInputs& in, TLoadPositionUS& lp) {
    QuerMitHebelarm(in, lp, TDirection::X);
}
void CheckQuerMitHebelarmY(const TUSInputs& in, TLoadPositionUS& lp) {
    QuerMitHebelarm(in, lp, TDirection::Y);
}

void CheckQuerSchraubeX(const TUSInputs& in, TLoadPositionUS& lp) { QuerSchraube(in, lp, TDirection::X); }
void CheckQuerSchraubeY(const TUSInputs& in, TLoadPositionUS& lp) { QuerSchraube(in, lp, TDirection::Y); }
void CheckQuerAnkerSchieneX(const TUSInputs& in, TLoadPositionUS& lp) {
    QuerAnkerSchiene(in, lp, TDirection::X);
}
void CheckQuerAnkerSchieneY(const TUSInputs& in, TLoadPositionUS& lp) {
    QuerAnkerSchiene(in, lp, TDirection::Y);
}
void CheckQuerAufbiegungSchieneX(const TUSInputs& in, TLoadPositionUS& lp) {
    QuerAufbiegung(in, lp, TDirection::X);
}
void CheckQuerAufbiegungSchieneY(const TUSInputs& in, TLoadPositionUS& lp) {
    QuerAufbiegung(in, lp, TDirection::Y);
}
void CheckQuerAnkerX(const TUSInputs& in, TLoadPositionUS& lp) { QuerAnker(in, lp, TDirection::X); }
void CheckQuerAnkerY(const TUSInputs& in, TLoadPositionUS& lp) { QuerAnker(in, lp, TDirection::Y); }

// Pry-out is checked once per anchor on the resultant of both directions, with a concrete breakout
// strength scaled by kp.
void CheckQuerPryOut(const TUSInputs& in, TLoadPositionUS& lp) {
    const TRailInputsUS& r = in.rail;
    const double Nb = BasicBreakoutUS(in, LambdaFactor(in, r.lambdaConcretePryout_V));
    // Unlike the tension breakout check, this factor is not replaced by 1.0 for the seismic
    // option.
    const double psiCn = GetPsiUcr(in);
    const double reinforcement = HasShearZulage(in.base) ? 0.75 : 1.0;
    for (TAnchorRecordUS& a : lp.anchors) {
        auto& c = a.QuerPryOut;
        c.v.Vuaax = std::fabs(Vuaax(in, lp, a));
        c.v.Vuaay = std::fabs(Vuaay(in, lp, a));
        c.v.Vuaa = Resultant(c.v.Vuaax, c.v.Vuaay);
        c.v.Nb = Nb;
        // The neighbour factor compares unamplified loads on both sides: lp.plain and a.f hold the
        // same distribution. Mixing in the amplified Vuaa would distort the ratios.
        c.v.Psi_sn = NeighbourFactorV(lp.plain.anchors, r.Scrn, Resultant(a.f.Vxd, a.f.Vyd), a.f.x);
        const TEdgeFactorsUS e = EdgeFactorsUS(in, a.f.x);
        c.v.c1 = e.c1;
        c.v.Psi_edn = e.Psi_edn;
        c.v.c2 = e.c2;
        c.v.Psi_con = e.Psi_con;
        c.v.Psi_cn = psiCn;
        c.v.Ncb = c.v.Psi_sn * Nb * e.Psi_edn * e.Psi_con * psiCn;
        // For example, kp 2 and Ncb 50 with shear reinforcement give 2 * 50 * 0.75 = 75.
        c.v.Vcp = r.kp * c.v.Ncb * reinforcement;
        // Lambda is 1.0 here because it already went into Nb; passing it again would count it
        // twice.
        c.v.Vcp_phi = DesignStrengthUS(r.phiConcrete_V, 1.0, c.v.Vcp);
        DecideCheckWithRequiredResistance(c, c.v.Vuaa, c.v.Vcp_phi);
    }
}
