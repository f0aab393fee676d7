// European steel checks in shear: bolt, anchor with its connection to the channel, channel
// lips, and the bolt with lever arm under stand-off mounting.

#include <algorithm>
#include <cmath>

#include "CheckConventions.h"
#include "ConventionsEU.h"
#include "LaterChecksEU.h"

namespace {

enum class TAxis { X, Y };

// The sign is dropped because the steel resistances here do not depend on the direction of the
// load along an axis.
double Along(const TLoadForces& f, TAxis axis) { return std::fabs(axis == TAxis::X ? f.Vxd : f.Vyd); }

void BoltShear(const TChannelInputs& in, TLoadPositionEU& lp, TAxis axis) {
    const TShearScrewInputsEU& s = in.shearData.screw;
    // The resistance depends only on the inputs, so it is worked out once before the loop over the
    // design loads.
    const TSteelResistance r = FireResistance(in.fire, s.Vrks, s.gammaMsv, s.Vrks_fi90, s.Vrks_fi120);
    const double VRds = DesignResistance(r.characteristic, r.partialFactor);
    for (TDesignLoadRecordEU& d : lp.designLoads) {
        // The axis selects the record to fill. It must be bound by reference, or the outcome would
        // go into a copy.
        auto& c = axis == TAxis::X ? d.QuerxSchraube : d.QuerySchraube;
        const double VEd = Along(d.f, axis);
        if (!in.screw.present) {
            NotPerformed(c);
        } else {
            DecideCheckWithRequiredResistance(c, VEd, VRds);
        }
        // The decision is made before this point; when only outcomes are wanted, the named values
        // are left unset.
        if (lp.outcomesOnly) continue;
        c.v.VEd = VEd;
        if (!in.screw.present) continue;
        c.v.Vrks = r.characteristic;
        c.v.GammaMsv = r.partialFactor;
        c.v.VRds = VRds;
    }
}

void AnchorChannelShear(const TChannelInputs& in, TLoadPositionEU& lp, TAxis axis) {
    const TShearRailInputsEU& q = in.shearData.rail;
    const TSteelResistance r = FireResistance(in.fire, q.Vrksc, q.GammaMscav, q.Vrksc_fi90, q.Vrksc_fi120);
    // The fatigue cap acts on the design value, after the partial factor, and uses the shear
    // reduction of the channel.
    const double VRdsc = FatigueCapped(DesignResistance(r.characteristic, r.partialFactor), in.fatigue,
                                       in.rail.DynamicLastreduktionV);
    for (TAnchorRecordEU& a : lp.anchors) {
        auto& c = axis == TAxis::X ? a.QuerXAnkerSchiene : a.QuerYAnkerSchiene;
        const double VEda = Along(a.f, axis);
        DecideCheckWithRequiredResistance(c, VEda, VRdsc);
        if (lp.outcomesOnly) continue;
        c.v.VEda = VEda;
        c.v.VRksc = r.characteristic;
        c.v.GammaMscav = r.partialFactor;
        c.v.VRdsc = VRdsc;
    }
}

void LipShear(const TChannelInputs& in, TLoadPositionEU& lp, TAxis axis) {
    // Along the axis the bolt's longitudinal lip resistance counts, across it the channel's.
    const TShearScrewInputsEU& s = in.shearData.screw;
    const TShearRailInputsEU& q = in.shearData.rail;
    const TSteelResistance r =
        axis == TAxis::X ? FireResistance(in.fire, s.Vrkslx, s.gammaMslx, s.Vrkslx_fi90, s.Vrkslx_fi120)
                         : FireResistance(in.fire, q.Vrks_l, q.GammaMs_l, q.Vrks_l_fi90, q.Vrks_l_fi120);
    const double VRds = FatigueCapped(DesignResistance(r.characteristic, r.partialFactor), in.fatigue,
                                      in.rail.DynamicLastreduktionV);
    for (TDesignLoadRecordEU& d : lp.designLoads) {
        auto& c = axis == TAxis::X ? d.QuerXProfilschenkel : d.QuerYProfilschenkel;
        const double VEd = Along(d.f, axis);
        // Across the axis the resistance comes from the channel, so the check runs without a
        // chosen bolt; along the axis it needs the bolt's values.
        const bool runs = axis == TAxis::Y || in.screw.present;
        if (runs)
            DecideCheckWithRequiredResistance(c, VEd, VRds);
        else
            NotPerformed(c);
        if (lp.outcomesOnly) continue;
        c.v.VEd = VEd;
        if (!runs) continue;
        c.v.Vrks_l = r.characteristic;
        c.v.GammaMs_l = r.partialFactor;
        c.v.VRds = VRds;
    }
}

// M_Rk,s = M0_Rk,s (1 - N_Ed / N_Rd,s) from the bolt tension check of the same design load. A
// bolt without tension resistance has no bending resistance left under tension; compression
// does not raise the bending resistance above M0_Rk,s.
double ReducedBendingResistance(double Mrks0, const TZugSchraubeValues& tension) {
    const double NEd = std::max(0.0, tension.NEd);
    // Tested before NRds, so a bolt without tension keeps its full bending resistance even when
    // NRds is 0.
    if (NEd <= 0) return Mrks0;
    if (!(tension.NRds > 0)) return 0.0;
    // The reduction is linear: Mrks0 = 100, NEd = 30 and NRds = 60 leave 50. A bolt loaded beyond
    // NRds would give a negative value, which is held at 0.
    return std::max(0.0, (1.0 - NEd / tension.NRds) * Mrks0);
}

// Reads the tension values of the same design load, so CheckZugSchraube must have run before. The
// plain bolt shear check of the same axis must also come first, because a later run would
// overwrite the mark set on it at the end of the loop.
void LeverArmShear(const TChannelInputs& in, TLoadPositionEU& lp, TAxis axis) {
    const TShearInputsEU& sh = in.shearData;
    // The bracket's X direction keeps the plain bolt check: its lever arm runs only across.
    const bool runs = sh.Abstandsmontage && in.screw.present && (axis == TAxis::Y || !sh.isKonsole);
    const TSteelResistance m =
        FireResistance(in.fire, sh.screw.Mrks0, sh.screw.gammaMsv, sh.screw.Mrks0_fi90, sh.screw.Mrks0_fi120);
    // With Abstand = 40 and tfix = 10 the lever arm is 20 + 10 = 30 mm for a bracket loaded across
    // the channel, and 5 + 40 = 45 mm in the other cases.
    const double l = axis == TAxis::Y && sh.isKonsole ? sh.Abstand / 2 + sh.tfix : sh.tfix / 2 + sh.Abstand;
    for (TDesignLoadRecordEU& d : lp.designLoads) {
        auto& c = axis == TAxis::X ? d.QuerxMitHebelarm : d.QuerYMitHebelarm;
        if (!runs) {
            NotPerformed(c);
            continue;
        }
        // The values are stored even when only outcomes are wanted, since the resistance is built
        // up step by step in the record.
        c.v.VEd = Along(d.f, axis);
        c.v.Mrks0 = m.characteristic;
        c.v.Mrks = ReducedBendingResistance(m.characteristic, d.ZugSchraube.v);
        c.v.l = l;
        // A moment of 60 N·m with Alpham = 2 and l = 30 mm gives 4 kN. A lever arm of zero gives
        // no resistance instead of a division by zero.
        c.v.Vrks = l > 0 ? c.v.Mrks * sh.Alpham / l : 0.0;  // N·m = kN·mm, / mm -> kN
        c.v.GammaMsv = m.partialFactor;
        c.v.VRds = DesignResistance(c.v.Vrks, c.v.GammaMsv);
        DecideCheckWithRequiredResistance(c, c.v.VEd, c.v.VRds);
        // The lever-arm check replaces the plain bolt shear check of this direction.
        auto& plain = axis == TAxis::X ? d.QuerxSchraube : d.QuerySchraube;
        // Reached only when the lever-arm check ran, so otherwise the plain check keeps its
        // outcome. Only the two flags change; the Eta already in the record stays.
        plain.Written = true;
        plain.Gefuehrt = false;
    }
}

}  // namespace

void CheckQuerSchraubeX(const TChannelInputs& in, TLoadPositionEU& lp) { BoltShear(in, lp, TAxis::X); }
void CheckQuerSchraubeY(const TChannelInputs& in, TLoadPositionEU& lp) { BoltShear(in, lp, TAxis::Y); }
void CheckQuerAnkerSchieneX(const TChannelInputs& in, TLoadPositionEU& lp) {
    AnchorChannelShear(in, lp, TAxis::X);
}
void CheckQuerAnkerSchieneY(const TChannelInputs& in, TLoadPositionEU& lp) {
    AnchorChannelShear(in, lp, TAxis::Y);
}
void CheckQuerAufbiegungSchieneX(const TChannelInputs& in, TLoadPositionEU& lp) {
    LipShear(in, lp, TAxis::X);
}
void CheckQuerAufbiegungSchieneY(const TChannelInputs& in, TLoadPositionEU& lp) {
    LipShear(in, lp, TAxis::Y);
}
void CheckQuerMitHebelarmX(const TChannelInputs& in, TLoadPositionEU& lp) { LeverArmShear(in, lp, TAxis::X); }
void CheckQuerMitHebelarmY(const TChannelInputs& in, TLoadPositionEU& lp) { LeverArmShear(in, lp, TAxis::Y); }
