/*
 * Turns an edge and an on/off state into one session edit: the edge picks the change item, and the
 * edit's function writes the matching flag of the geometry once it is run on a position.
 */
#include "EdgeEdits.h"

#include "ChangeItems.h"
#include "Geometry.h"

int EdgeSwitchItem(TBauteilrand edge) {
    switch (edge) {
        case brC11:
            return ciHasC11;
        case brC12:
            return ciHasC12;
        case brC21:
            return ciHasC21;
        case brC22:
            return ciHasC22;
    }
    return ciHasC11;
}

void SetEdgeExists(TGeometry& geometry, TBauteilrand edge, bool present) {
    switch (edge) {
        case brC11:
            geometry.SetHasC1_1(present);
            break;
        case brC12:
            geometry.SetHasC1_2(present);
            break;
        case brC21:
            geometry.SetHasC2_1(present);
            break;
        case brC22:
            geometry.SetHasC2_2(present);
            break;
    }
}

TSessionEdit EdgeSwitchEdit(TBauteilrand edge, bool present) {
    // Edge and flag are captured by value, so the edit stays valid after this call returns.
    return {EdgeSwitchItem(edge),
            [edge, present](TPosition& position) { SetEdgeExists(position.Geometry(), edge, present); }};
}
