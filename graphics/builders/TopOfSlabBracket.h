#pragma once

// The bracket on top of a slab.

#include "BracketAnbauteil.h"

class TTopOfSlabBracket : public TBracketAnbauteil {
  public:
    using TBracketAnbauteil::TBracketAnbauteil;
};
