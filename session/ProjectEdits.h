#pragma once
// The edits of the project rather than of its current position: its header texts, a position's
// designation and piece count, the order of the positions. Each carries the item its view reports
// (the project tree and the header strip report the same write under items of their own, and the
// panels' refresh tells them apart). A designation another position has is refused by the view,
// which says so, before it makes the edit.

#include <string>

#include "SessionEdit.h"

// The project's name (Bauvorhaben): ciProjectNameEdited from the tree, ciBauvorhaben from the strip.
TProjectEdit ProjectNameEdit(int item, const std::string& name);
// The member (Bauteil) of the header strip: ciBauteil.
TProjectEdit MemberEdit(const std::string& member);
// The designation of the position at that index: ciPositionEdited.
TProjectEdit PositionNumberEdit(int positionIndex, const std::string& number);
// The piece count of the position at that index: ciPositionEdited, since it changes the parts list.
TProjectEdit PieceCountEdit(int positionIndex, int count);
// The position at from moves to the index to (as TCustomPositionList::Move): ciPositionEdited,
// since the order is saved with the project.
TProjectEdit PositionMovedEdit(int from, int to);

// Appends a position named name to project: a copy of source (inputs, results, channel and bolt),
// or without one a new position whose defaults follow the language languageId. The position, or
// null when the project cannot take one. Only writes: the caller records the change.
TPosition* AddPosition(TProject& project, const TPosition* source, const std::string& name, int languageId);
