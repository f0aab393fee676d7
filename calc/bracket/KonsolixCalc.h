#pragma once
// The bracket calculation behind the library's export: reads the position from the hand-over
// buffer, calculates it and writes it back. Codes as the hand-over header documents them.

#include <cstdint>

#include "CalcHandover.h"

// Never throws. On a code other than 0 and 9 the buffer is left as it was.
int32_t CalcBracketHandover(AnkHandoverBuffer* stream);
