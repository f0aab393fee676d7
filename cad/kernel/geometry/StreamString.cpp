/*
 * Writing and reading pass the same version constant to the string routines, so both sides agree
 * on the layout of the text.
 */
#include "StreamString.h"

#include "MemoryStream.h"
#include "UniStreamIO.h"

namespace CADUtilities {

namespace {
constexpr int Utf16StreamVersion = 17;
}

void WriteStreamString(TMemoryStream& Stream, const std::string& Text) {
    WriteUniString(Stream, Text, Utf16StreamVersion);
}

bool ReadStreamString(TMemoryStream& Stream, std::string& Text) {
    return ReadUniString(Stream, Text, Utf16StreamVersion) != kUniStringTruncated;
}

}  // namespace CADUtilities
