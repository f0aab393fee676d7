#pragma once
// The resident memory of the test's own process, for tests that repeat a host's work (load a
// library, use it, let go of it) and ask that memory stops growing.

#include <unistd.h>

#include <cstddef>
#include <fstream>

// Bytes of the process's resident set, from /proc/self/statm; 0 where it cannot be read.
inline size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

inline constexpr size_t kMegabyte = size_t{1} << 20;
