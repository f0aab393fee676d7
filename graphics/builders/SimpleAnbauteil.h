#pragma once

// The builder of the channel positions loaded directly (slab, wall, ribs): the attachment plates,
// the concrete member, the load arrows and tolerance markers, the chains and the load labels.

#include "GrafikObjects.h"

class TSimpleAnbauteil : public TCustomAnbauteil {
  public:
    using TCustomAnbauteil::TCustomAnbauteil;
};
