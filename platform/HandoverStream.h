#pragma once
// Binds a memory stream to the plain-C hand-over buffer of the calculation libraries, for both
// sides of the boundary.

#include "CalcHandover.h"
#include "MemoryStream.h"

// Caller side: a buffer over `stream`'s bytes whose grow function grows `stream` itself. After
// the call, SyncStreamFromBuffer trims the stream to the size the callee left.
class THandoverBinding {
  public:
    explicit THandoverBinding(TMemoryStream& stream);
    THandoverBinding(const THandoverBinding&) = delete;
    THandoverBinding& operator=(const THandoverBinding&) = delete;

    AnkHandoverBuffer* Buffer() { return &buffer_; }
    // Takes the callee's answer into the stream (size and position 0).
    void SyncStreamFromBuffer();

  private:
    static int32_t Grow(AnkHandoverBuffer* buffer, size_t capacity);
    TMemoryStream& stream_;
    AnkHandoverBuffer buffer_{};
};

// Callee side: copies the buffer's content into a stream (position 0); false for a null or
// inconsistent buffer.
bool ReadHandoverBuffer(const AnkHandoverBuffer* buffer, TMemoryStream& stream);
// Callee side: empties the buffer and writes the stream's bytes into it through the caller's
// grow function; false (buffer unchanged) when it cannot grow.
bool WriteHandoverBuffer(AnkHandoverBuffer* buffer, const TMemoryStream& stream);
