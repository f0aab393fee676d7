/*
 * Builds the concrete page of the input window and keeps its controls in step with the current
 * position. The constructor only creates controls and tip objects; InitEvents then creates the
 * TBetonEditoren binder, and InitEditoren lets it tag the controls and show the position's values.
 * Input made in the controls runs through that binder, while a click in the drawing arrives in
 * ConstructionClicked and either switches an edge or moves the focus. NotifyChange brings model
 * changes back into the affected controls. The edges share one index from 0 to 3, which ties the
 * arrays, change items and drawing sort orders together.
 */
#include "EingabeBeton.h"

#include "ChangeItems.h"
#include "ChannelConcreteLayout.h"
#include "ConstructionSortOrders.h"
#include "EdgeEdits.h"
#include "EdgeOptimisation.h"
#include "InputNotice.h"
#include "InputPanels.h"
#include "PanelScreenTips.h"
#include "PanelTexts.h"
#include "PraxorParameter.h"
#include "PraxorRegistryOptions.h"
#include "TextIds.h"
#include "TextProvider.h"
#include "ZorvXPBar.h"

namespace {

// The order must match kEdgeEditTags, EdgeCheckBox and EdgeEdit, and also the runs ciHasC11 to
// ciHasC22 and soBetonkanteC11 to soBetonkanteC22, from which an index is computed by subtraction.
// Reordering one of them alone would switch a different edge from the one clicked.
constexpr TBauteilrand kEdges[] = {brC11, brC12, brC21, brC22};
constexpr int kEdgeEditTags[] = {ciC11, ciC12, ciC21, ciC22};

// Visibility is asked relative to the window, so a control counts as reachable even while the
// window itself is not shown, but not when one of its parents inside the window is hidden.
bool CanTakeFocus(const QWidget* w) {
    return w && w->isEnabled() && w->isVisibleTo(w->window()) && w->focusPolicy() != Qt::NoFocus;
}

}  // namespace

TfrmEingabeBeton::TfrmEingabeBeton(QWidget* parent) : TfrmCustomEingabe(parent) { BuildControls(); }

TfrmEingabeBeton::~TfrmEingabeBeton() = default;

// Captions stay empty here. LoadResourceStrings sets them later, so a language change needs no
// rebuilt controls.
void TfrmEingabeBeton::BuildControls() {
    BuildScreenTips();
    gpBeton = MakeInputGrid(this, kRowCount);
    gpBeton->setObjectName("gpBeton");
    TGridPanel* g = gpBeton;

    rbNormalbeton = new TRadioButton(g);
    PlaceInGrid(g, rbNormalbeton, rowNormalbeton, 0, 4);
    rbLeichtbeton = new TRadioButton(g);
    PlaceInGrid(g, rbLeichtbeton, rowLeichtbeton, 0, 4);

    // The label and box pointers are taken by reference, so the call fills the panel's own
    // members. The label takes column 0 and the box the remaining three.
    auto comboRow = [&](QLabel*& label, TJvComboBox*& box, int row) {
        label = new QLabel(g);
        PlaceInGrid(g, label, row, 0);
        box = new TJvComboBox(g);
        PlaceInGrid(g, box, row, 1, 3);
    };
    comboRow(lblBetonguete, cbBetonguete, rowBetonguete);
    comboRow(lblBetonRohdichte, cbBetonRohdichte, rowBetonRohdichte);
    chkUseGammaCRed = new TCheckBox(g);
    PlaceInGrid(g, chkUseGammaCRed, rowUseGammaCRed, 0, 4);
    comboRow(lblVerankerungsgrund, cbVerankerungsgrund, rowVerankerungsgrund);

    // The caption is made by the caller because it is a plain label in some rows and an edge's
    // check box in others.
    auto valueRow = [&](QWidget* caption, TFormelEditor*& formula, TJvValidateEdit*& edit, int row,
                        const QString& markup, const char* formulaName) {
        PlaceInGrid(g, caption, row, 0);
        formula = MakeFormulaLabel(g, formulaName, markup);
        PlaceInGrid(g, formula, row, 2);
        edit = new TJvValidateEdit(g);
        PlaceInGrid(g, edit, row, 3);
    };
    lblBetonDicke = new QLabel(g);
    valueRow(lblBetonDicke, feBetonDicke, edtBetonDicke, rowBetonDicke, QStringLiteral("{d}_{ }"),
             "feBetonDicke");
    lblBetonDeckung = new QLabel(g);
    valueRow(lblBetonDeckung, feBetonDeckung, edtBetonDeckung, rowBetonDeckung, QStringLiteral("{c}_{ }"),
             "feBetonDeckung");
    // The four edge rows start with an empty formula, since their symbols depend on the design
    // method and LoadModeTexts sets them.
    chkRandabstandc11 = new TCheckBox(g);
    valueRow(chkRandabstandc11, feRandabstandc11, edtRandabstandc11, rowRandabstandc11, QString(),
             "feRandabstandc11");
    chkRandabstandc12 = new TCheckBox(g);
    valueRow(chkRandabstandc12, feRandabstandc12, edtRandabstandc12, rowRandabstandc12, QString(),
             "feRandabstandc12");
    chkRandabstandc21 = new TCheckBox(g);
    valueRow(chkRandabstandc21, feRandabstandc21, edtRandabstandc21, rowRandabstandc21, QString(),
             "feRandabstandc21");
    chkRandabstandc22 = new TCheckBox(g);
    valueRow(chkRandabstandc22, feRandabstandc22, edtRandabstandc22, rowRandabstandc22, QString(),
             "feRandabstandc22");
    lblBetonFase = new QLabel(g);
    valueRow(lblBetonFase, feBetonFase, edtBetonFase, rowBetonFase, QStringLiteral("{c}_{b}"), "feBetonFase");

    QWidget* order[] = {rbNormalbeton,     rbLeichtbeton,       cbBetonguete,      cbBetonRohdichte,
                        chkUseGammaCRed,   cbVerankerungsgrund, edtBetonDicke,     edtBetonDeckung,
                        chkRandabstandc11, edtRandabstandc11,   chkRandabstandc12, edtRandabstandc12,
                        chkRandabstandc21, edtRandabstandc21,   chkRandabstandc22, edtRandabstandc22,
                        edtBetonFase};
    // Chains neighbours pairwise, so the 17 controls need 16 calls and the loop starts at 1. A
    // control added to the panel has to be entered in the array at its place.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// The index must lie in 0 to 3; it is not checked. The array is built on each call, so it holds
// the pointers as they are now.
TCheckBox* TfrmEingabeBeton::EdgeCheckBox(int index) const {
    TCheckBox* boxes[] = {chkRandabstandc11, chkRandabstandc12, chkRandabstandc21, chkRandabstandc22};
    return boxes[index];
}

TJvValidateEdit* TfrmEingabeBeton::EdgeEdit(int index) const {
    TJvValidateEdit* edits[] = {edtRandabstandc11, edtRandabstandc12, edtRandabstandc21, edtRandabstandc22};
    return edits[index];
}

// The tips are created without a control or text: InitEvents binds each one to its control and
// LoadScreenTips fills it.
void TfrmEingabeBeton::BuildScreenTips() {
    static const char* const kCheckTips[] = {"stpRandabstandC11_1", "stpRandabstandC12_1",
                                             "stpRandabstandC21x_1", "stpRandabstandC22x_1"};
    static const char* const kEditTips[] = {"stpRandabstandC11_2", "stpRandabstandC12_2",
                                            "stpRandabstandC21x_2", "stpRandabstandC22x_2"};
    stpBetonguete = NewScreenTip(this, "stpBetonguete", true);
    stpUseGammaCRed = NewScreenTip(this, "stpUseGammaCRed", true);
    stpVerankerungsgrund1 = NewScreenTip(this, "stpVerankerungsgrund1", true);
    stpVerankerungsgrund2 = NewScreenTip(this, "stpVerankerungsgrund2", true);
    for (int i = 0; i < 4; ++i) {
        stpRandabstandCheck[i] = NewScreenTip(this, kCheckTips[i], true);
        stpRandabstandEdit[i] = NewScreenTip(this, kEditTips[i], true);
    }
    stpBetonfase = NewScreenTip(this, "stpBetonfase", true);
}

void TfrmEingabeBeton::InitEvents() {
    TfrmCustomEingabe::InitEvents();
    // The binder is made here and not in the constructor because it needs the project, which it
    // receives together with the edit session and the drawing.
    FEditoren = std::make_unique<TBetonEditoren>(Project());
    FEditoren->SetPositionSource(PositionSource());
    FEditoren->SetEdits(Edits());
    FEditoren->SetGrafik(Grafik());
    FEditoren->SetParentHandle(ParentHandle());
    BindScreenTip(stpBetonguete, stmMain(), cbBetonguete);
    BindScreenTip(stpUseGammaCRed, stmMain(), chkUseGammaCRed);
    BindScreenTip(stpVerankerungsgrund1, stmMain(), cbVerankerungsgrund);
    BindScreenTip(stpVerankerungsgrund2, stmMain(), lblVerankerungsgrund);
    for (int i = 0; i < 4; ++i) {
        BindScreenTip(stpRandabstandCheck[i], stmMain(), EdgeCheckBox(i));
        BindScreenTip(stpRandabstandEdit[i], stmMain(), EdgeEdit(i));
    }
    BindScreenTip(stpBetonfase, stmMain(), lblBetonFase);
    // Gives the panel its height at once, even when no position is selected yet.
    UpdateVisibilities();
}

// Destroying the binder also detaches its callbacks from the edge check boxes, which live on with
// the panel. Until InitEvents makes a new binder, InitEditoren and NotifyChange return early.
void TfrmEingabeBeton::FreeEditoren() {
    TfrmCustomEingabe::FreeEditoren();
    FEditoren.reset();
}

void TfrmEingabeBeton::InitEditoren() {
    TfrmCustomEingabe::InitEditoren();
    // The Init methods below read the current position without testing it, so this guard has to
    // come first.
    if (!FEditoren || !CurrentPosition()) return;
    FEditoren->SetPositionSource(PositionSource());
    FEditoren->Init_rbNormalbeton(rbNormalbeton, ciNormalbeton);
    FEditoren->Init_rbLeichtbeton(rbLeichtbeton, ciLeichtbeton);
    FEditoren->Init_chkUseGammaCRed(chkUseGammaCRed, ciUseGammaCRed);
    FEditoren->Init_chkRandabstandc11(chkRandabstandc11, ciHasC11);
    FEditoren->Init_chkRandabstandc12(chkRandabstandc12, ciHasC12);
    FEditoren->Init_chkRandabstandc21(chkRandabstandc21, ciHasC21);
    FEditoren->Init_chkRandabstandc22(chkRandabstandc22, ciHasC22);
    FEditoren->Init_cbBetonguete(cbBetonguete, ciBetonguete);
    FEditoren->Init_cbBetonRohdichte(cbBetonRohdichte, ciBetonRohdichte);
    FEditoren->Init_cbVerankerungsgrund(cbVerankerungsgrund, ciVerankerungsgrund);
    FEditoren->InitValidateEdit(edtBetonDicke, ciBetondicke);
    FEditoren->InitValidateEdit(edtBetonDeckung, ciBetondeckung);
    FEditoren->InitValidateEdit(edtBetonFase, ciBetonFase);
    InitRandabstaende();
    // A switch to a position of another design method reaches the panel here, not through the
    // language refresh.
    LoadModeTexts();
}

// Expects a binder and a current position. Each edit takes its enabled state from the model, not
// from the check box beside it.
void TfrmEingabeBeton::InitRandabstaende() {
    for (int i = 0; i < 4; ++i) FEditoren->InitValidateEdit(EdgeEdit(i), kEdgeEditTags[i]);
}

void TfrmEingabeBeton::LoadScreenTips() {
    TfrmCustomEingabe::LoadScreenTips();
    // The options are read anew on each call, so a changed hint setting takes effect with the next
    // load.
    TPraxorRegistry options;
    options.Load();
    const bool show = options.HintsAnzeigen;
    const QPixmap edgePicture =
        PngPicture(IsUSA() ? QStringLiteral("IMAGE_RANDABSTAND_US") : QStringLiteral("IMAGE_RANDABSTAND"));
    for (int i = 0; i < 4; ++i) {
        FillScreenTip(stpRandabstandCheck[i], Text(1036), {}, edgePicture, show);
        FillScreenTip(stpRandabstandEdit[i], Text(1036), {}, edgePicture, show);
    }
    // The grade's tip explains the cube strengths of European design only.
    if (IsUSA()) {
        // FillScreenTip is skipped in this branch, so a tip filled earlier for a European position
        // is switched off both on the tip and on the combo box.
        stpBetonguete->Visible = false;
        SetShowHint(cbBetonguete, false);
    } else {
        FillScreenTip(stpBetonguete, Text(1088), {Text(1613)}, {}, show);
    }
    FillScreenTip(stpUseGammaCRed, Text(1765), {Text(1766)}, {}, show);
    const QPixmap cracks = BitmapPicture(QStringLiteral("Biegerisse"));
    FillScreenTip(stpVerankerungsgrund1, Text(1089), {Text(1445)}, cracks, show);
    FillScreenTip(stpVerankerungsgrund2, Text(1089), {Text(1445)}, cracks, show);
    FillScreenTip(stpBetonfase, Text(1468), {Text(1615)}, BitmapPicture(QStringLiteral("Betonfase")), show);
}

// Called from InitEditoren and from LoadResourceStrings, because the texts depend on the position
// as well as on the language. The third edge, for example, reads c21 - x in European design and
// c_a2,1 in US design.
void TfrmEingabeBeton::LoadModeTexts() {
    rbLeichtbeton->setText(Text(IsUSA() ? 1682 : 1638));
    // The US method names the edge distances c_a in either unit system, as the papers do.
    if (!IsUSA()) {
        feRandabstandc11->SetFormel(QStringLiteral("{c}_{11}"));
        feRandabstandc12->SetFormel(QStringLiteral("{c}_{12}"));
        feRandabstandc21->SetFormel(QStringLiteral("{{c}_{21}}-{x}"));
        feRandabstandc22->SetFormel(QStringLiteral("{{c}_{22}}-{x}"));
    } else {
        feRandabstandc11->SetFormel(QStringLiteral("{c}_{a1,1}"));
        feRandabstandc12->SetFormel(QStringLiteral("{c}_{a1,2}"));
        feRandabstandc21->SetFormel(QStringLiteral("{c}_{a2,1}"));
        feRandabstandc22->SetFormel(QStringLiteral("{c}_{a2,2}"));
    }
}

void TfrmEingabeBeton::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    rbNormalbeton->setText(Text(1637));
    lblBetonguete->setText(Text(1088));
    lblBetonRohdichte->setText(Text(1639));
    chkUseGammaCRed->setText(Text(1765));
    lblVerankerungsgrund->setText(Text(1089));
    lblBetonDicke->setText(Text(1099));
    lblBetonDeckung->setText(Text(1131));
    // All four boxes carry the same caption; the formula beside each one tells the edges apart.
    for (int i = 0; i < 4; ++i) EdgeCheckBox(i)->setText(Text(1036));
    lblBetonFase->setText(Text(1468));
    LoadModeTexts();
}

void TfrmEingabeBeton::NotifyChange(int item) {
    if (!FEditoren || !Project() || !CurrentPosition()) return;
    // Relies on the four items being consecutive: ciHasC21 gives index 2 and so the box, edge and
    // edit of c2,1.
    if (item >= ciHasC11 && item <= ciHasC22) {
        const int index = item - ciHasC11;
        // The switch may have come from the drawing: the box shows what the model holds.
        TCustomEditoren::SetCheckedSilent(EdgeCheckBox(index),
                                          EdgeExists(CurrentPosition()->Geometry(), kEdges[index]));
        // Binding the edit again refreshes its value and enables or disables it with the edge.
        FEditoren->InitValidateEdit(EdgeEdit(index), kEdgeEditTags[index]);
    } else if (item == ciNormalbeton || item == ciLeichtbeton) {
        // The grade list holds only grades of the current kind of concrete, so a switch has to
        // refill it. The density row depends on the same choice and is updated next.
        FEditoren->Init_cbBetonguete(cbBetonguete, ciBetonguete);
        UpdateVisibilities();
    }
}

void TfrmEingabeBeton::UpdateVisibilities() {
    TfrmCustomEingabe::UpdateVisibilities();
    // Without a position the rows keep their last state and only the height is set.
    if (CurrentPosition()) {
        const bool europe = !IsUSA();
        // The density is offered for European lightweight concrete only, so a US position hides
        // the row even when its concrete is lightweight.
        const bool density = europe && !CurrentPosition()->Material().IsNormalBeton();
        SetGridPanelVisible(gpBeton, {rowBetonRohdichte}, density);
        cbBetonRohdichte->setVisible(density);
        SetGridPanelVisible(gpBeton, {rowUseGammaCRed}, europe);
        chkUseGammaCRed->setVisible(europe);
        const TChannelPosition p = CurrentPosition()->Geometry().ChannelPosition();
        const bool chamfer = p == cpTopOfSlabBracket || p == cpGeneralBracket;
        SetGridPanelVisible(gpBeton, {rowBetonFase}, chamfer);
        edtBetonFase->setVisible(chamfer);
    }
    // Comes last because the rows shown or hidden above affect the height.
    SetXPBarHeight(GetGridPanelHeight(gpBeton));
}

void TfrmEingabeBeton::ConstructionClicked(int aSortOrder) {
    TfrmCustomEingabe::ConstructionClicked(aSortOrder);
    // The edge faces and the edge-distance chains are numbered in the order of kEdges.
    if (aSortOrder >= soBetonkanteC11 && aSortOrder <= soBetonkanteC22) {
        ToggleEdgeFromDrawing(aSortOrder - soBetonkanteC11);
        return;
    }
    if (aSortOrder >= soMassC11 && aSortOrder <= soMassC22) {
        FocusValidateEdit(EdgeEdit(aSortOrder - soMassC11));
        return;
    }
    switch (aSortOrder) {
        case soFase:
            FocusValidateEdit(edtBetonFase);
            break;
        case soMassBetondicke:
            FocusValidateEdit(edtBetonDicke);
            break;
        case soMassBetondeckung:
            FocusValidateEdit(edtBetonDeckung);
            break;
        default:
            break;
    }
}

// A click on an edge face is an edit like any other, though made where the engineer may not look
// for one: it goes to the session, and the window is told which edge it switched.
void TfrmEingabeBeton::ToggleEdgeFromDrawing(int index) {
    if (!CurrentPosition()) return;
    // A collapsed panel is opened first, so that the switched box can be seen and can take the
    // focus.
    if (XPBar()) XPBar()->SetCollapsed(false);
    const TBauteilrand edge = kEdges[index];
    // This is the state after the click: for an edge that exists now it is false, and the notice
    // uses the text for switching off.
    const bool present = !EdgeExists(CurrentPosition()->Geometry(), edge);
    const QString name = QString::fromStdString(EdgeName(edge, CurrentPosition()->ProductMode()));
    // Told first: the notice waits for the refresh of the change that follows, however soon it runs.
    SendInputNotice(this, {Text(present ? kTextEdgeClickedOn : kTextEdgeClickedOff).replace("%s", name),
                           TInputNoticeKind::Edited, true});
    Edits()->Apply(EdgeSwitchEdit(edge, present));
    TCheckBox* box = EdgeCheckBox(index);
    // The edit has already been applied, so the box is set silently; a normal click signal would
    // apply it a second time.
    TCustomEditoren::SetCheckedSilent(box, present);
    // Qt sends no focus event to a widget that already has the focus. Clearing it first makes a
    // repeated click on the same face count as a new entry.
    box->clearFocus();
    if (CanTakeFocus(box)) box->setFocus(Qt::OtherFocusReason);
}

void RegisterBetonPanel() {
    // Hands over a factory instead of a panel; each call of it creates a new panel without a
    // parent.
    RegisterInputPanel(TInputPanelKind::Beton, [] { return new TfrmEingabeBeton(); });
}
