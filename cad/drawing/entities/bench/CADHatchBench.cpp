// Speed of rebuilding a hatch's pattern: a 10 x 10 square boundary of four lines, rebuilt as a
// change of the hatch rebuilds it (boundary points, then every pattern line clipped and dashed
// into the hatch's entity list). No OpenGL:
//   build/bin/cad_hatch_bench

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "CADDocument.h"
#include "CADHatch.h"
#include "CADLine.h"

namespace {

void RebuildSquareHatch(benchmark::State& state, const THatchpatterndata& Family) {
    TCAD_Document doc;
    doc.New(true);
    TCAD_EntityList list(&doc, TEntityListType::eltStandard);
    auto* h = static_cast<THatch_*>(list.AddEntity(
        std::make_unique<THatch_>(1, 1.0, true, ZAxis3D, 7, 0, 0, &list, "BENCH", 0.0, NullPoint3D, 0)));
    TCAD_EntityList& Path = h->AddPath(1);
    const TPoint3D c[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    for (int i = 0; i < 4; ++i)
        Path.AddEntity(
            std::make_unique<TLine_>(1, 1.0, true, ZAxis3D, 0.0, c[i], c[(i + 1) % 4], 0, 0, 0, &Path));
    h->SetPatternLineData({Family});
    for (auto _ : state) {
        h->NotifyChange(nullptr);
        benchmark::DoNotOptimize(h->HatchEntities().Count());
    }
    state.counters["entities"] = h->HatchEntities().Count();
}

THatchpatterndata Family(double Angle, double Spacing, std::vector<double> Dashes) {
    THatchpatterndata d;
    d.PatternLineAngle = Angle;
    d.PatternLineOffset = {-std::sin(Angle) * Spacing, std::cos(Angle) * Spacing};
    d.NumberOfDashLengthItems = static_cast<int16_t>(Dashes.size());
    d.DashLength = std::move(Dashes);
    return d;
}

// 45 degree solid lines 0.125 apart (about 113 lines).
void BM_Rebuild10x10HatchSolidLines(benchmark::State& state) {
    RebuildSquareHatch(state, Family(std::numbers::pi / 4, 0.125, {}));
}
BENCHMARK(BM_Rebuild10x10HatchSolidLines)->Unit(benchmark::kMicrosecond);

// 45 degree dashed lines (0.5 dash, 0.25 gap) 0.125 apart.
void BM_Rebuild10x10HatchDashedLines(benchmark::State& state) {
    RebuildSquareHatch(state, Family(std::numbers::pi / 4, 0.125, {0.5, -0.25}));
}
BENCHMARK(BM_Rebuild10x10HatchDashedLines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
