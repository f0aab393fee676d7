// Save and load of a tree of 10,000 objects with ten short properties each: the size of a large
// project or catalogue, which the engineer waits for at start-up and on every calculation.

#include <benchmark/benchmark.h>

#include <string>

#include "MemoryStream.h"
#include "ShortPropAccess.h"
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
    TUniversalList& tree = const_cast<TUniversalList&>(Tree());
    const bool packed = state.range(0) != 0;
    TMemoryStream source;
    tree.SaveTo_ExternMemoryStream(source, packed, u"", 0);
    for (auto _ : state) {
        TMemoryStream stream(source.Bytes());
        TUniversalList list;
        list.LoadFrom_ExternMemoryStream(stream, u"", true);
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(source.Size()));
}
BENCHMARK(BM_LoadTree)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
