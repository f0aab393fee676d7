#pragma once
// The program's options live in two stores, a per-user and
// a machine-wide one, of keys ("Software\\Vandrek\\Options", backslash-separated) holding named
// 32-bit integer and string values. Here each store is a JSON file:
//
//   { "Software\\Vandrek\\Options": { "Streckgrenze": 500, "Anschrift": "..." } }
//
//   per user      $ANKORADE_USER_OPTIONS, else $XDG_CONFIG_HOME/Ankorade/options.json
//                 (XDG_CONFIG_HOME defaults to ~/.config)
//   machine-wide  $ANKORADE_MACHINE_OPTIONS, else Ankorade/options.json in the first folder of
//                 $XDG_CONFIG_DIRS that holds one (XDG_CONFIG_DIRS defaults to /etc/xdg);
//                 read-only: an administrator edits it, the program never writes it
//
// Every read looks at the file as it is now, so a value written by the program takes effect in
// the calculation library at its next read and vice versa, also between processes. A file is
// parsed once, though, and read again only when it has changed since (another inode, size,
// modification or change time; a file modified within the last two seconds is read again at every
// read, since a change in the same tick of the file system's clock would keep its time stamp).
// A file larger than kMaxOptionsFileBytes is refused unread (options hold a few dozen values; a
// file of megabytes is no options file, and a sparse one of gigabytes would not fit in memory).
// Key paths and value names compare case-insensitively (ASCII), so that a key written in any
// case is found again. A value of another type than the one asked for, or an integer outside the
// 32-bit range, reads as absent. No call throws.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

enum class TRootKey { CurrentUser, LocalMachine };

inline constexpr uintmax_t kMaxOptionsFileBytes = uintmax_t{1} << 20;

// Why a file that exists is not read: its values read as absent, and it is never written.
enum class TOptionsFileProblem {
    None,
    Damaged,   // not a JSON object of keys, unreadable, or not a plain file
    TooLarge,  // larger than kMaxOptionsFileBytes
};

class TOptionsStore {
  public:
    // Takes both file locations from the environment, as it is at construction.
    TOptionsStore();
    TOptionsStore(std::filesystem::path userFile, std::filesystem::path machineFile);

    std::optional<int32_t> ReadInteger(TRootKey root, std::string_view keyPath,
                                       std::string_view valueName) const;
    std::optional<std::string> ReadString(TRootKey root, std::string_view keyPath,
                                          std::string_view valueName) const;

    // Writes go to the per-user file only (false for the machine-wide one). The file is read
    // again under a lock right before it is replaced, so values that another process wrote in
    // the meantime survive, and it is replaced atomically. A file that exists but cannot be
    // read or parsed is left alone and the write reports false: it may hold the user's options
    // in a form we do not understand, and overwriting it would lose them without a word. The
    // value is kept for the rest of the process instead (every read of that file sees it first),
    // so the session keeps the user's settings; TakeDamagedFileNotice tells the program to say so.
    // A file refused for its size is treated alike.
    bool WriteInteger(TRootKey root, std::string_view keyPath, std::string_view valueName, int32_t value);
    bool WriteString(TRootKey root, std::string_view keyPath, std::string_view valueName,
                     std::string_view value);

    const std::filesystem::path& FilePath(TRootKey root) const;

    // What keeps the file of root from being read, as it is now (None for a sound or missing
    // file): a program that only reads options (a tool) says so, since defaults then stand in
    // for them.
    TOptionsFileProblem FileProblem(TRootKey root) const;

    // True once per file and process after a write that a damaged file refused, with that file
    // and its problem: the program tells the user once, not at every refused write.
    static bool TakeDamagedFileNotice(std::filesystem::path& file, TOptionsFileProblem* problem = nullptr);
    // Drops the values kept for damaged files, the notices given and the parsed files (tests).
    static void ForgetSessionValues();

    // How many times a file was read from disk and parsed in this process (tests, benchmarks).
    static size_t FilesParsed();

    // Empty when no location can be worked out (no HOME and no override).
    static std::filesystem::path DefaultUserFile();
    static std::filesystem::path DefaultMachineFile();

  private:
    std::filesystem::path userFile_;
    std::filesystem::path machineFile_;
};
