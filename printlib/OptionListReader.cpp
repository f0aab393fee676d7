/*
 * Replaces the kept option list with a fresh copy and notes its first object.
 */
#include "OptionListReader.h"

#include "UniversalList.h"

namespace drukkor {

TOptionListReader::TOptionListReader() = default;
TOptionListReader::~TOptionListReader() = default;

void TOptionListReader::SetUniList(const TUniversalList& list) {
    // Cleared first, because it points into the list freed next.
    FUniObject = nullptr;
    FUniList.reset();
    auto copy = std::make_unique<TUniversalList>();
    copy->Assign(&list, true, true, 0, false);
    FUniList = std::move(copy);
    if (FUniList->Count() > 0) FUniObject = FUniList->GetItem(0);
}

}  // namespace drukkor
