#include "AppTestSupport.h"
#include "CalculationLock.h"
#include "CommonFolders.h"
#include "FileChecksum.h"
#include "GetResources.h"
#include "MenuShortcutFix.h"
#include "StartUp.h"
#include "UniErrors.h"

namespace start_up_test {

TEST_F(AppTest, InitialisationsBindTheFrameworkMessagesAndFinalisationsUndoThem) {
    RunUnitInitialisations();
    EXPECT_TRUE(HasCalculationLock());
    dialogs_.answers = {mrOk};
    EXPECT_EQ(ShowUniListMessage("stream damaged", TMsgDlgType::mtError, mbOK), mrOk);
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(dialogs_.asked[0], "stream damaged");

    {
        TGetResources british(lseng);  // takes the module's dialog texts and key names
        EXPECT_EQ(DialogTexts().Yes, "&Yes");
    }
    RunUnitFinalisations();
    EXPECT_FALSE(HasCalculationLock());
    EXPECT_EQ(DialogTexts().Yes, TDialogTexts{}.Yes);
    EXPECT_FALSE(TMenuShortcutFix::HasShortcuts());
    EXPECT_EQ(ShowUniListMessage("after the end", TMsgDlgType::mtError, mbOK), 0);
    EXPECT_EQ(dialogs_.asked.size(), 1u);
}

namespace {

// A DLL folder of the test's own holding copies of the given modules as installed (each with its
// checksum), the first one cut short.
std::filesystem::path ModulesIn(const std::filesystem::path& dir, std::initializer_list<const char*> codes,
                                bool cutFirst) {
    const auto dll = dir / "DLL";
    std::filesystem::create_directories(dll);
    bool first = true;
    for (const char* code : codes) {
        const std::string name = std::string("libLingvo") + code + ".so";
        std::filesystem::copy_file(std::filesystem::path(GetDLLDir()) / name, dll / name);
        std::filesystem::copy_file(ChecksumFileOf(std::filesystem::path(GetDLLDir()) / name),
                                   ChecksumFileOf(dll / name));
        if (first && cutFirst) std::filesystem::resize_file(dll / name, 5000);  // within the loaded segments
        first = false;
    }
    return dll;
}

// The same as installed, the first module without its checksum file.
std::filesystem::path ModulesWithFirstUnchecked(const std::filesystem::path& dir,
                                                std::initializer_list<const char*> codes) {
    const auto dll = ModulesIn(dir, codes, false);
    std::filesystem::remove(ChecksumFileOf(dll / (std::string("libLingvo") + *codes.begin() + ".so")));
    return dll;
}

// The same as installed, the first one with one bit flipped in its middle, where the structure
// check does not look.
std::filesystem::path ModulesWithFirstAltered(const std::filesystem::path& dir,
                                              std::initializer_list<const char*> codes) {
    const auto dll = ModulesIn(dir, codes, false);
    const auto first = dll / (std::string("libLingvo") + *codes.begin() + ".so");
    std::fstream bytes(first, std::ios::in | std::ios::out | std::ios::binary);
    const auto middle = static_cast<std::streamoff>(std::filesystem::file_size(first) / 2);
    bytes.seekg(middle);
    const char was = static_cast<char>(bytes.get());
    bytes.seekp(middle);
    bytes.put(static_cast<char>(was ^ 0x08));
    return dll;
}

}  // namespace

// Without any module every window would be blank: a fixed English text says so and the start stops.
TEST_F(AppTest, WithoutALanguageModuleTheStartSaysSoInEnglishAndStops) {
    const auto dll = ModulesIn(dir_, {}, false);
    EXPECT_FALSE(CheckLanguageModule(dll));
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(dialogs_.asked[0],
              NoLanguageModuleText((dll / "libLingvoGBR.so").string(), TModuleFileState::Missing));
    EXPECT_NE(dialogs_.asked[0].find("cannot start"), std::string::npos);
}

TEST_F(AppTest, ADamagedBritishModuleAloneStopsTheStartAndIsNamed) {
    const auto dll = ModulesIn(dir_, {"GBR"}, true);
    EXPECT_FALSE(CheckLanguageModule(dll));
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(dialogs_.asked[0],
              NoLanguageModuleText((dll / "libLingvoGBR.so").string(), TModuleFileState::Damaged));
}

TEST_F(AppTest, ADamagedChosenModuleIsNamedInBritishAndTheStartGoesOn) {
    WriteUserOptions(R"({"Software\\Vandrek": {"LanguageID": 1043}})");
    const auto dll = ModulesIn(dir_, {"NLD", "GBR"}, true);
    EXPECT_TRUE(CheckLanguageModule(dll));
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(dialogs_.asked[0],
              "The language module " + (dll / "libLingvoNLD.so").string() +
                  " is damaged (cut short, altered or not built for this computer). British "
                  "English is used instead. Please reinstall the program.");
}

// An altered module of the chosen language (one flipped bit) is refused by its checksum: the start
// names it and goes on in British English, as for a module cut short.
TEST_F(AppTest, AnAlteredChosenModuleIsNamedInBritishAndTheStartGoesOn) {
    WriteUserOptions(R"({"Software\\Vandrek": {"LanguageID": 1043}})");
    const auto dll = ModulesWithFirstAltered(dir_, {"NLD", "GBR"});
    EXPECT_TRUE(CheckLanguageModule(dll));
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(dialogs_.asked[0],
              "The language module " + (dll / "libLingvoNLD.so").string() +
                  " is damaged (cut short, altered or not built for this computer). British "
                  "English is used instead. Please reinstall the program.");
}

TEST_F(AppTest, AnAlteredBritishModuleAloneStopsTheStartAndIsNamed) {
    const auto dll = ModulesWithFirstAltered(dir_, {"GBR"});
    EXPECT_FALSE(CheckLanguageModule(dll));
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(dialogs_.asked[0],
              NoLanguageModuleText((dll / "libLingvoGBR.so").string(), TModuleFileState::Damaged));
}

// A module without its checksum file cannot be checked, and flipped bits in one crashed the tools:
// it is passed over as a damaged one is, naming the missing file.
TEST_F(AppTest, AChosenModuleWithoutItsChecksumIsNamedInBritishAndTheStartGoesOn) {
    WriteUserOptions(R"({"Software\\Vandrek": {"LanguageID": 1043}})");
    const auto dll = ModulesWithFirstUnchecked(dir_, {"NLD", "GBR"});
    EXPECT_TRUE(CheckLanguageModule(dll));
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(dialogs_.asked[0],
              "The checksum file " + (dll / "libLingvoNLD.so.sha256").string() +
                  " of the language module is missing, so the module cannot be checked and "
                  "was not loaded. British English is used instead. Please reinstall the "
                  "program.");
}

TEST_F(AppTest, ABritishModuleWithoutItsChecksumAloneStopsTheStartAndNamesTheFile) {
    const auto dll = ModulesWithFirstUnchecked(dir_, {"GBR"});
    EXPECT_FALSE(CheckLanguageModule(dll));
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(dialogs_.asked[0],
              "Ankorade cannot start: the language module " + (dll / "libLingvoGBR.so").string() +
                  " cannot be checked: its checksum file " + (dll / "libLingvoGBR.so.sha256").string() +
                  " is missing. Without it the program has no texts to show. Please reinstall the program.");
}

TEST_F(AppTest, AnInstalledModuleStartsWithoutAWord) {
    WriteUserOptions(R"({"Software\\Vandrek": {"LanguageID": 1043}})");
    EXPECT_TRUE(CheckLanguageModule(ModulesIn(dir_, {"NLD"}, false)));
    EXPECT_TRUE(dialogs_.asked.empty());
}

}  // namespace start_up_test
