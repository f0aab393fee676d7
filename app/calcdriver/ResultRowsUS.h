#pragma once
// The US rows below the governing load position (load points so far).

#include "ResultRows.h"

class TDesignLoadUS;

struct TRowContextUS {
    int limit = 100;
    bool imperial = true;  // lbs and whole numbers; else kN and two decimals
    TSeismicType seismic = seiNone;
    // More than 20 % of the load position's tension, X shear, Y shear is seismic.
    bool seismicN = false, seismicVx = false, seismicVy = false;
};

// The row "Load point n" with its performed steel checks (lip, bolt, channel bending, bolt shear
// X then Y, lip shear Y then X and lever arm Y then X, the lip pair chosen by the record) and the
// load-point and bolt interactions. Returns the larger of the load's utilisation and the steel
// rows' values.
double AddDesignLoadUS(TResultRow& parent, int index, double channelMax, const TDesignLoadUS& load,
                       const TRowContextUS& context);

