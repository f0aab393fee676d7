// What the engineer waits for around the project files, in the session as the window drives it:
//   BM_SaveProject/N:            a project of N calculated positions written, with every digest
//                                the writer stamps (inputs, printed values, each printed value);
//   BM_OpenProject/N:            the same file opened and checked;
//   BM_ConfirmedOptions/N:       the options' OK that changed nothing: every position's inputs
//                                taken before the dialog and compared after it;
//   BM_LoadRecentFiles/Bytes:    the list of files opened last read at start: one of ten entries,
//                                and a sparse one of 200 MB (read whole, it cost seconds).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "DesignSession.h"
#include "RecentFiles.h"
#include "ScopedTempFolder.h"

namespace {

// N positions, each with one calculated result and a header as the engineer fills it.
void WriteProject(const std::filesystem::path& file, int positions) {
    TProject project;
    project.SetBauvorhaben("Hall 4");
    project.SetBearbeiter("J. Smit");
    project.SetBauteil("Wall W2");
    for (int i = 0; i < positions; ++i) {
        TPosition* position = project.Positions().NewPosition();
        position->SetNumber("P " + std::to_string(i + 1));
        position->SetAnzahl(2);
        static_cast<TLoadSingle*>(position->Loads().LoadList())->Load()->SetNdesign(10);
        TResult* result = position->Results().NewResult();
        result->SetRailGUID(position->Channel().Typ());
        result->Laststellungslist().NewLaststellungEU();
    }
    project.SaveToFile(file.string());
}

struct TBenchFolder {
    TScopedTempFolder dir{"ankorade-project-files-bench"};
    TBenchFolder() {
        ::setenv("ANKORADE_USER_OPTIONS", (dir / "user.json").c_str(), 1);
        ::setenv("ANKORADE_MACHINE_OPTIONS", (dir / "machine.json").c_str(), 1);
    }
};

void BM_SaveProject(benchmark::State& state) {
    const TBenchFolder folder;
    const std::filesystem::path file = folder.dir / "bench.wqx";
    WriteProject(file, static_cast<int>(state.range(0)));
    TProject project;
    project.LoadFromFile(file.string());
    for (auto _ : state) benchmark::DoNotOptimize(project.SaveToFile(file.string()));
}
BENCHMARK(BM_SaveProject)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_OpenProject(benchmark::State& state) {
    const TBenchFolder folder;
    const std::filesystem::path file = folder.dir / "bench.wqx";
    WriteProject(file, static_cast<int>(state.range(0)));
    TDesignSession session;
    TUniListFailureInfo failure;
    for (auto _ : state) benchmark::DoNotOptimize(session.Open(file.string(), failure));
}
BENCHMARK(BM_OpenProject)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_ConfirmedOptions(benchmark::State& state) {
    const TBenchFolder folder;
    const std::filesystem::path file = folder.dir / "bench.wqx";
    WriteProject(file, static_cast<int>(state.range(0)));
    TDesignSession session;
    TUniListFailureInfo failure;
    session.Open(file.string(), failure);
    for (auto _ : state) {
        const TDesignSession::TInputsOfPositions before = session.InputsOfPositions();
        benchmark::DoNotOptimize(session.TakeConfirmedOptions(before, false));
    }
}
BENCHMARK(BM_ConfirmedOptions)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_LoadRecentFiles(benchmark::State& state) {
    const TBenchFolder folder;
    const std::filesystem::path file = folder.dir / "Praxor.json";
    std::vector<std::string> entries;
    for (int i = 0; i < 10; ++i) {
        entries.push_back((folder.dir / ("hall " + std::to_string(i) + ".wqx")).string());
        std::ofstream(entries.back()) << "x";
    }
    std::ofstream(file) << TRecentFiles::Serialize(entries);
    const auto bytes = static_cast<std::uintmax_t>(state.range(0));
    if (bytes > std::filesystem::file_size(file)) std::filesystem::resize_file(file, bytes);
    TRecentFiles list;
    for (auto _ : state) {
        list.Load(file);
        benchmark::DoNotOptimize(list.Entries().size());
    }
}
BENCHMARK(BM_LoadRecentFiles)->Arg(0)->Arg(200 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
