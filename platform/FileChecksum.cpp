#include "FileChecksum.h"

#include <gcrypt.h>

#include <array>
#include <fstream>
#include <memory>
#include <sstream>

#include "AtomicFile.h"

namespace {

constexpr size_t kDigestSize = 32;
constexpr size_t kHexSize = 2 * kDigestSize;
// A file is hashed in pieces of this size.
constexpr size_t kHashPieceBytes = size_t{64} << 10;
// Far above one checksum line; a larger companion is not one.
constexpr std::uintmax_t kMaxChecksumFileSize = 4096;

bool HashReady() {
    static const bool ready = [] {
        if (gcry_check_version(GCRYPT_VERSION) == nullptr) return false;
        if (!gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
            gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
            gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        }
        return true;
    }();
    return ready;
}

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

std::string HexOf(const unsigned char* digest) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(kHexSize);
    for (size_t i = 0; i < kDigestSize; ++i) {
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 0x0F];
    }
    return text;
}

}  // namespace

std::string Sha256Hex(const void* data, size_t size) {
    if (!HashReady()) return {};
    std::array<unsigned char, kDigestSize> digest{};
    gcry_md_hash_buffer(GCRY_MD_SHA256, digest.data(), data, size);
    return HexOf(digest.data());
}

std::string Sha256HexOfFile(const std::filesystem::path& file) {
    if (!HashReady()) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    gcry_md_hd_t hash = nullptr;
    if (gcry_md_open(&hash, GCRY_MD_SHA256, 0) != 0) return {};
    // Small enough to come from the heap's free memory, and left unfilled: a megabyte zeroed for
    // every file hashed was a fresh mapping whose pages cost a tool's start more than the reads.
    const auto piece = std::make_unique_for_overwrite<char[]>(kHashPieceBytes);
    while (in) {
        in.read(piece.get(), static_cast<std::streamsize>(kHashPieceBytes));
        if (in.gcount() > 0) gcry_md_write(hash, piece.get(), static_cast<size_t>(in.gcount()));
    }
    std::string text;
    if (in.eof() && !in.bad()) text = HexOf(gcry_md_read(hash, GCRY_MD_SHA256));
    gcry_md_close(hash);
    return text;
}

std::filesystem::path ChecksumFileOf(const std::filesystem::path& file) {
    std::filesystem::path companion = file;
    companion += ".sha256";
    return companion;
}

bool WriteChecksumFile(const std::filesystem::path& file, const void* data, size_t size) {
    const std::string hex = Sha256Hex(data, size);
    if (hex.empty()) return false;
    const std::string line = hex + "  " + file.filename().string() + "\n";
    return WriteFileAtomically(ChecksumFileOf(file), line.data(), line.size());
}

TChecksumCheck CheckFileChecksum(const std::filesystem::path& file, const void* data, size_t size) {
    // Hashed only where there is a checksum to compare with.
    std::error_code ec;
    if (!std::filesystem::exists(ChecksumFileOf(file), ec)) return TChecksumCheck::NoChecksum;
    return CheckDigestAgainstChecksumFile(file, Sha256Hex(data, size));
}

TChecksumCheck CheckDigestAgainstChecksumFile(const std::filesystem::path& file, const std::string& digest) {
    const std::filesystem::path companion = ChecksumFileOf(file);
    std::error_code ec;
    if (!std::filesystem::exists(companion, ec)) return TChecksumCheck::NoChecksum;
    const std::uintmax_t length = std::filesystem::file_size(companion, ec);
    if (ec || length < kHexSize || length > kMaxChecksumFileSize) return TChecksumCheck::Differs;
    std::ifstream in(companion, std::ios::binary);
    std::string line(kHexSize, '\0');
    if (!in.read(line.data(), static_cast<std::streamsize>(kHexSize))) return TChecksumCheck::Differs;
    for (char& c : line) {
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
        if (!IsLowerHex(c)) return TChecksumCheck::Differs;
    }
    // What follows the digits (the file name of the sha256sum line) is not checked: a renamed
    // copy of a catalogue stays valid.
    return line == digest ? TChecksumCheck::Matches : TChecksumCheck::Differs;
}
