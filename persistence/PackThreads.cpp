/*
 * Keeps a set of threads waiting and wakes them for one round of work at a time. BeginRound
 * publishes a round under FMutex, each Serve loop derives its part from its own index, and Finish
 * waits until FBusy is back to zero. The next round may begin only after that, as rounds share the
 * same fields.
 */
#include "PackThreads.h"

#include <algorithm>
#include <system_error>

TPackThreads::TPackThreads(int helpers) {
    try {
        for (int h = 0; h < helpers; ++h) FThreads.emplace_back([this, h] { Serve(static_cast<size_t>(h)); });
    } catch (const std::system_error&) {
        // Fewer helpers: Run gives this thread the parts of the missing ones.
    }
}

TPackThreads::~TPackThreads() {
    {
        std::lock_guard lock(FMutex);
        FStopping = true;
    }
    FStart.notify_all();
    for (std::thread& t : FThreads) t.join();
}

void TPackThreads::Run(size_t parts, const std::function<void(size_t)>& part) {
    if (parts == 0) return;
    const size_t served = std::min(parts - 1, FThreads.size());
    BeginRound(part, 1, parts, served);
    part(0);
    // With 6 parts and 3 helpers, served is 3: the helpers take parts 1 to 3, this thread 0, 4 and
    // 5.
    for (size_t i = served + 1; i < parts; ++i) part(i);
    Finish();
}

void TPackThreads::Start(size_t parts, std::function<void(size_t)> part) {
    // Kept in a member because the helpers call it through FPart after Start has returned.
    FStartedPart = std::move(part);
    BeginRound(FStartedPart, 0, parts, parts);
}

void TPackThreads::BeginRound(const std::function<void(size_t)>& part, size_t firstHelperPart, size_t parts,
                              size_t helpers) {
    {
        std::lock_guard lock(FMutex);
        FPart = &part;
        FFirstHelperPart = firstHelperPart;
        FParts = parts;
        FBusy = helpers;
        ++FRound;
    }
    FStart.notify_all();
}

void TPackThreads::Finish() {
    std::unique_lock lock(FMutex);
    FDone.wait(lock, [&] { return FBusy == 0; });
    FPart = nullptr;
}

void TPackThreads::Serve(size_t helper) {
    size_t seen = 0;
    for (;;) {
        std::unique_lock lock(FMutex);
        FStart.wait(lock, [&] { return FStopping || FRound != seen; });
        if (FStopping) return;
        seen = FRound;
        // Helper h takes part h + 1 (h in a started round); helpers beyond the round's parts sit
        // it out.
        const size_t index = helper + FFirstHelperPart;
        // FBusy does not count a helper without a part, so it must skip the decrement below.
        if (index >= FParts) continue;
        const std::function<void(size_t)>& part = *FPart;
        lock.unlock();
        part(index);
        lock.lock();
        if (--FBusy == 0) FDone.notify_one();
    }
}
