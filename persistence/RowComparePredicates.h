#pragma once
// The comparison predicates of table rows by the property id of a cell: text, number, flag and
// choice, ascending and descending. A True result means the two rows change places. The
// descending variants are the exact negations of the ascending ones, so equal values (and a pair
// in which one row lacks the cell) swap in a descending sort.

#include <cstdint>

#include "PropertyKindsTable.h"

class TRowPropertyList_Short;
class TPropertyObject_Short;

bool RowTextByPropID(const TRowPropertyList_Short* Item1, const TRowPropertyList_Short* Item2, int32_t PropID,
                     bool Aufsteigend);
bool RowNumberByPropID(const TRowPropertyList_Short* Item1, const TRowPropertyList_Short* Item2,
                       int32_t PropID, bool Aufsteigend);
bool RowFlagByPropID(const TRowPropertyList_Short* Item1, const TRowPropertyList_Short* Item2, int32_t PropID,
                     bool Aufsteigend);
bool RowChoiceByPropID(const TRowPropertyList_Short* Item1, const TRowPropertyList_Short* Item2,
                       int32_t PropID, bool Aufsteigend, const TChooseCompareProc& ChooseCompareProc);

// Three-way comparison of two short choices through the caller's procedure (0 without one).
int CompareShortChoices(const TPropertyObject_Short* a, const TPropertyObject_Short* b,
                        const TChooseCompareProc& ChooseCompareProc, bool Aufsteigend);
