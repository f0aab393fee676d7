// Both calculation libraries as the program uses them: libProfilon.so loaded at run time calls
// libKonsolix.so from its own folder for a bracket position and calculates the channel with the
// bolt loads; and the channel library's own bracket call hands those loads over.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "BracketCall.h"
#include "CalcHandover.h"
#include "HandoverStream.h"
#include "MemoryStream.h"
#include "ObjectPool.h"
#include "PraxorParameter.h"
#include "ResidentMemory.h"

namespace end_to_end_test {

namespace {

const std::string kDllDir = ANKORADE_TEST_DLL_DIR;
// A channel and a bolt of the sample catalogue that it joins (VC 38/17 and TS-XR M10).
constexpr const char* kRailGUID = "{83B21312-1B3E-407C-A61C-C3964840D82C}";
constexpr const char* kScrewGUID = "{6203FA86-F192-5852-905D-43C483E670EA}";

// A general bracket on a 1000 mm channel in a 300 mm slab, pulled centrally with N = 5 kN
// (entered as −5) through bolts at the given x from the bracket's start at 400 mm: each of n
// bolts takes 5/n kN. One candidate channel.
struct BracketProject {
    TProject project;
    TPosition* position = nullptr;

    explicit BracketProject(const std::vector<double>& boltXs) {
        position = project.Positions().NewPosition();
        position->Einstellungen().SetBemessungsverfahren(pmEurope);
        position->Channel().SetChannelLength(clUser);
        position->Channel().SetLaenge(1000);
        position->Geometry().SetBetondicke(300);
        position->Geometry().SetChannelPosition(cpGeneralBracket);
        position->Loads().SetLoadType(ltBracket);
        position->Loads().SetBemessungslasten(true);
        TBracket& b = position->Bracket();
        b.Setb(240);
        b.Setd(300);
        b.SetUe(50);
        b.Sety1(150);  // r = y1 + d/2 − d = 0: no bending across the plate
        b.SetstartX(400);
        for (double x : boltXs) b.BracketScrewPositions()->NewItem()->Setx(x);
        b.Setx1(boltXs.empty() ? 0 : (boltXs.front() + boltXs.back()) / 2);
        b.SetN(-5);
        position->Results().Clear();
        TResult* r = position->Results().NewResult();
        r->SetRailGUID(kRailGUID);
        r->SetScrewGUID(kScrewGUID);
    }

    TMemoryStream Stream() const {
        TMemoryStream s;
        EXPECT_TRUE(position->SaveToStream(s));
        return s;
    }
};

class ChannelWithBracket : public ::testing::Test {
  protected:
    void SetUp() override {
        handle_ = dlopen((kDllDir + "/libProfilon.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(nullptr, handle_) << dlerror();
        calc_ = reinterpret_cast<AnkProfilonCalcFn>(dlsym(handle_, ANK_CALC_EXPORT_NAME));
        ASSERT_NE(nullptr, calc_);
    }
    void TearDown() override {
        if (handle_) dlclose(handle_);
    }
    int Calculate(TMemoryStream& stream) {
        THandoverBinding binding(stream);
        const int code = calc_(binding.Buffer(), -1);
        binding.SyncStreamFromBuffer();
        return code;
    }

    void* handle_ = nullptr;
    AnkProfilonCalcFn calc_ = nullptr;
};

TEST_F(ChannelWithBracket, TheChannelIsCalculatedAfterTheBracketLibraryRan) {
    BracketProject p({40, 200});
    TMemoryStream stream = p.Stream();
    const int code = Calculate(stream);
    ASSERT_EQ(ANK_HANDOVER_OK, code);
    TProject project;
    TPosition* back = project.Positions().NewPosition();
    ASSERT_TRUE(back->LoadFromStream(stream));
    const TLoadList& loads = *back->Loads().LoadList();
    ASSERT_EQ(2, loads.Count());
    EXPECT_DOUBLE_EQ(440, loads.GetLoad(0)->x());
    EXPECT_DOUBLE_EQ(2.5, loads.GetLoad(0)->Ndesign());
    EXPECT_EQ(0, back->Results().Items(0)->ErrorValue());
}

struct PassedCode {
    const char* name;
    std::vector<double> bolts;
    int code;
};

class BracketFailureThroughTheChannel : public ChannelWithBracket,
                                        public ::testing::WithParamInterface<PassedCode> {};

TEST_P(BracketFailureThroughTheChannel, IsTheChannelLibrarysAnswer) {
    BracketProject p(GetParam().bolts);
    TMemoryStream stream = p.Stream();
    EXPECT_EQ(GetParam().code, Calculate(stream));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, BracketFailureThroughTheChannel,
    ::testing::Values(PassedCode{"one_bolt_has_no_polar_moment", {120}, ANK_KONSOLIX_LOAD_CASE_FAILED},
                      PassedCode{"no_bolts", {}, ANK_KONSOLIX_NO_BOLTS}),
    [](const auto& info) { return std::string(info.param.name); });

// The channel library's bracket call with the real library: the position it continues with
// holds one channel load per bolt, 5 kN / 2 each, at startX + bolt x.
TEST(BracketCall, HandsTheBoltLoadsToTheChannelCalculation) {
    BracketProject p({40, 200});
    ASSERT_EQ(ANK_HANDOVER_OK, CallBracketLibrary(kDllDir + "/libKonsolix.so", *p.position));
    const TLoadList& loads = *p.position->Loads().LoadList();
    ASSERT_EQ(2, loads.Count());
    EXPECT_DOUBLE_EQ(440, loads.GetLoad(0)->x());
    EXPECT_DOUBLE_EQ(600, loads.GetLoad(1)->x());
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(2.5, loads.GetLoad(i)->Ndesign());
        EXPECT_DOUBLE_EQ(0, loads.GetLoad(i)->Vydesign());
    }
    EXPECT_DOUBLE_EQ(5, p.position->Bracket().BracketResult()->GetN(0));
}

// A host that loads the channel library for each calculation, calculates on a thread of its own
// and lets go of the library afterwards, as the program's calculation runs do. The channel
// library loads the bracket library inside. Each unload used to leave both libraries' object
// pools behind (6 MB a run here); the libraries now stay loaded and serve every later load from
// what they hold.
TEST(LoadCalculateUnloadCycles, HoldResidentMemoryFlat) {
    if (!PoolKeepsBlocks())
        GTEST_SKIP() << "AddressSanitizer holds freed memory back in its quarantine: no flat memory to see";
    BracketProject p({40, 200});
    const TMemoryStream input = p.Stream();
    const auto cycle = [&] {
        void* handle = dlopen((kDllDir + "/libProfilon.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(nullptr, handle) << dlerror();
        const auto calc = reinterpret_cast<AnkProfilonCalcFn>(dlsym(handle, ANK_CALC_EXPORT_NAME));
        ASSERT_NE(nullptr, calc);
        int code = -1;
        std::thread([&] {
            TMemoryStream stream = input;
            THandoverBinding binding(stream);
            code = calc(binding.Buffer(), -1);
        }).join();
        EXPECT_EQ(ANK_HANDOVER_OK, code);
        dlclose(handle);
    };
    constexpr int kWarmUp = 3, kCycles = 20;
    for (int i = 0; i < kWarmUp; ++i) cycle();
    const size_t warm = ResidentBytes();
    for (int i = 0; i < kCycles; ++i) cycle();
    const size_t after = ResidentBytes();
    // A little slack for the allocator's own bookkeeping; one run's leftovers would be 2 MB or more.
    EXPECT_LE(after, warm + 2 * kMegabyte)
        << "resident " << warm / kMegabyte << " MB after " << kWarmUp << " runs, " << after / kMegabyte
        << " MB after " << kWarmUp + kCycles;
}

// The calculation libraries stay in the process once loaded, as CalcHandover.h tells a host: its
// dlclose lets go of the handle only, so no unload can leave memory behind or run a thread's
// cleanup after the code has gone. In a fresh process, where no other test holds them.
int ExitCodeOfLoadingAndLettingGo(const std::string& file) {
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return 2;
    dlclose(handle);
    void* still = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    return still != nullptr ? 0 : 1;
}

class CalculationLibraryDeathTest : public testing::TestWithParam<const char*> {};

TEST_P(CalculationLibraryDeathTest, StaysLoadedWhenTheHostLetsGoOfIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(ExitCodeOfLoadingAndLettingGo(kDllDir + "/" + GetParam())),
                testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Libraries, CalculationLibraryDeathTest,
                         testing::Values("libProfilon.so", "libKonsolix.so"), [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(3, name.find('.') - 3);
                         });

}  // namespace

}  // namespace end_to_end_test
