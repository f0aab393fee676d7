#pragma once
// The edits that add or remove an entry of a list of the current position: a load of the
// user-defined arrangement and a bolt of the general bracket. A panel decides where the new entry
// goes and which one goes (its selected row); the write itself and its change item are here, so
// that the grid and a headless caller change the position alike.

#include "SessionEdit.h"

// Appends a load at x (along the channel) to the user-defined arrangement; false (nothing
// written) for any other arrangement.
bool AddUserDefinedLoad(TPosition& position, double x);
// Removes the user-defined arrangement's load of that index; false when there is none.
bool DeleteUserDefinedLoad(TPosition& position, int loadIndex);
// Adds a bolt at x (along the bracket) and sorts the bolts by x; false without a bolt list.
bool AddBracketBolt(TPosition& position, double x);
// Removes the bolt of that index (none for an index out of range) and sorts the bolts by x; false
// without a bolt list.
bool DeleteBracketBolt(TPosition& position, int boltIndex);

// The edits of the panels' add and delete commands, with the items the refresh expects: a load
// added or deleted, and for the bolts the item of an edited grid cell.
TSessionEdit LoadAddedEdit(double x);
TSessionEdit LoadDeletedEdit(int loadIndex);
TSessionEdit BoltAddedEdit(double x);
TSessionEdit BoltDeletedEdit(int boltIndex);
