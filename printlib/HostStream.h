#pragma once
// Reading and writing the host's stream through its callback table.

#include <cstdint>
#include <memory>
#include <string>

#include "DrukkorHost.h"

class TMemoryStream;
class TUniversalList;

namespace drukkor {

// True when the table is there with every callback; anything less is "no stream object".
bool IsUsableStream(const DrukkorStream* stream);

// Copies the whole host stream (from position 0) into memory; false when a callback fails or the
// stream claims an impossible size.
bool ReadHostStream(const DrukkorStream& stream, TMemoryStream& into);

// Replaces the host stream's content with the bytes and leaves the position at 0. On a failure
// (false) the stream holds what it held before, at the position it had, as far as the host's
// callbacks allow it to be put back.
bool WriteHostStream(const DrukkorStream& stream, const TMemoryStream& from);

// Reads a persistence-framework list from the host's stream. A packed list is unpacked, and the
// unpacked form is written back into the host's stream, as the framework does with a stream it
// may modify. None when the stream holds no readable list.
std::unique_ptr<TUniversalList> ReadHostList(const DrukkorStream& stream);

// Text conversions at the boundary.
std::string TextToUtf8(const DrukkorText* text);
DrukkorText* NewText(const std::u16string& text);
void FreeText(DrukkorText* text);

}  // namespace drukkor
