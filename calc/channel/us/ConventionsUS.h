#pragma once
// The conventions all US checks share: the actions with their seismic parts amplified, the
// lightweight factor of a failure mode, design strength φ λ × nominal, the cracking factor and
// the seismic options that reduce concrete strengths.

#include "ChannelInputsUS.h"
#include "LoadPositionUS.h"

// The seismic part is above 20 % of the design value, by magnitude: loads towards the negative
// direction must count like their mirror image.
bool SeismicShareAbove20Percent(double seismic, double design);

// Design value with its seismic part amplified by the overstrength factor: only with seismic
// option D and a share above 20 % in this direction.
double AmplifiedAction(const TUSInputs& in, double design, double seismic, bool about20Percent);

// Amplified tension, longitudinal and transverse shear of a load of the load position.
template <typename TRecord>
double Nuaa(const TUSInputs& in, const TLoadPositionUS& lp, const TRecord& r) {
    return AmplifiedAction(in, r.f.Nd, r.e.Nue, lp.About20PercentSeismicN);
}
template <typename TRecord>
double Vuaax(const TUSInputs& in, const TLoadPositionUS& lp, const TRecord& r) {
    return AmplifiedAction(in, r.f.Vxd, r.e.Vuex, lp.About20PercentSeismicVx);
}
template <typename TRecord>
double Vuaay(const TUSInputs& in, const TLoadPositionUS& lp, const TRecord& r) {
    return AmplifiedAction(in, r.f.Vyd, r.e.Vuey, lp.About20PercentSeismicVy);
}

// λ of a failure mode: 1 for normal-weight concrete, else the catalogue's.
double LambdaFactor(const TUSInputs& in, double catalogueLambda);
// φ × λ × nominal; 0 when the catalogue's φ is 0.
double DesignStrengthUS(double phi, double lambda, double nominal);
// ψ for uncracked concrete: 1.0 cracked, 1.25 uncracked.
double GetPsiUcr(const TUSInputs& in);
// Seismic option B or C: no credit for uncracked concrete, and 0.75 × the concrete tension
// strengths when the tension has a seismic share above 20 %.
bool IsSeismicOptionBC(const TUSInputs& in);
double SeismicConcreteTensionFactor(const TUSInputs& in, const TLoadPositionUS& lp);
// Seismic design category C to F: bolts need their seismic values with this channel.
inline bool NeedsSeismicBoltData(const TUSInputs& in) { return in.category == seikCDEF; }

// Basic concrete breakout strength N_b = hef^1.5 αch,N λ k √f'c; k = 24 (lb, in, psi) or 0.01
// (kN, mm, N/mm²).
double BasicBreakoutUS(const TUSInputs& in, double lambda);
