#include "BewehrungQuerEditoren.h"

#include <cmath>

#include "ChangeItems.h"
#include "ControlTag.h"
#include "Grafik.h"
#include "PanelTexts.h"
#include "PraxorParameter.h"
#include "ReinforcementPanelLayout.h"
#include "TextIds.h"
#include "TextProvider.h"

TReinforcementShear& TBewehrungQuerEditoren::Shear() const { return CurrentPosition()->ReinforcementShear(); }

void TBewehrungQuerEditoren::MarkChanged() { Project()->SetChanged(true); }

bool TBewehrungQuerEditoren::InitValidateEdit(TJvValidateEdit* aValidateEdit, int aTag) {
    const bool bound = TCustomEditoren::InitValidateEdit(aValidateEdit, aTag);
    if (Tag(aValidateEdit) != ciQuerAbstand) return false;
    const QString suffix = QString::fromStdString(GetEinheitLaenge(false));
    if (IsMetric())
        SetIntegerFormat(aValidateEdit, 50, 1000, suffix, true, true);
    else
        SetFloatFormat(aValidateEdit, 3, 0, 100, suffix, true, true);
    aValidateEdit->SetValue(Shear().a());
    return bound;
}

void TBewehrungQuerEditoren::Init_cbRandbewehrungQuerzug(TJvComboBox* aComboBox, int aTag) {
    InitComboBox(aComboBox, aTag);
    FillComboBox(aComboBox, {{Text(1422), rtbNone},
                             {Text(kTextRearSuspendedReinforcement), rtbZulage},
                             {Text(kTextEdgeReinforcement), rtbRegular}});
    SelectComboValue(aComboBox, Shear().TypZulage());
}

void TBewehrungQuerEditoren::Init_cbBerechnungsvorschrift(TJvComboBox* aComboBox, int aTag) {
    InitComboBox(aComboBox, aTag);
    FillComboBox(aComboBox, {{Text(1200), bvCEN}, {Text(1201), bvETAG}});
    SelectComboValue(aComboBox, Shear().Bemessungsvorschrift());
}

void TBewehrungQuerEditoren::Init_cbVerbundbereichQuer(TJvComboBox* aComboBox, int aTag) {
    InitComboBox(aComboBox, aTag);
    FillComboBox(aComboBox, {{Text(kTextBondGood), VBI}, {Text(kTextBondModerate), VBII}});
    SelectComboValue(aComboBox, Shear().VB());
}

void TBewehrungQuerEditoren::Init_cbAnzahlQuer(TJvComboBox* aComboBox, int aTag) {
    InitComboBox(aComboBox, aTag);
    FillComboBox(aComboBox, {{"1", 1}, {"2", 2}});
    SelectComboValue(aComboBox, Shear().AnzahlProBolzen());
}

void TBewehrungQuerEditoren::Init_cbTypZulageQuer(TJvComboBox* aComboBox, int aTag) {
    InitComboBox(aComboBox, aTag);
    const bool approvalRule = Shear().Bemessungsvorschrift() == bvETAG;
    // Part of the change being processed: no change notice of its own.
    if (approvalRule && Shear().TypeStabHaken() == rtsStab) Shear().SetTypeStabHaken(rtsHaken);
    if (approvalRule)
        FillComboBox(aComboBox, {{Text(1173), rtsHaken}});
    else
        FillComboBox(aComboBox, {{Text(1172), rtsStab}, {Text(1173), rtsHaken}});
    SelectComboValue(aComboBox, Shear().TypeStabHaken());
}

void TBewehrungQuerEditoren::InitDiameterList(TJvComboBox* aComboBox, int aTag, double diameter) {
    InitComboBox(aComboBox, aTag);
    switch (CurrentPosition()->ProductMode()) {
        case pmEurope:
            FillComboBox(
                aComboBox,
                {{"6 mm", 6}, {"8 mm", 8}, {"10 mm", 10}, {"12 mm", 12}, {"14 mm", 14}, {"16 mm", 16}});
            SelectComboValue(aComboBox, static_cast<int>(std::lround(diameter)));
            return;
        case pmUSA_imperial:
        case pmUSA_metric: {
            FillComboBox(aComboBox, {{"# 3", rbst3}, {"# 4", rbst4}, {"# 5", rbst5}});
            const TReinforcementBarSizeType size = CurrentPosition()->ProductMode() == pmUSA_imperial
                                                       ? TCustomReinforcement::GetInToBarSize(diameter)
                                                       : TCustomReinforcement::GetMmToBarSize(diameter);
            SelectComboValue(aComboBox, size);
            return;
        }
    }
}

void TBewehrungQuerEditoren::Init_cbDurchmesserRandstab(TJvComboBox* aComboBox, int aTag) {
    InitDiameterList(aComboBox, aTag, Shear().dsl());
}

void TBewehrungQuerEditoren::Init_cbDurchmesserZulageQuer(TJvComboBox* aComboBox, int aTag) {
    InitDiameterList(aComboBox, aTag, Shear().ds());
}

void TBewehrungQuerEditoren::Init_chkDurchmesserRandstab(TCheckBox* aCheckBox, int aTag) {
    InitCheckBox(aCheckBox, aTag);
    SetCheckedSilent(aCheckBox, Shear().HasRandstab());
}

void TBewehrungQuerEditoren::Init_chkDurchmesserZulageQuer(TCheckBox* aCheckBox, int aTag) {
    InitCheckBox(aCheckBox, aTag);
    SetCheckedSilent(aCheckBox, Shear().HasZulage());
}

void TBewehrungQuerEditoren::Init_chkRandbewehrungQuerzug(TCheckBox* aCheckBox, int aTag) {
    InitCheckBox(aCheckBox, aTag);
    SetCheckedSilent(aCheckBox, Shear().TypZulage() == rtbRegular);
}

void TBewehrungQuerEditoren::ValidateEditEnter(QObject* Sender) {
    TCustomEditoren::ValidateEditEnter(Sender);
    auto* edit = qobject_cast<TJvValidateEdit*>(Sender);
    if (!edit || !Grafik()) return;
    if (Tag(edit) == ciQuerAbstand)
        Grafik()->HighlightConstuction(kSortOrderAbstand);
    else
        Grafik()->UnHighlight();
}

void TBewehrungQuerEditoren::ValidateEditExit(QObject* Sender) {
    TCustomEditoren::ValidateEditExit(Sender);
    auto* edit = qobject_cast<TJvValidateEdit*>(Sender);
    if (!edit || Tag(edit) != ciQuerAbstand || edit->Value() == Shear().a()) return;
    Shear().Seta(edit->Value());
    MarkChanged();
}

double TBewehrungQuerEditoren::DiameterOfItem(int itemValue) const {
    const auto size = static_cast<TReinforcementBarSizeType>(itemValue);
    switch (CurrentPosition()->ProductMode()) {
        case pmUSA_imperial:
            return TCustomReinforcement::GetBarSizeToIn(size);
        case pmUSA_metric:
            return TCustomReinforcement::GetBarSizeToMm(size);
        case pmEurope:
            break;
    }
    return itemValue;
}

void TBewehrungQuerEditoren::ComboBoxChange(QObject* Sender) {
    TCustomEditoren::ComboBoxChange(Sender);
    auto* box = qobject_cast<TJvComboBox*>(Sender);
    if (!box || box->currentIndex() < 0) return;
    const int value = box->currentData().toInt();
    TReinforcementShear& shear = Shear();
    switch (Tag(box)) {
        case ciQuerAnzahl:
            if (shear.AnzahlProBolzen() == value) return;
            shear.SetAnzahlProBolzen(static_cast<uint8_t>(value));
            break;
        case ciQuerBerechnungsvorschrift:
            if (shear.Bemessungsvorschrift() == value) return;
            shear.SetBemessungsvorschrift(static_cast<TBemessungsvorschrift>(value));
            break;
        case ciQuerRandbewehrung:
            if (shear.TypZulage() == value) return;
            shear.SetTypZulage(static_cast<TReinforcementTypeShearZulage>(value));
            break;
        case ciQuerTypZulage:
            if (shear.TypeStabHaken() == value) return;
            shear.SetTypeStabHaken(static_cast<TReinforcementTypeShear>(value));
            break;
        case ciQuerVerbundbereich:
            if (shear.VB() == value) return;
            shear.SetVB(static_cast<TVerbundbereich>(value));
            break;
        case ciQuerDurchmesserRandstab: {
            const double diameter = DiameterOfItem(value);
            if (shear.dsl() == diameter) return;
            shear.Setdsl(diameter);
            break;
        }
        case ciQuerDurchmesserZulage: {
            const double diameter = DiameterOfItem(value);
            if (shear.ds() == diameter) return;
            shear.Setds(diameter);
            break;
        }
        default:
            return;
    }
    MarkChanged();
}

void TBewehrungQuerEditoren::CheckBoxClick(QObject* Sender) {
    TCustomEditoren::CheckBoxClick(Sender);
    auto* box = qobject_cast<TCheckBox*>(Sender);
    if (!box) return;
    switch (Tag(box)) {
        case ciQuerRandbewehrung:
            Shear().SetTypZulage(box->isChecked() ? rtbRegular : rtbNone);
            break;
        case ciQuerHasRandstab:
            Shear().SetHasRandstab(box->isChecked());
            break;
        case ciQuerHasZulage:
            Shear().SetHasZulage(box->isChecked());
            break;
        default:
            return;
    }
    MarkChanged();
}
