/*
 * Drops an identifier's entry when its count reaches zero, because Contains tests only whether the
 * key exists.
 */
#include "CADNodeIds.h"

void TCAD_NodeIds::Remove(int32_t ID) {
    const auto it = FCounts.find(ID);
    // An unknown identifier changes nothing, which keeps the total equal to the sum of the counts.
    if (it == FCounts.end()) return;
    --FTotal;
    if (--it->second == 0) FCounts.erase(it);
}

int TCAD_NodeIds::CountOf(int32_t ID) const {
    const auto it = FCounts.find(ID);
    return it == FCounts.end() ? 0 : it->second;
}
