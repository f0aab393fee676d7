/*
 * Checks how the common files folder and the folders below it are found, and the two queries of
 * the double list. The folder tests share a fixture that gives each test an empty folder of its
 * own and puts ANKORADE_COMMON_DIR back afterwards, since the variable belongs to the whole
 * process. One group sets the variable and asks the public queries, one test clears it so that the
 * running program's location decides, and another group hands made-up module paths straight to the
 * search. The double list tests need neither files nor the environment.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "CommonFolders.h"
#include "ValueDoubleList.h"

namespace common_folders_test {

namespace fs = std::filesystem;

namespace {

class CommonDirEnv : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* v = std::getenv("ANKORADE_COMMON_DIR");
        // Stays empty when the variable was not set, so that TearDown can unset it instead of
        // leaving an empty string behind.
        if (v) saved_ = v;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Names of parameterised tests contain slashes, which would nest folders:
        // "CommonFolders/SubFolder" becomes "CommonFolders_SubFolder".
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        // The process id keeps simultaneous runs apart; what an earlier run with the same id left
        // behind is cleared first.
        dir_ = fs::temp_directory_path() / ("ankorade_folders_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (saved_) {
            ::setenv("ANKORADE_COMMON_DIR", saved_->c_str(), 1);
        } else {
            ::unsetenv("ANKORADE_COMMON_DIR");
        }
        fs::remove_all(dir_);
    }

    fs::path dir_;

  private:
    std::optional<std::string> saved_;
};

// ---------------------------------------------------------------------------------------------

struct TSubFolderCase {
    const char* name;
    std::string (*query)();
    // Compared exactly: the DLL and Data folders end in a separator, the PDF and CAD ones do not.
    const char* below;  // what follows the common files folder
};

class SubFolder : public CommonDirEnv, public ::testing::WithParamInterface<TSubFolderCase> {};

TEST_P(SubFolder, FollowsTheConfiguredCommonFolder) {
    // With and without its own trailing separator the result is the same.
    for (const std::string& configured : {dir_.string() + "/common", dir_.string() + "/common/"}) {
        ::setenv("ANKORADE_COMMON_DIR", configured.c_str(), 1);
        EXPECT_EQ(GetCommonFilesDir(), dir_.string() + "/common/");
        EXPECT_EQ(GetParam().query(), dir_.string() + "/common/" + GetParam().below);
    }
}

INSTANTIATE_TEST_SUITE_P(CommonFolders, SubFolder,
                         ::testing::ValuesIn(std::vector<TSubFolderCase>{
                             {"DLL", &GetDLLDir, "Vandrek/DLL/"},
                             {"Data", &GetDataDir, "Vandrek/Data/"},
                             {"PDF", &GetPDFDir, "Vandrek/PDF"},
                             {"CAD", &GetCADDir, "Vandrek/CAD"},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// This executable lies in <build>/bin, beside the <build>/common the build lays out.
TEST_F(CommonDirEnv, WithoutTheVariableFoundFromTheRunningProgram) {
    ::unsetenv("ANKORADE_COMMON_DIR");
    const fs::path module = CurrentModuleFile();
    ASSERT_TRUE(module.is_absolute()) << module;
    EXPECT_EQ(module.filename(), "platform_tests");

    const std::string common = GetCommonFilesDir();
    ASSERT_FALSE(common.empty());
    EXPECT_EQ(common.back(), '/');
    // Compares the folders themselves, not their spelling, so a path through a link or ".." passes
    // too; both must exist.
    EXPECT_TRUE(fs::equivalent(common, ANKORADE_TEST_COMMON_DIR)) << common;
    EXPECT_EQ(GetDLLDir(), common + "Vandrek/DLL/");
}

// ---------------------------------------------------------------------------------------------
// The search from a module's file. Paths below are relative to the test's folder.

struct TSearchCase {
    const char* name;
    std::vector<const char*> folders;  // created before the search
    const char* module;
    const char* expected;
};

class CommonSearch : public CommonDirEnv, public ::testing::WithParamInterface<TSearchCase> {};

TEST_P(CommonSearch, FirstCandidateHoldingVandrekWins) {
    for (const char* folder : GetParam().folders) fs::create_directories(dir_ / folder);
    // The module file itself is never created, so the search has to work from its path. The
    // expected folder has no trailing separator, unlike the result of GetCommonFilesDir.
    EXPECT_EQ(CommonFilesDirForModule(dir_ / GetParam().module), dir_ / GetParam().expected);
}

// For usr/bin/Ankorade, usr/common comes before usr/share/ankorade/common, and a folder without
// Vandrek is passed over. With no match at all the answer is still tree/common, although that
// folder does not exist.
INSTANTIATE_TEST_SUITE_P(
    CommonFolders, CommonSearch,
    ::testing::ValuesIn(std::vector<TSearchCase>{
        {"program_in_tree_bin", {"tree/bin", "tree/common/Vandrek/DLL"}, "tree/bin/Ankorade", "tree/common"},
        {"library_in_common_Vandrek_DLL",
         {"tree/common/Vandrek/DLL"},
         "tree/common/Vandrek/DLL/libProfilon.so",
         "tree/common"},
        {"installed_program",
         {"usr/bin", "usr/share/ankorade/common/Vandrek"},
         "usr/bin/Ankorade",
         "usr/share/ankorade/common"},
        {"build_tree_before_installed_layout",
         {"usr/common/Vandrek", "usr/share/ankorade/common/Vandrek"},
         "usr/bin/Ankorade",
         "usr/common"},
        {"folder_without_Vandrek_does_not_count",
         {"usr/common", "usr/share/ankorade/common/Vandrek"},
         "usr/bin/Ankorade",
         "usr/share/ankorade/common"},
        {"nothing_installed_falls_back", {"tree/bin"}, "tree/bin/Ankorade", "tree/common"},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

struct TDoubleListCase {
    const char* name;
    std::vector<double> values;
    double expectedMin;
    int expectedNonZero;
};

class ValueDoubleList : public ::testing::TestWithParam<TDoubleListCase> {};

TEST_P(ValueDoubleList, MinValueAndNonZeroCount) {
    TValueDoublelist list;
    for (const double v : GetParam().values) list.Add(v);
    EXPECT_EQ(list.MinValue(), GetParam().expectedMin);
    EXPECT_EQ(list.AnzahlValuesUngleichNull(), GetParam().expectedNonZero);
}

// In the second case 1e-13 lies within the tolerance, which leaves -0.5 and 2.0 to count. The last
// case would fail if the minimum started from the sentinel, which is below both values.
INSTANTIATE_TEST_SUITE_P(ValueDoubleList, ValueDoubleList,
                         ::testing::ValuesIn(std::vector<TDoubleListCase>{
                             {"empty_gives_the_sentinel", {}, 2147483647.0, 0},
                             {"zero_1e_13_minus_half_two", {0.0, 1e-13, -0.5, 2.0}, -0.5, 2},
                             {"tolerance_itself_counts_as_zero", {1e-12, -1e-12}, -1e-12, 0},
                             {"values_above_the_sentinel", {4e9, 3e9}, 3e9, 2},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ValueDoubleList, KeepsOrderAndChecksIndices) {
    TValueDoublelist list;
    list.Add(0.8);
    list.Add(0.3);
    list[1] = 0.4;
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0), 0.8);
    EXPECT_EQ(list[1], 0.4);
    EXPECT_THROW(list.Items(2), std::out_of_range);
    // Converted to size_t, -1 becomes the largest index, so the same bounds check rejects it.
    EXPECT_THROW(list.Items(-1), std::out_of_range);
}

}  // namespace

}  // namespace common_folders_test
