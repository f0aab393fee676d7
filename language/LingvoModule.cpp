/*
 * Finds a text by binary search, which needs kLingvoTable sorted by ascending id.
 */
#include "LingvoModule.h"

#include <algorithm>

#include "LingvoTable.h"

extern "C" __attribute__((visibility("default"))) const char* GetWRes(int32_t id) {
    const LingvoEntry* end = kLingvoTable + kLingvoTableSize;
    const LingvoEntry* it =
        std::lower_bound(kLingvoTable, end, id, [](const LingvoEntry& e, int32_t key) { return e.id < key; });
    return it != end && it->id == id ? it->text : "";
}
