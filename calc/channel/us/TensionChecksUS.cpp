#include "TensionChecksUS.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "CheckConventions.h"
#include "ConventionsEU.h"
#include "ConventionsUS.h"
#include "WorkerRules.h"

void CheckZugAnker(const TUSInputs& in, TLoadPositionUS& lp) {
    const TRailInputsUS& r = in.rail;
    const double design =
        FatigueCapped(DesignStrengthUS(r.phiAnchor_N, LambdaFactor(in, r.lambdaAnchor_N), r.Nsa),
                      in.base.fatigue, r.DynamicLastreduktionN);
    for (TAnchorRecordUS& a : lp.anchors) {
        auto& c = a.ZugAnker;
        c.v.Nuaa = Nuaa(in, lp, a);
        c.v.Nsa_phi = design;
        DecideCheckWithRequiredResistance(c, c.v.Nuaa, design);
    }
}

void CheckZugAnkerSchiene(const TUSInputs& in, TLoadPositionUS& lp) {
    const TRailInputsUS& r = in.rail;
    const double design =
        FatigueCapped(DesignStrengthUS(r.phiConnection_N, LambdaFactor(in, r.lambdaConnection_N), r.Nsc),
                      in.base.fatigue, r.DynamicLastreduktionN);
    for (TAnchorRecordUS& a : lp.anchors) {
        auto& c = a.ZugAnkerSchiene;
        c.v.Nuaa = Nuaa(in, lp, a);
        c.v.Nsc_phi = design;
        DecideCheckWithRequiredResistance(c, c.v.Nuaa, design);
    }
}

void CheckZugProfilschenkel(const TUSInputs& in, TLoadPositionUS& lp) {
    const TRailInputsUS& r = in.rail;
    const auto& plain = lp.plain.designLoads;
    for (int i = 0; i < static_cast<int>(lp.designLoads.size()); ++i) {
        TDesignLoadRecordUS& d = lp.designLoads[i];
        auto& c = d.ZugProfilschenkel;
        c.v.Nua = Nuaa(in, lp, d);
        double ss = kNoDistance;
        for (int k : {PrevLoadedDesignLoad(plain, i), NextLoadedDesignLoad(plain, i)})
            if (k >= 0) ss = std::min(ss, std::fabs(d.f.x - plain[k].f.x));
        c.v.ss = ss;
        // A close loaded neighbour lowers the lip strength, never below the connection's; a
        // catalogue without an interaction distance has no such reduction.
        if (r.schbmin > 0 && ss <= r.schbmin)
            c.v.Nsl = std::min({r.Nsc, 0.5 * (1 + ss / r.schbmin) * r.Nsl, kNoDistance});
        else
            c.v.Nsl = std::min(r.Nsl, kNoDistance);
        if (IsZeroValue(r.phiChannelLip_N)) c.v.Nsl = 0;
        c.v.Nsl_phi = FatigueCapped(
            DesignStrengthUS(r.phiChannelLip_N, LambdaFactor(in, r.lambdaChannelLip_N), c.v.Nsl),
            in.base.fatigue, r.DynamicLastreduktionN);
        DecideCheckWithRequiredResistance(c, c.v.Nua, c.v.Nsl_phi);
    }
}

void CheckZugSchraube(const TUSInputs& in, TLoadPositionUS& lp) {
    const TScrewInputsUS& s = in.screw;
    // Seismic design category C to F: only the bolt's tested seismic strength with this channel
    // counts; without it the bolt cannot be verified (and fails, see the required resistance).
    double nominal = s.Nss;
    if (NeedsSeismicBoltData(in)) nominal = s.connection ? s.Nss_seismic : 0.0;
    const double design = nominal * s.phiNss;
    for (TDesignLoadRecordUS& d : lp.designLoads) {
        auto& c = d.ZugSchraube;
        c.v.Nua = Nuaa(in, lp, d);
        c.Written = true;
        if (!s.present) {
            c.Gefuehrt = false;
            c.Eta = 0;
            continue;
        }
        c.v.Nss_phi = design;
        DecideCheckWithRequiredResistance(c, c.v.Nua, design);
    }
}

void CheckZugBiegungSchiene(const TUSInputs& in, TLoadPositionUS& lp) {
    const TRailInputsUS& r = in.rail;
    const double design = DesignStrengthUS(r.phiMsFlex, LambdaFactor(in, r.lambdaAnchor_N), r.MsFlex);
    // The moment of the amplified tensions: the shared moment rule on a copy of the position
    // whose design loads carry them. Reused per thread, as this runs for every load position.
    // The moment rule reads only the forces, so only they are copied, not the records' checks.
    thread_local TLoadPositionEU amplified;
    amplified.anchors.resize(lp.plain.anchors.size());
    for (size_t i = 0; i < amplified.anchors.size(); ++i) amplified.anchors[i].f = lp.plain.anchors[i].f;
    amplified.designLoads.resize(lp.plain.designLoads.size());
    for (size_t j = 0; j < amplified.designLoads.size(); ++j)
        amplified.designLoads[j].f = lp.plain.designLoads[j].f;
    for (size_t j = 0; j < lp.designLoads.size(); ++j)
        amplified.designLoads[j].f.Nd = Nuaa(in, lp, lp.designLoads[j]);
    thread_local std::vector<int> spans;
    spans.resize(amplified.designLoads.size());
    for (size_t j = 0; j < spans.size(); ++j)
        spans[j] = SpanIndex(amplified.anchors, amplified.designLoads[j].f.x);
    thread_local std::vector<double> moments;
    ChannelMoments(in.base, amplified, spans, moments);
    for (int i = 0; i < static_cast<int>(lp.designLoads.size()); ++i) {
        auto& c = lp.designLoads[i].ZugBiegungSchiene;
        c.v.MMUa = moments[static_cast<size_t>(i)];
        c.v.Msflex_phi = design;
        DecideCheckWithRequiredResistance(c, c.v.MMUa, design);
    }
}

void CheckZugHerausziehen(const TUSInputs& in, TLoadPositionUS& lp) {
    const TRailInputsUS& r = in.rail;
    const double psi = IsSeismicOptionBC(in) ? 1.0 : GetPsiUcr(in);
    const double design = DesignStrengthUS(r.phiPullOut, LambdaFactor(in, r.lambdaConcrete_N),
                                           r.Np * psi * r.FaktorBetonguete) *
                          SeismicConcreteTensionFactor(in, lp);
    for (TAnchorRecordUS& a : lp.anchors) {
        auto& c = a.ZugHerausziehen;
        c.v.Nuaa = Nuaa(in, lp, a);
        c.v.Np = r.Np;
        c.v.Psicp = psi;
        c.v.Np_phi = design;
        DecideCheckWithRequiredResistance(c, c.v.Nuaa, design);
    }
}

TEdgeFactorsUS EdgeFactorsUS(const TUSInputs& in, double x) {
    const TChannelInputs& b = in.base;
    TEdgeFactorsUS e;
    e.c1 = kNoDistance;
    if (b.hasC1_1) e.c1 = std::min(e.c1, b.C1_1);
    if (b.hasC1_2) e.c1 = std::min(e.c1, b.C1_2);
    e.c2 = kNoDistance;
    if (b.hasC2_1) e.c2 = std::min(e.c2, DistC2_1(b, x));
    if (b.hasC2_2) e.c2 = std::min(e.c2, DistC2_2(b, x));
    e.Psi_edn = EdgeFactor(std::max(0.0, e.c1), in.rail.Ccrn);
    e.Psi_con = EdgeFactor(std::max(0.0, e.c2), in.rail.Ccrn);
    return e;
}

void CheckZugBetonausbruch(const TUSInputs& in, TLoadPositionUS& lp) {
    const TRailInputsUS& r = in.rail;
    const double Nb = BasicBreakoutUS(in, LambdaFactor(in, r.lambdaConcrete_N));
    const double psiCp = IsSeismicOptionBC(in) ? 1.0 : GetPsiUcr(in);
    const double seismic = SeismicConcreteTensionFactor(in, lp);
    for (size_t i = 0; i < lp.anchors.size(); ++i) {
        TAnchorRecordUS& a = lp.anchors[i];
        auto& c = a.ZugBetonausbruch;
        c.v.Nuaa = Nuaa(in, lp, a);
        c.v.Nb = Nb;
        c.v.Psi_sn = NeighbourFactorN(lp.plain.anchors, r.Scrn, a.f.Nd, a.f.x);
        const TEdgeFactorsUS e = EdgeFactorsUS(in, a.f.x);
        c.v.c1 = e.c1;
        c.v.Psi_edn = e.Psi_edn;
        c.v.c2 = e.c2;
        c.v.Psi_con = e.Psi_con;
        c.v.Psi_cp = psiCp;
        c.v.Ncb = c.v.Psi_sn * Nb * e.Psi_edn * e.Psi_con * psiCp;
        c.v.Ncb_phi = DesignStrengthUS(r.phiConcrete_N, 1.0, c.v.Ncb) * seismic;
        DecideCheckWithRequiredResistance(c, c.v.Nuaa, c.v.Ncb_phi);
    }
}

namespace {
// A stirrup check: Eta 0 without a strength; lb the development length for that Eta. The US
// rules have no anchorage check on lb.
void DecideStirrupUS(const TUSInputs& in, TCheckOutcome& c, double action, double strength, double& lb) {
    c.Written = true;
    c.Eta = 0;
    if (!IsZeroValue(strength)) {
        c.Eta = action * 100.0 / strength;
        const double required = RequiredTensionAnchorage(in.base, c.Eta);
        lb = std::isfinite(required) ? required : 0.0;
    }
    c.Gefuehrt = action > 0 && c.Eta > 0;
}
}  // namespace

void CheckZugZulageBewehrung(const TUSInputs& in, TLoadPositionUS& lp) {
    const TChannelInputs& b = in.base;
    const double unit = b.mode == pmUSA_imperial ? 1.0 : 0.001;  // N/mm² × mm² → kN
    const double Nrea = b.tensionAsvorh * unit * b.tensionFyk;
    const double design = in.rail.phiRebar_N * Nrea;
    for (TAnchorRecordUS& a : lp.anchors) {
        auto& c = a.ZugZusatzbewehrung;
        if (!b.tensionZulage) {
            c.Written = true;
            c.Gefuehrt = false;
            continue;
        }
        c.v.Nurea = Nuaa(in, lp, a);
        c.v.Nrea = Nrea;
        c.v.Nrea_phi = design;
        DecideStirrupUS(in, c, c.v.Nurea, design, c.v.lb);
    }
}

namespace {
// 100^(1/3), correctly rounded. Written out because a compiler that folds std::cbrt(100.0) gets
// this value while the C library's cbrt at run time is one unit in the last place lower, and the
// answers must not depend on the compiler.
constexpr double kCubeRootOf100 = 4.6415888336127793;

// Bond strength of the stirrups in the cone: 2.15 (f'c/1.5)^(2/3) psi, or in kN/mm²
// 0.0019 / 100^(1/3) (f'c/1.5)^(2/3).
double BondStrengthUS(const TUSInputs& in) {
    const double lambda = LambdaFactor(in, in.rail.lambdaConcrete_N);
    const double f = std::pow(in.base.fck_cube / 1.5, 2.0 / 3.0);
    if (in.base.mode == pmUSA_imperial) return 2.15 * f * lambda;
    return 0.0019 / kCubeRootOf100 * f * lambda;
}
}  // namespace

void CheckZugVerbundversagen(const TUSInputs& in, TLoadPositionUS& lp) {
    const TChannelInputs& b = in.base;
    const double l1 = b.stirrupL1;
    const double design =
        l1 < b.tensionMinl1 ? 0.0
                            : BondStrengthUS(in) * std::numbers::pi * b.tensionDs * 2 * b.tensionN * l1 / 0.7;
    for (TAnchorRecordUS& a : lp.anchors) {
        auto& c = a.ZugVerbundbewehrung;
        if (!b.tensionZulage) {
            c.Written = true;
            c.Gefuehrt = false;
            continue;
        }
        c.v.NUaa = Nuaa(in, lp, a);
        c.v.Nrea_phi = design;
        DecideStirrupUS(in, c, c.v.NUaa, design, c.v.lb);
    }
}
