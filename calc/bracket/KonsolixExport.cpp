// The one export of libKonsolix.so.

#include <cstdint>

#include "CalcHandover.h"
#include "KonsolixCalc.h"

extern "C" __attribute__((visibility("default"))) int32_t calc(AnkHandoverBuffer* stream) {
    return CalcBracketHandover(stream);
}
