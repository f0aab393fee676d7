// European pry-out: V_Rk,cp = k5 × N_Rk,c with the concrete cone resistance of the anchor under
// the fire setting, the neighbours weighted by their shear.

#include <algorithm>
#include <cmath>

#include "CheckConventions.h"
#include "ConventionsEU.h"
#include "LaterChecksEU.h"
#include "ShearRulesEU.h"
#include "TensionChecksEU.h"
#include "WorkerRules.h"

namespace {

// ψ_re,N of the pry-out: only dense surface reinforcement counts, not the shear bars.
double PsiReNSurfaceOnly(const TChannelInputs& in) {
    const bool dense = in.surfaceVorhanden && in.surfaceS < 150 && (in.surfaceS < 100 || in.surfaceDs > 10);
    return dense ? std::min(1.0, 0.5 + in.rail.hef / 200.0) : 1.0;
}

}  // namespace

void CheckQuerPryOut(const TChannelInputs& in, TLoadPositionEU& lp) {
    // Without fire the cone resistance is the computed one, as with fire: pry-out is verified
    // in every design.
    const TConeBasics basics = ConeBasics(in);
    // A channel without characteristic distances has no cone to pry out: no resistance.
    const bool hasCone = basics.ccrn > 0 && basics.scrn > 0;
    double c1 = kNoDistance;
    if (in.hasC1_1) c1 = std::min(c1, in.C1_1);
    if (in.hasC1_2) c1 = std::min(c1, in.C1_2);
    const double psiRe = PsiReNSurfaceOnly(in);
    const double psiUcr = PsiUcrEU(in);
    const double gamma = GammaMcV(in);
    const double k5 = in.shearData.rail.k5;
    const double alphaEn = EdgeFactor(c1, basics.ccrn);
    const double bars = HasShearZulage(in) ? 0.75 : 1.0;
    for (TAnchorRecordEU& a : lp.anchors) {
        auto& c = a.QuerPryOut;
        const double VEda = Resultant(a.f.Vxd, a.f.Vyd);
        const double alphaSn = NeighbourFactorV(lp.anchors, basics.scrn, VEda, a.f.x);
        double c2 = kNoDistance;
        if (in.hasC2_1) c2 = std::min(c2, DistC2_1(in, a.f.x));
        if (in.hasC2_2) c2 = std::min(c2, DistC2_2(in, a.f.x));
        const double alphaCn = EdgeFactor(std::max(0.0, c2), basics.ccrn);
        const double Nrkc = hasCone ? basics.Nrkc0 * alphaSn * alphaEn * alphaCn * psiRe * psiUcr : 0.0;
        const double Vrkcp = Nrkc * k5 * bars;
        const double VRdc = DesignResistance(Vrkcp, gamma);
        DecideCheckWithRequiredResistance(c, VEda, VRdc);
        if (lp.outcomesOnly) continue;
        TQuerPryOutValues& v = c.v;
        v.VEdax = std::fabs(a.f.Vxd);
        v.VEday = std::fabs(a.f.Vyd);
        v.VEda = VEda;
        v.Alpha_ch = in.rail.Alphach;
        v.hef = in.rail.hef;
        v.k5 = k5;
        v.Nrkc0 = basics.Nrkc0;
        v.ccrn = basics.ccrn;
        v.scrn = basics.scrn;
        v.Alpha_sn = alphaSn;
        v.c1 = c1;
        v.Alpha_en = alphaEn;
        v.c2 = c2;
        v.Alpha_cn = alphaCn;
        v.Psi_ren = psiRe;
        v.Psi_ucrn = psiUcr;
        v.Nrkc = Nrkc;
        v.Vrkcp = Vrkcp;
        v.Gammamc = gamma;
        v.VRdc = VRdc;
    }
}
