// Speed of the channel calculation: a whole calc over every candidate channel of the sample
// catalogue, and one European load position on its own.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "../tests/ChannelTestSupport.h"
#include "HandoverStream.h"
#include "InputLimits.h"
#include "LoadDistribution.h"
#include "LoadPositions.h"
#include "ObjectPool.h"
#include "ProfilonExport.h"
#include "VerificationChainEU.h"
#include "VerificationChainUS.h"
#include "Workers.h"

namespace {

constexpr double kLength = 3000;
constexpr int kLoads = 3;
constexpr double kLoadSpacing = 200;

// A 3000 mm user-length channel with three regular loads, one result per catalogue channel.
struct CandidatePosition {
    TTestPosition fixture{kLength, 5, {}};
    double loadPositions = 0;      // per calc
    double anchorEvaluations = 0;  // load positions × anchors, per calc
    CandidatePosition() {
        TPosition& p = *fixture.position;
        p.Loads().SetLoadType(ltRegular);
        auto* regular = static_cast<TLoadRegular*>(p.Loads().LoadList());
        regular->SetNumberOfLoads(kLoads);
        regular->SetDistanceLoads(kLoadSpacing);
        regular->Load()->SetNdesign(5);
        TDBRailsList rails;
        rails.LoadExisting(TestDataDir() + kRailsFileName);
        for (const auto& rail : rails.Objects()) {
            p.Results().NewResult()->SetRailGUID(rail->GUID());
            const double a = rail->EU()->Schienenueberstand();
            const double n = std::ceil((kLength - 2 * a) / rail->EU()->stypical()) + 1;
            const double positions =
                static_cast<double>(SweepStarts(a, kLength - a - (kLoads - 1) * kLoadSpacing, 5).size());
            loadPositions += positions;
            anchorEvaluations += positions * n;
        }
    }
};

void BM_CalcAllCandidates(benchmark::State& state) {
    static CandidatePosition position;
    const TMemoryStream source = position.fixture.Stream();
    TCalcSettings settings;
    settings.dataDir = TestDataDir();
    settings.dllDir = "/nonexistent/";
    settings.utilisationLimit = 100;
    settings.workerCount = state.range(0) == 0 ? WorkerCount() : static_cast<int>(state.range(0));
    for (auto _ : state) {
        TMemoryStream s(source.Bytes());
        THandoverBinding binding(s);
        if (CalcHandoverBuffer(binding.Buffer(), -1, settings) != 0) state.SkipWithError("calc failed");
    }
    state.counters["workers"] = settings.workerCount;
    state.counters["load_positions_per_s"] =
        benchmark::Counter(position.loadPositions * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["anchor_evaluations_per_s"] =
        benchmark::Counter(position.anchorEvaluations * state.iterations(), benchmark::Counter::kIsRate);
}
// 1 worker, 2 workers and all logical processors (0).
BENCHMARK(BM_CalcAllCandidates)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// One load position (distribution and the whole chain) of a 13-anchor channel on one core, on
// the records of the previous one and set back as a worker of the sweep sets them back
// (TCalcCEN::CalculateLoadPositions): PlaceGroup for the design loads, the distribution for the
// anchors, the load position's own checks by hand; like a worker, it wants outcomes only.
void BM_OneLoadPosition(benchmark::State& state) {
    TChannelInputs in = ReferenceInputs();
    SpreadAnchors(in, 3000, 13);
    in.li = InfluenceLength(pmEurope, 0.873, in.spacing);
    TLoadGroup group;
    for (int k = 0; k < kLoads; ++k) {
        TGroupLoad g;
        g.offset = k * kLoadSpacing;
        g.Nd = 5;
        group.loads.push_back(g);
    }
    TLoadPositionEU lp;
    lp.outcomesOnly = true;
    double x = 400;
    for (auto _ : state) {
        PlaceGroup(group, x, lp.designLoads);
        lp.Dynamic = {};
        lp.BetonDruckSpannung = {};
        lp.lb_Zug = lp.lb_Quer = 0;
        CalculateLoadPositionEU(in, lp);
        benchmark::DoNotOptimize(lp.anchors.data());
        x = x >= 2000 ? 400 : x + 5;
    }
    state.counters["ns_per_anchor"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * in.anchorCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OneLoadPosition);

// The US twin of BM_OneLoadPosition: a 13-anchor imperial channel (10 ft, 11 in spacing) with
// three loads of 1000 lb and a seismic part, set back as TCalcUS::CalculateLoadPositions' workers
// set their records back (PlaceGroupUS, the anchorage lengths by hand).
void BM_OneLoadPositionUS(benchmark::State& state) {
    TUSInputs in = BasicInputsUS();
    TChannelInputs& b = in.base;
    SpreadAnchors(b, 120, 13);
    b.li = InfluenceLength(pmUSA_imperial, 2.1, b.spacing);
    TLoadGroup group;
    for (int k = 0; k < kLoads; ++k) {
        TGroupLoad g;
        g.offset = k * 8.0;
        g.Nd = 1000;
        g.Vyd = 300;
        g.Nue = 150;
        g.Vuey = 50;
        group.loads.push_back(g);
    }
    TLoadPositionUS lp;
    double x = 16;
    for (auto _ : state) {
        PlaceGroupUS(group, x, lp.designLoads);
        lp.lb_Zug = lp.lb_Quer = 0;
        CalculateLoadPositionUS(in, lp);
        benchmark::DoNotOptimize(lp.anchors.data());
        x = x >= 80 ? 16 : x + 0.2;
    }
    state.counters["ns_per_anchor"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * b.anchorCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OneLoadPositionUS);

// A whole calc at the bounds of what the calculation accepts: one 20 m channel with the given
// anchors (user count) and a cluster of free loads 1 mm apart, which the sweep moves over the
// whole channel (about 4,000 load positions). On two workers, as the fuzzer calculates.
void BM_CalcAtTheBounds(benchmark::State& state) {
    const int anchors = static_cast<int>(state.range(0));
    const int loads = static_cast<int>(state.range(1));
    TTestPosition fixture(kMaxLengthMM, 1, {kTestRailGUID});
    TPosition& p = *fixture.position;
    p.Channel().SetUserAnkeranzahl(true);
    p.Channel().SetAnkeranzahl(anchors);
    p.Loads().SetLoadType(ltnonregular);
    auto* free = static_cast<TLoadNonRegular*>(p.Loads().LoadList());
    for (int k = 0; k < loads; ++k) {
        TLoad* load = k == 0 ? free->GetLoad(0) : free->NewLoad();
        load->Setx(100 + k);
        load->SetNdesign(1);
    }
    const TMemoryStream source = fixture.Stream();
    TCalcSettings settings;
    settings.dataDir = TestDataDir();
    settings.dllDir = "/nonexistent/";
    settings.utilisationLimit = 100;
    settings.workerCount = 2;
    for (auto _ : state) {
        TMemoryStream s(source.Bytes());
        THandoverBinding binding(s);
        if (CalcHandoverBuffer(binding.Buffer(), -1, settings) != 0) state.SkipWithError("calc failed");
    }
    const double positions = static_cast<double>(SweepStarts(25, kMaxLengthMM - 25 - (loads - 1), 5).size());
    state.counters["load_positions"] = positions;
    state.counters["ns_per_anchor_and_load"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * positions * anchors * loads,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CalcAtTheBounds)
    ->Args({kMaxAnchors, 1})
    ->Args({kMaxAnchors, 10})
    ->Args({81, 100})
    ->Args({kMaxAnchors, kMaxLoads})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The fixed positions of the answer tests (tests/reference/): a 300 mm European channel with
// every catalogue channel as a candidate, the 6 m channel with one load (every candidate), the
// 6 m channel with 1000 loads (one candidate), the same in US imperial units. Argument: workers
// (0: WorkerCount(), which follows the process's CPU set).
void ReferencePosition(benchmark::State& state, const char* name) {
    std::ifstream in(std::string(ANKORADE_BENCH_REFERENCE_DIR) + name + ".stream", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    TCalcSettings settings;
    settings.dataDir = TestDataDir();
    settings.dllDir = "/nonexistent/";
    settings.utilisationLimit = 100;
    settings.workerCount = state.range(0) == 0 ? WorkerCount() : static_cast<int>(state.range(0));
    for (auto _ : state) {
        TMemoryStream s(bytes);
        THandoverBinding binding(s);
        if (CalcHandoverBuffer(binding.Buffer(), -1, settings) != 0) state.SkipWithError("calc failed");
    }
    state.counters["workers"] = settings.workerCount;
}
BENCHMARK_CAPTURE(ReferencePosition, eu_short_1, "eu_short_1")
    ->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ReferencePosition, eu_long_1, "eu_long_1")
    ->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ReferencePosition, us_imperial_long_1, "us_imperial_long_1")
    ->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ReferencePosition, eu_long_10_stirrups, "eu_long_10_stirrups")
    ->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ReferencePosition, eu_long_1000, "eu_long_1000")
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// A host that calls from threads of its own, each living for every call of the run (the 6 m
// channel with one load, every candidate, two workers per call): the time per call, and what
// the object pool holds at the end (pool_MB, the same after a longer run: --benchmark_min_time)
// and the process's high-water mark (peak_rss_MB, meaningful when run on its own).
void BM_HostThreads(benchmark::State& state) {
    static const std::vector<uint8_t> bytes = [] {
        std::ifstream in(std::string(ANKORADE_BENCH_REFERENCE_DIR) + "eu_long_1.stream", std::ios::binary);
        return std::vector<uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }();
    TCalcSettings settings;
    settings.dataDir = TestDataDir();
    settings.dllDir = "/nonexistent/";
    settings.utilisationLimit = 100;
    settings.workerCount = 2;
    for (auto _ : state) {
        TMemoryStream s(bytes);
        THandoverBinding binding(s);
        if (CalcHandoverBuffer(binding.Buffer(), -1, settings) != 0) state.SkipWithError("calc failed");
    }
    if (state.thread_index() == 0) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["pool_MB"] = static_cast<double>(PoolBytesFromSystem()) / (1 << 20);
        state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
}
BENCHMARK(BM_HostThreads)->Threads(1)->Threads(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The heavy cases of a long channel: 1000 free loads on a 6 m European channel, 5 mm apart
// (spread over most of the channel) with every catalogue channel as a candidate (as the main
// window's selection gives them), or 0.1 mm apart (all within 100 mm, so that one span carries
// every load at every load position) on one channel.
TMemoryStream ThousandLoads(double spacing, bool everyCandidate) {
    TTestPosition fixture(6000, 10, {});
    TPosition& p = *fixture.position;
    p.Loads().SetLoadType(ltnonregular);
    auto* free = static_cast<TLoadNonRegular*>(p.Loads().LoadList());
    for (int k = 0; k < 1000; ++k) {
        TLoad* load = k == 0 ? free->GetLoad(0) : free->NewLoad();
        load->Setx(200 + spacing * k);
        load->SetNdesign(10.0 / 200 * (1 + k % 7));
        load->SetVydesign(10.0 / 400 * (k % 3));
    }
    TDBRailsList rails;
    rails.LoadExisting(TestDataDir() + kRailsFileName);
    for (const auto& rail : rails.Objects()) {
        if (!everyCandidate && rail->GUID() != kTestRailGUID) continue;
        TResult* r = p.Results().NewResult();
        r->SetRailGUID(rail->GUID());
        r->SetScrewGUID(kTestScrewGUID);
    }
    return fixture.Stream();
}

// Argument: workers (0: WorkerCount()). peak_rss_MB is the process's high-water mark, so it
// means what it says only when the benchmark runs on its own (--benchmark_filter=...).
void CalcThousandLoads(benchmark::State& state, const TMemoryStream& source) {
    TCalcSettings settings;
    settings.dataDir = TestDataDir();
    settings.dllDir = "/nonexistent/";
    settings.utilisationLimit = 100;
    settings.workerCount = state.range(0) == 0 ? WorkerCount() : static_cast<int>(state.range(0));
    for (auto _ : state) {
        TMemoryStream s(source.Bytes());
        THandoverBinding binding(s);
        if (CalcHandoverBuffer(binding.Buffer(), -1, settings) != 0) state.SkipWithError("calc failed");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["workers"] = settings.workerCount;
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_Calc1000Loads(benchmark::State& state) {
    static const TMemoryStream source = ThousandLoads(5, true);
    CalcThousandLoads(state, source);
}
BENCHMARK(BM_Calc1000Loads)->Arg(1)->Arg(2)->Arg(0)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Calc1000LoadsConcentrated(benchmark::State& state) {
    static const TMemoryStream source = ThousandLoads(0.1, false);
    CalcThousandLoads(state, source);
}
BENCHMARK(BM_Calc1000LoadsConcentrated)
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
