#pragma once
// The name test of the extended searches: a pattern with "?" for any one character, optionally
// split at "*" into up to three parts that must appear in order, optionally anchored at both
// ends of the name.

#include <cstdint>
#include <string>

// Option bits of a search object's ObjectStatus.
constexpr int kNameMatchExactCase = 1;   // compare without lowering
constexpr int kNameMatchAnchored = 2;    // first part starts the name, last part ends it
constexpr int kNameMatchStarSplits = 3;  // "*" separates parts instead of being a character

bool NameMatches(const std::string& pattern, const std::string& name, int32_t options);
