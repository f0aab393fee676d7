// The direct-load panel inside the main window: its edits run through the real change handler,
// which refreshes every panel while the grid's cell editor is still committing; a long list of
// loads takes the room of its bar.
#include <QTest>

#include "ChannelLoads.h"
#include "EingabeSchieneDirekt.h"
#include "GridEditors.h"
#include "InputPanels.h"
#include "LoadGrid.h"
#include "MainWindowTestSupport.h"
#include "ZorvXPBar.h"

namespace direct_load_panel_main_window_test {

namespace {

class DirectLoadPanelInMainWindow : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        RegisterSchieneDirektPanel();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        RegisterInputPanel(TInputPanelKind::SchieneDirekt, nullptr);
    }
    TfrmEingabeSchieneDirekt* Panel() {
        return dynamic_cast<TfrmEingabeSchieneDirekt*>(Form().EingabeBelastung());
    }
    TChannelLoads& Loads() { return Form().CurrentPosition()->Loads(); }
};

TEST_F(DirectLoadPanelInMainWindow, UserDefinedLoadsAreAddedAndEditedInPlace) {
    Form().show();
    QApplication::setActiveWindow(&Form());
    Settle();
    ASSERT_NE(Panel(), nullptr);
    TJvComboBox* type = Panel()->cbLasttyp;
    type->setCurrentIndex(type->findData(ltnonregular));
    emit type->activated(type->currentIndex());
    Settle();
    ASSERT_EQ(Loads().LoadType(), ltnonregular);
    Panel()->actAddNodeExecute();
    Settle();
    ASSERT_EQ(Loads().LoadList()->Count(), 2);
    EXPECT_EQ(Panel()->LoadModel->rowCount(), 2);

    TInPlaceGrid* grid = Panel()->vstBelastung;
    grid->setFocus();
    grid->FocusCell(1, lgcN);
    Settle();
    auto* editor = qobject_cast<TJvValidateEdit*>(grid->ActiveEditor());
    ASSERT_NE(editor, nullptr);
    editor->setText("4.5");
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Loads().LoadList()->GetLoad(1)->Ndesign(), 4.5);
    EXPECT_EQ(grid->FocusedColumn(), lgcVy);
    EXPECT_EQ(Form().Project()->LastChangedItem(), 0);  // the handler ran to its end
}

}  // namespace

namespace {

int GridRows(TfrmEingabeSchieneDirekt* panel) {
    return (panel->vstBelastung->height() - panel->LoadHeader->HeaderHeight() - 4) / kLoadGridRowHeight;
}

// A long user-defined list takes the room its bar has in the column: more than six rows at the
// window's default size, more again in a taller window, never so many that another bar must close.
TEST_F(DirectLoadPanelInMainWindow, ALongListTakesTheRoomOfItsBar) {
    Form().show();
    QApplication::setActiveWindow(&Form());
    Settle();
    TJvComboBox* type = Panel()->cbLasttyp;
    type->setCurrentIndex(type->findData(ltnonregular));
    emit type->activated(type->currentIndex());
    Settle();
    for (int i = 0; i < 30; ++i) Panel()->actAddNodeExecute();
    Form().Bar(TMainBar::xpBelastung)->SetCollapsed(false);
    Settle();
    const int atDefaultSize = GridRows(Panel());
    EXPECT_GT(atDefaultSize, 6);
    EXPECT_FALSE(Form().Bar(TMainBar::xpProjektverwaltung)->Collapsed()) << "another bar was closed for it";
    int bars = 0;
    for (int b = 0; b < kMainBarCount; ++b) bars += Form().Bar(static_cast<TMainBar>(b))->height();
    EXPECT_LE(bars, Form().BarContainer()->height());
    Form().grab().save(QStringLiteral(ANKORADE_SCREENSHOT_DIR "/app-load-grid-long-list.png"));

    Form().resize(Form().width(), Form().height() + 200);
    Settle();
    EXPECT_GE(GridRows(Panel()), atDefaultSize + 8);
    Form().resize(Form().width(), Form().height() - 200);
    Settle();
    EXPECT_EQ(GridRows(Panel()), atDefaultSize);
}

}  // namespace

}  // namespace direct_load_panel_main_window_test
