#include "StreamBytes.h"
#include "StreamBytesCache.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <mutex>

// Sanitizers watch the general heap only: under any of them every buffer comes from there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ANKORADE_STREAM_BYTES_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define ANKORADE_STREAM_BYTES_BYPASS 1
#endif
#endif

namespace {

constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
// From this size on a buffer gets a mapping of its own on huge-page boundaries (StreamBytes.h).
// A quarter of a megabyte takes a whole huge page: clearing it costs less than faulting in the
// quarter a page at a time, and a freed one is kept for the next buffer of its length.
[[maybe_unused]] constexpr size_t kMappedFrom = kStreamBytesMappedFrom;

[[maybe_unused]] size_t MappedLength(size_t size) { return (size + kHugePage - 1) & ~(kHugePage - 1); }

}  // namespace

#ifdef ANKORADE_STREAM_BYTES_BYPASS

// Under AddressSanitizer every buffer comes from the general heap, so that overflows are found.
void* AllocateStreamBytes(size_t size) { return ::operator new(size); }
void ReleaseStreamBytes(void* block, size_t) noexcept { ::operator delete(block); }
void PrefaultStreamBytes(void*, size_t) noexcept {}
TKeptStreamBytes KeptStreamBytes() noexcept { return {}; }

#else

namespace {

// Freed mappings are kept for the next buffer of the same length: a program loads and saves the
// same project again and again, and a kept mapping saves the system calls and the alignment
// trimming of a new one. Bounded twice. At most kKeptBytes of address space, so that one very
// large file does not stay mapped. And at most kKeptResident of it keeps its pages: beyond that,
// a kept mapping gives its pages back at once (it refaults them when it is reused, as a new one
// would). Pages held by a freed buffer are memory the rest of the program cannot use, so an
// unbounded resident cache would raise the peak of a process that frees one large stream and then
// allocates elsewhere (a calculation's workers do just that).
constexpr size_t kKeptMappings = 8;
constexpr size_t kKeptBytes = size_t{64} << 20;
constexpr size_t kKeptResident = size_t{8} << 20;

struct TKeptMappings {
    std::mutex mutex;
    void* block[kKeptMappings] = {};
    size_t length[kKeptMappings] = {};
    bool resident[kKeptMappings] = {};
    size_t count = 0;
    size_t bytes = 0;
    size_t residentBytes = 0;
};

// Never destroyed: buffers of static streams may be released while statics are torn down.
TKeptMappings& Kept() {
    static TKeptMappings* kept = new TKeptMappings;
    return *kept;
}

// Entries stay in the order they were kept, the oldest first.
void RemoveKept(TKeptMappings& kept, size_t i) {
    kept.bytes -= kept.length[i];
    if (kept.resident[i]) kept.residentBytes -= kept.length[i];
    for (size_t k = i + 1; k < kept.count; ++k) {
        kept.block[k - 1] = kept.block[k];
        kept.length[k - 1] = kept.length[k];
        kept.resident[k - 1] = kept.resident[k];
    }
    --kept.count;
}

void DropPages(void* block, size_t length) noexcept {
    // The mapping stays; its pages go back to the system and read as zeros when touched again.
    ::madvise(block, length, MADV_DONTNEED);
}

void* TakeKeptMapping(size_t length) {
    TKeptMappings& kept = Kept();
    std::lock_guard lock(kept.mutex);
    // A mapping that still has its pages first, the newest of them.
    size_t found = kept.count;
    for (size_t i = kept.count; i-- > 0;) {
        if (kept.length[i] != length) continue;
        if (found == kept.count || (kept.resident[i] && !kept.resident[found])) found = i;
        if (kept.resident[found]) break;
    }
    if (found == kept.count) return nullptr;
    void* block = kept.block[found];
    RemoveKept(kept, found);
    return block;
}

// The oldest mappings make room for the one just freed: what the program did last, it does next.
void KeepMapping(void* block, size_t length) {
    if (length > kKeptBytes) {
        ::munmap(block, length);
        return;
    }
    TKeptMappings& kept = Kept();
    std::lock_guard lock(kept.mutex);
    while (kept.count == kKeptMappings || kept.bytes + length > kKeptBytes) {
        ::munmap(kept.block[0], kept.length[0]);
        RemoveKept(kept, 0);
    }
    bool resident = length <= kKeptResident;
    for (size_t i = 0; resident && kept.residentBytes + length > kKeptResident && i < kept.count; ++i) {
        if (!kept.resident[i]) continue;
        DropPages(kept.block[i], kept.length[i]);
        kept.resident[i] = false;
        kept.residentBytes -= kept.length[i];
    }
    if (!resident) DropPages(block, length);
    kept.block[kept.count] = block;
    kept.length[kept.count] = length;
    kept.resident[kept.count] = resident;
    ++kept.count;
    kept.bytes += length;
    if (resident) kept.residentBytes += length;
}

void* NewMapping(size_t length) {
    // One huge page more than needed, so that an aligned run lies inside; the rest goes back.
    void* raw = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start) ::munmap(raw, aligned - start);
    const uintptr_t end = start + length + kHugePage;
    if (end > aligned + length) ::munmap(reinterpret_cast<void*>(aligned + length), end - aligned - length);
#ifdef MADV_HUGEPAGE
    ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(aligned);
}

}  // namespace

void* AllocateStreamBytes(size_t size) {
    if (size < kMappedFrom) return ::operator new(size);
    const size_t length = MappedLength(size);
    if (length < size) throw std::bad_alloc();
    if (void* block = TakeKeptMapping(length)) return block;
    return NewMapping(length);
}

void ReleaseStreamBytes(void* block, size_t size) noexcept {
    if (!block) return;
    if (size < kMappedFrom) {
        ::operator delete(block);
        return;
    }
    const size_t length = MappedLength(size);
    KeepMapping(block, length);
}

TKeptStreamBytes KeptStreamBytes() noexcept {
    TKeptMappings& kept = Kept();
    std::lock_guard lock(kept.mutex);
    return {kept.count, kept.bytes, kept.residentBytes};
}

void PrefaultStreamBytes(void* begin, size_t size) noexcept {
#ifdef MADV_POPULATE_WRITE
    // Older systems refuse the advice; their pages are then faulted in on use.
    const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<uintptr_t>(begin);
    const uintptr_t from = (first + page - 1) & ~(page - 1);
    const uintptr_t to = (first + size) & ~(page - 1);
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)begin;
    (void)size;
#endif
}

#endif

void TStreamBytes::Reallocate(size_t capacity) {
    uint8_t* fresh = capacity > 0 ? static_cast<uint8_t*>(AllocateStreamBytes(capacity)) : nullptr;
    if (size_ > capacity) size_ = capacity;
    if (size_ > 0) std::memcpy(fresh, data_, size_);
    ReleaseStreamBytes(data_, capacity_);
    data_ = fresh;
    capacity_ = capacity;
}

#undef ANKORADE_STREAM_BYTES_BYPASS
