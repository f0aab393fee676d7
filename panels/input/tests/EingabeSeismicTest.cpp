// The seismic panel: category and options, the load amplification factor, the bracket's seismic
// loads by bracket kind and the seismic load grid by load arrangement.
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

#include "ChannelLoads.h"
#include "EingabeSeismic.h"
#include "FormelEditor.h"
#include "GridEditors.h"
#include "InputPanels.h"
#include "ReinforcementPanelScreenshot.h"
#include "ReinforcementPanelTestSupport.h"
#include "SeismicLoadGridModel.h"
#include "StandardPanels.h"

namespace eingabe_seismic_test {

namespace {

using Rows = std::vector<int>;

// Each test prepares the loads and the mode, opens the panel with Open, and then finds the
// controls by their object names. Seismic and Told work on the open panel, so neither may be
// called before Open.
class SeismicPanelTest : public ReinforcementPanelFixture {
  protected:
    // US imperial is the starting mode for all tests here. A test for another mode sets it before
    // it opens the panel.
    void SetUp() override {
        ReinforcementPanelFixture::SetUp();
        SetMode(pmUSA_imperial);
    }
    TChannelLoads& Loads() { return position->Loads(); }
    // The cast is unchecked, so it holds only while the open panel really is the seismic one.
    TfrmEingabeSeismic* Seismic() { return static_cast<TfrmEingabeSeismic*>(panel.get()); }
    // What the main window does after another panel changed the item.
    void Told(int item) { panel->NotifyChange(item); }
    void UserDefinedLoads(int count) {
        // The load type is switched first, because the unchecked cast below is valid only if the
        // load list is the user-defined kind. Loads are then added up to the count; a list that is
        // already longer is not shortened.
        Loads().SetLoadType(ltnonregular);
        auto* list = static_cast<TLoadNonRegular*>(Loads().LoadList());
        while (list->Count() < count) list->NewLoad();
    }
    void Choose(const char* radioName) { Find<TRadioButton>(radioName)->click(); }
};

}  // namespace

TEST_F(SeismicPanelTest, ANewDirectPositionShowsNoCategoryNoOptionsAndTheLoadGrid) {
    Open<TfrmEingabeSeismic>();
    // Index -1 means that nothing is selected. Both categories are offered, but a new position has
    // not chosen one yet, so only the category row is open.
    EXPECT_EQ(Find<TJvComboBox>("cbSeismicKategorie")->currentIndex(), -1);
    EXPECT_EQ(ItemValues("cbSeismicKategorie"), (Rows{seikAB, seikCDEF}));
    EXPECT_EQ(RowHeights("gpSeismic"), (Rows{24, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(Shown("vstBelastung"));
    EXPECT_FALSE(Shown("gpBelastung"));
    EXPECT_EQ(Seismic()->LoadGrid()->model()->rowCount(), 1);
    // The header and two rows of 21 for an arrangement with one load, 5 pixels below the rows.
    const int header = Seismic()->LoadGrid()->header()->height();
    EXPECT_EQ(Seismic()->LoadGridHeight(), header + 2 * 21);
    // The height is the 24 pixel category row, the grid's header, two rows of 21 and the gap of 5.
    EXPECT_EQ(Seismic()->PanelHeight(), 24 + header + 2 * 21 + 5);
}

// Goes through options B, D and C. The last row, which holds the factor, opens for D only and must
// close again when the choice moves on to C.
TEST_F(SeismicPanelTest, CategoryCToFTurnsOptionBOnAndOptionDShowsTheFactor) {
    Open<TfrmEingabeSeismic>();
    // Picking the category sets option B without a further click, so a design that needs an option
    // is not left without one.
    Pick("cbSeismicKategorie", seikCDEF);
    EXPECT_EQ(Loads().SeismicKategorieType(), seikCDEF);
    EXPECT_EQ(Loads().SeismicType(), seiOptionB);
    EXPECT_TRUE(Find<TRadioButton>("rbSeismischeBemessungOptionB")->isChecked());
    EXPECT_EQ(RowHeights("gpSeismic"), (Rows{24, 0, 24, 24, 24, 0}));

    Choose("rbSeismischeBemessungOptionD");
    EXPECT_EQ(Loads().SeismicType(), seiOptionD);
    EXPECT_EQ(RowHeights("gpSeismic"), (Rows{24, 0, 24, 24, 24, 24}));
    auto* factor = Find<TJvValidateEdit>("edtSeismicValue");
    EXPECT_TRUE(Shown("edtSeismicValue"));
    EXPECT_TRUE(factor->isEnabled());
    EXPECT_EQ(factor->text(), QString::number(Loads().SeismicValue(), 'f', 2));  // the stored value

    // 5 lies above the range, so the stored value becomes the upper limit 3 rather than the edit
    // being ignored.
    factor->setText("5");
    factor->CommitText();
    factor->OnExit(factor);
    EXPECT_DOUBLE_EQ(Loads().SeismicValue(), 3);  // the factor is limited to 1..3

    Choose("rbSeismischeBemessungOptionC");
    EXPECT_EQ(Loads().SeismicType(), seiOptionC);
    EXPECT_EQ(RowHeights("gpSeismic"), (Rows{24, 0, 24, 24, 24, 0}));
}

TEST_F(SeismicPanelTest, CategoryAAndBClearsTheOptionAndHidesTheLoads) {
    Open<TfrmEingabeSeismic>();
    // Category C to F is picked first so that there is an option to clear; starting from a new
    // position the test would prove nothing.
    Pick("cbSeismicKategorie", seikCDEF);
    Pick("cbSeismicKategorie", seikAB);
    EXPECT_EQ(Loads().SeismicType(), seiNone);
    // Instead of the options the second row opens, with the note that no seismic design is
    // required. The load grid is hidden and adds no height, so the panel is 2 x 24 = 48 pixels
    // high.
    EXPECT_EQ(RowHeights("gpSeismic"), (Rows{24, 24, 0, 0, 0, 0}));
    EXPECT_EQ(Find<QLabel>("lblSeismicKategorie")->text(),
              "No seismic design required (ACI 318-11 Table R21.1.1)");
    EXPECT_FALSE(Shown("vstBelastung"));
    for (const char* name :
         {"rbSeismischeBemessungOptionB", "rbSeismischeBemessungOptionC", "rbSeismischeBemessungOptionD"})
        EXPECT_FALSE(Find<TRadioButton>(name)->isChecked()) << name;
    EXPECT_EQ(Seismic()->PanelHeight(), 48);
}

TEST_F(SeismicPanelTest, PickingTheStoredCategoryAgainChangesNothing) {
    Loads().SetSeismicKategorieType(seikCDEF);
    // Option C is chosen on purpose. If the pick were handled as a change, the option would fall
    // back to B, as it does on a first choice of this category.
    Loads().SetSeismicType(seiOptionC);
    Open<TfrmEingabeSeismic>();
    Pick("cbSeismicKategorie", seikCDEF);
    EXPECT_EQ(changeEvents, 0);
    EXPECT_EQ(Loads().SeismicType(), seiOptionC);
}

namespace {
// rows lists the expected heights of the six load rows: first the three forces, then the three
// moments.
struct BracketCase {
    const char* name;
    TChannelPosition position;
    Rows rows;
};
class SeismicBracketTest : public SeismicPanelTest, public testing::WithParamInterface<BracketCase> {};
}  // namespace

// With a bracket the single load inputs replace the grid. Only the general bracket takes moments,
// the other two kinds take forces alone.
TEST_P(SeismicBracketTest, TheBracketKindDecidesWhichSeismicLoadsShow) {
    position->Geometry().SetChannelPosition(GetParam().position);
    Loads().SetLoadType(ltBracket);
    Open<TfrmEingabeSeismic>();
    EXPECT_FALSE(Shown("vstBelastung"));
    EXPECT_TRUE(Shown("gpBelastung"));
    EXPECT_EQ(RowHeights("gpBelastung"), GetParam().rows);
    // Row 3 is the first of the moment rows, so its height tells whether the torsion edit should
    // show.
    const bool moments = GetParam().rows[3] > 0;
    EXPECT_EQ(Shown("edtTorsionsmoment"), moments);
    // The category row's 24 pixels come on top of the open load rows: 24 + 72 = 96 for forces
    // only, 24 + 144 = 168 with moments.
    int rowsShown = 0;
    for (int h : GetParam().rows) rowsShown += h;
    EXPECT_EQ(Seismic()->PanelHeight(), 24 + rowsShown);
}

// These names hold only letters and underscores, so they can serve as test names as they are.
INSTANTIATE_TEST_SUITE_P(
    Brackets, SeismicBracketTest,
    testing::Values(BracketCase{"TopOfSlab_ForcesOnly", cpTopOfSlabBracket, {24, 24, 24, 0, 0, 0}},
                    BracketCase{"FrontFace_ForcesOnly", cpFrontFaceBracket, {24, 24, 24, 0, 0, 0}},
                    BracketCase{"General_ForcesAndMoments", cpGeneralBracket, {24, 24, 24, 24, 24, 24}}),
    [](const testing::TestParamInfo<BracketCase>& info) { return info.param.name; });

// The captions use the channel's axes and the stored values the bracket's, so the letters in a
// control's name and in its caption differ. Making them agree would send a load to the wrong
// component.
TEST_F(SeismicPanelTest, BracketCaptionsNameChannelAxesWhileTheEditsHoldBracketAxes) {
    position->Geometry().SetChannelPosition(cpGeneralBracket);
    Loads().SetLoadType(ltBracket);
    Open<TfrmEingabeSeismic>();
    // Row 1 says "Shear force Y" (the channel's y) and holds the bracket's z shear.
    EXPECT_EQ(Find<QLabel>("lblQuerkraftVzd")->text(), "Shear force Y");
    auto* shearY = Find<TJvValidateEdit>("edtQuerkraftVzd");
    shearY->setText("1500");
    shearY->CommitText();
    shearY->OnExit(shearY);
    EXPECT_DOUBLE_EQ(position->Bracket().VzuE(), 1500);
    // The other shear component must stay 0, which shows that the two edits are not swapped.
    EXPECT_DOUBLE_EQ(position->Bracket().VyuE(), 0);
    EXPECT_EQ(Find<QLabel>("lblQuerkraftVyd")->text(), "Shear force X");
    auto* shearX = Find<TJvValidateEdit>("edtQuerkraftVyd");
    shearX->setText("700");
    shearX->CommitText();
    shearX->OnExit(shearX);
    EXPECT_DOUBLE_EQ(position->Bracket().VyuE(), 700);
    // The bending edit captioned "Bending moment X" holds the bracket's moment about y.
    EXPECT_EQ(Find<QLabel>("lblBiegemomentY")->text(), "Bending moment X");
    auto* bendingX = Find<TJvValidateEdit>("edtBiegemomentY");
    bendingX->setText("2500");
    bendingX->CommitText();
    bendingX->OnExit(bendingX);
    EXPECT_DOUBLE_EQ(position->Bracket().MyuE(), 2500);
}

TEST_F(SeismicPanelTest, ImperialForcesHaveNoDecimalsAndAWideRange) {
    position->Geometry().SetChannelPosition(cpGeneralBracket);
    Loads().SetLoadType(ltBracket);
    Open<TfrmEingabeSeismic>();
    auto* normal = Find<TJvValidateEdit>("edtNormalkraft");
    EXPECT_EQ(normal->DecimalPlaces(), 0);
    EXPECT_EQ(normal->DisplaySuffix(), " lbs");
    EXPECT_DOUBLE_EQ(normal->MinValue(), -100000);
    EXPECT_DOUBLE_EQ(normal->MaxValue(), 100000);
    EXPECT_EQ(Find<TJvValidateEdit>("edtBiegemomentZ")->DisplaySuffix(), " lb-in");
    // The entry lies above the limit, so the bracket receives 100000 and not the typed number.
    normal->setText("250000");
    normal->CommitText();
    normal->OnExit(normal);
    EXPECT_DOUBLE_EQ(position->Bracket().NuE(), 100000);
}

TEST_F(SeismicPanelTest, MetricForcesHaveTwoDecimals) {
    // The mode is set before the panel is opened, so that the edits take their decimals, limits
    // and suffixes from it.
    SetMode(pmUSA_metric);
    position->Geometry().SetChannelPosition(cpTopOfSlabBracket);
    Loads().SetLoadType(ltBracket);
    Open<TfrmEingabeSeismic>();
    auto* normal = Find<TJvValidateEdit>("edtNormalkraft");
    EXPECT_EQ(normal->DecimalPlaces(), 2);
    EXPECT_EQ(normal->DisplaySuffix(), " kN");
    EXPECT_DOUBLE_EQ(normal->MaxValue(), 1000);
    // A top of slab bracket keeps the torsion row closed, yet its edit still has the format of the
    // mode.
    EXPECT_EQ(Find<TJvValidateEdit>("edtTorsionsmoment")->DisplaySuffix(), " kNm");
}

namespace {
// loads is the number of user-defined loads, and rowsHeight the height the grid must give its rows
// for that number.
struct LoadCountCase {
    const char* name;
    int loads;
    int rowsHeight;  // below the header
};
class SeismicLoadGridTest : public SeismicPanelTest, public testing::WithParamInterface<LoadCountCase> {};
}  // namespace

TEST_P(SeismicLoadGridTest, UserDefinedLoadsGetNumberedRowsAndAGridOfThreeOrSixRows) {
    Open<TfrmEingabeSeismic>();
    // The loads are added after the panel was opened, so the panel learns of them only through the
    // notification that follows.
    UserDefinedLoads(GetParam().loads);
    Told(6011);
    auto* model = Seismic()->LoadGridModel();
    ASSERT_EQ(model->rowCount(), GetParam().loads);
    for (int r = 0; r < GetParam().loads; ++r)
        EXPECT_EQ(model->index(r, 0).data().toString(), QString::number(r + 1));
    // Two or three loads get three rows, 3 x 21 + 4 = 67 pixels, and five loads get six rows, 6 x
    // 21 + 4 = 130.
    EXPECT_EQ(Seismic()->LoadGridHeight(), Seismic()->LoadGrid()->header()->height() + GetParam().rowsHeight);
    // After the rebuild the focus must be on the first cell, so no row of the previous arrangement
    // stays focused.
    EXPECT_EQ(Seismic()->LoadGrid()->FocusedRow(), 0);
    EXPECT_EQ(Seismic()->LoadGrid()->FocusedColumn(), 0);
}

// Three loads is the boundary case: they still fit into the lower grid.
INSTANTIATE_TEST_SUITE_P(Arrangements, SeismicLoadGridTest,
                         testing::Values(LoadCountCase{"FiveLoads_SixRowsHigh", 5, 6 * 21 + 4},
                                         LoadCountCase{"TwoLoads_ThreeRowsHigh", 2, 3 * 21 + 4},
                                         LoadCountCase{"ThreeLoads_ThreeRowsHigh", 3, 3 * 21 + 4}),
                         [](const testing::TestParamInfo<LoadCountCase>& info) { return info.param.name; });

TEST_F(SeismicPanelTest, TheGridShowsTheSeismicTensionAndShearColumnsOnly) {
    Loads().LoadList()->GetLoad(0)->SetNue(1234.4);
    Loads().LoadList()->GetLoad(0)->SetVuey(-56);
    Open<TfrmEingabeSeismic>();
    auto* grid = Seismic()->LoadGrid();
    auto* model = grid->model();
    // Columns 0, 1 and 3 are the number, the tension and the shear. The others stay in the model
    // but hidden, so model indices do not shift with what is shown.
    for (int c = 0; c < TSeismicLoadGridModel::kColumnCount; ++c)
        EXPECT_EQ(grid->isColumnHidden(c), !(c == 0 || c == 1 || c == 3)) << c;
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "NuE\n[lbs]");
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), "VyuE\n[lbs]");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(model->headerData(3, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    // An arrangement with a single load leaves the number blank, whereas user-defined loads are
    // counted from 1. The tension of 1234.4 is shown without decimals as 1234, since imperial
    // forces have none.
    EXPECT_EQ(model->index(0, 0).data().toString(), "");
    EXPECT_EQ(model->index(0, 1).data().toString(), "1234");
    EXPECT_EQ(model->index(0, 3).data().toString(), "-56");
    // Two caption lines with 12 pixels to spare, never below 38.
    EXPECT_EQ(grid->header()->height(), std::max(38, 2 * grid->header()->fontMetrics().lineSpacing() + 12));
}

TEST_F(SeismicPanelTest, ACellEditWritesTheLoadsSeismicPart) {
    Open<TfrmEingabeSeismic>();
    // The bar is shown because the cell editor is a real widget that is opened and typed into
    // here.
    bar.show();
    auto* grid = Seismic()->LoadGrid();
    // Focusing the tension cell opens its editor straight away. Enter then commits the text, and
    // the value must arrive both in the load and in the model's display.
    grid->FocusCell(0, 1);
    auto* editor = qobject_cast<TJvValidateEdit*>(grid->ActiveEditor());
    ASSERT_NE(editor, nullptr);
    editor->setText("800");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(Loads().LoadList()->GetLoad(0)->Nue(), 800);
    EXPECT_EQ(Seismic()->LoadGridModel()->index(0, 1).data().toString(), "800");
}

// The open editor's focus-out can reach the delegate after the grid's own part was destroyed and
// must not commit through it: a grid destroyed with an editor open drops the edit.
TEST_F(SeismicPanelTest, DestroyingThePanelWithACellEditorOpenDropsTheEdit) {
    Open<TfrmEingabeSeismic>();
    bar.show();
    auto* grid = Seismic()->LoadGrid();
    grid->FocusCell(0, 1);
    // A QPointer turns null by itself when its widget is destroyed, so it can be checked after the
    // panel is gone. A plain pointer would dangle.
    QPointer<QWidget> editor = grid->ActiveEditor();
    ASSERT_NE(qobject_cast<TJvValidateEdit*>(editor.data()), nullptr);
    // The editor gets the focus and an uncommitted text, so that destroying the panel has an edit
    // it could wrongly write.
    editor->setFocus();
    qobject_cast<TJvValidateEdit*>(editor.data())->setText("800");
    // The load and the count of changes are noted before the panel goes, since both must come
    // through its destruction untouched.
    const double before = Loads().LoadList()->GetLoad(0)->Nue();
    const int changes = changeEvents;
    panel->FreeEditoren();
    panel.reset();
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(Loads().LoadList()->GetLoad(0)->Nue(), before);
    EXPECT_EQ(changeEvents, changes);
}

// The input is locked while design loads and dynamic loading are both set. Taking away the design
// loads alone is enough to unlock it, although the loading stays dynamic.
TEST_F(SeismicPanelTest, ShearAlongTheChannelIsEnteredOnlyWithoutFatigueDesignLoads) {
    Open<TfrmEingabeSeismic>();
    Loads().SetBemessungslasten(true);
    Loads().SetDynamischeBelastung(true);
    Told(6001);
    EXPECT_FALSE(Seismic()->VxdEnable());
    Loads().SetBemessungslasten(false);
    Told(6008);
    EXPECT_TRUE(Seismic()->VxdEnable());
}

TEST_F(SeismicPanelTest, TheOptionsCaptionsAndFormulasComeFromTheTexts) {
    Open<TfrmEingabeSeismic>();
    EXPECT_EQ(Find<TRadioButton>("rbSeismischeBemessungOptionB")->text(),
              "Ductile yield mechanism (D.3.3.4.3 b and D.3.3.5.3 a)");
    // The caption of option D is a formula in markup with a subscript, held by a formula editor,
    // so it is read through Formel and not as a label's text.
    EXPECT_EQ(Find<TFormelEditor>("feSeismischeBemessungOptionD")->Formel(), "{Ω}_{0}");
    EXPECT_EQ(Find<TJvComboBox>("cbSeismicKategorie")->itemText(1), "Seismic category C, D, E + F");
}

// Writes pictures for viewing and asserts nothing itself. The loads are prepared before the panel
// opens, so no notification is needed.
TEST_F(SeismicPanelTest, Screenshots) {
    Loads().SetSeismicKategorieType(seikCDEF);
    Loads().SetSeismicType(seiOptionD);
    UserDefinedLoads(4);
    Open<TfrmEingabeSeismic>();
    WritePanelScreenshot(*panel, "seismic-us-imperial");
    // The first panel is taken down completely before the mode changes, editors first and then the
    // panel, so it does not have to follow a change of units and load type.
    panel->FreeEditoren();
    panel.reset();
    SetMode(pmEurope);
    position->Geometry().SetChannelPosition(cpGeneralBracket);
    Loads().SetLoadType(ltBracket);
    Open<TfrmEingabeSeismic>();
    WritePanelScreenshot(*panel, "seismic-europe-general-bracket");
}

TEST(ReinforcementAndSeismicKinds, StartUpRegistersTheRealPanels) {
    // The panels have to be registered before MakeInputPanel can be expected to build the real
    // classes.
    RegisterStandardInputPanels();
    const std::pair<TInputPanelKind, const char*> kinds[] = {
        {TInputPanelKind::BewehrungFlaeche, "TfrmEingabeBewehrungFlaeche"},
        {TInputPanelKind::BewehrungZug, "TfrmEingabeBewehrungZug"},
        {TInputPanelKind::BewehrungQuer, "TfrmEingabeBewehrungQuer"},
        {TInputPanelKind::BewehrungQuerUS, "TfrmEingabeBewehrungQuerUS"},
        {TInputPanelKind::Seismic, "TfrmEingabeSeismic"},
    };
    for (const auto& [kind, className] : kinds) {
        std::unique_ptr<TfrmCustomEingabe> made(MakeInputPanel(kind));
        // The class name comes from Qt's meta object, so each panel class must carry its own
        // Q_OBJECT macro; without it the name of a base class would be reported.
        EXPECT_STREQ(made->metaObject()->className(), className);
        // Checks the way back as well: the finished panel must be recognised as the kind it was
        // requested by.
        EXPECT_EQ(PanelKindOf(made.get()), kind);
    }
}

}  // namespace eingabe_seismic_test
