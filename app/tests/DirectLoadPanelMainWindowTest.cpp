// The direct-load panel inside the main window: its edits run through the real change handler,
// which refreshes every panel while the grid's cell editor is still committing.
#include <QTest>

#include "ChannelLoads.h"
#include "EingabeSchieneDirekt.h"
#include "GridEditors.h"
#include "InputPanels.h"
#include "LoadGrid.h"
#include "MainWindowTestSupport.h"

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
