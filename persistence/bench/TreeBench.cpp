// Save and load of a tree of 10,000 objects with ten short properties each: the size of a large
// project or catalogue, which the engineer waits for at start-up and on every calculation.
//
// A load is timed three ways. Warm: one load after another, so the allocator hands back the
// memory the previous load freed. After free: the freed memory went back to the system first
// (as it does in the program between two loads far apart), so every page is faulted in again.
// Fresh process: the first load of a new process, which is what the engineer waits for on opening
// a file; it runs in a child of this program (see TreeBenchChild.h).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "MemoryStream.h"
#include "ShortPropAccess.h"
#include "TreeBenchChild.h"
#include "UniversalList.h"

namespace {

void BuildTree(TUniversalList& top) {
    for (int i = 0; i < 100; ++i) {
        TUniversalObject* group = top.NewItem(i + 1, 0, 10, "Gruppe " + std::to_string(i));
        TUniversalList* children = group->PrepareChildList();
        for (int j = 0; j < 99; ++j) {
            TUniversalObject* o = children->NewItem(1000 + i * 100 + j, 0, 20, "Eintrag");
            for (int p = 0; p < 8; ++p) SetShortProp_Double(o, 0.5 * (i + j + p), p + 1);
            SetShortProp_LongInt(o, i * j, 9);
            SetShortProp_Text(o, "M12x60", 10);
        }
    }
}

const TUniversalList& Tree() {
    static TUniversalList* tree = [] {
        auto* list = new TUniversalList();
        BuildTree(*list);
        return list;
    }();
    return *tree;
}

std::vector<uint8_t> TreeStream(bool packed) {
    TMemoryStream source;
    const_cast<TUniversalList&>(Tree()).SaveTo_ExternMemoryStream(source, packed, u"", 0);
    return ToByteVector(source.Bytes());
}

void BM_SaveTree(benchmark::State& state) {
    TUniversalList& tree = const_cast<TUniversalList&>(Tree());
    const bool packed = state.range(0) != 0;
    size_t bytes = 0;
    for (auto _ : state) {
        TMemoryStream stream;
        tree.SaveTo_ExternMemoryStream(stream, packed, u"", 0);
        bytes = stream.Size();
        benchmark::DoNotOptimize(stream.Memory());
    }
    state.counters["objects"] = tree.CountOfAllObjects();
    state.counters["stream_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveTree)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadTree(benchmark::State& state) {
    const std::vector<uint8_t> source = TreeStream(state.range(0) != 0);
    for (auto _ : state) {
        TMemoryStream stream(source);
        TUniversalList list;
        list.LoadFrom_ExternMemoryStream(stream, u"", true);
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_LoadTree)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadTreeAfterFree(benchmark::State& state) {
    const std::vector<uint8_t> source = TreeStream(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);  // hands every freed page back to the system
        TMemoryStream stream(source);
        state.ResumeTiming();
        TUniversalList list;
        list.LoadFrom_ExternMemoryStream(stream, u"", true);
        benchmark::DoNotOptimize(list.Count());
    }
}
BENCHMARK(BM_LoadTreeAfterFree)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadTreeFreshProcess(benchmark::State& state) {
    const std::vector<uint8_t> source = TreeStream(state.range(0) != 0);
    for (auto _ : state) {
        const double seconds = TimeLoadInChildProcess(source);
        if (seconds < 0) {
            state.SkipWithError("the child process failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_LoadTreeFreshProcess)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
