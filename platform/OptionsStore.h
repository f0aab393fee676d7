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
// Nothing is cached (except the values a damaged file refused, below): every read opens the file,
// so a value written by the program takes effect in the calculation library at its next read and
// vice versa. Key paths and value names compare
// case-insensitively (ASCII), so that a key written in any case is found again. A value of another type than the one asked
// for, or an integer outside the 32-bit range, reads as absent. No call throws.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

enum class TRootKey { CurrentUser, LocalMachine };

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
    bool WriteInteger(TRootKey root, std::string_view keyPath, std::string_view valueName, int32_t value);
    bool WriteString(TRootKey root, std::string_view keyPath, std::string_view valueName,
                     std::string_view value);

    const std::filesystem::path& FilePath(TRootKey root) const;

    // True once per file and process after a write that a damaged file refused, with that file:
    // the program tells the user once, not at every refused write.
    static bool TakeDamagedFileNotice(std::filesystem::path& file);
    // Drops the values kept for damaged files and the notices given (tests).
    static void ForgetSessionValues();

    // Empty when no location can be worked out (no HOME and no override).
    static std::filesystem::path DefaultUserFile();
    static std::filesystem::path DefaultMachineFile();

  private:
    std::filesystem::path userFile_;
    std::filesystem::path machineFile_;
};
