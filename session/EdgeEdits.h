#pragma once
// An edge of the member switched on or off as one edit of the session (items ciHasC11 to
// ciHasC22): the concrete panel's check boxes and a click on an edge face in the drawing make
// the same change.

#include "PraxorTypeDefs.h"
#include "SessionEdit.h"

class TGeometry;

// The change item of the edge's switch.
int EdgeSwitchItem(TBauteilrand edge);
// Writes whether the member has the edge.
void SetEdgeExists(TGeometry& geometry, TBauteilrand edge, bool present);
// The edit that gives the member the edge (present) or takes it away.
TSessionEdit EdgeSwitchEdit(TBauteilrand edge, bool present);
