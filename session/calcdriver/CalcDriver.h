#pragma once
// One run of the channel calculation library, split by thread:
//
//   UI thread:     PrepareCalcJob  - the position is written into a byte buffer
//   worker thread: RunCalcJob      - the library calculates on that buffer, under the lock
//   UI thread:     ApplyCalcOutcome - the answer replaces the position's contents
//
// The worker never sees the live position, so whatever the window does meanwhile cannot race
// with the library; the answer is only taken when the run succeeded and the bytes load.

#include <cstdint>
#include <mutex>
#include <string>

#include "MemoryStream.h"

class TDBRailsList;
class TPosition;

// The result index that asks for every candidate channel.
inline constexpr int32_t kCalcAllResults = -1;

// Codes the driver sets itself; every other code is the library's own.
inline constexpr int32_t kCalcCodeLibraryNotLoaded = 7;   // missing, unloadable or without calc
inline constexpr int32_t kCalcCodeCalculationError = 16;  // position not written, or answer not loadable
// The library file is cut short or no library for this machine; it is not loaded at all, since
// loading a cut file kills the process.
inline constexpr int32_t kCalcCodeLibraryDamaged = 30;
// The library file has no checksum file beside it, so its bytes cannot be checked; it is not loaded.
inline constexpr int32_t kCalcCodeLibraryUnchecked = 32;

// The user stopped waiting for the run (nothing of its answer is taken).
inline constexpr int32_t kCalcCodeCancelled = -2;

// Where the outcome's code came from, so that the library's own code 7 (its bracket library)
// and the driver's 7 (the channel library itself) can be told apart in the message.
enum class TCalcCodeOrigin { Library, Driver };

struct TCalcJob {
    std::string libraryPath;  // absolute
    int32_t index = kCalcAllResults;
    TMemoryStream stream;   // the position on the way in, the library's answer on the way out
    bool prepared = false;  // false when the position could not be written
};

struct TCalcOutcome {
    int32_t code = 0;
    TCalcCodeOrigin origin = TCalcCodeOrigin::Library;
    int32_t index = kCalcAllResults;
    TMemoryStream answer;
};

// The channel calculation library of this installation: GetDLLDir() + "libProfilon.so".
std::string ProfilonLibraryPath();

// UI thread, before a run. Writes every result's edge distances from the member and the result's
// channel (its overhang counts for c2), whatever happened before: a failed run empties the result
// list and a list built afresh holds none, and the library refuses a result without them. A value
// already up to date is not written again. Results whose channel is not in the catalogue are left
// alone (the library answers them with its own code).
void StoreResultEdgeDistances(TPosition& position, const TDBRailsList& rails);

// UI thread. The position itself is not changed.
TCalcJob PrepareCalcJob(const TPosition& position, int32_t index, std::string libraryPath);

// Worker thread. Loads the library by its absolute path (never through the search path) at the
// first run and keeps it for the later ones, and calls calc on the job's bytes while holding
// `lock`. A relative path,
// a library that does not load and one without the calc export give code 7, a damaged library
// file code 30, one without its checksum file code 32 (all with origin Driver).
TCalcOutcome RunCalcJob(TCalcJob job, std::mutex& lock);

// UI thread. On code 0 the answer replaces the position's contents; an answer that does not load
// gives code 16 (origin Driver) and replaces nothing. On every failure the position's result
// list is emptied: results of an earlier run must not pass for this run's.
// Returns the final code (also stored in the outcome).
int32_t ApplyCalcOutcome(TPosition& position, TCalcOutcome& outcome);
