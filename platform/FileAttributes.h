#pragma once
#include <filesystem>

// The "read-only attribute" of a file on Linux: a file nobody may write, or one this process may
// not write. False for a missing file.
bool IsReadOnlyFile(const std::filesystem::path& path);
