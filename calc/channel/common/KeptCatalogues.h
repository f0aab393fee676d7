#pragma once
// The four catalogues a calculation reads, kept from one call to the next.
//
// Reading, checking and parsing the four catalogue files costs about a millisecond of a call that
// otherwise takes a few, so a set that loaded cleanly is kept after the call and handed to the
// next one, as long as none of its files (nor their checksums) has changed since
// it was read. A call changes nothing in its rows but their product mode, which the next call
// finds set back to that of a fresh load. Two calls at the same time each get a set of their own:
// a set is only ever used by the one call that took it (KeptForNextCall.h).

#include <memory>
#include <string>
#include <vector>

#include "PraxorDB.h"

// What tells a file apart from the one read before: gone or there, which file, size, times, and
// for a checksum file its line. The times alone miss a file rewritten in place within one tick of
// a file system with coarse times; a catalogue rewritten so gets a new checksum line.
struct TFileStamp {
    bool exists = false;
    unsigned long long device = 0, inode = 0, size = 0;
    long long modifiedNs = 0, changedNs = 0;
    std::string content;
    bool operator==(const TFileStamp&) const = default;
};

struct TCatalogueSet {
    TDBRailsList rails;
    TDBScrewslist screws;
    TDBRailsLengthlist railLengths;
    TDBScrewConnectionlist connections;
    // Set once all four have loaded cleanly: the stamps of their files from before the reading.
    bool loaded = false;
    std::vector<TFileStamp> stamps;
    std::string dataDir;  // the folder read, set when the set is kept
};

// The stamps of the four catalogue files of a data folder and of their checksum files.
std::vector<TFileStamp> StampCatalogueFiles(const std::string& dataDir);

// The set kept for dataDir when its files are unchanged (its rows back in the product mode of a
// fresh load); otherwise a new, empty set. Never null.
std::unique_ptr<TCatalogueSet> TakeCatalogues(const std::string& dataDir);

// Keeps a set that loaded cleanly for the next call on dataDir (in place of any kept before);
// any other set is dropped.
void KeepCatalogues(std::unique_ptr<TCatalogueSet> set, const std::string& dataDir);
