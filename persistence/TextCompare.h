#pragma once
// Text comparisons of the framework. The program runs without a user locale: "locale-aware"
// comparisons compare Unicode code points, and lowering folds ASCII and Latin-1 letters.

#include <string>

// Upper-cases the letters a-z only (the name look-ups of the lists fold nothing else).
std::string UpperAsciiLetters(const std::string& text);
// Lower-cases ASCII and Latin-1 letters (UTF-8 in, UTF-8 out).
std::string LowerCaseText(const std::string& text);
// Case-sensitive three-way comparison by code point: negative, 0 or positive.
int CompareText(const std::string& a, const std::string& b);
