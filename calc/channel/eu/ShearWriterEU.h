#pragma once
// Stores the shear, concrete edge, edge-reinforcement, bearing pressure and fatigue records of
// a European load position into the model's verification objects (a check that did not run
// leaves its object untouched).

#include "LoadPositionEU.h"

class TAnchorLoadEU;
class TDesignLoadEU;
class TLaststellungEU;

void WriteShearChecksEU(const TDesignLoadRecordEU& d, TDesignLoadEU& t);
void WriteShearChecksEU(const TAnchorRecordEU& a, TAnchorLoadEU& t);
void WriteOwnChecksEU(const TLoadPositionEU& lp, TLaststellungEU& t);
