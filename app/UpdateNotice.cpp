/*
 * Decides whether a start notice for the update client would be due. UpdateStartNoticeDue reads
 * the service switch and hands StartNoticeDue a loader, which reads and parses the settings file
 * and then overrides its autostart flag. The loaded settings go through one yes-or-no rule.
 * Malformed JSON does not throw: it comes back as default settings plus an error text.
 */
#include "UpdateNotice.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "CommonFolders.h"
#include "RegistryHelper.h"

namespace {

using nlohmann::json;

// The byte a whole number truncates to; anything that is not a number reads as 0.
uint8_t ByteOf(const json& value) {
    int64_t whole = 0;
    if (value.is_number_integer()) {
        whole = value.get<int64_t>();
    } else if (value.is_number_unsigned()) {
        whole = static_cast<int64_t>(value.get<uint64_t>());
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        // Converting NaN, an infinity or a double outside the int64_t range is undefined
        // behaviour, so these read as 0; the bound 9.0e18 lies just below 2^63, about 9.22e18.
        if (!std::isfinite(d) || std::fabs(d) > 9.0e18) return 0;
        whole = static_cast<int64_t>(d);
    }
    // Only the low eight bits survive: 258 gives 2 and -1 gives 255.
    return static_cast<uint8_t>(static_cast<uint64_t>(whole) & 0xFFu);
}

uint8_t NumberKey(const json& root, const char* key) {
    const auto it = root.find(key);
    return it == root.end() ? 0 : ByteOf(*it);
}

TUpdateSettingsRead Defaults(std::string error) {
    TUpdateSettingsRead read;
    read.error = std::move(error);
    return read;
}

}  // namespace

TUpdateSettingsRead ParseUpdateSettings(const std::string& jsonText) {
    // The false argument turns parse exceptions off; bad text gives a discarded value, which the
    // next line tests.
    const json root = json::parse(jsonText, nullptr, false);
    if (root.is_discarded()) return Defaults("the update settings are not valid JSON");
    if (!root.is_object()) return Defaults("the update settings are not a JSON object");
    const auto ask = root.find("AskInstall");
    if (ask == root.end() || !ask->is_array())
        return Defaults("the update settings have no \"AskInstall\" list");

    TUpdateSettingsRead read;
    TUpdateClientSettings& s = read.settings;
    s.AllowCheckForUpdates = NumberKey(root, "AllowCheckForUpdates");
    s.IntervalCheckForUpdates = NumberKey(root, "IntervalCheckForUpdates");
    s.AllowDownload = NumberKey(root, "AllowDownload");
    // The member default already has bits 1 and 2 set, so it must be cleared before the listed
    // values are added.
    s.AskInstall = 0;
    for (const json& element : *ask) {
        const uint8_t value = ByteOf(element);
        // The list [1, 2, 9] gives 2 | 4 = 6; the 9 is dropped because a byte has no bit for it.
        if (value <= 7) s.AskInstall |= static_cast<uint8_t>(1u << value);
    }
    s.NotificationStyle = NumberKey(root, "NotificationStyle");
    s.TrayVisible = NumberKey(root, "TrayVisible");
    const auto autoStart = root.find("ClientAutoStart");
    s.ClientAutoStart = autoStart != root.end() && autoStart->is_boolean() && autoStart->get<bool>();
    return read;
}

TUpdateSettingsRead ReadUpdateSettingsFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::error_code ec;
        // Taking an error_code keeps the existence test from throwing.
        if (!std::filesystem::exists(path, ec)) return {};
        return Defaults("the update settings file " + path + " cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    TUpdateSettingsRead read = ParseUpdateSettings(text.str());
    if (!read.error.empty()) read.error = path + ": " + read.error;
    return read;
}

std::string UpdateSettingsFile() { return GetUpdateDir() + "Settings.json"; }

std::string GetUpdateClientPath() { return GetUpdateDir() + "VandrekUpdate"; }

void CheckClientAutoStart(TUpdateClientSettings& settings, const std::optional<std::string>& runValue,
                          const std::string& clientPath) {
    settings.ClientAutoStart = runValue.has_value() && *runValue == "\"" + clientPath + "\" -autostart";
}

bool SettingsRequestStartNotice(const TUpdateClientSettings& s) {
    const auto oneOrTwo = [](uint8_t v) { return v == 1 || v == 2; };
    return oneOrTwo(s.AllowCheckForUpdates) || oneOrTwo(s.AllowDownload) || s.AskInstallContains(0) ||
           s.AskInstallContains(1) || s.AskInstallContains(2) || s.AskInstallContains(3) || s.ClientAutoStart;
}

bool StartNoticeDue(bool useUpdateService, const std::function<TUpdateClientSettings()>& loadSettings) {
    // An empty loader counts as not due, since calling an empty std::function would throw.
    if (!useUpdateService || !loadSettings) return false;
    return SettingsRequestStartNotice(loadSettings());
}

bool UpdateStartNoticeDue() {
    const bool useService =
        TRegistryHelper::ReadBoolDef(HKEY_LOCAL_MACHINE, "Software\\Vandrek", false, "UseUpdateService");
    return StartNoticeDue(useService, [] {
        // The error text is dropped here, so a damaged file is judged by the defaults, whose
        // AllowCheckForUpdates of 2 alone makes the notice due.
        TUpdateClientSettings settings = ReadUpdateSettingsFile(UpdateSettingsFile()).settings;
        // With no autostart entry this sets the flag to false, whatever the file or the defaults
        // said.
        CheckClientAutoStart(settings, std::nullopt, GetUpdateClientPath());
        return settings;
    });
}
