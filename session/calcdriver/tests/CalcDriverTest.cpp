// A run of the channel calculation library through the driver: the real library on a sample
// position, and stand-ins for every way a run can fail.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "CalcDriver.h"
#include "CalcTestPosition.h"
#include "Results.h"
#include "ScopedTempFolder.h"

namespace calc_driver_test {

namespace fs = std::filesystem;

namespace {

std::string FakeLibrary(const char* kind) {
    return std::string(ANKORADE_TEST_FAKE_PROFILON_DIR) + kind + "/libProfilon.so";
}

TCalcOutcome RunAndApply(TPosition& position, const std::string& library) {
    static std::mutex lock;
    TCalcJob job = PrepareCalcJob(position, kCalcAllResults, library);
    TCalcOutcome outcome = RunCalcJob(std::move(job), lock);
    ApplyCalcOutcome(position, outcome);
    return outcome;
}

// Clears the stand-in's answer settings however a test ends.
struct FakeAnswer {
    FakeAnswer(const char* code, bool garbage) {
        if (code) setenv("ANKORADE_FAKE_PROFILON_CODE", code, 1);
        if (garbage) setenv("ANKORADE_FAKE_PROFILON_GARBAGE", "1", 1);
    }
    ~FakeAnswer() {
        unsetenv("ANKORADE_FAKE_PROFILON_CODE");
        unsetenv("ANKORADE_FAKE_PROFILON_GARBAGE");
    }
};

TEST(CalcDriver, RealLibraryCalculatesTheSamplePosition) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    const TCalcOutcome outcome = RunAndApply(*fixture.position, ANKORADE_TEST_PROFILON);
    ASSERT_EQ(outcome.code, 0);
    ASSERT_EQ(fixture.position->Results().Count(), 1);
    const TResult& result = *fixture.position->Results().Items(0);
    // VC 38/17, end distance 25, typical spacing 250: ceil((3000 - 2 * 25) / 250) + 1 = 13
    EXPECT_EQ(result.Ankeranzahl(), 13);
    ASSERT_EQ(result.Laststellungslist().Count(), 1);
    const auto* lp = static_cast<const TLaststellungEU*>(result.Laststellungslist().Items(0));
    double sum = 0;
    for (int i = 0; i < lp->Ankerlasten().Count(); ++i) sum += lp->Ankerlasten().Items(i)->Nd();
    EXPECT_NEAR(sum, 10, 1e-9);  // equilibrium: the anchors carry the whole load
    EXPECT_GT(result.GetMaxAuslastung(bvCEN, true, 100), 0);
}

// The answer is taken whole: the position saved again gives the library's bytes back, so the
// results the overview and the reports read are exactly the calculated ones.
TEST(CalcDriver, TheAnswerIsTakenWhole) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    std::mutex lock;
    TCalcOutcome outcome =
        RunCalcJob(PrepareCalcJob(*fixture.position, kCalcAllResults, ANKORADE_TEST_PROFILON), lock);
    ASSERT_EQ(outcome.code, 0);
    const std::vector<uint8_t> answer(outcome.answer.Bytes().begin(), outcome.answer.Bytes().end());
    ASSERT_EQ(ApplyCalcOutcome(*fixture.position, outcome), 0);
    TMemoryStream again;
    ASSERT_TRUE(fixture.position->SaveToStream(again));
    EXPECT_EQ(std::vector<uint8_t>(again.Bytes().begin(), again.Bytes().end()), answer);
}

// The live position is only written when the answer is taken, so edits made while the worker
// runs cannot race with it; the answer then replaces them, as any calculation result does.
TEST(CalcDriver, WorkerNeverTouchesTheLivePosition) {
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    std::mutex lock;
    TCalcJob job = PrepareCalcJob(*fixture.position, kCalcAllResults, ANKORADE_TEST_PROFILON);
    std::thread worker([&] {
        TCalcOutcome outcome = RunCalcJob(std::move(job), lock);
        EXPECT_EQ(outcome.code, 0);
    });
    worker.join();
    EXPECT_EQ(fixture.position->Results().Items(0)->Laststellungslist().Count(), 0);
}

struct FailureCase {
    const char* name;
    std::string library;
    const char* fakeCode;  // null: none
    bool garbageAnswer;
    int32_t expectedCode;
    TCalcCodeOrigin expectedOrigin;
};

std::ostream& operator<<(std::ostream& os, const FailureCase& c) { return os << c.name; }

class CalcDriverFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(CalcDriverFailure, GivesTheCodeAndEmptiesTheResults) {
    const FailureCase& c = GetParam();
    FakeAnswer answer(c.fakeCode, c.garbageAnswer);
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    const TCalcOutcome outcome = RunAndApply(*fixture.position, c.library);
    EXPECT_EQ(outcome.code, c.expectedCode);
    EXPECT_EQ(outcome.origin, c.expectedOrigin);
    EXPECT_EQ(fixture.position->Results().Count(), 0);
    // what the user entered survives a failed run
    EXPECT_EQ(fixture.position->Channel().Laenge(), 3000);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, CalcDriverFailure,
    testing::Values(
        FailureCase{"library_missing", FakeLibrary("missing"), nullptr, false, 7, TCalcCodeOrigin::Driver},
        FailureCase{"relative_path_refused", "libProfilon.so", nullptr, false, 7, TCalcCodeOrigin::Driver},
        // a library without calc must not report the uncalculated results as calculated
        FailureCase{"no_calc_export", FakeLibrary("noexport"), nullptr, false, 7, TCalcCodeOrigin::Driver},
        // a cut library kills the process inside dlopen: it is refused before that
        FailureCase{"library_cut_short", FakeLibrary("cut"), nullptr, false, kCalcCodeLibraryDamaged,
                    TCalcCodeOrigin::Driver},
        // without its checksum a flipped library cannot be told from a whole one: never loaded
        FailureCase{"library_without_checksum", FakeLibrary("unchecked"), nullptr, false,
                    kCalcCodeLibraryUnchecked, TCalcCodeOrigin::Driver},
        FailureCase{"library_says_bracket_library_missing", FakeLibrary("ok"), "7", false, 7,
                    TCalcCodeOrigin::Library},
        FailureCase{"library_says_connect_catalogue_missing", FakeLibrary("ok"), "12", false, 12,
                    TCalcCodeOrigin::Library},
        FailureCase{"library_says_wait_failed", FakeLibrary("ok"), "-1", false, -1, TCalcCodeOrigin::Library},
        FailureCase{"success_with_unreadable_answer", FakeLibrary("ok"), "0", true, kCalcCodeCalculationError,
                    TCalcCodeOrigin::Driver}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalcDriver, EchoedAnswerKeepsThePosition) {
    FakeAnswer answer("0", false);
    TCalcTestPosition fixture(2500, 10, {kVC3817GUID});
    const TCalcOutcome outcome = RunAndApply(*fixture.position, FakeLibrary("ok"));
    EXPECT_EQ(outcome.code, 0);
    ASSERT_EQ(fixture.position->Results().Count(), 1);
    EXPECT_EQ(fixture.position->Results().Items(0)->RailGUID(), kVC3817GUID);
    EXPECT_EQ(fixture.position->Channel().Laenge(), 2500);
}

// Runs started together reach the library one at a time.
TEST(CalcDriver, LockKeepsRunsApart) {
    FakeAnswer answer("0", false);
    // Held open so the stand-in's counters live through all runs.
    void* fake = dlopen(FakeLibrary("ok").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(fake, nullptr);
    auto mostInside = reinterpret_cast<int32_t (*)()>(dlsym(fake, "ankorade_fake_profilon_most_inside"));
    ASSERT_NE(mostInside, nullptr);

    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    std::mutex lock;
    std::vector<std::thread> workers;
    for (int i = 0; i < 6; ++i) {
        TCalcJob job = PrepareCalcJob(*fixture.position, kCalcAllResults, FakeLibrary("ok"));
        workers.emplace_back(
            [&lock, job = std::move(job)]() mutable { EXPECT_EQ(RunCalcJob(std::move(job), lock).code, 0); });
    }
    for (std::thread& w : workers) w.join();
    EXPECT_EQ(mostInside(), 1);
    dlclose(fake);
}

// The program loads the calculation library at its first run and calculates every later run with
// it: loading it per run unloaded it afterwards and left its memory behind each time. The second
// run here finds no file on the disk, and still calculates with the library the first one loaded.
TEST(CalcDriver, LoadsTheLibraryOnceAndKeepsItForEveryRun) {
    FakeAnswer answer("0", false);
    const TScopedTempFolder folder("calc-driver-kept");
    const fs::path library = folder / "libProfilon.so";
    for (const fs::path& file : {fs::path(FakeLibrary("ok")), fs::path(FakeLibrary("ok") + ".sha256")})
        fs::copy_file(file, folder / file.filename().string());
    TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
    ASSERT_EQ(RunAndApply(*fixture.position, library.string()).code, 0);

    fs::remove(library);
    fs::remove(library.string() + ".sha256");
    EXPECT_EQ(RunAndApply(*fixture.position, library.string()).code, 0);
    ASSERT_EQ(fixture.position->Results().Count(), 1);
}

}  // namespace

namespace {

// Both US rule sets go through the same hand-over; the library picks the rules by the position's
// design method.
TEST(CalcDriver, RealLibraryCalculatesBothUsModes) {
    for (TProductMode mode : {pmUSA_imperial, pmUSA_metric}) {
        TCalcTestPosition fixture(3000, 10, {kVC3817GUID});
        fixture.position->Einstellungen().SetBemessungsverfahren(mode);
        const TCalcOutcome outcome = RunAndApply(*fixture.position, ANKORADE_TEST_PROFILON);
        ASSERT_EQ(outcome.code, 0) << "mode " << int(mode);
        ASSERT_EQ(fixture.position->Results().Count(), 1);
        const TResult& result = *fixture.position->Results().Items(0);
        EXPECT_EQ(result.ErrorValue(), 0);
        ASSERT_EQ(result.Laststellungslist().Count(), 1);
        EXPECT_NE(dynamic_cast<const TLaststellungUS*>(result.Laststellungslist().Items(0)), nullptr);
        EXPECT_GT(result.GetMaxAuslastung(bvCEN, true, 100), 0);
    }
}

}  // namespace

}  // namespace calc_driver_test
