/*
 * Adds and deletes user-defined loads and bracket bolts, directly or as session edits that call
 * the same functions. Loads are changed only when the load type is ltnonregular, and bolts only
 * when the bracket has a bolt list.
 */
#include "ListEdits.h"

#include "ChannelLoads.h"
#include "ParameterBracket.h"

namespace {
TLoadNonRegular* UserDefinedLoads(TPosition& position) {
    TChannelLoads& loads = position.Loads();
    // The cast gives null if the list is of another class, and the callers treat that as no list.
    return loads.LoadType() == ltnonregular ? dynamic_cast<TLoadNonRegular*>(loads.LoadList()) : nullptr;
}
}  // namespace

bool AddUserDefinedLoad(TPosition& position, double x) {
    TLoadNonRegular* list = UserDefinedLoads(position);
    TLoad* load = list ? list->NewLoad() : nullptr;
    if (!load) return false;
    load->Setx(x);
    return true;
}

bool DeleteUserDefinedLoad(TPosition& position, int loadIndex) {
    TLoadNonRegular* list = UserDefinedLoads(position);
    TLoad* load = list ? list->GetLoad(loadIndex) : nullptr;
    if (!load) return false;
    list->RemoveLoad(load);
    return true;
}

bool AddBracketBolt(TPosition& position, double x) {
    TBracketScrewPositionList* bolts = position.Bracket().BracketScrewPositions();
    if (!bolts) return false;
    if (TBracketScrewPosition* bolt = bolts->NewItem()) bolt->Setx(x);
    // Sorting comes after Setx, so the new bolt already has its x when the list is ordered.
    bolts->Sort();
    return true;
}

bool DeleteBracketBolt(TPosition& position, int boltIndex) {
    TBracketScrewPositionList* bolts = position.Bracket().BracketScrewPositions();
    if (!bolts) return false;
    if (TBracketScrewPosition* bolt = bolts->Items(boltIndex)) bolts->Remove(bolt);
    bolts->Sort();
    // True means that a bolt list exists; an index for which Items gives null removes nothing and
    // still returns true.
    return true;
}

TSessionEdit LoadAddedEdit(double x) {
    return {ciLoadAdded, [x](TPosition& p) { AddUserDefinedLoad(p, x); }};
}

TSessionEdit LoadDeletedEdit(int loadIndex) {
    // The index is looked up when the edit runs, so it must match the list at that moment.
    return {ciLoadDeleted, [loadIndex](TPosition& p) { DeleteUserDefinedLoad(p, loadIndex); }};
}

TSessionEdit BoltAddedEdit(double x) {
    // Adding or deleting a bolt reports the same change item as an edited grid cell, unlike loads,
    // which have their own.
    return {ciGridCellEdited, [x](TPosition& p) { AddBracketBolt(p, x); }};
}

TSessionEdit BoltDeletedEdit(int boltIndex) {
    return {ciGridCellEdited, [boltIndex](TPosition& p) { DeleteBracketBolt(p, boltIndex); }};
}
