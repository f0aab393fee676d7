// The Calculate command's run over every candidate channel, which the engineer waits for: a position
// of 3 m under 10 kN tension and 3 kN shear towards an edge 100 mm away (a handful of plausible
// candidates), through the calculation library as the program runs it, on this thread.
//   BM_CalculateEveryChannel/1: each candidate with the bolt the bolt choice offers for it, as the
//                               session's Calculate does (the offer included);
//   BM_CalculateEveryChannel/0: the same run with no bolt on any candidate, as it ran before the
//                               bolts took part;
//   BM_OfferBolts:              choosing the offered bolts alone;
//   BM_CheckCandidates:         the plausibility checks of every candidate, which every edit runs
//                               (among them the search for a bolt that suits the channel).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <mutex>
#include <string>

#include "BoltChoice.h"
#include "CalcRun.h"
#include "CalcSequence.h"
#include "CommonFolders.h"
#include "DesignSession.h"
#include "ScopedTempFolder.h"

namespace {

constexpr const char* kVC3817GUID = "{83B21312-1B3E-407C-A61C-C3964840D82C}";

// A session whose current position is the edge position, its candidates built and checked.
struct TEdgeSession {
    TScopedTempFolder dir{"ankorade-calculate-bench"};
    TDesignSession session;

    TEdgeSession() {
        ::setenv("ANKORADE_USER_OPTIONS", (dir / "user.json").c_str(), 1);
        ::setenv("ANKORADE_MACHINE_OPTIONS", (dir / "machine.json").c_str(), 1);
        session.LoadCatalogues(GetDataDir());
        session.CreateProject("bench", 2057);
        session.Apply({ciBemessungslasten, [](TPosition& p) {
                           p.Einstellungen().SetBemessungsverfahren(pmEurope);
                           p.Channel().SetChannelLength(clUser);
                           p.Channel().SetLaenge(3000);
                           p.Channel().SetTyp(kVC3817GUID);
                           p.Loads().SetLoadType(ltSingle);
                           p.Loads().SetBemessungslasten(true);
                           TLoad* load = static_cast<TLoadSingle*>(p.Loads().LoadList())->Load();
                           load->SetNdesign(10);
                           load->SetVydesign(3);
                           p.Geometry().SetBetondicke(300);
                           p.Geometry().SetHasC1_1(true);
                           p.Geometry().SetC1_1Schiene(100);
                       }});
    }
    TOverviewCatalogues Catalogues() const {
        return {session.RailsList(), session.RailsLengthList(), session.ScrewList(), session.ScrewConnectionList()};
    }
};

void BM_CalculateEveryChannel(benchmark::State& state) {
    const bool withBolts = state.range(0) != 0;
    TEdgeSession edge;
    TDesignSession& session = edge.session;
    std::mutex lock;
    const std::string library = ANKORADE_BENCH_PROFILON;
    for (auto _ : state) {
        state.PauseTiming();
        session.BuildResultList();
        session.CheckPlausibility();
        state.ResumeTiming();
        if (withBolts) {
            benchmark::DoNotOptimize(session.Calculate(library, lock, 100));
        } else {
            TPosition& position = *session.CurrentPosition();
            TResultList& results = position.Results();
            for (int i = 0; i < results.Count(); ++i) results.Items(i)->SetScrewGUID("");
            TCalcRunHere here(library, lock);
            benchmark::DoNotOptimize(
                StartCalculationRun(here, position, session.RailsList(), kCalcAllResults, session));
        }
    }
}
BENCHMARK(BM_CalculateEveryChannel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OfferBolts(benchmark::State& state) {
    TEdgeSession edge;
    TPosition& position = *edge.session.CurrentPosition();
    const TOverviewCatalogues catalogues = edge.Catalogues();
    for (auto _ : state) OfferBolts(position, catalogues, false, false);
    state.counters["candidates"] = position.Results().Count();
}
BENCHMARK(BM_OfferBolts)->Unit(benchmark::kMillisecond);

void BM_CheckCandidates(benchmark::State& state) {
    TEdgeSession edge;
    TPosition& position = *edge.session.CurrentPosition();
    // The messages stay from one run to the next: a code raised again is found and left as it is.
    for (auto _ : state) edge.session.CheckPlausibility();
    state.counters["candidates"] = position.Results().Count();
}
BENCHMARK(BM_CheckCandidates)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
