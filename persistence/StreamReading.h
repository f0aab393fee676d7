#pragma once
// Reading helpers for record readers: a short stream is a read failure, raised as
// EUniListReadError and caught by the list reader that owns the record.

#include <string>

#include "MemoryStream.h"
#include "UniErrors.h"
#include "UniStreamIO.h"

// The stream ended inside a record: a broken stream rather than a failure the framework has
// already reported, so the list readers report it with their own text.
class EUniListTruncated : public EUniListReadError {
  public:
    EUniListTruncated() : EUniListReadError("Unerwartetes Ende des Streams.") {}
};

inline void ThrowTruncated() { throw EUniListTruncated(); }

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
