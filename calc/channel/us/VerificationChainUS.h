#pragma once
// One US load position from its design loads to every verification: the load distribution of
// the design values and of their seismic parts, the three seismic flags, then the chain in its
// fixed order with the anchor shear checks last.

#include "ChannelInputsUS.h"
#include "LoadPositionUS.h"

// lp.designLoads (forces and seismic parts) must be set; everything else is recalculated.
void CalculateLoadPositionUS(const TUSInputs& in, TLoadPositionUS& lp);
// Fills lp.plain and lp.anchors from lp.designLoads.
void DistributeLoadsUS(const TUSInputs& in, TLoadPositionUS& lp);
// The three "seismic share above 20 %" flags from the anchor and the design loads.
void SetSeismicFlags(TLoadPositionUS& lp);
void RunVerificationsUS(const TUSInputs& in, TLoadPositionUS& lp);
// lb_Zug and lb_Quer of the load position from its anchors' stirrup checks.
void StoreAnchorageLengthsUS(const TUSInputs& in, TLoadPositionUS& lp);

struct TLoadGroup;
// The design loads of the load position at start s, with their seismic parts.
void PlaceGroupUS(const TLoadGroup& group, double s, std::vector<TDesignLoadRecordUS>& designLoads);
