#pragma once
#include <cstddef>
#include <filesystem>

// Writes the bytes to a temporary file in the target's folder, flushes it to disk and renames it
// over the target. On any failure the temporary file is removed and the target is untouched.
bool WriteFileAtomically(const std::filesystem::path& target, const void* data, size_t size);
