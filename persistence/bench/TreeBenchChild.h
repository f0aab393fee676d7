#pragma once
// The first load of a new process: the benchmark program starts itself again with
// kLoadOnceArgument, hands the stream over through a pipe and reads back how long the one load took.

#include <cstdint>
#include <vector>

inline constexpr const char* kLoadOnceArgument = "--load-tree-once";

// Seconds the child needed for one load and free of the stream; negative when it failed.
double TimeLoadInChildProcess(const std::vector<uint8_t>& stream);

// The child's side: reads the stream from standard input, loads it once and prints the seconds.
int RunLoadOnceChild();
