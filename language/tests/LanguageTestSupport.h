#pragma once
// Loads the built language modules by absolute path and gives every test a fresh options store.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "LingvoModule.h"

inline std::filesystem::path ModulePath(const std::string& code) {
    return std::filesystem::path(ANKORADE_TEST_DLL_DIR) / ("libLingvo" + code + ".so");
}

// One dlopen per module for the whole test run.
inline TGetWResFn ModuleGetWRes(const std::string& code) {
    void* handle = dlopen(ModulePath(code).c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle ? reinterpret_cast<TGetWResFn>(dlsym(handle, "GetWRes")) : nullptr;
}

// Whether the process has the file mapped: a module let go of is unmapped.
inline bool IsMapped(const std::filesystem::path& file) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(file.string()) != std::string::npos) return true;
    return false;
}

// Points the per-user and machine-wide options at files in a fresh temporary folder.
class FreshOptions : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("lang-test-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ::setenv("ANKORADE_USER_OPTIONS", (dir_ / "user.json").c_str(), 1);
        ::setenv("ANKORADE_MACHINE_OPTIONS", (dir_ / "machine.json").c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void WriteMachine(const std::string& json) {
        FILE* f = std::fopen((dir_ / "machine.json").c_str(), "w");
        std::fputs(json.c_str(), f);
        std::fclose(f);
    }
    std::filesystem::path dir_;
};
