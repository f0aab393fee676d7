/*
 * Connects a panel's input controls to one editor object. The Init methods remember a control,
 * store its tag and install lambdas that call the virtual handlers, where a subclass reads the
 * value and passes an edit on through Apply. The lambdas hold a bare this pointer, so the
 * destructor takes them off the controls before it releases anything. One further numeric edit is
 * owned here and lent to a drawing widget by InitGrafikEdit. The rest sets number formats, builds
 * unit texts for the current position and turns typed text into bounded integers.
 */
#include "CustomEditoren.h"

#include <QCursor>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTimer>
#include <QToolTip>
#include <cmath>
#include <limits>

#include "ControlTag.h"
#include "CustomEingabe.h"
#include "GetResources.h"
#include "PraxorParameter.h"
#include "TextIds.h"
#include "VandrekUnits.h"

namespace {
// "Please enter a number." shown at an edit whose text was refused.

void SetTagUnlessZero(QObject* control, int tag) {
    // Tag() answers 0 for a control that has no tag, so 0 can serve here as "none given".
    if (tag != 0) SetTag(control, tag);
}
}  // namespace

// The floating edit starts without a parent, so no widget deletes it and the destructor has to.
// The timer gets its interval here but is not started.
TCustomEditoren::TCustomEditoren(TProject* aProject)
    : FProject(aProject), FGrafikEdit(new TJvValidateEdit()), FTimer(std::make_unique<QTimer>()) {
    FTimer->setInterval(1000);
    FGrafikEdit->setFixedWidth(75);
    FGrafikEdit->hide();
}

TCustomEditoren::~TCustomEditoren() {
    // The handlers go first, because hiding or deleting an edit can take its focus away and would
    // otherwise call into this half-destroyed object. The floating edit is deleted last, after it
    // has left its host; if the host already deleted it, the QPointer is null and the delete does
    // nothing.
    UnbindAll();
    FTimer.reset();
    HideGrafikEditNoOnExit();
    delete FGrafikEdit.data();
}

void TCustomEditoren::Apply(const TSessionEdit& edit) {
    if (FEdits) FEdits->Apply(edit);
}

void TCustomEditoren::ApplyToProject(const TProjectEdit& edit) {
    if (FEdits) FEdits->ApplyToProject(edit);
}

// The derived editors send what a control changed as an edit; the base has nothing to write.
void TCustomEditoren::ValidateEditEnter(QObject*) {}
void TCustomEditoren::ValidateEditExit(QObject*) {}
void TCustomEditoren::ComboBoxChange(QObject*) {}
void TCustomEditoren::ComboBoxExit(QObject*) {}
void TCustomEditoren::CheckBoxClick(QObject*) {}
void TCustomEditoren::RadioButtonClick(QObject*) {}

void TCustomEditoren::SpinEditChange(QObject*) {}

void TCustomEditoren::SpinEditClick(QObject* Sender) {
    auto* spin = qobject_cast<TJvSpinEdit*>(Sender);
    if (!spin) return;
    if (!spin->isReadOnly()) spin->selectAll();
}

void TCustomEditoren::GrafikEditExit(QObject* Sender) {
    // The value is handed on through the same virtual handler as a panel edit's before the edit
    // disappears.
    ValidateEditExit(Sender);
    if (auto* edit = qobject_cast<TJvValidateEdit*>(Sender)) edit->hide();
}

void TCustomEditoren::EditKeyPress(QObject* Sender, char& Key) {
    // 13 is the Enter key. Setting Key to 0 consumes it, also when the entry is refused and the
    // focus stays.
    if (Key != 13) return;
    Key = 0;
    // An entry the edit refuses is put right where it was typed: the edit keeps the focus, shows
    // the last value again and says why, as a grid cell does.
    if (auto* edit = qobject_cast<TJvValidateEdit*>(Sender); edit && edit->WouldRefuse()) {
        edit->CommitText();
        edit->selectAll();
        return;
    }
    FocusNextControl(FParentHandle);
}

void TCustomEditoren::ValidateEditClick(QObject* Sender) {
    auto* edit = qobject_cast<TJvValidateEdit*>(Sender);
    if (!edit) return;
    if (edit->isReadOnly())
        edit->deselect();
    else
        edit->selectAll();
}

// Binding a control again adds no second entry. A control destroyed in the meantime leaves a null
// pointer, which fails every cast in UnbindAll and is passed over.
void TCustomEditoren::Remember(QWidget* control) {
    for (const QPointer<QWidget>& bound : FBound)
        if (bound == control) return;
    FBound.emplace_back(control);
}

// Clears, for each kind of control, the handlers its Init method sets. A handler added to an Init
// method has to be cleared here too, or it would outlive this object.
void TCustomEditoren::UnbindAll() {
    for (const QPointer<QWidget>& bound : FBound) {
        if (auto* edit = qobject_cast<TJvValidateEdit*>(bound.data())) {
            edit->OnEnter = nullptr;
            edit->OnExit = nullptr;
            edit->OnMouseDown = nullptr;
            edit->OnKeyPress = nullptr;
        } else if (auto* box = qobject_cast<TJvComboBox*>(bound.data())) {
            box->OnChange = nullptr;
            box->OnExit = nullptr;
            box->OnKeyPress = nullptr;
        } else if (auto* check = qobject_cast<TCheckBox*>(bound.data())) {
            check->OnClick = nullptr;
        } else if (auto* radio = qobject_cast<TRadioButton*>(bound.data())) {
            radio->OnClick = nullptr;
        } else if (auto* spin = qobject_cast<TJvSpinEdit*>(bound.data())) {
            spin->OnClick = nullptr;
            spin->OnExit = nullptr;
            spin->OnTopClick = nullptr;
            spin->OnBottomClick = nullptr;
            spin->OnKeyPress = nullptr;
        }
    }
    FBound.clear();
}

bool TCustomEditoren::InitValidateEdit(TJvValidateEdit* aValidateEdit, int aTag) {
    Remember(aValidateEdit);
    SetTagUnlessZero(aValidateEdit, aTag);
    aValidateEdit->OnMouseDown = [this](QObject* s) { ValidateEditClick(s); };
    aValidateEdit->OnExit = [this](QObject* s) { ValidateEditExit(s); };
    aValidateEdit->OnKeyPress = [this](QObject* s, char& k) { EditKeyPress(s, k); };
    // An OnEnter handler set before the binding is kept; the other three are replaced.
    if (!aValidateEdit->OnEnter) aValidateEdit->OnEnter = [this](QObject* s) { ValidateEditEnter(s); };
    return true;
}

void TCustomEditoren::InitComboBox(TJvComboBox* box, int aTag) {
    Remember(box);
    SetTagUnlessZero(box, aTag);
    // The first item is selected before OnChange is set, so a first binding does not reach
    // ComboBoxChange.
    if (box->count() > 0) box->setCurrentIndex(0);
    box->OnChange = [this](QObject* s) { ComboBoxChange(s); };
    box->OnExit = [this](QObject* s) { ComboBoxExit(s); };
    box->OnKeyPress = [this](QObject* s, char& k) { EditKeyPress(s, k); };
}

void TCustomEditoren::InitCheckBox(TCheckBox* box, int aTag) {
    Remember(box);
    SetTagUnlessZero(box, aTag);
    box->OnClick = [this](QObject* s) { CheckBoxClick(s); };
}

void TCustomEditoren::InitRadioButton(TRadioButton* button, int aTag) {
    Remember(button);
    SetTagUnlessZero(button, aTag);
    button->OnClick = [this](QObject* s) { RadioButtonClick(s); };
}

void TCustomEditoren::InitSpinEdit(TJvSpinEdit* aSpinEdit, int aTag) {
    Remember(aSpinEdit);
    SetTagUnlessZero(aSpinEdit, aTag);
    aSpinEdit->OnClick = [this](QObject* s) { SpinEditClick(s); };
    // Both arrows and leaving the edit end in SpinEditChange, so stepping and then leaving runs it
    // again for the same value. Typed text arrives only on leaving.
    aSpinEdit->OnExit = [this](QObject* s) { SpinEditChange(s); };
    aSpinEdit->OnTopClick = [this](QObject* s) { SpinEditChange(s); };
    aSpinEdit->OnBottomClick = [this](QObject* s) { SpinEditChange(s); };
    aSpinEdit->OnKeyPress = [this](QObject* s, char& k) { EditKeyPress(s, k); };
}

namespace {
template <typename Control>
void SetSilently(Control* control, bool value) {
    if (control->isChecked() == value) return;
    // The handler is parked while the state changes, and the guard's destructor puts it back even
    // if setChecked throws. Without this, showing a model value would look like a click by the
    // user.
    TNotifyEvent handler = std::move(control->OnClick);
    control->OnClick = nullptr;
    struct Restore {
        Control* c;
        TNotifyEvent& h;
        ~Restore() { c->OnClick = std::move(h); }
    } restore{control, handler};
    control->setChecked(value);
}
}  // namespace

void TCustomEditoren::SetCheckedSilent(TCheckBox* box, bool value) { SetSilently(box, value); }
void TCustomEditoren::SetRadioCheckedSilent(TRadioButton* button, bool value) { SetSilently(button, value); }

void TCustomEditoren::SetFloatFormat(TJvValidateEdit* edit, int decimals, double min, double max,
                                     const QString& suffix, bool hasMin, bool hasMax) {
    edit->SetDisplayFormat(TJvValidateEditDisplayFormat::dfFloat);
    edit->SetDecimalPlaces(decimals);
    edit->SetDisplaySuffix(suffix);
    edit->SetHasMinValue(hasMin);
    edit->SetMinValue(min);
    edit->SetHasMaxValue(hasMax);
    edit->SetMaxValue(max);
    // Compares the bounds as the edit now holds them. With 0 and 0 the maximum is dropped, since
    // keeping it would allow no value but 0.
    if (edit->MinValue() == edit->MaxValue()) edit->SetHasMaxValue(false);
}

void TCustomEditoren::SetIntegerFormat(TJvValidateEdit* edit, int min, int max, const QString& suffix,
                                       bool hasMin, bool hasMax) {
    edit->SetDisplayFormat(TJvValidateEditDisplayFormat::dfInteger);
    edit->SetDisplaySuffix(suffix);
    edit->SetHasMinValue(hasMin);
    edit->SetMinValue(min);
    edit->SetHasMaxValue(hasMax);
    edit->SetMaxValue(max);
    if (edit->MinValue() == edit->MaxValue()) edit->SetHasMaxValue(false);
}

bool TCustomEditoren::IsMetric() const {
    // Without a position the answer is metric, in line with the unit texts, which then use
    // pmEurope.
    if (!CurrentPosition()) return true;
    const TProductMode mode = CurrentPosition()->Einstellungen().Bemessungsverfahren();
    return mode == pmEurope || mode == pmUSA_metric;
}

namespace {
std::string UnitText(const std::string& unit, bool inEinheit) {
    return inEinheit ? " [" + unit + "]" : " " + unit;
}
}  // namespace

std::string TCustomEditoren::GetEinheitLaenge(bool inEinheit) const {
    const TProductMode mode = CurrentPosition() ? CurrentPosition()->ProductMode() : pmEurope;
    return UnitText(LengthUnitText(mode), inEinheit);
}

std::string TCustomEditoren::GetEinheitKraft(bool inEinheit) const {
    const TProductMode mode = CurrentPosition() ? CurrentPosition()->ProductMode() : pmEurope;
    return UnitText(ForceUnitText(mode), inEinheit);
}

std::string TCustomEditoren::GetEinheitMoment() const {
    const TProductMode mode = CurrentPosition() ? CurrentPosition()->ProductMode() : pmEurope;
    return " " + MomentUnitText(mode);
}

bool TCustomEditoren::TextToInteger(const std::string& Text, int& Value, int Min, int Max) {
    double number = 0;
    // A number too large to hold (infinite) is no number to clamp: it is refused like text.
    if (!ParseUserNumber(QString::fromStdString(Text), number) || !std::isfinite(number)) return false;
    // 12.5 becomes 12 and 13.5 becomes 14 in the default rounding mode. Doubles of 1e18 and above
    // have no fraction left, so they skip the rounding.
    double whole = std::isfinite(number) && std::fabs(number) < 1e18 ? std::nearbyint(number) : number;
    // The limits apply before the cast, because converting a double outside the int range is
    // undefined. With Min 1 and Max 100, 1e300 gives 100.
    if (whole < Min) whole = Min;
    if (whole > Max) whole = Max;
    Value = static_cast<int>(whole);
    return true;
}

bool TCustomEditoren::ReadIntegerEdit(TJvValidateEdit* edit, int& Value, int Min, int Max) {
    if (TextToInteger(edit->text().toStdString(), Value, Min, Max)) return true;
    // Setting the edit's own value again replaces the refused text with the last accepted number.
    edit->SetValue(edit->Value());
    const QPoint at = edit->mapToGlobal(QPoint(0, edit->height()));
    QToolTip::showText(at, QString::fromStdString(GetRes(kTextEnterANumber)), edit);
    edit->setProperty("RefusedInput", true);
    return false;
}

double TCustomEditoren::RoundFloat(double value, int decimalPlaces) {
    const double factor = decimalPlaces == 0 ? 1.0 : std::pow(10.0, decimalPlaces);
    // Halves go up, not to even: 1.25 to one place is floor(12.5 + 0.5) / 10 = 1.3, and -1.25
    // gives -1.2.
    return std::floor(value * factor + 0.5) / factor;
}

int TCustomEditoren::GetTextHeight(const QFont& font, int offset) {
    return offset + QFontMetrics(font).height();
}

bool TCustomEditoren::InitGrafikEdit(int aSortOrder, QWidget* aParent) {
    TJvValidateEdit* edit = FGrafikEdit.data();
    if (!edit) return false;
    // The binding runs first, so a subclass can refuse the sort order; a refusal or a missing
    // parent leaves the edit hidden.
    if (!InitValidateEdit(edit, aSortOrder) || !aParent) {
        edit->hide();
        return false;
    }
    const QPoint mouse = aParent->mapFromGlobal(QCursor::pos());
    edit->setParent(aParent);
    edit->move(mouse.x() - edit->width() / 2, mouse.y() - edit->height() / 2);
    // Has to follow InitValidateEdit, which installs the plain exit handler; with that one the
    // edit would stay visible after losing the focus.
    edit->OnExit = [this](QObject* s) { GrafikEditExit(s); };
    edit->show();
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    return true;
}

void TCustomEditoren::HideGrafikEditNoOnExit() {
    if (!FGrafikEdit) return;
    // Cleared before the hide, because hiding a focused edit takes its focus away and would send
    // the value. InitGrafikEdit installs the handler again.
    FGrafikEdit->OnExit = nullptr;
    FGrafikEdit->hide();
    // The edit is owned here, not by the widget it was placed on.
    FGrafikEdit->setParent(nullptr);
}
