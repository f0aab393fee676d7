#include "EingabeSeismicEditoren.h"

#include "Bracket.h"
#include "ChangeItems.h"
#include "ControlTag.h"
#include "PanelTexts.h"
#include "PraxorParameter.h"
#include "ReinforcementPanelLayout.h"
#include "TextProvider.h"

namespace {
bool IsMomentTag(int tag) { return tag == ciSeismicMxuE || tag == ciSeismicMyuE || tag == ciSeismicMzuE; }
}  // namespace

bool TSeismicEditoren::StoredValue(int tag, double& value) const {
    const TChannelLoads& loads = CurrentPosition()->Loads();
    const TBracket& bracket = CurrentPosition()->Bracket();
    switch (tag) {
        case ciSeismicValue:
            value = loads.SeismicValue();
            return true;
        case ciSeismicNuE:
            value = bracket.NuE();
            return true;
        case ciSeismicVyuE:
            value = bracket.VyuE();
            return true;
        case ciSeismicVzuE:
            value = bracket.VzuE();
            return true;
        case ciSeismicMxuE:
            value = bracket.MxuE();
            return true;
        case ciSeismicMyuE:
            value = bracket.MyuE();
            return true;
        case ciSeismicMzuE:
            value = bracket.MzuE();
            return true;
        default:
            return false;
    }
}

void TSeismicEditoren::Store(int tag, double value) {
    TBracket& bracket = CurrentPosition()->Bracket();
    switch (tag) {
        case ciSeismicValue:
            return CurrentPosition()->Loads().SetSeismicValue(value);
        case ciSeismicNuE:
            return bracket.SetNuE(value);
        case ciSeismicVyuE:
            return bracket.SetVyuE(value);
        case ciSeismicVzuE:
            return bracket.SetVzuE(value);
        case ciSeismicMxuE:
            return bracket.SetMxuE(value);
        case ciSeismicMyuE:
            return bracket.SetMyuE(value);
        case ciSeismicMzuE:
            return bracket.SetMzuE(value);
        default:
            return;
    }
}

bool TSeismicEditoren::InitValidateEdit(TJvValidateEdit* aValidateEdit, int aTag) {
    const bool bound = TCustomEditoren::InitValidateEdit(aValidateEdit, aTag);
    const int tag = Tag(aValidateEdit);
    double value = 0;
    if (!StoredValue(tag, value)) return false;
    if (tag == ciSeismicValue) {
        SetFloatFormat(aValidateEdit, 2, 1, 3, {}, true, true);
    } else {
        const bool metric = IsMetric();
        const double limit = metric ? 1000 : 100000;
        const QString suffix =
            QString::fromStdString(IsMomentTag(tag) ? GetEinheitMoment() : GetEinheitKraft(false));
        SetFloatFormat(aValidateEdit, metric ? 2 : 0, -limit, limit, suffix, true, true);
    }
    aValidateEdit->SetValue(value);
    return bound;
}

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

void TSeismicEditoren::ValidateEditExit(QObject* Sender) {
    TCustomEditoren::ValidateEditExit(Sender);
    auto* edit = qobject_cast<TJvValidateEdit*>(Sender);
    double stored = 0;
    if (!edit || !StoredValue(Tag(edit), stored) || edit->Value() == stored) return;
    Store(Tag(edit), edit->Value());
    Project()->SetChanged(true);
}

void TSeismicEditoren::ComboBoxChange(QObject* Sender) {
    TCustomEditoren::ComboBoxChange(Sender);
    auto* box = qobject_cast<TJvComboBox*>(Sender);
    if (!box || Tag(box) != ciSeismicKategorie || box->currentIndex() < 0) return;
    const auto category = static_cast<TSeismicKategorieType>(box->currentData().toInt());
    TChannelLoads& loads = CurrentPosition()->Loads();
    if (loads.SeismicKategorieType() == category) return;
    loads.SetSeismicKategorieType(category);
    // Categories C to F need a seismic design: the ductile option is the starting point.
    loads.SetSeismicType(category == seikCDEF ? seiOptionB : seiNone);
    Project()->SetChanged(true);
}

void TSeismicEditoren::ComboBoxExit(QObject* Sender) { TCustomEditoren::ComboBoxExit(Sender); }

void TSeismicEditoren::RadioButtonClick(QObject* Sender) {
    TCustomEditoren::RadioButtonClick(Sender);
    auto* button = qobject_cast<TRadioButton*>(Sender);
    if (!button) return;
    TChannelLoads& loads = CurrentPosition()->Loads();
    switch (Tag(button)) {
        case ciSeismicOptionB:
            loads.SetSeismicType(seiOptionB);
            break;
        case ciSeismicOptionC:
            loads.SetSeismicType(seiOptionC);
            break;
        case ciSeismicOptionD:
            loads.SetSeismicType(seiOptionD);
            break;
        default:
            return;
    }
    Project()->SetChanged(true);
}
