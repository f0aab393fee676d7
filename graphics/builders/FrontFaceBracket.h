#pragma once

// The bracket on the front face of a slab.

#include "BracketAnbauteil.h"

class TFrontFaceBracket : public TBracketAnbauteil {
  public:
    using TBracketAnbauteil::TBracketAnbauteil;
};
