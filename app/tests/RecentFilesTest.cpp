#include <gtest/gtest.h>
#include <unistd.h>

#include <QMenu>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "MainWindowTestSupport.h"
#include "PraxorParameter.h"
#include "RecentFiles.h"

namespace recent_files_test {

namespace fs = std::filesystem;

class RecentFilesTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("recent-" + std::to_string(::getpid()) + "-" + [] {
                   // One folder level: a parameterised test's name holds a '/'.
                   std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
                   std::replace(name.begin(), name.end(), '/', '-');
                   return name;
               }());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Touch(const std::string& name) {
        const fs::path p = dir_ / name;
        std::ofstream(p) << "x";
        return p.string();
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir_;
};

TEST_F(RecentFilesTest, AnEleventhFileDropsTheOldestAndAListedFileMovesUpWithoutASecondEntry) {
    TRecentFiles list;
    for (int i = 1; i <= 11; ++i) list.Add("/p/" + std::to_string(i) + ".wqx");
    ASSERT_EQ(list.Entries().size(), 10u);
    EXPECT_EQ(list.Entries().front(), "/p/11.wqx");
    EXPECT_EQ(list.Entries().back(), "/p/2.wqx");
    list.Add("/p/5.wqx");
    EXPECT_EQ(list.Entries().size(), 10u);
    EXPECT_EQ(list.Entries().front(), "/p/5.wqx");
    EXPECT_EQ(list.Entries()[1], "/p/11.wqx");
}

TEST_F(RecentFilesTest, PathsDifferingOnlyInLetterCaseAreTwoEntries) {
    TRecentFiles list;
    list.Add("/P/Hall.wqx");
    list.Add("/p/hall.wqx");
    EXPECT_EQ(list.Entries().size(), 2u);
}

TEST_F(RecentFilesTest, WrittenListIsOneLineOfStandardJsonAndReadsBackUnchanged) {
    // Names a POSIX file system allows and naive JSON would corrupt.
    const std::string a = Touch("quote\"and\\backslash.wqx");
    const std::string b = Touch("Grüße, Halle 7.wqx");
    TRecentFiles list;
    list.Add(b);
    list.Add(a);
    const fs::path file = dir_ / "Vandrek" / "Praxor" / "Praxor.json";
    ASSERT_TRUE(list.Save(file));
    const std::string text = Read(file);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text.find("\\\"and\\\\backslash"), std::string::npos) << text;
    EXPECT_NE(text.find(":\"0\""), std::string::npos);
    TRecentFiles again;
    again.Load(file);
    EXPECT_EQ(again.Entries(), (std::vector<std::string>{a, b}));
}

TEST_F(RecentFilesTest, EntriesWhoseFileIsGoneAreSkipped) {
    const std::string kept = Touch("kept.wqx");
    const fs::path file = dir_ / "Praxor.json";
    std::ofstream(file) << TRecentFiles::Serialize({(dir_ / "gone.wqx").string(), kept});
    TRecentFiles list;
    list.Load(file);
    EXPECT_EQ(list.Entries(), std::vector<std::string>{kept});
}

// A list that grew to thousands of entries (another program, or a hand edit) must not cost
// seconds at each start: only the first ten entries whose file exists are kept, in file order.
TEST_F(RecentFilesTest, AListOfFiveThousandEntriesKeepsTheFirstTenThatExist) {
    std::vector<std::string> names;
    std::vector<std::string> expected;
    int touched = 0;
    for (int i = 0; i < 5000; ++i) {
        const std::string name = "p" + std::to_string(i) + ".wqx";
        // every seventh from the 100th on exists; the first of them also comes again later
        if (i >= 100 && i % 7 == 0 && touched < 12) {
            ++touched;
            names.push_back(Touch(name));
            if (expected.size() < TRecentFiles::kMaxEntries) expected.push_back(names.back());
        } else {
            names.push_back((dir_ / name).string());
        }
    }
    names.push_back(expected.front());
    // Written by hand: the names need no escaping, and the list itself never writes more than ten.
    std::string text = "{";
    for (const std::string& name : names) text += (text.size() > 1 ? ",\"" : "\"") + name + "\":\"0\"";
    text += "}\n";
    ASSERT_LE(text.size(), TRecentFiles::kMaxFileBytes) << "within the bound, however long the folder's name";
    const fs::path file = dir_ / "Praxor.json";
    std::ofstream(file) << text;
    TRecentFiles list;
    list.Load(file);
    EXPECT_EQ(list.Entries(), expected);
    EXPECT_EQ(list.LoadState(), TRecentFiles::TLoadState::Read);

    std::vector<std::string> parsed;
    ASSERT_TRUE(TRecentFiles::Parse(Read(file), parsed));
    EXPECT_EQ(parsed.size(), names.size());
    EXPECT_EQ(parsed[100], names[100]);
}

TEST_F(RecentFilesTest, MembersOfNestedObjectsAreNoEntries) {
    const std::string a = Touch("a.wqx");
    const std::string b = Touch("b.wqx");
    const fs::path file = dir_ / "Praxor.json";
    std::ofstream(file) << "{\"" << a << "\":{\"" << b << "\":[1,{\"x\":2}]}}";
    TRecentFiles list;
    list.Load(file);
    EXPECT_EQ(list.Entries(), std::vector<std::string>{a});
}

struct BadFileCase {
    const char* name;
    const char* text;
};

class RecentFilesBadText : public RecentFilesTest, public testing::WithParamInterface<BadFileCase> {};

TEST_P(RecentFilesBadText, GivesAnEmptyListAndIsKeptAsideAtTheNextSave) {
    const fs::path file = dir_ / "Praxor.json";
    std::ofstream(file) << GetParam().text;
    TRecentFiles list;
    list.Load(file);
    EXPECT_TRUE(list.Entries().empty());
    list.Add(Touch("new.wqx"));
    ASSERT_TRUE(list.Save(file));
    EXPECT_EQ(Read(fs::path(file.string() + ".unreadable")), GetParam().text);
    TRecentFiles again;
    again.Load(file);
    EXPECT_EQ(again.Entries().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RecentFilesBadText,
    testing::Values(BadFileCase{"truncated", "{\"/a.wqx\":\"0\","}, BadFileCase{"array_root", "[\"/a.wqx\"]"},
                    BadFileCase{"legacy_unescaped_backslash", "{\"C:\\x\\y.wqx\":\"0\"}"},
                    BadFileCase{"binary", "\x01\x02\xff"}, BadFileCase{"number_root", "5"},
                    BadFileCase{"text_after_the_object", "{\"/a.wqx\":\"0\"} {}"}),
    [](const auto& info) { return std::string(info.param.name); });

// A list larger than any the program writes is refused unread, also a sparse file of gigabytes
// (read whole, 2 GB took over a minute at each start): the list starts empty and the file is kept
// aside at the next save, never overwritten. Up to the bound a list is read.
struct SizeCase {
    const char* name;
    std::uintmax_t bytes;  // the list, then blanks up to this size
    bool sparse;           // the size made by a seek, without writing it
    TRecentFiles::TLoadState state;
};

class RecentFilesOfSize : public RecentFilesTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(RecentFilesOfSize, BeyondTheBoundIsRefusedUnreadAndKeptAside) {
    const SizeCase& c = GetParam();
    const std::string listed = Touch("listed.wqx");
    const fs::path file = dir_ / "Praxor.json";
    const std::string text = TRecentFiles::Serialize({listed});
    {
        std::ofstream out(file, std::ios::binary);
        out << text;
        if (!c.sparse) out << std::string(c.bytes - text.size(), ' ');
    }
    if (c.sparse) fs::resize_file(file, c.bytes);
    TRecentFiles list;
    list.Load(file);
    EXPECT_EQ(list.LoadState(), c.state);
    const bool refused = c.state == TRecentFiles::TLoadState::TooLarge;
    EXPECT_EQ(list.Entries().size(), refused ? 0u : 1u);
    const std::string opened = Touch("opened.wqx");
    list.Add(opened);
    ASSERT_TRUE(list.Save(file));
    EXPECT_EQ(fs::exists(file.string() + ".unreadable"), refused);
    if (refused) EXPECT_EQ(fs::file_size(file.string() + ".unreadable"), c.bytes);
    TRecentFiles again;
    again.Load(file);
    const std::vector<std::string> expected =
        refused ? std::vector<std::string>{opened} : std::vector<std::string>{opened, listed};
    EXPECT_EQ(again.Entries(), expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RecentFilesOfSize,
                         testing::Values(SizeCase{"at_the_bound", TRecentFiles::kMaxFileBytes, false,
                                                  TRecentFiles::TLoadState::Read},
                                         SizeCase{"one_byte_beyond", TRecentFiles::kMaxFileBytes + 1, false,
                                                  TRecentFiles::TLoadState::TooLarge},
                                         SizeCase{"two_gigabytes_sparse", std::uintmax_t{2} << 30, true,
                                                  TRecentFiles::TLoadState::TooLarge}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecentFilesTest, DefaultFileFollowsXdgDataHome) {
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(TRecentFiles::DefaultFile(), fs::path("/tmp/xdg-test/Vandrek/Praxor/Praxor.json"));
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/ann", 1);
    EXPECT_EQ(TRecentFiles::DefaultFile(), fs::path("/home/ann/.local/share/Vandrek/Praxor/Praxor.json"));
}

namespace {

// The program's start with a list refused for its size: it says so in the interface language,
// offers no entry, and the first file opened keeps the refused one aside and starts a list of its
// own.
class RecentFilesAtStart : public MainWindowTest {};

TEST_F(RecentFilesAtStart, AListTooLargeIsNamedAtStartAndKeptAsideAtTheFirstOpen) {
    const fs::path file = TRecentFiles::DefaultFile();
    ASSERT_EQ(file, dir_ / "data" / "Vandrek" / "Praxor" / "Praxor.json");
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "{";
    fs::resize_file(file, std::uintmax_t{2} << 30);  // sparse: nothing written
    Form();
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(dialogs_.asked[0],
              "The list of the files opened last, " + file.string() +
                  ", is larger than 1 MB and was not read: the list starts empty. The file is "
                  "kept as " +
                  file.string() +
                  ".unreadable when the list is next saved, after the next "
                  "file you open.");
    EXPECT_TRUE(Form().RecentFilesMenu()->actions().isEmpty());

    const fs::path project = dir_ / "hall.wqx";
    {
        TProject saved;
        saved.Positions().NewPosition();
        ASSERT_TRUE(saved.SaveToFile(project.string()));
    }
    ASSERT_TRUE(Form().OpenProjectFile(project.string()));
    EXPECT_EQ(fs::file_size(file.string() + ".unreadable"), std::uintmax_t{2} << 30);
    TRecentFiles written;
    written.Load(file);
    EXPECT_EQ(written.Entries(), std::vector<std::string>{project.string()});
}

}  // namespace

}  // namespace recent_files_test
