#pragma once
// What the tests of the load panels share: the British texts, a private options file (screen tips,
// the fire switch), a drawing that records its calls, and a position built in a few lines.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Channel.h"
#include "ChannelLoads.h"
#include "CurrentPosition.h"
#include "Einstellungen.h"
#include "Geometry.h"
#include "PraxorParameter.h"
#include "RecordingGrafik.h"
#include "RegistryHelper.h"
#include "SessionEdit.h"
#include "TextProvider.h"

// The British table as the language module answers it.
class LoadPanelTexts : public ITextProvider {
  public:
    LoadPanelTexts() {
        std::ifstream in(ANKORADE_TEXTS_DIR "/GBR.tsv");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            const auto tab = line.find('\t');
            if (tab == std::string::npos) continue;
            FTexts[std::atoi(line.substr(0, tab).c_str())] = line.substr(tab + 1);
        }
    }
    std::string GetRes(int id) const override {
        auto it = FTexts.find(id);
        return it == FTexts.end() ? std::string() : it->second;
    }

  private:
    std::map<int, std::string> FTexts;
};

// One project with one position; options in a file of the test's own.
class LoadPanelTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("load-panel-test-" + std::to_string(::getpid()) + "-" + [] {
                   // One folder level: a parameterised test's name holds a '/'.
                   std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
                   std::replace(name.begin(), name.end(), '/', '-');
                   return name;
               }());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ::setenv("ANKORADE_USER_OPTIONS", (dir_ / "user.json").c_str(), 1);
        ::setenv("ANKORADE_MACHINE_OPTIONS", (dir_ / "machine.json").c_str(), 1);
        SetTextProvider(&texts_);
        position_ = project_.Positions().NewPosition();
        project_.SetOnDataChanged([this](void*, bool) { ++changeEvents_; });
    }
    void TearDown() override {
        SetTextProvider(nullptr);
        std::filesystem::remove_all(dir_);
    }

    // Mode, channel length and load arrangement of the position; the list starts anew.
    void Build(TProductMode mode, TLoadType type, double channelLength = 300, bool designLoads = true) {
        position_->Einstellungen().SetBemessungsverfahren(mode);
        position_->Channel().SetLaenge(channelLength);
        position_->Geometry().SetChannelPosition(cpWand);
        position_->Loads().SetLoadType(type == ltSingle ? ltPair : ltSingle);
        position_->Loads().SetLoadType(type);
        position_->Loads().SetBemessungslasten(designLoads);
    }
    // A user-defined list with loads at these positions.
    void UserDefined(const std::vector<double>& xs, TProductMode mode = pmEurope) {
        Build(mode, ltnonregular);
        auto* list = dynamic_cast<TLoadNonRegular*>(Loads().LoadList());
        ASSERT_NE(list, nullptr);
        while (list->Count() < static_cast<int>(xs.size())) list->NewLoad();
        for (std::size_t i = 0; i < xs.size(); ++i) {
            list->GetLoad(static_cast<int>(i))->Setx(xs[i]);
            list->GetLoad(static_cast<int>(i))->SetNdesign(static_cast<double>(i + 1));
        }
    }
    void SetFireSwitch(bool on) {
        TRegistryHelper::WriteBool(HKEY_CURRENT_USER, "Software\\Vandrek\\Supervisor", on, "FireResistance");
    }
    TChannelLoads& Loads() { return position_->Loads(); }
    // A panel without a session writes its edits at once; the project's notice follows.
    template <typename Panel>
    Panel* WithDirectEdits(Panel* panel) {
        directEdits_.Bind(&project_, Source());
        panel->SetSessionEdits(&directEdits_);
        return panel;
    }
    TLoad* Load(int i) { return Loads().LoadList()->GetLoad(i); }

    LoadPanelTexts texts_;
    std::filesystem::path dir_;
    TProject project_;
    TPosition* position_ = nullptr;
    // The panels read the fixture's position through this, as the program's read the session.
    TFixedPosition source_;
    const ICurrentPosition* Source() {
        source_.Set(position_);
        return &source_;
    }
    int changeEvents_ = 0;
    TDirectEdits directEdits_;
};
