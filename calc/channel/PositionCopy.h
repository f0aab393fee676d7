#pragma once

#include "PraxorParameter.h"
#include "UniversalList.h"

// A private copy of the position for the pre-calculation routines a worker calls: the copy is
// the worker's own, so no worker reads the tree the calling thread owns.
struct TPositionCopy {
    TUniversalList list;
    TPosition position;
    explicit TPositionCopy(const TPosition& source) {
        position.Initialize(list.NewItem(nullptr, 0, "Position"));
        position.Assign(source);
    }
};
