#pragma once
// What is left of the update hand-off on this platform: updates come from the system's package
// manager, so the program never starts an update client. It still reads the client's settings
// file and decides whether a start notice would be due, so that the rules stay checked and a
// later packaging that wants the notice has them at hand.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The update client's settings as the program reads them (defaults as the client ships them).
struct TUpdateClientSettings {
    uint8_t AllowCheckForUpdates = 2;
    uint8_t IntervalCheckForUpdates = 0;
    uint8_t AllowDownload = 2;
    uint8_t AskInstall = (1u << 1) | (1u << 2);  // set of 0..7, bit n for value n
    uint8_t NotificationStyle = 0;
    uint8_t TrayVisible = 2;
    bool ClientAutoStart = true;

    bool AskInstallContains(int value) const {
        return value >= 0 && value <= 7 && (AskInstall >> value) & 1u;
    }
    bool operator==(const TUpdateClientSettings&) const = default;
};

// The settings read from a file or a text; `error` says why the defaults were used instead.
struct TUpdateSettingsRead {
    TUpdateClientSettings settings;
    std::string error;  // empty when the text was read as it stands
};

// Parses the JSON text of the settings file. Number keys are read as integers truncated to a
// byte (missing ones give 0); "AskInstall" must be an array, and its elements that truncate to
// 0..7 form the set; "ClientAutoStart" is a Boolean (missing gives false). A text that is not a
// JSON object, or without an "AskInstall" array, gives the defaults and an error text.
TUpdateSettingsRead ParseUpdateSettings(const std::string& jsonText);

// Reads and parses the file. A missing file gives the defaults without an error; an unreadable
// or damaged one the defaults with an error naming the file.
TUpdateSettingsRead ReadUpdateSettingsFile(const std::string& path);

// The client's settings file of this installation: <common>/Vandrek/Update/Settings.json.
std::string UpdateSettingsFile();
// Where the client would be installed: <common>/Vandrek/Update/VandrekUpdate.
std::string GetUpdateClientPath();

// The autostart entry the client writes for itself: its path in double quotes, " -autostart".
// ClientAutoStart becomes true exactly when `runValue` equals it, case-sensitively; false when
// there is no entry (as always on this platform).
void CheckClientAutoStart(TUpdateClientSettings& settings, const std::optional<std::string>& runValue,
                          const std::string& clientPath);

// Whether these settings ask for the start notice: checking or downloading allowed (1 or 2),
// installation asked for in one of the steps 0 to 3, or the client starting on its own.
bool SettingsRequestStartNotice(const TUpdateClientSettings& settings);

// The whole decision at start-up. With the update service off the settings are not even read.
// `loadSettings` reads the settings (with the autostart check applied).
bool StartNoticeDue(bool useUpdateService, const std::function<TUpdateClientSettings()>& loadSettings);

// The decision for this installation: machine-wide "UseUpdateService" under Software\Vandrek,
// the settings file and no autostart entry. Only decides; nothing is started.
bool UpdateStartNoticeDue();
