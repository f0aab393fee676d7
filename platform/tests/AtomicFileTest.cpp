#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AtomicFile.h"
#include "ScopedTempFolder.h"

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
