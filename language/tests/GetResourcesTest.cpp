#include <fstream>
#include <iterator>
#include <string>

#include "FileChecksum.h"
#include "GetResources.h"
#include "LanguageTestSupport.h"
#include "MenuShortcutFix.h"
#include "RegistryHelper.h"

namespace get_resources_test {

namespace {

int UserLanguageID() {
    int value = -1;
    TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, "Software\\Vandrek", value, "LanguageID");
    return value;
}

class GetResourcesTest : public FreshOptions {
  protected:
    void TearDown() override {
        FreeGlobalResources();
        ClearDialogTexts();
        TMenuShortcutFix::ClearShortcuts();
        FreshOptions::TearDown();
    }
    // A DLL folder holding only the given modules, each with the checksum the build wrote beside it.
    std::filesystem::path DllDirWith(std::initializer_list<const char*> codes) {
        const auto dir = dir_ / "DLL";
        std::filesystem::create_directories(dir);
        for (const char* code : codes) {
            const auto module = ModulePath(code);
            std::filesystem::copy_file(module, dir / module.filename());
            std::filesystem::copy_file(ChecksumFileOf(module), ChecksumFileOf(dir / module.filename()));
        }
        return dir;
    }
    // Cuts the folder's copy of the module short, as a full disk would.
    static void CutModule(const std::filesystem::path& dir, const char* code) {
        const auto file = dir / ModulePath(code).filename();
        std::filesystem::resize_file(file, 5000);  // within the loaded segments: SIGBUS in dlopen
    }
    // Flips one bit of the folder's copy of the module in the first text of the given language the
    // module holds, where loading it would show a garbled word.
    static void FlipBitInText(const std::filesystem::path& dir, const char* code, const std::string& text) {
        const auto file = dir / ModulePath(code).filename();
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto at = bytes.find(text);
        ASSERT_NE(at, std::string::npos) << text;
        std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(static_cast<std::streamoff>(at));
        out.put(static_cast<char>(bytes[at] ^ 0x20));
    }
};

struct IdCase {
    int32_t id;
    TLanguageselect atStart;
    TLanguageselect atSwitch;
};

TEST(LanguageTable, IdsMapAsTheStartAndTheSwitchTreatThem) {
    const IdCase cases[] = {
        {7, lsdeu, lsdeu},  {9, lseng, lseng},      {1033, lsusa, lsusa},   {1043, lsnld, lsnld},
        {21, lspol, lspol}, {4108, lsFR_CH, lsdeu}, {2064, lsIT_CH, lsdeu}, {1031, lsdeu, lsdeu},
        {0, lsdeu, lsdeu},  {-5, lsdeu, lsdeu},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageOfStartID(c.id), c.atStart) << c.id;
        EXPECT_EQ(LanguageOfSwitchID(c.id), c.atSwitch) << c.id;
    }
    EXPECT_EQ(PositionLanguageID(lsFR_CH), 7);
    EXPECT_EQ(PositionLanguageID(lsIT_CH), 7);
    EXPECT_EQ(PositionLanguageID(lsusa), 1033);
}

TEST_F(GetResourcesTest, WithoutAnyStoredLanguageTheStartIsGerman) {
    EXPECT_EQ(TGetResources::GetLastUsedLanguage(), 7);
    WriteMachine(R"({"Software\\Vandrek": {"LanguageID": 1043}})");
    EXPECT_EQ(TGetResources::GetLastUsedLanguage(), 1043);
    ASSERT_TRUE(TRegistryHelper::WriteInteger(HKEY_CURRENT_USER, "Software\\Vandrek", 9, "LanguageID"));
    EXPECT_EQ(TGetResources::GetLastUsedLanguage(), 9);
}

TEST_F(GetResourcesTest, GermanIsNotDeliveredSoBritishStandsInAndTheModelGetsItsTexts) {
    CreateGlobalResources(TGetResources::GetLastUsedLanguage());
    ASSERT_NE(GlobalResources(), nullptr);
    EXPECT_EQ(GlobalResources()->ErrorState(), esdefaultfile);
    EXPECT_EQ(GlobalResources()->Languageselect(), lseng);
    EXPECT_EQ(GetRes(1074), "New project");  // through the model's provider
    // The message boxes speak the language the texts now speak (the British module's "&Support",
    // not the built-in "&Help").
    EXPECT_EQ(DialogTexts().Yes, "&Yes");
    EXPECT_EQ(DialogTexts().Help, "&Support");
    FreeGlobalResources();
    EXPECT_EQ(GetRes(1074), "");
}

TEST_F(GetResourcesTest, ALoadedModuleGivesTheDialogTextsAndKeyNames) {
    TGetResources res(lseng);
    EXPECT_EQ(res.ErrorState(), esnoerror);
    EXPECT_EQ(DialogTexts().Yes, "&Yes");
    EXPECT_EQ(DialogTexts().No, "&No");
    EXPECT_EQ(DialogTexts().Error, "Error");
    EXPECT_EQ(ShortCutToText(scCtrl | 'N'), "Ctrl+N");
    EXPECT_EQ(ShortCutToText(scShift | scCtrl | 13), "Shift+Ctrl+Return");
}

TEST_F(GetResourcesTest, FrenchSwissStartsFromTheFrenchRowButStoresGermanInPositions) {
    // The French module is not delivered, so the British one answers; the stored id is 7.
    TGetResources res(LanguageOfStartID(4108));
    EXPECT_EQ(res.GetLanguageID(), 9);
    TGetResources swiss(lsFR_CH, DllDirWith({"GBR"}));
    EXPECT_EQ(swiss.Languageselect(), lseng);
    EXPECT_EQ(PositionLanguageID(lsFR_CH), 7);
}

TEST_F(GetResourcesTest, SwitchingToAMissingModuleKeepsTheChoiceInTheOptions) {
    TGetResources res(lsusa);
    ASSERT_EQ(res.Languageselect(), lsusa);
    EXPECT_EQ(res.GetRes(1205), "Maximum utilization");
    res.SetLanguageselect(lsdnk);
    EXPECT_EQ(UserLanguageID(), 1030);
    EXPECT_EQ(res.Languageselect(), lseng);
    EXPECT_EQ(res.ErrorState(), esdefaultfile);
    EXPECT_EQ(res.GetRes(1205), "Maximum utilisation");
    res.SetLanguageID(1033);
    EXPECT_EQ(UserLanguageID(), 1033);
    EXPECT_EQ(res.GetRes(1205), "Maximum utilization");
}

TEST_F(GetResourcesTest, WithNoModuleAtAllEveryTextIsEmpty) {
    TGetResources res(lsnld, DllDirWith({}));
    EXPECT_EQ(res.ErrorState(), esnofile);
    EXPECT_FALSE(res.HasModule());
    EXPECT_EQ(res.GetRes(1074), "");
}

TEST_F(GetResourcesTest, AModuleWithoutTheExportBindsNothing) {
    const auto dir = DllDirWith({});
    // Any shared object without GetWRes will do: a copy of this test's own libraries is not at
    // hand, so a text file named like the module stands for a module that does not load.
    FILE* f = std::fopen((dir / "libLingvoGBR.so").c_str(), "w");
    std::fputs("not a library", f);
    std::fclose(f);
    TGetResources res(lseng, dir);
    EXPECT_EQ(res.ErrorState(), esnofile);
    EXPECT_EQ(res.GetRes(100001), "");
}

// A switch that falls back must not leave the boxes in the language switched away from.
TEST_F(GetResourcesTest, AfterAFallbackTheBoxesAndKeyNamesAreTheBritishOnes) {
    TGetResources res(lsnld, DllDirWith({"GBR", "NLD"}));
    const std::string dutchYes = DialogTexts().Yes;
    ASSERT_NE(dutchYes, "&Yes");
    res.SetLanguageselect(lspol);
    EXPECT_EQ(res.ErrorState(), esdefaultfile);
    EXPECT_EQ(DialogTexts().Yes, "&Yes");
    EXPECT_EQ(DialogTexts().Error, "Error");
}

// Loading a cut module would kill the process inside dlopen.
TEST_F(GetResourcesTest, ADamagedModuleIsPassedOverForTheBritishOneAndNamed) {
    const auto dir = DllDirWith({"GBR", "NLD"});
    CutModule(dir, "NLD");
    TGetResources res(lsnld, dir);
    EXPECT_EQ(res.ErrorState(), esdefaultfile);
    EXPECT_EQ(res.Languageselect(), lseng);
    EXPECT_EQ(res.DamagedModule(), (dir / "libLingvoNLD.so").string());
    EXPECT_EQ(res.GetRes(1074), "New project");
    EXPECT_FALSE(IsMapped(dir / "libLingvoNLD.so"));
    // A later load that finds nothing damaged forgets it.
    res.SetLanguageselect(lsusa);
    EXPECT_EQ(res.DamagedModule(), "");
}

// One flipped bit in a text table loads without complaint and shows a garbled word; the checksum
// beside the module tells it, and the module is passed over as a cut one is.
TEST_F(GetResourcesTest, AnAlteredModuleIsPassedOverForTheBritishOneAndNamed) {
    const auto dir = DllDirWith({"GBR", "NLD"});
    FlipBitInText(dir, "NLD", "Nieuw project");
    TGetResources res(lsnld, dir);
    EXPECT_EQ(res.ErrorState(), esdefaultfile);
    EXPECT_EQ(res.Languageselect(), lseng);
    EXPECT_EQ(res.DamagedModule(), (dir / "libLingvoNLD.so").string());
    EXPECT_EQ(res.GetRes(1074), "New project");
    EXPECT_FALSE(IsMapped(dir / "libLingvoNLD.so"));
}

// Without its checksum file a module cannot be told from an altered one: it is passed over as a
// damaged one is, and named as unchecked.
TEST_F(GetResourcesTest, AModuleWithoutItsChecksumIsPassedOverForTheBritishOneAndNamed) {
    const auto dir = DllDirWith({"GBR", "NLD"});
    std::filesystem::remove(ChecksumFileOf(dir / "libLingvoNLD.so"));
    TGetResources res(lsnld, dir);
    EXPECT_EQ(res.ErrorState(), esdefaultfile);
    EXPECT_EQ(res.Languageselect(), lseng);
    EXPECT_EQ(res.UncheckedModule(), (dir / "libLingvoNLD.so").string());
    EXPECT_EQ(res.DamagedModule(), "");
    EXPECT_EQ(res.GetRes(1074), "New project");
    EXPECT_FALSE(IsMapped(dir / "libLingvoNLD.so"));
}

TEST_F(GetResourcesTest, ABritishModuleWithoutItsChecksumLeavesNoModuleAndIsNamed) {
    const auto dir = DllDirWith({"GBR"});
    std::filesystem::remove(ChecksumFileOf(dir / "libLingvoGBR.so"));
    TGetResources res(lsnld, dir);
    EXPECT_EQ(res.ErrorState(), esnofile);
    EXPECT_FALSE(res.HasModule());
    EXPECT_EQ(res.UncheckedModule(), (dir / "libLingvoGBR.so").string());
    EXPECT_FALSE(IsMapped(dir / "libLingvoGBR.so"));
}

TEST_F(GetResourcesTest, AnAlteredBritishModuleLeavesNoModuleAndIsNamed) {
    const auto dir = DllDirWith({"GBR"});
    FlipBitInText(dir, "GBR", "New project");
    TGetResources res(lseng, dir);
    EXPECT_EQ(res.ErrorState(), esnofile);
    EXPECT_FALSE(res.HasModule());
    EXPECT_EQ(res.GetRes(1074), "");
    EXPECT_EQ(res.DamagedModule(), (dir / "libLingvoGBR.so").string());
    EXPECT_FALSE(IsMapped(dir / "libLingvoGBR.so"));
}

TEST_F(GetResourcesTest, ADamagedBritishModuleLeavesNoModuleAndIsNamed) {
    const auto dir = DllDirWith({"GBR"});
    CutModule(dir, "GBR");
    TGetResources res(lsnld, dir);
    EXPECT_EQ(res.ErrorState(), esnofile);
    EXPECT_FALSE(res.HasModule());
    EXPECT_EQ(res.DamagedModule(), (dir / "libLingvoGBR.so").string());
    TGetResources british(lseng, dir);
    EXPECT_EQ(british.ErrorState(), esnofile);
    EXPECT_EQ(british.DamagedModule(), (dir / "libLingvoGBR.so").string());
}

// The previous language must not go on answering as if the switch had worked.
TEST_F(GetResourcesTest, ASwitchThatFindsNoModuleUnbindsTheOldOne) {
    const auto dir = DllDirWith({"NLD"});
    TGetResources res(lsnld, dir);
    ASSERT_TRUE(res.HasModule());
    res.SetLanguageselect(lspol);
    EXPECT_EQ(res.ErrorState(), esnofile);
    EXPECT_FALSE(res.HasModule());
    EXPECT_EQ(res.GetRes(1074), "");
}

TEST_F(GetResourcesTest, OnlyInstalledModulesAreOffered) {
    TGetResources res(lseng, DllDirWith({"GBR", "USA"}));
    EXPECT_TRUE(res.IsModuleInstalled(lseng));
    EXPECT_TRUE(res.IsModuleInstalled(lsusa));
    EXPECT_FALSE(res.IsModuleInstalled(lsdeu));
    EXPECT_FALSE(res.IsModuleInstalled(lsFR_CH));
}

}  // namespace

TEST_F(GetResourcesTest, TheOldModuleIsReleasedOnceTheNewOneIsBound) {
    const auto dir = DllDirWith({"GBR", "NLD"});
    TGetResources res(lsnld, dir);
    EXPECT_TRUE(IsMapped(dir / "libLingvoNLD.so"));
    res.SetLanguageselect(lseng);
    EXPECT_EQ(res.GetRes(100001), "Error");
    EXPECT_FALSE(IsMapped(dir / "libLingvoNLD.so"));
    EXPECT_TRUE(IsMapped(dir / "libLingvoGBR.so"));
}

}  // namespace get_resources_test
