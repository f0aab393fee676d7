#pragma once

// What every bracket drawing shares: the concrete with its chamfer, the pressure body under the
// bracket and the bracket labels.

#include "GrafikObjects.h"

class TBracketAnbauteil : public TCustomAnbauteil {
  public:
    using TCustomAnbauteil::TCustomAnbauteil;
};
