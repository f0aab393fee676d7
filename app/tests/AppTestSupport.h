#pragma once
// Fresh options per test, dialogs that answer from a script instead of a user, and the bytes of a
// file the program wrote.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "StartUp.h"
#include "UserDialogs.h"

// The bytes of a file; empty when it cannot be read.
inline std::string FileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class ScriptedDialogs : public IUserDialogs {
  public:
    int MessageDlg(const std::string& text, TMsgDlgType, unsigned) override {
        asked.push_back(text);
        if (answers.empty()) return mrCancel;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::string> ChooseSaveFile(const std::string& title,
                                              const std::string& proposal) override {
        choosers.push_back(title);
        proposals.push_back(proposal);
        return saveAs;
    }
    std::optional<std::string> ChooseOpenFile(const std::string& title) override {
        choosers.push_back(title);
        return open;
    }
    // The test fills the dialog as a user would and answers with its result code.
    int ShowModal(QDialog& dialog) override {
        modals.push_back(&dialog);
        return onModal ? onModal(dialog) : 0;
    }
    bool OpenUrl(const std::string& url) override {
        urls.push_back(url);
        return urlOpens;
    }
    bool RevealFile(const std::string& path) override {
        revealed.push_back(path);
        return true;
    }
    std::deque<int> answers;
    std::vector<std::string> asked;
    std::vector<std::string> choosers;
    std::vector<std::string> proposals;  // the names the save chooser proposed
    std::optional<std::string> saveAs;
    std::optional<std::string> open;
    std::function<int(QDialog&)> onModal;
    std::vector<QDialog*> modals;
    std::vector<std::string> urls;
    bool urlOpens = true;
    std::vector<std::string> revealed;
};

class AppTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("app-test-" + std::to_string(::getpid()) + "-" + [] {
                   // One folder level: a parameterised test's name holds a '/'.
                   std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
                   std::replace(name.begin(), name.end(), '/', '-');
                   return name;
               }());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ::setenv("ANKORADE_USER_OPTIONS", (dir_ / "user.json").c_str(), 1);
        ::setenv("ANKORADE_MACHINE_OPTIONS", (dir_ / "machine.json").c_str(), 1);
        // The recent-files list goes below the test's folder, never into the user's.
        ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
        SetUserDialogs(&dialogs_);
        // As the program binds it, so that a framework error during a test is seen.
        SetUniListMessageSink([](const std::string& msg, TMsgDlgType type, unsigned buttons, int) {
            return ShowFrameworkMessage(msg, type, buttons);
        });
    }
    void TearDown() override {
        SetUniListMessageSink(nullptr);
        SetUserDialogs(nullptr);
        std::filesystem::remove_all(dir_);
    }
    void WriteUserOptions(const std::string& json) { std::ofstream(dir_ / "user.json") << json; }

    ScriptedDialogs dialogs_;
    std::filesystem::path dir_;
};
