#pragma once
// Shares the design loads of a load position out to the anchors: tension, transverse shear and
// the fatigue ranges by a triangular influence line of length li, the longitudinal shear by the
// lever rule between the two neighbouring anchors.

#include "ChannelInputs.h"
#include "LoadPositionEU.h"

// Fills lp.anchors (one per anchor, from the channel start) from lp.designLoads. Needs at least
// two anchors (the driver refuses fewer); the anchors' checks start empty.
void DistributeLoads(const TChannelInputs& in, TLoadPositionEU& lp);
