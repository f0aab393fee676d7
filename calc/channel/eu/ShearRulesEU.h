#pragma once
// Quantities the European shear checks share: whether the supplementary shear reinforcement
// takes part, the edge distance in a load's direction, the eccentricity factor of the stirrups,
// their anchorage, and the factors of the concrete edge resistance.

#include "ChannelInputs.h"
#include "CheckRecord.h"
#include "LoadPositionEU.h"
#include "Stirrups.h"
#include "WorkerRules.h"

// The supplementary shear reinforcement of the European model counts: present, designed to the
// CEN rule, and either supplementary bars or regular stirrups with an edge bar at least as thick
// as the stirrups.
bool EffectiveShearReinforcementEU(const TChannelInputs& in);
// The member's edge distance in the direction of a transverse load (c1,1 for V > 0, c1,2 for
// V < 0); 0 when there is no edge that way or no load.
double EdgeDistanceTowards(const TChannelInputs& in, double V);
// x = e_s / (0.85 d) + 1 with e_s = tfix/2 + ds/2 + max(cover, hch) (+ stand-off) and
// d = min(h - hch - ds/2, 2 min(c1, hef)); 0 when d ≤ 0 (no lever arm: no resistance).
double Eccentricity(const TChannelInputs& in, double c1);
// The required anchorage length fits between the loaded edges and the cover.
bool ShearAnchorageOk(const TChannelInputs& in, double lb);
// lbnet for As,vorh × min(1, Eta/100); +inf when it cannot be determined.
double RequiredShearAnchorage(const TChannelInputs& in, double eta);
// An anchorage length as stored: a length that cannot be determined is stored as 0.
double StoredLength(double lb);

// Decision of a reinforcement check with utilisation action × 100 / resistance: a missing
// resistance or an anchorage length that cannot be determined fails a loaded check (999); a
// length that does not fit lets the reinforcement not count (Eta 0, not performed).
void DecideShearReinforcement(const TChannelInputs& in, TCheckOutcome& c, double action, double resistance,
                              double& lb);

// ψ_re,V of an edge distance: 1.4 uncracked, or cracked with an edge bar ≥ 12 mm and close
// stirrups; 1.2 with such an edge bar alone; else 1.0.
double PsiReV(const TChannelInputs& in, double e);
// The catalogue's LQM factor α_p chosen by ψ_re,V.
double AlphaP(const TChannelInputs& in, double e);
// α_h,V = min(1, (h / (2 (e + hch)))^0.5).
double HeightFactor(const TChannelInputs& in, double e);

// The stirrup field of the European method and the anchors' positions and transverse loads.
TStirrupField StirrupFieldEU(const TChannelInputs& in);
std::vector<TStirrupAnchor> StirrupAnchors(const std::vector<TAnchorRecordEU>& anchors);
