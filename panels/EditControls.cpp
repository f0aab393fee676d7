/*
 * Input controls that pass Qt's events on to plain callback members, plus a number field that
 * checks what is typed. In that field CommitText parses the text, refuses or limits it, stores the
 * result in FValue, rewrites the text from FValue and records a verdict, which SetVerdict turns
 * into colours, a tool tip and a notice. SetValue is the way in for program code and goes through
 * the same Bounded step. The Enter handlers receive character 13 and set it to 0 to consume the
 * key.
 */
#include "EditControls.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QToolTip>
#include <cmath>

#include "GetResources.h"
#include "InputNotice.h"
#include "QtText.h"
#include "TextIds.h"

namespace {
// "Please enter a number."
// "The smallest value allowed is %1; the entry was set to it." and the largest.
// "The number is too large to be used."

}  // namespace

// Accepts a point or a comma as decimal sign: "1 250,5 kN" gives 1250.5 and "-3.5e2" gives -350.
// "1 25" fails because a group needs three digits, and "1.234,5" because it has two separators. On
// failure value is left untouched.
bool ParseUserNumber(const QString& text, double& value) {
    // A number, optionally with digit groups separated by single blanks, then letters of a unit.
    static const QRegularExpression pattern(
        R"(^\s*([+-]?)\s*(\d+(?: \d{3})*)(?:[.,](\d*))?(?:[eE]([+-]?\d+))?\s*(?:[A-Za-z\-\[\]²³/%°]+)?\s*$)");
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch()) return false;
    QString digits = m.captured(2);
    digits.remove(' ');
    QString number = digits;
    if (!m.captured(3).isEmpty()) number += "." + m.captured(3);
    if (!m.captured(4).isEmpty()) number += "e" + m.captured(4);
    bool ok = false;
    double v = number.toDouble(&ok);  // huge digit strings give a huge value or infinity, not an error
    // An overflow such as "1e999" sets ok to false but yields infinity. It is passed on as a
    // number, so callers must test for a finite value.
    if (!ok && !std::isinf(v)) return false;
    // The sign is captured apart from the digits because blanks may stand between them, as in "-
    // 5".
    value = m.captured(1) == "-" ? -v : v;
    return true;
}

TJvValidateEdit::TJvValidateEdit(QWidget* parent) : QLineEdit(parent) {
    ShowValue();
    // Typing again is the answer to a hint: the red goes, the reason stays in the verdict.
    connect(this, &QLineEdit::textEdited, this, [this] {
        // textEdited is sent for the user's edits, not for setText, so writing the old value back
        // in CommitText does not clear this flag.
        FRefusalUntouched = false;
        if (FHintPaletteSet) setPalette(FPlainPalette);
        FHintPaletteSet = false;
        setToolTip(QString());
    });
}

void TJvValidateEdit::SetDisplayFormat(TJvValidateEditDisplayFormat value) {
    FDisplayFormat = value;
    ShowValue();
}

void TJvValidateEdit::SetDecimalPlaces(int value) {
    // Changes the display only: FValue keeps its precision until the next SetValue or CommitText
    // rounds it.
    FDecimalPlaces = std::max(0, value);
    ShowValue();
}

void TJvValidateEdit::SetDisplaySuffix(const QString& value) {
    FDisplaySuffix = value;
    ShowValue();
}

// NaN is replaced first because its comparisons with the bounds would all be false. Then the value
// is limited and rounded to the decimals shown: with two decimals 3.14159 becomes 314 / 100 =
// 3.14. Infinities and magnitudes from 1e15 up skip the rounding.
double TJvValidateEdit::Bounded(double value) const {
    if (std::isnan(value)) value = 0;
    if (FHasMinValue && value < FMinValue) value = FMinValue;
    if (FHasMaxValue && value > FMaxValue) value = FMaxValue;
    const int decimals = FDisplayFormat == TJvValidateEditDisplayFormat::dfInteger ? 0 : FDecimalPlaces;
    if (std::isfinite(value) && std::fabs(value) < 1e15) {
        const double factor = std::pow(10.0, decimals);
        value = std::nearbyint(value * factor) / factor;
    }
    return value;
}

void TJvValidateEdit::SetValue(double value) {
    const double shown = Bounded(value);
    const bool another = shown != FValue;
    FValue = shown;
    ShowValue();
    // Setting the value already held keeps the verdict: after a refused entry, a refresh that
    // writes the same number back must not wipe the reason.
    if (another) ClearVerdict();
}

void TJvValidateEdit::ClearVerdict() {
    FRefusalUntouched = false;
    // Both conditions are needed, as typing removes the red but leaves the verdict as it was.
    if (FVerdict != TInputVerdict::Accepted || FHintPaletteSet)
        SetVerdict(TInputVerdict::Accepted, QString());
}

// Values beyond the int range stop at its ends, since converting them would be undefined. The
// lowest int is written as a difference because 2147483648 does not fit an int literal. Halves go
// to the even number by default, so 2.5 gives 2.
int TJvValidateEdit::AsInteger() const {
    if (FValue >= 2147483647.0) return 2147483647;
    if (FValue <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(std::nearbyint(FValue));
}

void TJvValidateEdit::ShowValue() {
    const int decimals = FDisplayFormat == TJvValidateEditDisplayFormat::dfInteger ? 0 : FDecimalPlaces;
    setText(QString::number(FValue, 'f', decimals) + FDisplaySuffix);
}

// Must format exactly as ShowValue does, because CommitText compares the text with it to see
// whether a restored value was left alone.
QString TJvValidateEdit::NumberText(double value) const {
    const int decimals = FDisplayFormat == TJvValidateEditDisplayFormat::dfInteger ? 0 : FDecimalPlaces;
    return QString::number(value, 'f', decimals) + FDisplaySuffix;
}

void TJvValidateEdit::SetVerdict(TInputVerdict verdict, const QString& hint, bool changed) {
    // Saved before it is overwritten, as the Cleared notice names the hint that no longer applies.
    const QString previousHint = FInputHint;
    FVerdict = verdict;
    FInputHint = hint;
    if (verdict == TInputVerdict::Accepted) {
        if (FHintPaletteSet) setPalette(FPlainPalette);
        FHintPaletteSet = false;
        setToolTip(QString());
        if (!previousHint.isEmpty()) SendInputNotice(this, {previousHint, TInputNoticeKind::Cleared});
        return;
    }
    SendInputNotice(
        this,
        {hint, verdict == TInputVerdict::Refused ? TInputNoticeKind::Refused : TInputNoticeKind::Limited,
         changed});
    // Taken only while no red is showing; otherwise a second hint in a row would save the red as
    // the plain palette.
    if (!FHintPaletteSet) FPlainPalette = palette();
    FHintPaletteSet = true;
    QPalette red = FPlainPalette;
    red.setColor(QPalette::Base, QColor(255, 221, 221));
    red.setColor(QPalette::Text, QColor(170, 0, 0));
    // The entry to put right is often selected: the selection shows the red as well.
    red.setColor(QPalette::Highlight, QColor(200, 0, 0));
    red.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(red);
    setToolTip(hint);
    if (isVisible()) QToolTip::showText(mapToGlobal(QPoint(0, height())), hint, this);
}

// An entry beyond a bound is refused when that bound has a text here; with an empty text
// CommitText limits it to the bound instead.
void TJvValidateEdit::SetRefusedOutsideBounds(const QString& belowMin, const QString& aboveMax) {
    FRefusedBelowMin = belowMin;
    FRefusedAboveMax = aboveMax;
}

void TJvValidateEdit::RefuseDesignLoadsOutsideBounds(const QString& unit) {
    // The bounds are written into the texts now, so they must be set before this call and the call
    // repeated when they change.
    auto reason = [&unit](int id, double bound) {
        return Res(id).replace("%s", QString::number(bound, 'g', 15) + unit);
    };
    SetRefusedOutsideBounds(reason(kTextSmallestDesignLoad, FMinValue),
                            reason(kTextLargestDesignLoad, FMaxValue));
}

QString TJvValidateEdit::RangeRefusal(double typed) const {
    if (FHasMinValue && typed < FMinValue) return FRefusedBelowMin;
    if (FHasMaxValue && typed > FMaxValue) return FRefusedAboveMax;
    return {};
}

// Applies the tests of CommitText to the current text without changing value, text or verdict.
bool TJvValidateEdit::WouldRefuse() const {
    double typed = 0;
    if (!ParseUserNumber(text(), typed) || !std::isfinite(typed)) return true;
    return !RangeRefusal(typed).isEmpty();
}

// Returns false just when the text is no finite number; an entry refused for its range returns
// true. With 5 stored, "abc" brings back 5 with a refusal, and leaving the field again without
// typing keeps that refusal. With a maximum of 100 and no refusal text, 150 becomes 100 with the
// verdict Limited.
bool TJvValidateEdit::CommitText() {
    // The last value brought back and not touched since: the refusal stays until the entry is put
    // right, also when the focus moves on.
    if (FVerdict == TInputVerdict::Refused && FRefusalUntouched && text() == NumberText(FValue)) return true;
    double typed = 0;
    const bool number = ParseUserNumber(text(), typed);
    if (!number || !std::isfinite(typed)) {
        ShowValue();
        SetVerdict(TInputVerdict::Refused, Res(number ? kTextNotFinite : kTextEnterANumber));
        FRefusalUntouched = true;
        return false;
    }
    if (const QString refusal = RangeRefusal(typed); !refusal.isEmpty()) {
        ShowValue();
        SetVerdict(TInputVerdict::Refused, refusal);
        FRefusalUntouched = true;
        return true;
    }
    const double before = FValue;
    FValue = Bounded(typed);
    ShowValue();
    const bool changed = FValue != before;
    // Tests the typed number, since FValue has already been limited and would no longer show the
    // excess.
    if (FHasMinValue && typed < FMinValue)
        SetVerdict(TInputVerdict::Limited, Res(kTextLimitedToMin).replace("%s", NumberText(FValue)), changed);
    else if (FHasMaxValue && typed > FMaxValue)
        SetVerdict(TInputVerdict::Limited, Res(kTextLimitedToMax).replace("%s", NumberText(FValue)), changed);
    else
        SetVerdict(TInputVerdict::Accepted, QString());
    return true;
}

void TJvValidateEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (OnEnter) OnEnter(this);
}

void TJvValidateEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // A popup such as the context menu takes the focus only for a while, so the entry is not
    // finished yet.
    if (e->reason() == Qt::PopupFocusReason) return;
    // Comes before OnExit so that the handler finds the new value and verdict. OnExit runs after a
    // refusal too.
    CommitText();
    if (OnExit) OnExit(this);
}

void TJvValidateEdit::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && OnKeyPress) {
        char key = 13;
        // The text has not been committed on this path: FValue is still the last one stored when
        // the handler starts.
        OnKeyPress(this, key);
        if (key == 0) return;  // consumed: no beep, no default button
    }
    QLineEdit::keyPressEvent(e);
}

void TJvValidateEdit::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    // After the base class, whose press handling places the cursor and would undo a selection made
    // by the handler.
    if (OnMouseDown) OnMouseDown(this);
}

TJvComboBox::TJvComboBox(QWidget* parent) : QComboBox(parent) {
    // activated is sent when the user picks an entry, even the current one, but not when code sets
    // the index, so filling the box from the model stays silent.
    connect(this, &QComboBox::activated, this, [this](int) {
        if (OnChange) OnChange(this);
    });
}

void TJvComboBox::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    if (e->reason() == Qt::PopupFocusReason) return;
    if (OnExit) OnExit(this);
}

void TJvComboBox::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && OnKeyPress) {
        char key = 13;
        OnKeyPress(this, key);
        if (key == 0) return;
    }
    QComboBox::keyPressEvent(e);
}

TCheckBox::TCheckBox(QWidget* parent) : QCheckBox(parent) {
    // toggled also follows setChecked from code when the state changes, so OnClick is not limited
    // to mouse clicks.
    connect(this, &QCheckBox::toggled, this, [this](bool) {
        if (OnClick) OnClick(this);
    });
}

TRadioButton::TRadioButton(QWidget* parent) : QRadioButton(parent) {
    connect(this, &QRadioButton::toggled, this, [this](bool checked) {
        // Switching within a group toggles two buttons; only the newly checked one reports, so one
        // choice gives one call.
        if (checked && OnClick) OnClick(this);
    });
}

// Clicks in the number land on the inner line edit, not on the spin box, hence the filter.
TJvSpinEdit::TJvSpinEdit(QWidget* parent) : QSpinBox(parent) { lineEdit()->installEventFilter(this); }

bool TJvSpinEdit::eventFilter(QObject* watched, QEvent* e) {
    // After the release, so that the text edit's own press handling does not undo the selection.
    if (watched == lineEdit() && e->type() == QEvent::MouseButtonRelease && OnClick) OnClick(this);
    return QSpinBox::eventFilter(watched, e);
}

// The handler runs after the step, so it reads the new value; it also runs when the range left the
// value unchanged.
void TJvSpinEdit::stepBy(int steps) {
    QSpinBox::stepBy(steps);
    const TNotifyEvent& side = steps > 0 ? OnTopClick : OnBottomClick;
    if (steps != 0 && side) side(this);
}

void TJvSpinEdit::focusOutEvent(QFocusEvent* e) {
    QSpinBox::focusOutEvent(e);
    if (e->reason() == Qt::PopupFocusReason) return;
    if (OnExit) OnExit(this);
}

void TJvSpinEdit::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && OnKeyPress) {
        char key = 13;
        OnKeyPress(this, key);
        if (key == 0) return;
    }
    QSpinBox::keyPressEvent(e);
}
