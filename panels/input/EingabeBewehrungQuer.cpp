/*
 * Adds the European rows to the shear reinforcement grid of TfrmBewehrungQuerPanelBase and binds
 * them to the position. The constructor places the controls, InitEditoren connects them to the
 * editor object, and UpdateVisibilities decides from the reinforcement kind which rows are shown
 * and which are enabled. The two Rebind methods refill only those lists that depend on a changed
 * rule or kind. InitEditoren also runs after a language change, so it must stand being called
 * repeatedly.
 */
#include "EingabeBewehrungQuer.h"

#include <QLabel>

#include "ChangeItems.h"
#include "FormelEditor.h"
#include "PanelScreenTips.h"
#include "PanelTexts.h"
#include "PraxorParameter.h"
#include "ReinforcementPanelLayout.h"
#include "TextIds.h"
#include "TextProvider.h"

// The 8 is the number of grid rows. This constructor fills row 0 and rows 4 to 7 and leaves 1 to 3
// to the common rows of the base.
TfrmEingabeBewehrungQuer::TfrmEingabeBewehrungQuer(QWidget* parent) : TfrmBewehrungQuerPanelBase(8, parent) {
    setObjectName("frmEingabeBewehrungQuer");
    cbRandbewehrungQuerzug = new TJvComboBox(gpBewehrungQuer);
    cbRandbewehrungQuerzug->setObjectName("cbRandbewehrungQuerzug");
    PlaceInCell(gpBewehrungQuer, cbRandbewehrungQuerzug, 0, 0, 4);

    lblAnzahlQuer = MakeCaptionLabel(gpBewehrungQuer, "lblAnzahlQuer");
    feAnzahlQuer = MakeFormulaLabel(gpBewehrungQuer, "feAnzahlQuer", "{n}_{ }");
    cbAnzahlQuer = new TJvComboBox(gpBewehrungQuer);
    cbAnzahlQuer->setObjectName("cbAnzahlQuer");
    // In a row with a formula the caption spans columns 0 and 1, the symbol sits in 2 and the box
    // in 3. Rows without a symbol, such as row 5, let the box span columns 2 and 3 instead.
    PlaceInCell(gpBewehrungQuer, lblAnzahlQuer, 4, 0, 2);
    PlaceInCell(gpBewehrungQuer, feAnzahlQuer, 4, 2);
    PlaceInCell(gpBewehrungQuer, cbAnzahlQuer, 4, 3);

    lblTypZulageQuer = MakeCaptionLabel(gpBewehrungQuer, "lblTypZulageQuer");
    cbTypZulageQuer = new TJvComboBox(gpBewehrungQuer);
    cbTypZulageQuer->setObjectName("cbTypZulageQuer");
    PlaceInCell(gpBewehrungQuer, lblTypZulageQuer, 5, 0, 2);
    PlaceInCell(gpBewehrungQuer, cbTypZulageQuer, 5, 2, 2);

    lblVerbundbereichQuer = MakeCaptionLabel(gpBewehrungQuer, "lblVerbundbereichQuer");
    cbVerbundbereichQuer = new TJvComboBox(gpBewehrungQuer);
    cbVerbundbereichQuer->setObjectName("cbVerbundbereichQuer");
    PlaceInCell(gpBewehrungQuer, lblVerbundbereichQuer, 6, 0, 2);
    PlaceInCell(gpBewehrungQuer, cbVerbundbereichQuer, 6, 2, 2);

    lblBerechnungsvorschrift = MakeCaptionLabel(gpBewehrungQuer, "lblBerechnungsvorschrift");
    cbBerechnungsvorschrift = new TJvComboBox(gpBewehrungQuer);
    cbBerechnungsvorschrift->setObjectName("cbBerechnungsvorschrift");
    PlaceInCell(gpBewehrungQuer, lblBerechnungsvorschrift, 7, 0, 2);
    PlaceInCell(gpBewehrungQuer, cbBerechnungsvorschrift, 7, 2, 2);
}

void TfrmEingabeBewehrungQuer::InitEditoren() {
    // FEditoren is dereferenced below without a check of its own, so this test has to come first.
    if (!Bound()) return;
    FEditoren->SetPositionSource(PositionSource());
    InitCommonEditoren();
    FEditoren->Init_cbDurchmesserRandstab(cbDurchmesserRandstab, ciQuerDurchmesserRandstab);
    FEditoren->Init_cbDurchmesserZulageQuer(cbDurchmesserZulageQuer, ciQuerDurchmesserZulage);
    FEditoren->Init_cbRandbewehrungQuerzug(cbRandbewehrungQuerzug, ciQuerRandbewehrung);
    FEditoren->Init_cbAnzahlQuer(cbAnzahlQuer, ciQuerAnzahl);
    FEditoren->Init_cbTypZulageQuer(cbTypZulageQuer, ciQuerTypZulage);
    FEditoren->Init_cbVerbundbereichQuer(cbVerbundbereichQuer, ciQuerVerbundbereich);
    FEditoren->Init_cbBerechnungsvorschrift(cbBerechnungsvorschrift, ciQuerBerechnungsvorschrift);
    FEditoren->InitValidateEdit(edtAbstandQuer, ciQuerAbstand);
}

void TfrmEingabeBewehrungQuer::InitEvents() {
    TfrmBewehrungQuerPanelBase::InitEvents();
    BindScreenTip(stpRandbewehrungQuerzug, stmMain(), cbRandbewehrungQuerzug);
}

void TfrmEingabeBewehrungQuer::LoadScreenTips() {
    // Goes straight to TfrmCustomEingabe, not through TfrmBewehrungQuerPanelBase as InitEvents
    // does.
    TfrmCustomEingabe::LoadScreenTips();
    // The empty entries hold places: the two texts must stay third and seventh in the list of
    // seven.
    FillScreenTip(stpRandbewehrungQuerzug, Text(1112),
                  {{}, {}, Text(kTextRearSuspendedReinforcement), {}, {}, {}, Text(kTextEdgeReinforcement)},
                  BitmapPicture("RandbewehrungQuerzug"), ScreenTipsShown());
}

void TfrmEingabeBewehrungQuer::LoadResourceStrings() {
    TfrmBewehrungQuerPanelBase::LoadResourceStrings();
    LoadCommonCaptions();
    lblVerbundbereichQuer->setText(Text(kTextBondCondition));
    lblTypZulageQuer->setText(Text(1125));
    lblBerechnungsvorschrift->setText(Text(1199));
    lblAnzahlQuer->setText(Text(kTextNumberPerAnchor));
    // The lists hold texts too; a language switch rebuilds them.
    if (Bound()) InitEditoren();
}

void TfrmEingabeBewehrungQuer::UpdateVisibilities() {
    TfrmBewehrungQuerPanelBase::UpdateVisibilities();
    if (!CurrentPosition()) return;
    const TReinforcementShear& shear = CurrentPosition()->ReinforcementShear();
    const TReinforcementTypeShearZulage kind = shear.TypZulage();
    const bool withReinforcement = kind != rtbNone;
    const bool european = !IsUSA();
    ShowCommonRows(withReinforcement);
    SetGridPanelVisible(gpBewehrungQuer, {4}, withReinforcement);
    cbAnzahlQuer->setVisible(withReinforcement);
    // Type, bond condition and design rule need both reinforcement and a non-US design; the count
    // in row 4 needs only reinforcement.
    const bool europeanRows = withReinforcement && european;
    SetGridPanelVisible(gpBewehrungQuer, {5, 6, 7}, europeanRows);
    cbTypZulageQuer->setVisible(europeanRows);
    cbVerbundbereichQuer->setVisible(europeanRows);
    cbBerechnungsvorschrift->setVisible(europeanRows);

    EnableCommonRows();
    // Follows EnableCommonRows so that this condition has the last word. Being rtbRegular is not
    // enough; the rule set must also be bvCEN.
    chkDurchmesserZulageQuer->setEnabled(kind == rtbRegular && shear.Bemessungsvorschrift() == bvCEN);
    // Count and design rule exclude each other. With rtbZulage the count is enabled and the rule
    // greyed, with rtbRegular it is the other way round, and with rtbNone both are disabled and
    // their rows hidden.
    const bool count = kind == rtbZulage;
    lblAnzahlQuer->setEnabled(count);
    feAnzahlQuer->setEnabled(count);
    cbAnzahlQuer->setEnabled(count);
    lblBerechnungsvorschrift->setEnabled(kind == rtbRegular);
    cbBerechnungsvorschrift->setEnabled(kind == rtbRegular);
    // Comes after the rows are shown or hidden, since the height handed to the bar is that of the
    // fitted grid.
    FitGridPanelHeight(gpBewehrungQuer);
    SetXPBarHeight(GetGridPanelHeight(gpBewehrungQuer));
}

// Neither Rebind method tests Bound(), so both may run only while FEditoren exists.
void TfrmEingabeBewehrungQuer::RebindAfterRuleChange() {
    FEditoren->Init_cbTypZulageQuer(cbTypZulageQuer, ciQuerTypZulage);
}

// A new kind affects the design rule list as well, so two lists are bound again here, with the
// same tags as in InitEditoren.
void TfrmEingabeBewehrungQuer::RebindAfterKindChange() {
    FEditoren->Init_cbTypZulageQuer(cbTypZulageQuer, ciQuerTypZulage);
    FEditoren->Init_cbBerechnungsvorschrift(cbBerechnungsvorschrift, ciQuerBerechnungsvorschrift);
}
