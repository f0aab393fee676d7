// A tool's texts: the module of the interface language is loaded at the first text asked for.

#include <cstdlib>
#include <fstream>
#include <string>

#include "FileChecksum.h"
#include "InterfaceTexts.h"
#include "LanguageTestSupport.h"
#include "RegistryHelper.h"
#include "TextProvider.h"

namespace interface_texts_test {

namespace {

// An installation of its own (its DLL folder holding the Dutch module), so that what this test
// sees mapped is what the texts loaded.
class InterfaceTextsTest : public FreshOptions {
  protected:
    void SetUp() override {
        FreshOptions::SetUp();
        const std::filesystem::path dll = dir_ / "common/Vandrek/DLL";
        std::filesystem::create_directories(dll);
        module_ = dll / ModulePath("NLD").filename();
        std::filesystem::copy_file(ModulePath("NLD"), module_);
        std::filesystem::copy_file(ChecksumFileOf(ModulePath("NLD")), ChecksumFileOf(module_));
        ::setenv("ANKORADE_COMMON_DIR", (dir_ / "common").c_str(), 1);
        ASSERT_TRUE(TRegistryHelper::WriteInteger(HKEY_CURRENT_USER, "Software\\Vandrek", 1043, "LanguageID"));
    }
    void TearDown() override {
        ::unsetenv("ANKORADE_COMMON_DIR");
        FreshOptions::TearDown();
    }
    std::filesystem::path module_;
};

TEST_F(InterfaceTextsTest, LoadTheLanguageModuleOnlyWhenATextIsAskedFor) {
    const TInterfaceTexts texts;
    EXPECT_FALSE(IsMapped(module_)) << "a run that says nothing loads no module";
    EXPECT_EQ(GetRes(100001), "Fout");
    EXPECT_TRUE(IsMapped(module_));
    EXPECT_EQ(TextProvider().Languageselect(), lsnld);
}

// Without the module of the interface language the fallback answers, as it did when the module
// was loaded at once.
TEST_F(InterfaceTextsTest, AnswerWithTheFallbackWhereTheModuleIsMissing) {
    std::filesystem::remove(module_);
    struct TFallback final : ITextProvider {
        std::string GetRes(int) const override { return "fallback"; }
    } fallback;
    const TInterfaceTexts texts(&fallback);
    EXPECT_EQ(GetRes(100001), "fallback");
}

}  // namespace

}  // namespace interface_texts_test
