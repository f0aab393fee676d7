/*
 * Puts a single check box above the common shear reinforcement rows and binds it, together with
 * the bar sizes and the spacing, to the position. The base supplies the grid, the other controls
 * and the editor object; this class chooses when they are bound and shown.
 */
#include "EingabeBewehrungQuerUS.h"

#include <QLabel>

#include "ChangeItems.h"
#include "FormelEditor.h"
#include "PraxorParameter.h"
#include "ReinforcementPanelLayout.h"
#include "TextIds.h"
#include "TextProvider.h"

// Four rows are enough: the check box takes row 0 across all four columns, and rows 1 to 3 remain
// for the common rows.
TfrmEingabeBewehrungQuerUS::TfrmEingabeBewehrungQuerUS(QWidget* parent)
    : TfrmBewehrungQuerPanelBase(4, parent) {
    setObjectName("frmEingabeBewehrungQuerUS");
    chkRandbewehrungQuerzug = new TCheckBox(gpBewehrungQuer);
    chkRandbewehrungQuerzug->setObjectName("chkRandbewehrungQuerzug");
    PlaceInCell(gpBewehrungQuer, chkRandbewehrungQuerzug, 0, 0, 4);
}

void TfrmEingabeBewehrungQuerUS::InitEditoren() {
    // Stops before FEditoren is used when the panel is not bound.
    if (!Bound()) return;
    FEditoren->SetPositionSource(PositionSource());
    InitCommonEditoren();
    FEditoren->Init_chkRandbewehrungQuerzug(chkRandbewehrungQuerzug, ciQuerRandbewehrung);
    FEditoren->Init_cbDurchmesserRandstab(cbDurchmesserRandstab, ciQuerDurchmesserRandstab);
    FEditoren->Init_cbDurchmesserZulageQuer(cbDurchmesserZulageQuer, ciQuerDurchmesserZulage);
    FEditoren->InitValidateEdit(edtAbstandQuer, ciQuerAbstand);
}

void TfrmEingabeBewehrungQuerUS::LoadScreenTips() {
    // The edge reinforcement tip explains European rules; the US panel has none to show.
    TfrmCustomEingabe::LoadScreenTips();
    stpRandbewehrungQuerzug->Visible = false;
}

void TfrmEingabeBewehrungQuerUS::LoadResourceStrings() {
    TfrmBewehrungQuerPanelBase::LoadResourceStrings();
    LoadCommonCaptions();
    chkRandbewehrungQuerzug->setText(QString::fromStdString(GetRes(kTextEdgeReinforcement)));
}

void TfrmEingabeBewehrungQuerUS::UpdateVisibilities() {
    TfrmBewehrungQuerPanelBase::UpdateVisibilities();
    if (!CurrentPosition()) return;
    // For rtbNone the common rows are hidden and the check box stays, so reinforcement can be
    // switched on again. Visibility has to be settled before the grid is fitted and measured
    // below.
    ShowCommonRows(CurrentPosition()->ReinforcementShear().TypZulage() != rtbNone);
    EnableCommonRows();
    FitGridPanelHeight(gpBewehrungQuer);
    SetXPBarHeight(GetGridPanelHeight(gpBewehrungQuer));
}
