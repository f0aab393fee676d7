#pragma once
// The bearing area of a bracket's base plate on the concrete: the polygon the plate analysis
// works on (cm, x along the bracket width, y across it, centred on the plate), the bearing
// depth s and the eccentricity r of the normal force across the plate (both mm), for each kind
// of bracket.

#include <vector>

#include "PointTypes.h"
#include "PraxorTypeDefs.h"

class TPosition;

struct TBearingInput {
    TChannelPosition ChannelPosition = cpDecke;
    bool Druckleiste = false;                                        // a pressure strip is present
    double b = 0, d = 0, Ue = 0, Phase = 0, bp = 0, cp = 0, y1 = 0;  // bracket, mm
    double t = 0;                                                    // fixture thickness, mm
    bool HasC1_1 = false, HasC1_2 = false;
    double C1_1Schiene = 0, C1_2Schiene = 0;  // edge distances, mm
};

struct TBearing {
    double s = 0;  // bearing depth across the plate, mm
    double r = 0;  // eccentricity of the normal force across the plate, mm
    // Distance of the bolt row from the plate's outer edge as the pressure points are measured
    // from it, mm.
    double e = 0;
    std::vector<TPoint3D> Points;  // closed polygon, cm; empty for a position that is no bracket
};

// The bearing of the bracket described by in. A bracket whose two strips have no area at all
// (width 0) throws TArithmeticFailure.
TBearing BracketBearing(const TBearingInput& in);

// The input as the position holds it (European units).
TBearingInput BearingInputOf(const TPosition& position);
