/*
 * Moves the shear reinforcement values between a panel's controls and the current position. The
 * Init_ methods fill a control and show the stored value; the event handlers go the other way,
 * reading the control's tag and handing it to Write together with a number. Write finds the tag in
 * kShearFields and gives Apply a function that changes the position. The tag is the link between
 * both directions: a control whose tag is not in that table can show a value, but its edits are
 * dropped.
 */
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

// Looked up anew on every call, so a change of the current position takes effect at once. There
// must be a current position, since the pointer is dereferenced here.
TReinforcementShear& TBewehrungQuerEditoren::Shear() const { return CurrentPosition()->ReinforcementShear(); }

namespace {
// A value of the panel: its item and how the stored value is read and written.
struct TShearField {
    int item;
    // Enums, counts and flags all travel as double, so one pair of signatures serves every row;
    // small whole numbers survive the round trip exactly.
    double (*read)(const TReinforcementShear&);
    void (*write)(TReinforcementShear&, double);
};

using TShear = TReinforcementShear;
// The item names and the setters do not line up by name: ciQuerRandbewehrung stands for TypZulage,
// while ciQuerTypZulage stands for TypeStabHaken. A new control needs a row here before Write can
// store its value.
const TShearField kShearFields[] = {
    {ciQuerAbstand, [](const TShear& s) { return s.a(); }, [](TShear& s, double v) { s.Seta(v); }},
    {ciQuerAnzahl, [](const TShear& s) { return double(s.AnzahlProBolzen()); },
     [](TShear& s, double v) { s.SetAnzahlProBolzen(static_cast<uint8_t>(v)); }},
    {ciQuerBerechnungsvorschrift, [](const TShear& s) { return double(s.Bemessungsvorschrift()); },
     [](TShear& s, double v) { s.SetBemessungsvorschrift(static_cast<TBemessungsvorschrift>(v)); }},
    {ciQuerRandbewehrung, [](const TShear& s) { return double(s.TypZulage()); },
     [](TShear& s, double v) { s.SetTypZulage(static_cast<TReinforcementTypeShearZulage>(v)); }},
    {ciQuerTypZulage, [](const TShear& s) { return double(s.TypeStabHaken()); },
     [](TShear& s, double v) { s.SetTypeStabHaken(static_cast<TReinforcementTypeShear>(v)); }},
    {ciQuerVerbundbereich, [](const TShear& s) { return double(s.VB()); },
     [](TShear& s, double v) { s.SetVB(static_cast<TVerbundbereich>(v)); }},
    {ciQuerDurchmesserRandstab, [](const TShear& s) { return s.dsl(); },
     [](TShear& s, double v) { s.Setdsl(v); }},
    {ciQuerDurchmesserZulage, [](const TShear& s) { return s.ds(); },
     [](TShear& s, double v) { s.Setds(v); }},
    {ciQuerHasRandstab, [](const TShear& s) { return double(s.HasRandstab()); },
     [](TShear& s, double v) { s.SetHasRandstab(v != 0); }},
    {ciQuerHasZulage, [](const TShear& s) { return double(s.HasZulage()); },
     [](TShear& s, double v) { s.SetHasZulage(v != 0); }},
};

const TShearField* FindShearField(int item) {
    for (const TShearField& field : kShearFields)
        if (field.item == item) return &field;
    // Null tells Write that the tag belongs to no value of this panel.
    return nullptr;
}
}  // namespace

void TBewehrungQuerEditoren::Write(int tag, double value, bool onlyWhenDifferent) {
    const TShearField* field = FindShearField(tag);
    // The comparison is exact, so a stored diameter of 11.9 counts as different from the list
    // entry 12 although the list shows 12 for it.
    if (!field || (onlyWhenDifferent && field->read(Shear()) == value)) return;
    // The function captures the writer and the value by copy and changes the position it is
    // handed, so it depends neither on this object nor on the control.
    Apply({tag, [write = field->write, value](TPosition& p) { write(p.ReinforcementShear(), value); }});
}

bool TBewehrungQuerEditoren::InitValidateEdit(TJvValidateEdit* aValidateEdit, int aTag) {
    const bool bound = TCustomEditoren::InitValidateEdit(aValidateEdit, aTag);
    // The tag is read back from the edit after the base class has set it up. The spacing is the
    // one numeric value here, so other edits report false whatever the base class returned.
    if (Tag(aValidateEdit) != ciQuerAbstand) return false;
    const QString suffix = QString::fromStdString(GetEinheitLaenge(false));
    // The limits depend on the unit: 50 to 1000 as whole numbers for metric positions, 0 to 100
    // with fractions otherwise.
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
    // The approval knows no straight bar; the session keeps a European position from holding one
    // under its rules (StandingDesignRules).
    const bool approvalRule = Shear().Bemessungsvorschrift() == bvETAG;
    // The rule decides which entries exist, so this method has to run again after a change of the
    // rule; selecting alone would leave the old entries in the list.
    if (approvalRule)
        FillComboBox(aComboBox, {{Text(1173), rtsHaken}});
    else
        FillComboBox(aComboBox, {{Text(1172), rtsStab}, {Text(1173), rtsHaken}});
    SelectComboValue(aComboBox, Shear().TypeStabHaken());
}

// Item values differ by product mode: whole millimetres for Europe, bar size enumerators for the
// US modes. DiameterOfItem does the reverse conversion and must change together with this method.
void TBewehrungQuerEditoren::InitDiameterList(TJvComboBox* aComboBox, int aTag, double diameter) {
    InitComboBox(aComboBox, aTag);
    switch (CurrentPosition()->ProductMode()) {
        case pmEurope:
            FillComboBox(
                aComboBox,
                {{"6 mm", 6}, {"8 mm", 8}, {"10 mm", 10}, {"12 mm", 12}, {"14 mm", 14}, {"16 mm", 16}});
            // Rounding only picks the entry to show: a stored 11.9 selects "12 mm" and the model
            // keeps 11.9.
            SelectComboValue(aComboBox, static_cast<int>(std::lround(diameter)));
            return;
        case pmUSA_imperial:
        case pmUSA_metric: {
            FillComboBox(aComboBox, {{"# 3", rbst3}, {"# 4", rbst4}, {"# 5", rbst5}});
            // The stored diameter is in inches in imperial mode and in millimetres in metric mode,
            // so each needs its own conversion to a bar size.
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
    // Set silently because CheckBoxClick writes without comparing; a click event raised while
    // loading would become an edit.
    SetCheckedSilent(aCheckBox, Shear().HasRandstab());
}

void TBewehrungQuerEditoren::Init_chkDurchmesserZulageQuer(TCheckBox* aCheckBox, int aTag) {
    InitCheckBox(aCheckBox, aTag);
    SetCheckedSilent(aCheckBox, Shear().HasZulage());
}

void TBewehrungQuerEditoren::Init_chkRandbewehrungQuerzug(TCheckBox* aCheckBox, int aTag) {
    InitCheckBox(aCheckBox, aTag);
    // The box has two states for three kinds: rtbZulage shows as unchecked, just like rtbNone.
    SetCheckedSilent(aCheckBox, Shear().TypZulage() == rtbRegular);
}

void TBewehrungQuerEditoren::ValidateEditEnter(QObject* Sender) {
    TCustomEditoren::ValidateEditEnter(Sender);
    auto* edit = qobject_cast<TJvValidateEdit*>(Sender);
    // The drawing is optional, so without one there is nothing to highlight.
    if (!edit || !Grafik()) return;
    if (Tag(edit) == ciQuerAbstand)
        Grafik()->HighlightConstruction(kSortOrderAbstand);
    else
        Grafik()->UnHighlight();
}

void TBewehrungQuerEditoren::ValidateEditExit(QObject* Sender) {
    TCustomEditoren::ValidateEditExit(Sender);
    auto* edit = qobject_cast<TJvValidateEdit*>(Sender);
    // The spacing is sent when the edit loses the focus, and leaving it unchanged sends nothing.
    if (edit && Tag(edit) == ciQuerAbstand) Write(ciQuerAbstand, edit->Value(), true);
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
    // European items are the millimetres themselves, so item 12 gives 12.0.
    return itemValue;
}

void TBewehrungQuerEditoren::ComboBoxChange(QObject* Sender) {
    TCustomEditoren::ComboBoxChange(Sender);
    auto* box = qobject_cast<TJvComboBox*>(Sender);
    // Without a selected entry currentData() is invalid and toInt() would give 0, which would then
    // be written as a value.
    if (!box || box->currentIndex() < 0) return;
    const int tag = Tag(box);
    const int entry = box->currentData().toInt();
    // Only the two diameter lists need converting; the entries of the other lists are the stored
    // numbers themselves.
    const bool diameter = tag == ciQuerDurchmesserRandstab || tag == ciQuerDurchmesserZulage;
    Write(tag, diameter ? DiameterOfItem(entry) : entry, true);
}

// Flags pass through Write as 1 or 0 and become bool again through v != 0 in kShearFields, whereas
// the edge reinforcement's box passes an enumerator.
void TBewehrungQuerEditoren::CheckBoxClick(QObject* Sender) {
    TCustomEditoren::CheckBoxClick(Sender);
    auto* box = qobject_cast<TCheckBox*>(Sender);
    if (!box) return;
    const int tag = Tag(box);
    // The edge reinforcement's box chooses between its regular kind and none; a click writes even
    // when the model holds the value already.
    if (tag == ciQuerRandbewehrung)
        Write(tag, box->isChecked() ? rtbRegular : rtbNone, false);
    else if (tag == ciQuerHasRandstab || tag == ciQuerHasZulage)
        Write(tag, box->isChecked() ? 1 : 0, false);
}
