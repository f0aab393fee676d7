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

bool WriteHostStream(const DrukkorStream& stream, const TMemoryStream& from) {
    if (stream.truncate(stream.context, 0) != 0) return false;
    if (stream.set_position(stream.context, 0) != 0) return false;
    const uint8_t* data = from.Memory();
    int64_t left = static_cast<int64_t>(from.Size());
    while (left > 0) {
        const int64_t put = stream.write(stream.context, data, left);
        if (put <= 0 || put > left) return false;
        data += put;
        left -= put;
    }
    return stream.set_position(stream.context, 0) == 0;
}

std::unique_ptr<TUniversalList> ReadHostList(const DrukkorStream& stream) {
    TMemoryStream memory;
    if (!ReadHostStream(stream, memory)) return nullptr;
    const TStreamBytes before = memory.Bytes();
    auto list = std::make_unique<TUniversalList>();
    memory.SetPosition(0);
    if (!list->LoadFrom_ExternMemoryStream(memory, u"", true)) return nullptr;
    // Reading in place may have unpacked the list; the host's stream follows, as it would with a
    // stream the framework reads directly.
    if (memory.Bytes() != before && !WriteHostStream(stream, memory)) return nullptr;
    return list;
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
