#pragma once
// What an edit implies for the rest of the position: the rules the change protocol writes into the
// model after the edit and before any view refreshes, so that every view reads the position they
// leave. Each rule answers one change item, and the others leave the position alone, but for the
// standing rules, which hold after every item. The views show the position and send edits; none
// of them writes a rule of its own.

#include <string>
#include <vector>

#include "PraxorParameter.h"

class TDBRail;
class TDBRailsList;
class TDBRailsLengthlist;

// What the rules read besides the position.
struct TDesignRuleContext {
    // The product mode before a change of design method.
    TProductMode modeOld = pmEurope;
    // The supervisor option that restarts the position when the method crosses families
    // (otherwise only the reinforcement and the seismic category are reset).
    bool reinitOnFamilyChange = true;
    // The channel catalogue and its standard lengths; null where there are none.
    const TDBRailsList* rails = nullptr;
    const TDBRailsLengthlist* railLengths = nullptr;
};

// What the rules imply beyond the position.
struct TDesignRuleOutcome {
    // A change that follows this one, refreshed on its own once this one is complete; 0 for
    // none. A single channel that the new material or fatigue kind does not offer gives way to all
    // channels, which the views hear as a change of the channel (ciSchiene).
    int followingChange = 0;
};

// Applies the rules of item to position:
//   design method:      family crossed and option set: the defaults (SetInputDefaults), the
//                       first load in mid-channel; otherwise: no surface reinforcement, seismic
//                       category A/B.
//   load introduction:  the other one chosen: a single load on a wall, or a top-of-slab bracket,
//                       and the defaults; the one in force changes nothing.
//   channel position:   a bracket position takes bracket loads, any other a single load; the
//                       defaults.
//   load arrangement or design-load switch of a channel loaded directly: irregular loads carry
//                       no fatigue.
//   design-load switch, sliding tolerance or pressure strip of a top-of-slab or general
//                       bracket: the strip's height follows the strip (UpdatePressureStripHeight).
//   bracket width:      the load stays on a top-of-slab or general bracket (x1 at most b).
//   material, fatigue:  the channel follows (FollowChannelChoice).
//   channel, length kind: a standard length the channel does not offer becomes its shortest
//                       (TakeOfferedStandardLength), heard as a change of the length; a standard
//                       length ends the engineer's own anchor count.
//   length:             a top-of-slab or front-face bracket stays in the middle of the channel;
//                       the anchor count follows (FollowAnchorCount), as it does the own count's
//                       switch.
//   kind of shear reinforcement: its rule set follows (at the anchor: CEN/TS, at the edge: the
//                       approval), both bars present.
//   rule set of edge shear reinforcement: the bar it needs present (the approval's supplementary
//                       bar, CEN/TS's edge bar).
//   seismic category:   C to F start with option B, A/B with none.
// Whatever the item, a European position's shear reinforcement under the approval's rules is a
// hook or stirrup (StandingDesignRules).
TDesignRuleOutcome ApplyDesignRules(TPosition& position, int item, const TDesignRuleContext& context);

// The rules that hold after every change and for a position as it is opened: under the approval's
// rules the supplementary shear reinforcement of a European position is a hook or stirrup, never a
// straight bar, which the approval does not cover.
void StandingDesignRules(TPosition& position);

// The position starts again from its defaults, keeping design method, load type and the channel
// position.
void ReinitPositionKeepingChoices(TPosition& position);

// ---- the channel ------------------------------------------------------------------------------
// (The channel a position uses while no single channel is chosen: DefaultChannelGuid,
// PositionDefaults.h.)

// The channels a single choice may take for the position, in the order of their names (hot-rolled
// first): the catalogue's channels of its material and fatigue kind, in a US mode only those
// shown there, supervisor channels only for supervisors.
std::vector<const TDBRail*> ChannelChoices(const TPosition& position, const TDBRailsList& rails,
                                           bool supervisor);
// A channel as a choice names it: designation, "-", finish, and for a supervisor the anchor type
// of a supervisor channel after a blank.
std::string ChannelChoiceName(const TDBRail& rail, bool supervisor);
// After a new material or fatigue kind: without a single channel the material's default channel.
// A single channel stays where the choices still hold it, or (new material) takes the same
// profile; otherwise the material's default channel where the choices hold it, else all channels.
TDesignRuleOutcome FollowChannelChoice(TPosition& position, int item, const TDBRailsList* rails,
                                       bool supervisor);

// ---- the length --------------------------------------------------------------------------------

// The standard lengths a channel may take, ascending and each once, in the unit of the mode
// (inches in US imperial, millimetres otherwise): those of the single channel chosen (none for one
// the catalogue does not know), otherwise those of every channel.
std::vector<double> StandardLengths(const TPosition& position, const TDBRailsList* rails,
                                    const TDBRailsLengthlist* railLengths);
// Whether a standard length of the list is the channel's length: by the catalogue's inches in US
// imperial, by whole millimetres otherwise.
bool IsSameStandardLength(double standardLength, double length, bool imperial);
// A standard length that the channel does not offer becomes the shortest it offers; true when the
// length changed. A free length, or a channel without standard lengths, stays.
bool TakeOfferedStandardLength(TPosition& position, const TDBRailsList* rails,
                               const TDBRailsLengthlist* railLengths);

// ---- the anchor count -------------------------------------------------------------------------

// The anchor count of a catalogue channel follows its length: a standard length takes its row's
// count (none without a row), a free length the count its length gives, unless the engineer's own
// count (at least two) is set. A channel the catalogue does not know keeps its count.
void FollowAnchorCount(TPosition& position, const TDBRailsList* rails, const TDBRailsLengthlist* railLengths);
// The channel of the results overview becomes the position's. A standard length with a row for
// that channel takes the row's anchor count, as the calculation forms it; a free length, or a
// length without a row, keeps the stored count.
void ChooseChannel(TPosition& position, const std::string& guid, const TDBRailsList* rails,
                   const TDBRailsLengthlist* railLengths);
