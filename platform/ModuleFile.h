#pragma once
// Our shared libraries (the calculation libraries, the language modules) are loaded at run time
// from the install folders. dlopen maps a library's segments straight from the file, so a file
// cut short by a failed copy or a full disk does not fail to load: the first touch of a page
// beyond its end kills the process with SIGBUS, inside dlopen. Every load of a module therefore
// goes through OpenModule, which first checks that the file holds a whole shared library for
// this machine: the ELF header, the program headers and every segment within the file's size.

#include <filesystem>

enum class TModuleFileState {
    Usable,   // a whole shared library for this machine (it may still fail to load)
    Missing,  // no regular file at the path
    Damaged,  // cut short, not an ELF shared library, or one for another machine
};

// Reads the file's headers only; never loads it.
TModuleFileState CheckModuleFile(const std::filesystem::path& path);

// dlopen(path, RTLD_NOW | RTLD_LOCAL) after CheckModuleFile. Null when the file is missing or
// damaged (state says which) or when dlopen fails (state Usable). state may be null.
void* OpenModule(const std::filesystem::path& path, TModuleFileState* state = nullptr);
