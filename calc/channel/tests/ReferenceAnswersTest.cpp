// Every answer of the calculation stays byte for byte what it was: the fixed positions of
// tests/reference/ (written by calc_reference_positions) are calculated on 1, 2 and 8 workers,
// in process and through profilon-run and the installed library, and each answer is compared
// with the one kept beside it (<name>.answer.gz). The kept answers were made before the
// calculation was made faster; a change that is meant to leave the numbers alone must pass here
// without touching them. The hand calculations of the other suites say the numbers are right;
// this suite says that speed work did not move one of them.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CalcHandover.h"
#include "ChannelTestSupport.h"
#include "HandoverStream.h"
#include "ProfilonExport.h"
#include "ReferenceAnswerFiles.h"
#include "ScopedTempFolder.h"

namespace reference_answers_test {

namespace fs = std::filesystem;

namespace {

const fs::path kReferenceDir = ANKORADE_TEST_REFERENCE_DIR;

class ReferenceAnswers : public testing::TestWithParam<const char*> {};

TEST_P(ReferenceAnswers, InProcessOn1_2And8WorkersGivesTheKeptAnswer) {
    const std::string name = GetParam();
    const std::vector<uint8_t> position = ReadFile(kReferenceDir / (name + ".stream"));
    const std::vector<uint8_t> expected = ReadGzip(kReferenceDir / (name + ".answer.gz"));
    ASSERT_FALSE(position.empty()) << name;
    ASSERT_FALSE(expected.empty()) << name;
    for (int workers : {1, 2, 8}) {
        TCalcSettings settings;
        settings.dataDir = TestDataDir();
        settings.dllDir = "/nonexistent/";
        settings.utilisationLimit = 100;
        settings.workerCount = workers;
        TMemoryStream stream(position);
        THandoverBinding binding(stream);
        ASSERT_EQ(CalcHandoverBuffer(binding.Buffer(), -1, settings), ANK_PROFILON_OK)
            << name << " " << workers;
        binding.SyncStreamFromBuffer();
        const std::vector<uint8_t> actual = ToByteVector(stream.Bytes());
        EXPECT_TRUE(actual == expected)
            << FirstDifference(expected, actual, name, std::to_string(workers) + "-workers");
    }
}

// The tool and the installed library, as the program calls them, with the CPU set cut to one and
// two processors and left whole; the options come from an empty home (limit 100 %).
TEST_P(ReferenceAnswers, ProfilonRunOn1_2AndAllProcessorsGivesTheKeptAnswer) {
    const std::string name = GetParam();
    const std::vector<uint8_t> expected = ReadGzip(kReferenceDir / (name + ".answer.gz"));
    // Removed however the test ends: an assertion below returns early.
    const TScopedTempFolder homeFolder("reference-home");
    const fs::path& home = homeFolder.Path();
    const bool haveTaskset = std::system("taskset -c 0 true > /dev/null 2>&1") == 0;
    for (const std::string cpus : {"0", "0,1", ""}) {
        if (!cpus.empty() && !haveTaskset) continue;
        const fs::path file = home / (name + ".bin");
        fs::copy_file(kReferenceDir / (name + ".stream"), file, fs::copy_options::overwrite_existing);
        const std::string command = "HOME=" + home.string() + " XDG_CONFIG_HOME=" + home.string() +
                                    "/.config " + (cpus.empty() ? "" : "taskset -c " + cpus + " ") +
                                    ANKORADE_TEST_PROFILON_RUN + " " + file.string() + " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const std::vector<uint8_t> actual = ReadFile(file);
        EXPECT_TRUE(actual == expected)
            << FirstDifference(expected, actual, name, "profilon-run-cpus-" + (cpus.empty() ? "all" : cpus));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ReferenceAnswers,
    testing::Values("eu_short_1", "eu_short_1_stirrups", "eu_long_1", "eu_long_10_stirrups", "eu_long_1000",
                    "eu_long_1000_stirrups", "us_imperial_short_1", "us_imperial_short_1_stirrups",
                    "us_imperial_long_1", "us_imperial_long_10_stirrups", "us_imperial_long_1000",
                    "us_imperial_long_1000_stirrups", "us_metric_short_1", "us_metric_short_1_stirrups",
                    "us_metric_long_1", "us_metric_long_10_stirrups", "us_metric_long_1000",
                    "us_metric_long_1000_stirrups"),
    [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace

}  // namespace reference_answers_test
