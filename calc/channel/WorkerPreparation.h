#pragma once
// What both rule sets prepare before their workers sweep the load positions: the sweep itself
// (TCalcCommon::SweepCurrentResult, defined in WorkerPreparation.cpp) and each worker's anchorage
// routines on a private copy of the position (the workers never read the tree the calling thread
// owns).

#include <memory>

#include "ChannelInputs.h"
#include "PositionCopy.h"

class TDBRail;

// Binds the stirrups' anchorage routines of in to a new copy of position; the copy must live as
// long as in is used.
std::unique_ptr<TPositionCopy> BindAnchorageToOwnCopy(TChannelInputs& in, const TDBRail* rail,
                                                      const TPosition& position);
