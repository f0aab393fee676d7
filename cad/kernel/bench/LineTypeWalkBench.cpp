// Line-type expansion over a 1,000-segment outline at the scales the design graphics uses.
#include <benchmark/benchmark.h>

#include <cmath>

#include "LineTypeWalk.h"

namespace {

struct TCountingSink : TLineTypeSink {
    // Counting instead of storing keeps the cost of keeping pieces out of the measured time.
    size_t Count = 0;
    void Dash(const TPoint3D&, const TPoint3D&) override { ++Count; }
    void Dot(const TPoint3D&) override { ++Count; }
    void GapText(int, const TPoint3D&, const TPoint3D&) override { ++Count; }
};

// A zigzag of 1,000 segments of length about 1.
TPointList Outline() {
    TPointList P;
    // Each step is 0.8 across and 0.6 up or down, so a segment is sqrt(0.64 + 0.36) = 1 long;
    // 1,001 points give 1,000 segments.
    for (int i = 0; i <= 1000; ++i) P.push_back({0.8 * i, (i % 2) * 0.6, 0.0});
    return P;
}

void BM_LineTypeExpansion1000Segments(benchmark::State& State) {
    const TPointList P = Outline();
    TLineTypePattern Pattern;
    Pattern.Lengths = {5.0, -5.0, 0.0, -5.0};  // dash-dotted
    Pattern.PatternLength = 15.0;
    // The argument is in hundredths: 3 gives scale 0.03 and a repeat of 15 * 0.03 = 0.45, while 10
    // gives a repeat of 1.5.
    Pattern.Scale = static_cast<double>(State.range(0)) / 100.0;
    size_t Pieces = 0;
    for (auto _ : State) {
        // A fresh sink per iteration makes the reported count that of one walk.
        TCountingSink Sink;
        ExpandLineType(P, TLineTypeOutline::Polyline, Pattern, false, {}, Sink);
        Pieces = Sink.Count;
        benchmark::DoNotOptimize(Pieces);
    }
    State.counters["pieces"] = static_cast<double>(Pieces);
}
BENCHMARK(BM_LineTypeExpansion1000Segments)->Arg(3)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
