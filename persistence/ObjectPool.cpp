#include "ObjectPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ANKORADE_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ANKORADE_POOL_BYPASS 1
#endif
#endif

#ifdef ANKORADE_POOL_BYPASS

bool PoolKeepsBlocks() { return false; }
size_t PoolBytesFromSystem() { return 0; }
void PoolAdoptFreeingThread() {}
void* PoolAllocate(size_t size) { return ::operator new(size); }
void PoolRelease(void* block, size_t) noexcept { ::operator delete(block); }

#else

namespace {

constexpr size_t kGranule = 8;  // the classes pooled need no more alignment than a pointer
constexpr size_t kLargestPooled = 256;
constexpr size_t kClasses = kLargestPooled / kGranule;
// One huge page where the system offers them (a first load of a large tree then costs a
// handful of page faults instead of one per 4 KB).
constexpr size_t kChunkBytes = size_t{2} << 20;
// A thread's chunk has its pages fetched this much at a time, in one call, as its blocks reach
// them: a run pays for the memory it uses, not for the whole of its last chunk (a run of a long
// channel used a seventh of its fourth), while a chunk on a huge page comes whole with its first
// step, as before.
constexpr size_t kFetchStepBytes = size_t{256} << 10;

// A free block: linked to the next of its list; the first block of a full batch in the depot
// also links the next batch (so every block has room for two pointers).
struct TFreeBlock {
    TFreeBlock* next;
    TFreeBlock* nextBatch;
};

size_t ClassOf(size_t size) { return (std::max(size, sizeof(TFreeBlock)) + kGranule - 1) / kGranule - 1; }
size_t BlockSize(size_t c) { return (c + 1) * kGranule; }

// Blocks of class c that move between a thread and the depot at once: one lock per batch, so
// that a whole tree freed on another thread costs a lock per batch, not per block.
size_t BatchBlocks(size_t c) { return kPoolThreadBytesPerClass / 2 / BlockSize(c); }

// Free blocks that no thread holds: batches handed on by threads that had too many or ended,
// single blocks of threads that never allocated, and unused chunk ends. Taken up by threads
// that need more before any new chunk is fetched. The loose blocks of a class never make a full
// batch (as they reach one, they become one), so that a thread takes at most a batch at a time:
// a thread that took every loose block left the threads starting beside it nothing, and each of
// them fetched new memory that the next thread to start then took in turn.
struct TDepot {
    std::mutex mutex;
    TFreeBlock* batches[kClasses] = {};  // full batches (BatchBlocks each), linked by nextBatch
    TFreeBlock* loose[kClasses] = {};    // fewer than BatchBlocks single blocks
    size_t looseCount[kClasses] = {};
    TFreeBlock* rests = nullptr;  // unused chunk ends, each at least kLargestPooled bytes
};

// Never destroyed: threads may release blocks while the program's statics are torn down.
TDepot& Depot() {
    static TDepot* depot = new TDepot;
    return *depot;
}

// Under the depot's lock: a full batch (its last block's next is null).
void PushBatchLocked(TDepot& depot, size_t c, TFreeBlock* batch) {
    batch->nextBatch = depot.batches[c];
    depot.batches[c] = batch;
}

// Under the depot's lock: `count` blocks (fewer than a batch) from head to tail, whose next is
// null. Where they and the loose blocks reach a batch, the first of them and the loose blocks
// become one; the rest stay loose.
void AddLooseLocked(TDepot& depot, size_t c, TFreeBlock* head, TFreeBlock* tail, size_t count) {
    const size_t batch = BatchBlocks(c);
    if (depot.looseCount[c] + count < batch) {
        tail->next = depot.loose[c];
        depot.loose[c] = head;
        depot.looseCount[c] += count;
        return;
    }
    const size_t completing = batch - depot.looseCount[c];
    TFreeBlock* last = head;
    for (size_t i = 1; i < completing; ++i) last = last->next;
    TFreeBlock* const rest = last->next;
    last->next = depot.loose[c];
    PushBatchLocked(depot, c, head);
    depot.loose[c] = rest;
    depot.looseCount[c] = count - completing;
}

// The first n (at least one) blocks of list, ended; list keeps the rest.
TFreeBlock* CutFront(TFreeBlock*& list, size_t n) {
    TFreeBlock* const head = list;
    TFreeBlock* last = head;
    for (size_t i = 1; i < n; ++i) last = last->next;
    list = last->next;
    last->next = nullptr;
    return head;
}

// A thread's list of one class cut into full batches and what is left, so that an ending
// thread's blocks reach the depot in the shape it keeps.
struct TCutList {
    TFreeBlock* batches = nullptr;  // linked by nextBatch
    TFreeBlock* lastBatch = nullptr;
    TFreeBlock* rest = nullptr;
    TFreeBlock* restTail = nullptr;
    size_t restCount = 0;
};

TCutList CutIntoBatches(size_t c, TFreeBlock* list, size_t count) {
    const size_t batch = BatchBlocks(c);
    TCutList cut;
    while (count >= batch) {
        TFreeBlock* const head = CutFront(list, batch);
        head->nextBatch = nullptr;
        if (cut.lastBatch)
            cut.lastBatch->nextBatch = head;
        else
            cut.batches = head;
        cut.lastBatch = head;
        count -= batch;
    }
    if (count > 0) {
        cut.rest = list;
        cut.restTail = list;
        while (cut.restTail->next) cut.restTail = cut.restTail->next;
        cut.restCount = count;
    }
    return cut;
}

// Under the depot's lock.
void DepositCutLocked(TDepot& depot, size_t c, const TCutList& cut) {
    if (cut.batches) {
        cut.lastBatch->nextBatch = depot.batches[c];
        depot.batches[c] = cut.batches;
    }
    if (cut.rest) AddLooseLocked(depot, c, cut.rest, cut.restTail, cut.restCount);
}

// Trivially destructible, so that it stays usable up to the thread's very end.
struct TThreadCache {
    TFreeBlock* lists[kClasses];
    size_t counts[kClasses];
    char* bump;
    char* bumpEnd;
    char* fetchedEnd;  // the pages of the bump range below this are fetched
    bool registered;
    bool retired;  // the thread is ending: its blocks went to the depot
};

thread_local TThreadCache tCache{};

std::atomic<size_t> gBytesFromSystem{0};

// Hands batches of this thread's class-c blocks to the depot until it holds at most two batches.
void SpillExcess(size_t c) {
    const size_t batch = BatchBlocks(c);
    while (tCache.counts[c] > 2 * batch) {
        TFreeBlock* const head = CutFront(tCache.lists[c], batch);
        tCache.counts[c] -= batch;
        TDepot& depot = Depot();
        std::lock_guard lock(depot.mutex);
        PushBatchLocked(depot, c, head);
    }
}

std::ptrdiff_t BumpLeft() { return tCache.bumpEnd - tCache.bump; }

// The end of the thread's bump range, too short for what is asked of it, is kept as a free
// block of its own size (every block size and every bump step is a multiple of the granule, so
// any end that holds a free block is one): a host that starts a thread for every call would
// otherwise lose a few hundred bytes with each.
void KeepBumpEnd() {
    const std::ptrdiff_t left = BumpLeft();
    if (left >= static_cast<std::ptrdiff_t>(sizeof(TFreeBlock)) &&
        left <= static_cast<std::ptrdiff_t>(kLargestPooled)) {
        const size_t c = ClassOf(static_cast<size_t>(left));
        auto* block = reinterpret_cast<TFreeBlock*>(tCache.bump);
        block->next = tCache.lists[c];
        tCache.lists[c] = block;
        ++tCache.counts[c];
    }
    tCache.bump = tCache.bumpEnd;
}

void Retire() {
    TFreeBlock* rest = nullptr;
    if (BumpLeft() >= static_cast<std::ptrdiff_t>(kLargestPooled)) {
        // The rest of the chunk travels as a block whose first word links it and whose second
        // says where it ends.
        rest = reinterpret_cast<TFreeBlock*>(tCache.bump);
        reinterpret_cast<char**>(tCache.bump)[1] = tCache.bumpEnd;
    } else {
        KeepBumpEnd();
    }
    // Cut outside the lock: walking a thread's lists is the slow part.
    TCutList cuts[kClasses];
    for (size_t c = 0; c < kClasses; ++c) {
        if (tCache.lists[c]) cuts[c] = CutIntoBatches(c, tCache.lists[c], tCache.counts[c]);
        tCache.lists[c] = nullptr;
        tCache.counts[c] = 0;
    }
    tCache.bump = tCache.bumpEnd = tCache.fetchedEnd = nullptr;
    tCache.retired = true;
    TDepot& depot = Depot();
    std::lock_guard lock(depot.mutex);
    for (size_t c = 0; c < kClasses; ++c) DepositCutLocked(depot, c, cuts[c]);
    if (rest) {
        rest->next = depot.rests;
        depot.rests = rest;
    }
}

struct TRetirer {
    ~TRetirer() { Retire(); }
};

void Register() {
    static thread_local TRetirer retirer;
    (void)retirer;
    tCache.registered = true;
}

void* NewChunk() {
    // Twice the size, so that an aligned chunk lies inside; the rest goes back at once.
    void* raw = ::mmap(nullptr, 2 * kChunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kChunkBytes - 1) & ~(uintptr_t{kChunkBytes} - 1);
    if (aligned > start) ::munmap(raw, aligned - start);
    const uintptr_t end = start + 2 * kChunkBytes;
    if (end > aligned + kChunkBytes)
        ::munmap(reinterpret_cast<void*>(aligned + kChunkBytes), end - aligned - kChunkBytes);
    void* chunk = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    ::madvise(chunk, kChunkBytes, MADV_HUGEPAGE);
#endif
    gBytesFromSystem.fetch_add(kChunkBytes, std::memory_order_relaxed);
    return chunk;
}

// Fetches the pages of the thread's bump range up to the next block's end, a step at a time, in
// one call each rather than one fault per page; older systems fault them in on use.
void FetchPagesUpTo(const char* blockEnd) {
#ifdef MADV_POPULATE_WRITE
    constexpr uintptr_t kPage = 4096;
    while (blockEnd > tCache.fetchedEnd) {
        const auto from = reinterpret_cast<uintptr_t>(tCache.fetchedEnd) & ~(kPage - 1);
        const uintptr_t to = std::min(from + kFetchStepBytes, reinterpret_cast<uintptr_t>(tCache.bumpEnd));
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
        tCache.fetchedEnd = reinterpret_cast<char*>(to);
    }
#else
    (void)blockEnd;
#endif
}

// Under the depot's lock: blocks of class c for a thread whose own list is empty (a full batch,
// else the loose blocks, fewer than a batch). Null when the depot has none.
TFreeBlock* TakeBlocksLocked(TDepot& depot, size_t c, size_t& count) {
    if (TFreeBlock* batch = depot.batches[c]) {
        depot.batches[c] = batch->nextBatch;
        count = BatchBlocks(c);
        return batch;
    }
    TFreeBlock* loose = depot.loose[c];
    count = depot.looseCount[c];
    depot.loose[c] = nullptr;
    depot.looseCount[c] = 0;
    return loose;
}

// A block of class c when the thread's own list is empty.
void* Refill(size_t c) {
    const size_t blockSize = BlockSize(c);
    TDepot& depot = Depot();
    {
        std::lock_guard lock(depot.mutex);
        size_t count = 0;
        if (TFreeBlock* blocks = TakeBlocksLocked(depot, c, count)) {
            tCache.lists[c] = blocks->next;
            tCache.counts[c] = count - 1;
            return blocks;
        }
        if (BumpLeft() < static_cast<std::ptrdiff_t>(blockSize) && depot.rests) {
            KeepBumpEnd();
            TFreeBlock* rest = depot.rests;
            depot.rests = rest->next;
            tCache.bumpEnd = reinterpret_cast<char**>(rest)[1];
            tCache.bump = reinterpret_cast<char*>(rest);
            // How far an ended thread had fetched is not kept: fetching present pages again
            // costs a walk of the page table, no fault.
            tCache.fetchedEnd = tCache.bump;
        }
    }
    if (BumpLeft() < static_cast<std::ptrdiff_t>(blockSize)) {
        KeepBumpEnd();
        tCache.bump = static_cast<char*>(NewChunk());
        tCache.bumpEnd = tCache.bump + kChunkBytes;
        tCache.fetchedEnd = tCache.bump;
    }
    void* block = tCache.bump;
    tCache.bump += blockSize;
    FetchPagesUpTo(tCache.bump);
    return block;
}

// A thread in its last moments (its cache retired) takes its blocks from the depot.
void* AllocateFromDepot(size_t c) {
    const size_t blockSize = BlockSize(c);
    TDepot& depot = Depot();
    std::lock_guard lock(depot.mutex);
    if (TFreeBlock* block = depot.loose[c]) {
        depot.loose[c] = block->next;
        --depot.looseCount[c];
        return block;
    }
    if (TFreeBlock* batch = depot.batches[c]) {
        // The rest of the batch is no longer full: it joins the loose blocks.
        depot.batches[c] = batch->nextBatch;
        depot.loose[c] = batch->next;
        depot.looseCount[c] = BatchBlocks(c) - 1;
        return batch;
    }
    char* begin = nullptr;
    char* end = nullptr;
    if (TFreeBlock* rest = depot.rests) {
        depot.rests = rest->next;
        begin = reinterpret_cast<char*>(rest);
        end = reinterpret_cast<char**>(rest)[1];
    } else {
        begin = static_cast<char*>(NewChunk());
        end = begin + kChunkBytes;
    }
    char* const restBegin = begin + blockSize;
    const std::ptrdiff_t left = end - restBegin;
    if (left >= static_cast<std::ptrdiff_t>(kLargestPooled)) {
        reinterpret_cast<char**>(restBegin)[1] = end;
        reinterpret_cast<TFreeBlock*>(restBegin)->next = depot.rests;
        depot.rests = reinterpret_cast<TFreeBlock*>(restBegin);
    } else if (left >= static_cast<std::ptrdiff_t>(sizeof(TFreeBlock))) {
        auto* sliver = reinterpret_cast<TFreeBlock*>(restBegin);
        sliver->next = nullptr;
        AddLooseLocked(depot, ClassOf(static_cast<size_t>(left)), sliver, sliver, 1);
    }
    return begin;
}

}  // namespace

bool PoolKeepsBlocks() { return true; }

size_t PoolBytesFromSystem() { return gBytesFromSystem.load(std::memory_order_relaxed); }

void PoolAdoptFreeingThread() {
    if (!tCache.registered && !tCache.retired) Register();
}

void* PoolAllocate(size_t size) {
    if (size > kLargestPooled || size == 0) return ::operator new(size);
    if (tCache.retired) return AllocateFromDepot(ClassOf(size));
    if (!tCache.registered) Register();
    const size_t c = ClassOf(size);
    if (TFreeBlock* block = tCache.lists[c]) {
        tCache.lists[c] = block->next;
        --tCache.counts[c];
        // Blocks that come back from a tree freed elsewhere are long out of the cache: fetching
        // every line of the next one now spares the next allocation and its constructor's stores
        // their misses.
        if (TFreeBlock* next = block->next) {
            const char* first = reinterpret_cast<const char*>(next);
            const char* last = first + BlockSize(c) - 1;
            for (const char* line = first; line <= last; line += 64) __builtin_prefetch(line, 1);
            __builtin_prefetch(last, 1);
        }
        return block;
    }
    return Refill(c);
}

void PoolRelease(void* block, size_t size) noexcept {
    if (!block) return;
    if (size > kLargestPooled || size == 0) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<TFreeBlock*>(block);
    const size_t c = ClassOf(size);
    // A thread that never allocated and was not adopted (say, a host's thread freeing a
    // library's objects while the library unloads) has no hook that hands its blocks on when it
    // ends, and must not get one here: that is too late to register anything to run at the
    // thread's end. Its blocks go straight to the depot.
    if (tCache.retired || !tCache.registered) {
        free->next = nullptr;
        TDepot& depot = Depot();
        std::lock_guard lock(depot.mutex);
        AddLooseLocked(depot, c, free, free, 1);
        return;
    }
    free->next = tCache.lists[c];
    tCache.lists[c] = free;
    if (++tCache.counts[c] > 2 * BatchBlocks(c)) SpillExcess(c);
}

#endif

#undef ANKORADE_POOL_BYPASS
