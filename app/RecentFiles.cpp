#include "RecentFiles.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "AtomicFile.h"

namespace {

bool IsExistingFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::filesystem::path TRecentFiles::DefaultFile() {
    std::filesystem::path base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data && data[0] == '/')
        base = data;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        return {};
    return base / "Vandrek" / "Praxor" / "Praxor.json";
}

bool TRecentFiles::Parse(const std::string& text, std::vector<std::string>& names) {
    names.clear();
    // ordered_json keeps the members in file order, which is the list order.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return false;
    for (const auto& member : json.items()) names.push_back(member.key());
    return true;
}

std::string TRecentFiles::Serialize(const std::vector<std::string>& entries) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const std::string& entry : entries) json[entry] = "0";
    // Invalid UTF-8 in a name is replaced rather than thrown on: the list is a convenience.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

void TRecentFiles::Load(const std::filesystem::path& file) {
    FEntries.clear();
    FUnreadable = false;
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> names;
    if (!in || !Parse(text.str(), names)) {
        FUnreadable = true;
        return;
    }
    for (const std::string& name : names) {
        if (FEntries.size() >= kMaxEntries) break;
        if (IsExistingFile(name) && std::find(FEntries.begin(), FEntries.end(), name) == FEntries.end())
            FEntries.push_back(name);
    }
}

bool TRecentFiles::Save(const std::filesystem::path& file) {
    if (file.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (FUnreadable && std::filesystem::exists(file, ec)) {
        std::filesystem::path aside = file;
        aside += ".unreadable";
        std::filesystem::rename(file, aside, ec);
        if (ec) return false;  // keep what we cannot read rather than overwrite it
        FUnreadable = false;
    }
    const std::string text = Serialize(FEntries);
    return WriteFileAtomically(file, text.data(), text.size());
}

void TRecentFiles::Add(const std::string& path) {
    auto it = std::find(FEntries.begin(), FEntries.end(), path);
    if (it != FEntries.end()) {
        std::rotate(FEntries.begin(), it, it + 1);
        return;
    }
    while (FEntries.size() >= kMaxEntries) FEntries.pop_back();
    FEntries.insert(FEntries.begin(), path);
}
