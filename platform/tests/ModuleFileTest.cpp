#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ModuleFile.h"
#include "ScopedTempFolder.h"

namespace fs = std::filesystem;

namespace {

std::vector<char> ReadModuleBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::vector<char>& bytes, std::size_t count) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(count));
}

class ModuleFileTest : public ::testing::Test {
  protected:
    TScopedTempFolder folder_{"ankorade-module"};
    const std::vector<char> module_ = ReadModuleBytes(ANKORADE_TEST_MODULE);
    const fs::path copy_ = folder_ / "libCopy.so";

    void SetUp() override { ASSERT_GT(module_.size(), sizeof(ElfW(Ehdr))); }
    void WriteCopy(std::size_t count) { WriteBytes(copy_, module_, count); }
    template <typename Header>
    void WriteCopyWith(std::size_t offset, const Header& header) {
        std::vector<char> bytes = module_;
        std::memcpy(bytes.data() + offset, &header, sizeof(header));
        WriteBytes(copy_, bytes, bytes.size());
    }
    ElfW(Ehdr) Header() const {
        ElfW(Ehdr) h;
        std::memcpy(&h, module_.data(), sizeof(h));
        return h;
    }
};

TEST_F(ModuleFileTest, AWholeLibraryIsUsableAndLoads) {
    WriteCopy(module_.size());
    TModuleFileState state = TModuleFileState::Missing;
    void* handle = OpenModule(copy_, &state);
    EXPECT_EQ(state, TModuleFileState::Usable);
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(dlsym(handle, "ModuleFileTestProbe"), nullptr);
    dlclose(handle);
}

TEST_F(ModuleFileTest, AMissingFileOrAFolderIsMissing) {
    TModuleFileState state = TModuleFileState::Usable;
    EXPECT_EQ(OpenModule(folder_ / "libNone.so", &state), nullptr);
    EXPECT_EQ(state, TModuleFileState::Missing);
    EXPECT_EQ(CheckModuleFile(folder_.Path()), TModuleFileState::Missing);
    EXPECT_EQ(CheckModuleFile(fs::path()), TModuleFileState::Missing);
}

// The fault this guards against: dlopen of a cut library maps pages past the file's end and the
// process dies of SIGBUS. Every length short of the whole file must be refused before dlopen.
TEST_F(ModuleFileTest, EveryCutOfTheFileIsDamagedAndNeverReachesDlopen) {
    WriteCopy(module_.size());
    for (std::size_t cut = module_.size(); cut-- > 0;) {
        fs::resize_file(copy_, cut);
        ASSERT_EQ(CheckModuleFile(copy_), TModuleFileState::Damaged) << "cut at " << cut;
    }
    // Loading the cut files themselves: none is handed to dlopen.
    for (std::size_t cut : {module_.size() / 2, module_.size() - 1}) {
        WriteCopy(cut);
        TModuleFileState state = TModuleFileState::Usable;
        EXPECT_EQ(OpenModule(copy_, &state), nullptr);
        EXPECT_EQ(state, TModuleFileState::Damaged);
    }
}

TEST_F(ModuleFileTest, TextAndLibrariesForAnotherMachineAreDamaged) {
    std::ofstream(copy_) << "not a library at all, but long enough to hold an ELF header's worth of text";
    EXPECT_EQ(CheckModuleFile(copy_), TModuleFileState::Damaged);

    ElfW(Ehdr) h = Header();
    h.e_ident[EI_CLASS] = h.e_ident[EI_CLASS] == ELFCLASS64 ? ELFCLASS32 : ELFCLASS64;
    WriteCopyWith(0, h);
    EXPECT_EQ(CheckModuleFile(copy_), TModuleFileState::Damaged) << "other class";

    h = Header();
    h.e_ident[EI_DATA] = h.e_ident[EI_DATA] == ELFDATA2LSB ? ELFDATA2MSB : ELFDATA2LSB;
    WriteCopyWith(0, h);
    EXPECT_EQ(CheckModuleFile(copy_), TModuleFileState::Damaged) << "other byte order";

    h = Header();
    h.e_machine = h.e_machine == EM_AARCH64 ? EM_X86_64 : EM_AARCH64;
    WriteCopyWith(0, h);
    EXPECT_EQ(CheckModuleFile(copy_), TModuleFileState::Damaged) << "other machine";

    h = Header();
    h.e_type = ET_EXEC;
    WriteCopyWith(0, h);
    EXPECT_EQ(CheckModuleFile(copy_), TModuleFileState::Damaged) << "not a shared library";
}

TEST_F(ModuleFileTest, HeadersPointingPastTheEndAreDamaged) {
    ElfW(Ehdr) h = Header();
    h.e_phoff = module_.size() - sizeof(ElfW(Phdr)) / 2;
    WriteCopyWith(0, h);
    EXPECT_EQ(CheckModuleFile(copy_), TModuleFileState::Damaged) << "program headers past the end";

    h = Header();
    h.e_phnum = 0xfff0;  // a count whose headers cannot fit
    WriteCopyWith(0, h);
    EXPECT_EQ(CheckModuleFile(copy_), TModuleFileState::Damaged) << "too many program headers";

    // A segment whose size runs past the end, with the file's size untouched.
    h = Header();
    ElfW(Phdr) p;
    for (int i = 0; i < h.e_phnum; ++i) {
        const std::size_t at = h.e_phoff + static_cast<std::size_t>(i) * sizeof(p);
        std::memcpy(&p, module_.data() + at, sizeof(p));
        if (p.p_type != PT_LOAD) continue;
        p.p_filesz = module_.size() - p.p_offset + 4096;
        p.p_memsz = p.p_filesz;
        WriteCopyWith(at, p);
        break;
    }
    EXPECT_EQ(CheckModuleFile(copy_), TModuleFileState::Damaged) << "segment past the end";

    // An offset near the top of the range must not wrap around to a small sum.
    h = Header();
    h.e_shoff = ~static_cast<ElfW(Off)>(0) - 8;
    WriteCopyWith(0, h);
    EXPECT_EQ(CheckModuleFile(copy_), TModuleFileState::Damaged) << "section headers wrapping";
}

}  // namespace
