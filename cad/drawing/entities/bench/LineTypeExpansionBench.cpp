// Line-type expansion of a 1,000-segment lightweight polyline into its pieces (lines and points
// of the list) at the line-type scales the design graphics uses; no drawing.
#include <benchmark/benchmark.h>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADLWPolyline.h"
#include "CADLtype.h"
#include "CADLtypeExpansion.h"

namespace {

void BM_LineTypeExpansionOf1000SegmentPolyline(benchmark::State& State) {
    TCAD_Document doc;
    doc.New(true);
    TCAD_EntityList list(&doc, TEntityListType::eltStandard);
    TCAD_EntityList pieces(&doc, TEntityListType::eltStandard);
    const TCAD_LType& LType = *doc.LTypes().GetLType_ByName("Dash-dotted line");
    // A zigzag of 1,000 segments of length 1.
    TPointList P;
    for (int i = 0; i <= 1000; ++i) P.push_back({0.8 * i, (i % 2) * 0.6, 0.0});
    auto* p = static_cast<TLWPolyline_*>(list.AddEntity(
        std::make_unique<TLWPolyline_>(1, static_cast<double>(State.range(0)) / 100.0, true, ZAxis3D, 0.0, P,
                                       TBulgelist(P.size(), 0.0), 0.0, 0.0, 0, 5, 0, LType.ID, &list)));
    for (auto _ : State) {
        BuildLineTypeEntities(*p, LType, pieces);
        benchmark::DoNotOptimize(pieces.Count());
    }
    State.counters["pieces"] = pieces.Count();
}
// Line-type scales 0.03, 0.05 and 0.1.
BENCHMARK(BM_LineTypeExpansionOf1000SegmentPolyline)->Arg(3)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
