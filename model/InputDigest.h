#pragma once
// Whether a position's stored results belong to the inputs stored beside them.
//
// The program drops a position's results at every change of its inputs, so results it saves
// always belong to the inputs saved with them. A file can still hold results that do not: a
// flipped bit in an input, or another program that changed an input without calculating again.
// Such a report would print a passed design for inputs that were never calculated. So every
// calculated result carries, as one more text tag, the digest of the inputs it was saved with;
// a reader compares it with the digest of the inputs it holds. Older readers ignore the tag, and
// a result without it (an older file, or a result another program calculated since) cannot be
// verified, only calculated again.
//
// The inputs are every part of the position (settings, member, channel, loads, bracket and
// reinforcements, with what the bracket calculation writes into them) except the results
// themselves, the position's own name and text, and the chosen channel and bolt: choosing
// another calculated candidate is no change of the design.

#include <string>

class TPosition;

// SHA-256 of the position's inputs, 64 hexadecimal digits.
std::string InputDigest(const TPosition& position);

// Every result with load positions gets the digest of the inputs as they are now; a result
// without load positions loses any it had. The program calls it before it saves.
void StampResultsWithInputs(TPosition& position);

enum class TResultsAgainstInputs {
    NothingToCheck,  // no calculated result carries a digest
    Match,           // every result that carries one carries the inputs' digest
    Differ,          // some result was calculated for other inputs
};
TResultsAgainstInputs CheckResultsAgainstInputs(const TPosition& position);
