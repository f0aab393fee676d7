/*
 * Keeps one mutex in a file-local pointer; creating it again leaves the existing mutex in place.
 */
#include "CalculationLock.h"

#include <memory>

namespace {
std::unique_ptr<std::mutex> gLock;
}

void CreateCalculationLock() {
    if (!gLock) gLock = std::make_unique<std::mutex>();
}

void FreeCalculationLock() { gLock.reset(); }

std::mutex& CalculationLock() { return *gLock; }

bool HasCalculationLock() { return gLock != nullptr; }
