// The export of libProfilon.so; the version script keeps every other symbol local.

#include "ProfilonExport.h"

extern "C" __attribute__((visibility("default"))) int32_t calc(AnkHandoverBuffer* mstream, int32_t index) {
    return CalcHandoverBuffer(mstream, index, TCalcSettings{});
}
