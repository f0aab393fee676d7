#pragma once
// The conventions all European checks share: which characteristic value and partial factor a
// fire resistance selects, the partial factors of concrete failure, the factors for uncracked
// concrete and shell spalling, and the anchorage of the tension stirrups.

#include "ChannelInputs.h"

struct TSteelResistance {
    double characteristic = 0;
    double partialFactor = 0;
};

// No fire: the catalogue value and factor. R90 and R120: the catalogue's fire value with factor
// 1. R30 and R60 take the R90 value: the catalogue holds no shorter durations, and a resistance
// for 90 minutes is a safe one for 30 or 60 (zeros would let every check pass unverified).
TSteelResistance FireResistance(TFeuerwiderstandsdauer fire, double normal, double partialFactor, double fi90,
                                double fi120);

// γ_Mc for tension (GammaMc_N) / shear (GammaMc_V): 1.0 with any fire resistance, 1.35 with the
// reduced factor, else the catalogue's.
double GammaMcN(const TChannelInputs& in);
double GammaMcV(const TChannelInputs& in);
// ψ_ucr,N: 1.0 with fire or cracked concrete, else 1.4.
double PsiUcrEU(const TChannelInputs& in);
// ψ_re,N = min(1, 0.5 + hef/200) with dense surface or regular shear reinforcement, else 1.
double PsiReN(const TChannelInputs& in);
// The stirrups anchor within the member: h ≥ cover + l1 + lb + max(cover, hch).
bool TensionAnchorageOk(const TChannelInputs& in, double lb);
// The required anchorage length for a utilisation in percent: lbnet of As,vorh × min(1, Eta/100).
double RequiredTensionAnchorage(const TChannelInputs& in, double eta);
