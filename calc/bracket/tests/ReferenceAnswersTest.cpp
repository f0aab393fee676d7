// Every answer of the bracket calculation stays byte for byte what it was: the fixed positions of
// tests/reference/ (written by bracket_reference_positions: the three bracket kinds entered in the
// three product modes, handed over in the European mode, and one left in its US mode) are
// calculated in process and through the loaded library, and each answer and code is compared with
// the one kept beside it (<name>.answer.gz, made by konsolix_reference_answers). The kept answers
// were made before the code was tidied; a change meant to leave the numbers alone must pass here
// without touching them. The hand calculations of the other suites say the numbers are right;
// this suite says that clean-up and speed work did not move one of them.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "CalcHandover.h"
#include "HandoverStream.h"
#include "KonsolixCalc.h"
#include "MemoryStream.h"
#include "ReferenceAnswerFiles.h"

namespace reference_answers_test {

namespace fs = std::filesystem;

namespace {

const fs::path kReferenceDir = ANKORADE_TEST_BRACKET_REFERENCE_DIR;
const std::string kKonsolixLibrary = std::string(ANKORADE_TEST_DLL_DIR) + "/libKonsolix.so";

struct ReferenceCase {
    const char* name;
    int code;  // the code the library gave when the answer was kept
};
void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }

class BracketReferenceAnswers : public testing::TestWithParam<ReferenceCase> {
  protected:
    void SetUp() override {
        position_ = ReadFile(kReferenceDir / (std::string(GetParam().name) + ".stream"));
        expected_ = ReadGzip(kReferenceDir / (std::string(GetParam().name) + ".answer.gz"));
        ASSERT_FALSE(position_.empty()) << GetParam().name;
        ASSERT_FALSE(expected_.empty()) << GetParam().name;
    }
    std::vector<uint8_t> position_, expected_;
};

TEST_P(BracketReferenceAnswers, InProcessGivesTheKeptAnswer) {
    TMemoryStream stream(position_);
    THandoverBinding binding(stream);
    EXPECT_EQ(GetParam().code, CalcBracketHandover(binding.Buffer()));
    binding.SyncStreamFromBuffer();
    EXPECT_TRUE(stream.Bytes() == expected_)
        << FirstDifference(expected_, ToByteVector(stream.Bytes()), GetParam().name, "in-process");
}

TEST_P(BracketReferenceAnswers, TheLoadedLibraryGivesTheKeptAnswer) {
    void* handle = dlopen(kKonsolixLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, handle) << dlerror();
    auto calc = reinterpret_cast<AnkKonsolixCalcFn>(dlsym(handle, ANK_CALC_EXPORT_NAME));
    ASSERT_NE(nullptr, calc);
    TMemoryStream stream(position_);
    THandoverBinding binding(stream);
    EXPECT_EQ(GetParam().code, calc(binding.Buffer()));
    binding.SyncStreamFromBuffer();
    dlclose(handle);
    EXPECT_TRUE(stream.Bytes() == expected_)
        << FirstDifference(expected_, ToByteVector(stream.Bytes()), GetParam().name, "library");
}

INSTANTIATE_TEST_SUITE_P(
    Positions, BracketReferenceAnswers,
    testing::Values(ReferenceCase{"eu_top_of_slab", ANK_HANDOVER_OK},
                    ReferenceCase{"eu_front_face", ANK_HANDOVER_OK},
                    ReferenceCase{"eu_general", ANK_HANDOVER_OK},
                    ReferenceCase{"us_imperial_top_of_slab", ANK_HANDOVER_OK},
                    ReferenceCase{"us_imperial_front_face", ANK_HANDOVER_OK},
                    ReferenceCase{"us_imperial_general", ANK_HANDOVER_OK},
                    ReferenceCase{"us_metric_top_of_slab", ANK_HANDOVER_OK},
                    ReferenceCase{"us_metric_front_face", ANK_HANDOVER_OK},
                    ReferenceCase{"us_metric_general", ANK_HANDOVER_OK},
                    // Left in inches and pounds: refused, the buffer as it was.
                    ReferenceCase{"us_imperial_general_not_handed_over", ANK_KONSOLIX_NOT_EUROPEAN}),
    [](const testing::TestParamInfo<ReferenceCase>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace reference_answers_test
