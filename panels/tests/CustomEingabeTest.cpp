// The panel framework: row heights by screen density, bar heights, hosting and the dialog base.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "CurrentPosition.h"
#include "CustomEingabe.h"
#include "CustomEingabeFenster.h"
#include "GridPanel.h"
#include "PraxorParameter.h"
#include "UniErrors.h"
#include "ZorvXPBar.h"

namespace custom_eingabe_test {

namespace {

// A panel of three rows that hands its height to its bar.
class ThreeRowPanel : public TfrmCustomEingabe {
  public:
    ThreeRowPanel() {
        grid = new TGridPanel(this);
        grid->AddColumn({TSizeStyle::ssPercent, 100});
        // Three rows of 24 add up to 72, the height that the hosting tests below expect.
        for (int r = 0; r < 3; ++r) grid->AddRow({TSizeStyle::ssAbsolute, 24});
    }
    void NotifyChange(int) override {}
    void InitEvents() override { lifeCycle.push_back("InitEvents"); }
    void InitEditoren() override { lifeCycle.push_back("InitEditoren"); }
    void LoadResourceStrings() override {
        TfrmCustomEingabe::LoadResourceStrings();
        lifeCycle.push_back("LoadResourceStrings");
    }
    // This is where the grid's height travels to the bar. Init runs it as its last step, and a
    // test that changes the grid afterwards has to call it again.
    void UpdateVisibilities() override {
        lifeCycle.push_back("UpdateVisibilities");
        SetXPBarHeight(GetGridPanelHeight(grid));
    }
    TGridPanel* grid;
    std::vector<std::string> lifeCycle;
};

}  // namespace

TEST(PanelRows, ARowShownAt120DpiIs30PixelsAlsoAfterHidingAndShowingAgain) {
    ThreeRowPanel panel;
    // The density has to be known before a row is shown: 24 * 120 / 96 gives 30, and at 144 the
    // same row would be 36.
    panel.SetPixelsPerInch(120);
    panel.SetGridPanelVisible(panel.grid, {1}, true);
    EXPECT_EQ(panel.grid->Row(1).Value, 30);
    panel.SetGridPanelVisible(panel.grid, {1}, false);
    EXPECT_EQ(panel.grid->Row(1).Value, 0);
    // Hiding has overwritten the row value with 0, so the 30 cannot come from the row itself; it
    // is worked out from the designed height and the density again.
    panel.SetGridPanelVisible(panel.grid, {1}, true);
    EXPECT_EQ(panel.grid->Row(1).Value, 30);
    EXPECT_EQ(DesignedRowHeight(96), 24);
    EXPECT_EQ(DesignedRowHeight(144), 36);
}

TEST(PanelRows, AHiddenGridPanelGivesHeightZeroSoItsBarShrinksToItsMargins) {
    TZorvXPBar bar;
    auto* panel = new ThreeRowPanel;
    panel->Init(nullptr, nullptr, nullptr, &bar);
    const int full = bar.ClientHeight();
    panel->grid->hide();
    // Run by hand because the bar learns of the new grid height through this call.
    panel->UpdateVisibilities();
    EXPECT_EQ(panel->GetGridPanelHeight(panel->grid), 0);
    // Compares a difference instead of a fixed height, so the result does not depend on how large
    // the bar's own margins are.
    EXPECT_EQ(full - bar.ClientHeight(), 72);
    EXPECT_EQ(panel->XPBar(), &bar);
}

TEST(PanelHosting, InitRunsTheLifeCycleInOrderAndTheBarFitsTheRows) {
    TZorvXPBar bar;
    bar.SetCollapsed(false);
    bar.resize(330, 200);
    auto* panel = new ThreeRowPanel;
    int heightReports = 0;
    // Connected before Init, because the first height report comes while Init is running.
    panel->OnXPBarHeightChanged = [&] { ++heightReports; };
    panel->Init(nullptr, nullptr, nullptr, &bar);
    const std::vector<std::string> expected{"InitEvents", "InitEditoren", "LoadResourceStrings",
                                            "UpdateVisibilities"};
    // Guards the begin() + 4 below. More entries are allowed, since a step may run again later;
    // the order of the first four is what counts.
    ASSERT_GE(panel->lifeCycle.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(panel->lifeCycle.begin(), panel->lifeCycle.begin() + 4), expected);
    EXPECT_GE(heightReports, 1);
    // The body shows exactly the three rows.
    EXPECT_EQ(panel->geometry().height(), 72);
}

TEST(PanelHosting, APanelInAPlainPanelNeverChangesABarHeight) {
    QWidget host;
    auto* panel = new ThreeRowPanel;
    int heightReports = 0;
    panel->OnXPBarHeightChanged = [&] { ++heightReports; };
    panel->Init(nullptr, nullptr, nullptr, &host);
    // Init has already led to one SetXPBarHeight call through UpdateVisibilities, and this is a
    // second. With a plain widget as host both must pass without a report.
    panel->SetXPBarHeight(100);
    EXPECT_EQ(heightReports, 0);
    EXPECT_EQ(panel->XPBar(), nullptr);
    EXPECT_EQ(panel->HostPanel(), &host);
    EXPECT_EQ(panel->parentWidget(), &host);
}

TEST(PanelHosting, TheDialogEntryKeepsWhatWasSetWhenGivenNothing) {
    TProject project;
    TPosition* position = project.Positions().NewPosition();
    TFixedPosition source(position);
    ThreeRowPanel panel;
    panel.SetProject(&project);
    panel.SetPositionSource(&source);
    // Null arguments mean "keep what is set", not "clear it", so the project and the source given
    // above must survive this call.
    panel.Init(nullptr, nullptr);
    EXPECT_EQ(panel.Project(), &project);
    EXPECT_EQ(panel.CurrentPosition(), position);
}

TEST(PanelHosting, ReleasingAPanelFreesItsEditorsAtOnceAndTheWidgetLater) {
    struct Panel : ThreeRowPanel {
        // Points to a flag outside the panel, so the result can still be read after the panel has
        // been deleted.
        bool* freed;
        explicit Panel(bool* f) : freed(f) {}
        void FreeEditoren() override { *freed = true; }
    };
    bool freed = false;
    // A QPointer turns null by itself when its object is deleted, which makes the moment of
    // deletion visible without touching the panel.
    QPointer<TfrmCustomEingabe> alive;
    {
        TfrmCustomEingabe* panel = new Panel(&freed);
        alive = panel;
        // Two things happen at different times: the editors are freed and the caller's pointer is
        // set to null during the call, while the widget itself waits for a deferred delete.
        ReleasePanel(panel);
        EXPECT_EQ(panel, nullptr);
    }
    EXPECT_TRUE(freed);
    EXPECT_FALSE(alive.isNull());  // a slot of the panel may still be running
    // Qt carries out deferred deletes when control returns to an event loop. The test has none
    // running, so it sends these events itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

struct DialogCase {
    const char* name;
    bool okVisible;
    bool cancelVisible;
    const char* focused;  // "" for none
};

class DialogFocus : public testing::TestWithParam<DialogCase> {};

TEST_P(DialogFocus, TheFirstVisibleButtonTakesTheFocusAndEscapeAlwaysCancels) {
    const DialogCase& c = GetParam();
    TfrmCustomEingabeFenster dialog;
    dialog.ShowButtonOK(c.okVisible);
    dialog.ShowButtonCancel(c.cancelVisible);
    dialog.show();
    QApplication::processEvents();
    // Asks the dialog for its own focus widget rather than the application, so the answer does not
    // depend on the window being active.
    QWidget* focus = dialog.focusWidget();
    EXPECT_EQ(focus ? focus->objectName().toStdString() : std::string(), c.focused);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to the dialog and not to a button, so Escape also has to work in the row where both
    // buttons are hidden.
    QApplication::sendEvent(&dialog, &escape);
    EXPECT_EQ(dialog.ModalResult(), mrCancel);
    EXPECT_FALSE(dialog.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Buttons, DialogFocus,
                         testing::Values(DialogCase{"both_shown", true, true, "btnOk"},
                                         DialogCase{"ok_hidden", false, true, "btnCancel"},
                                         DialogCase{"both_hidden", false, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Dialog, OkEndsAModalRunWithOk) {
    TfrmCustomEingabeFenster dialog;
    // Queued, so the click is delivered by the event loop that ShowModal starts. A direct click
    // would come before the modal run and leave nothing to end it.
    QMetaObject::invokeMethod(dialog.ButtonOK(), "click", Qt::QueuedConnection);
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace custom_eingabe_test
