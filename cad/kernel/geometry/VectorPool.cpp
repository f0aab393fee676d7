/*
 * Hands out fixed-size cells whose addresses hold because growing FPages moves only the page
 * pointers, and keeps a hatch's boundary loops as separately allocated lists.
 */
#include "VectorPool.h"

#include <stdexcept>

TVectorPool::TVectorPool(int APageSize, int AEntrySize) : FEntrySize(AEntrySize), FPageSize(APageSize) {
    if (APageSize <= 0 || AEntrySize <= 0)
        throw std::invalid_argument("TVectorPool: page and entry size must be positive");
    // Widened before multiplying, so two large sizes are not multiplied in int.
    FArrSize = static_cast<size_t>(APageSize) * static_cast<size_t>(AEntrySize);
    NewPage();
}

void TVectorPool::NewPage() {
    // Rounds up to whole units: with 16-byte units, 100 bytes take 7 units, or 112 bytes.
    const size_t units = (FArrSize + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    FPages.push_back(std::make_unique<std::max_align_t[]>(units));
    FUsedEntries = 0;
}

void* TVectorPool::GetNewVector() {
    // The constructor has already made the first page, so back() is valid here.
    if (FUsedEntries >= FPageSize) NewPage();
    auto* page = reinterpret_cast<unsigned char*>(FPages.back().get());
    void* cell = page + static_cast<size_t>(FUsedEntries) * static_cast<size_t>(FEntrySize);
    ++FUsedEntries;
    return cell;
}

TPoint3DList* TKonturlistcollection::NewItem() {
    FItems.push_back(std::make_unique<TPoint3DList>());
    return FItems.back().get();
}

TPoint3DList* TKonturlistcollection::Items(int Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    return FItems[static_cast<size_t>(Index)].get();
}

int TKonturlistcollection::CountElements() const {
    int total = 0;
    for (const auto& contour : FItems) total += contour->Count();
    return total;
}
