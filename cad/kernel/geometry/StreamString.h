#pragma once
// Strings inside the CAD records: a 32-bit signed count of UTF-16 code units, then the units.
// Texts are UTF-8 in memory.

#include <string>

class TMemoryStream;

namespace CADUtilities {

void WriteStreamString(TMemoryStream& Stream, const std::string& Text);
// False, with Text empty, when the stream does not hold the counted characters.
bool ReadStreamString(TMemoryStream& Stream, std::string& Text);

}  // namespace CADUtilities
