#pragma once
// A project with one position, a small channel catalogue, a recording drawing and a stand-in for
// the main window's change handler, for the channel and the concrete panel tests.
//
// Catalogue (lengths in mm, inches in brackets):
//   101 "VC 28/15" steel, European only, lengths 150 (6) and 250 (10)
//   102 "VC 38/17" steel, the steel default channel, lengths 250 (10) and 300 (12)
//   103 "VH 40/22" steel, lengths 300 (12) and 550 (21.654)
//   106 "VH 53/34" steel, for dynamic loads, length 350 (14)
//   109 "VC 38/17" stainless, the stainless default channel, length 300 (12)
//   111 "VH 40/22" steel, supervisor only, length 600 (24)
// Every channel: Minl 100 mm (4 in), Maxl 6000 mm (236 in), 2 anchors per standard length,
// stypical 250 mm (10 in), overhang 25 mm (1 in).

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CurrentPosition.h"
#include "CustomEingabe.h"
#include "DesignRules.h"
#include "GetResources.h"
#include "GrafikChanges.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "RecordingGrafik.h"
#include "RegistryHelper.h"
#include "ZorvXPBar.h"

namespace channel_concrete_test {

inline constexpr const char* kSteelDefault = "{83B21312-1B3E-407C-A61C-C3964840D82C}";
inline constexpr const char* kStainlessDefault = "{61480EE2-0DC1-465F-A4C1-85D10CFD156A}";
inline constexpr const char* kVH40Guid = "{00000000-0000-4000-8000-000000000103}";

struct Catalogue {
    TDBRailsList rails;
    TDBRailsLengthlist lengths;

    Catalogue() {
        AddRail(101, "{00000000-0000-4000-8000-000000000101}", "VC 28/15", rmSt, {{150, 6}, {250, 10}})
            ->SetShowInUSVersion(false);
        AddRail(102, kSteelDefault, "VC 38/17", rmSt, {{250, 10}, {300, 12}});
        AddRail(103, kVH40Guid, "VH 40/22", rmSt, {{300, 12}, {550, 21.654}});
        AddRail(106, "{00000000-0000-4000-8000-000000000106}", "VH 53/34", rmSt, {{350, 14}})
            ->SetIsDynamic(true);
        AddRail(109, kStainlessDefault, "VC 38/17", rmA4, {{300, 12}});
        AddRail(111, "{00000000-0000-4000-8000-000000000111}", "VH 40/22", rmSt, {{600, 24}})
            ->SetIsSupervisor(true);
    }

    TDBRail* AddRail(int32_t id, const char* guid, const char* name, TRailMaterial material,
                     std::vector<std::pair<int, double>> standardLengths) {
        TDBRail* rail = rails.NewItem();
        rail->SetBezeichnung(name);
        rail->SetID(id);
        rail->SetGUID(guid);
        rail->SetMaterial(material);
        rail->SetAnkertyp(atR);
        TDBRailData_EU& eu = *rail->EU();
        eu.SetMinl(100), eu.SetMaxl(6000), eu.Setstypical(250), eu.SetSchienenueberstand(25);
        eu.Setsmin(100), eu.Setsmax(250);
        for (TDBRailData_US* us : {rail->US_imperial(), rail->US_metrisch()}) {
            const bool inch = us == rail->US_imperial();
            us->SetMinl(inch ? 4 : 100), us->SetMaxl(inch ? 236 : 6000), us->Setstypical(inch ? 10 : 250);
            us->SetSchienenueberstand(inch ? 1 : 25), us->Setsmin(inch ? 4 : 100),
                us->Setsmax(inch ? 10 : 250);
        }
        for (const auto& [mm, inch] : standardLengths) {
            TDBRailsLength* row = lengths.NewItem();
            row->SetIDRail(id);
            row->SetLaenge(mm);
            row->SetLaengeInch(inch);
            row->SetAnzahlAnker(2);
        }
        return rail;
    }
};

// Fresh options, English texts, a project with one position in the given mode and a handler that
// tells the panel of every change as the main window does.
class PanelFixture : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("channel-concrete-" + std::to_string(::getpid()) + "-" + [] {
                   // One folder level: a parameterised test's name holds a '/'.
                   std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
                   std::replace(name.begin(), name.end(), '/', '-');
                   return name;
               }());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ::setenv("ANKORADE_USER_OPTIONS", (dir_ / "user.json").c_str(), 1);
        ::setenv("ANKORADE_MACHINE_OPTIONS", (dir_ / "machine.json").c_str(), 1);
        CreateGlobalResources(9);
        position_ = project_.Positions().NewPosition();
        project_.SetOnDataChanged([this](void*, bool) { OnChange(); });
        window_ = std::make_unique<QWidget>();
        window_->resize(320, 700);
        bar_ = new TZorvXPBar(window_.get());
        bar_->SetFading(false);
        bar_->resize(320, 400);
    }
    void TearDown() override {
        window_.reset();
        QApplication::processEvents();
        FreeGlobalResources();
        std::filesystem::remove_all(dir_);
    }

    void SetMode(TProductMode mode) {
        position_->Einstellungen().SetBemessungsverfahren(mode);
        position_->Material().SetBetonguete(mode == pmEurope ? bgC30_37 : bgPsi4000);
        catalogue_.rails.SetProductMode(mode);
    }
    void SetOption(const char* name, bool value) {
        TRegistryHelper::WriteBool(HKEY_CURRENT_USER, "Software\\Vandrek\\Options", value, name);
    }
    void SetSupervisorRails(bool value) {
        TRegistryHelper::WriteBool(HKEY_CURRENT_USER, "Software\\Vandrek\\Supervisor", value, "Rails");
    }

    // Builds, wires and embeds a panel into the bar as the main window does.
    template <typename Panel>
    Panel* Embed(bool withCatalogue) {
        auto* panel = new Panel();
        panel->SetParentHandle(window_.get());
        panel->OnXPBarHeightChanged = [this] { ++barHeightChanges_; };
        if (withCatalogue) {
            panel->SetDBRailsList(&catalogue_.rails);
            panel->SetDBRailsLengthList(&catalogue_.lengths);
        }
        panel_ = panel;
        // Without a session, an edit is written at once and the project's notice runs OnChange.
        edits_.Bind(&project_, Source());
        panel->SetSessionEdits(&edits_);
        panel->Init(&project_, Source(), &grafik_, bar_);
        return panel;
    }

    // What the change protocol does for a panel: the session's design rules, then the panel told
    // of the item, then the item reset. The drawing answers the change by its own table, as it
    // does in the program; a change the rules imply follows as a change of its own.
    void OnChange() {
        const int item = project_.LastChangedItem();
        items_.push_back(item);
        const TDesignRuleOutcome implied = ApplyDesignRules(
            *position_, item, {position_->ProductMode(), false, &catalogue_.rails, &catalogue_.lengths});
        if (panel_) panel_->NotifyChange(item);
        for (TGrafikUpdateAction a : GrafikFollowUpOf(item, *position_).actions) actions_.push_back(a);
        project_.SetLastChangedItem(0);
        if (implied.followingChange == 0) return;
        project_.SetLastChangedItem(implied.followingChange);
        project_.SetChanged(true);
    }

    std::filesystem::path dir_;
    Catalogue catalogue_;
    TProject project_;
    TPosition* position_ = nullptr;
    // The panels read the fixture's position through this, as the program's read the session.
    TFixedPosition source_;
    const ICurrentPosition* Source() {
        source_.Set(position_);
        return &source_;
    }
    TDirectEdits edits_;
    RecordingGrafik grafik_;
    std::unique_ptr<QWidget> window_;
    TZorvXPBar* bar_ = nullptr;
    TfrmCustomEingabe* panel_ = nullptr;
    std::vector<int> items_;
    std::vector<TGrafikUpdateAction> actions_;
    int barHeightChanges_ = 0;
};

// The texts of a combo box's items.
inline std::vector<std::string> Items(const QComboBox* box) {
    std::vector<std::string> items;
    for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
    return items;
}

inline std::string Res(int id) { return GetRes(id); }

}  // namespace channel_concrete_test
