#pragma once
// Helpers shared by the readers and writers of the compound property kinds: the embedded number
// list records and a nesting guard. Compound values can hold further compound values (a table
// cell that is a table, a multi-list holding a list of objects with multi-lists), so a hostile
// stream could nest them until the stack runs out; the guard turns that into a read failure.

#include <cstdint>
#include <memory>

#include "MemoryStream.h"
#include "NumberLists.h"

// Deepest nesting of compound values a stream may carry. Real files nest two or three levels.
constexpr int kMaxCompoundNesting = 32;

// Counts the compound readers active on this thread; throws EUniListReadError past the limit.
class TCompoundNestingGuard {
  public:
    TCompoundNestingGuard();
    ~TCompoundNestingGuard();
    TCompoundNestingGuard(const TCompoundNestingGuard&) = delete;
    TCompoundNestingGuard& operator=(const TCompoundNestingGuard&) = delete;
};

// Reads an embedded TIntegerList record, tag byte included (the tag is consumed, not examined),
// into a cleared list. The list's own failure has been reported; this throws so that the
// property list reader stops.
void ReadIntegerListRecord(TMemoryStream& stream, TIntegerList& list);

// Thrown after a nested reader reported its failure itself: the list reader only has to stop.
void ThrowNestedReadFailure();

// Size estimate of an integer list record: count times 4 plus 5.
inline int IntegerListSaveSize(const TIntegerList& list) { return list.Count() * 4 + 5; }

// Copies a list without raising its change notification.
void CopyIntegerList(TIntegerList& target, const TIntegerList& source);
