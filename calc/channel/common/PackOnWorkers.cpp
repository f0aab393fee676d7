/*
 * Blocking and split rounds both go through Begin and End and share one part function and one set
 * of done flags, so rounds must not overlap.
 */
#include "PackOnWorkers.h"

#include "CalcHandover.h"

bool TPackOnWorkers::Begin(size_t parts) {
    FDone.assign(parts, 0);
    return parts > 0 && FPool.Start(static_cast<int>(parts), FJob) == ANK_PROFILON_OK;
}

void TPackOnWorkers::End(bool begun) {
    if (begun) FPool.Wait();
    for (size_t i = 0; i < FDone.size(); ++i)
        if (!FDone[i]) FPart(i);
    FPart = nullptr;
    FDone.clear();
}

void TPackOnWorkers::Run(size_t parts, const std::function<void(size_t)>& part) {
    FPart = part;
    End(Begin(parts));
}

void TPackOnWorkers::Start(size_t parts, std::function<void(size_t)> part) {
    FPart = std::move(part);
    FStarted = true;
    FStartedOnWorkers = Begin(parts);
}

void TPackOnWorkers::Finish() {
    // Lets the destructor call this after an explicit Finish without waiting or running parts
    // twice.
    if (!FStarted) return;
    FStarted = false;
    End(FStartedOnWorkers);
}
