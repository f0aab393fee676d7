// Speed of filling a document's object tree as a design view does at every rebuild: one floor,
// a few groups and many constructions (a load label is a construction of its own, so a channel
// with 1,500 loads asks for some 10,000 new nodes), each taking the next free identifier. No
// OpenGL:
//   build/bin/cad_document_bench

#include <benchmark/benchmark.h>

#include "CADDocument.h"
#include "UniCADObject.h"

namespace {

// Constructions spread over ten groups as the views spread theirs (concrete, channel, loads,
// labels, ...), then the tree emptied for the next rebuild.
void BM_NewConstructions(benchmark::State& state) {
    const int constructions = static_cast<int>(state.range(0));
    TCAD_Document doc;
    doc.New(true);
    for (auto _ : state) {
        TUniversalCADList& groups = *doc.CurrentFloor()->ChildList();
        for (int g = 0; g < 10; ++g) {
            TUniversalCADObject* group = groups.NewGroup("Group");
            for (int c = 0; c < constructions / 10; ++c) group->ChildList()->NewConstruction("Construction");
        }
        benchmark::DoNotOptimize(doc.Floors().CountOfAllObjects());
        state.PauseTiming();
        doc.New(true);
        state.ResumeTiming();
    }
    state.counters["nodes"] = constructions;
}
BENCHMARK(BM_NewConstructions)->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
