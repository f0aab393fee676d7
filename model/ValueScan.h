#pragma once
// Finds real numbers in an object tree that are no numbers. The calculation libraries refuse a
// position whose inputs are not finite (every comparison with NaN is false, so a NaN load would
// slip past every maximum and pass) and never hand back an answer that holds a NaN.

#include <cstdint>

class TPosition;
class TUniversalObject;

enum class TValueTest : uint8_t {
    NotFinite,  // NaN or an infinity
    NaN,        // NaN only
};

// Whether a Single or Double property of the object itself (short or long form) fails the test.
bool HasBadOwnValue(const TUniversalObject& UO, TValueTest test);
// The same for the object and everything below it.
bool HasBadValueInTree(const TUniversalObject& UO, TValueTest test);

// Whether a value a calculation reads is not finite: every real number of the position except
// those a calculation writes (the results' load positions and messages, the bracket results and
// pressure points); a result's own values (its anchor count, its edge distances) are read.
bool HasNonFiniteInput(const TPosition& position);
