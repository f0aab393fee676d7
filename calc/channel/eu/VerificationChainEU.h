#pragma once
// One European load position from its design loads to every verification: the load
// distribution, then the chain in its fixed order (the lever-arm checks read the bolt tension
// check of the same design load and switch off the plain bolt shear checks before them).

#include "ChannelInputs.h"
#include "LoadPositionEU.h"

void CalculateLoadPositionEU(const TChannelInputs& in, TLoadPositionEU& lp);
void RunVerificationsEU(const TChannelInputs& in, TLoadPositionEU& lp);
