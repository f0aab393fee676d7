// The general bracket panel: starting values, the bolt grid with its commands and keys, the
// reactions to changes, the rows shown and the height rule.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include "Bracket.h"
#include "BracketPanelTestSupport.h"
#include "BracketScrewGrid.h"
#include "ChangeItems.h"
#include "ConstructionSortOrders.h"
#include "ControlTag.h"
#include "EditControls.h"
#include "EingabeGeneralBracket.h"
#include "FormelEditor.h"
#include "GridPanel.h"
#include "ParameterBracket.h"

namespace eingabe_general_bracket_test {

namespace {

// Adds to the common host a typed pointer to the panel and a scripted answer to the question asked
// before a bolt is deleted. The questions are kept in order, so a test can check both that one was
// asked and that none was.
struct GeneralHost : BracketPanelHost {
    explicit GeneralHost(TProductMode mode = pmEurope, int leftColumnHeight = 1200)
        : BracketPanelHost(TInputPanelKind::GeneralBracket, mode, leftColumnHeight) {
        // The base constructor has to run first, as it supplies the panel. The initialisers of the
        // members below also run before this body, so their nullptr does not overwrite the pointer
        // set here.
        form = dynamic_cast<TfrmEingabeGeneralBracket*>(panel);
        // Replaces the prompt so that no test waits for a user. The lambda holds the address of
        // this host, so a host must not be copied or moved once built.
        form->AskDeleteBolt = [this](const QString& q) {
            questions.push_back(q);
            return answer;
        };
    }
    TBracket& bracket() const { return position->Bracket(); }
    std::vector<double> BoltXs() const {
        std::vector<double> xs;
        const TBracketScrewPositionList* list = bracket().BracketScrewPositions();
        for (int i = 0; i < list->Count(); ++i) xs.push_back(list->Items(i)->x());
        return xs;
    }
    // Returns the text the grid displays, rounded and formatted for the mode. For the stored
    // number use BoltXs: a bolt at 12.5 reads "13" here.
    QString Cell(int row, int column) const {
        return form->ScrewModel()->index(row, column).data().toString();
    }
    TfrmEingabeGeneralBracket* form = nullptr;
    std::vector<QString> questions;
    // Consent is the default, so a test sets this only when it wants the deletion refused.
    bool answer = true;
};

// ---- starting values ----------------------------------------------------------------------------

struct GeneralStartCase {
    // Expected values in the unit of the mode, filled in by position. The US metric lengths equal
    // the European ones; only the seismic category tells the two cases apart.
    const char* name;
    TProductMode mode;
    double b, d, ue, x1, y1, startX, bp, cp, bolt1, bolt2, c11, betondicke;
    TSeismicKategorieType category;
};

class GeneralBracketStart : public testing::TestWithParam<GeneralStartCase> {};

TEST_P(GeneralBracketStart, NewBracketHasTheTableValuesOfItsMode) {
    const GeneralStartCase& c = GetParam();
    GeneralHost host(c.mode);
    const TBracket& b = host.bracket();
    EXPECT_DOUBLE_EQ(b.b(), c.b);
    EXPECT_DOUBLE_EQ(b.d(), c.d);
    EXPECT_DOUBLE_EQ(b.Ue(), c.ue);
    EXPECT_DOUBLE_EQ(b.x1(), c.x1);
    EXPECT_DOUBLE_EQ(b.y1(), c.y1);
    EXPECT_DOUBLE_EQ(b.startX(), c.startX);
    EXPECT_DOUBLE_EQ(b.bp(), c.bp);
    EXPECT_DOUBLE_EQ(b.cp(), c.cp);
    // Neither the height nor the plate height gets a starting value in this bracket. The plate
    // height stays 0 until the pressure strip is switched on.
    EXPECT_DOUBLE_EQ(b.h(), 0);
    EXPECT_DOUBLE_EQ(b.hp(), 0);
    EXPECT_EQ(host.BoltXs(), (std::vector<double>{c.bolt1, c.bolt2}));
    const TGeometry& g = host.position->Geometry();
    EXPECT_TRUE(g.HasC1_1());
    // Only C1_1 is switched on at the start; one expectation covers the other three, so a failure
    // here does not tell which of them was set.
    EXPECT_FALSE(g.HasC1_2() || g.HasC2_1() || g.HasC2_2());
    EXPECT_DOUBLE_EQ(g.C1_1Schiene(), c.c11);
    EXPECT_DOUBLE_EQ(g.Betondicke(), c.betondicke);
    const TChannelLoads& loads = host.position->Loads();
    EXPECT_TRUE(loads.Bemessungslasten());
    EXPECT_FALSE(loads.Druckleiste() || loads.Verschiebebereich() || loads.DynamischeBelastung());
    EXPECT_EQ(loads.SeismicKategorieType(), c.category);
    EXPECT_EQ(loads.SeismicType(), seiNone);
    // Two bolts: the delete command stays hidden.
    EXPECT_FALSE(host.form->actDeleteNode->isVisible());
    EXPECT_EQ(host.form->ScrewModel()->rowCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Modes, GeneralBracketStart,
                         testing::Values(GeneralStartCase{"Europe", pmEurope, 200, 170, 30, 100, 75, 50, 20,
                                                          10, 25, 175, 100, 240, seikNone},
                                         GeneralStartCase{"USimperial", pmUSA_imperial, 8, 7, 1, 4, 3, 2, 1,
                                                          0.5, 1, 7, 4, 10, seikAB},
                                         GeneralStartCase{"USmetric", pmUSA_metric, 200, 170, 30, 100, 75, 50,
                                                          20, 10, 25, 175, 100, 240, seikAB}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GeneralBracketPanel, ResetClearsTheLoadsAndTheBoltsOfTheBracket) {
    GeneralHost host;
    host.bracket().SetN(12);
    host.bracket().SetMz(3);
    // A third bolt is added on purpose: the reset must remove it and bring back the two starting
    // ones, not merely correct their positions.
    host.bracket().BracketScrewPositions()->NewItem()->Setx(60);
    host.position->Loads().SetFeuerwiderstandsdauer(fwdR90);
    SetInputDefaults(*host.position);
    EXPECT_DOUBLE_EQ(host.bracket().N(), 0);
    EXPECT_DOUBLE_EQ(host.bracket().Mz(), 0);
    EXPECT_EQ(host.BoltXs(), (std::vector<double>{25, 175}));
    EXPECT_EQ(host.position->Loads().Feuerwiderstandsdauer(), fwdNone);
}

TEST(GeneralBracketPanel, AUsResetKeepsAStoredFireDuration) {
    GeneralHost host(pmUSA_imperial);
    // In Europe the same reset returns the duration to fwdNone, as the test before shows. In the
    // US mode the stored value must come through unchanged.
    host.position->Loads().SetFeuerwiderstandsdauer(fwdR120);
    SetInputDefaults(*host.position);
    EXPECT_EQ(host.position->Loads().Feuerwiderstandsdauer(), fwdR120);
}

// ---- bolt grid ----------------------------------------------------------------------------------

TEST(GeneralBracketBolts, AddingPutsANewBoltAtHalfTheFirstAndListsItFirst) {
    GeneralHost host;
    host.form->actAddNodeExecute();
    // The new position is half the first one, 25 / 2 = 12.5, so the new bolt lands in front and
    // the list stays in ascending order. Only the display rounds it to 13; the model keeps the
    // fraction.
    EXPECT_EQ(host.BoltXs(), (std::vector<double>{12.5, 25, 175}));
    EXPECT_EQ(host.Cell(0, 0), "1");
    EXPECT_EQ(host.Cell(0, 1), "13");  // whole millimetres in Europe
    EXPECT_EQ(host.form->vstScrewPosition->FirstSelectedRow(), 0);
    EXPECT_TRUE(host.form->actDeleteNode->isVisible());
    EXPECT_TRUE(host.form->btnSeparator->isVisible());
    EXPECT_EQ(host.changes, (std::vector<int>{6019}));
    EXPECT_TRUE(host.Redrawn());
}

TEST(GeneralBracketBolts, DeletingAsksAndNoKeepsEveryBoltButStillReportsTheChange) {
    GeneralHost host;
    host.form->actAddNodeExecute();
    // Adding the bolt has reported 6019 itself, so the list is emptied to leave just what the
    // deletion reports.
    host.changes.clear();
    host.form->vstScrewPosition->FocusRow(1);
    host.answer = false;
    host.form->actDeleteNodeExecute();
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0], "Do you want to cancel the bolt?");
    EXPECT_EQ(host.BoltXs(), (std::vector<double>{12.5, 25, 175}));
    // The report depends on the question having been put, not on the answer: refusing leaves the
    // bolts alone but still sends one change. Code that listens for 6019 can't take it as proof
    // that a bolt moved or went.
    EXPECT_EQ(host.changes, (std::vector<int>{6019}));
}

TEST(GeneralBracketBolts, DeletingRemovesTheSelectedBoltAndSelectsTheOneBefore) {
    GeneralHost host;
    host.form->actAddNodeExecute();
    host.form->actAddNodeExecute();  // 6.25, 12.5, 25, 175
    // Row 2 holds the bolt at 25. Once it is gone the selection moves up to row 1, the bolt at
    // 12.5.
    host.form->vstScrewPosition->FocusRow(2);
    host.form->actDeleteNodeExecute();
    EXPECT_EQ(host.BoltXs(), (std::vector<double>{6.25, 12.5, 175}));
    EXPECT_EQ(host.form->vstScrewPosition->FirstSelectedRow(), 1);
    EXPECT_EQ(host.form->ScrewModel()->rowCount(), 3);
    EXPECT_TRUE(host.form->actDeleteNode->isVisible());

    // The first row has none before it, so the selection stays on row 0, which now holds the bolt
    // at 12.5. With two bolts left the delete command disappears again.
    host.form->vstScrewPosition->FocusRow(0);
    host.form->actDeleteNodeExecute();
    EXPECT_EQ(host.BoltXs(), (std::vector<double>{12.5, 175}));
    EXPECT_EQ(host.form->vstScrewPosition->FirstSelectedRow(), 0);
    EXPECT_FALSE(host.form->actDeleteNode->isVisible());
}

TEST(GeneralBracketBolts, TwoBoltsAlwaysRemainAndNothingIsAsked) {
    GeneralHost host;
    host.form->vstScrewPosition->FocusRow(0);
    // Called directly, although the command is hidden with two bolts, because the method has to
    // hold the limit by itself. It must return before the question is asked and before a change is
    // reported.
    host.form->actDeleteNodeExecute();
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(host.changes.empty());
    EXPECT_EQ(host.BoltXs().size(), 2u);
}

TEST(GeneralBracketBolts, DeletingWithoutASelectionDoesNothing) {
    GeneralHost host;
    // With three bolts a deletion would be allowed, so the cleared selection is the one thing that
    // can stop it.
    host.form->actAddNodeExecute();
    host.form->vstScrewPosition->selectionModel()->clearSelection();
    host.changes.clear();
    host.form->actDeleteNodeExecute();
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(host.changes.empty());
    EXPECT_EQ(host.BoltXs().size(), 3u);
}

TEST(GeneralBracketBolts, KeysOfTheGridAddAndDelete) {
    GeneralHost host;
    TBracketScrewTree* tree = host.form->vstScrewPosition;
    // The grid gets the focus before the keys are sent, as these shortcuts are meant for it and
    // not for the panel as a whole.
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(host.BoltXs().size(), 3u);
    QTest::keyClick(tree, Qt::Key_Plus,
                    Qt::ControlModifier | Qt::KeypadModifier);  // the keypad's plus is not it
    EXPECT_EQ(host.BoltXs().size(), 3u);
    tree->FocusRow(0);
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.BoltXs().size(), 2u);
    // Back to three bolts: with two, the deletion by Ctrl and minus would stop before asking, and
    // the second question expected below would not come.
    QTest::keyClick(tree, Qt::Key_Plus, Qt::ControlModifier);
    tree->FocusRow(0);
    QTest::keyClick(tree, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(host.questions.size(), 2u);
    EXPECT_EQ(host.BoltXs().size(), 2u);
}

TEST(GeneralBracketBolts, UsImperialShowsThreeDecimalsAndInchesInTheHeading) {
    GeneralHost host(pmUSA_imperial);
    EXPECT_EQ(host.Cell(0, 1), "1.000");
    EXPECT_EQ(host.Cell(1, 1), "7.000");
    const QAbstractItemModel* m = host.form->ScrewModel();
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "x [in]");
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Bolt number");
}

TEST(GeneralBracketBolts, EuropeHeadingIsInMillimetres) {
    GeneralHost host;
    EXPECT_EQ(host.form->ScrewModel()->headerData(1, Qt::Horizontal).toString(), "x [mm]");
    EXPECT_EQ(host.Cell(1, 1), "175");
    // This fixed height goes into the needed height of the panel, where it appears as the 124 in
    // the sums of the height tests. Changing it means changing those sums as well.
    EXPECT_EQ(host.form->vstScrewPosition->height(), 124);
    EXPECT_EQ(host.form->vstScrewPosition->header()->sectionSize(1), 90);
}

TEST(GeneralBracketBolts, EnterEditsTheXOfTheSelectedBoltAndTheNewValueIsReported) {
    GeneralHost host;
    TBracketScrewTree* tree = host.form->vstScrewPosition;
    tree->setFocus();
    tree->FocusRow(1);
    QTest::keyClick(tree, Qt::Key_Return);
    // The cast gives null both when no editor is open and when it is of another type; the
    // assertion after it stops the test before the pointer is used.
    auto* editor = qobject_cast<TJvValidateEdit*>(tree->ActiveEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_DOUBLE_EQ(editor->Value(), 175);
    // Selecting the old text lets the typed digits replace 175 instead of being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, "150");
    QTest::keyClick(editor, Qt::Key_Return);
    // Qt item delegates can commit an editor through a queued call after Return, so pending events
    // are handled before the model is read. Without this the old position could still be in the
    // list.
    QCoreApplication::processEvents();
    EXPECT_EQ(host.BoltXs(), (std::vector<double>{25, 150}));
    EXPECT_EQ(host.changes, (std::vector<int>{6019}));
    EXPECT_TRUE(host.Redrawn());
    EXPECT_EQ(host.Cell(1, 1), "150");
}

TEST(GeneralBracketBolts, OnlyTheXColumnIsEditable) {
    GeneralHost host;
    const QAbstractItemModel* m = host.form->ScrewModel();
    // Column 0 is the running number of the bolt, which follows from its place in the list and so
    // can't be typed in. Column 1 is the stored position.
    EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
}

// ---- reactions to changes -----------------------------------------------------------------------

struct ReactionCase {
    // The tag is the number a changed control reports, and redraw tells whether the drawing must
    // follow it.
    const char* name;
    int tag;
    bool redraw;
};

class GeneralBracketReaction : public testing::TestWithParam<ReactionCase> {};

TEST_P(GeneralBracketReaction, RedrawsOnlyForDrawingTags) {
    GeneralHost host;
    host.Change(GetParam().tag);
    EXPECT_EQ(host.Redrawn(), GetParam().redraw);
    if (!GetParam().redraw) {
        EXPECT_TRUE(host.drawing.empty());
    }
}

// Drawn quantities such as bolts, positions and moments redraw, while the fire inputs do not. Tag
// 6009 redraws here, though it does not in the front-face panel, so the reaction can't be carried
// over from one bracket to another.
INSTANTIATE_TEST_SUITE_P(
    Tags, GeneralBracketReaction,
    testing::Values(ReactionCase{"BoltGridCell", 6019, true}, ReactionCase{"PositionFromLeft", 7007, true},
                    ReactionCase{"TorsionMoment", 7029, true}, ReactionCase{"BendingMomentY", 7035, true},
                    ReactionCase{"LiveLoadPartOfMz", 7038, true},
                    ReactionCase{"SlidingToleranceSwitch", 6009, true},
                    ReactionCase{"FireSwitchOnlyRebinds", 6022, false},
                    ReactionCase{"FireDuration", 6023, false}, ReactionCase{"UnusedBracketTag", 7027, false},
                    ReactionCase{"ConcreteGrade", 5001, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GeneralBracketPanel, NarrowingTheWidthInItsEditMovesTheLoadPointAndShowsItAtOnce) {
    GeneralHost host;
    TfrmEingabeGeneralBracket* f = host.form;
    host.bracket().Setx1(150);  // off the middle, so the width does not carry it along
    f->UpdateEditoren();
    f->edtBreite->setFocus();
    f->edtBreite->setText("80");
    f->edtLastabstandLinks->setFocus();  // leaving the width edit writes it
    EXPECT_DOUBLE_EQ(host.bracket().b(), 80);
    EXPECT_DOUBLE_EQ(host.bracket().x1(), 80);
    EXPECT_DOUBLE_EQ(f->edtLastabstandLinks->Value(), 80);
    // Passing through the load distance edit leaves the clamped value alone.
    f->edtPositionLinks->setFocus();
    EXPECT_DOUBLE_EQ(host.bracket().x1(), 80);
}

TEST(GeneralBracketPanel, NarrowingTheWidthKeepsTheLoadPointOnTheBracket) {
    GeneralHost host;
    // The width is set in the model and only then reported, which leaves out the edit and tests
    // the reaction alone. The load point stands at 100 and has to come down to the new width of
    // 80.
    host.bracket().Setb(80);
    host.Change(ciBracketB);
    EXPECT_DOUBLE_EQ(host.bracket().x1(), 80);
    EXPECT_TRUE(host.Redrawn());
    host.drawing.clear();
    // Widening must not bring the old load point back: 80 lies within 300, so it stays, and the
    // earlier 100 is not remembered.
    host.bracket().Setb(300);
    host.Change(ciBracketB);
    EXPECT_DOUBLE_EQ(host.bracket().x1(), 80);
}

// The height is the plate height expected while the strip is on, in the unit of the mode.
struct StripCase {
    const char* name;
    TProductMode mode;
    double height;
};

class PressureStrip : public testing::TestWithParam<StripCase> {};

TEST_P(PressureStrip, SwitchingItOnSetsThePlateHeightAndShowsThePlateRows) {
    GeneralHost host(GetParam().mode);
    TfrmEingabeGeneralBracket* f = host.form;
    EXPECT_EQ(f->gpBelastung->Row(6).Value, 0);
    EXPECT_FALSE(f->edtDruckleisteBreite->isVisible());
    // Flag first, report second: the reaction reads the stored flag to decide between setting up
    // the plate and clearing it.
    host.position->Loads().SetDruckleiste(true);
    host.Change(ciDruckleiste);
    EXPECT_DOUBLE_EQ(host.bracket().hp(), GetParam().height);
    EXPECT_EQ(f->gpBelastung->Row(6).Value, 24);
    EXPECT_EQ(f->gpBelastung->Row(7).Value, 24);
    EXPECT_TRUE(f->edtDruckleisteBreite->isVisible());
    EXPECT_TRUE(f->edtDruckleisteAbstand->isVisible());
    EXPECT_TRUE(host.Redrawn());
    host.position->Loads().SetDruckleiste(false);
    host.Change(ciDruckleiste);
    // Switching off returns the plate height to 0 as well as closing the rows, so no hidden height
    // stays behind in the model.
    EXPECT_DOUBLE_EQ(host.bracket().hp(), 0);
    EXPECT_EQ(f->gpBelastung->Row(6).Value, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, PressureStrip,
                         testing::Values(StripCase{"Europe", pmEurope, 5},
                                         StripCase{"USimperial", pmUSA_imperial, 0.25},
                                         StripCase{"USmetric", pmUSA_metric, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GeneralBracketPanel, SlidingToleranceSwitchShowsItsEditAndFormula) {
    GeneralHost host;
    EXPECT_FALSE(host.form->edtVerschiebebereich->isVisible());
    host.position->Loads().SetVerschiebebereich(true);
    host.Change(ciVerschiebebereich);
    EXPECT_TRUE(host.form->edtVerschiebebereich->isVisible());
    EXPECT_TRUE(host.form->feVerschiebebereich->isVisible());
}

TEST(GeneralBracketPanel, DesignLoadRowsOnlyTheSixComponentsAreShown) {
    GeneralHost host;
    TfrmEingabeGeneralBracket* f = host.form;
    EXPECT_TRUE(f->gpLasten->isVisible());
    EXPECT_FALSE(f->gpLastenErweitert->isVisible());
    // Rows 11 to 13 belong to the partial factors and the design load switch. They stay closed
    // while design loads are in force, and the streamed row number tells which one failed.
    for (int row : {11, 12, 13}) EXPECT_EQ(f->gpBelastung->Row(row).Value, 0) << row;
    EXPECT_FALSE(f->chkBemessungslasten->isEnabled());
    EXPECT_FALSE(f->edtBeiwertYg->isVisible());
}

TEST(GeneralBracketPanel, CharacteristicLoadsFromAnOldFileShowTheFactorsAndTheParts) {
    GeneralHost host;
    TfrmEingabeGeneralBracket* f = host.form;
    // The box for this is hidden and disabled, so the state can be reached only through the model,
    // as a loaded file would do it. The six edits give way to the twelve load parts.
    host.position->Loads().SetBemessungslasten(false);
    host.Change(ciBemessungslasten);
    EXPECT_FALSE(f->gpLasten->isVisible());
    EXPECT_TRUE(f->gpLastenErweitert->isVisible());
    EXPECT_EQ(f->gpBelastung->Row(11).Value, 24);
    EXPECT_EQ(f->gpBelastung->Row(13).Value, 0);  // the switch itself stays hidden
    EXPECT_TRUE(f->edtBeiwertYg->isVisible());
    // Bracket rows 11 x 24, parts 12 x 24, bolt rows 2 x 24, grid 124, tool bar 26, 5 to spare.
    EXPECT_EQ(f->NeededHeight(), 264 + 288 + 48 + 124 + 26 + 5);
}

TEST(GeneralBracketPanel, DrawingClickFocusesTheEditOfTheConstruction) {
    GeneralHost host;
    // The codes used here differ in what the panel can do with them: a visible edit takes the
    // focus, while a hidden edit and an unknown code leave it where the last click put it.
    host.form->ConstructionClicked(soLastMy);
    EXPECT_TRUE(host.form->edtBiegemomentY->hasFocus());
    host.form->ConstructionClicked(soMassStartX);
    EXPECT_TRUE(host.form->edtPositionLinks->hasFocus());
    host.form->ConstructionClicked(
        soMassDruckleisteBreite);  // the strip is off: its edit cannot take the focus
    EXPECT_TRUE(host.form->edtPositionLinks->hasFocus());
    host.form->ConstructionClicked(999);  // no construction's code
    EXPECT_TRUE(host.form->edtPositionLinks->hasFocus());
}

// ---- texts --------------------------------------------------------------------------------------

TEST(GeneralBracketPanel, CaptionsNameChannelAxesAndFormulasFollowTheMode) {
    GeneralHost eu;
    TfrmEingabeGeneralBracket* f = eu.form;
    EXPECT_EQ(f->lblH1->text(), "Bracket");
    EXPECT_EQ(f->chkDruckleiste->text(), "predefined pressure point");
    // The panel shows the axes of the channel, which are not those in the member names: Vyd
    // appears as x, Vzd as y, and the torsion moment as the moment about z. The mode changes only
    // the index, d in Europe and u in the US.
    EXPECT_EQ(f->lblQuerkraftVyd->text(), "Shear force X");
    EXPECT_EQ(f->feQuerkraftVyd->Formel(), "{V}_{xd}");
    EXPECT_EQ(f->feQuerkraftVzd->Formel(), "{V}_{yd}");
    EXPECT_EQ(f->feTorsionsmoment->Formel(), "{M}_{zd}");
    EXPECT_EQ(f->feQuerkraftVyd->FontColor(), QColor(0, 128, 0));
    EXPECT_EQ(f->feQuerkraftVzd->FontColor(), QColor(0, 0, 255));
    EXPECT_EQ(f->feTorsionsmoment->FontColor(), QColor(255, 0, 0));
    EXPECT_EQ(f->actAddNode->toolTip(), "Add load");

    GeneralHost us(pmUSA_metric);
    EXPECT_EQ(us.form->feNormalkraft->Formel(), "{N}_{u}");
    EXPECT_EQ(us.form->feBiegemomentZ->Formel(), "{M}_{yu}");
}

TEST(GeneralBracketPanel, EditsCarryTheirTags) {
    GeneralHost host;
    TfrmEingabeGeneralBracket* f = host.form;
    EXPECT_EQ(Tag(f->edtQuerkraftVyd), 7022);
    EXPECT_EQ(Tag(f->edtQuerkraftVzd), 7025);
    EXPECT_EQ(Tag(f->edtUeberstandVorn), 7003);
    EXPECT_EQ(Tag(f->chkDruckleiste), 6010);
    EXPECT_EQ(Tag(f->cbBeflammungsrichtung), 6024);
    // Ends the test if the count is wrong, since back() on an empty vector is undefined. The
    // twelve edits are the parts of the six load components, and the last one carries the tag of
    // the live load part of Mz.
    ASSERT_EQ(f->edtLastanteile.size(), 12u);
    EXPECT_EQ(Tag(f->edtLastanteile.back()), 7038);
}

TEST(GeneralBracketPanel, HiddenLoadPartEditsWriteAndRecordNothing) {
    GeneralHost host;
    TJvValidateEdit* liveMz = host.form->edtLastanteile.back();
    liveMz->SetValue(7);
    // Without a handler nothing would be written anyway and the test would pass for the wrong
    // reason. The handler is called by hand because a hidden edit can't take or lose the focus.
    ASSERT_TRUE(liveMz->OnExit);
    liveMz->OnExit(liveMz);
    EXPECT_EQ(host.project.LastChangedItem(), 0);
    EXPECT_TRUE(host.changes.empty());
    // The 7 stays in the edit alone. While design loads are in force the parts are hidden, and
    // writing one of them would change a moment that the user can't see being changed.
    EXPECT_DOUBLE_EQ(host.bracket().Mz(), 0);
}

// ---- height -------------------------------------------------------------------------------------

TEST(GeneralBracketHeight, ALowWindowScrollsThePanelInside400Pixels) {
    GeneralHost host(pmEurope, 500);
    // Bracket rows 9 x 24, loads 6 x 24, bolt rows 2 x 24, grid 124, tool bar 26, 5 to spare.
    EXPECT_EQ(host.form->NeededHeight(), 216 + 144 + 48 + 124 + 26 + 5);
    // The sum above is 563 pixels, more than the 400 allowed at this window height, so the panel
    // is cut to 400 and the scroll bar is kept on.
    EXPECT_TRUE(host.form->IsHeightLimited());
    EXPECT_EQ(host.form->maximumHeight(), 400);
    EXPECT_EQ(host.form->ScrollArea()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(host.form->height(), 400);
}

TEST(GeneralBracketHeight, ATallWindowShowsAllOfIt) {
    GeneralHost host(pmEurope, 1200);
    EXPECT_FALSE(host.form->IsHeightLimited());
    // At 1200 the same content fits, so the panel takes its needed height and the scroll bar goes.
    // Both tests start from the same state; only the window height differs.
    EXPECT_EQ(host.form->height(), host.form->NeededHeight());
    EXPECT_EQ(host.form->ScrollArea()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// ---- screenshots --------------------------------------------------------------------------------

TEST(GeneralBracketScreenshot, EuropeAndUsImperial) {
    for (TProductMode mode : {pmEurope, pmUSA_imperial}) {
        GeneralHost host(mode, 900);
        // The extra bolt makes the delete command appear and the ticked box opens the plate rows,
        // so the picture covers parts that a new bracket hides. Even then a window height of 900
        // has to show the panel without scrolling.
        host.form->actAddNodeExecute();
        host.form->chkDruckleiste->click();
        host.Screenshot(std::string("bracket-general-") + ModeName(mode) + ".png");
        EXPECT_FALSE(host.form->IsHeightLimited());
    }
}

}  // namespace

}  // namespace eingabe_general_bracket_test
