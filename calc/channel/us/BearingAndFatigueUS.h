#pragma once
// The load position's own US checks: the concrete bearing pressure under a bracket and the
// fatigue of the channel.

#include "ChannelInputsUS.h"
#include "LoadPositionUS.h"

void CheckBetondruckSpannung(const TUSInputs& in, TLoadPositionUS& lp);
void CheckDynamic(const TUSInputs& in, TLoadPositionUS& lp);
