#pragma once
#include <cstddef>
#include <filesystem>

// Writes the bytes to a temporary file in the target's folder, flushes it to disk and renames it
// over the target. On any failure the temporary file is removed and the target is untouched.
// A target that is a symbolic link is followed (also a chain of links, also one naming a file not
// there yet) and the file it names is written; the link itself stays. On failure *error (when
// given) receives the errno that says why: ENOSPC or EDQUOT (disk full), EFBIG (too large),
// ENAMETOOLONG, EACCES/EPERM/EROFS (no permission), ELOOP (a link loop or too many links),
// ENOENT/ENOTDIR (the folder is not there), EISDIR (a folder stands at the name).
bool WriteFileAtomically(const std::filesystem::path& target, const void* data, size_t size,
                         int* error = nullptr);

// Follows symbolic links from path until a name that is not a link (or not there), at most
// kMaxLinkHops links; relative link texts count from the link's folder. False (ELOOP in *error)
// for a loop or a longer chain, false with the errno for a link that cannot be read.
inline constexpr int kMaxLinkHops = 40;
bool ResolveSymbolicLinks(const std::filesystem::path& path, std::filesystem::path& resolved, int* error);
