// The update client's settings and the start-notice decision. Nothing here ever starts a program.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "UpdateNotice.h"

namespace update_notice_test {

namespace {

// One row of the parsing test. The error flag stands apart from the expected settings because a
// failed read still has to hand back usable defaults.
struct ParseCase {
    const char* name;
    const char* json;
    bool error;  // defaults because the text could not be read as it stands
    TUpdateClientSettings expected;
};

// Fills the settings by position, so the argument order has to follow the member order of
// TUpdateClientSettings. The ask argument is a bit mask in which bit v stands for the value v:
// [0,3] becomes 0b1001.
TUpdateClientSettings With(uint8_t check, uint8_t interval, uint8_t download, uint8_t ask, uint8_t style,
                     uint8_t tray, bool autoStart) {
    return {check, interval, download, ask, style, tray, autoStart};
}

class UpdateSettingsParsing : public ::testing::TestWithParam<ParseCase> {};

// Only the presence of an error text is compared, not its wording; the text itself is printed when
// the check fails.
TEST_P(UpdateSettingsParsing, ReadsTheClientsKeys) {
    const ParseCase& c = GetParam();
    const TUpdateSettingsRead read = ParseUpdateSettings(c.json);
    EXPECT_EQ(!read.error.empty(), c.error) << read.error;
    EXPECT_EQ(read.settings, c.expected);
}

// The rows part two outcomes. In an object with an AskInstall array, other missing keys read as 0
// or false and not as their defaults. Without that array, or without an object at the root, the
// read reports an error and falls back to the full defaults. Numbers keep their low byte, so 258
// becomes 258 - 256 = 2, and in [9,1] the 9 is dropped while the 1 sets bit 1, giving 0b10.
INSTANTIATE_TEST_SUITE_P(
    UpdateNotice, UpdateSettingsParsing,
    ::testing::Values(
        ParseCase{
            "AllKeys",
            R"({"AllowCheckForUpdates":1,"IntervalCheckForUpdates":7,"AllowDownload":0,"AskInstall":[0,3],)"
            R"("NotificationStyle":1,"TrayVisible":0,"ClientAutoStart":false})",
            false, With(1, 7, 0, 0b1001, 1, 0, false)},
        ParseCase{"MissingNumbersAndBooleanGiveZeroAndFalse", R"({"AskInstall":[]})", false,
                  With(0, 0, 0, 0, 0, 0, false)},
        ParseCase{"AskInstallOutsideZeroToSevenIgnored", R"({"AskInstall":[9,1]})", false,
                  With(0, 0, 0, 0b10, 0, 0, false)},
        ParseCase{"NumbersTruncateToAByte", R"({"AllowDownload":258,"AskInstall":[]})", false,
                  With(0, 0, 2, 0, 0, 0, false)},
        ParseCase{"AskInstallMissing", R"({"AllowCheckForUpdates":0})", true, TUpdateClientSettings{}},
        ParseCase{"AskInstallNotAnArray", R"({"AskInstall":3})", true, TUpdateClientSettings{}},
        ParseCase{"RootNotAnObject", R"([1,2,3])", true, TUpdateClientSettings{}},
        ParseCase{"NotJson", "{\"AskInstall\": [1,", true, TUpdateClientSettings{}},
        ParseCase{"Empty", "", true, TUpdateClientSettings{}}),
    [](const auto& info) { return std::string(info.param.name); });

// The mask 0b110 holds the values 1 and 2.
TEST(UpdateNotice, DefaultsAskForTheStartNotice) {
    const TUpdateClientSettings defaults;
    EXPECT_EQ(defaults.AskInstall, 0b110);
    EXPECT_TRUE(SettingsRequestStartNotice(defaults));
}

// A file that is not there is a normal state and leaves the error empty, unlike a damaged one,
// although both give the defaults.
TEST(UpdateNotice, MissingFileGivesDefaultsWithoutError) {
    const TUpdateSettingsRead read =
        ReadUpdateSettingsFile(::testing::TempDir() + "no-such-dir/Settings.json");
    EXPECT_TRUE(read.error.empty());
    EXPECT_EQ(read.settings, TUpdateClientSettings{});
}

TEST(UpdateNotice, DamagedFileNamesTheFile) {
    const std::string path = ::testing::TempDir() + "damaged-Settings.json";
    // Declared before the file is written, so the file is removed however the test's scope is
    // left.
    struct TRemoveAfter {
        std::string path;
        ~TRemoveAfter() { std::remove(path.c_str()); }
    } removeAfter{path};
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the read below. 0xFF and 0xFE never occur in valid UTF-8.
    std::ofstream(path) << "\xff\xfe garbage";
    const TUpdateSettingsRead read = ReadUpdateSettingsFile(path);
    EXPECT_NE(read.error.find(path), std::string::npos);
    EXPECT_EQ(read.settings, TUpdateClientSettings{});
}

// The autostart entry must match exactly; there is none on this platform.
TEST(UpdateNotice, AutostartEntryMustMatchExactly) {
    const std::string client = "/opt/common/Vandrek/Update/VandrekUpdate";
    TUpdateClientSettings s;
    CheckClientAutoStart(s, "\"" + client + "\" -autostart", client);
    EXPECT_TRUE(s.ClientAutoStart);
    CheckClientAutoStart(s, "\"" + client + "\" -AUTOSTART", client);
    EXPECT_FALSE(s.ClientAutoStart);
    // Set again because the check before has cleared it; otherwise the false below would prove
    // nothing about the missing entry.
    s.ClientAutoStart = true;
    CheckClientAutoStart(s, std::nullopt, client);
    EXPECT_FALSE(s.ClientAutoStart);
}

struct NoticeCase {
    const char* name;
    const char* json;
    bool due;
};

class StartNotice : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(StartNotice, FollowsTheThresholds) {
    const NoticeCase& c = GetParam();
    // Parses first and checks the autostart entry second, so a true from the text is cleared
    // before the decision sees it.
    const auto load = [&] {
        TUpdateClientSettings s = ParseUpdateSettings(c.json).settings;
        CheckClientAutoStart(s, std::nullopt, "/x/VandrekUpdate");  // no autostart entry
        return s;
    };
    EXPECT_EQ(StartNoticeDue(true, load), c.due);
}

// The first row shows that the AskInstall values 4 and 5 ask for no notice and that the autostart
// flag in the text does not count without a matching entry. The last row goes through the
// defaults, whose AskInstall holds 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    UpdateNotice, StartNotice,
    ::testing::Values(
        NoticeCase{
            "NothingAllowedAutostartDropped",
            R"({"AllowCheckForUpdates":0,"AllowDownload":0,"AskInstall":[4,5],"ClientAutoStart":true})",
            false},
        NoticeCase{"InstallAskedInStepThree",
                   R"({"AllowCheckForUpdates":0,"AllowDownload":0,"AskInstall":[3]})", true},
        NoticeCase{"CheckingAllowed", R"({"AllowCheckForUpdates":2,"AllowDownload":0,"AskInstall":[]})",
                   true},
        NoticeCase{"DownloadAllowed", R"({"AllowCheckForUpdates":3,"AllowDownload":1,"AskInstall":[]})",
                   true},
        NoticeCase{"DamagedFileGivesDefaults", "not json", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The loader is passed as a callback so that it can be left uncalled; the flag shows that it was.
TEST(UpdateNotice, WithoutTheServiceTheSettingsAreNotRead) {
    bool read = false;
    EXPECT_FALSE(StartNoticeDue(false, [&] {
        read = true;
        return TUpdateClientSettings{};
    }));
    EXPECT_FALSE(read);
}

}  // namespace

}  // namespace update_notice_test
