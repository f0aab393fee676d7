#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "AtomicFile.h"
#include "ScopedTempFolder.h"

namespace atomic_file_test {

namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const fs::path& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0);
    return st.st_mode & 07777;
}

std::string Content(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Write(const fs::path& file, const std::string& text) {
    return WriteFileAtomically(file, text.data(), text.size());
}

}  // namespace

// A private project must not become readable by everyone when it is saved again.
TEST(AtomicFile, ReplacedFileKeepsItsMode) {
    TScopedTempFolder folder;
    const fs::path file = folder / "private.prj";
    ASSERT_TRUE(Write(file, "first"));
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    ASSERT_TRUE(Write(file, "second"));
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_EQ(Content(file), "second");
}

TEST(AtomicFile, NewFileGetsTheModeOpenWouldGive) {
    TScopedTempFolder folder;
    const mode_t previous = ::umask(027);
    const bool written = Write(folder / "new.prj", "text");
    ::umask(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(ModeOf(folder / "new.prj"), 0640u);
}

// Saving through a link writes the file it names; the link stays a link.
TEST(AtomicFile, WritesThroughASymbolicLink) {
    TScopedTempFolder folder;
    fs::create_directories(folder / "real");
    const fs::path target = folder / "real" / "project.prj";
    ASSERT_TRUE(Write(target, "old"));
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    const fs::path link = folder / "link.prj";
    fs::create_symlink(fs::path("real") / "project.prj", link);

    ASSERT_TRUE(Write(link, "new"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(Content(target), "new");
    EXPECT_EQ(ModeOf(target), 0640u);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.Path())) ++entries;
    EXPECT_EQ(entries, 2) << "no temporary file is left beside the link";
}

// A save through links must never replace a link by a plain file: a loop, and a chain longer than
// the hop limit, fail with ELOOP; a link to a file not there yet gets that file.
TEST(AtomicFile, LinkChainsAreFollowedUpToTheHopLimitAndLoopsFail) {
    TScopedTempFolder folder;
    // link0 -> link1 -> ... -> linkN -> end.prj (not there yet)
    auto chain = [&](int links) {
        for (int i = 0; i < links; ++i) {
            const std::string next = i + 1 < links ? "link" + std::to_string(i + 1) : "end.prj";
            fs::create_symlink(next, folder / ("link" + std::to_string(i)));
        }
    };
    chain(kMaxLinkHops);
    int error = 0;
    ASSERT_TRUE(WriteFileAtomically(folder / "link0", "x", 1, &error)) << error;
    EXPECT_EQ(Content(folder / "end.prj"), "x");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "link0")));

    fs::remove(folder / "end.prj");
    fs::rename(folder / "link0", folder / "first");  // first -> link1
    fs::create_symlink("first", folder / "link0");   // one link more than the limit
    EXPECT_FALSE(WriteFileAtomically(folder / "link0", "y", 1, &error));
    EXPECT_EQ(error, ELOOP);
    EXPECT_FALSE(fs::exists(folder / "end.prj"));

    fs::create_symlink("loop-b", folder / "loop-a");
    fs::create_symlink("loop-a", folder / "loop-b");
    error = 0;
    EXPECT_FALSE(WriteFileAtomically(folder / "loop-a", "z", 1, &error));
    EXPECT_EQ(error, ELOOP);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "loop-a")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "loop-b")));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.Path())) ++entries;
    EXPECT_EQ(entries, kMaxLinkHops + 1 + 2) << "no file is left behind";
}

TEST(AtomicFile, AFailedWriteSaysWhy) {
    TScopedTempFolder folder;
    int error = 0;
    EXPECT_FALSE(WriteFileAtomically(folder / "missing" / "a.prj", "x", 1, &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(WriteFileAtomically(folder / std::string(256, 'a'), "x", 1, &error));
    EXPECT_EQ(error, ENAMETOOLONG);
    fs::create_directory(folder / "dir.prj");
    EXPECT_FALSE(WriteFileAtomically(folder / "dir.prj", "x", 1, &error));
    EXPECT_EQ(error, EISDIR);
}

}  // namespace atomic_file_test
