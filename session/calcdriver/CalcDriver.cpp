#include "CalcDriver.h"

#include <dlfcn.h>

#include <utility>

#include "CalcHandover.h"
#include "CommonFolders.h"
#include "HandoverStream.h"
#include "ModuleFile.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"
#include "UniversalObject.h"

namespace {

// The calculation library, loaded at the first run and kept: it stays loaded once loaded (its
// catalogues, worker threads and memory serve every later run), so letting go of it after each
// run would only cost the checks of its file.
class TCalcLibrary {
  public:
    explicit TCalcLibrary(const std::string& path) : handle_(KeptModule(path, &state_)) {}

    // Damaged: the file is cut short, no library for this machine or not the bytes of its checksum
    // (it was never handed to dlopen).
    bool Damaged() const { return state_ == TModuleFileState::Damaged; }
    bool Unchecked() const { return state_ == TModuleFileState::Unchecked; }
    AnkProfilonCalcFn CalcExport() const {
        return handle_ ? reinterpret_cast<AnkProfilonCalcFn>(dlsym(handle_, ANK_CALC_EXPORT_NAME)) : nullptr;
    }

  private:
    TModuleFileState state_ = TModuleFileState::Missing;
    void* handle_;
};

TCalcOutcome DriverFailure(int32_t code, int32_t index) {
    TCalcOutcome outcome;
    outcome.code = code;
    outcome.origin = TCalcCodeOrigin::Driver;
    outcome.index = index;
    return outcome;
}

}  // namespace

void StoreResultEdgeDistances(TPosition& position, const TDBRailsList& rails) {
    TResultList& results = position.Results();
    for (int i = 0; i < results.Count(); ++i) {
        TResult* result = results.Items(i);
        const TDBRail* rail = result ? rails.GetRailByGUID(result->RailGUID()) : nullptr;
        if (!rail) continue;
        // The pre-calculation owns the formula; only what differs is written.
        TUniversalObject scratchNode{1, 0, 0, 0, 0, "Result", nullptr};
        // The scratch result reads its product mode through the real result's parent.
        TResult scratch;
        scratch.SetParent(result->Parent());
        scratch.Initialize(&scratchNode);
        TPreCalculation::SetRandabstaende(rail, position, scratch);
        if (result->C1_1() != scratch.C1_1()) result->SetC1_1(scratch.C1_1());
        if (result->C1_2() != scratch.C1_2()) result->SetC1_2(scratch.C1_2());
        if (result->C2_1() != scratch.C2_1()) result->SetC2_1(scratch.C2_1());
        if (result->C2_2() != scratch.C2_2()) result->SetC2_2(scratch.C2_2());
    }
}

std::string ProfilonLibraryPath() { return GetDLLDir() + "libProfilon.so"; }

TCalcJob PrepareCalcJob(const TPosition& position, int32_t index, std::string libraryPath) {
    TCalcJob job;
    job.libraryPath = std::move(libraryPath);
    job.index = index;
    job.prepared = position.SaveToStream(job.stream);
    job.stream.SetPosition(0);
    return job;
}

TCalcOutcome RunCalcJob(TCalcJob job, std::mutex& lock) {
    if (!job.prepared) return DriverFailure(kCalcCodeCalculationError, job.index);
    if (job.libraryPath.empty() || job.libraryPath.front() != '/')
        return DriverFailure(kCalcCodeLibraryNotLoaded, job.index);
    const TCalcLibrary library(job.libraryPath);
    if (library.Damaged()) return DriverFailure(kCalcCodeLibraryDamaged, job.index);
    if (library.Unchecked()) return DriverFailure(kCalcCodeLibraryUnchecked, job.index);
    const AnkProfilonCalcFn calc = library.CalcExport();
    // Without the export nothing is calculated, and a 0 would pass the old results as new.
    if (!calc) return DriverFailure(kCalcCodeLibraryNotLoaded, job.index);

    TCalcOutcome outcome;
    outcome.index = job.index;
    {
        std::lock_guard<std::mutex> guard(lock);
        THandoverBinding binding(job.stream);
        outcome.code = calc(binding.Buffer(), job.index);
        binding.SyncStreamFromBuffer();
    }
    outcome.answer = std::move(job.stream);
    return outcome;
}

int32_t ApplyCalcOutcome(TPosition& position, TCalcOutcome& outcome) {
    if (outcome.code == ANK_PROFILON_OK) {
        // The position reads the answer into a list of its own and is replaced only when all of it
        // loaded, so a stream that fails halfway leaves it as it was (no trial load is needed).
        outcome.answer.SetPosition(0);
        if (position.LoadFromStream(outcome.answer)) return outcome.code;
        outcome.code = kCalcCodeCalculationError;
        outcome.origin = TCalcCodeOrigin::Driver;
    }
    position.Results().Clear();
    return outcome.code;
}
