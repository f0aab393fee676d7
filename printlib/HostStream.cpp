#include "HostStream.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "MemoryStream.h"
#include "UniStreamIO.h"
#include "UniversalList.h"

namespace drukkor {

namespace {
// A list the host sends is a few megabytes at most (pictures included); a larger claimed size is
// a broken stream, not a reason to try to allocate it.
constexpr int64_t kMaxHostStreamBytes = int64_t{1} << 30;
constexpr int64_t kChunk = 64 * 1024;
}  // namespace

bool IsUsableStream(const DrukkorStream* stream) {
    return stream != nullptr && stream->position != nullptr && stream->set_position != nullptr &&
           stream->size != nullptr && stream->read != nullptr && stream->write != nullptr &&
           stream->truncate != nullptr;
}

bool ReadHostStream(const DrukkorStream& stream, TMemoryStream& into) {
    const int64_t size = stream.size(stream.context);
    if (size < 0 || size > kMaxHostStreamBytes) return false;
    if (stream.set_position(stream.context, 0) != 0) return false;
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(size));
    std::vector<uint8_t> chunk(static_cast<size_t>(kChunk));
    // Reads until the stream ends rather than trusting size alone; the cap still holds.
    for (;;) {
        const int64_t got = stream.read(stream.context, chunk.data(), kChunk);
        if (got < 0 || got > kChunk) return false;
        if (got == 0) break;
        if (static_cast<int64_t>(bytes.size()) + got > kMaxHostStreamBytes) return false;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    }
    into.Assign(std::move(bytes));
    into.SetPosition(0);
    return true;
}

namespace {

// Writes the bytes from position 0 and cuts the stream after them; false when a callback fails
// or throws (the stream is then in whatever state the host's callbacks left it).
bool PutContent(const DrukkorStream& stream, const TStreamBytes& bytes) noexcept {
    try {
        if (stream.set_position(stream.context, 0) != 0) return false;
        const uint8_t* data = bytes.data();
        const int64_t size = static_cast<int64_t>(bytes.size());
        for (int64_t left = size; left > 0;) {
            const int64_t put = stream.write(stream.context, data, left);
            if (put <= 0 || put > left) return false;
            data += put;
            left -= put;
        }
        // A stream that already has the size is not cut: a host whose truncate fails loses nothing.
        if (stream.size(stream.context) != size && stream.truncate(stream.context, size) != 0) return false;
        return stream.set_position(stream.context, 0) == 0;
    } catch (...) {
        return false;
    }
}

void RestorePosition(const DrukkorStream& stream, int64_t position) noexcept {
    try {
        stream.set_position(stream.context, position);
    } catch (...) {
    }
}

// A write can fail half-way (a full disk behind the host's stream): the content the stream held
// is then put back, so that a failed export leaves the host's data as it was.
THostWrite ReplaceHostStream(const DrukkorStream& stream, const TStreamBytes& bytes,
                             const TStreamBytes& previous, int64_t previousPosition) {
    if (PutContent(stream, bytes)) return THostWrite::Written;
    const bool putBack = PutContent(stream, previous);
    RestorePosition(stream, previousPosition);
    return putBack ? THostWrite::Undone : THostWrite::NotUndone;
}

}  // namespace

THostWrite WriteHostStream(const DrukkorStream& stream, const TMemoryStream& from) {
    const int64_t position = stream.position(stream.context);
    TMemoryStream previous;
    // Without a copy of what the stream holds a failed write could not be undone: not written.
    bool copied = false;
    try {
        copied = ReadHostStream(stream, previous);
    } catch (...) {
    }
    if (!copied) {
        RestorePosition(stream, position);
        return THostWrite::Undone;
    }
    return ReplaceHostStream(stream, from.Bytes(), previous.Bytes(), position);
}

std::unique_ptr<TUniversalList> ReadHostList(const DrukkorStream& stream, THostWrite* writeBack) {
    if (writeBack) *writeBack = THostWrite::Written;
    TMemoryStream memory;
    if (!ReadHostStream(stream, memory)) return nullptr;
    const TStreamBytes before = memory.Bytes();
    auto list = std::make_unique<TUniversalList>();
    memory.SetPosition(0);
    if (!list->LoadFrom_ExternMemoryStream(memory, u"", true)) return nullptr;
    // Reading in place may have unpacked the list; the host's stream follows, as it would with a
    // stream the framework reads directly.
    if (memory.Bytes() == before) return list;
    const THostWrite written = ReplaceHostStream(stream, memory.Bytes(), before, 0);
    if (writeBack) *writeBack = written;
    // Undone, the stream holds the packed list again: the list was read all the same.
    return written == THostWrite::NotUndone ? nullptr : std::move(list);
}

std::string TextToUtf8(const DrukkorText* text) {
    if (text == nullptr || text->count <= 0) return {};
    std::u16string units(static_cast<size_t>(text->count), u'\0');
    std::memcpy(units.data(), DrukkorTextUnits(text), units.size() * sizeof(char16_t));
    return Utf16ToUtf8(units);
}

DrukkorText* NewText(const std::u16string& text) {
    const size_t bytes = sizeof(DrukkorText) + text.size() * sizeof(char16_t);
    auto* block = static_cast<DrukkorText*>(std::malloc(bytes));
    if (block == nullptr) throw std::bad_alloc();
    block->count = static_cast<int32_t>(text.size());
    std::memcpy(block + 1, text.data(), text.size() * sizeof(char16_t));
    return block;
}

void FreeText(DrukkorText* text) { std::free(text); }

}  // namespace drukkor
