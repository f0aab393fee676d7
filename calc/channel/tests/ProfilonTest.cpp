// The library as the program uses it: a position handed over in a stream, the codes, and the
// results that come back.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "CalcHandover.h"
#include "ChannelTestSupport.h"
#include "HandoverStream.h"
#include "LaterChecksEU.h"
#include "ProfilonExport.h"
#include "ScopedTempFolder.h"

namespace profilon_test {

namespace fs = std::filesystem;

namespace {

TCalcSettings WorkerSettings(int workers = 2) {
    TCalcSettings s;
    s.dataDir = TestDataDir();
    s.workerCount = workers;
    s.utilisationLimit = 100;
    s.dllDir = std::string(ANKORADE_TEST_FAKE_KONSOLIX_DIR) + "missing/";
    return s;
}

// Calls the in-process entry on the stream's bytes; the stream takes the answer.
int32_t CalcStream(TMemoryStream& stream, int32_t index, const TCalcSettings& settings) {
    THandoverBinding binding(stream);
    const int32_t code = CalcHandoverBuffer(binding.Buffer(), index, settings);
    binding.SyncStreamFromBuffer();
    return code;
}

TEST(Profilon, ExportsCalcAndRoundTripsThePosition) {
    void* lib = dlopen(ANKORADE_TEST_PROFILON, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto calc = reinterpret_cast<AnkProfilonCalcFn>(dlsym(lib, ANK_CALC_EXPORT_NAME));
    ASSERT_NE(calc, nullptr);
    // Nothing of the framework leaks out of the library.
    EXPECT_EQ(dlsym(lib, "_Z18CalcHandoverBufferP17AnkHandoverBufferiRK13TCalcSettings"), nullptr);

    TTestPosition fixture(3000, 10, {kTestRailGUID});
    TMemoryStream stream = fixture.Stream();
    THandoverBinding binding(stream);
    ASSERT_EQ(calc(binding.Buffer(), -1), ANK_PROFILON_OK);
    binding.SyncStreamFromBuffer();
    dlclose(lib);

    TProject project;
    TPosition* back = project.Positions().NewPosition();
    ASSERT_TRUE(back->LoadFromStream(stream));
    ASSERT_EQ(back->Results().Count(), 1);
    const TResult& result = *back->Results().Items(0);
    // VC 38/17: end distance 25, typical spacing 250: ceil(2950 / 250) + 1 = 13 anchors
    EXPECT_EQ(result.Ankeranzahl(), 13);
    ASSERT_EQ(result.Laststellungslist().Count(), 1);
    const auto* lp = static_cast<const TLaststellungEU*>(result.Laststellungslist().Items(0));
    ASSERT_EQ(lp->Ankerlasten().Count(), 13);
    double sum = 0;
    for (int i = 0; i < 13; ++i) sum += lp->Ankerlasten().Items(i)->Nd();
    EXPECT_NEAR(sum, 10, 1e-9);  // the distribution keeps the total
    EXPECT_GT(result.GetMaxAuslastung(bvCEN, true, 100), 0);
}

// Loaded through a link in a folder that goes away later, as a host may load it, the library
// still finds its catalogues beside its real file: it stays loaded, and the next load of it
// hands back the same library. In a process of its own, so that no earlier test loaded it first.
TEST(ProfilonDeathTest, LoadedThroughALinkSinceRemovedItStillFindsItsCatalogues) {
    const auto calculateOnce = [](const fs::path& library) {
        void* lib = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!lib) return -1;
        auto calc = reinterpret_cast<AnkProfilonCalcFn>(dlsym(lib, ANK_CALC_EXPORT_NAME));
        TTestPosition fixture(1000, 5, {kTestRailGUID});
        TMemoryStream stream = fixture.Stream();
        THandoverBinding binding(stream);
        return static_cast<int>(calc(binding.Buffer(), -1));  // kept open, as the program keeps it
    };
    const auto linkedThenReal = [&] {
        int first = -1;
        {
            TScopedTempFolder folder("profilon-link");
            const fs::path link = folder.Path() / "libProfilon.so";
            fs::create_symlink(ANKORADE_TEST_PROFILON, link);
            first = calculateOnce(link);
        }
        const int second = calculateOnce(ANKORADE_TEST_PROFILON);
        std::_Exit(first == ANK_PROFILON_OK && second == ANK_PROFILON_OK ? 0 : 10 + second);
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(linkedThenReal(), testing::ExitedWithCode(0), "");
}

// With supplementary stirrups every worker works on its own copy of the position.
TEST(Profilon, SupplementaryStirrupsAreVerifiedOnEveryWorker) {
    TTestPosition fixture(3000, 8, {kTestRailGUID});
    TReinforcementTension& stirrups = fixture.position->ReinforcementTension();
    stirrups.SetTyp(rttZulage);
    stirrups.SetAnzahlProBolzen(2);
    stirrups.Setds(8);
    stirrups.Setfyk(500);
    fixture.position->Geometry().SetBetondicke(600);
    fixture.position->Geometry().SetBetondeckung(30);
    TMemoryStream s = fixture.Stream();
    ASSERT_EQ(CalcStream(s, -1, WorkerSettings(4)), ANK_PROFILON_OK);
    TProject project;
    TPosition* back = project.Positions().NewPosition();
    ASSERT_TRUE(back->LoadFromStream(s));
    const auto* lp =
        static_cast<const TLaststellungEU*>(back->Results().Items(0)->Laststellungslist().Items(0));
    ASSERT_NE(lp, nullptr);
    bool anyPerformed = false;
    for (int i = 0; i < lp->Ankerlasten().Count(); ++i) {
        const auto* a = static_cast<const TAnchorLoadEU*>(lp->Ankerlasten().Items(i));
        anyPerformed = anyPerformed || a->ZugZusatzbewehrung().NachweisGefuehrt();
    }
    EXPECT_TRUE(anyPerformed);
}

// profilon-run, the development tool, calculates a stream file through the installed library.
TEST(Profilon, DevelopmentToolCalculatesAStreamFile) {
    TTestPosition fixture(1000, 5, {kTestRailGUID});
    const fs::path file = fs::temp_directory_path() / ("profilon-run-" + std::to_string(::getpid()) + ".bin");
    ASSERT_TRUE(fixture.Stream().SaveToFile(file));
    const std::string command =
        std::string(ANKORADE_TEST_PROFILON_RUN) + " " + file.string() + " 0 > " + file.string() + ".out";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream out(file.string() + ".out");
    std::string printed;
    std::getline(out, printed);
    EXPECT_EQ(printed, "0");
    TMemoryStream back;
    ASSERT_TRUE(back.LoadFromFile(file));
    TProject project;
    TPosition* position = project.Positions().NewPosition();
    ASSERT_TRUE(position->LoadFromStream(back));
    EXPECT_EQ(position->Results().Items(0)->Laststellungslist().Count(), 1);
    fs::remove(file);
    fs::remove(file.string() + ".out");
}

// A failing code comes with its reason in the interface language (British where the options name
// none), never a German text of the file framework.
TEST(Profilon, DevelopmentToolGivesTheReasonOfAFailingCode) {
    const fs::path base = fs::temp_directory_path() / ("profilon-run-reason-" + std::to_string(::getpid()));
    const std::string file = base.string() + ".bin";
    std::ofstream(file, std::ios::binary) << "no position";
    const std::string command = "ANKORADE_USER_OPTIONS=" + base.string() + ".none ANKORADE_MACHINE_OPTIONS=" +
                                base.string() + ".none " + ANKORADE_TEST_PROFILON_RUN + " " + file + " > " +
                                base.string() + ".out 2> " + base.string() + ".err";
    EXPECT_NE(std::system(command.c_str()), 0);
    std::string printed, reason;
    std::getline(std::ifstream(base.string() + ".out"), printed);
    std::getline(std::ifstream(base.string() + ".err"), reason);
    EXPECT_EQ(printed, "15");
    EXPECT_EQ(reason, "profilon-run: The calculation could not read the position it was given.");
    for (const char* ext : {".bin", ".out", ".err"}) fs::remove(base.string() + ext);
}

// A calculated position that cannot be written back (here for the session's file size limit, as
// for a full disk) is lost: no code is printed as if the run had succeeded, the reason is given,
// and the stream file stays as it was.
TEST(Profilon, DevelopmentToolThatCannotWriteTheAnswerBackSaysWhy) {
    const TScopedTempFolder folder("profilon-run-write");
    TTestPosition fixture(1000, 5, {kTestRailGUID});
    const fs::path file = folder / "position.stream";
    const TMemoryStream input = fixture.Stream();
    ASSERT_TRUE(input.SaveToFile(file));
    const std::vector<uint8_t> before = ToByteVector(input.Bytes());
    // Files of at most 1 KB: the input is there already, the calculated answer is larger. The
    // signal the limit raises is ignored, so that the write fails with its error instead.
    const std::string command = "ANKORADE_USER_OPTIONS=" + (folder / "none.json").string() +
                                " ANKORADE_MACHINE_OPTIONS=" + (folder / "none.json").string() +
                                " bash -c \"trap '' XFSZ; ulimit -f 1; exec " + ANKORADE_TEST_PROFILON_RUN + " " +
                                file.string() + "\" > " + (folder / "out").string() + " 2> " +
                                (folder / "err").string();
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream out(folder / "out");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(out), {}), "");
    std::string reason;
    std::getline(std::ifstream(folder / "err"), reason);
    EXPECT_EQ(reason, "profilon-run: cannot write " + file.string() +
                          ": The file is too large for the disk or for the file size limit of this session.");
    TMemoryStream after;
    ASSERT_TRUE(after.LoadFromFile(file));
    EXPECT_EQ(after.Bytes(), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 3)
        << "position.stream, out and err, and no temporary file";
}

TEST(Profilon, ResultIsTheSameWhateverTheWorkerCount) {
    TTestPosition fixture(3000, 12, {kTestRailGUID});
    fixture.position->Loads().SetLoadType(ltPair);
    static_cast<TLoadPair*>(fixture.position->Loads().LoadList())->SetDistanceLoads(120);
    static_cast<TLoadPair*>(fixture.position->Loads().LoadList())->Load()->SetNdesign(12);
    std::vector<uint8_t> answers[3];
    int k = 0;
    for (int workers : {1, 2, 8}) {
        TMemoryStream s = fixture.Stream();
        ASSERT_EQ(CalcStream(s, -1, WorkerSettings(workers)), ANK_PROFILON_OK);
        answers[k++] = ToByteVector(s.Bytes());
    }
    EXPECT_EQ(answers[0], answers[1]);
    EXPECT_EQ(answers[0], answers[2]);
}

// Calls on several threads at once, one of them fed a damaged stream whose reading reports
// through the framework's messages: every sound call still answers with exactly the bytes it
// answers alone. Four threads for about half a second: enough to interleave hundreds of calls.
TEST(ProfilonThreads, ADamagedStreamOnOneThreadLeavesTheOtherCallsAlone) {
    TTestPosition fixture(1500, 7, {kTestRailGUID});
    const TMemoryStream sound = fixture.Stream();
    TMemoryStream alone = sound;
    ASSERT_EQ(CalcStream(alone, -1, WorkerSettings(1)), ANK_PROFILON_OK);
    const std::vector<uint8_t> expected = ToByteVector(alone.Bytes());
    std::vector<uint8_t> cut = ToByteVector(sound.Bytes());
    cut.resize(cut.size() * 2 / 3);
    {
        TMemoryStream damaged(cut);
        ASSERT_EQ(CalcStream(damaged, -1, WorkerSettings(1)), ANK_PROFILON_STREAM_UNREADABLE);
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    std::atomic<int> wrongAnswers{0}, soundCalls{0}, damagedCalls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            do {
                if (t == 0) {
                    TMemoryStream damaged(cut);
                    if (CalcStream(damaged, -1, WorkerSettings(1)) != ANK_PROFILON_STREAM_UNREADABLE)
                        ++wrongAnswers;
                    ++damagedCalls;
                } else {
                    TMemoryStream s = sound;
                    if (CalcStream(s, -1, WorkerSettings(2)) != ANK_PROFILON_OK || s.Bytes() != expected)
                        ++wrongAnswers;
                    ++soundCalls;
                }
            } while (std::chrono::steady_clock::now() < deadline);
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(wrongAnswers.load(), 0) << soundCalls << " sound and " << damagedCalls << " damaged calls";
    EXPECT_GT(damagedCalls.load(), 1);
}

// The caller's buffer is left exactly as it was on every failure.
struct FailureCase {
    std::string name;
    int32_t index;
    bool garbage;
    int32_t expected;
};
std::ostream& operator<<(std::ostream& o, const FailureCase& c) { return o << c.name; }

class ProfilonFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(ProfilonFailures, CodeAndUntouchedBuffer) {
    const FailureCase& c = GetParam();
    TTestPosition fixture(1000, 5, {kTestRailGUID, kTestRailGUID, kTestRailGUID});
    TMemoryStream stream = c.garbage ? TMemoryStream(std::vector<uint8_t>{1, 2, 3, 4, 5}) : fixture.Stream();
    const std::vector<uint8_t> before = ToByteVector(stream.Bytes());
    EXPECT_EQ(CalcStream(stream, c.index, WorkerSettings()), c.expected);
    EXPECT_EQ(stream.Bytes(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ProfilonFailures,
    testing::Values(FailureCase{"index past the last result", 3, false, ANK_PROFILON_INDEX_OUT_OF_RANGE},
                    FailureCase{"index below -1", -2, false, ANK_PROFILON_INDEX_OUT_OF_RANGE},
                    FailureCase{"stream that does not load", -1, true, ANK_PROFILON_STREAM_UNREADABLE}),
    [](const testing::TestParamInfo<FailureCase>& info) { return "case" + std::to_string(info.index); });

// A copy of the sample catalogue in a folder of its own, to break.
struct CatalogueCopy {
    fs::path dir = fs::temp_directory_path() / ("profilon-cat-" + std::to_string(::getpid()));
    CatalogueCopy() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* f : {kRailsFileName, kScrewsFileName, kRailsLengthFileName, kScrewConnectFileName})
            fs::copy_file(fs::path(TestDataDir()) / f, dir / f);
    }
    ~CatalogueCopy() { fs::remove_all(dir); }
    TCalcSettings Settings() const {
        TCalcSettings s = profilon_test::WorkerSettings();
        s.dataDir = dir.string() + "/";
        return s;
    }
};

TEST(ProfilonCatalogue, MissingFilesGiveTheCodeOfTheLastMissing) {
    CatalogueCopy copy;
    fs::remove(copy.dir / kRailsLengthFileName);
    fs::remove(copy.dir / kScrewConnectFileName);
    TTestPosition fixture(1000, 5, {kTestRailGUID});
    TMemoryStream s = fixture.Stream();
    EXPECT_EQ(CalcStream(s, -1, copy.Settings()), ANK_PROFILON_CONNECT_FILE_MISSING);
}

TEST(ProfilonCatalogue, ADamagedFileHasItsOwnCode) {
    CatalogueCopy copy;
    std::ofstream(copy.dir / kScrewsFileName, std::ios::binary | std::ios::trunc) << "not a catalogue";
    TTestPosition fixture(1000, 5, {kTestRailGUID});
    TMemoryStream s = fixture.Stream();
    EXPECT_EQ(CalcStream(s, -1, copy.Settings()), ANK_PROFILON_CATALOGUE_DAMAGED);
}

// The catalogues are kept between calls, but a call after a file has changed reads it again.
TEST(ProfilonCatalogue, ACatalogueChangedBetweenCallsIsReadAgain) {
    CatalogueCopy copy;
    TTestPosition fixture(1000, 5, {kTestRailGUID});
    const auto calc = [&] {
        TMemoryStream s = fixture.Stream();
        return CalcStream(s, -1, copy.Settings());
    };
    ASSERT_EQ(calc(), ANK_PROFILON_OK);
    std::ofstream(copy.dir / kScrewsFileName, std::ios::binary | std::ios::trunc) << "not a catalogue";
    EXPECT_EQ(calc(), ANK_PROFILON_CATALOGUE_DAMAGED);
    fs::copy_file(fs::path(TestDataDir()) / kScrewsFileName, copy.dir / kScrewsFileName,
                  fs::copy_options::overwrite_existing);
    ASSERT_EQ(calc(), ANK_PROFILON_OK);
    fs::remove(copy.dir / kRailsFileName);
    EXPECT_EQ(calc(), ANK_PROFILON_RAILS_FILE_MISSING);
}

TEST(ProfilonCatalogue, UnknownChannelAndBolt) {
    TTestPosition fixture(1000, 5, {"{00000000-0000-0000-0000-000000000000}"});
    TMemoryStream s = fixture.Stream();
    EXPECT_EQ(CalcStream(s, -1, WorkerSettings()), ANK_PROFILON_RAIL_NOT_FOUND);
    TTestPosition bolt(1000, 5, {kTestRailGUID});
    bolt.position->Results().Items(0)->SetScrewGUID("{00000000-0000-0000-0000-000000000001}");
    TMemoryStream t = bolt.Stream();
    EXPECT_EQ(CalcStream(t, -1, WorkerSettings()), ANK_PROFILON_SCREW_NOT_FOUND);
}

// A channel too short for two anchors is refused, and a refused result reads as failed.
TEST(ProfilonRefusal, TooShortForTwoAnchors) {
    TTestPosition fixture(40, 5, {kTestRailGUID});
    TMemoryStream s = fixture.Stream();
    ASSERT_EQ(CalcStream(s, -1, WorkerSettings()), ANK_PROFILON_OK);
    TProject project;
    TPosition* back = project.Positions().NewPosition();
    ASSERT_TRUE(back->LoadFromStream(s));
    const TResult& r = *back->Results().Items(0);
    EXPECT_EQ(r.ErrorValue(), kErrorValueRefused);
    EXPECT_EQ(r.Laststellungslist().Count(), 0);
    EXPECT_EQ(r.GetStatus(bvCEN, true, 100), rsNotOK);
}

TEST(ProfilonRefusal, AUserAnchorCountBelowTwoIsNoCount) {
    TTestPosition fixture(1000, 5, {kTestRailGUID});
    fixture.position->Channel().SetUserAnkeranzahl(true);
    fixture.position->Channel().SetAnkeranzahl(1);
    TMemoryStream s = fixture.Stream();
    ASSERT_EQ(CalcStream(s, -1, WorkerSettings()), ANK_PROFILON_OK);
    TProject project;
    TPosition* back = project.Positions().NewPosition();
    ASSERT_TRUE(back->LoadFromStream(s));
    EXPECT_EQ(back->Results().Items(0)->Ankeranzahl(), 5);  // ceil(950 / 250) + 1
}

TEST(ProfilonMethods, USPositionsAreCalculated) {
    TTestPosition fixture(1000, 5, {kTestRailGUID});
    fixture.position->Einstellungen().SetBemessungsverfahren(pmUSA_metric);
    TMemoryStream s = fixture.Stream();
    EXPECT_EQ(CalcStream(s, -1, WorkerSettings()), ANK_PROFILON_OK);
}

// Until the shear, fatigue and bearing-pressure checks are in the chain, loads that need them
// are refused instead of passing unverified.
TEST(ProfilonMethods, ShearAndFatigueLoadsAreCalculated) {
    TTestPosition shear(1000, 5, {kTestRailGUID});
    static_cast<TLoadSingle*>(shear.position->Loads().LoadList())->Load()->SetVydesign(3);
    TMemoryStream s = shear.Stream();
    EXPECT_EQ(CalcStream(s, -1, WorkerSettings()), ANK_PROFILON_OK);
    TTestPosition fatigue(1000, 5, {kTestRailGUID});
    fatigue.position->Loads().SetDynamischeBelastung(true);
    TMemoryStream t = fatigue.Stream();
    EXPECT_EQ(CalcStream(t, -1, WorkerSettings()), ANK_PROFILON_OK);
}

// The bracket library, stood in for by small libraries built with the tests.
struct BracketCase {
    std::string name;
    std::string folder;  // below the fake libraries' folder
    const char* code;    // the fake's answer
    int32_t expected;
};
std::ostream& operator<<(std::ostream& o, const BracketCase& c) { return o << c.name; }

class ProfilonBracket : public testing::TestWithParam<BracketCase> {};

TEST_P(ProfilonBracket, LibraryOutcome) {
    const BracketCase& c = GetParam();
    TTestPosition fixture(1000, 5, {kTestRailGUID});
    fixture.position->Geometry().SetChannelPosition(cpGeneralBracket);
    fixture.position->Loads().SetLoadType(ltBracket);
    TCalcSettings settings = WorkerSettings();
    settings.dllDir = std::string(ANKORADE_TEST_FAKE_KONSOLIX_DIR) + c.folder;
    ::setenv("FAKE_KONSOLIX_CODE", c.code, 1);
    TMemoryStream s = fixture.Stream();
    EXPECT_EQ(CalcStream(s, -1, settings), c.expected);
    ::unsetenv("FAKE_KONSOLIX_CODE");
}

INSTANTIATE_TEST_SUITE_P(
    Konsolix, ProfilonBracket,
    testing::Values(
        // the fake hands the position back unchanged: a bracket without bolts, refused (code 0)
        BracketCase{"library answers 0", "ok/", "0", ANK_PROFILON_OK},
        BracketCase{"library's own failure passes through", "ok/", "42", 42},
        BracketCase{"library without calc", "noexport/", "0", ANK_PROFILON_BRACKET_LIBRARY},
        BracketCase{"no library", "missing/", "0", ANK_PROFILON_BRACKET_LIBRARY},
        // a cut library would kill the process inside dlopen
        BracketCase{"library cut short", "cut/", "0", ANK_PROFILON_BRACKET_LIBRARY_DAMAGED}),
    [](const testing::TestParamInfo<BracketCase>& info) { return "case" + std::to_string(info.index); });

TEST(ProfilonBracketRefusal, ABracketWithoutBoltsIsRefused) {
    TTestPosition fixture(1000, 5, {kTestRailGUID});
    fixture.position->Geometry().SetChannelPosition(cpGeneralBracket);
    fixture.position->Loads().SetLoadType(ltBracket);
    TCalcSettings settings = WorkerSettings();
    settings.dllDir = std::string(ANKORADE_TEST_FAKE_KONSOLIX_DIR) + "ok/";
    TMemoryStream s = fixture.Stream();
    ASSERT_EQ(CalcStream(s, -1, settings), ANK_PROFILON_OK);
    TProject project;
    TPosition* back = project.Positions().NewPosition();
    ASSERT_TRUE(back->LoadFromStream(s));
    EXPECT_EQ(back->Results().Items(0)->ErrorValue(), kErrorValueRefused);
}

}  // namespace

}  // namespace profilon_test
