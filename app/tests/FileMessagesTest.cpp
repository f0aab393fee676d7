// What the user reads when a project file cannot be opened or saved and when a product catalogue
// is damaged or missing: one message in the interface language with the reason in plain words,
// never the file framework's own texts.
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "CommonFolders.h"
#include "FileChecksum.h"
#include "MainWindowTestSupport.h"
#include "TextProvider.h"

namespace file_messages_test {

namespace fs = std::filesystem;

namespace {

constexpr int kTextNotOpened = 29001200;
constexpr int kTextNotSaved = 29001201;

struct LanguageCase {
    const char* name;
    int languageId;
};

const LanguageCase kLanguages[] = {{"british", 9}, {"us", 1033}, {"dutch", 1043}, {"polish", 21}};

// The stream is a temporary, closed at the end of the statement, so the bytes can be read back at
// once. Binary mode keeps them exactly as given.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The words only the file framework uses; none may reach the user.
void ExpectNoFrameworkText(const std::string& text) {
    // The search is case sensitive and covers the whole message, including any file path in it, so
    // the test folders and files must not have these words in their names.
    for (const char* word : {"Datei", "UniversalListe", "Uniliste", "Packer", "geladen", "Stream"})
        EXPECT_EQ(text.find(word), std::string::npos) << word << " in: " << text;
}

}  // namespace

struct OpenCase {
    const char* name;
    // Writes the bad file from a good project file's bytes.
    std::string (*damage)(const std::string& good);
    int reasonId;
};

// The damage functions are plain pointers, so the lambdas can capture nothing. The random bytes
// need their length of 29 spelled out because the third one is zero and would otherwise end the
// string. A cut and a wrong length are expected to give the same reason.
const OpenCase kOpenCases[] = {
    {"empty", [](const std::string&) { return std::string(); }, 29001206},
    {"random",
     [](const std::string&) { return std::string("\x13\x77\x00\xfe random bytes, no project", 29); },
     29001207},
    {"cut_off", [](const std::string& good) { return good.substr(0, good.size() - 7); }, 29001211},
    {"flipped_length",
     [](const std::string& good) {
         std::string bad = good;
         // XOR flips a single bit, so the byte is sure to differ while the file keeps its size.
         bad[5] = static_cast<char>(bad[5] ^ 0x40);  // the stored unpacked length
         return bad;
     },
     29001211},
};

class OpenMessage : public MainWindowTest,
                    public testing::WithParamInterface<std::tuple<LanguageCase, OpenCase>> {};

TEST_P(OpenMessage, NamesTheReasonOnceInTheInterfaceLanguage) {
    const auto& [language, open] = GetParam();
    // The language has to be in the options before the first Form() call, which brings up the
    // window.
    WriteUserOptions(R"({"Software\\Vandrek": {"LanguageID": )" + std::to_string(language.languageId) + "}}");
    const fs::path file = dir_ / "bad.wqx";
    {
        TProject good;
        good.Positions().NewPosition()->SetNumber("Pos 1");
        ASSERT_TRUE(good.SaveToFile(file.string()));
    }
    // FileBytes has read the whole good file before WriteBytes is entered and truncates it.
    WriteBytes(file, open.damage(FileBytes(file)));
    TAnkoraMainForm& form = Form();
    // Start-up must have been silent, or the single message counted below might not come from the
    // opening.
    ASSERT_TRUE(dialogs_.asked.empty());
    EXPECT_FALSE(form.OpenProjectFile(file.string()));
    ASSERT_EQ(dialogs_.asked.size(), 1u) << "one message, not one per layer";
    const std::string& text = dialogs_.asked[0];
    const std::string reason = GetRes(open.reasonId);
    // An empty reason would be found at the start of whatever text is shown, and the next check
    // would prove nothing.
    ASSERT_FALSE(reason.empty());
    // With start position 0, rfind can match only at the beginning, so this means "starts with the
    // reason".
    EXPECT_EQ(text.rfind(reason, 0), 0u) << text;
    EXPECT_NE(text.find(GetRes(kTextNotOpened)), std::string::npos) << text;
    EXPECT_NE(text.find(file.string()), std::string::npos) << text;
    ExpectNoFrameworkText(text);
    // After the refusal the window still holds a project with one position.
    EXPECT_EQ(form.Project()->Positions().Count(), 1);
}

// Each language meets each damage: 4 x 4 = 16 tests, with names such as polish_cut_off.
INSTANTIATE_TEST_SUITE_P(Files, OpenMessage,
                         testing::Combine(testing::ValuesIn(kLanguages), testing::ValuesIn(kOpenCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The British and Dutch reasons differ: the message really follows the interface language.
TEST_F(MainWindowTest, TheOpenMessageIsDutchInADutchWindow) {
    WriteUserOptions(R"({"Software\\Vandrek": {"LanguageID": 1043}})");
    const fs::path file = dir_ / "empty.wqx";
    WriteBytes(file, "");
    Form().OpenProjectFile(file.string());
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    // The sentence is spelled out here, since GetRes would follow a wrong language just as the
    // message does.
    EXPECT_EQ(dialogs_.asked[0].rfind("Het bestand is leeg.", 0), 0u) << dialogs_.asked[0];
}

class SaveMessage : public MainWindowTest {
  protected:
    // Save As to target; the messages shown.
    bool SaveAs(const fs::path& target) {
        // The name the scripted Save As dialog will return. The project is then marked as changed
        // so that ExpectSaveMessage can see whether a failed save cleared the mark.
        dialogs_.saveAs = target.string();
        Form().Project()->SetChanged(true);
        return Form().SaveProjectAs();
    }
    // Expects the failure message to be the only one recorded; a test that also gets a question
    // must remove that first.
    void ExpectSaveMessage(int reasonId) {
        ASSERT_EQ(dialogs_.asked.size(), 1u);
        const std::string& text = dialogs_.asked[0];
        EXPECT_EQ(text.rfind(GetRes(reasonId), 0), 0u) << text;
        EXPECT_NE(text.find(GetRes(kTextNotSaved)), std::string::npos) << text;
        ExpectNoFrameworkText(text);
        // A failed save must leave the project marked as changed, or the unsaved work would pass
        // for saved.
        EXPECT_TRUE(Form().Project()->Changed());
    }
};

TEST_F(SaveMessage, ANameTooLongIsSaidInPolish) {
    WriteUserOptions(R"({"Software\\Vandrek": {"LanguageID": 21}})");
    // The name has 300 + 4 = 304 characters, more than the 255 bytes that common Linux file
    // systems allow for one name.
    EXPECT_FALSE(SaveAs(dir_ / (std::string(300, 'p') + ".wqx")));
    ExpectSaveMessage(29001217);
    EXPECT_NE(dialogs_.asked[0].find("Nazwa pliku"), std::string::npos) << dialogs_.asked[0];
}

TEST_F(SaveMessage, AFileWhereTheFolderShouldBeIsSaid) {
    WriteBytes(dir_ / "plain", "a file, not a folder");
    // "plain" is a regular file, so no path can lead through it.
    EXPECT_FALSE(SaveAs(dir_ / "plain" / "x.wqx"));
    ExpectSaveMessage(29001220);
}

TEST_F(SaveMessage, ALinkLoopFailsWithItsReasonAndTheLinksStay) {
    // Each link names the other, so following either one never reaches a file. Creating them works
    // because a link's target need not exist.
    fs::create_symlink("b.wqx", dir_ / "a.wqx");
    fs::create_symlink("a.wqx", dir_ / "b.wqx");
    EXPECT_FALSE(SaveAs(dir_ / "a.wqx"));
    ExpectSaveMessage(29001221);
    // symlink_status looks at the link itself, where status would try to follow it round the loop.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "a.wqx")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "b.wqx")));
}

TEST_F(SaveMessage, AWriteProtectedFileIsSaidAndKept) {
    const fs::path file = dir_ / "locked.wqx";
    WriteBytes(file, "old bytes");
    // Mode 0444 leaves read permission only.
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    dialogs_.answers = {mrYes};  // replace it?
    EXPECT_FALSE(SaveAs(file));
    ASSERT_EQ(dialogs_.asked.size(), 2u);
    // The first message is the question whether to replace the file; without it the failure
    // message is the only one left, as ExpectSaveMessage requires.
    dialogs_.asked.erase(dialogs_.asked.begin());
    ExpectSaveMessage(29001218);
    EXPECT_EQ(FileBytes(file), "old bytes");
}

TEST_F(SaveMessage, ADanglingLinkGetsTheFileAndStaysALink) {
    fs::create_directory(dir_ / "real");
    // The relative target is resolved from the link's own folder, so it means real/p.wqx under
    // dir_. The folder exists but the file does not yet. A save that put a new file in the link's
    // place would fail the link check below.
    fs::create_symlink(fs::path("real") / "p.wqx", dir_ / "link.wqx");
    EXPECT_TRUE(SaveAs(dir_ / "link.wqx"));
    EXPECT_TRUE(dialogs_.asked.empty());
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "link.wqx")));
    EXPECT_TRUE(fs::is_regular_file(dir_ / "real" / "p.wqx"));
}

// A copy of the program's common folder whose catalogue files the test may damage; the modules
// are the built ones.
class CatalogueMessage : public MainWindowTest {
  protected:
    // The data files are copied because tests damage them, while the modules are only linked. The
    // real folder is looked up before the variable is pointed at the copy, and all this must
    // happen before the first Form() call, which loads the catalogues.
    void SetUp() override {
        MainWindowTest::SetUp();
        const fs::path real = GetCommonFilesDir();
        common_ = dir_ / "common";
        fs::create_directories(common_ / "Vandrek" / "Data");
        fs::create_directory_symlink(real / "Vandrek" / "DLL", common_ / "Vandrek" / "DLL");
        for (const auto& entry : fs::directory_iterator(real / "Vandrek" / "Data"))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), common_ / "Vandrek" / "Data" / entry.path().filename());
        ::setenv("ANKORADE_COMMON_DIR", (common_.string() + "/").c_str(), 1);
    }
    // The variable goes after the base class is torn down, so the copy stays in force until then
    // and later tests get the usual folder back.
    void TearDown() override {
        MainWindowTest::TearDown();
        ::unsetenv("ANKORADE_COMMON_DIR");
    }
    fs::path Data(const char* file) const { return common_ / "Vandrek" / "Data" / file; }
    fs::path common_;
};

TEST_F(CatalogueMessage, IntactCataloguesLoadWithoutAWord) {
    ASSERT_TRUE(fs::exists(ChecksumFileOf(Data(kRailsFileName)))) << "the build writes the checksums";
    TAnkoraMainForm& form = Form();
    EXPECT_TRUE(dialogs_.asked.empty());
    EXPECT_GT(form.RailsList()->Count(), 0);
}

TEST_F(CatalogueMessage, AFlippedByteAndAMissingFileAreBothSaidInTheInterfaceLanguage) {
    WriteUserOptions(R"({"Software\\Vandrek": {"LanguageID": 1043}})");
    std::string bytes = FileBytes(Data(kRailsFileName));
    // Flipping the lowest bit of the middle byte keeps the file's size, and the checksum file is
    // left alone, so the content no longer agrees with it.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x01);
    WriteBytes(Data(kRailsFileName), bytes);
    fs::remove(Data(kScrewsFileName));
    TAnkoraMainForm& form = Form();
    // Two faulty catalogues still make one message, which must name both files.
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    const std::string& text = dialogs_.asked[0];
    EXPECT_NE(text.find("De productcatalogus " + Data(kRailsFileName).string() + " is beschadigd"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("De productcatalogus " + Data(kScrewsFileName).string() + " ontbreekt"),
              std::string::npos)
        << text;
    ExpectNoFrameworkText(text);
    // Nothing is taken from a damaged catalogue: the list stays empty.
    EXPECT_EQ(form.RailsList()->Count(), 0);
}

TEST_F(CatalogueMessage, ATruncatedCatalogueShowsNoFrameworkText) {
    const std::string bytes = FileBytes(Data(kScrewConnectFileName));
    // Keeps only the first third, so 900 bytes would become 300.
    WriteBytes(Data(kScrewConnectFileName), bytes.substr(0, bytes.size() / 3));
    fs::remove(ChecksumFileOf(Data(kScrewConnectFileName)));  // the reader finds the damage itself
    Form();
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_NE(dialogs_.asked[0].find(Data(kScrewConnectFileName).string()), std::string::npos);
    ExpectNoFrameworkText(dialogs_.asked[0]);
}

}  // namespace file_messages_test
