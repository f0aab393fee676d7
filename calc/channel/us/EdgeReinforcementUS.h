#pragma once
// The edge-reinforcement method in the US chain: the load position's amplified transverse shears
// and the US catalogue values go to the method, its two outcomes per anchor come back.

#include "ChannelInputsUS.h"
#include "LoadPositionUS.h"

// The method's inputs of the position.
TTolvarUSInputs TolvarInputsUS(const TUSInputs& in);
// Fills QuerTolvar_Veda (the anchor's own amplified shear) and QuerTolvar_Ved (the substitute
// load) of every anchor.
void CheckQuerTolvar(const TUSInputs& in, TLoadPositionUS& lp);
