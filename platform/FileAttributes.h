#pragma once
#include <filesystem>
#include <string>

// A regular file (or a link to one) at a non-empty path; false for anything else, errors included.
bool IsExistingFile(const std::string& path);

// The "read-only attribute" of a file on Linux: a file nobody may write, or one this process may
// not write. False for a missing file.
bool IsReadOnlyFile(const std::filesystem::path& path);
