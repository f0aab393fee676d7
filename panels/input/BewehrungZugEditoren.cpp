/*
 * Connects the tension reinforcement controls with the current position. The Init_ methods fill
 * each list and select the stored value, falling back to the first entry for display only.
 * ComboBoxChange finds the list's row in kTensionFields, converts the entry with StoredValue and
 * sends an edit if the model holds something else; CheckBoxClick handles the presence switch
 * outside that table. Loading never writes to the model, so what a list shows and what is stored
 * can differ until the user picks an entry.
 */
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
        // Signals are blocked until the end of this block, otherwise the fallback would reach
        // ComboBoxChange and overwrite the stored value. With a stored diameter of 7 the list
        // shows "6 mm" and the model keeps 7.
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(0);
    }
}
}  // namespace

// Fetched from the current position on every call, which therefore must exist.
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
        // The list holds whole millimetres, so the diameter is rounded for the lookup: 11.9
        // selects "12 mm".
        SelectOrFirst(aComboBox, static_cast<int>(std::lround(ds)));
        return;
    }
    FillComboBox(aComboBox, {{"# 3", rbst3}, {"# 4", rbst4}, {"# 5", rbst5}});
    // The stored diameter is in inches in imperial mode and in millimetres in metric mode; the
    // conversion has to match, as it does in StoredValue.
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
    // Only rttZulage counts as present. The box is set silently because CheckBoxClick sends an
    // edit without comparing.
    SetCheckedSilent(aCheckBox, Tension().Typ() == rttZulage);
}

namespace {
// A list of the panel: its item and how its stored value is read and written.
struct TTensionField {
    int item;
    double (*read)(const TReinforcementTension&);
    void (*write)(TReinforcementTension&, double);
};

// The item must equal the tag its list was initialised with, otherwise ComboBoxChange finds no row
// and the choice is not stored.
const TTensionField kTensionFields[] = {
    {ciZugAnzahl, [](const TReinforcementTension& t) { return double(t.AnzahlProBolzen()); },
     [](TReinforcementTension& t, double v) { t.SetAnzahlProBolzen(static_cast<uint8_t>(v)); }},
    {ciZugDurchmesser, [](const TReinforcementTension& t) { return t.ds(); },
     [](TReinforcementTension& t, double v) { t.Setds(v); }},
    {ciZugVerbundbereich, [](const TReinforcementTension& t) { return double(t.VB()); },
     [](TReinforcementTension& t, double v) { t.SetVB(static_cast<TVerbundbereich>(v)); }},
    {ciZugBuegelForm, [](const TReinforcementTension& t) { return double(t.BuegelForm()); },
     [](TReinforcementTension& t, double v) { t.SetBuegelForm(static_cast<TZugBuegelForm>(v)); }},
};

// The stored value a list entry stands for: a US bar size is a diameter in the position's unit.
double StoredValue(int tag, int entry, TProductMode mode) {
    if (tag != ciZugDurchmesser) return entry;
    const auto size = static_cast<TReinforcementBarSizeType>(entry);
    if (mode == pmUSA_imperial) return TCustomReinforcement::GetBarSizeToIn(size);
    if (mode == pmUSA_metric) return TCustomReinforcement::GetBarSizeToMm(size);
    // In European mode the entry is already the diameter in millimetres.
    return entry;
}
}  // namespace

void TBewehrungZugEditoren::ComboBoxChange(QObject* Sender) {
    TCustomEditoren::ComboBoxChange(Sender);
    auto* box = qobject_cast<TJvComboBox*>(Sender);
    // With no entry selected, currentData() would convert to 0 and be stored as if it had been
    // chosen.
    if (!box || box->currentIndex() < 0) return;
    const int tag = Tag(box);
    for (const TTensionField& field : kTensionFields) {
        if (field.item != tag) continue;
        const double value = StoredValue(tag, box->currentData().toInt(), CurrentPosition()->ProductMode());
        // Compares with the stored value, not with the entry shown before, so choosing the value
        // the model already holds sends no edit.
        if (field.read(Tension()) == value) return;
        // Writer and value are captured by copy, so the function needs only the position it is
        // given.
        Apply({tag, [write = field.write, value](TPosition& p) { write(p.ReinforcementTension(), value); }});
        return;
    }
}

void TBewehrungZugEditoren::CheckBoxClick(QObject* Sender) {
    TCustomEditoren::CheckBoxClick(Sender);
    auto* box = qobject_cast<TCheckBox*>(Sender);
    if (!box || Tag(box) != ciZugVorhanden) return;
    // Unchecking changes only the type; count, diameter, bond and shape are not written by this
    // edit.
    const TReinforcementTypeTension type = box->isChecked() ? rttZulage : rttNone;
    Apply({ciZugVorhanden, [type](TPosition& p) { p.ReinforcementTension().SetTyp(type); }});
}
