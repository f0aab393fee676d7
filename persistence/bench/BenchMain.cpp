// The benchmark program's entry; started with the load-once argument it is the child of the
// fresh-process load benchmark instead.

#include <benchmark/benchmark.h>

#include <cstring>

#include "TreeBenchChild.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], kLoadOnceArgument) == 0) return RunLoadOnceChild();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
