// In-place cell editors: bounds applied before a write, the write-only-on-difference rule, the key
// navigation of each grid, and a commit whose change protocol rebuilds the grid or replaces the
// panel.
#include <QPointer>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

#include "Bracket.h"
#include "BracketScrewGrid.h"
#include "DesignSession.h"
#include "EingabeSchieneDirekt.h"
#include "GridEditors.h"
#include "LoadGrid.h"
#include "LoadPanelTestSupport.h"
#include "ParameterBracket.h"
#include "SeismicLoadGridModel.h"

namespace grid_editors_test {

namespace {

class LoadGridEditingTest : public LoadPanelTest {
  protected:
    void Show(TProductMode mode, TLoadType type, bool design = true) {
        Build(mode, type, 300, design);
        panel_ = WithDirectEdits(new TfrmEingabeSchieneDirekt());
        panel_->Init(&project_, Source(), &grafik_, &host_);
        // As the main window does: every change is told to the panel.
        project_.SetOnDataChanged([this](void*, bool) {
            ++changeEvents_;
            panel_->NotifyChange(project_.LastChangedItem());
        });
        host_.resize(320, 700);
        host_.show();
        QApplication::setActiveWindow(&host_);
        QApplication::processEvents();
    }
    void TearDown() override {
        delete panel_;
        LoadPanelTest::TearDown();
    }
    TInPlaceGrid* Grid() { return panel_->vstBelastung; }
    // Opens the cell's editor, types and presses Enter.
    void EnterValue(int row, int column, const QString& text) {
        Grid()->setFocus();
        Grid()->FocusCell(row, column);
        QApplication::processEvents();
        auto* editor = qobject_cast<TJvValidateEdit*>(Grid()->ActiveEditor());
        ASSERT_NE(editor, nullptr) << "no editor in cell " << row << "," << column;
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }

    QWidget host_;
    RecordingGrafik grafik_;
    TfrmEingabeSchieneDirekt* panel_ = nullptr;
};

// A design load held at the end of its range would be understated: beyond it the entry is
// refused, the cell stays open with the reason, and nothing is written.
TEST_F(LoadGridEditingTest, ForceAboveTheEuropeanLimitIsRefused) {
    Show(pmEurope, ltSingle);
    Load(0)->SetNdesign(2);
    EnterValue(0, lgcN, "150");
    EXPECT_EQ(Load(0)->Ndesign(), 2);
    EXPECT_EQ(changeEvents_, 0);
    auto* editor = qobject_cast<TJvValidateEdit*>(Grid()->ActiveEditor());
    ASSERT_NE(editor, nullptr) << "the cell closed";
    EXPECT_EQ(editor->InputHint().toStdString(), "The largest design load is 99 kN");
    EXPECT_EQ(Grid()->CellHint(0, lgcN).toStdString(), "The largest design load is 99 kN");
    EXPECT_EQ(Grid()->FocusedColumn(), lgcN);
    editor->setText("99");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Load(0)->Ndesign(), 99);
    EXPECT_EQ(project_.LastChangedItem(), 6019);
    EXPECT_EQ(changeEvents_, 1);
    EXPECT_EQ(panel_->LoadModel->CellText(0, lgcN).toStdString(), "99.00");
}

TEST_F(LoadGridEditingTest, UsImperialForceKeepsWholePoundsUpTo99999) {
    Show(pmUSA_imperial, ltSingle);
    EnterValue(0, lgcN, "123456");
    EXPECT_EQ(Load(0)->Ndesign(), 0);
    auto* editor = qobject_cast<TJvValidateEdit*>(Grid()->ActiveEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->InputHint().toStdString(), "The largest design load is 99999 lbs");
    editor->setText("-100000");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(editor->InputHint().toStdString(), "The smallest design load is -99999 lbs");
    editor->setText("99999");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Load(0)->Ndesign(), 99999);
    EnterValue(0, lgcVy, "12.6");
    EXPECT_EQ(Load(0)->Vydesign(), 13);
}

TEST_F(LoadGridEditingTest, CellLeftUnchangedWritesNothing) {
    Show(pmEurope, ltSingle);
    Load(0)->SetNdesign(1.234);  // more decimals than the editor shows
    EnterValue(0, lgcN, "1.23");
    EXPECT_EQ(Load(0)->Ndesign(), 1.234);
    EXPECT_EQ(changeEvents_, 0);
}

TEST_F(LoadGridEditingTest, EnterMovesTheEditorToTheNextVisibleColumn) {
    Show(pmEurope, ltSingle);
    EnterValue(0, lgcN, "5");
    EXPECT_EQ(Grid()->FocusedColumn(), lgcVy);
    EXPECT_NE(Grid()->ActiveEditor(), nullptr);
}

TEST_F(LoadGridEditingTest, OpeningALoadCellZoomsOntoThatLoad) {
    UserDefined({50, 150, 250});
    panel_ = WithDirectEdits(new TfrmEingabeSchieneDirekt());
    panel_->Init(&project_, Source(), &grafik_, &host_);
    grafik_.calls.clear();
    Grid()->FocusCell(2, lgcX);
    QApplication::processEvents();
    EXPECT_EQ(grafik_.calls, std::vector<std::string>{"ZoomAndHighlightLast 2"});
}

struct VxdCase {
    const char* name;
    const char* typed;
    bool vxdIsValue;
};

class VxdEntry : public LoadGridEditingTest, public testing::WithParamInterface<VxdCase> {};

TEST_P(VxdEntry, TellsThePanelWhetherALongitudinalLoadIsGiven) {
    Show(pmEurope, ltSingle);
    Load(0)->SetVxdesign(3);
    panel_->SetVxdIsValue(!GetParam().vxdIsValue);
    EnterValue(0, lgcVxd, GetParam().typed);
    EXPECT_EQ(panel_->VxdIsValue(), GetParam().vxdIsValue);
    EXPECT_EQ(panel_->chkDynamischeBelastung->isEnabled(), !GetParam().vxdIsValue);
}

INSTANTIATE_TEST_SUITE_P(Values, VxdEntry,
                         testing::Values(VxdCase{"positive", "2.5", true}, VxdCase{"zero", "0", false},
                                         VxdCase{"negative", "-4", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EnterCase {
    const char* name;
    TLoadType type;
    bool design;
    bool vxdEnable;
    int rows;
    int row, column;
    int nextRow, nextColumn;
};

class EnterNavigation : public LoadGridEditingTest, public testing::WithParamInterface<EnterCase> {};

TEST_P(EnterNavigation, GoesToTheNextColumnThenToTheNextRow) {
    const EnterCase& c = GetParam();
    if (c.type == ltnonregular) {
        std::vector<double> xs;
        for (int i = 0; i < c.rows; ++i) xs.push_back(50.0 + 50 * i);
        UserDefined(xs);
        Loads().SetBemessungslasten(c.design);
        panel_ = WithDirectEdits(new TfrmEingabeSchieneDirekt());
        panel_->Init(&project_, Source(), &grafik_, &host_);
    } else {
        Show(pmEurope, c.type, c.design);
    }
    panel_->SetVxdEnable(c.vxdEnable);
    EXPECT_EQ(panel_->LoadEditLink->NextCellAfterEnter(c.row, c.column),
              std::make_pair(c.nextRow, c.nextColumn));
}

INSTANTIATE_TEST_SUITE_P(
    Cells, EnterNavigation,
    testing::Values(EnterCase{"design_N_to_Vy", ltPair, true, true, 1, 0, 1, 0, 3},
                    EnterCase{"design_Vy_to_Vxd", ltPair, true, true, 1, 0, 3, 0, 5},
                    EnterCase{"design_Vy_skips_Vxd_when_disabled", ltPair, true, false, 1, 0, 3, 0, 1},
                    EnterCase{"last_column_of_only_row_wraps", ltSingle, true, true, 1, 0, 5, 0, 1},
                    EnterCase{"characteristic_Vyq_to_Vxg", ltSingle, false, true, 1, 0, 4, 0, 6},
                    EnterCase{"user_defined_Vxd_to_x", ltnonregular, true, true, 3, 1, 5, 1, 8},
                    EnterCase{"user_defined_x_to_next_row", ltnonregular, true, true, 3, 1, 8, 2, 1},
                    EnterCase{"user_defined_last_row_wraps", ltnonregular, false, true, 3, 2, 8, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadGridEditingTest, VxdCellIsGreyAndClosedWhileFatigueLoadsAreDesignLoads) {
    Build(pmEurope, ltSingle);
    Loads().SetDynamischeBelastung(true);
    panel_ = WithDirectEdits(new TfrmEingabeSchieneDirekt());
    panel_->Init(&project_, Source(), &grafik_, &host_);
    panel_->NotifyChange(ciDynamischeBelastung);
    EXPECT_FALSE(panel_->VxdEnable());
    Grid()->FocusCell(0, lgcVxd);
    QApplication::processEvents();
    EXPECT_EQ(Grid()->ActiveEditor(), nullptr);
    EXPECT_EQ(
        panel_->LoadModel->data(panel_->LoadModel->index(0, lgcVxd), Qt::ForegroundRole).value<QColor>(),
        QColor(Qt::gray));
    EXPECT_EQ(panel_->GridTip(lgcVxd).description, GetRes(1647));
}

// ---------------------------------------------------------------------------------------------
// The grid in the program's wiring: the panel reads and edits through a design session, whose
// change protocol the event loop runs once the committing editor has closed.

class SessionLoadGridTest : public LoadPanelTest {
  protected:
    void SetUp() override {
        LoadPanelTest::SetUp();
        session_.CreateProject("New project", 1033);
        // The fixture's helpers build the session's position.
        position_ = session_.CurrentPosition();
        session_.SetDeferral([this](std::function<void()> protocol) {
            QMetaObject::invokeMethod(&loop_, std::move(protocol), Qt::QueuedConnection);
        });
        session_.SetRefreshHook([this](int item) {
            ++refreshes_;
            if (OnRefresh) OnRefresh();
            if (panel_) panel_->NotifyChange(item);
        });
    }
    void TearDown() override {
        delete panel_;
        panel_ = nullptr;
        LoadPanelTest::TearDown();
    }
    void ShowPanel() {
        panel_ = WithDirectEdits(new TfrmEingabeSchieneDirekt());
        panel_->SetSessionEdits(&session_);
        panel_->Init(session_.Project(), &session_, &grafik_, &host_);
        host_.resize(320, 700);
        host_.show();
        QApplication::setActiveWindow(&host_);
        QApplication::processEvents();
    }
    TInPlaceGrid* Grid() { return panel_->vstBelastung; }
    // Opens the cell's editor, types and presses Enter; the editor is returned as it was then.
    QPointer<QWidget> EnterValue(int row, int column, const QString& text) {
        Grid()->setFocus();
        Grid()->FocusCell(row, column);
        QApplication::processEvents();
        QPointer<QWidget> editor = Grid()->ActiveEditor();
        auto* edit = qobject_cast<TJvValidateEdit*>(editor.data());
        EXPECT_NE(edit, nullptr) << "no editor in cell " << row << "," << column;
        if (!edit) return editor;
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
        return editor;
    }

    QObject loop_;  // the context the protocol is posted to
    TDesignSession session_;
    QWidget host_;
    RecordingGrafik grafik_;
    TfrmEingabeSchieneDirekt* panel_ = nullptr;
    std::function<void()> OnRefresh;
    int refreshes_ = 0;
};

// The refresh may rebuild the grid; it runs only once the editor that committed the value has
// closed, and the Enter still moves on to the next cell of the rebuilt grid.
TEST_F(SessionLoadGridTest, RebuildAskedForDuringACommitWaitsForTheEditorToClose) {
    Build(pmEurope, ltSingle);
    ShowPanel();
    bool resetWhileEditing = false;
    int resets = 0;
    QObject::connect(panel_->LoadModel, &QAbstractItemModel::modelAboutToBeReset, [&] {
        ++resets;
        resetWhileEditing = resetWhileEditing || Grid()->ActiveEditor() != nullptr;
    });
    QPointer<QWidget> editorDuringRefresh;
    OnRefresh = [&] {
        editorDuringRefresh = Grid()->ActiveEditor();
        panel_->UpdateEditoren();  // a structural refresh, as after a change of method
    };
    EnterValue(0, lgcN, "7");
    EXPECT_EQ(Load(0)->Ndesign(), 7);
    EXPECT_EQ(refreshes_, 1);
    EXPECT_TRUE(editorDuringRefresh.isNull());
    EXPECT_FALSE(resetWhileEditing);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(panel_->LoadModel->CellText(0, lgcN).toStdString(), "7.00");
    EXPECT_EQ(Grid()->FocusedColumn(), lgcVy);
    EXPECT_NE(Grid()->ActiveEditor(), nullptr);
}

TEST_F(SessionLoadGridTest, RebuildAfterTheCommitFitsTheGridToItsNewRows) {
    UserDefined({50, 150, 250});
    ShowPanel();
    OnRefresh = [&] {
        dynamic_cast<TLoadNonRegular*>(Loads().LoadList())->NewLoad();
        panel_->UpdateEditoren();
    };
    EnterValue(1, lgcN, "3");
    EXPECT_EQ(Load(1)->Ndesign(), 3);
    EXPECT_EQ(panel_->LoadModel->rowCount(), 4);
    EXPECT_EQ(Grid()->height(), panel_->LoadHeader->HeaderHeight() + 6 * kLoadGridRowHeight + 4);
}

// The worst refresh: it throws the whole panel away (as a change of the load introduction
// replaces the load panel). The committing editor is then no longer on the stack, so it may go
// with its grid; the value is in the model and the observers hear of it once.
TEST_F(SessionLoadGridTest, RefreshThatReplacesThePanelLeavesNoEditorUnderItself) {
    Build(pmEurope, ltSingle);
    ShowPanel();
    std::vector<int> heard;
    TSessionObserverFunctions observer;
    observer.dataChanged = [&](int item) { heard.push_back(item); };
    session_.AddObserver(&observer);
    OnRefresh = [&] {
        EXPECT_EQ(Grid()->ActiveEditor(), nullptr);
        delete panel_;
        panel_ = nullptr;
    };
    QPointer<QWidget> editor = EnterValue(0, lgcVy, "4.5");
    session_.RemoveObserver(&observer);
    EXPECT_DOUBLE_EQ(Load(0)->Vydesign(), 4.5);
    EXPECT_EQ(panel_, nullptr);
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(heard, std::vector<int>{ciGridCellEdited});
}

// Leaving the cell with the mouse for another position commits the value and refreshes its
// position before the switch: the edited position's candidates are never left stale.
TEST_F(SessionLoadGridTest, FocusLeftForAnotherPositionRefreshesTheEditedOneFirst) {
    Build(pmEurope, ltSingle);
    TPosition* edited = position_;
    TPosition* other = session_.Project()->Positions().NewPosition();
    ShowPanel();
    std::vector<TPosition*> refreshedOn;
    OnRefresh = [&] { refreshedOn.push_back(session_.CurrentPosition()); };
    Grid()->setFocus();
    Grid()->FocusCell(0, lgcN);
    QApplication::processEvents();
    auto* edit = qobject_cast<TJvValidateEdit*>(Grid()->ActiveEditor());
    ASSERT_NE(edit, nullptr);
    edit->setText("8");
    QLineEdit elsewhere(&host_);
    elsewhere.show();
    elsewhere.setFocus();  // the commit, then at once (before the event loop) the switch
    session_.SelectPosition(other);
    EXPECT_DOUBLE_EQ(edited->Loads().LoadList()->GetLoad(0)->Ndesign(), 8);
    ASSERT_EQ(refreshedOn.size(), 2u);
    EXPECT_EQ(refreshedOn[0], edited);
    EXPECT_EQ(refreshedOn[1], other);
    QApplication::processEvents();
    EXPECT_EQ(refreshedOn.size(), 2u);  // the posted protocol found nothing left
}

// ---------------------------------------------------------------------------------------------
// The other grids' editors on a plain grid

class PlainGridTest : public LoadPanelTest {
  protected:
    void SetUp() override {
        LoadPanelTest::SetUp();
        grid_ = new TInPlaceGrid(&host_);
        grid_->setModel(&model_);
        new QVBoxLayout(&host_);
        host_.layout()->addWidget(grid_);
        host_.resize(300, 300);
        host_.show();
        QApplication::setActiveWindow(&host_);
    }
    QWidget* Open(int row, int column) {
        grid_->setFocus();
        grid_->FocusCell(row, column);
        QApplication::processEvents();
        return grid_->ActiveEditor();
    }
    void TypeAndEnter(int row, int column, const QString& text) {
        auto* editor = qobject_cast<QLineEdit*>(Open(row, column));
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    QWidget host_;
    QStandardItemModel model_;
    TInPlaceGrid* grid_ = nullptr;
    TDirectEdits edits_{&project_, &source_};
};

// The bolt, seismic and load grids' editors over their own models, which write through the
// panel-less edits (the position's project hears the change at once).
TEST_F(PlainGridTest, BracketBoltGridWrapsUpAndDown) {
    Build(pmEurope, ltBracket, 1000);
    position_->Geometry().SetChannelPosition(cpGeneralBracket);
    TBracketScrewPositionList* bolts = position_->Bracket().BracketScrewPositions();
    ASSERT_NE(bolts, nullptr);
    bolts->Clear();
    for (int i = 0; i < 3; ++i) bolts->NewItem()->Setx(100.0 * (i + 1));
    TBracketScrewModel model;
    model.SetPositionSource(Source());
    model.SetEdits(&edits_);
    grid_->setModel(&model);
    grid_->setItemDelegate(new TVSTBracketEditLink(&project_, Source(), grid_));
    QWidget* editor = Open(0, 1);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(grid_->FocusedRow(), 2);
    EXPECT_EQ(grid_->FocusedColumn(), 1);
    TypeAndEnter(2, 1, "1500");  // beyond the channel: the channel length
    EXPECT_EQ(bolts->Items(2)->x(), 1000);
    EXPECT_EQ(grid_->FocusedRow(), 0);  // Enter in the last column goes on to the next row
    grid_->setModel(&model_);
}

TEST_F(PlainGridTest, SeismicGridWritesTheEarthquakeParts) {
    Build(pmUSA_imperial, ltSingle);
    TSeismicLoadGridModel model([this] { return position_; });
    model.SetEdits(&edits_);
    model.Fill();
    grid_->setModel(&model);
    grid_->setItemDelegate(new TVSTSeismicEditLink(&project_, Source(), nullptr, grid_));
    TypeAndEnter(0, 5, "1200");
    EXPECT_EQ(Load(0)->Vuex(), 1200);
    EXPECT_EQ(project_.LastChangedItem(), 6019);
    EXPECT_EQ(Open(0, 2), nullptr);  // no editor in column 2
    grid_->setModel(&model_);
}

TEST_F(PlainGridTest, EscapeCancelsAndFocusesColumn0) {
    Build(pmEurope, ltSingle);
    TLoadGridModel model;
    model.SetPositionSource(Source());
    model.SetEdits(&edits_);
    model.ResetRows();
    grid_->setModel(&model);
    grid_->setItemDelegate(new TVSTBelastungEditLink(&project_, Source(), nullptr, grid_));
    QWidget* editor = Open(0, 3);
    ASSERT_NE(editor, nullptr);
    static_cast<QLineEdit*>(editor)->setText("42");
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Load(0)->Vydesign(), 0);
    EXPECT_EQ(grid_->FocusedColumn(), 0);
    EXPECT_EQ(changeEvents_, 0);
    grid_->setModel(&model_);
}

}  // namespace

}  // namespace grid_editors_test
