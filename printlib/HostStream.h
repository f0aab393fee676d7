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

// How a write into the host's stream ended.
enum class THostWrite {
    Written,
    Undone,     // failed; the stream holds what it held before, at the position it had
    NotUndone,  // failed part-way, and the host's callbacks refused to take the earlier content
                // back too: the stream holds what the failed write left
};

// Replaces the host stream's content with the bytes and leaves the position at 0. A write that
// fails part-way is undone by writing the earlier content back (cut to its earlier size).
THostWrite WriteHostStream(const DrukkorStream& stream, const TMemoryStream& from);

// Reads a persistence-framework list from the host's stream. A packed list is unpacked, and the
// unpacked form is written back into the host's stream, as the framework does with a stream it
// may modify. None when the stream holds no readable list, or when writing the unpacked form back
// failed and could not be undone; *writeBack (when given) tells how that write ended (Written
// also when nothing needed writing).
std::unique_ptr<TUniversalList> ReadHostList(const DrukkorStream& stream, THostWrite* writeBack = nullptr);

// Text conversions at the boundary.
std::string TextToUtf8(const DrukkorText* text);
DrukkorText* NewText(const std::u16string& text);
void FreeText(DrukkorText* text);

}  // namespace drukkor
