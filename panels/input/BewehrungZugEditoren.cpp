#include "BewehrungZugEditoren.h"

#include <QSignalBlocker>
#include <cmath>

#include "ChangeItems.h"
#include "ControlTag.h"
#include "PanelTexts.h"
#include "PraxorParameter.h"
#include "ReinforcementPanelLayout.h"
#include "TextIds.h"
#include "TextProvider.h"

namespace {
// The model's item, or the first item when the value is in no list; the model stays as it is.
void SelectOrFirst(TJvComboBox* box, int value) {
    SelectComboValue(box, value);
    if (box->currentIndex() < 0 && box->count() > 0) {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(0);
    }
}
}  // namespace

TReinforcementTension& TBewehrungZugEditoren::Tension() const {
    return CurrentPosition()->ReinforcementTension();
}

void TBewehrungZugEditoren::Init_cbAnzahlZug(TJvComboBox* aComboBox, int aTag) {
    InitComboBox(aComboBox, aTag);
    FillComboBox(aComboBox, {{"1", 1}, {"2", 2}});
    SelectOrFirst(aComboBox, Tension().AnzahlProBolzen());
}

void TBewehrungZugEditoren::Init_cbDurchmesserBuegelZug(TJvComboBox* aComboBox, int aTag) {
    InitComboBox(aComboBox, aTag);
    const TProductMode mode = CurrentPosition()->ProductMode();
    const double ds = Tension().ds();
    if (mode == pmEurope) {
        FillComboBox(aComboBox,
                     {{"6 mm", 6}, {"8 mm", 8}, {"10 mm", 10}, {"12 mm", 12}, {"14 mm", 14}, {"16 mm", 16}});
        SelectOrFirst(aComboBox, static_cast<int>(std::lround(ds)));
        return;
    }
    FillComboBox(aComboBox, {{"# 3", rbst3}, {"# 4", rbst4}, {"# 5", rbst5}});
    SelectOrFirst(aComboBox, mode == pmUSA_imperial ? TCustomReinforcement::GetInToBarSize(ds)
                                                    : TCustomReinforcement::GetMmToBarSize(ds));
}

void TBewehrungZugEditoren::Init_cbVerbundbereichZug(TJvComboBox* aComboBox, int aTag) {
    InitComboBox(aComboBox, aTag);
    FillComboBox(aComboBox, {{Text(kTextBondGood), VBI}, {Text(kTextBondModerate), VBII}});
    SelectOrFirst(aComboBox, Tension().VB());
}

void TBewehrungZugEditoren::Init_cbZugBuegelForm(TJvComboBox* aComboBox, int aTag) {
    InitComboBox(aComboBox, aTag);
    FillComboBox(aComboBox, {{Text(1608), zbfWinkelBuegl}, {Text(1609), zbfGeraderBuegel}});
    SelectOrFirst(aComboBox, Tension().BuegelForm());
}

void TBewehrungZugEditoren::Init_chkBewehrungVorhandenZug(TCheckBox* aCheckBox, int aTag) {
    InitCheckBox(aCheckBox, aTag);
    SetCheckedSilent(aCheckBox, Tension().Typ() == rttZulage);
}

void TBewehrungZugEditoren::ComboBoxChange(QObject* Sender) {
    TCustomEditoren::ComboBoxChange(Sender);
    auto* box = qobject_cast<TJvComboBox*>(Sender);
    if (!box || box->currentIndex() < 0) return;
    const int value = box->currentData().toInt();
    TReinforcementTension& tension = Tension();
    switch (Tag(box)) {
        case ciZugAnzahl:
            if (tension.AnzahlProBolzen() == value) return;
            tension.SetAnzahlProBolzen(static_cast<uint8_t>(value));
            break;
        case ciZugDurchmesser: {
            const auto size = static_cast<TReinforcementBarSizeType>(value);
            double diameter = value;
            if (CurrentPosition()->ProductMode() == pmUSA_imperial)
                diameter = TCustomReinforcement::GetBarSizeToIn(size);
            else if (CurrentPosition()->ProductMode() == pmUSA_metric)
                diameter = TCustomReinforcement::GetBarSizeToMm(size);
            if (tension.ds() == diameter) return;
            tension.Setds(diameter);
            break;
        }
        case ciZugVerbundbereich:
            if (tension.VB() == value) return;
            tension.SetVB(static_cast<TVerbundbereich>(value));
            break;
        case ciZugBuegelForm:
            if (tension.BuegelForm() == value) return;
            tension.SetBuegelForm(static_cast<TZugBuegelForm>(value));
            break;
        default:
            return;
    }
    Project()->SetChanged(true);
}

void TBewehrungZugEditoren::CheckBoxClick(QObject* Sender) {
    TCustomEditoren::CheckBoxClick(Sender);
    auto* box = qobject_cast<TCheckBox*>(Sender);
    if (!box || Tag(box) != ciZugVorhanden) return;
    Tension().SetTyp(box->isChecked() ? rttZulage : rttNone);
    Project()->SetChanged(true);
}
