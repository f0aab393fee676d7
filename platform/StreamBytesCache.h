#pragma once
// What the stream buffers keep of freed large buffers (StreamBytes.cpp), for tests and benchmarks
// that check the keeping against the program's memory.

#include <cstddef>

struct TKeptStreamBytes {
    size_t mappings = 0;       // freed mappings kept for reuse
    size_t bytes = 0;          // their address space
    size_t residentBytes = 0;  // the part of it that keeps its pages
};

TKeptStreamBytes KeptStreamBytes() noexcept;
