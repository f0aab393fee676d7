#include "HandoverStream.h"

#include <cstring>
#include <new>

THandoverBinding::THandoverBinding(TMemoryStream& stream) : stream_(stream) {
    buffer_.data = stream_.Memory();
    buffer_.size = stream_.Size();
    buffer_.capacity = stream_.Size();
    buffer_.grow = &THandoverBinding::Grow;
    buffer_.owner = this;
}

int32_t THandoverBinding::Grow(AnkHandoverBuffer* buffer, size_t capacity) {
    if (!buffer || !buffer->owner) return 0;
    auto* self = static_cast<THandoverBinding*>(buffer->owner);
    if (capacity <= buffer->capacity) return 1;
    try {
        // The stream's own bytes are the buffer: growing it keeps the first `size` bytes.
        self->stream_.SetSize(capacity);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    buffer->data = self->stream_.Memory();
    buffer->capacity = capacity;
    return 1;
}

void THandoverBinding::SyncStreamFromBuffer() {
    stream_.SetSize(buffer_.size <= stream_.Size() ? buffer_.size : stream_.Size());
    stream_.SetPosition(0);
}

bool ReadHandoverBuffer(const AnkHandoverBuffer* buffer, TMemoryStream& stream) {
    if (!buffer || (buffer->size > 0 && !buffer->data) || buffer->size > buffer->capacity) return false;
    stream.Clear();
    stream.Write(buffer->data, buffer->size);
    stream.SetPosition(0);
    return true;
}

bool WriteHandoverBuffer(AnkHandoverBuffer* buffer, const TMemoryStream& stream) {
    if (!buffer) return false;
    const size_t needed = stream.Size();
    if (needed > buffer->capacity) {
        if (!buffer->grow || buffer->grow(buffer, needed) != 1 || buffer->capacity < needed) return false;
    }
    if (needed > 0) std::memcpy(buffer->data, stream.Memory(), needed);
    buffer->size = needed;
    return true;
}
