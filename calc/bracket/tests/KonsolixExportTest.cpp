// libKonsolix.so as the channel calculation uses it: loaded at run time, one export, a position
// in the hand-over buffer and back, and a buffer left alone whenever no answer is written.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "BracketTestSupport.h"
#include "CalcHandover.h"
#include "HandoverStream.h"
#include "MemoryStream.h"

namespace konsolix_export_test {

namespace {

// ANKORADE_TEST_DLL_DIR is a string macro that the build must define. The nm test puts this path
// unquoted into a shell command, so it must hold no spaces.
const std::string kLibrary = std::string(ANKORADE_TEST_DLL_DIR) + "/libKonsolix.so";

// Each test gets its own handle and function pointer: SetUp resolves the export, Call runs it on a
// stream, TearDown lets go of the handle.
class KonsolixLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        // RTLD_NOW makes an unresolved symbol fail here, with dlerror's text, instead of in the
        // middle of a calculation.
        handle_ = dlopen(kLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(nullptr, handle_) << dlerror();
        // dlsym yields an untyped pointer, so nothing checks the signature: AnkKonsolixCalcFn must
        // match the exported function, which takes the buffer alone.
        calc_ = reinterpret_cast<AnkKonsolixCalcFn>(dlsym(handle_, ANK_CALC_EXPORT_NAME));
        ASSERT_NE(nullptr, calc_);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a failed ASSERT in SetUp, so the handle may still be
        // null.
        if (handle_) dlclose(handle_);
    }

    // Calls the export on the stream as the channel calculation does.
    int Call(TMemoryStream& stream) {
        THandoverBinding binding(stream);
        const int code = calc_(binding.Buffer());
        // The tests read the answer, or the unchanged bytes, from the stream, so it is brought in
        // line with the buffer before returning.
        binding.SyncStreamFromBuffer();
        return code;
    }

    void* handle_ = nullptr;
    AnkKonsolixCalcFn calc_ = nullptr;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// General bracket pulled centrally: 2500 N per bolt (see the distribution tests).
TMemoryStream PulledBracket(const std::vector<double>& bolts, double N = -5) {
    BracketPosition p(cpGeneralBracket, bolts);
    TBracket& b = p.bracket();
    b.Setb(240);
    b.Setd(300);
    b.SetUe(50);
    // With d = 300 the eccentricity is r = 150 + 300/2 − 300 = 0, so the pull does not bend the
    // plate.
    b.Sety1(150);
    b.SetstartX(1000);
    // The load acts midway between the first and last bolt: {40, 160} gives 100. front() and
    // back() are undefined on an empty vector, hence the guard. A NaN bolt place makes x1 NaN as
    // well.
    b.Setx1(bolts.empty() ? 0 : (bolts.front() + bolts.back()) / 2);
    b.SetN(N);
    TMemoryStream stream;
    // EXPECT, because GoogleTest's ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(p.position.SaveToStream(stream));
    return stream;
}

struct Reloaded {
    // The position works on a node made by this list, so the list is declared first and destroyed
    // last.
    TUniversalList tree;
    TPosition position;
    explicit Reloaded(TMemoryStream& stream) {
        position.Initialize(tree.NewItem(0, 0, 0, "Position"));
        stream.SetPosition(0);
        EXPECT_TRUE(position.LoadFromStream(stream));
    }
};

TEST_F(KonsolixLibrary, ExportsCalcAndNothingElse) {
    FILE* pipe = popen(("nm -D --defined-only " + kLibrary + " 2>/dev/null").c_str(), "r");
    ASSERT_NE(nullptr, pipe);
    std::set<std::string> names;
    char line[1024];
    while (fgets(line, sizeof line, pipe)) {
        char type = 0;
        char name[1000] = {};
        // The address is skipped and not counted, so a full line such as "0000000000001a20 T calc"
        // gives 2 conversions. The width 999 leaves room for the terminating zero in name.
        if (sscanf(line, "%*s %c %999s", &type, name) == 2) names.insert(name);
    }
    const int status = pclose(pipe);
    // popen succeeds even without nm, since the shell starts and then reports the failure as its
    // exit status. A library that exports nothing gives status 0 and still fails the comparison
    // below.
    if (status != 0 && names.empty()) GTEST_SKIP() << "nm is not available";
    EXPECT_EQ(std::set<std::string>{"calc"}, names);
}

TEST_F(KonsolixLibrary, WritesTheBoltForcesBackAsChannelLoads) {
    TMemoryStream stream = PulledBracket({40, 160});
    ASSERT_EQ(ANK_HANDOVER_OK, Call(stream));
    Reloaded back(stream);
    const TLoadList& loads = *back.position.Loads().LoadList();
    ASSERT_EQ(2, loads.Count());
    // Channel x is startX plus the bolt's x: 1000 + 40 and 1000 + 160. The entered −5 comes back
    // as a tension of 5, half of it on each bolt.
    EXPECT_DOUBLE_EQ(1040, loads.GetLoad(0)->x());
    EXPECT_DOUBLE_EQ(1160, loads.GetLoad(1)->x());
    EXPECT_DOUBLE_EQ(2.5, loads.GetLoad(0)->Ndesign());
    EXPECT_DOUBLE_EQ(5, back.position.Bracket().BracketResult()->GetN(0));
    // The per-bolt force records are working data and do not travel.
    EXPECT_DOUBLE_EQ(0, back.position.Bracket().BracketScrewPositions()->Items(0)->GetFN(0));
}

TEST_F(KonsolixLibrary, AFailedLoadCaseStillAnswersWithThePosition) {
    // A lone bolt is its own centroid, so its squared distances sum to 0. Unlike a refusal, this
    // code comes with a written position that holds the bolt's load.
    TMemoryStream stream = PulledBracket({100});
    EXPECT_EQ(ANK_KONSOLIX_LOAD_CASE_FAILED, Call(stream));
    Reloaded back(stream);
    EXPECT_EQ(1, back.position.Loads().LoadList()->Count());
}

struct RefusedCase {
    const char* name;
    std::vector<uint8_t> bytes;
    int code;
};

class KonsolixRefusal : public KonsolixLibrary, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(KonsolixRefusal, LeavesTheBufferAsItWas) {
    TMemoryStream stream{GetParam().bytes};
    EXPECT_EQ(GetParam().code, Call(stream));
    // The stream works on bytes of its own, and the parameter is const, so it still holds the
    // input to compare with.
    EXPECT_EQ(GetParam().bytes, stream.Bytes());
}

std::vector<uint8_t> Bytes(TMemoryStream stream) { return ToByteVector(stream.Bytes()); }

INSTANTIATE_TEST_SUITE_P(Buffers, KonsolixRefusal,
                         ::testing::Values(RefusedCase{"empty", {}, ANK_KONSOLIX_STREAM_UNREADABLE},
                                           RefusedCase{"not a list stream",
                                                       {'n', 'o', ' ', 'p', 'o', 's'},
                                                       ANK_KONSOLIX_STREAM_UNREADABLE},
                                           RefusedCase{"a bracket without bolts", Bytes(PulledBracket({})),
                                                       ANK_KONSOLIX_NO_BOLTS},
                                           // Every comparison with NaN is false: these passed.
                                           RefusedCase{"a tension that is no number",
                                                       Bytes(PulledBracket({40, 160}, kNaN)),
                                                       ANK_KONSOLIX_VALUE_NOT_FINITE},
                                           RefusedCase{"an infinite tension", Bytes(PulledBracket({40, 160}, kInf)),
                                                       ANK_KONSOLIX_VALUE_NOT_FINITE},
                                           RefusedCase{"a bolt place that is no number",
                                                       Bytes(PulledBracket({40, kNaN})),
                                                       ANK_KONSOLIX_VALUE_NOT_FINITE}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name: "an infinite tension" becomes
                             // "an_infinite_tension".
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

TEST_F(KonsolixLibrary, ANullBufferIsUnreadable) {
    // Called directly, because Call always hands over a bound buffer.
    EXPECT_EQ(ANK_KONSOLIX_STREAM_UNREADABLE, calc_(nullptr));
}

TEST_F(KonsolixLibrary, AnAnswerThatCannotGrowTheBufferLeavesItAsItWas) {
    std::vector<uint8_t> bytes = Bytes(PulledBracket({40, 160}));
    const std::vector<uint8_t> before = bytes;
    AnkHandoverBuffer buffer{};
    buffer.data = bytes.data();
    buffer.size = bytes.size();
    // Capacity equals size, so an answer longer than the input, here by the added channel loads,
    // has to ask grow for room, and grow refuses with 0.
    buffer.capacity = bytes.size();
    buffer.grow = [](AnkHandoverBuffer*, size_t) -> int32_t { return 0; };
    EXPECT_EQ(ANK_KONSOLIX_FAILED, calc_(&buffer));
    // The vector cannot show a changed size field, so that is checked separately from the bytes.
    EXPECT_EQ(before.size(), buffer.size);
    EXPECT_EQ(before, bytes);
}

}  // namespace

}  // namespace konsolix_export_test
