// The direct-load panel: its rows per mode and load type, the grid's columns and texts, adding and
// deleting user-defined loads, the navigation from the drawing, the change reactions and defaults.
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTest>

#include "ConstructionSortOrders.h"
#include "DesignRules.h"
#include "EingabeSchieneDirekt.h"
#include "GrafikChanges.h"
#include "GridEditors.h"
#include "GridPanel.h"
#include "InputPanels.h"
#include "LoadGrid.h"
#include "LoadPanelTestSupport.h"
#include "ScreenTips.h"
#include "StandardPanels.h"
#include "ZorvXPBar.h"

namespace eingabe_schiene_direkt_test {

namespace {

// Fixture that drives one direct-load panel against a recorded drawing and a plain host widget. A
// test first builds a position through the base class, then calls Open, which connects the hooks
// and initialises the panel; Show does both for the simple cases. After that a test changes the
// model and calls Changed, or uses the panel's own controls, and reads rows, columns, focus and
// the last changed item. Questions and drawing actions collect in vectors, so each test starts
// with them empty.
class SchieneDirektTest : public LoadPanelTest {
  protected:
    void Open() {
        panel_ = WithDirectEdits(new TfrmEingabeSchieneDirekt());
        // The hook reads answer_ when the question is asked, not when the panel opens, so a test
        // may still change the answer after Open.
        panel_->OnAskDeleteLoad = [this](const std::string& q) {
            questions_.push_back(q);
            return answer_;
        };
        // Hooks are connected before Init, so they are in place for whatever the panel does from
        // then on.
        panel_->ChannelOverhang = [this] { return overhang_; };
        panel_->Init(&project_, Source(), &grafik_, &host_);
        host_.resize(320, 720);
    }
    // Build has to run before Open, because the panel is initialised from the project that Build
    // has set up.
    void Show(TProductMode mode, TLoadType type, bool design = true) {
        Build(mode, type, 300, design);
        Open();
    }
    void TearDown() override {
        // The panel holds pointers to the project, the drawing and the host, so it goes before the
        // base class tears down its part. A null panel_, as in tests that never call Open, is
        // harmless to delete.
        delete panel_;
        LoadPanelTest::TearDown();
    }
    // Writes through the model as an editor does and lets the panel hear of it, after the design
    // rules the session applies first; the drawing answers by its own table after the panel.
    void Changed(int item) {
        project_.SetLastChangedItem(item);
        ApplyDesignRules(*position_, item, {position_->ProductMode(), false});
        panel_->NotifyChange(item);
        // Actions are appended and never cleared here, so a test that looks at one change has to
        // empty actions_ first.
        for (TGrafikUpdateAction a : GrafikFollowUpOf(item, *position_).actions) actions_.push_back(a);
    }
    // Judged by the grid panel's row value, where zero means hidden. It says nothing about the
    // widgets in the row, which is why some tests also check isHidden.
    bool RowShown(int row) const { return panel_->gpBelastung->Row(row).Value > 0; }
    // Gives column indexes in ascending order, so an expected list has to be sorted as well.
    std::vector<int> ShownColumns() const {
        std::vector<int> shown;
        for (int c = 0; c < kLoadGridColumns; ++c)
            if (!panel_->vstBelastung->isColumnHidden(c)) shown.push_back(c);
        return shown;
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        // Column 0 carries no force or position and is left out, so expected captions begin with
        // the tension column.
        for (int c : ShownColumns())
            if (c > 0) captions.push_back(panel_->LoadModel->Caption(c).toStdString());
        return captions;
    }

    QWidget host_;
    RecordingGrafik grafik_;
    // Owned by the fixture: Open creates it and TearDown deletes it. A test that deletes it
    // earlier must set it back to null.
    TfrmEingabeSchieneDirekt* panel_ = nullptr;
    std::vector<TGrafikUpdateAction> actions_;
    std::vector<std::string> questions_;
    bool answer_ = true;
    // Returned by the ChannelOverhang hook at each call; zero leaves the position of an added load
    // unshifted.
    double overhang_ = 0;
};

TEST_F(SchieneDirektTest, RegisteredAsTheDirectLoadPanel) {
    // The factory knows the kind only after registration, so this has to come first.
    RegisterStandardInputPanels();
    std::unique_ptr<TfrmCustomEingabe> made(MakeInputPanel(TInputPanelKind::SchieneDirekt));
    // A dynamic_cast of a null pointer gives null, so this also fails when the factory makes
    // nothing.
    EXPECT_NE(dynamic_cast<TfrmEingabeSchieneDirekt*>(made.get()), nullptr);
}

// The name becomes the suffix of the generated test, so it must be unique and hold only letters,
// digits and underscores. The captions are listed from left to right without column 0.
struct ColumnCase {
    const char* name;
    TProductMode mode;
    TLoadType type;
    bool design;
    std::vector<std::string> captions;
};

class GridColumns : public SchieneDirektTest, public testing::WithParamInterface<ColumnCase> {};

TEST_P(GridColumns, FollowLoadTypeInputKindAndMode) {
    const ColumnCase& c = GetParam();
    Show(c.mode, c.type, c.design);
    EXPECT_EQ(Captions(), c.captions);
    // Every kind starts with a single row, the user-defined one included.
    EXPECT_EQ(panel_->LoadModel->rowCount(), 1);
}

// Design loads give one column per force, characteristic loads a permanent and a variable one, so
// three columns become six. User-defined loads add the position. The mode sets both symbols and
// units: US metric keeps kN but writes ND and NL where Europe writes Ng and Nq.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GridColumns,
    testing::Values(
        ColumnCase{"pair_design_europe", pmEurope, ltPair, true, {"Nd [kN]", "Vyd [kN]", "Vxd [kN]"}},
        ColumnCase{"pair_characteristic_europe",
                   pmEurope,
                   ltPair,
                   false,
                   {"Ng [kN]", "Nq [kN]", "Vyg [kN]", "Vyq [kN]", "Vxg [kN]", "Vxq [kN]"}},
        ColumnCase{"single_design_us_imperial",
                   pmUSA_imperial,
                   ltSingle,
                   true,
                   {"Nua [lbs]", "Vyua [lbs]", "Vxua [lbs]"}},
        ColumnCase{"regular_characteristic_us_metric",
                   pmUSA_metric,
                   ltRegular,
                   false,
                   {"ND [kN]", "NL [kN]", "VyD [kN]", "VyL [kN]", "VxD [kN]", "VxL [kN]"}},
        ColumnCase{"user_defined_design_europe",
                   pmEurope,
                   ltnonregular,
                   true,
                   {"Nd [kN]", "Vyd [kN]", "Vxd [kN]", "x [mm]"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchieneDirektTest, SwitchingToCharacteristicLoadsRebuildsTheColumns) {
    Show(pmEurope, ltPair);
    Loads().SetBemessungslasten(false);
    Changed(6008);
    // Six force columns follow column 0: N in 1 and 2, Vy in 3 and 4, Vx in 6 and 7. Column 5
    // stays hidden, so the indexes have a gap; the cases of ClickFromDrawing count on the same
    // numbers.
    EXPECT_EQ(ShownColumns(), (std::vector<int>{0, 1, 2, 3, 4, 6, 7}));
}

TEST_F(SchieneDirektTest, HeaderCaptionStandsOnTwoLinesAndTheHeaderGrowsToFit) {
    Show(pmEurope, ltPair);
    EXPECT_EQ(TLoadGridHeader::Wrapped("Nd [kN]").toStdString(), "Nd\n[kN]");
    const QFontMetrics metrics(panel_->LoadHeader->font());
    // Measured with the header's own font in a rectangle far larger than the text, so the expected
    // height follows the font of the machine running the test.
    const int twoLines = metrics.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignCenter, "Nd\n[kN]").height();
    EXPECT_EQ(panel_->LoadHeader->HeaderHeight(), std::max(kLoadGridHeaderHeight, twoLines + 12));
    panel_->LoadHeader->SetHeaderHeight(80);
    // Fitting only raises the height: 80 is kept even if the captions need less.
    panel_->LoadHeader->FitToCaptions();
    EXPECT_EQ(panel_->LoadHeader->HeaderHeight(), 80);  // never shrinks on its own
    panel_->InitVST();  // back to the designed height, grown only as far as the captions need
    EXPECT_EQ(panel_->LoadHeader->HeaderHeight(), std::max(kLoadGridHeaderHeight, twoLines + 12));
}

TEST_F(SchieneDirektTest, UsImperialShowsWholePoundsAndUpToThreeDecimalsOfAnInch) {
    UserDefined({2.5, 7.125}, pmUSA_imperial);
    // Load counts from zero, so this is the second load, shown in row 1.
    Load(1)->SetNdesign(1234.6);
    Open();
    // Forces are rounded, not cut off: 1234.6 becomes 1235. Positions drop trailing zeros, so 2.5
    // is not written as 2.500.
    EXPECT_EQ(panel_->LoadModel->CellText(1, lgcN).toStdString(), "1235");
    EXPECT_EQ(panel_->LoadModel->CellText(0, lgcX).toStdString(), "2.5");
    EXPECT_EQ(panel_->LoadModel->CellText(1, lgcX).toStdString(), "7.125");
    EXPECT_EQ(panel_->LoadModel->CellText(1, lgcNumber).toStdString(), "2");
}

TEST_F(SchieneDirektTest, DeletingRow2AfterYesKeepsLoads1And3) {
    UserDefined({50, 150, 250});
    Open();
    ASSERT_EQ(panel_->LoadModel->rowCount(), 3);
    panel_->vstBelastung->FocusCell(1, lgcNumber);
    panel_->actDeleteNodeExecute();
    // The focused row is 1 counting from zero, but the question names the number the user sees,
    // which is 2.
    EXPECT_EQ(questions_, std::vector<std::string>{"Delete load? - 2"});
    ASSERT_EQ(panel_->LoadModel->rowCount(), 2);
    EXPECT_EQ(panel_->LoadModel->CellText(0, lgcNumber).toStdString(), "1");
    // Numbers follow the row, not the load: the load at 250 was number 3 and becomes number 2 once
    // the one at 150 is gone.
    EXPECT_EQ(panel_->LoadModel->CellText(1, lgcNumber).toStdString(), "2");
    EXPECT_EQ(panel_->LoadModel->CellText(1, lgcX).toStdString(), "250");
    EXPECT_EQ(project_.LastChangedItem(), 6021);
}

TEST_F(SchieneDirektTest, AnsweringNoKeepsTheListButRecordsTheItem) {
    UserDefined({50, 150});
    Open();
    answer_ = false;
    panel_->actDeleteNodeExecute();
    EXPECT_EQ(Loads().LoadList()->Count(), 2);
    EXPECT_EQ(project_.LastChangedItem(), 6021);
    // One change event is raised although the list is untouched, so a listener can't conclude from
    // item 6021 that a load was really removed.
    EXPECT_EQ(changeEvents_, 1);
}

// Both shortcuts, Delete and Ctrl with minus, must stop before the question is asked, so that
// neither a question nor a change event appears and the list keeps its last load.
TEST_F(SchieneDirektTest, DeleteKeysDoNothingWithOneRowLeft) {
    UserDefined({50});
    Open();
    panel_->vstBelastung->setFocus();
    QTest::keyClick(panel_->vstBelastung, Qt::Key_Delete);
    QTest::keyClick(panel_->vstBelastung, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_TRUE(questions_.empty());
    EXPECT_EQ(Loads().LoadList()->Count(), 1);
    EXPECT_EQ(changeEvents_, 0);
    EXPECT_FALSE(panel_->actDeleteNode->isVisible());
}

TEST_F(SchieneDirektTest, AddedLoadStandsHalfwayToTheEndLessTheOverhang) {
    UserDefined({100});
    overhang_ = 25;
    Open();
    panel_->actAddNodeExecute();
    ASSERT_EQ(Loads().LoadList()->Count(), 2);
    EXPECT_EQ(Load(1)->x(), 175);  // 100 + |300 - 100| / 2 - 25
    EXPECT_EQ(panel_->LoadModel->rowCount(), 2);
    // The new row takes the focus, so the user can go on typing there.
    EXPECT_EQ(panel_->vstBelastung->FocusedRow(), 1);
    EXPECT_EQ(project_.LastChangedItem(), 6020);
    // Ctrl with the equals key is the keyboard way to the same action and takes the list from 2 to
    // 3 loads.
    QTest::keyClick(panel_->vstBelastung, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(Loads().LoadList()->Count(), 3);
}

// The drawing numbers load dimensions from 10000 on: more loads than the cap would make a click open
// the wrong cell.
TEST_F(SchieneDirektTest, UserDefinedLoadsStopAtTheCapWithTheAddButtonDisabled) {
    // One load short of the cap, so a single add reaches it exactly and the button can be seen in
    // both states.
    std::vector<double> xs(kMaxUserDefinedLoads - 1, 100);
    UserDefined(xs);
    Open();
    EXPECT_TRUE(panel_->actAddNode->isEnabled());
    panel_->actAddNodeExecute();
    EXPECT_EQ(Loads().LoadList()->Count(), kMaxUserDefinedLoads);
    // The button state is checked after the change has been passed on, since the fixture does not
    // do this by itself when the action runs.
    Changed(6020);
    EXPECT_FALSE(panel_->actAddNode->isEnabled());
    EXPECT_EQ(panel_->actAddNode->toolTip().toStdString(), GetRes(29000651));
    // Calling the handler directly goes past the disabled button, so the handler must check the
    // cap on its own.
    panel_->actAddNodeExecute();
    EXPECT_EQ(Loads().LoadList()->Count(), kMaxUserDefinedLoads);
}

TEST_F(SchieneDirektTest, AddingIsOnlyForUserDefinedLoads) {
    Show(pmEurope, ltPair);
    // The tool bar is hidden for this load type, but the handler can still be called and must
    // refuse by itself, without raising a change.
    panel_->actAddNodeExecute();
    EXPECT_EQ(Loads().LoadList()->Count(), 1);
    EXPECT_EQ(changeEvents_, 0);
    EXPECT_TRUE(panel_->tlbMenu->isHidden());
}

// The kind of dimension selects the column and lastIndex the row, both counted from zero.
// distanceEdit tells whether the focus should land in the distance field instead of the grid.
struct ClickCase {
    const char* name;
    TLoadType type;
    TLastMassWert typ;
    int lastIndex;
    int row, column;  // -1: no cell focused
    bool distanceEdit;
};

class ClickFromDrawing : public SchieneDirektTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(ClickFromDrawing, OpensTheCellOfTheClickedDimension) {
    const ClickCase& c = GetParam();
    if (c.type == ltnonregular) {
        UserDefined({50, 150, 250});
        // Characteristic loads are needed because the cases click on variable-load dimensions,
        // whose columns are hidden with design loads.
        Loads().SetBemessungslasten(false);
        Open();
    } else {
        Show(pmEurope, c.type, false);
    }
    host_.show();
    // Qt reports hasFocus only for a widget in the active window, so the host has to be shown and
    // activated before the click.
    QApplication::setActiveWindow(&host_);
    QApplication::processEvents();
    // The clicked number is looked up in the list passed with it. The offset 7 is the same for
    // every case, so the expected cell can only come from the kind and the index in the entry.
    panel_->ConstructionClicked(
        soLastMassketten_Start + 7,
        {{soLastMassketten_Start + 7, TLastMass{soLastMassketten_Start + 7, c.typ, c.lastIndex, 0}}});
    // Lets pending events run, so the focus has settled before it is checked.
    QApplication::processEvents();
    if (c.row >= 0) {
        EXPECT_EQ(panel_->vstBelastung->FocusedRow(), c.row);
        EXPECT_EQ(panel_->vstBelastung->FocusedColumn(), c.column);
        EXPECT_NE(panel_->vstBelastung->ActiveEditor(), nullptr);
    }
    EXPECT_EQ(panel_->edtLastabstand->hasFocus(), c.distanceEdit);
}

// An index past the end goes to the last load: 9 with three loads gives row 2. The pair distance
// is not a grid cell, so its case expects the field to have the focus and skips the grid checks.
INSTANTIATE_TEST_SUITE_P(
    Dimensions, ClickFromDrawing,
    testing::Values(ClickCase{"vxq_of_third_load", ltnonregular, lwVxq, 2, 2, 7, false},
                    ClickCase{"position_of_second_load", ltnonregular, lwL, 1, 1, 8, false},
                    ClickCase{"index_beyond_the_list_stays_on_the_last", ltnonregular, lwNq, 9, 2, 2, false},
                    ClickCase{"pair_distance", ltPair, lwL, 0, -1, -1, true},
                    ClickCase{"single_vq", ltSingle, lwVq, 0, 0, 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchieneDirektTest, ClicksOutsideTheLoadDimensionsAreIgnored) {
    Show(pmEurope, ltSingle);
    // The first click has a matching entry but a number outside the load dimensions; the second
    // has a number inside them but no entry. Neither may focus a cell, so the focused column stays
    // -1.
    panel_->ConstructionClicked(soLasten_Start + 1,
                                {{soLasten_Start + 1, TLastMass{soLasten_Start + 1, lwNd, 0, 0}}});
    panel_->ConstructionClicked(soLastMassketten_Start + 1, {});
    EXPECT_EQ(panel_->vstBelastung->FocusedColumn(), -1);
}

TEST_F(SchieneDirektTest, UsModeDisablesTheDesignLoadsBoxAndHidesThePartialFactors) {
    // Characteristic loads are chosen on purpose: in Europe they would show rows 2 and 3, so here
    // only the mode can be what hides them.
    Build(pmUSA_imperial, ltSingle, 12, false);
    Open();
    EXPECT_FALSE(panel_->chkBemessungslasten->isEnabled());
    EXPECT_EQ(panel_->chkBemessungslasten->text().toStdString(), "Factored load (ACI 318-11 9.2)");
    EXPECT_FALSE(RowShown(2));
    EXPECT_FALSE(RowShown(3));
}

TEST_F(SchieneDirektTest, PartialFactorsShowInEuropeOnlyWithCharacteristicLoads) {
    Show(pmEurope, ltSingle, false);
    EXPECT_TRUE(RowShown(2));
    EXPECT_TRUE(RowShown(3));
    EXPECT_TRUE(panel_->edtBeiwerteStaendig->isEnabled());
    EXPECT_EQ(panel_->edtBeiwerteStaendig->Value(), 1.35);
    panel_->chkBemessungslasten->setChecked(true);  // the user's click runs the change cycle
    // Uses the item the panel recorded itself when the box was ticked, so the test also covers
    // that the handler set the right one.
    Changed(project_.LastChangedItem());
    EXPECT_TRUE(Loads().Bemessungslasten());
    EXPECT_FALSE(RowShown(2));
    EXPECT_FALSE(RowShown(3));
}

TEST_F(SchieneDirektTest, UserDefinedTurnsFatigueOffForGood) {
    Show(pmEurope, ltSingle);
    Loads().SetDynamischeBelastung(true);
    Changed(6001);
    EXPECT_TRUE(RowShown(8));
    panel_->cbLasttyp->setCurrentIndex(panel_->cbLasttyp->findData(ltnonregular));
    // Qt emits activated only when the user picks an entry, not on setCurrentIndex, so the test
    // has to emit it for the panel to react.
    emit panel_->cbLasttyp->activated(panel_->cbLasttyp->currentIndex());
    Changed(6011);
    EXPECT_EQ(Loads().LoadType(), ltnonregular);
    // The flag is cleared in the model and not just hidden in the panel, so going back to pair
    // loads below does not bring it back.
    EXPECT_FALSE(Loads().DynamischeBelastung());
    EXPECT_FALSE(RowShown(7));
    EXPECT_FALSE(RowShown(8));
    EXPECT_FALSE(panel_->tlbMenu->isHidden());
    EXPECT_TRUE(RowShown(6));
    panel_->cbLasttyp->setCurrentIndex(panel_->cbLasttyp->findData(ltPair));
    emit panel_->cbLasttyp->activated(panel_->cbLasttyp->currentIndex());
    Changed(6011);
    EXPECT_FALSE(Loads().DynamischeBelastung());
    EXPECT_TRUE(RowShown(4));
    EXPECT_EQ(panel_->lblLastabstand->text().toStdString(), "Pair load distance");
}

// The number of loads goes in, the number of rows the grid makes room for comes out; the two
// differ from four loads on.
struct HeightCase {
    const char* name;
    int loads;
    int rows;
};

class GridHeight : public SchieneDirektTest, public testing::WithParamInterface<HeightCase> {};

// Up to three loads get three rows, and a fourth jumps to six. The height is the header plus rows
// times kLoadGridRowHeight plus 4, so a header that grows with the font makes the grid taller too.
TEST_P(GridHeight, IsHeaderPlusThreeOrSixRowsPlus4) {
    UserDefined(std::vector<double>(static_cast<std::size_t>(GetParam().loads), 100));
    Open();
    EXPECT_EQ(panel_->LoadGridHeight(),
              panel_->LoadHeader->HeaderHeight() + GetParam().rows * kLoadGridRowHeight + 4);
    // The widget must really have the computed height, since the bar's height is worked out from
    // the same value.
    EXPECT_EQ(panel_->vstBelastung->height(), panel_->LoadGridHeight());
}

INSTANTIATE_TEST_SUITE_P(Loads, GridHeight,
                         testing::Values(HeightCase{"three_loads", 3, 3}, HeightCase{"four_loads", 4, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchieneDirektTest, BarFitsTheShownRowsTheGridAndTheToolBar) {
    UserDefined({100, 200});
    TZorvXPBar bar;
    auto* panel = new TfrmEingabeSchieneDirekt();  // the bar owns it
    panel->Init(&project_, Source(), &grafik_, &bar);
    TZorvXPBar reference;
    // Declared after its bar, so it is destroyed first and takes itself out of the bar before the
    // bar goes.
    TfrmEingabeSchieneDirekt probe;
    probe.Init(&project_, Source(), &grafik_, &reference);
    const int expected = probe.GetGridPanelHeight(probe.gpBelastung) + probe.LoadGridHeight() + 5 + 24;
    // The expected height is passed through a second bar of the same kind, so the test needs no
    // knowledge of how a bar turns it into its client height.
    probe.SetXPBarHeight(expected);
    EXPECT_EQ(bar.ClientHeight(), reference.ClientHeight());
}

// ---------------------------------------------------------------------------------------------
// Fire

TEST_F(SchieneDirektTest, FireRowsNeedTheSwitchAndEurope) {
    // Set before the panel opens, so that the switch already counts when the rows are first laid
    // out.
    SetFireSwitch(true);
    Show(pmEurope, ltSingle);
    EXPECT_TRUE(RowShown(10));
    EXPECT_FALSE(RowShown(11));
    // Drops what earlier changes left behind, so the empty list below speaks for the fire change
    // alone.
    actions_.clear();
    panel_->chkBrandbelastung->setChecked(true);
    Changed(6022);
    EXPECT_TRUE(RowShown(11));
    EXPECT_TRUE(RowShown(12));
    // Ticking the box alone selects R90 as the starting duration.
    EXPECT_EQ(panel_->cbFeuerwiderstandsdauer->currentText().toStdString(), "R90");
    EXPECT_TRUE(actions_.empty());  // no drawing refresh
    EXPECT_FALSE(RowShown(13));
}

// Each case misses at least one of the two conditions for editable fire rows: Europe without the
// switch, US with it, and US without it.
struct StoredFireCase {
    const char* name;
    TProductMode mode;
    bool fireSwitch;
};

class StoredFireOutsideItsMode : public SchieneDirektTest,
                                 public testing::WithParamInterface<StoredFireCase> {};

// A stored duration still counts in the European calculation: it is shown, read-only, with a hint,
// instead of acting unseen.
TEST_P(StoredFireOutsideItsMode, IsShownReadOnlyWithAHint) {
    SetFireSwitch(GetParam().fireSwitch);
    Build(GetParam().mode, ltSingle);
    // Stored before Open, so the panel meets the duration as it would in a loaded project, not as
    // a change made by the user.
    Loads().SetFeuerwiderstandsdauer(fwdR120);
    Open();
    EXPECT_TRUE(RowShown(10));
    EXPECT_TRUE(RowShown(11));
    EXPECT_TRUE(RowShown(13));
    EXPECT_FALSE(panel_->chkBrandbelastung->isEnabled());
    EXPECT_TRUE(panel_->chkBrandbelastung->isChecked());
    EXPECT_FALSE(panel_->cbFeuerwiderstandsdauer->isEnabled());
    EXPECT_EQ(panel_->cbFeuerwiderstandsdauer->currentText().toStdString(), "R120");
    EXPECT_EQ(panel_->lblBrandNurLesen->text().toStdString(), GetRes(29000650));
    EXPECT_FALSE(panel_->lblBrandNurLesen->isHidden());
}

// Counterpart to the test above: with the same modes and switches but no duration there is nothing
// to disclose, so even the check box row and the hint disappear.
TEST_P(StoredFireOutsideItsMode, WithoutADurationNoFireRowShows) {
    SetFireSwitch(GetParam().fireSwitch);
    Build(GetParam().mode, ltSingle);
    Loads().SetFeuerwiderstandsdauer(fwdNone);
    Open();
    for (int row : {10, 11, 12, 13}) EXPECT_FALSE(RowShown(row)) << row;
    EXPECT_TRUE(panel_->chkBrandbelastung->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Modes, StoredFireOutsideItsMode,
                         testing::Values(StoredFireCase{"europe_switch_off", pmEurope, false},
                                         StoredFireCase{"us_imperial_switch_on", pmUSA_imperial, true},
                                         StoredFireCase{"us_metric_switch_off", pmUSA_metric, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchieneDirektTest, NumericChangeRefreshesTheDrawingAndFireChangeDoesNot) {
    Show(pmEurope, ltPair);
    actions_.clear();
    Changed(6014);
    // Vectors are compared in order, so the update has to come before the zoom.
    EXPECT_EQ(actions_, (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomLasten}));
    actions_.clear();
    Changed(6023);
    EXPECT_TRUE(actions_.empty());
}

// ---------------------------------------------------------------------------------------------
// Screenshots for a person to look at

TEST_F(SchieneDirektTest, ScreenshotEuropeAndUsImperial) {
    for (TProductMode mode : {pmEurope, pmUSA_imperial}) {
        UserDefined(
            mode == pmEurope ? std::vector<double>{100, 200, 250} : std::vector<double>{4, 8.5, 10.125},
            mode);
        // Roughly the same force in both passes: 2.5 kN is about 562 lbs. The positions match in
        // the same rough way, 100 mm being close to 4 inches.
        Load(1)->SetVydesign(mode == pmEurope ? 2.5 : 560);
        Open();
        host_.show();
        QApplication::processEvents();
        const QString name =
            mode == pmEurope ? "direct-load-panel-europe.png" : "direct-load-panel-us-imperial.png";
        // Saving does not create the directory, so the test fails if it is missing.
        EXPECT_TRUE(host_.grab().save(QString(ANKORADE_SCREENSHOT_DIR) + "/" + name));
        delete panel_;
        // Both passes share one fixture: without the reset, TearDown would delete the second panel
        // twice.
        panel_ = nullptr;
    }
}

}  // namespace

namespace {

TEST_F(SchieneDirektTest, GridTipShowsHeaderPictureAndTheFatigueHint) {
    Show(pmUSA_metric, ltSingle);
    // Fatigue is switched on first because the description checked below appears with it.
    Loads().SetDynamischeBelastung(true);
    Changed(6001);
    panel_->ShowGridTip(lgcVxd);
    TScreenTipsPopup* tip = panel_->stpVSTBelastung;
    EXPECT_EQ(tip->Manager(), panel_->stmVST);
    EXPECT_EQ(tip->Associate(), panel_->vstBelastung);
    EXPECT_EQ(panel_->stmVST->ShownPopup(), tip);
    ASSERT_NE(panel_->stmVST->ShownTip(), nullptr);
    EXPECT_EQ(tip->Header.toStdString(), "Vua");
    EXPECT_EQ(tip->Description, QStringList{QString::fromStdString(GetRes(1647))});
    // Placed beside the grid, a little above the mouse.
    EXPECT_EQ(panel_->stmVST->DisplayOffset(), QPoint(panel_->vstBelastung->width(), -110));
    // The position's tip keeps the description the tip held.
    panel_->ShowGridTip(lgcX);
    EXPECT_EQ(tip->Header.toStdString(), GetRes(1475));
    EXPECT_EQ(tip->Description, QStringList{QString::fromStdString(GetRes(1647))});
    // With the option off, the next request shows no tip and also removes the one still showing
    // from the position column.
    TRegistryHelper::WriteBool(HKEY_CURRENT_USER, "Software\\Vandrek\\Options", false, "Screentips");
    panel_->ShowGridTip(lgcN);
    EXPECT_EQ(panel_->stmVST->ShownTip(), nullptr);
    EXPECT_FALSE(ShowHint(panel_->vstBelastung));
}

TEST_F(SchieneDirektTest, RestingMouseOverAForceColumnShowsItsTip) {
    Show(pmEurope, ltSingle);
    QWidget* rows = panel_->vstBelastung->viewport();
    // Two pixels inside the tension column and near the top of the rows. The events go to the
    // viewport, because that is where an item view receives its mouse events.
    const QPoint at(panel_->LoadHeader->sectionViewportPosition(lgcN) + 2, 5);
    QMouseEvent move(QEvent::MouseMove, at, rows->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(rows, &move);
    EXPECT_TRUE(ShowHint(panel_->vstBelastung));
    QHelpEvent rest(QEvent::ToolTip, at, rows->mapToGlobal(at));
    QApplication::sendEvent(rows, &rest);
    EXPECT_EQ(panel_->stmVST->ShownPopup(), panel_->stpVSTBelastung);
    EXPECT_EQ(panel_->stpVSTBelastung->Header.toStdString(), "Ned");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(rows, &leave);
    EXPECT_EQ(panel_->stmVST->ShownTip(), nullptr);
}

TEST_F(SchieneDirektTest, CheckBoxTipsAreScreenTipsOfThePanel) {
    Show(pmEurope, ltnonregular);
    // These tips belong to the panel's main manager, while the grid tip has stmVST for itself.
    EXPECT_EQ(panel_->stpDynamik->Manager(), panel_->stmMain());
    EXPECT_EQ(panel_->stpDynamik->Associate(), panel_->chkDynamischeBelastung);
    EXPECT_EQ(panel_->stpDynamik->Header.toStdString(), GetRes(1392));
    EXPECT_EQ(panel_->stpDynamik->Description.size(), 3);
    EXPECT_EQ(panel_->stpVerschiebebereich->Manager(), panel_->stmMain());
    EXPECT_EQ(panel_->stpVerschiebebereich->Associate(), panel_->chkVerschiebebereich);
    EXPECT_EQ(panel_->stpVerschiebebereich->Header.toStdString(), GetRes(1145));
    EXPECT_EQ(panel_->stpVerschiebebereich->Description,
              QStringList{QString::fromStdString(GetRes(1446))});
    // The ordinary Qt tooltip stays empty, otherwise a second tip could appear beside the screen
    // tip.
    EXPECT_TRUE(panel_->chkDynamischeBelastung->toolTip().isEmpty());
}

struct PictureCase {
    const char* name;
    TProductMode mode;
    int column;
    int width, height;
};

class SchieneDirektTipPictures : public SchieneDirektTest, public testing::WithParamInterface<PictureCase> {};

TEST_P(SchieneDirektTipPictures, HaveTheirDesignedSize) {
    // User-defined loads are used because only they have the position column, which one of the
    // cases asks for.
    Show(GetParam().mode, ltnonregular);
    panel_->ShowGridTip(GetParam().column);
    EXPECT_EQ(panel_->stpVSTBelastung->Picture.size(), QSize(GetParam().width, GetParam().height));
}

// The picture depends on the mode as well as the column: tension is 117 high in Europe and 122 in
// US metric at the same width.
INSTANTIATE_TEST_SUITE_P(Columns, SchieneDirektTipPictures,
                         testing::Values(PictureCase{"tension", pmEurope, lgcN, 122, 117},
                                         PictureCase{"tension_us", pmUSA_metric, lgcN, 122, 122},
                                         PictureCase{"transverse", pmEurope, lgcVy, 122, 86},
                                         PictureCase{"longitudinal_us", pmUSA_metric, lgcVxg, 124, 64},
                                         PictureCase{"position", pmEurope, lgcX, 124, 70}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace eingabe_schiene_direkt_test
