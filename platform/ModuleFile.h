#pragma once
// Our shared libraries (the calculation libraries, the language modules) are loaded at run time
// from the install folders. dlopen maps a library's segments straight from the file, so a file
// cut short by a failed copy or a full disk does not fail to load: the first touch of a page
// beyond its end kills the process with SIGBUS, inside dlopen. A flipped bit does no better: in
// the dynamic section or the relocations it crashes dlopen, in the text tables it shows garbled
// words. Every load of a module therefore goes through OpenModule, which first checks that the
// file holds a whole shared library for this machine (the ELF header, the program headers and
// every segment within the file's size) and that its bytes are the ones the checksum beside it
// ("libX.so.sha256", FileChecksum.h) was written for.
//
// The build writes that checksum after linking every module (a developer's own build too, and the
// tests' stand-ins), so a module without one was not made by it or lost it on the way: it is
// refused as unchecked, never loaded on its structure alone (flipped bits there crashed the tools
// or gave other numbers). A module whose checksum matched is not hashed again while it and its
// checksum file stay as they were (same file, size and times).

#include <filesystem>

enum class TModuleFileState {
    Usable,     // a whole shared library for this machine (it may still fail to load)
    Missing,    // no regular file at the path
    Damaged,    // cut short, not an ELF shared library, one for another machine, or not the bytes its
                // checksum was written for
    Unchecked,  // a whole shared library without its checksum file (ChecksumFileOf): its bytes
                // cannot be checked, so it is not loaded
};

// Reads the file's headers and, where there is a checksum beside it, its bytes; never loads it.
// Unchecked only for a file whose structure passed.
TModuleFileState CheckModuleFile(const std::filesystem::path& path);

// dlopen(path, RTLD_NOW | RTLD_LOCAL) after CheckModuleFile. Null when the file is missing,
// damaged or unchecked (state says which) or when dlopen fails (state Usable). A file that changed
// between the check and the load (an update landing just then) is released again and answers
// Damaged: what is used must be what was checked. state may be null.
void* OpenModule(const std::filesystem::path& path, TModuleFileState* state = nullptr);

// For the libraries that stay loaded once loaded (the calculation libraries): the module at path,
// loaded through OpenModule at the first call and kept for the rest of the process, so that every
// later call gets the same handle without loading or checking the file again. A module that is
// missing, damaged or does not load is not kept, and the next call tries again. The handle is
// never to be closed. state may be null (Usable for a kept module).
void* KeptModule(const std::filesystem::path& path, TModuleFileState* state = nullptr);
