// The section tests read British texts and keep their options (utilisation limit, seismic switch)
// in a folder of their own, so that nothing of the user's settings leaks into them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "GetResources.h"
#include "TextProvider.h"

namespace {

class SectionsEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("ankorade-sections-" + std::to_string(static_cast<long long>(::getpid())));
        std::filesystem::create_directories(folder_);
        ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        resources_ = new TGetResources(lseng);
        SetTextProvider(resources_);
    }
    void TearDown() override {
        SetTextProvider(nullptr);
        delete resources_;
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

  private:
    std::filesystem::path folder_;
    TGetResources* resources_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new SectionsEnvironment);
    return RUN_ALL_TESTS();
}
