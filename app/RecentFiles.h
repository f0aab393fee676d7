#pragma once
// The list of the ten project files opened last, newest first, kept in a small JSON file:
//
//   $XDG_DATA_HOME/Vandrek/Praxor/Praxor.json   (XDG_DATA_HOME defaults to ~/.local/share)
//   {"/home/ann/Hall 7.wqx":"0","/home/ann/Bridge.wqx":"0"}
//
// One object on one line, one member per file in list order; only the member names count. The
// names are written with standard JSON escaping, so that any path a POSIX file system allows
// (quotes, backslashes, control characters) is read back unchanged.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class TRecentFiles {
  public:
    static constexpr std::size_t kMaxEntries = 10;
    // Ten paths take a few kilobytes; a list of megabytes was not written by the program, and
    // reading it whole cost seconds at every start (a sparse file of gigabytes would not fit in
    // memory). The options files have the same bound.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 20;

    enum class TLoadState {
        Missing,     // no file: an empty list
        Read,        // the entries read
        Unreadable,  // not a list: empty, and kept aside at the next save
        TooLarge,    // larger than kMaxFileBytes: refused unread, empty, and kept aside at the next save
    };

    // Where the list lives; empty when neither XDG_DATA_HOME nor HOME is set.
    static std::filesystem::path DefaultFile();

    // Reads the file in one pass, keeping the first ten entries whose project file exists (those
    // whose file is gone are skipped, later ones not looked at). A file that does not parse
    // leaves the list empty without a message (and is kept aside at the next save); one larger
    // than kMaxFileBytes is not read at all, the program says so (LoadState).
    void Load(const std::filesystem::path& file);
    TLoadState LoadState() const { return FLoadState; }
    // Writes the list atomically, creating missing folders. A file that could not be parsed at
    // Load is first kept as "<name>.unreadable", so nothing the user had is destroyed blindly.
    bool Save(const std::filesystem::path& file);
    // The path heads the list: an entry equal to it (letter case counts) moves up, otherwise the
    // oldest entries beyond nine go and it is inserted at the top.
    void Add(const std::string& path);

    const std::vector<std::string>& Entries() const { return FEntries; }

    // The text of the file for the given entries (one line and a line break).
    static std::string Serialize(const std::vector<std::string>& entries);
    // The member names of a JSON object in their order (a name given twice comes twice), in one
    // pass; false when the text is not one object.
    static bool Parse(const std::string& text, std::vector<std::string>& names);

  private:
    std::vector<std::string> FEntries;
    bool FUnreadable = false;
    TLoadState FLoadState = TLoadState::Missing;
};
