// A stand-in for the channel calculation library. Its answer is set through the environment:
//   ANKORADE_FAKE_PROFILON_CODE     the code calc returns (default 0); the buffer is echoed
//   ANKORADE_FAKE_PROFILON_GARBAGE  when set, the answer is three bytes that load as nothing
//   ANKORADE_FAKE_PROFILON_SLEEP_MS how long a call takes (default 5 ms), for a run that is
//                                   cancelled while it goes on
// It also counts how many calls are inside calc at once, so tests can see the lock work.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "CalcHandover.h"

namespace {
std::atomic<int> gInside{0};
std::atomic<int> gMostInside{0};
}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t calc(AnkHandoverBuffer* stream, int32_t) {
    const int inside = ++gInside;
    int most = gMostInside.load();
    while (inside > most && !gMostInside.compare_exchange_weak(most, inside)) {
    }
    const char* sleep = std::getenv("ANKORADE_FAKE_PROFILON_SLEEP_MS");
    std::this_thread::sleep_for(std::chrono::milliseconds(sleep != nullptr ? std::atoi(sleep) : 5));
    if (std::getenv("ANKORADE_FAKE_PROFILON_GARBAGE") != nullptr && stream->capacity >= 3) {
        std::memcpy(stream->data, "xyz", 3);
        stream->size = 3;
    }
    const char* code = std::getenv("ANKORADE_FAKE_PROFILON_CODE");
    --gInside;
    return code != nullptr ? std::atoi(code) : 0;
}

extern "C" __attribute__((visibility("default"))) int32_t ankorade_fake_profilon_most_inside() {
    return gMostInside.load();
}
