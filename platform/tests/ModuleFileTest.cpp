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

#include "FileChecksum.h"
#include "ModuleFile.h"
#include "ScopedTempFolder.h"

namespace module_file_test {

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
    ASSERT_TRUE(WriteChecksumFile(copy_, module_.data(), module_.size()));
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

// Where a section's bytes lie in the module file; 0 when it has no such section.
std::size_t SectionOffsetIn(const std::vector<char>& bytes, const std::string& wanted) {
    ElfW(Ehdr) h;
    std::memcpy(&h, bytes.data(), sizeof(h));
    auto section = [&](std::size_t index) {
        ElfW(Shdr) sh;
        std::memcpy(&sh, bytes.data() + h.e_shoff + index * sizeof(sh), sizeof(sh));
        return sh;
    };
    const ElfW(Shdr) names = section(h.e_shstrndx);
    for (std::size_t i = 0; i < h.e_shnum; ++i) {
        const ElfW(Shdr) sh = section(i);
        if (sh.sh_type != SHT_NOBITS && sh.sh_size > 0 &&
            wanted == bytes.data() + names.sh_offset + sh.sh_name)
            return sh.sh_offset + sh.sh_size / 2;
    }
    return 0;
}

bool IsLoaded(const fs::path& file) {
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// One flipped bit where the structure check does not look (the code, the constants, the dynamic
// section): the checksum written beside the module at build time tells it, and the module is never
// handed to dlopen. A module without a checksum cannot be told from a flipped one, and is never
// handed to dlopen either (flipped ones crashed the tools or answered with other numbers).
struct FlipCase {
    const char* name;
    const char* section;  // where the bit flips; null for none
    bool withChecksum;
    TModuleFileState expected;
};

class ModuleChecksum : public ModuleFileTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(ModuleChecksum, DecidesWhetherTheModuleLoads) {
    const FlipCase& c = GetParam();
    if (c.withChecksum) ASSERT_TRUE(WriteChecksumFile(copy_, module_.data(), module_.size()));
    std::vector<char> bytes = module_;
    if (c.section) {
        const std::size_t at = SectionOffsetIn(bytes, c.section);
        ASSERT_GT(at, 0u) << c.section;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x04);
    }
    WriteBytes(copy_, bytes, bytes.size());

    TModuleFileState state = TModuleFileState::Missing;
    void* handle = OpenModule(copy_, &state);
    EXPECT_EQ(state, c.expected);
    if (c.expected == TModuleFileState::Usable) {
        EXPECT_NE(handle, nullptr);
    } else {
        EXPECT_EQ(handle, nullptr);
        EXPECT_FALSE(IsLoaded(copy_));
    }
    if (handle) dlclose(handle);
}

INSTANTIATE_TEST_SUITE_P(
    Modules, ModuleChecksum,
    ::testing::Values(FlipCase{"intact_with_checksum", nullptr, true, TModuleFileState::Usable},
                      FlipCase{"intact_without_checksum", nullptr, false, TModuleFileState::Unchecked},
                      FlipCase{"code_flipped", ".text", true, TModuleFileState::Damaged},
                      FlipCase{"constants_flipped", ".rodata", true, TModuleFileState::Damaged},
                      FlipCase{"dynamic_section_flipped", ".dynamic", true, TModuleFileState::Damaged},
                      FlipCase{"constants_flipped_without_checksum", ".rodata", false,
                               TModuleFileState::Unchecked}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModuleFileTest, AChecksumLineOfAnotherFileIsDamage) {
    WriteCopy(module_.size());
    for (const std::string& line :
         {std::string(64, '0') + "  libCopy.so\n", std::string("no checksum\n"), std::string()}) {
        std::ofstream(ChecksumFileOf(copy_), std::ios::binary | std::ios::trunc) << line;
        EXPECT_EQ(CheckModuleFile(copy_), TModuleFileState::Damaged) << line;
    }
}

// A module checked once is not hashed again while it stays as it was; one replaced since (an update
// renames a new file over it) is checked afresh, also where its size and checksum stay the same.
TEST_F(ModuleFileTest, AModuleReplacedAfterItsCheckIsCheckedAgain) {
    WriteCopy(module_.size());
    ASSERT_TRUE(WriteChecksumFile(copy_, module_.data(), module_.size()));
    ASSERT_EQ(CheckModuleFile(copy_), TModuleFileState::Usable);

    std::vector<char> bytes = module_;
    const std::size_t at = SectionOffsetIn(bytes, ".rodata");
    ASSERT_GT(at, 0u);
    bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    const fs::path replacement = folder_ / "libCopy.so.new";
    WriteBytes(replacement, bytes, bytes.size());
    fs::rename(replacement, copy_);
    EXPECT_EQ(CheckModuleFile(copy_), TModuleFileState::Damaged);
}

// The libraries that stay loaded once loaded are loaded at their first use and handed back from
// then on without loading or checking their file again (the program calculates every run with the
// library it loaded first); a module that did not load is not kept, and the next call tries again.
TEST_F(ModuleFileTest, AKeptModuleIsLoadedOnceAndHandedBackAfterwards) {
    TModuleFileState state = TModuleFileState::Usable;
    EXPECT_EQ(KeptModule(copy_, &state), nullptr);
    EXPECT_EQ(state, TModuleFileState::Missing);

    WriteCopy(module_.size());
    ASSERT_TRUE(WriteChecksumFile(copy_, module_.data(), module_.size()));
    void* const first = KeptModule(copy_, &state);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(state, TModuleFileState::Usable);

    // Gone from the disk: a second load or check would find nothing.
    fs::remove(copy_);
    fs::remove(ChecksumFileOf(copy_));
    state = TModuleFileState::Missing;
    EXPECT_EQ(KeptModule(copy_, &state), first);
    EXPECT_EQ(state, TModuleFileState::Usable);
    EXPECT_TRUE(IsLoaded(copy_));
}

}  // namespace

}  // namespace module_file_test
