#pragma once
// What an edit implies for the rest of the position: the rules the change protocol writes into the
// model after the edit and before any view refreshes, so that every view reads the position they
// leave. Each rule answers one change item; the others leave the position alone.

#include "PraxorParameter.h"

// The position starts again from its defaults, keeping design method, load type and the channel
// position.
void ReinitPositionKeepingChoices(TPosition& position);

// What the rules did to the position.
enum class TDesignRuleOutcome {
    None,
    // The design method crossed between the European and the US family and the position started
    // again from its defaults: the panels put their own defaults in after it.
    Reinitialised,
};

// Applies the rules of item to position. modeOld is the product mode before a change of design
// method; reinitOnFamilyChange is the supervisor option that restarts the position when the
// method crosses families (otherwise only the reinforcement and the seismic category are reset).
//   design method:    family crossed and option set: defaults, first load in mid-channel;
//                     otherwise: no surface reinforcement, seismic category A/B.
//   channel position: a bracket position takes bracket loads, any other a single load.
//   load arrangement or design-load switch of a channel loaded directly: irregular loads carry
//                     no fatigue.
TDesignRuleOutcome ApplyDesignRules(TPosition& position, int item, TProductMode modeOld,
                                    bool reinitOnFamilyChange);
