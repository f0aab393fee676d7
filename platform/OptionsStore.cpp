#include "OptionsStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "AtomicFile.h"
#include "FileAttributes.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// One lock for every store in the process: the calculation may read the limit on a worker thread
// while the options dialog writes on the main thread.
std::mutex& StoreMutex() {
    static std::mutex m;
    return m;
}

std::string EnvOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        return lower(x) == lower(y);
    });
}

// "\\Software\\Vandrek\\" and "Software\\Vandrek" name the same key.
std::string_view NormalKeyPath(std::string_view keyPath) {
    while (!keyPath.empty() && keyPath.front() == '\\') keyPath.remove_prefix(1);
    while (!keyPath.empty() && keyPath.back() == '\\') keyPath.remove_suffix(1);
    return keyPath;
}

// The store's lookup: the first member whose name matches regardless of case.
template <typename TJson>
auto FindNoCase(TJson& object, std::string_view name) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (EqualsNoCase(it.key(), name)) return it;
    }
    return object.end();
}

enum class TFileState { Missing, Loaded, Damaged, TooLarge };

TOptionsFileProblem ProblemOf(TFileState state) {
    switch (state) {
        case TFileState::Damaged:
            return TOptionsFileProblem::Damaged;
        case TFileState::TooLarge:
            return TOptionsFileProblem::TooLarge;
        case TFileState::Missing:
        case TFileState::Loaded:
            break;
    }
    return TOptionsFileProblem::None;
}

// Options are two levels deep (key, value). Copying and writing a document recurse once per
// level, so a file nested far deeper is refused as damaged before anything walks it.
constexpr int kMaxOptionsNesting = 64;

struct TTooDeep {};

json ParseBounded(const std::string& text) {
    const json::parser_callback_t refuseDeep = [](int depth, json::parse_event_t event, json&) {
        const bool opens =
            event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        if (opens && depth >= kMaxOptionsNesting) throw TTooDeep{};
        return true;
    };
    try {
        return json::parse(text, refuseDeep, /*allow_exceptions=*/false);
    } catch (const TTooDeep&) {
        return json(json::value_t::discarded);
    }
}

// What tells one state of a file from another without reading it.
struct TFileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const TFileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

TFileStamp StampOf(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// A file whose content changed less than this long ago may change again within the same tick of
// the file system's clock (a few milliseconds here, two seconds on FAT), keeping its time stamp:
// it is read again at every read until it is older. Its change time is compared too, which
// catches a time stamp set back by hand.
constexpr time_t kUnsettledSeconds = 2;

// Whether the file of this stamp, read now, can change again only by changing its stamp.
bool SettledNow(const TFileStamp& stamp) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - stamp.modified.tv_sec > kUnsettledSeconds;
}

std::atomic<size_t> gFilesParsed{0};

// Reads up to kMaxOptionsFileBytes + 1 bytes of the open file, sized first for what it held when
// it was looked at (it may have grown since).
TFileState ReadBounded(int fd, uintmax_t sizeSeen, std::string& text) {
    constexpr size_t kLimit = static_cast<size_t>(kMaxOptionsFileBytes) + 1;
    text.resize(std::min(kLimit, static_cast<size_t>(sizeSeen) + 1));
    size_t got = 0;
    for (;;) {
        if (got == text.size()) {
            if (text.size() == kLimit) break;
            text.resize(std::min(kLimit, 2 * text.size()));
        }
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return TFileState::Damaged;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got > kMaxOptionsFileBytes) return TFileState::TooLarge;
    text.resize(got);
    return TFileState::Loaded;
}

TFileState ParseOpenFile(int fd, uintmax_t sizeSeen, json& document) {
    try {
        std::string text;
        if (const TFileState read = ReadBounded(fd, sizeSeen, text); read != TFileState::Loaded) return read;
        ++gFilesParsed;
        // An empty file holds nothing that a write could lose (someone touched it into being).
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) return TFileState::Loaded;
        json parsed = ParseBounded(text);
        if (parsed.is_discarded() || !parsed.is_object()) return TFileState::Damaged;
        document = std::move(parsed);
        return TFileState::Loaded;
    } catch (const std::bad_alloc&) {
        return TFileState::Damaged;
    }
}

// The file as it is now. With a stamp, *stamp gets that of the file read (for a file that exists).
TFileState LoadDocument(const fs::path& file, json& document, TFileStamp* stamp = nullptr) {
    document = json::object();
    if (file.empty()) return TFileState::Missing;
    // Opened without blocking: a FIFO at the name must not hold the program up; it is no file.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return (errno == ENOENT || errno == ENOTDIR) ? TFileState::Missing : TFileState::Damaged;
    struct TClose {
        int fd;
        ~TClose() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return TFileState::Damaged;
    if (stamp) *stamp = StampOf(st);
    if (static_cast<uintmax_t>(st.st_size) > kMaxOptionsFileBytes) return TFileState::TooLarge;
    return ParseOpenFile(fd, static_cast<uintmax_t>(st.st_size), document);
}

// A file as last read, for reads while it stays as it was (guarded by StoreMutex).
struct TParsedFile {
    TFileStamp stamp;
    bool settled = false;  // the stamp alone tells whether the file changed since
    TFileState state = TFileState::Missing;
    json document;
};
std::map<fs::path, TParsedFile>& ParsedFiles() {
    static std::map<fs::path, TParsedFile> files;
    return files;
}

// The document of the file as it is now, parsed again only when the file changed (under
// StoreMutex). Null for a file that is missing or refused.
const json* CurrentDocument(const fs::path& file, TFileState& state) {
    auto& parsed = ParsedFiles();
    struct stat st {};
    if (file.empty() || ::stat(file.c_str(), &st) != 0) {
        const bool missing = file.empty() || errno == ENOENT || errno == ENOTDIR;
        parsed.erase(file);
        state = missing ? TFileState::Missing : TFileState::Damaged;
        return nullptr;
    }
    const auto known = parsed.find(file);
    if (known != parsed.end() && known->second.settled && known->second.stamp == StampOf(st)) {
        state = known->second.state;
        return state == TFileState::Loaded ? &known->second.document : nullptr;
    }
    TParsedFile fresh;
    fresh.state = LoadDocument(file, fresh.document, &fresh.stamp);
    fresh.settled = SettledNow(fresh.stamp);
    state = fresh.state;
    if (state == TFileState::Missing) {
        parsed.erase(file);
        return nullptr;
    }
    TParsedFile& kept = parsed[file] = std::move(fresh);
    return state == TFileState::Loaded ? &kept.document : nullptr;
}

// The values of this session that a damaged options file refused, by file (guarded by
// StoreMutex). The file is left alone, since it may hold the user's options in a form we do not
// understand; reads see these values first, so the session keeps what the user set instead of
// falling back to defaults at the next read.
struct TSessionValues {
    std::map<std::string, json> values;
    bool noticePending = false;  // refused since the notice was last taken
    bool noticeTaken = false;    // the notice is given once per file and session
    TOptionsFileProblem problem = TOptionsFileProblem::Damaged;  // of the last refusal
};
std::map<fs::path, TSessionValues>& SessionValues() {
    static std::map<fs::path, TSessionValues> values;
    return values;
}

std::string SessionKey(std::string_view keyPath, std::string_view valueName) {
    std::string key = std::string(NormalKeyPath(keyPath)) + '\n' + std::string(valueName);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

// Null when the file, the key or the value is missing or unusable.
json ReadValue(const fs::path& file, std::string_view keyPath, std::string_view valueName) {
    std::lock_guard lock(StoreMutex());
    if (const auto session = SessionValues().find(file); session != SessionValues().end()) {
        const auto value = session->second.values.find(SessionKey(keyPath, valueName));
        if (value != session->second.values.end()) return value->second;
    }
    TFileState state;
    const json* found = CurrentDocument(file, state);
    if (!found) return nullptr;
    const json& document = *found;
    const auto key = FindNoCase(document, NormalKeyPath(keyPath));
    if (key == document.end() || !key->is_object()) return nullptr;
    const auto value = FindNoCase(*key, valueName);
    if (value == key->end()) return nullptr;
    return *value;
}

// Serialises read-modify-write cycles of several processes on the same file. The folder is
// locked rather than the file, since the file is replaced by a rename on every write.
class TFolderLock {
  public:
    explicit TFolderLock(const fs::path& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0) {
            // Best effort: a file system without flock still gets the in-process mutex.
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~TFolderLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

  private:
    int fd_;
};

bool WriteValue(const fs::path& file, std::string_view keyPath, std::string_view valueName, json value) {
    if (file.empty()) return false;
    std::lock_guard lock(StoreMutex());
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return false;
    TFolderLock folderLock(folder);
    // A file its owner made read-only is not replaced behind their back (a rename would do it).
    if (IsReadOnlyFile(file)) return false;

    // Read afresh under the folder lock: another process may have written a moment ago.
    json document;
    const TFileState state = LoadDocument(file, document);
    ParsedFiles().erase(file);
    if (state == TFileState::Damaged || state == TFileState::TooLarge) {
        TSessionValues& session = SessionValues()[file];
        session.problem = ProblemOf(state);
        session.values[SessionKey(keyPath, valueName)] = std::move(value);
        if (!session.noticeTaken) session.noticePending = true;
        return false;
    }

    try {
        auto key = FindNoCase(document, NormalKeyPath(keyPath));
        if (key == document.end()) {
            key = document.emplace(std::string(NormalKeyPath(keyPath)), json::object()).first;
        }
        if (!key->is_object()) return false;  // not ours to replace
        auto existing = FindNoCase(*key, valueName);
        if (existing != key->end()) {
            *existing = std::move(value);
        } else {
            (*key)[std::string(valueName)] = std::move(value);
        }
        // Throws for text that is not UTF-8; that value is refused rather than altered.
        const std::string text = document.dump(4) + "\n";
        if (!WriteFileAtomically(file, text.data(), text.size())) return false;
        // Written: the file speaks for this value again.
        if (const auto session = SessionValues().find(file); session != SessionValues().end())
            session->second.values.erase(SessionKey(keyPath, valueName));
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

fs::path HomeDir() {
    const std::string home = EnvOrEmpty("HOME");
    if (!home.empty()) return home;
    // HOME may be missing when started by a service; the password database still knows.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result &&
        result->pw_dir) {
        return result->pw_dir;
    }
    return {};
}

const fs::path kOptionsFile = fs::path("Ankorade") / "options.json";

}  // namespace

TOptionsStore::TOptionsStore() : userFile_(DefaultUserFile()), machineFile_(DefaultMachineFile()) {}

TOptionsStore::TOptionsStore(fs::path userFile, fs::path machineFile)
    : userFile_(std::move(userFile)), machineFile_(std::move(machineFile)) {}

const fs::path& TOptionsStore::FilePath(TRootKey root) const {
    return root == TRootKey::LocalMachine ? machineFile_ : userFile_;
}

fs::path TOptionsStore::DefaultUserFile() {
    const std::string overridden = EnvOrEmpty("ANKORADE_USER_OPTIONS");
    if (!overridden.empty()) return overridden;
    // Base directories must be absolute; a relative one is to be ignored.
    const fs::path configHome = EnvOrEmpty("XDG_CONFIG_HOME");
    if (configHome.is_absolute()) return configHome / kOptionsFile;
    const fs::path home = HomeDir();
    if (home.empty()) return {};
    return home / ".config" / kOptionsFile;
}

fs::path TOptionsStore::DefaultMachineFile() {
    const std::string overridden = EnvOrEmpty("ANKORADE_MACHINE_OPTIONS");
    if (!overridden.empty()) return overridden;
    std::string dirs = EnvOrEmpty("XDG_CONFIG_DIRS");
    if (dirs.empty()) dirs = "/etc/xdg";  // the platform's default, not our install tree
    fs::path first;
    std::stringstream list(dirs);
    for (std::string entry; std::getline(list, entry, ':');) {
        const fs::path dir(entry);
        if (!dir.is_absolute()) continue;
        const fs::path candidate = dir / kOptionsFile;
        if (first.empty()) first = candidate;
        std::error_code ec;
        if (fs::exists(candidate, ec)) return candidate;
    }
    return first.empty() ? fs::path("/etc/xdg") / kOptionsFile : first;
}

std::optional<int32_t> TOptionsStore::ReadInteger(TRootKey root, std::string_view keyPath,
                                                  std::string_view valueName) const {
    const json value = ReadValue(FilePath(root), keyPath, valueName);
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        if (u <= static_cast<uint64_t>(hi)) return static_cast<int32_t>(u);
    } else if (value.is_number_integer()) {
        const int64_t s = value.get<int64_t>();
        if (s >= lo && s <= hi) return static_cast<int32_t>(s);
    }
    return std::nullopt;
}

std::optional<std::string> TOptionsStore::ReadString(TRootKey root, std::string_view keyPath,
                                                     std::string_view valueName) const {
    const json value = ReadValue(FilePath(root), keyPath, valueName);
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

bool TOptionsStore::WriteInteger(TRootKey root, std::string_view keyPath, std::string_view valueName,
                                 int32_t value) {
    if (root != TRootKey::CurrentUser) return false;
    return WriteValue(userFile_, keyPath, valueName, json(value));
}

bool TOptionsStore::WriteString(TRootKey root, std::string_view keyPath, std::string_view valueName,
                                std::string_view value) {
    if (root != TRootKey::CurrentUser) return false;
    return WriteValue(userFile_, keyPath, valueName, json(std::string(value)));
}

TOptionsFileProblem TOptionsStore::FileProblem(TRootKey root) const {
    std::lock_guard lock(StoreMutex());
    TFileState state;
    CurrentDocument(FilePath(root), state);
    return ProblemOf(state);
}

bool TOptionsStore::TakeDamagedFileNotice(fs::path& file, TOptionsFileProblem* problem) {
    std::lock_guard lock(StoreMutex());
    for (auto& [path, session] : SessionValues()) {
        if (!session.noticePending) continue;
        session.noticePending = false;
        session.noticeTaken = true;
        file = path;
        if (problem) *problem = session.problem;
        return true;
    }
    return false;
}

void TOptionsStore::ForgetSessionValues() {
    std::lock_guard lock(StoreMutex());
    SessionValues().clear();
    ParsedFiles().clear();
}

size_t TOptionsStore::FilesParsed() { return gFilesParsed.load(); }
