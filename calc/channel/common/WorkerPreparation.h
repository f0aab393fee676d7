#pragma once
// What both rule sets prepare before their workers sweep the load positions: the sweep itself
// (TCalcCommon::SweepCurrentResult, defined in WorkerPreparation.cpp) and the stirrups'
// anchorage routines as functions of plain values read once per result, so that every worker
// shares the one set of inputs and none of them reads the position.

#include "ChannelInputs.h"

class TDBRail;

// Binds the stirrups' anchorage routines of in to the values of position and rail as they are
// now; the routines keep no reference to either.
void BindStirrupAnchorage(TChannelInputs& in, const TDBRail* rail, const TPosition& position);
