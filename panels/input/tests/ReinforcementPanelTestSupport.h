#pragma once
// Fixture of the reinforcement and seismic panel tests: one project with one position, the British
// texts, options read from a private file, a drawing that records the calls, and the change
// handler in its smallest form (tell the panel, then forget the changed item), as the main window
// runs it.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "CurrentPosition.h"
#include "CustomEingabe.h"
#include "DesignRules.h"
#include "GetResources.h"
#include "GrafikChanges.h"
#include "GridPanel.h"
#include "PraxorParameter.h"
#include "PraxorRegistryOptions.h"
#include "RecordingGrafik.h"
#include "ScreenTips.h"
#include "TextProvider.h"
#include "ZorvXPBar.h"

// The British texts, loaded once for the whole run.
inline TGetResources& BritishTexts() {
    static TGetResources texts(lseng);
    return texts;
}

class ReinforcementPanelFixture : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(optionsDir.isValid());
        qputenv("ANKORADE_USER_OPTIONS", optionsDir.filePath("user.json").toUtf8());
        qputenv("ANKORADE_MACHINE_OPTIONS", optionsDir.filePath("machine.json").toUtf8());
        previousTexts = &TextProvider();
        SetTextProvider(&BritishTexts());
        position =
            project.Positions().First() ? project.Positions().First() : project.Positions().NewPosition();
        project.SetOnDataChanged([this](void*, bool) { ChangeHandler(); });
        bar.SetRollStep(200);
    }
    void TearDown() override {
        if (panel) {
            panel->FreeEditoren();
            panel.reset();
        }
        SetTextProvider(previousTexts);
        qunsetenv("ANKORADE_USER_OPTIONS");
        qunsetenv("ANKORADE_MACHINE_OPTIONS");
    }

    void SetMode(TProductMode mode) { position->Einstellungen().SetBemessungsverfahren(mode); }

    // Embeds a new panel of the given class into the bar and runs its life cycle.
    template <typename Panel>
    Panel* Open() {
        auto* p = new Panel();
        p->SetPixelsPerInch(96);
        panel.reset(p);
        // Without a session, an edit is written at once and the project's notice runs the handler.
        edits.Bind(&project, Source());
        p->SetSessionEdits(&edits);
        p->Init(&project, Source(), &grafik, &bar);
        return p;
    }

    template <typename Control>
    Control* Find(const char* name) const {
        auto* control = panel->findChild<Control*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // What a user's pick in a drop-down list does: select, then the list's change event.
    void Pick(const char* comboName, int itemValue) {
        auto* box = Find<TJvComboBox>(comboName);
        const int index = box->findData(itemValue);
        ASSERT_GE(index, 0) << comboName << " has no item " << itemValue;
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    std::vector<int> ItemValues(const char* comboName) const {
        std::vector<int> values;
        auto* box = Find<TJvComboBox>(comboName);
        for (int i = 0; i < box->count(); ++i) values.push_back(box->itemData(i).toInt());
        return values;
    }
    QString SelectedText(const char* comboName) const { return Find<TJvComboBox>(comboName)->currentText(); }

    // Heights of the rows of a grid panel, in pixels.
    std::vector<int> RowHeights(const char* gridName) const {
        std::vector<int> heights;
        auto* grid = Find<TGridPanel>(gridName);
        for (int r = 0; r < grid->RowCount(); ++r) heights.push_back(static_cast<int>(grid->Row(r).Value));
        return heights;
    }
    bool Shown(const char* name) const { return !Find<QWidget>(name)->isHidden(); }
    bool Enabled(const char* name) const { return Find<QWidget>(name)->isEnabled(); }

    QTemporaryDir optionsDir;
    const ITextProvider* previousTexts = nullptr;
    TProject project;
    TPosition* position = nullptr;
    // The panels read the fixture's position through this, as the program's read the session.
    TFixedPosition source_;
    const ICurrentPosition* Source() {
        source_.Set(position);
        return &source_;
    }
    TDirectEdits edits;
    RecordingGrafik grafik;
    TZorvXPBar bar;
    std::unique_ptr<TfrmCustomEingabe> panel;
    std::vector<TGrafikUpdateAction> drawing;
    int changeEvents = 0;

  private:
    // The session's design rules first, then the panel; the drawing answers the change by its own
    // table, after the panel, as it does in the program.
    void ChangeHandler() {
        ++changeEvents;
        ApplyDesignRules(*position, project.LastChangedItem(),
                         {position->ProductMode(), false, nullptr, nullptr});
        if (panel) panel->NotifyChange(project.LastChangedItem());
        for (TGrafikUpdateAction a : GrafikFollowUpOf(project.LastChangedItem(), *position).actions)
            drawing.push_back(a);
        project.SetLastChangedItem(0);
    }
};
