// A stand-in for the bracket library: answers with the code in $FAKE_KONSOLIX_CODE (0 when
// unset) and, on 0, hands the stream back unchanged. Counts its calls in $FAKE_KONSOLIX_CALLS'
// file when set.

#include <cstdio>
#include <cstdlib>

#include "CalcHandover.h"

extern "C" __attribute__((visibility("default"))) int32_t calc(AnkHandoverBuffer* stream) {
    if (const char* log = std::getenv("FAKE_KONSOLIX_CALLS")) {
        if (FILE* f = std::fopen(log, "a")) {
            std::fputs("call\n", f);
            std::fclose(f);
        }
    }
    const char* code = std::getenv("FAKE_KONSOLIX_CODE");
    (void)stream;
    return code ? std::atoi(code) : 0;
}
