/*
 * Limits how deeply compound values may nest while they are read, and reads and copies embedded
 * integer lists.
 */
#include "CompoundRecords.h"

#include "StreamReading.h"
#include "UniErrors.h"

namespace {

// Kept per thread, so readers on different threads do not use up each other's depth.
thread_local int tCompoundDepth = 0;

const char* const kTextNestedTooDeep = "Die Eigenschaftswerte sind zu tief verschachtelt.";
const char* const kTextNestedFailed = "Ein eingebetteter Eigenschaftswert konnte nicht gelesen werden.";

}  // namespace

TCompoundNestingGuard::TCompoundNestingGuard() {
    if (tCompoundDepth >= kMaxCompoundNesting) {
        // Reported here, then thrown as a failure the list readers treat as already reported.
        ReportUniListError<EUniListReadError>(kTextNestedTooDeep);
        throw EUniListReadError(kTextNestedTooDeep);
    }
    // Counted only after the test: 32 guards may be alive and the 33rd throws. A constructor that
    // throws gets no destructor call, so the count stays balanced.
    ++tCompoundDepth;
}

TCompoundNestingGuard::~TCompoundNestingGuard() { --tCompoundDepth; }

void ThrowNestedReadFailure() { throw EUniListReadError(kTextNestedFailed); }

void ReadIntegerListRecord(TMemoryStream& stream, TIntegerList& list) {
    ReadOrThrow<uint8_t>(stream);  // tag 21
    list.Clear();
    if (!list.LoadFrom_MemoryStream(stream)) ThrowNestedReadFailure();
}

void CopyIntegerList(TIntegerList& target, const TIntegerList& source) { target.Assign(&source); }
