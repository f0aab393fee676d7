/*
 * Picks the factors of the European checks from the inputs alone; fire overrides the usual partial
 * factors and the uncracked bonus of PsiUcrEU.
 */
#include "ConventionsEU.h"

#include <algorithm>
#include <limits>

TSteelResistance FireResistance(TFeuerwiderstandsdauer fire, double normal, double partialFactor, double fi90,
                                double fi120) {
    switch (fire) {
        case fwdNone:
            return {normal, partialFactor};
        case fwdR120:
            return {fi120, 1.0};
        // R30 and R60 share fi90 with R90, as does a value outside the list.
        case fwdR30:
        case fwdR60:
        case fwdR90:
        default:
            return {fi90, 1.0};
    }
}

namespace {
// The order matters: fire gives 1.0 even when UseGammaCRed is set.
double GammaMc(const TChannelInputs& in, double catalogue) {
    if (in.fire != fwdNone) return 1.0;
    if (in.UseGammaCRed) return 1.35;
    return catalogue;
}
}  // namespace

double GammaMcN(const TChannelInputs& in) { return GammaMc(in, in.rail.GammaMc_N); }
double GammaMcV(const TChannelInputs& in) { return GammaMc(in, in.rail.GammaMc_V); }

double PsiUcrEU(const TChannelInputs& in) { return in.fire != fwdNone || in.Gerissen ? 1.0 : 1.4; }

double PsiReN(const TChannelInputs& in) {
    const bool denseSurface =
        in.surfaceVorhanden && (in.surfaceS < 100 || (in.surfaceS < 150 && in.surfaceDs > 10));
    const bool denseShear = in.shearHasZulage && in.shearTyp == rtbRegular &&
                            (in.shearA < 100 || (in.shearA < 150 && in.shearDs > 10));
    // hef 80 gives 0.5 + 0.4 = 0.9; from hef 100 on the cap holds 1.0.
    if (denseSurface || denseShear) return std::min(1.0, 0.5 + in.rail.hef / 200.0);
    return 1.0;
}

// An infinite lb makes this false for any finite thickness.
bool TensionAnchorageOk(const TChannelInputs& in, double lb) {
    return in.Betondicke >= in.Betondeckung + in.stirrupL1 + lb + std::max(in.Betondeckung, in.hch);
}

double RequiredTensionAnchorage(const TChannelInputs& in, double eta) {
    // Without the routine (no stirrups set up) nothing can be anchored.
    if (!in.requiredAnchorage) return std::numeric_limits<double>::infinity();
    // eta is a percentage: 60 asks for 0.6 of tensionAsvorh, and above 100 the area stays at
    // tensionAsvorh.
    return in.requiredAnchorage(in.tensionAsvorh * std::min(1.0, eta / 100.0));
}
