// Why a read or a write of a list file failed, as the framework hands it to the program: the
// sink sees the failure of the message it shows, the first failure stays readable afterwards, and
// a save through symbolic links writes the file they name or fails, never replacing a link.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ByteBuilder.h"
#include "MemoryStream.h"
#include "PropertyLists.h"
#include "ScopedTempFolder.h"
#include "ShortPropAccess.h"
#include "UniErrors.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace uni_errors_test {

namespace fs = std::filesystem;

namespace {

// Records the failure the sink is shown with each message.
class FailureCollector {
  public:
    FailureCollector() {
        ClearUniListFailure();
        previous_ = SetUniListMessageSink([this](const std::string&, TMsgDlgType, unsigned, int) {
            seen.push_back(CurrentUniListFailure());
            return static_cast<int>(mrOk);
        });
    }
    ~FailureCollector() { SetUniListMessageSink(std::move(previous_)); }
    FailureCollector(const FailureCollector&) = delete;
    FailureCollector& operator=(const FailureCollector&) = delete;

    std::vector<TUniListFailureInfo> seen;

  private:
    TUniListMessageSink previous_;
};

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string Content(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A list of one object, saved packed to path.
void SaveSmallList(const fs::path& path) {
    TUniversalList list;
    list.NewItem(1, 0, 2, "node");
    ASSERT_TRUE(list.SaveTo_File(path.string(), true, u"", false, 0));
}

std::vector<uint8_t> Header(int16_t version, uint8_t passwordFlag = 0, uint32_t passwordCheck = 0) {
    ByteBuilder b;
    b.U8(1).U32(0x4EF4AD45).U8(passwordFlag).U32(passwordCheck).I16(version);
    return b.bytes;
}

// A list of one object with one short whole-number property, saved unpacked, whose property kind
// is then set to one no reader makes.
void SaveListWithAPropertyOfAnUnknownKind(const fs::path& path) {
    TUniversalList list;
    SetShortProp_LongInt(list.NewItem(1, 0, 2, "node"), 1234567, 5);
    TMemoryStream plain;
    ASSERT_TRUE(list.SaveTo_ExternMemoryStream(plain, false, u"", 0));
    std::vector<uint8_t> bytes(plain.Bytes().begin(), plain.Bytes().end());
    // The short property list: its count (1), the property's tag (11) and its kind.
    const std::vector<uint8_t> record = {1, 0, 0, 0, 11, static_cast<uint8_t>(pkLongInt)};
    const auto at = std::search(bytes.begin(), bytes.end(), record.begin(), record.end());
    ASSERT_NE(at, bytes.end());
    ASSERT_EQ(std::search(at + 1, bytes.end(), record.begin(), record.end()), bytes.end());
    at[5] = static_cast<uint8_t>(pkError);
    WriteFile(path, bytes);
}

}  // namespace

struct ReadCase {
    std::string name;
    // Puts the file to read at path (or leaves nothing there).
    std::function<void(const fs::path& path)> make;
    TUniListFailure expected;
};

class ReadFailure : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadFailure, IsNamedToTheSinkAndKeptAsTheFirstFailure) {
    TScopedTempFolder folder;
    const fs::path path = folder / "project.wqx";
    GetParam().make(path);
    FailureCollector collector;
    TUniversalList list;
    EXPECT_FALSE(list.LoadFrom_File(path.string(), u"", false));
    ASSERT_FALSE(collector.seen.empty());
    EXPECT_EQ(collector.seen.front().Kind, GetParam().expected);
    EXPECT_FALSE(collector.seen.front().Writing);
    EXPECT_EQ(FirstUniListFailure().Kind, GetParam().expected);
    EXPECT_EQ(CurrentUniListFailure().Kind, TUniListFailure::None) << "only while the sink runs";
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadFailure,
    ::testing::Values(
        ReadCase{"missing", [](const fs::path&) {}, TUniListFailure::FileNotFound},
        ReadCase{"a_folder", [](const fs::path& p) { fs::create_directory(p); }, TUniListFailure::NotAFile},
        ReadCase{"empty", [](const fs::path& p) { WriteFile(p, {}); }, TUniListFailure::EmptyFile},
        ReadCase{"random_bytes",
                 [](const fs::path& p) {
                     WriteFile(p, {0x13, 0x77, 0x00, 0xfe, 0x41, 0x42, 0x43, 0x44, 0x45});
                 },
                 TUniListFailure::NotAUniList},
        ReadCase{"newer_format", [](const fs::path& p) { WriteFile(p, Header(18)); },
                 TUniListFailure::VersionTooNew},
        // No newer framework jumps that far: a flipped bit (19, 49 from 17) or garbage.
        ReadCase{"version_one_bit_from_17", [](const fs::path& p) { WriteFile(p, Header(19)); },
                 TUniListFailure::Damaged},
        ReadCase{"version_49", [](const fs::path& p) { WriteFile(p, Header(49)); }, TUniListFailure::Damaged},
        ReadCase{"garbage_version", [](const fs::path& p) { WriteFile(p, Header(25673)); },
                 TUniListFailure::Damaged},
        ReadCase{"negative_version", [](const fs::path& p) { WriteFile(p, Header(-32751)); },
                 TUniListFailure::Damaged},
        ReadCase{"older_format", [](const fs::path& p) { WriteFile(p, Header(1)); },
                 TUniListFailure::VersionTooOld},
        ReadCase{"body_cut_off", [](const fs::path& p) { WriteFile(p, Header(17)); },
                 TUniListFailure::Damaged},
        // The header's password fields as no writer leaves them are damage, not a password.
        ReadCase{"header_cut_off_in_the_password_check",
                 [](const fs::path& p) {
                     std::vector<uint8_t> bytes = Header(17);
                     bytes.resize(7);
                     WriteFile(p, bytes);
                 },
                 TUniListFailure::Damaged},
        ReadCase{"password_flag_neither_0_nor_1", [](const fs::path& p) { WriteFile(p, Header(17, 7)); },
                 TUniListFailure::Damaged},
        ReadCase{"unprotected_header_with_a_check_value",
                 [](const fs::path& p) { WriteFile(p, Header(17, 0, 0x1234ABCD)); },
                 TUniListFailure::Damaged},
        ReadCase{"protected_file_opened_without_its_password",
                 [](const fs::path& p) { WriteFile(p, Header(17, 1, 0x1234ABCD)); },
                 TUniListFailure::WrongPassword},
        // The framework's own text calls it an unsupported kind; for the file it is damage.
        ReadCase{"property_of_a_kind_no_reader_makes", SaveListWithAPropertyOfAnUnknownKind,
                 TUniListFailure::Damaged},
        ReadCase{"packed_block_cut_off",
                 [](const fs::path& p) {
                     SaveSmallList(p);
                     const std::string bytes = Content(p);
                     WriteFile(p, std::vector<uint8_t>(bytes.begin(), bytes.end() - 3));
                 },
                 TUniListFailure::Damaged}),
    [](const auto& info) { return info.param.name; });

// Outside a read the same fault is the program's own: it stays an internal error.
TEST(ReadFailure, AnUnknownKindAskedForByTheProgramStaysAnInternalFault) {
    FailureCollector collector;
    TPropertyList_Short properties(nullptr);
    EXPECT_EQ(properties.NewItem(nullptr, pkError), nullptr);
    ASSERT_EQ(collector.seen.size(), 1u);
    EXPECT_EQ(collector.seen.front().Kind, TUniListFailure::Internal);
}

TEST(ReadFailure, APasswordThatDoesNotMatchIsNamedAsSuch) {
    TScopedTempFolder folder;
    const fs::path path = folder / "open.wqx";
    SaveSmallList(path);
    FailureCollector collector;
    TUniversalList list;
    EXPECT_FALSE(list.LoadFrom_File(path.string(), u"given", false));
    EXPECT_EQ(FirstUniListFailure().Kind, TUniListFailure::WrongPassword);
}

TEST(ReadFailure, WithMessagesSwitchedOffTheFailureIsNotedBeforeTheThrow) {
    TScopedTempFolder folder;
    UniListSwitches().ErrorMessages = false;
    ClearUniListFailure();
    TUniversalList list;
    EXPECT_THROW(list.LoadFrom_File((folder / "none.wqx").string(), u"", false), EUniListReadError);
    UniListSwitches().ErrorMessages = true;
    EXPECT_EQ(FirstUniListFailure().Kind, TUniListFailure::FileNotFound);
    EXPECT_EQ(FirstUniListFailure().FileName, (folder / "none.wqx").string());
}

struct ErrnoCase {
    int error;
    TUniListFailure write;
};

TEST(WriteFailure, EveryPlainReasonOfTheSystemHasItsKind) {
    const ErrnoCase cases[] = {
        {ENOSPC, TUniListFailure::DiskFull},     {EDQUOT, TUniListFailure::DiskFull},
        {EFBIG, TUniListFailure::FileTooLarge},  {ENAMETOOLONG, TUniListFailure::NameTooLong},
        {EACCES, TUniListFailure::NoPermission}, {EPERM, TUniListFailure::NoPermission},
        {EROFS, TUniListFailure::NoPermission},  {ENOENT, TUniListFailure::FolderMissing},
        {ELOOP, TUniListFailure::LinkLoop},      {EISDIR, TUniListFailure::NotAFile},
        {EIO, TUniListFailure::WriteFailed}};
    for (const ErrnoCase& c : cases) EXPECT_EQ(WriteFailureFromErrno(c.error), c.write) << c.error;
}

class SaveFailure : public ::testing::Test {
  protected:
    // Saves a small list to path; the failure the sink was shown, or None.
    TUniListFailureInfo Save(const fs::path& path) {
        FailureCollector collector;
        TUniversalList list;
        list.NewItem(1, 0, 2, "new");
        saved_ = list.SaveTo_File(path.string(), true, u"", false, 0);
        return collector.seen.empty() ? TUniListFailureInfo{} : collector.seen.front();
    }
    // A project file name of `length` letters before its extension. Built in place: gcc 12 takes
    // `std::string(n, c) + ".wqx"` for a copy past the end of a short string and warns.
    static std::string LongName(size_t length) {
        std::string name(length, 'n');
        name += ".wqx";
        return name;
    }
    bool saved_ = false;
    TScopedTempFolder folder_;
};

TEST_F(SaveFailure, ANameTooLongForTheFileSystemIsNamed) {
    const TUniListFailureInfo failure = Save(folder_ / LongName(300));
    EXPECT_FALSE(saved_);
    EXPECT_EQ(failure.Kind, TUniListFailure::NameTooLong);
    EXPECT_TRUE(failure.Writing);
}

TEST_F(SaveFailure, ALongButValidNameIsSaved) {
    // The temporary file beside it must not push the name over the limit.
    const fs::path path = folder_ / LongName(251);
    Save(path);
    EXPECT_TRUE(saved_);
    EXPECT_TRUE(fs::is_regular_file(path));
}

TEST_F(SaveFailure, AFolderInThePlaceOfTheFileIsNamed) {
    fs::create_directory(folder_ / "taken.wqx");
    EXPECT_EQ(Save(folder_ / "taken.wqx").Kind, TUniListFailure::NotAFile);
    EXPECT_FALSE(saved_);
}

// The limit a shell's ulimit -f sets: the write stops with EFBIG and the old file stays.
TEST_F(SaveFailure, AFileTooLargeForTheLimitIsNamedAndTheOldFileKept) {
    const fs::path path = folder_ / "big.wqx";
    SaveSmallList(path);
    const std::string before = Content(path);
    TUniversalList list;
    for (int i = 0; i < 2000; ++i) list.NewItem(i + 1, 0, 2, "node number " + std::to_string(i));
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    FailureCollector collector;
    const bool saved = list.SaveTo_File(path.string(), false, u"", false, 0);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    ASSERT_FALSE(collector.seen.empty());
    EXPECT_EQ(collector.seen.front().Kind, TUniListFailure::FileTooLarge);
    EXPECT_EQ(Content(path), before);
}

TEST_F(SaveFailure, ALinkLoopFailsAndBothLinksStay) {
    const fs::path a = folder_ / "a.wqx";
    const fs::path b = folder_ / "b.wqx";
    fs::create_symlink("b.wqx", a);
    fs::create_symlink("a.wqx", b);
    EXPECT_EQ(Save(a).Kind, TUniListFailure::LinkLoop);
    EXPECT_FALSE(saved_);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(a)));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(b)));
}

TEST_F(SaveFailure, ADanglingLinkGetsTheFileItNamesAndStaysALink) {
    fs::create_directory(folder_ / "real");
    const fs::path link = folder_ / "link.wqx";
    fs::create_symlink(fs::path("real") / "later.wqx", link);
    Save(link);
    EXPECT_TRUE(saved_);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_TRUE(fs::is_regular_file(folder_ / "real" / "later.wqx"));
}

TEST_F(SaveFailure, AChainOfLinksIsFollowedToItsEnd) {
    SaveSmallList(folder_ / "end.wqx");
    fs::create_symlink("end.wqx", folder_ / "l1");
    fs::create_symlink(folder_ / "l1", folder_ / "l2");  // absolute
    fs::create_symlink("l2", folder_ / "l3");
    Save(folder_ / "l3");
    EXPECT_TRUE(saved_);
    for (const char* name : {"l1", "l2", "l3"})
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder_ / name)));
    TUniversalList reread;
    ASSERT_TRUE(reread.LoadFrom_File((folder_ / "end.wqx").string(), u"", false));
    EXPECT_EQ(reread.GetItem(0)->Name(), "new");
}

// Who hears a message: the thread's own sink while one is installed, else the process-wide one.
namespace {

struct Heard {
    std::mutex lock;
    std::vector<std::string> messages;
    TUniListMessageSink Sink() {
        return [this](const std::string& msg, TMsgDlgType, unsigned, int) {
            std::lock_guard hold(lock);
            messages.push_back(msg);
            return static_cast<int>(mrOk);
        };
    }
};

class ThreadSink : public ::testing::Test {
  protected:
    ThreadSink() : previous_(SetUniListMessageSink(process.Sink())) {}
    ~ThreadSink() override { SetUniListMessageSink(std::move(previous_)); }
    Heard process;

  private:
    TUniListMessageSink previous_;
};

}  // namespace

TEST_F(ThreadSink, TakesTheMessagesOfItsOwnThreadOnly) {
    Heard own;
    std::thread other;
    {
        const TUniListThreadSink sink(own.Sink());
        ShowUniListMessage("mine", TMsgDlgType::mtError, mbOK);
        other = std::thread([] { ShowUniListMessage("other thread", TMsgDlgType::mtError, mbOK); });
        other.join();
    }
    ShowUniListMessage("after the scope", TMsgDlgType::mtError, mbOK);
    EXPECT_EQ(own.messages, std::vector<std::string>{"mine"});
    EXPECT_EQ(process.messages, (std::vector<std::string>{"other thread", "after the scope"}));
}

TEST_F(ThreadSink, AnInnerScopeGivesTheOuterOneBackAndAnEmptyOneDrops) {
    Heard outer;
    const TUniListThreadSink outerSink(outer.Sink());
    {
        const TUniListThreadSink silent{TUniListMessageSink{}};
        EXPECT_EQ(ShowUniListMessage("dropped", TMsgDlgType::mtError, mbOK), 0);
    }
    ShowUniListMessage("outer again", TMsgDlgType::mtError, mbOK);
    EXPECT_EQ(outer.messages, std::vector<std::string>{"outer again"});
    EXPECT_TRUE(process.messages.empty());
}

TEST_F(ThreadSink, LentToAnotherThreadTakesItsMessagesToo) {
    Heard own;
    const TUniListThreadSink sink(own.Sink());
    std::thread worker([lent = UniListThreadSink()] {
        const TUniListThreadSink borrowed(lent);
        ShowUniListMessage("from the worker", TMsgDlgType::mtError, mbOK);
    });
    worker.join();
    EXPECT_EQ(own.messages, std::vector<std::string>{"from the worker"});
    EXPECT_TRUE(process.messages.empty());
}

// Threads that report while the process-wide sink is replaced each reach a whole sink, never a
// half-replaced or empty one.
TEST_F(ThreadSink, TheProcessSinkCanBeReplacedWhileOtherThreadsReport) {
    std::atomic<bool> stop{false};
    std::atomic<int> answered{0};
    std::vector<std::thread> reporters;
    for (int t = 0; t < 3; ++t)
        reporters.emplace_back([&] {
            while (!stop)
                if (ShowUniListMessage("m", TMsgDlgType::mtError, mbOK) == mrOk) ++answered;
        });
    // Every sink installed answers OK, so the reporters' answers keep coming while it is replaced.
    // The reporters may be quick to their first answers: the sink is replaced a number of times
    // however soon they get there.
    int replaced = 0;
    for (; replaced < 1000 || answered < 3000; ++replaced)
        SetUniListMessageSink(
            [](const std::string&, TMsgDlgType, unsigned, int) { return static_cast<int>(mrOk); });
    stop = true;
    for (std::thread& t : reporters) t.join();
    EXPECT_GE(replaced, 1000);
}

}  // namespace uni_errors_test
