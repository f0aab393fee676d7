#pragma once

// The general bracket.

#include "BracketAnbauteil.h"

class TGeneralBracket : public TBracketAnbauteil {
  public:
    using TBracketAnbauteil::TBracketAnbauteil;
};
