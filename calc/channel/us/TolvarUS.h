#pragma once
// The edge-reinforcement method of the US rule sets on plain inputs, for the US worker's chain:
// the yield of the stirrup legs (one stirrup per side, the field bounded by 0.5 c1) limited by
// the concrete strut, for every anchor's own amplified shear and for the substitute load, the
// largest amplified design shear near the anchor. Lengths and forces in the units of the mode
// (in and lb, or mm and kN).

#include <functional>
#include <vector>

#include "CheckRecord.h"
#include "ParameterNachweisUS.h"
#include "Stirrups.h"

ANKORADE_CHECK_VALUES(TQuerTolvarUSValues, QuerTolvarUS)
using TTolvarUSCheck = TCheck<TQuerTolvarUSValues>;

struct TTolvarUSInputs {
    TStirrupField field;  // mode, cover, stirrup spacing a, anchor spacing, overhang, b_ch, edges
    double h = 0, hch = 0, hef = 0, L = 0;  // member thickness, channel height, embedment, length
    double tfix = 0, Abstand = 0;
    bool Abstandsmontage = false;
    // the result's end distances (measured from the outer anchors), 1.7e308 style absence by flag
    bool hasC2_1 = false, hasC2_2 = false;
    double C2_1 = 0, C2_2 = 0;

    // supplementary shear reinforcement
    bool hasZulage = false, hooked = false, hasRandstab = false;
    TReinforcementTypeShearZulage typ = rtbNone;
    TBemessungsvorschrift rule = bvCEN;
    double ds = 0, dsl = 0, fy = 0, Asvorh = 0;
    double europeanProfilbreite = 0;  // the method asks for a channel width of 38 mm or more

    // concrete and factors
    bool Gerissen = true;
    double fc = 0;  // f'c
    double phiRebar_V = 0, phiConcrete_V = 0;
    double alphachV_Gerissen = 0, alphachV_Randstab = 0, alphachV_Ungerissen = 0;  // LQM

    // anchorage of the stirrups
    bool hasPositiveQuerlast = false, hasNegativeQuerlast = false;
    double lb0 = 0;  // development length for utilisation 0
    std::function<double(double Aerf)> requiredAnchorage;
};

// One anchor: position, longitudinal shear and the amplified transverse shear that the check
// verifies and that weighs the neighbours.
struct TTolvarUSAnchor {
    double x = 0, Vxd = 0, Vuaay = 0;
};
// One design load: position and amplified transverse shear.
struct TTolvarUSDesignLoad {
    double x = 0, Vuaay = 0;
};

struct TTolvarUSOutcome {
    TTolvarUSCheck anchor;      // stored as QuerTolvar_Anker
    TTolvarUSCheck substitute;  // stored as QuerTolvar_Ersatzlast
};

// ψ_c,V of the US edge breakout (1.4 / 1.2 / 1.0) and the LQM factor it selects.
double PsiCV(const TTolvarUSInputs& in);
double AlphaChV(const TTolvarUSInputs& in);
// min(1, (h / (2 (e + hch)))^(2/3)).
double HeightFactorUS(const TTolvarUSInputs& in, double e);
// Regular hooked stirrups, the channel width, and a ≤ 6 in / 150 mm.
bool TolvarConditionUS(const TTolvarUSInputs& in);

// Both objects of every anchor; outside the method both stay not performed with lb0.
std::vector<TTolvarUSOutcome> CheckQuerTolvarUS(const TTolvarUSInputs& in,
                                                const std::vector<TTolvarUSAnchor>& anchors,
                                                const std::vector<TTolvarUSDesignLoad>& designLoads);
