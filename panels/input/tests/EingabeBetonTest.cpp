// The concrete panel: grade lists per mode, density, edges, chamfer and the drawing's clicks.
#include <QApplication>
#include <QImage>

#include "ChannelConcretePanelTestSupport.h"
#include "ConstructionSortOrders.h"
#include "ControlTag.h"
#include "EingabeBeton.h"
#include "PictureResources.h"
#include "ScreenTips.h"

namespace eingabe_beton_test {

using namespace channel_concrete_test;

namespace {

// Drives the real concrete panel, embedded in a bar, and checks the position's material and
// geometry, the controls and the recorded reactions. A click or a left edit is written straight to
// the project, whose notice runs the fixture's OnChange; that applies the design rules, tells the
// panel and fills items_ and actions_. Highlights take another path: the panel calls the recording
// drawing, and its calls end up in grafik_. Values set directly on the position need
// UpdateEditoren before the tests look at the controls.
class BetonPanel : public PanelFixture {
  protected:
    // SetMode also stores a grade, C30/37 in Europe and 4000 psi in the US modes, so a grade set
    // before Make is overwritten. Tests that need another grade when the panel is built call
    // SetMode and Embed themselves.
    TfrmEingabeBeton* Make(TProductMode mode = pmEurope) {
        SetMode(mode);
        return Embed<TfrmEingabeBeton>(false);
    }
    // Gives the height of a grid row, where 0 means that the row is hidden and the tests expect 24
    // for a shown one.
    int Row(TfrmEingabeBeton* p, int row) { return int(p->gpBeton->Row(row).Value); }
    TMaterial& Material() { return position_->Material(); }
    TGeometry& Geometry() { return position_->Geometry(); }
};

// GoogleTest allows only letters, digits and underscores in the name of a parameterised test, so
// "Europe normal, option off" becomes "Europe_normal__option_off". Two case names that differ only
// in punctuation would collide.
std::string Named(std::string n) {
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    // The cast keeps isalnum defined for characters that are negative as a plain char.
    return n;
}

TEST_F(BetonPanel, LightweightInEuropeSetsLC1213ShowsDensityAndBack) {
    auto* p = Make();
    Material().SetBetonguete(bgC30_37);
    p->UpdateEditoren();
    EXPECT_EQ(Row(p, TfrmEingabeBeton::rowBetonRohdichte), 0);
    // Taken while the density row is hidden, so the bar has to grow by exactly that row's 24 when
    // lightweight concrete is chosen.
    const int before = bar_->ClientHeight();

    p->rbLeichtbeton->click();
    EXPECT_EQ(Material().Betonguete(), bgLC12_13);
    EXPECT_EQ(p->cbBetonguete->count(), 13);
    EXPECT_EQ(p->cbBetonguete->currentText(), "LC12/13");
    EXPECT_EQ(Row(p, TfrmEingabeBeton::rowBetonRohdichte), 24);
    EXPECT_EQ(bar_->ClientHeight(), before + 24);

    p->rbNormalbeton->click();
    EXPECT_EQ(Material().Betonguete(), bgC30_37);
    EXPECT_EQ(p->cbBetonguete->currentText(), "C30/37");
    EXPECT_EQ(Row(p, TfrmEingabeBeton::rowBetonRohdichte), 0);
}

// The position starts with 4000 psi, yet going to lightweight and back ends at 2500 psi: each
// switch takes the first grade of its list and does not return to the earlier one.
TEST_F(BetonPanel, UsModesSwitchToPsiGradesAndHideEuropeanRows) {
    auto* p = Make(pmUSA_imperial);
    EXPECT_EQ(p->rbLeichtbeton->text().toStdString(), Res(1682));
    EXPECT_EQ(Row(p, TfrmEingabeBeton::rowUseGammaCRed), 0);
    p->rbLeichtbeton->click();
    EXPECT_EQ(Material().Betonguete(), bgLPsi2500);
    EXPECT_EQ(Row(p, TfrmEingabeBeton::rowBetonRohdichte), 0);  // density is European only
    p->rbNormalbeton->click();
    EXPECT_EQ(Material().Betonguete(), bgPsi2500);
    EXPECT_FALSE(ShowHint(p->cbBetonguete));  // the cube-strength tip is European only
}

// One expected grade list. The grade is stored before the panel is built, because a stored cube
// grade can lengthen the list even with the option off.
struct GradeListCase {
    const char* name;
    TProductMode mode;
    TBetonGuete grade;
    bool cubeOption;
    int count;
    const char* first;
    const char* last;  // empty: a text of the language module
    TBetonGuete lastGrade;
};

class GradeList : public BetonPanel, public testing::WithParamInterface<GradeListCase> {};

// The option, the mode and the grade are set in this order before embedding; the grade must follow
// SetMode, which would otherwise replace it.
TEST_P(GradeList, ListFollowsModeConcreteAndOption) {
    const GradeListCase& c = GetParam();
    SetOption("Betonsorten", c.cubeOption);
    SetMode(c.mode);
    Material().SetBetonguete(c.grade);
    auto* p = Embed<TfrmEingabeBeton>(false);
    ASSERT_EQ(p->cbBetonguete->count(), c.count);
    EXPECT_EQ(p->cbBetonguete->itemText(0).toStdString(), c.first);
    // The item data holds the grade's enum value, so the last entry is checked even where its text
    // comes from the language module.
    EXPECT_EQ(p->cbBetonguete->itemData(c.count - 1).toInt(), int(c.lastGrade));
    if (*c.last) {
        EXPECT_EQ(p->cbBetonguete->itemText(c.count - 1).toStdString(), c.last);
    }
    EXPECT_EQ(p->cbBetonguete->currentData().toInt(), int(c.grade));
}

// The European normal list shows how the count comes about: 14 grades up to C90/105 with the
// option off, 15 when the stored grade is Cube 35, which then stands last, and 16 with the option
// on, ending in Cube 40.
INSTANTIATE_TEST_SUITE_P(BetonPanel, GradeList,
                         testing::Values(GradeListCase{"Europe normal, option off", pmEurope, bgC30_37, false,
                                                       14, "C12/15", "C90/105", bgC90_105},
                                         GradeListCase{"Europe normal, grade Cube 35", pmEurope, bgCube35,
                                                       false, 15, "C12/15", "", bgCube35},
                                         GradeListCase{"Europe normal, option on", pmEurope, bgC30_37, true,
                                                       16, "C12/15", "", bgCube40},
                                         GradeListCase{"Europe lightweight", pmEurope, bgLC20_22, false, 13,
                                                       "LC12/13", "LC80/88", bgLC80_88},
                                         GradeListCase{"US imperial normal", pmUSA_imperial, bgPsi4000, false,
                                                       13, "2500 psi", "8500 psi", bgPsi8500},
                                         GradeListCase{"US metric lightweight", pmUSA_metric, bgLPsi3000,
                                                       false, 13, "2500 psi", "8500 psi", bgLPsi8500}),
                         [](const auto& info) { return Named(info.param.name); });

// A stored density outside the usual steps is sorted into the list, here 1650 between 1600 and
// 1800. A typed 2400 is cut to the upper limit of 2000, and text that is no number brings the
// stored value back without a write.
TEST_F(BetonPanel, DensityListHoldsTheStoredValueAndTypedValuesAreClamped) {
    SetMode(pmEurope);
    Material().SetBetonguete(bgLC20_22);
    Material().SetRohdichte(1650);
    auto* p = Embed<TfrmEingabeBeton>(false);
    EXPECT_EQ(Items(p->cbBetonRohdichte),
              (std::vector<std::string>{"1000 kg/m³", "1200 kg/m³", "1400 kg/m³", "1600 kg/m³", "1650 kg/m³",
                                        "1800 kg/m³", "2000 kg/m³"}));
    EXPECT_EQ(p->cbBetonRohdichte->currentText(), "1650 kg/m³");

    p->cbBetonRohdichte->setEditText("2400");
    // Calling OnExit directly plays the part of the focus leaving the box, so the test needs no
    // active window.
    p->cbBetonRohdichte->OnExit(p->cbBetonRohdichte);
    EXPECT_EQ(Material().Rohdichte(), 2000);
    EXPECT_EQ(p->cbBetonRohdichte->currentText(), "2000 kg/m³");

    Material().SetRohdichte(1650);
    p->UpdateEditoren();
    // Clears the mark left by the earlier write, so that Changed() below speaks only for the
    // unreadable text.
    project_.SetChanged(false);
    p->cbBetonRohdichte->setEditText("light");
    p->cbBetonRohdichte->OnExit(p->cbBetonRohdichte);
    EXPECT_EQ(Material().Rohdichte(), 1650);
    EXPECT_EQ(p->cbBetonRohdichte->currentText(), "1650 kg/m³");
    EXPECT_FALSE(project_.Changed());
}

TEST_F(BetonPanel, UncheckingAnEdgeDisablesItsEditAndRedrawsTheConcrete) {
    Geometry().SetHasC2_1(true);
    auto* p = Make();
    Geometry().SetHasC2_1(true);
    p->UpdateEditoren();
    EXPECT_TRUE(p->edtRandabstandc21->isEnabled());
    // Drops what earlier changes recorded, leaving only the actions of the click. They come from
    // GrafikFollowUpOf in OnChange, so the check covers the item the panel reports together with
    // the drawing's table.
    actions_.clear();
    p->chkRandabstandc21->click();
    EXPECT_FALSE(Geometry().HasC2_1());
    EXPECT_FALSE(p->edtRandabstandc21->isEnabled());
    EXPECT_EQ(actions_, (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomBeton}));
}

// A click on an edge in the drawing has to open the bar, toggle the edge and move the focus to its
// check box, while a click on the thickness dimension moves the focus to its edit. An unknown code
// leaves the focus where it was.
TEST_F(BetonPanel, ClickOnAnEdgeInTheDrawingTogglesItAndFocusesTheBox) {
    auto* p = Make();
    window_->show();
    // The focus checks below need an active window, since Qt reports no focus widget without one.
    window_->activateWindow();
    // Starts collapsed so that the test can see the click open the bar.
    bar_->SetCollapsed(true);
    QApplication::processEvents();
    ASSERT_FALSE(Geometry().HasC1_2());
    p->ConstructionClicked(soBetonkanteC12);
    QApplication::processEvents();
    EXPECT_FALSE(bar_->Collapsed());
    EXPECT_TRUE(Geometry().HasC1_2());
    EXPECT_TRUE(p->chkRandabstandc12->isChecked());
    EXPECT_TRUE(p->edtRandabstandc12->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), p->chkRandabstandc12);

    p->ConstructionClicked(soMassBetondicke);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), p->edtBetonDicke);
    p->ConstructionClicked(99);  // no construction's code
    EXPECT_EQ(QApplication::focusWidget(), p->edtBetonDicke);
}

// Expected format of one edit, found by its control tag. Limits are in the mode's own unit, and
// equal min and max would mean an edit without an upper limit.
struct EdgeFormatCase {
    const char* name;
    TProductMode mode;
    int tag;
    bool integer;
    double min, max;
    const char* suffix;
    const char* formula;
};

class EdgeFormat : public BetonPanel, public testing::WithParamInterface<EdgeFormatCase> {};

TEST_P(EdgeFormat, EditAndFormulaFollowTheUnitSystem) {
    const EdgeFormatCase& c = GetParam();
    auto* p = Make(c.mode);
    TJvValidateEdit* edits[] = {p->edtRandabstandc11, p->edtRandabstandc12, p->edtRandabstandc21,
                                p->edtRandabstandc22, p->edtBetonDicke,     p->edtBetonDeckung,
                                p->edtBetonFase};
    TFormelEditor* formulas[] = {p->feRandabstandc11, p->feRandabstandc12, p->feRandabstandc21,
                                 p->feRandabstandc22, p->feBetonDicke,     p->feBetonDeckung,
                                 p->feBetonFase};
    // Tags 2006 to 2012 run in the order of both arrays, so 2009 gives index 3, the edit and
    // formula of c22. A case with a tag outside this range would read past the arrays, and
    // reordering one array alone would pair an edit with the wrong formula.
    const int i = c.tag - 2006;
    TJvValidateEdit* edit = edits[i];
    EXPECT_EQ(Tag(edit), c.tag);
    EXPECT_EQ(edit->DisplayFormat() == TJvValidateEditDisplayFormat::dfInteger, c.integer);
    if (!c.integer) {
        EXPECT_EQ(edit->DecimalPlaces(), 3);
    }
    EXPECT_DOUBLE_EQ(edit->MinValue(), c.min);
    EXPECT_DOUBLE_EQ(edit->MaxValue(), c.max);
    EXPECT_TRUE(edit->HasMinValue());
    EXPECT_EQ(edit->HasMaxValue(), c.min != c.max);
    EXPECT_EQ(edit->DisplaySuffix().toStdString(), c.suffix);
    EXPECT_EQ(formulas[i]->Formel().toStdString(), c.formula);
}

// The edge limits correspond at 25 mm to the inch: 40 mm goes with 1.6 in, 15 mm with 0.6 in and
// 2000 mm with 80 in. The chamfer does not follow this, with 20 mm against 1 in. US metric shares
// the whole millimetres of Europe but the formulas of US imperial.
INSTANTIATE_TEST_SUITE_P(
    BetonPanel, EdgeFormat,
    testing::Values(
        EdgeFormatCase{"c11 Europe", pmEurope, 2006, true, 40, 2000, " mm", "{c}_{11}"},
        EdgeFormatCase{"c12 US imperial", pmUSA_imperial, 2007, false, 1.6, 80, " in", "{c}_{a1,2}"},
        EdgeFormatCase{"c21 US imperial", pmUSA_imperial, 2008, false, 0.6, 80, " in", "{c}_{a2,1}"},
        EdgeFormatCase{"c21 US metric", pmUSA_metric, 2008, true, 15, 2000, " mm", "{c}_{a2,1}"},
        EdgeFormatCase{"c22 Europe", pmEurope, 2009, true, 15, 2000, " mm", "{{c}_{22}}-{x}"},
        EdgeFormatCase{"thickness US imperial", pmUSA_imperial, 2010, false, 0.1, 40, " in", "{d}_{ }"},
        EdgeFormatCase{"cover Europe", pmEurope, 2011, true, 20, 1000, " mm", "{c}_{ }"},
        EdgeFormatCase{"chamfer US imperial", pmUSA_imperial, 2012, false, 0, 1, " in", "{c}_{b}"},
        EdgeFormatCase{"chamfer US metric", pmUSA_metric, 2012, true, 0, 20, " mm", "{c}_{b}"}),
    [](const auto& info) { return Named(info.param.name); });

struct ChamferCase {
    const char* name;
    TChannelPosition position;
    bool shown;
};

class ChamferRow : public BetonPanel, public testing::WithParamInterface<ChamferCase> {};

// The row follows the channel position: 24 high for the two bracket positions that have a chamfer,
// 0 for the wall, the slab underside and the front face.
TEST_P(ChamferRow, ShownOnlyUnderTopOfSlabAndGeneralBracket) {
    Geometry().SetChannelPosition(GetParam().position);
    auto* p = Make();
    Geometry().SetChannelPosition(GetParam().position);
    p->UpdateEditoren();
    EXPECT_EQ(Row(p, TfrmEingabeBeton::rowBetonFase), GetParam().shown ? 24 : 0);
}

INSTANTIATE_TEST_SUITE_P(BetonPanel, ChamferRow,
                         testing::Values(ChamferCase{"wall", cpWand, false},
                                         ChamferCase{"slab underside", cpDecke, false},
                                         ChamferCase{"top of slab bracket", cpTopOfSlabBracket, true},
                                         ChamferCase{"front face bracket", cpFrontFaceBracket, false},
                                         ChamferCase{"general bracket", cpGeneralBracket, true}),
                         [](const auto& info) { return Named(info.param.name); });

// The Leave event is sent by hand, and the test calls the timer's handler itself instead of
// waiting out the 1000 ms. The handler must both stop the timer and remove the highlight, or the
// edge would stay marked.
TEST_F(BetonPanel, LeavingAnEdgeBoxHighlightsTheEdgeForASecond) {
    auto* p = Make();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(p->chkRandabstandc11, &leave);
    EXPECT_EQ(grafik_.calls, (std::vector<std::string>{"Edge 0"}));
    EXPECT_TRUE(p->Editoren()->Timer()->isActive());
    EXPECT_EQ(p->Editoren()->Timer()->interval(), 1000);
    p->Editoren()->HighlightTimerElapsed(nullptr);
    EXPECT_FALSE(p->Editoren()->Timer()->isActive());
    EXPECT_EQ(grafik_.calls.back(), "UnHighlight");
}

// The expected calls follow the order of the edits. The concrete cover has no part of its own in
// the drawing, so entering its edit removes the previous highlight.
TEST_F(BetonPanel, EnteringEditsHighlightsTheirPart) {
    auto* p = Make();
    for (TJvValidateEdit* e : {p->edtRandabstandc22, p->edtBetonDicke, p->edtBetonDeckung, p->edtBetonFase})
        e->OnEnter(e);
    EXPECT_EQ(grafik_.calls,
              (std::vector<std::string>{HighlightCall(soMassC22), HighlightCall(soMassBetondicke),
                                        "UnHighlight", HighlightCall(soFase)}));
}

TEST_F(BetonPanel, CrackedChoiceAndPrecastFactorAreWritten) {
    auto* p = Make();
    EXPECT_EQ(Items(p->cbVerankerungsgrund), (std::vector<std::string>{Res(1090), Res(1091)}));
    EXPECT_EQ(p->cbVerankerungsgrund->currentIndex(), 0);
    p->cbVerankerungsgrund->setCurrentIndex(1);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it.
    emit p->cbVerankerungsgrund->activated(1);
    EXPECT_FALSE(Material().Gerissen());
    p->chkUseGammaCRed->click();
    EXPECT_TRUE(Material().UseGammaCRed());
    // OnChange records one item for each change, so this also shows that neither edit is reported
    // twice and that the design rules add no following change.
    EXPECT_EQ(items_, (std::vector<int>{5006, 5007}));
}

TEST_F(BetonPanel, EditedThicknessIsWrittenOnceAndUnchangedExitWritesNothing) {
    auto* p = Make(pmUSA_imperial);
    // Forgets changes made while the fixture and the panel were set up, so that leaving untouched
    // edits can be seen to write nothing.
    project_.SetChanged(false);
    for (TJvValidateEdit* e : {p->edtBetonDicke, p->edtBetonDeckung, p->edtRandabstandc11, p->edtBetonFase})
        e->OnExit(e);
    EXPECT_FALSE(project_.Changed());
    p->edtBetonDicke->setText("12.5 in");
    p->edtBetonDicke->CommitText();
    p->edtBetonDicke->OnExit(p->edtBetonDicke);
    EXPECT_DOUBLE_EQ(Geometry().Betondicke(), 12.5);
    // The list is not cleared beforehand, and OnChange appends for each change. A single uaUpdate
    // therefore means one write, with no action from building the panel or from the untouched
    // exits.
    EXPECT_EQ(actions_, (std::vector<TGrafikUpdateAction>{uaUpdate}));
}

TEST_F(BetonPanel, EdgeTipsCarryTheModesPicture) {
    auto* p = Make();
    // The index runs c11, c12, c21, c22, and each edge has two tips, one for its check box and one
    // for its edit.
    for (int i = 0; i < 4; ++i) {
        for (TScreenTipsPopup* tip : {p->stpRandabstandCheck[i], p->stpRandabstandEdit[i]}) {
            EXPECT_EQ(tip->Header.toStdString(), Res(1036));
            EXPECT_TRUE(tip->Description.isEmpty());
            EXPECT_EQ(tip->Picture.size(), QSize(125, 117));
            EXPECT_EQ(tip->Manager(), p->stmMain());
            EXPECT_FALSE(tip->Visible);
        }
    }
    EXPECT_EQ(p->stpRandabstandCheck[0]->Associate(), p->chkRandabstandc11);
    EXPECT_EQ(p->stpRandabstandEdit[3]->Associate(), p->edtRandabstandc22);
    QPixmap european;
    LoadPngResource("IMAGE_RANDABSTAND", european);
    EXPECT_EQ(p->stpRandabstandCheck[0]->Picture.toImage(), european.toImage());

    // Embed makes the new panel the one that OnChange notifies; the European panel stays in the
    // bar but hears of no further change.
    auto* us = Make(pmUSA_metric);
    QPixmap american;
    LoadPngResource("IMAGE_RANDABSTAND_US", american);
    // Compared as images because QPixmap has no comparison by content.
    EXPECT_EQ(us->stpRandabstandEdit[3]->Picture.toImage(), american.toImage());
}

TEST_F(BetonPanel, TipsHaveTheirHeadersLinesAndPictures) {
    auto* p = Make();
    // Inside this test the name hides the fixture's Row function. Header and lines are text
    // numbers, resolved through Res, and an empty picture size means a tip without a picture.
    struct Row {
        TScreenTipsPopup* tip;
        QWidget* associate;
        int header;
        std::vector<int> lines;
        QSize picture;
    };
    const Row rows[] = {
        {p->stpBetonguete, p->cbBetonguete, 1088, {1613}, {}},
        {p->stpUseGammaCRed, p->chkUseGammaCRed, 1765, {1766}, {}},
        {p->stpVerankerungsgrund1, p->cbVerankerungsgrund, 1089, {1445}, {180, 80}},
        {p->stpVerankerungsgrund2, p->lblVerankerungsgrund, 1089, {1445}, {180, 80}},
        {p->stpBetonfase, p->lblBetonFase, 1468, {1615}, {160, 110}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tip->objectName().toStdString());
        EXPECT_EQ(r.tip->Associate(), r.associate);
        EXPECT_EQ(r.tip->Header.toStdString(), Res(r.header));
        // Must stop the test on a mismatch, since the loop below indexes Description by the
        // expected number of lines.
        ASSERT_EQ(r.tip->Description.size(), qsizetype(r.lines.size()));
        for (size_t i = 0; i < r.lines.size(); ++i)
            EXPECT_EQ(r.tip->Description[qsizetype(i)].toStdString(), Res(r.lines[i]));
        // A default QSize is -1 by -1 while a null pixmap reports 0 by 0, so the empty case has to
        // be translated before comparing.
        EXPECT_EQ(r.tip->Picture.size(), r.picture.isEmpty() ? QSize(0, 0) : r.picture);
        EXPECT_TRUE(ShowHint(r.associate));
        EXPECT_FALSE(r.tip->Visible);
    }
}

TEST_F(BetonPanel, ScreenTipsOffSwitchEveryAssociatesHintOff) {
    // Written before the panel is built, so that the panel starts with the tips switched off.
    SetOption("Screentips", false);
    auto* p = Make();
    for (QWidget* w : std::initializer_list<QWidget*>{
             p->cbBetonguete, p->chkUseGammaCRed, p->cbVerankerungsgrund, p->lblVerankerungsgrund,
             p->lblBetonFase, p->chkRandabstandc11, p->edtRandabstandc22})
        EXPECT_FALSE(ShowHint(w)) << w->objectName().toStdString();
    // The tip stays filled; only its showing follows the option.
    EXPECT_EQ(p->stpBetonfase->Header.toStdString(), Res(1468));
}

}  // namespace

}  // namespace eingabe_beton_test
