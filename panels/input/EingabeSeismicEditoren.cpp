/*
 * Connects the seismic controls with the position. The Init methods load stored values into the
 * controls, and the event handlers find out by a control's tag what was changed and hand Apply a
 * function that writes it. Numeric values share one table of read and write functions, which both
 * binding and writing back look up, so the two cannot drift apart. Each handler runs the base
 * class first and ignores controls whose tag is not its own.
 */
#include "EingabeSeismicEditoren.h"

#include "Bracket.h"
#include "ChangeItems.h"
#include "ControlTag.h"
#include "PanelTexts.h"
#include "PraxorParameter.h"
#include "ReinforcementPanelLayout.h"
#include "TextProvider.h"

namespace {
// A numeric value of the panel: its item, how it is read and written, and whether it is a moment
// (the others are forces, but for the seismic value, a factor from 1 to 3).
struct TSeismicField {
    int item;
    double (*read)(const TPosition&);
    void (*write)(TPosition&, double);
    // Chooses between the moment and the force unit; for the seismic value it has no effect, since
    // that is formatted without a unit.
    bool moment;
};

// The lambdas capture nothing, which lets them be stored as plain function pointers. A further
// force or moment needs only a row here to be both bound and written back.
const TSeismicField kSeismicFields[] = {
    {ciSeismicValue, [](const TPosition& p) { return p.Loads().SeismicValue(); },
     [](TPosition& p, double v) { p.Loads().SetSeismicValue(v); }, false},
    {ciSeismicNuE, [](const TPosition& p) { return p.Bracket().NuE(); },
     [](TPosition& p, double v) { p.Bracket().SetNuE(v); }, false},
    {ciSeismicVyuE, [](const TPosition& p) { return p.Bracket().VyuE(); },
     [](TPosition& p, double v) { p.Bracket().SetVyuE(v); }, false},
    {ciSeismicVzuE, [](const TPosition& p) { return p.Bracket().VzuE(); },
     [](TPosition& p, double v) { p.Bracket().SetVzuE(v); }, false},
    {ciSeismicMxuE, [](const TPosition& p) { return p.Bracket().MxuE(); },
     [](TPosition& p, double v) { p.Bracket().SetMxuE(v); }, true},
    {ciSeismicMyuE, [](const TPosition& p) { return p.Bracket().MyuE(); },
     [](TPosition& p, double v) { p.Bracket().SetMyuE(v); }, true},
    {ciSeismicMzuE, [](const TPosition& p) { return p.Bracket().MzuE(); },
     [](TPosition& p, double v) { p.Bracket().SetMzuE(v); }, true},
};

// Null means that the tag belongs to no value of this panel; callers use that to leave the control
// alone.
const TSeismicField* FindSeismicField(int item) {
    for (const TSeismicField& field : kSeismicFields)
        if (field.item == item) return &field;
    return nullptr;
}

constexpr std::pair<int, TSeismicType> kOptionButtons[] = {
    {ciSeismicOptionB, seiOptionB}, {ciSeismicOptionC, seiOptionC}, {ciSeismicOptionD, seiOptionD}};
}  // namespace

// The base class binds the control first, and the tag is then read back from it. A tag missing
// from the table returns false before format or value is touched.
bool TSeismicEditoren::InitValidateEdit(TJvValidateEdit* aValidateEdit, int aTag) {
    const bool bound = TCustomEditoren::InitValidateEdit(aValidateEdit, aTag);
    const int tag = Tag(aValidateEdit);
    const TSeismicField* field = FindSeismicField(tag);
    if (!field) return false;
    if (tag == ciSeismicValue) {
        SetFloatFormat(aValidateEdit, 2, 1, 3, {}, true, true);
    } else {
        const bool metric = IsMetric();
        // Limits are symmetric because forces and moments may be negative: up to 1000 either way
        // with two decimals in metric units, otherwise up to 100000 with none.
        const double limit = metric ? 1000 : 100000;
        const QString suffix =
            QString::fromStdString(field->moment ? GetEinheitMoment() : GetEinheitKraft(false));
        SetFloatFormat(aValidateEdit, metric ? 2 : 0, -limit, limit, suffix, true, true);
    }
    // Comes after the format, so the stored value is shown with the decimals, limits and unit just
    // set.
    aValidateEdit->SetValue(field->read(*CurrentPosition()));
    return bound;
}

// Each entry carries its enumeration value as data, which ComboBoxChange casts back, so the order
// of the entries is free to change.
void TSeismicEditoren::Init_cbSeismicKategorie(TJvComboBox* aComboBox, int aTag) {
    InitComboBox(aComboBox, aTag);
    FillComboBox(aComboBox, {{Text(1735), seikAB}, {Text(1736), seikCDEF}});
    SelectComboValue(aComboBox, CurrentPosition()->Loads().SeismicKategorieType());
}

void TSeismicEditoren::InitOptionButton(TRadioButton* aRadioButton, int aTag, TSeismicType option) {
    InitRadioButton(aRadioButton, aTag);
    const bool on = CurrentPosition()->Loads().SeismicType() == option;
    // The buttons exclude each other; without a stored option all three must go off, which an
    // exclusive button refuses while it is the one that is on.
    const bool exclusive = aRadioButton->autoExclusive();
    // Lifted only for switching a button off and then put back as found, so clicks by the user
    // still exclude each other.
    if (!on) aRadioButton->setAutoExclusive(false);
    SetRadioCheckedSilent(aRadioButton, on);
    aRadioButton->setAutoExclusive(exclusive);
}

void TSeismicEditoren::Init_rbSeismischeBemessungOptionB(TRadioButton* aRadioButton, int aTag) {
    InitOptionButton(aRadioButton, aTag, seiOptionB);
}

void TSeismicEditoren::Init_rbSeismischeBemessungOptionC(TRadioButton* aRadioButton, int aTag) {
    InitOptionButton(aRadioButton, aTag, seiOptionC);
}

void TSeismicEditoren::Init_rbSeismischeBemessungOptionD(TRadioButton* aRadioButton, int aTag) {
    InitOptionButton(aRadioButton, aTag, seiOptionD);
}

// Leaving an edit without changing it sends nothing: the control's value is compared with the
// stored one first. A sender that is no validate edit ends up with a null field and returns.
void TSeismicEditoren::ValidateEditExit(QObject* Sender) {
    TCustomEditoren::ValidateEditExit(Sender);
    auto* edit = qobject_cast<TJvValidateEdit*>(Sender);
    const TSeismicField* field = edit ? FindSeismicField(Tag(edit)) : nullptr;
    const double value = edit ? edit->Value() : 0;
    if (!field || field->read(*CurrentPosition()) == value) return;
    // The write function and the value are captured by copy, so the change does not depend on the
    // control afterwards.
    Apply({field->item, [write = field->write, value](TPosition& p) { write(p, value); }});
}

void TSeismicEditoren::ComboBoxChange(QObject* Sender) {
    TCustomEditoren::ComboBoxChange(Sender);
    auto* box = qobject_cast<TJvComboBox*>(Sender);
    // An index below 0 means that nothing is selected, and there is then no data to cast.
    if (!box || Tag(box) != ciSeismicKategorie || box->currentIndex() < 0) return;
    const auto category = static_cast<TSeismicKategorieType>(box->currentData().toInt());
    if (CurrentPosition()->Loads().SeismicKategorieType() == category) return;
    // The option follows the category by the session's rule.
    Apply({ciSeismicKategorie, [category](TPosition& p) { p.Loads().SetSeismicKategorieType(category); }});
}

void TSeismicEditoren::ComboBoxExit(QObject* Sender) { TCustomEditoren::ComboBoxExit(Sender); }

void TSeismicEditoren::RadioButtonClick(QObject* Sender) {
    TCustomEditoren::RadioButtonClick(Sender);
    auto* button = qobject_cast<TRadioButton*>(Sender);
    if (!button) return;
    const int tag = Tag(button);
    // The item doubles as button tag and change item, so a click on option C sends
    // ciSeismicOptionC with seiOptionC. The init-capture copies the option because C++17 lambdas
    // cannot capture a structured binding directly.
    for (const auto& [item, option] : kOptionButtons)
        if (item == tag) Apply({item, [option = option](TPosition& p) { p.Loads().SetSeismicType(option); }});
}
