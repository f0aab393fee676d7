/*
 * Reads the update client's settings into a TUpdateSettings and judges whether the client would be
 * told of a start. LoadUpdateSettings passes the file's text to ParseUpdateSettings, which fills a
 * fresh object through ReadAll and returns it only if that succeeds. Otherwise the defaults stand
 * in as a whole, and no reason is reported.
 */
#include "UpdateSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace {

using nlohmann::json;

// A byte from an integer member; nothing when the member has another kind.
std::optional<uint8_t> ByteMember(const json& root, const char* key) {
    auto it = root.find(key);
    if (it == root.end()) return uint8_t{0};
    // A float such as 2.0 is another kind too, and through ReadAll it costs the whole text its
    // effect.
    if (!it->is_number_integer()) return std::nullopt;
    return static_cast<uint8_t>(it->get<int64_t>() & 0xFF);
}

// Writes into s as it goes, so after false s may mix read values with defaults and must be
// discarded.
bool ReadAll(const json& root, TUpdateSettings& s) {
    const char* keys[] = {"AllowCheckForUpdates", "IntervalCheckForUpdates", "AllowDownload"};
    uint8_t* fields[] = {&s.AllowCheckForUpdates, &s.IntervalCheckForUpdates, &s.AllowDownload};
    for (int i = 0; i < 3; ++i) {
        auto v = ByteMember(root, keys[i]);
        if (!v) return false;
        *fields[i] = *v;
    }
    auto ask = root.find("AskInstall");
    if (ask == root.end() || !ask->is_array()) return false;
    s.AskInstall.clear();
    for (const json& element : *ask) {
        if (!element.is_number_integer()) return false;
        // The cut to a byte comes before the range check: 258 becomes 2 and is inserted, while -1
        // becomes 255 and is left out.
        const int value = static_cast<uint8_t>(element.get<int64_t>() & 0xFF);
        if (value <= 7) s.AskInstall.insert(value);
    }
    for (auto [key, field] :
         {std::pair{"NotificationStyle", &s.NotificationStyle}, std::pair{"TrayVisible", &s.TrayVisible}}) {
        auto v = ByteMember(root, key);
        if (!v) return false;
        *field = *v;
    }
    auto autostart = root.find("ClientAutoStart");
    if (autostart == root.end()) {
        s.ClientAutoStart = false;
    } else {
        if (!autostart->is_boolean()) return false;
        s.ClientAutoStart = autostart->get<bool>();
    }
    return true;
}

}  // namespace

TUpdateSettings ParseUpdateSettings(const std::string* jsonText) {
    if (!jsonText) return {};
    const json root = json::parse(*jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return {};
    TUpdateSettings settings;
    if (!ReadAll(root, settings)) return {};
    return settings;
}

TUpdateSettings LoadUpdateSettings(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return ParseUpdateSettings(nullptr);
    std::ostringstream text;
    text << in.rdbuf();
    // The string needs a name because its address is passed on and must stay valid during the
    // call.
    const std::string s = text.str();
    return ParseUpdateSettings(&s);
}

bool WantsStartNotice(const TUpdateSettings& s) {
    const auto oneOrTwo = [](uint8_t v) { return v == 1 || v == 2; };
    bool asks = false;
    for (int v : {0, 1, 2, 3}) asks = asks || s.AskInstall.count(v) > 0;
    return oneOrTwo(s.AllowCheckForUpdates) || oneOrTwo(s.AllowDownload) || asks || s.ClientAutoStart;
}
