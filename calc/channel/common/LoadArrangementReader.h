#pragma once
// The position's loads as a plain load arrangement for the load-position sweep.

#include "LoadPositions.h"

class TPosition;

TLoadArrangement ReadLoadArrangement(const TPosition& position);
