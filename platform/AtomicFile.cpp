#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, p, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Where the temporary file's name would pass the folder entry limit, the target's name is cut:
// a long but valid target name must not fail because of the temporary one.
std::string TemporaryPattern(const std::filesystem::path& folder, const std::string& name) {
    constexpr size_t kEntryLimit = 255;
    constexpr size_t kDecoration = 1 + 7;  // leading '.', trailing ".XXXXXX"
    const std::string stem =
        name.size() + kDecoration > kEntryLimit ? name.substr(0, kEntryLimit - kDecoration) : name;
    return (folder / ("." + stem + ".XXXXXX")).string();
}

bool Fail(int* error, int code) {
    if (error) *error = code;
    return false;
}

// The mode the replaced file had; a new file gets what open() would give it (0666 minus the
// umask), as every other program on the desktop does.
mode_t ModeForTarget(const std::filesystem::path& target) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool ResolveSymbolicLinks(const std::filesystem::path& path, std::filesystem::path& resolved, int* error) {
    std::filesystem::path current = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            // Not there (a new file, or what a dangling link names) or not a link: the end.
            resolved = current;
            return true;
        }
        if (hops == kMaxLinkHops) return Fail(error, ELOOP);
        std::string text(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), text.data(), text.size());
        if (length < 0) return Fail(error, errno);
        text.resize(static_cast<size_t>(length));
        const std::filesystem::path next(text);
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
}

bool WriteFileAtomically(const std::filesystem::path& target, const void* data, size_t size, int* error) {
    // Renaming over the link itself would replace it by a plain file, so the write goes to the
    // end of the chain; a loop is refused rather than broken up.
    std::filesystem::path file;
    if (!ResolveSymbolicLinks(target, file, error)) return false;
    struct stat existing {};
    if (::stat(file.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) return Fail(error, EISDIR);
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (file.filename().string().size() > 255) return Fail(error, ENAMETOOLONG);
    std::string pattern = TemporaryPattern(folder, file.filename().string());
    const mode_t mode = ModeForTarget(file);
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return Fail(error, errno);
    int why = 0;
    bool ok = WriteAll(fd, data, size);
    if (!ok) why = errno;
    if (ok && (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0)) ok = false, why = errno;
    if (::close(fd) != 0 && ok) ok = false, why = errno;
    if (ok && std::rename(pattern.c_str(), file.c_str()) != 0) ok = false, why = errno;
    if (!ok) {
        ::unlink(pattern.c_str());
        return Fail(error, why != 0 ? why : EIO);
    }
    return true;
}
