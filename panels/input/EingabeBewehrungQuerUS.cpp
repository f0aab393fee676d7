#include "EingabeBewehrungQuerUS.h"

#include <QLabel>

#include "ChangeItems.h"
#include "FormelEditor.h"
#include "PraxorParameter.h"
#include "PraxorRegistryOptions.h"
#include "ReinforcementPanelLayout.h"
#include "TextIds.h"
#include "TextProvider.h"

TfrmEingabeBewehrungQuerUS::TfrmEingabeBewehrungQuerUS(QWidget* parent)
    : TfrmBewehrungQuerPanelBase(4, parent) {
    setObjectName("frmEingabeBewehrungQuerUS");
    chkRandbewehrungQuerzug = new TCheckBox(gpBewehrungQuer);
    chkRandbewehrungQuerzug->setObjectName("chkRandbewehrungQuerzug");
    PlaceInCell(gpBewehrungQuer, chkRandbewehrungQuerzug, 0, 0, 4);
}

void TfrmEingabeBewehrungQuerUS::InitEditoren() {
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

void TfrmEingabeBewehrungQuerUS::InitValues() {
    if (!CurrentPosition()) return;
    const TProductMode mode = CurrentPosition()->ProductMode();
    if (mode == pmEurope) return;
    TPraxorRegistry options;
    options.Load();
    const bool imperial = mode == pmUSA_imperial;
    TReinforcementShear& shear = CurrentPosition()->ReinforcementShear();
    shear.Setfyk(imperial ? options.StreckgrenzeUSi : options.StreckgrenzeUSm);
    shear.SetTypZulage(rtbNone);
    shear.SetHasRandstab(true);
    shear.SetHasZulage(true);
    shear.SetTypeStabHaken(rtsHaken);
    shear.SetVB(VBI);
    shear.Setdsl(imperial ? 0.5 : 12.7);
    shear.Setds(imperial ? 0.375 : 9.525);
    shear.Seta(imperial ? 3 : 75);
    shear.SetAnzahlProBolzen(1);
}

void TfrmEingabeBewehrungQuerUS::UpdateVisibilities() {
    TfrmBewehrungQuerPanelBase::UpdateVisibilities();
    if (!CurrentPosition()) return;
    ShowCommonRows(CurrentPosition()->ReinforcementShear().TypZulage() != rtbNone);
    EnableCommonRows();
    FitGridPanelHeight(gpBewehrungQuer);
    SetXPBarHeight(GetGridPanelHeight(gpBewehrungQuer));
}
