/*
 * Builds the input panel for a bracket on the front face and ties its fields to change tags. The
 * constructor creates the widgets, putting its own rows into a grid that the base class makes,
 * InitEditoren binds them, and LoadResourceStrings supplies the wording. After that the panel only
 * reacts: NotifyChange adjusts what is shown, and ConstructionClicked moves the focus to a field
 * chosen by number.
 */
#include "EingabeFrontFaceBracket.h"

#include <map>

#include "ChangeItems.h"
#include "EditControls.h"
#include "GridPanel.h"
#include "LoadEditors.h"
#include "PraxorParameter.h"

namespace {

// Switches that only change which rows are shown.
const TTagSet kVisibilityTags{{{ciSeismicSwitch, ciSeismicSwitch},
                               {ciSeismicOptionB, ciSeismicOptionD},
                               {ciBemessungslasten, ciVerschiebebereich}}};

}  // namespace

TfrmEingabeFrontFaceBracket::TfrmEingabeFrontFaceBracket(QWidget* parent) : TFixedBracketPanel(parent) {
    setObjectName("frmEingabeFrontFaceBracket");
    TGridPanel* g = gpBelastung = AddGrid("gpBelastung", 6);
    lblH1 = AddHeading(g, 0, "lblH1");
    lblUeberstandOben = AddLabel(g, 1, "lblUeberstandOben");
    feUeberstandOben = AddFormula(g, 1, "feUeberstandOben", "{a}_{r1}");
    edtUeberstandOben = AddEdit(g, 1, "edtUeberstandOben");
    lblUeberstandUnten = AddLabel(g, 2, "lblUeberstandUnten");
    feUeberstandUnten = AddFormula(g, 2, "feUeberstandUnten", "{a}_{r2}");
    edtUeberstandUnten = AddEdit(g, 2, "edtUeberstandUnten");
    lblBreite = AddLabel(g, 3, "lblBreite");
    feBreite = AddFormula(g, 3, "feBreite", "{b}_{ }");
    edtBreite = AddEdit(g, 3, "edtBreite");
    lblHoehe = AddLabel(g, 4, "lblHoehe");
    feHoehe = AddFormula(g, 4, "feHoehe", "{h}_{ }");
    edtHoehe = AddEdit(g, 4, "edtHoehe");
    lblAbstandLaschen = AddLabel(g, 5, "lblAbstandLaschen");
    feAbstandLaschen = AddFormula(g, 5, "feAbstandLaschen", "{a}_{ }");
    edtAbstandLaschen = AddEdit(g, 5, "edtAbstandLaschen");

    BuildBoltRows();
    BuildLoadGrid();
    // The load grid comes from the base class, so these two load point rows can only be added once
    // BuildLoadGrid has run. They take rows 1 and 2, which the shared grid leaves to the panel.
    lblLastabstandOben = AddLabel(gpLasten, 1, "lblLastabstandOben");
    feLastabstandOben = AddFormula(gpLasten, 1, "feLastabstandOben", "{a}_{y}");
    edtLastabstandOben = AddEdit(gpLasten, 1, "edtLastabstandOben");
    lblLastabstandVorn = AddLabel(gpLasten, 2, "lblLastabstandVorn");
    feLastabstandVorn = AddFormula(gpLasten, 2, "feLastabstandVorn", "{a}_{z}");
    edtLastabstandVorn = AddEdit(gpLasten, 2, "edtLastabstandVorn");
    BuildForceGrids();
    AddFireGrid();
    FinishStack();
}

// The numbers reach TFixedBracketTexts by position alone: 1517 becomes boltsHeading, 1512
// slidingTolerance and 1642, the last, shearVy. All members are int, so a swapped pair would still
// compile and show the wrong text.
TFixedBracketTexts TfrmEingabeFrontFaceBracket::Texts() const {
    return {1517, 1512, 1516, 1522, 1523, 1513, 1514, 1642};
}

void TfrmEingabeFrontFaceBracket::InitEditoren() {
    TEingabeBelastungEditoren* e = Editoren();
    if (!e) return;
    // The editors get the position source before the first field is bound. The base class binds
    // its shared fields in two steps, with this panel's load point between them.
    e->SetPositionSource(PositionSource());
    e->Init_chkVerschiebebereich(chkVerschiebebereich, ciVerschiebebereich);
    e->Init_chkBemessungslasten(chkBemessungslasten, ciBemessungslasten);
    e->InitBrandbelastung(chkBrandbelastung, ciBrandbelastung);
    e->InitValidateEdit(edtUeberstandOben, ciBracketUeFrontFace);
    e->InitValidateEdit(edtUeberstandUnten, ciBracketDFrontFace);
    e->InitValidateEdit(edtBreite, ciBracketB);
    e->InitValidateEdit(edtHoehe, ciBracketH);
    e->InitValidateEdit(edtAbstandLaschen, ciBracketA);
    BindBoltEdits();
    e->InitValidateEdit(edtLastabstandOben, ciBracketY1);
    e->InitValidateEdit(edtLastabstandVorn, ciBracketZ1FrontFace);
    BindForcesFactorsAndFire();
}

void TfrmEingabeFrontFaceBracket::LoadResourceStrings() {
    TFixedBracketPanel::LoadResourceStrings();
    SetText(lblH1, 1515);
    SetText(lblUeberstandOben, 1504);
    SetText(lblUeberstandUnten, 1505);
    SetText(lblBreite, 1507);
    SetText(lblHoehe, 1506);
    SetText(lblAbstandLaschen, 1508);
    SetText(lblLastabstandOben, 1509);
    SetText(lblLastabstandVorn, 1510);
}

void TfrmEingabeFrontFaceBracket::NotifyChange(int item) {
    if (!Project()) return;
    if (kVisibilityTags.Contains(item)) {
        UpdateVisibilities();
    } else if (item == ciBrandbelastung) {
        FireSwitchChanged();
    }
}

// Maps a sort order to its field, so 125 puts the focus on edtNormalkraft. A number without an
// entry does nothing.
void TfrmEingabeFrontFaceBracket::ConstructionClicked(int aSortOrder) {
    const std::map<int, TJvValidateEdit*> edits = {
        {113, edtHoehe},          {114, edtUeberstandOben},  {115, edtUeberstandUnten},
        {118, edtBreite},         {120, edtLastabstandOben}, {121, edtLastabstandVorn},
        {124, edtAbstandLaschen}, {125, edtNormalkraft},     {126, edtQuerkraftVzd},
        {127, edtQuerkraftVyd},   {133, edtSchraubenabstand}};
    if (auto it = edits.find(aSortOrder); it != edits.end()) FocusValidateEdit(it->second);
}
