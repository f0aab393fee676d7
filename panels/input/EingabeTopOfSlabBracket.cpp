/*
 * Adds a bracket's dimensions, its pressure strip and its load offsets to the fixed-bracket base
 * panel, which contributes the bolt, load, force and fire parts. The constructor creates the
 * controls, InitEditoren binds each edit to its change item and LoadResourceStrings captions them.
 * NotifyChange then passes changed items on to the matching base class reaction.
 * ConstructionClicked goes the other way, from a number to the edit that should get the focus.
 */
#include "EingabeTopOfSlabBracket.h"

#include <map>

#include "ChangeItems.h"
#include "ChannelLoads.h"
#include "EditControls.h"
#include "GridPanel.h"
#include "LoadEditors.h"
#include "PraxorParameter.h"

namespace {

// Holds inclusive ranges; the single switch is written as a range with equal ends.
const TTagSet kSeismicSwitches{{{ciSeismicSwitch, ciSeismicSwitch}, {ciSeismicOptionB, ciSeismicOptionD}}};

}  // namespace

// The order of the calls matters: own and inherited parts are added in turn, and FinishStack
// closes the panel after the last grid.
TfrmEingabeTopOfSlabBracket::TfrmEingabeTopOfSlabBracket(QWidget* parent) : TFixedBracketPanel(parent) {
    setObjectName("frmEingabeTopOfSlabBracket");
    TGridPanel* g = gpBelastung = AddGrid("gpBelastung", 8);
    lblH1 = AddHeading(g, 0, "lblH1");
    lblUeberstandHinten = AddLabel(g, 1, "lblUeberstandHinten");
    feUeberstandHinten = AddFormula(g, 1, "feUeberstandHinten", "{a}_{r1}");
    edtUeberstandHinten = AddEdit(g, 1, "edtUeberstandHinten");
    lblUeberstandVorn = AddLabel(g, 2, "lblUeberstandVorn");
    feUeberstandVorn = AddFormula(g, 2, "feUeberstandVorn", "{a}_{r2}");
    edtUeberstandVorn = AddEdit(g, 2, "edtUeberstandVorn");
    lblHoehe = AddLabel(g, 3, "lblHoehe");
    feHoehe = AddFormula(g, 3, "feHoehe", "{h}_{ }");
    edtHoehe = AddEdit(g, 3, "edtHoehe");
    lblBreite = AddLabel(g, 4, "lblBreite");
    feBreite = AddFormula(g, 4, "feBreite", "{b}_{ }");
    edtBreite = AddEdit(g, 4, "edtBreite");
    // Row 5 is always shown and governs rows 6 and 7, which UpdatePressureStripRows shows or
    // hides; moving rows means changing the indices there too.
    chkDruckleiste = AddCheckBox(g, 5, "chkDruckleiste", true);
    lblDruckleisteBreite = AddLabel(g, 6, "lblDruckleisteBreite");
    feDruckleisteBreite = AddFormula(g, 6, "feDruckleisteBreite", "{b}_{p}");
    edtDruckleisteBreite = AddEdit(g, 6, "edtDruckleisteBreite");
    lblDruckleisteAbstand = AddLabel(g, 7, "lblDruckleisteAbstand");
    feDruckleisteAbstand = AddFormula(g, 7, "feDruckleisteAbstand", "{c}_{p}");
    edtDruckleisteAbstand = AddEdit(g, 7, "edtDruckleisteAbstand");

    BuildBoltRows();
    BuildLoadGrid();
    // These rows go into the inherited gpLasten, so they have to follow BuildLoadGrid. They start
    // at row 1 and leave row 0 alone.
    lblLastabstandLinks = AddLabel(gpLasten, 1, "lblLastabstandLinks");
    feLastabstandLinks = AddFormula(gpLasten, 1, "feLastabstandLinks", "{a}_{x}");
    edtLastabstandLinks = AddEdit(gpLasten, 1, "edtLastabstandLinks");
    lblLastabstandUnten = AddLabel(gpLasten, 2, "lblLastabstandUnten");
    feLastabstandUnten = AddFormula(gpLasten, 2, "feLastabstandUnten", "{a}_{z}");
    edtLastabstandUnten = AddEdit(gpLasten, 2, "edtLastabstandUnten");
    BuildForceGrids();
    AddFireGrid();
    FinishStack();
}

// The text ids are matched by position alone, so swapping two of them compiles and puts captions
// on the wrong controls.
TFixedBracketTexts TfrmEingabeTopOfSlabBracket::Texts() const {
    return {1494, 1488, 1493, 1502, 1503, 1490, 1491, 1641};
}

// Without an editor object nothing is bound. The position source is set before any control is
// bound, so that the bindings work on the panel's current position.
void TfrmEingabeTopOfSlabBracket::InitEditoren() {
    TEingabeBelastungEditoren* e = Editoren();
    if (!e) return;
    e->SetPositionSource(PositionSource());
    e->Init_chkDruckleiste(chkDruckleiste, ciDruckleiste);
    e->Init_chkVerschiebebereich(chkVerschiebebereich, ciVerschiebebereich);
    e->Init_chkBemessungslasten(chkBemessungslasten, ciBemessungslasten);
    e->InitBrandbelastung(chkBrandbelastung, ciBrandbelastung);
    e->InitValidateEdit(edtUeberstandHinten, ciBracketUe);
    e->InitValidateEdit(edtUeberstandVorn, ciBracketD);
    e->InitValidateEdit(edtHoehe, ciBracketH);
    e->InitValidateEdit(edtBreite, ciBracketB);
    e->InitValidateEdit(edtDruckleisteBreite, ciBracketBp);
    e->InitValidateEdit(edtDruckleisteAbstand, ciBracketCp);
    // The bolt edits and, at the end, forces, factors and fire edits are bound by the base class;
    // only the rows created here are listed singly.
    BindBoltEdits();
    e->InitValidateEdit(edtLastabstandLinks, ciBracketX1);
    e->InitValidateEdit(edtLastabstandUnten, ciBracketZ1);
    BindForcesFactorsAndFire();
}

// The base class captions the shared controls, using the ids from Texts; only this panel's own
// rows follow here.
void TfrmEingabeTopOfSlabBracket::LoadResourceStrings() {
    TFixedBracketPanel::LoadResourceStrings();
    SetText(lblH1, 1492);
    SetText(lblUeberstandHinten, 1482);
    SetText(lblUeberstandVorn, 1483);
    SetText(lblHoehe, 1486);
    SetText(lblBreite, 1487);
    SetText(chkDruckleiste, 1495);
    SetText(lblDruckleisteBreite, 1496);
    SetText(lblDruckleisteAbstand, 1497);
    SetText(lblLastabstandLinks, 1484);
    SetText(lblLastabstandUnten, 1485);
}

// The first matching branch wins, so a seismic switch only updates visibility. Items that match no
// branch are ignored, as is everything while there is no project.
void TfrmEingabeTopOfSlabBracket::NotifyChange(int item) {
    if (!Project()) return;
    if (kSeismicSwitches.Contains(item)) {
        // A range over the numbering of the change items: any item placed between the two ends
        // gets the same reaction.
        UpdateVisibilities();
    } else if (item >= ciBemessungslasten && item <= ciDruckleiste) {
        PressureStripOrLoadSwitchChanged();
    } else if (item == ciBracketB) {
        // The base class is given the a_x offset edit, the one bound to ciBracketX1, because the
        // width is what this offset has to be brought in line with.
        WidthChanged(edtLastabstandLinks);
    } else if (item == ciBrandbelastung) {
        FireSwitchChanged();
    }
}

// The numbers must match those the caller sends for the parts of the drawing. For example, 118
// focuses the width edit, while 120 is not listed and leaves the focus where it is.
void TfrmEingabeTopOfSlabBracket::ConstructionClicked(int aSortOrder) {
    const std::map<int, TJvValidateEdit*> edits = {{113, edtHoehe},
                                                   {114, edtUeberstandHinten},
                                                   {115, edtUeberstandVorn},
                                                   {118, edtBreite},
                                                   {119, edtLastabstandLinks},
                                                   {121, edtLastabstandUnten},
                                                   {125, edtNormalkraft},
                                                   {126, edtQuerkraftVzd},
                                                   {127, edtQuerkraftVyd},
                                                   {131, edtDruckleisteBreite},
                                                   {132, edtDruckleisteAbstand},
                                                   {133, edtSchraubenabstand}};
    if (auto it = edits.find(aSortOrder); it != edits.end()) FocusValidateEdit(it->second);
}

// Without a position the strip counts as off and its rows are hidden. The two edits are switched
// along with their rows, so neither is left visible when its row is gone.
void TfrmEingabeTopOfSlabBracket::UpdatePressureStripRows() {
    const bool on = CurrentPosition() && CurrentPosition()->Loads().Druckleiste();
    SetGridPanelVisible(gpBelastung, {6, 7}, on);
    edtDruckleisteBreite->setVisible(on);
    edtDruckleisteAbstand->setVisible(on);
}
