#pragma once
// The European shear, concrete edge, bearing pressure, fatigue and edge-reinforcement checks
// and the load position's anchorage lengths, in the order the chain calls them. Each runs over
// the anchor loads, the design loads or the load position itself and fills their records.
// Files: ShearReinforcementEU, ShearSteelChecksEU, PryOutEU, TolvarEU, EdgeFailureEU,
// OwnChecksEU.

#include "ChannelInputs.h"
#include "LoadPositionEU.h"

void CheckQuerZulageBewehrung(const TChannelInputs& in, TLoadPositionEU& lp);
void CheckQuerVerbundversagen(const TChannelInputs& in, TLoadPositionEU& lp);
void CheckQuerSchraubeX(const TChannelInputs& in, TLoadPositionEU& lp);
void CheckQuerSchraubeY(const TChannelInputs& in, TLoadPositionEU& lp);
void CheckQuerAnkerSchieneX(const TChannelInputs& in, TLoadPositionEU& lp);
void CheckQuerAnkerSchieneY(const TChannelInputs& in, TLoadPositionEU& lp);
void CheckQuerAufbiegungSchieneX(const TChannelInputs& in, TLoadPositionEU& lp);
void CheckQuerAufbiegungSchieneY(const TChannelInputs& in, TLoadPositionEU& lp);
void CheckQuerMitHebelarmX(const TChannelInputs& in, TLoadPositionEU& lp);
void CheckQuerMitHebelarmY(const TChannelInputs& in, TLoadPositionEU& lp);
void CheckQuerPryOut(const TChannelInputs& in, TLoadPositionEU& lp);
void CheckQuerTolvar(const TChannelInputs& in, TLoadPositionEU& lp);
void CheckQuerBetonkantenbruch(const TChannelInputs& in, TLoadPositionEU& lp);
void CheckBetondruckSpannung(const TChannelInputs& in, TLoadPositionEU& lp);
void CheckDynamic(const TChannelInputs& in, TLoadPositionEU& lp);
// lb_Zug and lb_Quer of the load position from its anchors' reinforcement checks.
void StoreAnchorageLengthsEU(const TChannelInputs& in, TLoadPositionEU& lp);
