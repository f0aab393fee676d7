/*
 * Checks in one table how a settings text turns into fields and into the decision on the start
 * notice. Each row runs through ParseUpdateSettings, or takes default settings when it has no
 * text, and the result then goes to SettingsRequestStartNotice. The rows share no state, and the
 * autostart flag is taken as the text gives it, with no autostart entry compared.
 */
#include <gtest/gtest.h>

#include <set>

#include "UpdateNotice.h"

namespace update_settings_test {

struct SettingsCase {
    const char* name;
    const char* json;  // nullptr: no file (the defaults, as the file reader gives them)
    std::set<int> askInstall;
    bool clientAutoStart;
    uint8_t allowCheck;
    bool notice;
};

class UpdateSettingsParse : public testing::TestWithParam<SettingsCase> {};

TEST_P(UpdateSettingsParse, GivesTheFieldsAndTheNoticeDecision) {
    const SettingsCase& c = GetParam();
    // A null text must not reach the parser, so it is turned into default settings here.
    const TUpdateClientSettings s = c.json ? ParseUpdateSettings(c.json).settings : TUpdateClientSettings{};
    std::set<int> askInstall;
    // Reads the mask back through its accessor for 0 to 7, so the row can state a plain set: [9,1]
    // comes back as {1}.
    for (int v = 0; v <= 7; ++v)
        if (s.AskInstallContains(v)) askInstall.insert(v);
    EXPECT_EQ(askInstall, c.askInstall);
    EXPECT_EQ(s.ClientAutoStart, c.clientAutoStart);
    EXPECT_EQ(s.AllowCheckForUpdates, c.allowCheck);
    EXPECT_EQ(SettingsRequestStartNotice(s), c.notice);
}

// The rows for AskInstall [4,5] and [3] differ only in those values, which shows that 3 alone is
// enough for the notice. A value of 258 is cut to 2 and asks for it through the check setting.
INSTANTIATE_TEST_SUITE_P(
    Files, UpdateSettingsParse,
    testing::Values(
        SettingsCase{"missing_file_defaults", nullptr, {1, 2}, true, 2, true},
        SettingsCase{"damaged_file_defaults", "{\"AllowDownload\":", {1, 2}, true, 2, true},
        SettingsCase{
            "nothing_wanted_no_notice",
            R"({"AllowCheckForUpdates":0,"AllowDownload":0,"AskInstall":[4,5],"ClientAutoStart":false})",
            {4, 5},
            false,
            0,
            false},
        SettingsCase{
            "ask_install_3_sends_notice",
            R"({"AllowCheckForUpdates":0,"AllowDownload":0,"AskInstall":[3],"ClientAutoStart":false})",
            {3},
            false,
            0,
            true},
        SettingsCase{"out_of_range_values_left_out",
                     R"({"AskInstall":[9,1],"ClientAutoStart":false})",
                     {1},
                     false,
                     0,
                     true},
        SettingsCase{"missing_autostart_reads_false", R"({"AskInstall":[5]})", {5}, false, 0, false},
        SettingsCase{
            "number_cut_to_a_byte", R"({"AllowCheckForUpdates":258,"AskInstall":[]})", {}, false, 2, true},
        SettingsCase{"ask_install_no_array_defaults",
                     R"({"AskInstall":3,"ClientAutoStart":false})",
                     {1, 2},
                     true,
                     2,
                     true},
        SettingsCase{"root_no_object_defaults", "[1,2]", {1, 2}, true, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace update_settings_test
