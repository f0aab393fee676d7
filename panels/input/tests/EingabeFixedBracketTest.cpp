// The top-of-slab and front-face bracket panels: starting values, bolts as spacing and count, the
// reactions to changes, the rows shown and the drawing clicks.
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>

#include "Bracket.h"
#include "BracketPanelTestSupport.h"
#include "ControlTag.h"
#include "EditControls.h"
#include "EingabeFrontFaceBracket.h"
#include "EingabeTopOfSlabBracket.h"
#include "FormelEditor.h"
#include "GridPanel.h"
#include "ParameterBracket.h"

namespace eingabe_fixed_bracket_test {

namespace {

// Returns the positions in list order without sorting, so a comparison with the result checks the
// order of the bolts as well as their values. The comparison of the vectors is exact, with no
// tolerance.
std::vector<double> BoltXs(const TPosition* position) {
    std::vector<double> xs;
    const TBracketScrewPositionList* list = position->Bracket().BracketScrewPositions();
    for (int i = 0; i < list->Count(); ++i) xs.push_back(list->Items(i)->x());
    return xs;
}

// ---- starting values ----------------------------------------------------------------------------

struct FixedStartCase {
    // Lengths are in the unit of the mode. The imperial entries are round values of their own
    // rather than conversions: the width is 8 in against 200 mm, while 8 in would be 203.2 mm. The
    // doubles are filled in by position, so two swapped entries still compile; keep the order of
    // the declaration when adding a case.
    const char* name;
    TInputPanelKind kind;
    TProductMode mode;
    double b, d, h, ue, a, x1, y1, z1, startX, bp, cp, bolt1, bolt2, c11, c12;
    bool hasC12;
};

class FixedBracketStart : public testing::TestWithParam<FixedStartCase> {};

TEST_P(FixedBracketStart, NewBracketHasTheTableValuesOfItsShapeAndMode) {
    const FixedStartCase& c = GetParam();
    BracketPanelHost host(c.kind, c.mode);
    const TBracket& b = host.position->Bracket();
    EXPECT_DOUBLE_EQ(b.b(), c.b);
    EXPECT_DOUBLE_EQ(b.d(), c.d);
    EXPECT_DOUBLE_EQ(b.h(), c.h);
    EXPECT_DOUBLE_EQ(b.Ue(), c.ue);
    // A negative entry means that the value is not checked for this shape. The other fields have
    // no such marker and are compared as they stand.
    if (c.a >= 0) {
        EXPECT_DOUBLE_EQ(b.a(), c.a);
    }
    EXPECT_DOUBLE_EQ(b.x1(), c.x1);
    EXPECT_DOUBLE_EQ(b.y1(), c.y1);
    EXPECT_DOUBLE_EQ(b.z1(), c.z1);
    EXPECT_DOUBLE_EQ(b.startX(), c.startX);
    EXPECT_DOUBLE_EQ(b.bp(), c.bp);
    EXPECT_DOUBLE_EQ(b.cp(), c.cp);
    EXPECT_DOUBLE_EQ(b.hp(), 0);
    // The two bolts sit symmetrically on the width: 50 and 150 on 200 for the top-of-slab bracket,
    // 25 and 175 for the front-face one. Their difference, 100 or 150, is what the spacing edit
    // shows.
    EXPECT_EQ(BoltXs(host.position), (std::vector<double>{c.bolt1, c.bolt2}));
    const TGeometry& g = host.position->Geometry();
    EXPECT_TRUE(g.HasC1_1());
    EXPECT_EQ(g.HasC1_2(), c.hasC12);
    EXPECT_DOUBLE_EQ(g.C1_1Schiene(), c.c11);
    // Compared even when HasC1_2 is false: the top-of-slab cases keep a stored value, such as 500,
    // behind the switched-off flag.
    EXPECT_DOUBLE_EQ(g.C1_2Schiene(), c.c12);
    // The category depends on the mode alone, not on the shape. US metric shares its lengths with
    // Europe but still starts with seikAB.
    EXPECT_EQ(host.position->Loads().SeismicKategorieType(), c.mode == pmEurope ? seikNone : seikAB);
    EXPECT_TRUE(host.position->Loads().Bemessungslasten());
}

constexpr auto kTopOfSlab = TInputPanelKind::TopOfSlabBracket;
constexpr auto kFrontFace = TInputPanelKind::FrontFaceBracket;

// "a" -1: the top-of-slab bracket leaves the lip distance as it was.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FixedBracketStart,
    testing::Values(FixedStartCase{"TopOfSlabEurope", kTopOfSlab, pmEurope, 200, 175, 40, 35, -1, 100, 87.5, 30, 50,
                                   20, 10, 50, 150, 100, 500, false},
                    FixedStartCase{"TopOfSlabUsImperial", kTopOfSlab, pmUSA_imperial, 8, 7, 2, 2, -1, 4, 3.5, 1.5, 2,
                                   1, 0.5, 2, 6, 4, 20, false},
                    FixedStartCase{"TopOfSlabUsMetric", kTopOfSlab, pmUSA_metric, 200, 175, 40, 35, -1, 100, 87.5, 30,
                                   50, 20, 10, 50, 150, 100, 500, false},
                    FixedStartCase{"FrontFaceEurope", kFrontFace, pmEurope, 200, 130, 70, 50, 65, 100, 80, 50, 50, 0,
                                   0, 25, 175, 100, 100, true},
                    FixedStartCase{"FrontFaceUsImperial", kFrontFace, pmUSA_imperial, 8, 5, 3, 2, 3, 4, 3, 2, 2, 0, 0,
                                   1, 7, 4, 4, true},
                    FixedStartCase{"FrontFaceUsMetric", kFrontFace, pmUSA_metric, 200, 130, 70, 50, 65, 100, 80, 50,
                                   50, 0, 0, 25, 175, 100, 100, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TopOfSlabBracket, EditsShowTheProtrusionsAndTheBoltSpacing) {
    BracketPanelHost host(kTopOfSlab, pmEurope);
    auto* f = dynamic_cast<TfrmEingabeTopOfSlabBracket*>(host.panel);
    EXPECT_DOUBLE_EQ(f->edtUeberstandHinten->Value(), 35);
    // The two protrusions share the depth: 175 in total less 35 at the back leaves 140 at the
    // front. Changing one of the starting values in the table above means changing this number
    // too.
    EXPECT_DOUBLE_EQ(f->edtUeberstandVorn->Value(), 140);
    EXPECT_DOUBLE_EQ(f->edtSchraubenabstand->Value(), 100);
    EXPECT_DOUBLE_EQ(f->edtSchraubenanzahl->Value(), 2);
    EXPECT_DOUBLE_EQ(f->edtLastabstandUnten->Value(), 30);
}

TEST(FrontFaceBracket, EditsShowTheProtrusionsAndTheLipDistance) {
    BracketPanelHost host(kFrontFace, pmEurope);
    auto* f = dynamic_cast<TfrmEingabeFrontFaceBracket*>(host.panel);
    EXPECT_DOUBLE_EQ(f->edtUeberstandOben->Value(), 50);
    // As in the other panel the two protrusions add up to the depth, here 130 = 50 + 80, but they
    // are measured above and below.
    EXPECT_DOUBLE_EQ(f->edtUeberstandUnten->Value(), 80);
    EXPECT_DOUBLE_EQ(f->edtAbstandLaschen->Value(), 65);
    EXPECT_DOUBLE_EQ(f->edtSchraubenabstand->Value(), 150);
}

// ---- reactions to changes -----------------------------------------------------------------------

struct FixedReactionCase {
    // The tag is the number under which a control reports its change; redraw tells whether the
    // panel must answer it by drawing again.
    const char* name;
    TInputPanelKind kind;
    int tag;
    bool redraw;
};

class FixedBracketReaction : public testing::TestWithParam<FixedReactionCase> {};

TEST_P(FixedBracketReaction, RedrawsOnlyForDrawingTags) {
    const FixedReactionCase& c = GetParam();
    BracketPanelHost host(c.kind, pmEurope);
    // Only the tag is reported and no model value is altered, so the outcome shows how the panel
    // sorts tags, not what a new value does.
    host.Change(c.tag);
    EXPECT_EQ(host.Redrawn(), c.redraw);
    // Stricter than the check before it: a tag that does not redraw must leave no drawing action
    // of another sort either.
    if (!c.redraw) {
        EXPECT_TRUE(host.drawing.empty());
    }
}

// The same tag can count differently in the two panels: 6009 redraws the top-of-slab bracket but
// only shows or hides rows in the front-face one. Tags of inputs that a panel does not have, such
// as 7029 or 7004, must be ignored without a redraw.
INSTANTIATE_TEST_SUITE_P(
    Tags, FixedBracketReaction,
    testing::Values(FixedReactionCase{"TopOfSlabHeight", kTopOfSlab, 7006, true},
                    FixedReactionCase{"TopOfSlabBoltCount", kTopOfSlab, 7018, true},
                    FixedReactionCase{"TopOfSlabSlidingSwitch", kTopOfSlab, 6009, true},
                    FixedReactionCase{"TopOfSlabSeismicOption", kTopOfSlab, 6004, false},
                    FixedReactionCase{"TopOfSlabTorsionIsNotItsInput", kTopOfSlab, 7029, false},
                    FixedReactionCase{"TopOfSlabFireSwitch", kTopOfSlab, 6022, false},
                    FixedReactionCase{"FrontFaceBottomProtrusion", kFrontFace, 7011, true},
                    FixedReactionCase{"FrontFaceLipDistance", kFrontFace, 7014, true},
                    FixedReactionCase{"FrontFaceWidth", kFrontFace, 7009, true},
                    FixedReactionCase{"FrontFaceSlidingSwitchOnlyShowsRows", kFrontFace, 6009, false},
                    FixedReactionCase{"FrontFaceDesignLoadSwitch", kFrontFace, 6008, false},
                    FixedReactionCase{"FrontFaceLoadDistanceFromLeftIsNotItsInput", kFrontFace, 7004, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrontFaceBracket, SlidingToleranceSwitchShowsItsEditWithoutARedraw) {
    BracketPanelHost host(kFrontFace, pmEurope);
    auto* f = dynamic_cast<TfrmEingabeFrontFaceBracket*>(host.panel);
    // Qt reports a widget as visible only if its parents are shown too, so this check and the one
    // after the click depend on the host having the panel on screen. The value before the click
    // proves that the click made the difference.
    EXPECT_FALSE(f->edtVerschiebebereich->isVisible());
    f->chkVerschiebebereich->click();
    EXPECT_TRUE(host.position->Loads().Verschiebebereich());
    EXPECT_TRUE(f->edtVerschiebebereich->isVisible());
    EXPECT_TRUE(host.drawing.empty());
}

// The height is the one the plate gets when the strip is switched on, in the unit of the mode: 5
// mm or 0.25 in.
struct FixedStripCase {
    const char* name;
    TProductMode mode;
    double height;
};

class TopOfSlabPressureStrip : public testing::TestWithParam<FixedStripCase> {};

TEST_P(TopOfSlabPressureStrip, TickingTheBoxSetsThePlateHeightAndShowsThePlateRows) {
    BracketPanelHost host(kTopOfSlab, GetParam().mode);
    auto* f = dynamic_cast<TfrmEingabeTopOfSlabBracket*>(host.panel);
    // Rows 6 and 7 belong to the plate and are closed at first. A new bracket has a plate height
    // of 0, so the value expected after the click must come from the reaction to the box, not from
    // the starting values.
    EXPECT_EQ(f->gpBelastung->Row(6).Value, 0);
    f->chkDruckleiste->click();
    EXPECT_TRUE(host.position->Loads().Druckleiste());
    EXPECT_DOUBLE_EQ(host.position->Bracket().hp(), GetParam().height);
    EXPECT_EQ(f->gpBelastung->Row(6).Value, 24);
    EXPECT_EQ(f->gpBelastung->Row(7).Value, 24);
    EXPECT_TRUE(f->edtDruckleisteBreite->isVisible());
    EXPECT_TRUE(host.Redrawn());
}

INSTANTIATE_TEST_SUITE_P(Modes, TopOfSlabPressureStrip,
                         testing::Values(FixedStripCase{"Europe", pmEurope, 5},
                                         FixedStripCase{"USimperial", pmUSA_imperial, 0.25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TopOfSlabBracket, NarrowingBelowTheLoadDistanceStoresItAsTheWidth) {
    BracketPanelHost host(kTopOfSlab, pmEurope);
    auto* f = dynamic_cast<TfrmEingabeTopOfSlabBracket*>(host.panel);
    // The load point starts at 100, the middle of the 200 wide bracket. Moving it to 150 puts it
    // outside the new width of 120, so it has to be pulled back to the edge, 120. The refresh
    // after it brings the edits in line with the model.
    host.position->Bracket().Setx1(150);
    f->UpdateEditoren();
    // Moving the focus is what stores the entry: the text typed into the width edit is written
    // when the height edit takes the focus. For the bolts the spacing of 100 remains, and (120 -
    // 100) / 2 = 10 puts the first at 10 and the second at 110.
    f->edtBreite->setFocus();
    f->edtBreite->setText("120");
    f->edtHoehe->setFocus();
    const TBracket& b = host.position->Bracket();
    EXPECT_DOUBLE_EQ(b.b(), 120);
    EXPECT_DOUBLE_EQ(b.x1(), 120);
    EXPECT_DOUBLE_EQ(f->edtLastabstandLinks->Value(), 120);
    // The bolts keep their spacing, centred on the narrower bracket.
    EXPECT_EQ(BoltXs(host.position), (std::vector<double>{10, 110}));
    EXPECT_TRUE(host.Redrawn());
}

TEST(TopOfSlabBracket, TheBoltCountRebuildsTheBoltsWithTheSpacingInForce) {
    BracketPanelHost host(kTopOfSlab, pmEurope);
    auto* f = dynamic_cast<TfrmEingabeTopOfSlabBracket*>(host.panel);
    // The spacing has to be left before the count is entered, since the count rebuilds the bolts
    // with the spacing then in force. Three bolts at 50 span 100; centred on 200 they start at
    // (200 - 100) / 2 = 50, giving 50, 100 and 150.
    f->edtSchraubenabstand->setFocus();
    f->edtSchraubenabstand->setText("50");
    f->edtSchraubenanzahl->setFocus();
    f->edtSchraubenanzahl->setText("3");
    f->edtHoehe->setFocus();
    EXPECT_EQ(BoltXs(host.position), (std::vector<double>{50, 100, 150}));
    // One report per edit, in the order in which they were left. Passing on to the height edit
    // without typing there adds none.
    EXPECT_EQ(host.changes, (std::vector<int>{7017, 7018}));
}

// ---- rows and height ----------------------------------------------------------------------------

TEST(TopOfSlabBracket, DesignLoadsShowTheForceGridAndHideTheFactorRows) {
    BracketPanelHost host(kTopOfSlab, pmEurope);
    auto* f = dynamic_cast<TfrmEingabeTopOfSlabBracket*>(host.panel);
    EXPECT_TRUE(f->gpKraefte->isVisible());
    EXPECT_FALSE(f->gpKraefteErweitert->isVisible());
    for (int row : {3, 4, 5}) EXPECT_EQ(f->gpLasten->Row(row).Value, 0) << row;
    EXPECT_FALSE(f->chkBemessungslasten->isEnabled());
    // Bracket rows 6 x 24 (strip off), bolts 4 x 24, loads 3 x 24, forces 3 x 24; no fire.
    EXPECT_EQ(f->NeededHeight(), 144 + 96 + 72 + 72);
    EXPECT_FALSE(f->IsHeightLimited());
    // The bar around the panel must be just as high as its content: once its margins and 6 further
    // pixels are taken off, the needed height of 384 remains.
    EXPECT_EQ(host.bar->ClientHeight() - host.bar->contentsMargins().top() -
                  host.bar->contentsMargins().bottom() - 6,
              f->NeededHeight());
}

TEST(FrontFaceBracket, NeededHeightIsTheSumOfItsGrids) {
    BracketPanelHost host(kFrontFace, pmEurope);
    auto* f = dynamic_cast<TfrmEingabeFrontFaceBracket*>(host.panel);
    EXPECT_EQ(f->NeededHeight(), 144 + 96 + 72 + 72);
    // The feature is switched while the panel is open, so UpdateVisibilities has to run before the
    // height is read again. It opens one more row of 24, which takes the sum from 384 to 408.
    BracketPanelHost::SetFireFeature(true);
    f->UpdateVisibilities();
    EXPECT_EQ(f->NeededHeight(), 144 + 96 + 72 + 72 + 24);
}

// ---- texts and clicks ---------------------------------------------------------------------------

TEST(FixedBracketTexts, CaptionsAndFormulasByPanelAndMode) {
    BracketPanelHost top(kTopOfSlab, pmEurope);
    auto* t = dynamic_cast<TfrmEingabeTopOfSlabBracket*>(top.panel);
    EXPECT_EQ(t->lblH3->text(), "Bolts");
    EXPECT_EQ(t->lblLastabstandUnten->text(), "Load distance point from below");
    // The names of the controls and the axes on screen differ: the Vyd controls are shown as X and
    // the Vzd controls as Y. Go by the caption and formula, not the member name, when tracing a
    // force from the screen into the code.
    EXPECT_EQ(t->lblQuerkraftVyd->text(), "Shear force X");
    EXPECT_EQ(t->feQuerkraftVyd->Formel(), "{V}_{xd}");
    EXPECT_EQ(t->feQuerkraftVyd->FontColor(), QColor(0, 128, 0));
    EXPECT_EQ(t->feQuerkraftVzd->FontColor(), QColor(0, 0, 255));
    EXPECT_EQ(Tag(t->edtQuerkraftVyd), 7022);

    // The checks on the first panel are finished before a host with another mode is built, so none
    // of them depends on how an open panel takes a change of mode.
    BracketPanelHost front(kFrontFace, pmUSA_imperial);
    auto* f = dynamic_cast<TfrmEingabeFrontFaceBracket*>(front.panel);
    EXPECT_EQ(f->lblHoehe->text(), "protrusion");
    EXPECT_EQ(f->lblAbstandLaschen->text(), "Lip distance");
    EXPECT_EQ(f->feNormalkraft->Formel(), "{N}_{u}");
    EXPECT_EQ(f->feQuerkraftVzd->Formel(), "{V}_{yu}");
    EXPECT_EQ(Tag(f->edtUeberstandUnten), 7011);
}

// The sort order is the code that a clicked element of the drawing hands to the panel, and the
// edit is given by its object name.
struct ClickCase {
    const char* name;
    TInputPanelKind kind;
    int sortOrder;
    const char* edit;  // nullptr: nothing takes the focus
};

class FixedBracketClick : public testing::TestWithParam<ClickCase> {};

TEST_P(FixedBracketClick, FocusesTheEditOfTheConstruction) {
    const ClickCase& c = GetParam();
    BracketPanelHost host(c.kind, pmEurope);
    // Taken after the host is built, because opening the panel may already have placed the focus.
    // A code without an edit in this panel must leave it exactly there, whether that is a widget
    // or nothing.
    QWidget* before = QApplication::focusWidget();
    host.panel->ConstructionClicked(c.sortOrder);
    QWidget* focused = QApplication::focusWidget();
    if (c.edit) {
        // Stops the test here, since the next line would go through a null pointer if the click
        // had focused nothing.
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->objectName(), c.edit);
    } else {
        EXPECT_EQ(focused, before);
    }
}

// Codes are shared between the panels, but their edits are not: 114 leads to the back protrusion
// in one and the top protrusion in the other, and 124 has an edit only in the front-face panel.
INSTANTIATE_TEST_SUITE_P(SortOrders, FixedBracketClick,
                         testing::Values(ClickCase{"TopHeight", kTopOfSlab, 113, "edtHoehe"},
                                         ClickCase{"TopBack", kTopOfSlab, 114, "edtUeberstandHinten"},
                                         ClickCase{"TopLoadFromBelow", kTopOfSlab, 121, "edtLastabstandUnten"},
                                         ClickCase{"TopBoltSpacing", kTopOfSlab, 133, "edtSchraubenabstand"},
                                         ClickCase{"TopLipIsNotThere", kTopOfSlab, 124, nullptr},
                                         ClickCase{"FrontTop", kFrontFace, 114, "edtUeberstandOben"},
                                         ClickCase{"FrontLoadFromAbove", kFrontFace, 120, "edtLastabstandOben"},
                                         ClickCase{"FrontLip", kFrontFace, 124, "edtAbstandLaschen"},
                                         ClickCase{"FrontVy", kFrontFace, 127, "edtQuerkraftVyd"},
                                         ClickCase{"FrontHasNoStrip", kFrontFace, 131, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- screenshots --------------------------------------------------------------------------------

TEST(FixedBracketScreenshot, BothPanelsInEuropeAndUsImperial) {
    for (TInputPanelKind kind : {kTopOfSlab, kFrontFace}) {
        for (TProductMode mode : {pmEurope, pmUSA_imperial}) {
            BracketPanelHost host(kind, mode, 900);
            // The strip opens two more rows, so the picture shows the longer form of the panel.
            // The front-face panel has no such box, hence the check of the kind before the cast.
            if (kind == kTopOfSlab) dynamic_cast<TfrmEingabeTopOfSlabBracket*>(host.panel)->chkDruckleiste->click();
            host.Screenshot(std::string(kind == kTopOfSlab ? "bracket-top-of-slab-" : "bracket-front-face-") +
                            ModeName(mode) + ".png");
            // With a limited height the picture would show only a scrolled part, so the window
            // height of 900 has to be enough for each panel drawn here.
            EXPECT_FALSE(dynamic_cast<TBracketPanelBase*>(host.panel)->IsHeightLimited());
        }
    }
}

}  // namespace

}  // namespace eingabe_fixed_bracket_test
