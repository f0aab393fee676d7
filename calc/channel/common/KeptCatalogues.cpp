/*
 * Hands a loaded catalogue set from one call to the next and decides by file stamps whether it
 * still holds. The stamps in a set date from before its reading, so a file changed while it was
 * being read shows up as different at the next TakeCatalogues.
 */
#include "KeptCatalogues.h"

#include <sys/stat.h>

#include <fstream>

#include "FileChecksum.h"
#include "KeptForNextCall.h"

namespace {

// A file that stat cannot reach gives the default stamp, so two missing files compare equal.
// Seconds and nanoseconds become one number: 5 s and 20 ns give 5,000,000,020.
TFileStamp StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    constexpr long long kNs = 1'000'000'000LL;
    return {true,
            static_cast<unsigned long long>(st.st_dev),
            static_cast<unsigned long long>(st.st_ino),
            static_cast<unsigned long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec) * kNs + st.st_mtim.tv_nsec,
            static_cast<long long>(st.st_ctim.tv_sec) * kNs + st.st_ctim.tv_nsec,
            {}};
}

// A checksum line is under a hundred bytes; a longer file is no checksum, and its first bytes
// with its size and times tell it apart well enough.
constexpr std::streamsize kChecksumBytesCompared = 4096;

TFileStamp StampWithContent(const std::string& path) {
    TFileStamp stamp = StampOf(path);
    if (!stamp.exists) return stamp;
    std::ifstream in(path, std::ios::binary);
    stamp.content.resize(static_cast<size_t>(kChecksumBytesCompared));
    in.read(stamp.content.data(), kChecksumBytesCompared);
    // Cuts the buffer to the bytes really read; a file that cannot be opened leaves it empty.
    stamp.content.resize(static_cast<size_t>(in.gcount()));
    return stamp;
}

TKeptForNextCall<TCatalogueSet>& Kept() {
    static TKeptForNextCall<TCatalogueSet> kept;
    return kept;
}

}  // namespace

std::vector<TFileStamp> StampCatalogueFiles(const std::string& dataDir) {
    std::vector<TFileStamp> stamps;
    // The order must stay the same between calls, because the stamp lists are compared place by
    // place.
    for (const char* name : {kRailsFileName, kScrewsFileName, kRailsLengthFileName, kScrewConnectFileName}) {
        const std::string path = dataDir + name;
        stamps.push_back(StampOf(path));
        stamps.push_back(StampWithContent(ChecksumFileOf(path).string()));
    }
    return stamps;
}

std::unique_ptr<TCatalogueSet> TakeCatalogues(const std::string& dataDir) {
    std::unique_ptr<TCatalogueSet> set =
        Kept().Take([&](const TCatalogueSet& s) { return s.dataDir == dataDir; });
    // A stale set has already left the keeper and is freed on return; a set for another folder
    // stays kept.
    if (!set || set->stamps != StampCatalogueFiles(dataDir)) return std::make_unique<TCatalogueSet>();
    set->rails.SetProductMode(pmEurope);
    set->screws.SetProductMode(pmEurope);
    set->connections.SetProductMode(pmEurope);
    return set;
}

void KeepCatalogues(std::unique_ptr<TCatalogueSet> set, const std::string& dataDir) {
    if (!set || !set->loaded) return;
    set->dataDir = dataDir;
    Kept().Keep(std::move(set));
}
