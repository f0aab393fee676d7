#pragma once
// What the program knows of the maker's update client. On this platform updating belongs to the
// system's package manager: the program never starts the client and its Update command is hidden.
// The client's settings file and the decision whether it would be told of a start stay here as
// plain functions, so that a packaging that ships the client can use them.

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

struct TUpdateSettings {
    uint8_t AllowCheckForUpdates = 2;
    uint8_t IntervalCheckForUpdates = 0;
    uint8_t AllowDownload = 2;
    std::set<int> AskInstall{1, 2};  // values 0 to 7
    uint8_t NotificationStyle = 0;
    uint8_t TrayVisible = 2;
    bool ClientAutoStart = true;
};

// The settings from the text of Settings.json. No text (file missing), a text that does not parse,
// a root that is no object, an "AskInstall" that is missing or no array, or a value of the wrong
// kind give the defaults. A missing number key reads 0, a missing "ClientAutoStart" false; numbers
// are cut to a byte; array values outside 0 to 7 are left out.
TUpdateSettings ParseUpdateSettings(const std::string* jsonText);
// ParseUpdateSettings of the file's text, or of nothing when the file cannot be read.
TUpdateSettings LoadUpdateSettings(const std::filesystem::path& file);
// Whether the client would be told of the program's start (and so of its end).
bool WantsStartNotice(const TUpdateSettings& settings);
