#pragma once
// Stores a plain European load position as the model's tree objects: the load position's
// values, one design load per record with its verification objects, one anchor load per anchor
// with its verification objects. Run by one thread only (it takes ids from the whole tree).

#include "LoadPositionEU.h"

class TLaststellungEU;
class TLaststellungList;

void WriteLoadPositionEU(const TLoadPositionEU& lp, TLaststellungEU& target);
// Appends a new load position to the list and writes lp into it.
TLaststellungEU* AppendLoadPositionEU(const TLoadPositionEU& lp, TLaststellungList& list);
