#pragma once
// Reading helpers for record readers: a short stream is a read failure, raised as
// EUniListReadError and caught by the list reader that owns the record.

#include <string>

#include "MemoryStream.h"
#include "UniErrors.h"
#include "UniStreamIO.h"

inline void ThrowTruncated() { throw EUniListReadError("Unerwartetes Ende des Streams."); }

template <typename T>
T ReadOrThrow(TMemoryStream& stream) {
    T value{};
    if (!stream.ReadValue(value)) ThrowTruncated();
    return value;
}

inline std::string ReadUniStringOrThrow(TMemoryStream& stream, int version) {
    std::string text;
    if (ReadUniString(stream, text, version) == kUniStringTruncated) ThrowTruncated();
    return text;
}
