#pragma once
// Stores a plain US load position as the model's tree objects (TLaststellungUS). Run by one
// thread only (it takes ids from the whole tree).

#include "LoadPositionUS.h"

class TLaststellungUS;
class TLaststellungList;

void WriteLoadPositionUS(const TLoadPositionUS& lp, TLaststellungUS& target);
TLaststellungUS* AppendLoadPositionUS(const TLoadPositionUS& lp, TLaststellungList& list);
