#pragma once
// Memory for the small objects a loaded tree consists of (properties, objects, their lists).
//
// A large project or catalogue holds a hundred thousand of them. From the general heap each costs
// a header and a trip through the allocator, and the memory a freed tree leaves goes back to the
// system, so that the next load faults every page in again. The pool hands out blocks of a few
// size classes from large chunks that it keeps for the life of the process: a freed tree's blocks
// serve the next load. Each thread keeps a few free blocks of its own per class, taken and given
// back in batches of a fixed size; what it frees beyond that goes to a store all threads take
// from, and a thread that ends hands all of its blocks on, the unused end of its chunk included.
// So neither a tree built on one thread and freed on another (a host's long-lived threads, each
// freeing what another built) nor threads that each make one call and end, several at a time,
// ever make one thread hoard blocks while the others fetch new chunks: the memory held stays
// bounded by the largest trees alive at once and a fixed amount per thread.
//
// Under AddressSanitizer the pool passes every request to the general heap, so that use after
// free and overflows of these objects are still found.

#include <cstddef>

void* PoolAllocate(size_t size);
// `size` is the size the block was asked for with.
void PoolRelease(void* block, size_t size) noexcept;

// For a thread of our own that frees what others allocated (one that takes a tree down): it
// keeps a few freed blocks as an allocating thread does, and hands them on when it ends. A
// thread that never allocated and did not call this hands each block on at once, under a lock:
// it has no hook at its end, and may be freeing while a library unloads, too late to register
// one.
void PoolAdoptFreeingThread();

// False under AddressSanitizer, where every block comes from the general heap.
bool PoolKeepsBlocks();

// Bytes the pool has taken from the system so far (it gives none back): what a long-lived host
// watches to see that the pool stops growing. 0 under AddressSanitizer.
size_t PoolBytesFromSystem();

// At most this many bytes of free blocks of one size class stay with one thread; the rest is
// handed on in batches of half of it.
inline constexpr size_t kPoolThreadBytesPerClass = size_t{256} << 10;

// Class-specific allocation functions for a class whose objects come from the pool; classes
// derived from it come from the pool too (the virtual destructor hands the right size over).
#define ANKORADE_POOLED_ALLOCATION                                        \
    static void* operator new(size_t size) { return PoolAllocate(size); } \
    static void operator delete(void* block, size_t size) noexcept { PoolRelease(block, size); }
