// The project tree in the main window's first bar and its two dialogs.
#include <QAction>
#include <QFont>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "MainWindowTestSupport.h"
#include "PraxorRegistryOptions.h"
#include "ProjectDialogs.h"
#include "ProjectTree.h"

namespace project_tree_test {

// Drives the project tree at three levels, by calls to its model, by the panel's own steps and by
// real key and mouse events, and compares the rows with the project's positions. Dialogs are
// answered through dialogs_, so the handler or answer must be set before the step that opens one.
// Adding already marks the project changed, so tests that check the flag for a later step first
// set it back to false. A new project starts with one position, which is why the first one added
// is "Position 2".
class ProjectTree : public MainWindowTest {
  protected:
    TfrmEingabeProjekt& Panel() {
        auto* panel = dynamic_cast<TfrmEingabeProjekt*>(Form().PanelOfBar(TMainBar::xpProjektverwaltung));
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    TProjectTreeModel& Model() { return *Panel().Model(); }
    QString Text(const QModelIndex& index) { return Model().data(index).toString(); }
    // Accepts the add dialog with its proposal, or with the given name.
    void AnswerAddWith(const std::string& name = std::string()) {
        // The handler stays in place for later dialogs until another one replaces it. It outlives
        // this call, so it captures the name by value.
        dialogs_.onModal = [this, name](QDialog& d) {
            auto& add = dynamic_cast<TFormAddPosition&>(d);
            // Recorded before the text is replaced, so proposals_ holds the dialog's own proposal
            // even when a name is given.
            proposals_.push_back(add.edPosition->text().toStdString());
            if (!name.empty()) add.edPosition->setText(QString::fromStdString(name));
            // Goes through the OK button's code so that the check for a name already in use runs
            // too; the result tells whether it passed.
            add.btnOKClick();
            return add.result();
        };
    }
    // Each add makes the new position current. With n = 2 a new project ends with three positions,
    // and "Position 3" is the current one.
    void AddPositions(int n) {
        AnswerAddWith();
        for (int i = 0; i < n; ++i) Panel().AddSteps(false);
    }
    // Gives the names in the project's own order, which the drag tests compare with the order of
    // the rows.
    std::vector<std::string> Numbers() {
        std::vector<std::string> n;
        for (int i = 0; i < Form().Project()->Positions().Count(); ++i)
            n.push_back(Form().Project()->Positions().Position(i)->Number());
        return n;
    }
    // The names the add dialog proposed, in the order the dialogs opened, whether accepted or
    // cancelled.
    std::vector<std::string> proposals_;
};

TEST_F(ProjectTree, ANewProjectShowsThreeRowsWithPlaceholdersAndNoDeleteIcon) {
    TProjectTreeModel& model = Model();
    // The two children are the one position and the add row; the project row above them is the
    // third.
    ASSERT_EQ(model.rowCount(model.ProjectIndex()), 2);
    EXPECT_EQ(Text(model.ProjectIndex()), "Construction project");
    const QFont projectFont = model.data(model.ProjectIndex(), Qt::FontRole).value<QFont>();
    EXPECT_TRUE(projectFont.italic());
    EXPECT_EQ(projectFont.pointSize(), 9);
    EXPECT_EQ(model.data(model.ProjectIndex(), Qt::ForegroundRole).value<QColor>(), QColor(Qt::lightGray));
    const QModelIndex position = model.PositionIndex(Form().CurrentPosition());
    EXPECT_EQ(Text(position), "Position");
    EXPECT_EQ(Text(position.siblingAtColumn(1)), "1 Piece");
    EXPECT_EQ(Text(model.AddRowIndex()), "Add position");
    // Column 2 holds the icons. The last remaining position can't be deleted, so it has no icon
    // there and the action is disabled.
    EXPECT_FALSE(model.data(position.siblingAtColumn(2), Qt::DecorationRole).isValid());
    EXPECT_FALSE(Panel().ActionByName("actDeletePosition")->isEnabled());
    EXPECT_EQ(Panel().height(), 3 * 22);
}

TEST_F(ProjectTree, CancelledAddsProposeTheSameNameAndOKMakesTheNewPositionCurrent) {
    dialogs_.onModal = [this](QDialog& d) {
        proposals_.push_back(dynamic_cast<TFormAddPosition&>(d).edPosition->text().toStdString());
        return int(QDialog::Rejected);
    };
    Panel().AddSteps(false);
    Panel().AddSteps(false);
    AnswerAddWith();
    // A click on the add row adds as well.
    Panel().CellFocused(Model().AddRowIndex());
    // A cancelled add uses up no number, so all three dialogs propose the same name.
    EXPECT_EQ(proposals_, (std::vector<std::string>{"Position 2", "Position 2", "Position 2"}));
    ASSERT_EQ(Form().Project()->Positions().Count(), 2);
    EXPECT_EQ(Form().CurrentPosition()->Number(), "Position 2");
    // The add row stays last: the two positions take rows 0 and 1, and it moves to row 2.
    EXPECT_EQ(Model().Kind(Model().index(2, 0, Model().ProjectIndex())), TProjectRowKind::AddPosition);
    EXPECT_TRUE(Panel().ActionByName("actDeletePosition")->isEnabled());
    EXPECT_TRUE(Form().Project()->Changed());
}

TEST_F(ProjectTree, TheAddDialogRefusesADesignationAPositionHas) {
    Form().CurrentPosition()->SetNumber("A");
    TFormAddPosition dialog;
    dialog.Project = Form().Project();
    dialog.LoadResourceStrings();
    // The only position is now called "A", yet the proposal is still "Position 2" and not
    // "Position 1".
    EXPECT_EQ(dialog.edPosition->text(), "Position 2");
    dialog.edPosition->setText("A");
    dialog.btnOKClick();
    // A QDialog's result is Rejected until it is accepted, so a refused OK leaves it as it was and
    // the same dialog can be tried again.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(dialogs_.asked[0], "The name of position already exists.");
    dialog.edPosition->setText("B");
    dialog.btnOKClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.PositionName, "B");
}

TEST_F(ProjectTree, DuplicateCopiesTheCurrentPositionUnderAProposedName) {
    Form().CurrentPosition()->SetNumber("B3");
    // A new position has 1 piece, so finding 7 on the duplicate shows that the count was copied.
    Form().CurrentPosition()->SetAnzahl(7);
    AnswerAddWith();
    Panel().AddSteps(true);
    EXPECT_EQ(proposals_, std::vector<std::string>{"Copy of B3"});
    EXPECT_EQ(Form().CurrentPosition()->Number(), "Copy of B3");
    EXPECT_EQ(Form().CurrentPosition()->Anzahl(), 7);
}

TEST_F(ProjectTree, DeleteAsksAndNoStillMakesTheFirstPositionCurrent) {
    AddPositions(2);  // Position 2 and 3; Position 3 current
    const QModelIndex third = Model().PositionIndex(Form().CurrentPosition());
    Panel().Tree()->setCurrentIndex(third);
    dialogs_.answers = {mrNo};
    Panel().DeleteSteps();
    EXPECT_EQ(dialogs_.asked.back(), "Position 3 - Delete position");
    EXPECT_EQ(Form().Project()->Positions().Count(), 3);
    // Answering No keeps all three positions but still moves the current one from "Position 3" to
    // the first.
    EXPECT_EQ(Form().CurrentPosition(), Form().Project()->Positions().First());
    // The Delete key on the project row deletes nothing and also goes to the first position.
    Panel().Tree()->setCurrentIndex(Model().ProjectIndex());
    QTest::keyClick(Panel().Tree(), Qt::Key_Delete);
    EXPECT_EQ(Form().Project()->Positions().Count(), 3);
}

TEST_F(ProjectTree, DeletingTheCurrentPositionMakesTheFirstOneCurrent) {
    AddPositions(1);
    // Use this pointer only before DeleteSteps, which removes the position it points to.
    TPosition* second = Form().CurrentPosition();
    Panel().Tree()->setCurrentIndex(Model().PositionIndex(second));
    dialogs_.answers = {mrYes};
    Form().Project()->SetChanged(false);
    Panel().DeleteSteps();
    EXPECT_EQ(Form().Project()->Positions().Count(), 1);
    EXPECT_EQ(Form().CurrentPosition(), Form().Project()->Positions().First());
    // The panel has its own notion of the current position, which must agree with the form's after
    // a delete.
    EXPECT_EQ(Panel().CurrentPosition(), Form().CurrentPosition());
    EXPECT_TRUE(Form().Project()->Changed());
    EXPECT_FALSE(Panel().ActionByName("actDeletePosition")->isEnabled());
}

TEST_F(ProjectTree, DeletingAnotherPositionMarksTheProjectChanged) {
    AddPositions(1);
    TPosition* first = Form().Project()->Positions().First();
    Panel().SelectPosition(first);
    // Only the tree's row moves here; the project's current position stays the first. DeleteSteps
    // goes by the tree's row, so the second position is deleted and the current one survives.
    Panel().Tree()->setCurrentIndex(Model().PositionIndex(Form().Project()->Positions().Position(1)));
    Form().Project()->SetChanged(false);
    dialogs_.answers = {mrYes};
    Panel().DeleteSteps();
    EXPECT_EQ(Form().Project()->Positions().Count(), 1);
    EXPECT_EQ(Form().CurrentPosition(), first);
    EXPECT_TRUE(Form().Project()->Changed());
}

TEST_F(ProjectTree, SevenPositionsGiveATallerPanelWithAScrollBar) {
    AddPositions(6);
    // Six adds give seven positions, and with the project and add rows nine rows, or 9 * 22 = 198
    // pixels. The panel stops at 154, which is 7 * 22, so the rest has to be scrolled.
    EXPECT_EQ(Panel().height(), 154);
    EXPECT_EQ(Panel().Tree()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

// One drop: from and target are rows below the project row counted from 0, after means the lower
// half of the target row, and order lists the names expected afterwards.
struct DragCase {
    const char* name;
    int from;
    int target;
    bool after;
    std::vector<std::string> order;
};

class ProjectTreeDrag : public ProjectTree, public testing::WithParamInterface<DragCase> {};

TEST_P(ProjectTreeDrag, MovesTheRowAndThePositionInTheProjectAlike) {
    Form().CurrentPosition()->SetNumber("1");
    AnswerAddWith("2");
    Panel().AddSteps(false);
    AnswerAddWith("3");
    Panel().AddSteps(false);
    Form().Project()->SetChanged(false);
    const DragCase& c = GetParam();
    // Above a row Qt gives the row's own index, below it the next one.
    QMimeData* data = Model().mimeData({Model().index(c.from, 0, Model().ProjectIndex())});
    ASSERT_NE(data, nullptr);
    // The row is counted before the dragged one is taken out. Dragging row 0 onto the upper half
    // of row 2 gives 2 and the order 2, 1, 3; the lower half gives 3, the add row's index, and the
    // order 2, 3, 1.
    const int row = c.after ? c.target + 1 : c.target;
    EXPECT_TRUE(Model().dropMimeData(data, Qt::MoveAction, row, 0, Model().ProjectIndex()));
    // The drop only reads the data and no QDrag owns it, so the test has to free it.
    delete data;
    EXPECT_EQ(Numbers(), c.order);
    // Covers the three positions only; row 3 is the add row.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Text(Model().index(i, 0, Model().ProjectIndex())).toStdString(), c.order[i]);
    EXPECT_TRUE(Form().Project()->Changed());
}

// The lambda turns each case's name into part of the test's name, so names must be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Drops, ProjectTreeDrag,
    testing::Values(DragCase{"third_onto_upper_half_of_first", 2, 0, false, {"3", "1", "2"}},
                    DragCase{"first_onto_upper_half_of_third", 0, 2, false, {"2", "1", "3"}},
                    DragCase{"first_onto_lower_half_of_third", 0, 2, true, {"2", "3", "1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectTree, ADropOntoItselfOrOntoTheAddRowIsRefused) {
    AddPositions(1);
    QMimeData* data = Model().mimeData({Model().index(0, 0, Model().ProjectIndex())});
    // With row -1 Qt means a drop on the parent item itself, here the dragged position's own row.
    EXPECT_FALSE(
        Model().canDropMimeData(data, Qt::MoveAction, -1, 0, Model().index(0, 0, Model().ProjectIndex())));
    EXPECT_FALSE(Model().canDropMimeData(data, Qt::MoveAction, -1, 0, Model().AddRowIndex()));
    // An invalid parent is the top level, so this would put the position beside the project row
    // instead of below it.
    EXPECT_FALSE(Model().canDropMimeData(data, Qt::MoveAction, 0, 0, QModelIndex()));
    delete data;
    EXPECT_EQ(Model().mimeData({Model().AddRowIndex()}), nullptr);
}

TEST_F(ProjectTree, InPlaceEditsWriteTheModelAndMarkTheProjectChanged) {
    AddPositions(1);
    TProjectTreeModel& model = Model();
    TPosition* second = Form().CurrentPosition();
    Form().Project()->SetChanged(false);
    // A piece count is a change like any other.
    EXPECT_TRUE(model.setData(model.PositionIndex(second, 1), 25));
    EXPECT_EQ(second->Anzahl(), 25);
    EXPECT_TRUE(Form().Project()->Changed());
    // A count out of range is refused without a change: 1001 fails and the 25 set before stays.
    EXPECT_FALSE(model.setData(model.PositionIndex(second, 1), 1001));
    EXPECT_EQ(second->Anzahl(), 25);
    // A designation another position has is refused.
    Form().Project()->Positions().First()->SetNumber("A");
    EXPECT_FALSE(model.setData(model.PositionIndex(second, 0), "A"));
    EXPECT_EQ(second->Number(), "Position 2");
    EXPECT_EQ(dialogs_.asked.back(), "The name of position already exists.");
    EXPECT_TRUE(model.setData(model.ProjectIndex(0), "Bridge"));
    EXPECT_EQ(Form().Project()->Bauvorhaben(), "Bridge");
    EXPECT_EQ(Text(model.ProjectIndex()), "Bridge");
}

TEST_F(ProjectTree, ProjectDataLeavesTheProjectNumberAndStoresOfficeAndPersonAsDefaults) {
    TProject& project = *Form().Project();
    project.SetProjektNummer("P-0815");
    project.SetAnschrift("Old office");
    dialogs_.onModal = [](QDialog& d) {
        auto& edit = dynamic_cast<TFormEditProjekt&>(d);
        // Despite its name, this field edits the Anschrift and not the project number, which is
        // why "P-0815" must come through unchanged.
        EXPECT_EQ(edit.mmoProjektnummer->toPlainText(), "Old office");
        edit.edBauvorhaben->setText("Hall 9");
        // An emptied field counts as an entry: it replaces "Old office" in the project and is
        // stored as the default too.
        edit.mmoProjektnummer->setPlainText("");
        edit.edBearbeiter->setText("A. Engineer");
        return int(QDialog::Accepted);
    };
    project.SetChanged(false);
    // The icon column of the project row opens the dialog.
    Panel().CellFocused(Model().ProjectIndex(2));
    ASSERT_EQ(dialogs_.modals.size(), 1u);
    EXPECT_EQ(project.Bauvorhaben(), "Hall 9");
    EXPECT_EQ(project.ProjektNummer(), "P-0815");
    EXPECT_EQ(project.Anschrift(), "");
    EXPECT_TRUE(project.Changed());
    // Loaded into a fresh object, so the values checked come from the stored options.
    TPraxorRegistry options;
    options.Load();
    EXPECT_EQ(options.Anschrift, "");
    EXPECT_EQ(options.Bearbeiter, "A. Engineer");
    EXPECT_EQ(Text(Model().ProjectIndex()), "Hall 9");
}

TEST_F(ProjectTree, ClickingAPositionRowSwitchesTheCurrentPosition) {
    AddPositions(1);
    TPosition* first = Form().Project()->Positions().First();
    Panel().CellFocused(Model().PositionIndex(first, 0));
    EXPECT_EQ(Form().CurrentPosition(), first);
    EXPECT_EQ(Panel().Tree()->currentIndex().row(), 0);
}

TEST_F(ProjectTree, MouseClicksOnTheIconsAddAndDeleteThroughTheRealEventFlow) {
    Form().show();
    Settle();
    QTreeView* tree = Panel().Tree();
    // Looks the place up at each call, since rows move when a position is added. visualRect gives
    // viewport coordinates, so the clicks go to the viewport, and the window must be shown and
    // laid out first.
    const auto centre = [&](const QModelIndex& index) { return tree->visualRect(index).center(); };
    AnswerAddWith();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre(Model().AddRowIndex(0)));
    Settle();
    ASSERT_EQ(Form().Project()->Positions().Count(), 2);
    TPosition* second = Form().Project()->Positions().Position(1);
    EXPECT_EQ(Form().CurrentPosition(), second);
    dialogs_.answers = {mrYes};
    // Column 2 of a position row is its delete icon; the icon clicked above to add is in column 0
    // of the add row.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre(Model().PositionIndex(second, 2)));
    Settle();
    EXPECT_EQ(Form().Project()->Positions().Count(), 1);
    EXPECT_EQ(Form().CurrentPosition(), Form().Project()->Positions().First());
    EXPECT_EQ(tree->currentIndex().row(), 0);
}

TEST_F(ProjectTree, CtrlPlusAddsAndCtrlMinusDeletes) {
    AnswerAddWith();
    Panel().Tree()->setFocus();
    QTest::keyClick(Panel().Tree(), Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_EQ(Form().Project()->Positions().Count(), 2);
    // Puts the tree on the second position explicitly, because the delete acts on the tree's
    // current row.
    Panel().Tree()->setCurrentIndex(Model().PositionIndex(Form().Project()->Positions().Position(1)));
    dialogs_.answers = {mrYes};
    QTest::keyClick(Panel().Tree(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Form().Project()->Positions().Count(), 1);
}

}  // namespace project_tree_test
