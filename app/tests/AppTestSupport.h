#pragma once
// Fresh options per test and dialogs that answer from a script instead of a user.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "UserDialogs.h"

class ScriptedDialogs : public IUserDialogs {
  public:
    int MessageDlg(const std::string& text, TMsgDlgType, unsigned) override {
        asked.push_back(text);
        if (answers.empty()) return mrCancel;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::string> ChooseSaveFile(const std::string& title, const std::string&) override {
        choosers.push_back(title);
        return saveAs;
    }
    std::deque<int> answers;
    std::vector<std::string> asked;
    std::vector<std::string> choosers;
    std::optional<std::string> saveAs;
};

class AppTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("app-test-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ::setenv("ANKORADE_USER_OPTIONS", (dir_ / "user.json").c_str(), 1);
        ::setenv("ANKORADE_MACHINE_OPTIONS", (dir_ / "machine.json").c_str(), 1);
        SetUserDialogs(&dialogs_);
        // As the program binds it, so that a framework error during a test is seen.
        SetUniListMessageSink([this](const std::string& msg, TMsgDlgType type, unsigned buttons, int) {
            return dialogs_.MessageDlg(msg, type, buttons);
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
