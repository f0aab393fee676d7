#pragma once
// Checks one language's text table against the id sets and the British table, and writes the C++
// source that a language module is compiled from. The build runs it for every module, so a table
// with a missing, extra or duplicated id, a wrong empty text, bad UTF-8 or placeholders that do
// not match the British text never becomes a module.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lingvo {

// id -> text, texts unescaped (\n, \t, \\).
using TextTable = std::map<int32_t, std::string>;

// The id sets of the modules, read from ids.txt:
//   full:        ranges answered by the British, Dutch and Polish modules
//   usa-without: ranges the US English module leaves out of the full set
//   empty-full:  ids whose text is empty in the British, Dutch and Polish modules
//   empty-usa:   the same for the US English module
// Ranges are "a-b" or "a", separated by commas; '#' starts a comment line.
struct IdSets {
    std::set<int32_t> full;
    std::set<int32_t> usa;
    std::set<int32_t> emptyFull;
    std::set<int32_t> emptyUsa;
};

// Ids from this one on form the extension block: the same ids in every module, none empty, taken
// from the British table.
inline constexpr int32_t kExtensionFirst = 29000001;

// Each reader appends one message per fault to errors and returns what it could read.
std::set<int32_t> ParseRanges(std::string_view text, std::vector<std::string>& errors);
IdSets ParseIdSets(std::string_view text, std::vector<std::string>& errors);
// "id<TAB>text" per line; blank lines and lines starting with '#' are skipped. A duplicated id,
// a line without a tab, a bad id or a bad escape is a fault.
TextTable ParseTable(std::string_view text, std::string_view fileName, std::vector<std::string>& errors);

bool IsValidUtf8(std::string_view text);
// The format placeholders in order: "%s", "%d", "%.0f", "%2f", "%0:s", "%%" ...
std::vector<std::string> Placeholders(std::string_view text);

// The faults of a table: ids against the set (with the extension block of the British table),
// empty texts, UTF-8, and placeholders against the British text of the same id.
std::vector<std::string> CheckTable(const TextTable& table, bool usEnglish, const IdSets& sets,
                                    const TextTable& british);

// The C++ source of a module's table: a sorted array the module searches.
std::string GenerateSource(const TextTable& table);

}  // namespace lingvo
