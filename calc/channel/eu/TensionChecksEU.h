#pragma once
// The nine European tension checks, in chain order. Each runs over all anchor loads or all
// design loads of the load position and fills their records. Units: mm, kN, N·m.

#include "ChannelInputs.h"
#include "LoadPositionEU.h"

void CheckZugAnker(const TChannelInputs& in, TLoadPositionEU& lp);
void CheckZugAnkerSchiene(const TChannelInputs& in, TLoadPositionEU& lp);
void CheckZugProfilschenkel(const TChannelInputs& in, TLoadPositionEU& lp);
void CheckZugSchraube(const TChannelInputs& in, TLoadPositionEU& lp);
void CheckZugBiegungSchiene(const TChannelInputs& in, TLoadPositionEU& lp);
void CheckZugHerausziehen(const TChannelInputs& in, TLoadPositionEU& lp);
void CheckZugBetonausbruch(const TChannelInputs& in, TLoadPositionEU& lp);
void CheckZugZulageBewehrung(const TChannelInputs& in, TLoadPositionEU& lp);
void CheckZugVerbundversagen(const TChannelInputs& in, TLoadPositionEU& lp);

// Basic concrete cone resistance N0_Rk,c and its characteristic distances for the fire setting.
struct TConeBasics {
    double Nrkc0 = 0, ccrn = 0, scrn = 0;
};
TConeBasics ConeBasics(const TChannelInputs& in);
