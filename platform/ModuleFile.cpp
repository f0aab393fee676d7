#include "ModuleFile.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

using TEhdr = ElfW(Ehdr);
using TPhdr = ElfW(Phdr);
using TShdr = ElfW(Shdr);

// The class, byte order and machine of this build: a module for another one cannot be ours.
constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char kNativeData = ELFDATA2LSB;
#else
constexpr unsigned char kNativeData = ELFDATA2MSB;
#endif
#if defined(__x86_64__)
constexpr int kNativeMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr int kNativeMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr int kNativeMachine = EM_386;
#else
constexpr int kNativeMachine = -1;  // unknown here: the machine is left to dlopen
#endif

// offset + count * size lies within fileSize, without overflow.
bool Within(uint64_t offset, uint64_t count, uint64_t size, uint64_t fileSize) {
    if (offset > fileSize) return false;
    if (count == 0 || size == 0) return true;
    if (count > (fileSize - offset) / size) return false;
    return true;
}

bool ReadAt(std::ifstream& in, uint64_t offset, void* to, std::size_t bytes) {
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(static_cast<char*>(to), static_cast<std::streamsize>(bytes));
    return static_cast<std::size_t>(in.gcount()) == bytes;
}

bool HeaderFits(const TEhdr& h) {
    if (std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0) return false;
    if (h.e_ident[EI_CLASS] != kNativeClass || h.e_ident[EI_DATA] != kNativeData) return false;
    if (h.e_ident[EI_VERSION] != EV_CURRENT || h.e_version != EV_CURRENT) return false;
    if (h.e_type != ET_DYN) return false;
    if (kNativeMachine >= 0 && h.e_machine != kNativeMachine) return false;
    if (h.e_ehsize < sizeof(TEhdr)) return false;
    // PN_XNUM would move the count into the first section header; no library of ours needs it.
    if (h.e_phentsize != sizeof(TPhdr) || h.e_phnum == 0 || h.e_phnum == PN_XNUM) return false;
    return true;
}

bool SegmentsFit(std::ifstream& in, const TEhdr& h, uint64_t fileSize) {
    if (!Within(h.e_phoff, h.e_phnum, sizeof(TPhdr), fileSize)) return false;
    std::vector<TPhdr> headers(h.e_phnum);
    if (!ReadAt(in, h.e_phoff, headers.data(), headers.size() * sizeof(TPhdr))) return false;
    bool anyLoad = false;
    for (const TPhdr& p : headers) {
        // Every segment with bytes in the file must have all of them there: this is what a cut
        // file breaks, and what dlopen maps without looking.
        if (!Within(p.p_offset, 1, p.p_filesz, fileSize)) return false;
        if (p.p_type == PT_LOAD) {
            anyLoad = true;
            if (p.p_filesz > p.p_memsz) return false;
        }
    }
    return anyLoad;
}

// The section headers are not mapped, but they sit at the very end of a linked library: a file
// that lost them lost its tail, and what else it lost is anyone's guess.
bool SectionsFit(const TEhdr& h, uint64_t fileSize) {
    if (h.e_shoff == 0) return true;
    if (h.e_shentsize != sizeof(TShdr)) return false;
    return Within(h.e_shoff, h.e_shnum, sizeof(TShdr), fileSize);
}

}  // namespace

TModuleFileState CheckModuleFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return TModuleFileState::Missing;
    const uint64_t fileSize = std::filesystem::file_size(path, ec);
    if (ec) return TModuleFileState::Damaged;
    std::ifstream in(path, std::ios::binary);
    if (!in) return TModuleFileState::Damaged;
    TEhdr header{};
    if (fileSize < sizeof(TEhdr) || !ReadAt(in, 0, &header, sizeof(header))) return TModuleFileState::Damaged;
    if (!HeaderFits(header) || !SegmentsFit(in, header, fileSize) || !SectionsFit(header, fileSize))
        return TModuleFileState::Damaged;
    return TModuleFileState::Usable;
}

void* OpenModule(const std::filesystem::path& path, TModuleFileState* state) {
    const TModuleFileState checked = CheckModuleFile(path);
    if (state) *state = checked;
    if (checked != TModuleFileState::Usable) return nullptr;
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}
