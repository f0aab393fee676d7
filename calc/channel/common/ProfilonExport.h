#pragma once
// The library's one export, also callable in-process (tests and the benchmark link the static
// library and call CalcPosition directly with their own settings).

#include <cstdint>

#include "CalcCommon.h"
#include "CalcHandover.h"

// The whole calc call on a hand-over buffer with the given settings: reads the position, runs
// the rule set of its design method, and writes the position back into the buffer only when
// the code is 0; on any other code the buffer is left as it was.
int32_t CalcHandoverBuffer(AnkHandoverBuffer* mstream, int32_t index, const TCalcSettings& settings);
