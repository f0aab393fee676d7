#pragma once
// Call sites of the European chain for the shear, concrete edge, bearing pressure, fatigue and
// edge-reinforcement checks and the load position's anchorage lengths. They do nothing yet:
// until they are built the chain verifies tension only, and the driver answers
// ANK_PROFILON_CHECKS_NOT_AVAILABLE for every position whose loads would need them.

#include "ChannelInputs.h"
#include "LoadPositionEU.h"

// Set once the checks below are built; until then the driver refuses loads that need them.
inline constexpr bool kEuropeanShearChainBuilt = false;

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
