// Saving and opening a project as the engineer does, with the digests saving stamps and opening
// checks (InputDigest.h, PrintedValuesDigest.h): a project of 100 positions, each with a name and a
// quantity, its header filled in. The printed values' digests alone are measured apart.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "InputDigest.h"
#include "PraxorParameter.h"
#include "PrintedValuesDigest.h"

namespace {

constexpr int kPositions = 100;

void FillProject(TProject& project) {
    project.SetBauvorhaben("Hall 4, north wing");
    project.SetProjektNummer("2026-117");
    project.SetAnschrift("Harbour Road 12\nPort Town");
    project.SetBearbeiter("J. Smit");
    project.SetBauteil("Wall W2");
    for (int i = 0; i < kPositions; ++i) {
        TPosition& position = *project.Positions().NewPosition();
        position.SetNumber("P " + std::to_string(i + 1));
        position.SetAnzahl(1 + i % 7);
    }
}

// A folder of the run's own, removed when the program ends.
class TBenchFolder {
  public:
    TBenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ankorade-project-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TBenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File() const { return (path_ / "project.wqx").string(); }

  private:
    std::filesystem::path path_;
};

const TBenchFolder& Folder() {
    static const TBenchFolder folder;
    return folder;
}

void BM_SaveProject(benchmark::State& state) {
    TProject project;
    FillProject(project);
    for (auto _ : state) benchmark::DoNotOptimize(project.SaveToFile(Folder().File()));
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

// What opening reads and checks before the session takes the project.
void BM_OpenAndCheckProject(benchmark::State& state) {
    TProject saved;
    FillProject(saved);
    if (!saved.SaveToFile(Folder().File())) state.SkipWithError("not saved");
    for (auto _ : state) {
        TProject read;
        benchmark::DoNotOptimize(read.LoadFromFile(Folder().File()));
        benchmark::DoNotOptimize(CheckPrintedValues(read));
        for (int i = 0; i < read.Positions().Count(); ++i)
            benchmark::DoNotOptimize(CheckResultsAgainstInputs(*read.Positions().Position(i)));
    }
}
BENCHMARK(BM_OpenAndCheckProject)->Unit(benchmark::kMillisecond);

void BM_PrintedValuesDigests(benchmark::State& state) {
    TProject project;
    FillProject(project);
    for (auto _ : state) {
        StampPrintedValuesDigests(project);
        benchmark::DoNotOptimize(CheckPrintedValues(project));
        DropPrintedValuesDigests(project);
    }
}
BENCHMARK(BM_PrintedValuesDigests)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
