#pragma once
// One call of the bracket calculation library: load it from its absolute path (at the first call;
// it stays loaded), call its calc with the position in a hand-over stream, take the position back
// on 0.

#include <string>

class TPosition;

// 0 when the library ran and the position came back; ANK_PROFILON_BRACKET_LIBRARY when the file
// cannot be loaded or has no calc export; ANK_PROFILON_BRACKET_LIBRARY_DAMAGED when the file is cut
// short or no library for this machine (it is then never loaded); ANK_PROFILON_BRACKET_LIBRARY_UNCHECKED
// when it has no checksum file (nor is it loaded then); ANK_PROFILON_CALCULATION_ERROR when the
// position cannot be written or read back; any other value the library's own non-zero result.
int CallBracketLibrary(const std::string& libraryPath, TPosition& position);
