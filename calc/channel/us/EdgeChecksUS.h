#pragma once
// The US concrete edge breakout of every anchor towards each of the four member edges, with the
// firm's edge factors α_ch,V chosen by the edge reinforcement factor ψ_c,V.

#include "ChannelInputsUS.h"
#include "LoadPositionUS.h"

void CheckQuerBetonkantenbruch(const TUSInputs& in, TLoadPositionUS& lp);

// ψ_c,V: 1.4 uncracked; cracked 1.4 with an edge bar of at least #4 / 12.7 mm and close
// reinforcement, 1.2 with the edge bar alone, else 1.0.
double PsiCV(const TUSInputs& in);
// The catalogue's α_ch,V for ψ_c,V.
double AlphaChV(const TUSInputs& in, double psi);
// ψ_h,V = min(1, (h / (2 (e + hch)))^(2/3)).
double HeightFactorUS(const TUSInputs& in, double e);
// ψ_90°,V of the load direction: max(1, (1 / (cos²α + (sin α / 2.5)²))^0.5), α = arctan(quer / rand).
double LoadDirectionFactor(double rand, double quer);
