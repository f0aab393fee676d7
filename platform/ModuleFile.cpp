#include "ModuleFile.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "FileChecksum.h"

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

// What tells a file apart from the one checked before: which file, its size and its times.
struct TModuleStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0, changedNs = 0;
    bool operator==(const TModuleStamp&) const = default;
};

TModuleStamp StampOf(const std::filesystem::path& path, int* error = nullptr) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (error) *error = errno;
        return {};
    }
    constexpr long long kNs = 1'000'000'000LL;
    return {true,
            st.st_dev,
            st.st_ino,
            st.st_size,
            static_cast<long long>(st.st_mtim.tv_sec) * kNs + st.st_mtim.tv_nsec,
            static_cast<long long>(st.st_ctim.tv_sec) * kNs + st.st_ctim.tv_nsec};
}

// What a module's checksum was checked against: the stamps of the module and of its checksum
// file, and the checksum line itself (a module rewritten in place within one tick of a file
// system's coarse times keeps its times, but an update writes a new line beside it).
struct TCheckedModule {
    TModuleStamp module, checksum;
    std::string checksumLine;
    bool operator==(const TCheckedModule&) const = default;
};

// The modules whose checksum matched, as they were then.
struct TMatchedModules {
    std::mutex lock;
    std::map<std::string, TCheckedModule> checked;
};

std::string ChecksumLineOf(const std::filesystem::path& path) {
    constexpr std::streamsize kLongerThanALine = 4096;
    std::ifstream in(ChecksumFileOf(path), std::ios::binary);
    std::string line(static_cast<std::size_t>(kLongerThanALine), '\0');
    in.read(line.data(), kLongerThanALine);
    line.resize(static_cast<std::size_t>(in.gcount()));
    return line;
}

TMatchedModules& MatchedModules() {
    static TMatchedModules matched;
    return matched;
}

// Usable where the module's bytes are those its checksum was written for, Unchecked where it has
// no checksum file, Damaged otherwise.
TModuleFileState ChecksumState(const std::filesystem::path& path) {
    int checksumError = 0;
    const TModuleStamp checksum = StampOf(ChecksumFileOf(path), &checksumError);
    if (!checksum.exists)
        return checksumError == ENOENT ? TModuleFileState::Unchecked : TModuleFileState::Damaged;
    const TCheckedModule now{StampOf(path), checksum, ChecksumLineOf(path)};
    if (!now.module.exists) return TModuleFileState::Damaged;
    TMatchedModules& matched = MatchedModules();
    {
        std::lock_guard hold(matched.lock);
        const auto known = matched.checked.find(path.string());
        if (known != matched.checked.end() && known->second == now) return TModuleFileState::Usable;
    }
    const std::string digest = Sha256HexOfFile(path);
    // A file written to while it was hashed is no file that was checked.
    if (StampOf(path) != now.module || StampOf(ChecksumFileOf(path)) != now.checksum)
        return TModuleFileState::Damaged;
    if (CheckDigestAgainstChecksumFile(path, digest) != TChecksumCheck::Matches)
        return TModuleFileState::Damaged;
    std::lock_guard hold(matched.lock);
    matched.checked[path.string()] = now;
    return TModuleFileState::Usable;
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
    return ChecksumState(path);
}

void* OpenModule(const std::filesystem::path& path, TModuleFileState* state) {
    const TModuleStamp before = StampOf(path);
    TModuleFileState checked = CheckModuleFile(path);
    void* handle =
        checked == TModuleFileState::Usable ? dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (handle && StampOf(path) != before) {
        dlclose(handle);
        handle = nullptr;
        checked = TModuleFileState::Damaged;
    }
    if (state) *state = checked;
    return handle;
}

void* KeptModule(const std::filesystem::path& path, TModuleFileState* state) {
    // Never destroyed: a calculation may still ask while the program's statics are torn down.
    static std::mutex* const lock = new std::mutex;
    static auto* const kept = new std::map<std::string, void*>;
    // Held while loading, so that runs starting together load the module once.
    std::lock_guard hold(*lock);
    if (const auto known = kept->find(path.string()); known != kept->end()) {
        if (state) *state = TModuleFileState::Usable;
        return known->second;
    }
    void* handle = OpenModule(path, state);
    if (handle) kept->emplace(path.string(), handle);
    return handle;
}
