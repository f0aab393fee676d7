// libFuzzer entry: whatever a host puts into its stream, the list-taking exports answer with one
// of their codes, never a crash, an out-of-bounds access or an unjustified allocation. The input
// goes through the same callback table a host uses, and every list-taking export reads it; the
// report is then laid out, so what the lists placed goes through the engine as well.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "DrukkorExports.h"

namespace {

struct Buffer {
    std::vector<uint8_t> bytes;
    int64_t pos = 0;
};

int64_t Position(void* c) { return static_cast<Buffer*>(c)->pos; }
int32_t SetPosition(void* c, int64_t p) {
    if (p < 0) return -1;
    static_cast<Buffer*>(c)->pos = p;
    return 0;
}
int64_t Size(void* c) { return static_cast<int64_t>(static_cast<Buffer*>(c)->bytes.size()); }
int64_t Read(void* c, void* buffer, int64_t count) {
    auto* b = static_cast<Buffer*>(c);
    const int64_t size = static_cast<int64_t>(b->bytes.size());
    const int64_t n = b->pos >= size ? 0 : std::min(count, size - b->pos);
    if (n > 0) std::memcpy(buffer, b->bytes.data() + b->pos, static_cast<size_t>(n));
    b->pos += n;
    return n;
}
int64_t Write(void* c, const void* buffer, int64_t count) {
    auto* b = static_cast<Buffer*>(c);
    const size_t end = static_cast<size_t>(b->pos + count);
    if (b->bytes.size() < end) b->bytes.resize(end);
    std::memcpy(b->bytes.data() + b->pos, buffer, static_cast<size_t>(count));
    b->pos += count;
    return count;
}
int32_t Truncate(void* c, int64_t size) {
    static_cast<Buffer*>(c)->bytes.resize(static_cast<size_t>(size));
    return 0;
}

int32_t Run(int32_t (*exportFn)(DrukkorStream*), const uint8_t* data, size_t size) {
    Buffer buffer{std::vector<uint8_t>(data, data + size)};
    DrukkorStream stream{&buffer, Position, SetPosition, Size, Read, Write, Truncate};
    return exportFn(&stream);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A code outside an export's documented set means a check was skipped.
    const int32_t options = Run(drukkor::ExportSetOptions, data, size);
    if (options != 0 && options != -1 && options != -2 && options != -99) __builtin_trap();
    Run(drukkor::ExportAssignStaticValues, data, size);
    // The three exports read the same bytes: a list the last could not read, none could, so
    // nothing was placed. Laying out the empty kits again would find nothing new and costs more
    // than reading (the archive writer's buffers), so most inputs would pay for nothing.
    if (Run(drukkor::ExportCreatePipelines, data, size) == -3) return 0;
    // Lays out whatever the lists placed, and empties the kits for the next input.
    Buffer archive;
    DrukkorStream stream{&archive, Position, SetPosition, Size, Read, Write, Truncate};
    const int32_t report = drukkor::ExportGetReport(&stream);
    if (report != 0 && report != -99) __builtin_trap();
    return 0;
}
