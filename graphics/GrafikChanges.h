#pragma once
// What the drawing does after a change: one table from change item (model/ChangeItems.h) to the
// drawing's actions, for the items of every input panel and those of the window (design method,
// channel position, position switch, full refresh). The drawing follows the session with it
// (GrafikFollower.h); no panel or window decides how the drawing reacts to an edit.
//
// The table reads the position only where the answer depends on it: the load items mean
// different things on the channel and on each kind of bracket, and the tension reinforcement
// switch zooms onto the reinforcement only when there is some.

#include <vector>

#include "PraxorTypeDefs.h"

class TPosition;

// The drawing actions in the order they are carried out, however they were asked for.
inline constexpr TGrafikUpdateAction kGrafikOrder[] = {
    uaUpdate,     uaUpdateMessage,    uaZoomBeton,         uaZoomSchiene,
    uaZoomLasten, uaZoomBewehrungZug, uaZoomBewehrungQuer, uaRebuild};

struct TGrafikFollowUp {
    // Carried out when the change is complete, in the order of kGrafikOrder.
    std::vector<TGrafikUpdateAction> actions;
    // The drawing is rebuilt once the events the change posted have run (a position switch:
    // the panels it replaced settle first).
    bool rebuildLater = false;

    bool operator==(const TGrafikFollowUp&) const = default;
};

// The drawing's answer to a change of item on position (the current one, as the change left it).
TGrafikFollowUp GrafikFollowUpOf(int item, const TPosition& position);
