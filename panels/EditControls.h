#pragma once
// The input controls that the editor binders bind by tag. Their events are plain handler slots
// (assignable, detachable) so that a binder can hook them and a silent write can leave them out:
// a numeric edit with number format, bounds and unit suffix; a drop-down list; a check box and a
// radio button whose click handler runs also when the program sets the state.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <functional>

using TNotifyEvent = std::function<void(QObject* Sender)>;
using TKeyPressEvent = std::function<void(QObject* Sender, char& Key)>;

enum class TJvValidateEditDisplayFormat { dfFloat, dfInteger };

// What a commit did with the typed text: taken as typed (rounded to the format), held at a bound,
// or refused (not a finite number) with the last value brought back.
enum class TInputVerdict { Accepted, Limited, Refused };

class TJvValidateEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit TJvValidateEdit(QWidget* parent = nullptr);

    TJvValidateEditDisplayFormat DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(TJvValidateEditDisplayFormat value);
    int DecimalPlaces() const { return FDecimalPlaces; }
    void SetDecimalPlaces(int value);
    QString DisplaySuffix() const { return FDisplaySuffix; }
    void SetDisplaySuffix(const QString& value);
    bool HasMinValue() const { return FHasMinValue; }
    void SetHasMinValue(bool value) { FHasMinValue = value; }
    double MinValue() const { return FMinValue; }
    void SetMinValue(double value) { FMinValue = value; }
    bool HasMaxValue() const { return FHasMaxValue; }
    void SetHasMaxValue(bool value) { FHasMaxValue = value; }
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double value) { FMaxValue = value; }

    // The value within the active bounds, rounded to the decimals of the format.
    double Value() const { return FValue; }
    // The program shows a value. Another value than the one held ends a refusal or limit mark:
    // the field holds a valid value again (written elsewhere, or another position's).
    void SetValue(double value);
    // Ends a refusal or limit mark without a new value (another position is shown).
    void ClearVerdict();
    int AsInteger() const;
    // Takes the typed text: a number (blanks, a unit after it and ',' for '.' allowed) becomes the
    // value within the bounds; anything else, and a number too large to hold, brings the last value
    // back. True when it was a number. A refused or limited entry is never silent: the edit turns
    // red and shows why (InputHint) until the next accepted entry or the next key typed.
    bool CommitText();
    TInputVerdict LastVerdict() const { return FVerdict; }
    // The reason shown at the edit for the last commit; empty after an accepted one.
    QString InputHint() const { return FInputHint; }
    // For values that must not be held at a bound (a design load: holding it there would
    // understate it): a number below the minimum or above the maximum is refused like text that
    // is no number, with belowMin or aboveMax as the reason. Empty texts hold at the bounds again.
    void SetRefusedOutsideBounds(const QString& belowMin, const QString& aboveMax);
    // SetRefusedOutsideBounds with the reasons of a design load: the smallest or the largest
    // design load, its bound as set now followed by unit (" kN").
    void RefuseDesignLoadsOutsideBounds(const QString& unit);
    // Whether CommitText would refuse what the edit holds now.
    bool WouldRefuse() const;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnMouseDown;
    TKeyPressEvent OnKeyPress;

  protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    double Bounded(double value) const;
    void ShowValue();
    // The verdict, shown at the edit and told to its window; changed: the value is a new one.
    void SetVerdict(TInputVerdict verdict, const QString& hint, bool changed = false);
    // The reason a typed number is refused for; empty when it is taken (perhaps held at a bound).
    QString RangeRefusal(double typed) const;
    QString NumberText(double value) const;

    TJvValidateEditDisplayFormat FDisplayFormat = TJvValidateEditDisplayFormat::dfFloat;
    int FDecimalPlaces = 0;
    QString FDisplaySuffix;
    bool FHasMinValue = false;
    double FMinValue = 0;
    bool FHasMaxValue = false;
    double FMaxValue = 0;
    double FValue = 0;
    TInputVerdict FVerdict = TInputVerdict::Accepted;
    QString FInputHint;
    QString FRefusedBelowMin;
    QString FRefusedAboveMax;
    // The text brought back by a refusal is still untouched: leaving the edit now is no new entry,
    // so the refusal stays shown.
    bool FRefusalUntouched = false;
    bool FHintPaletteSet = false;
    QPalette FPlainPalette;
};

class TJvComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit TJvComboBox(QWidget* parent = nullptr);

    TNotifyEvent OnChange;  // the user picked an item
    TNotifyEvent OnExit;
    TKeyPressEvent OnKeyPress;

  protected:
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

class TCheckBox : public QCheckBox {
    Q_OBJECT
  public:
    explicit TCheckBox(QWidget* parent = nullptr);
    TNotifyEvent OnClick;  // every change of the state, also one the program makes
};

class TRadioButton : public QRadioButton {
    Q_OBJECT
  public:
    explicit TRadioButton(QWidget* parent = nullptr);
    TNotifyEvent OnClick;  // the button became checked, also when the program checked it
};

// A whole-number spin edit. A click into its text is a click; a step through its arrows is a top or
// bottom click; the typed text counts when the focus leaves.
class TJvSpinEdit : public QSpinBox {
    Q_OBJECT
  public:
    explicit TJvSpinEdit(QWidget* parent = nullptr);

    TNotifyEvent OnClick;
    TNotifyEvent OnExit;
    TNotifyEvent OnTopClick;     // stepped up
    TNotifyEvent OnBottomClick;  // stepped down
    TKeyPressEvent OnKeyPress;

    void stepBy(int steps) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// Parses one number as a user types it into a numeric edit: blanks around it and between digit
// groups, a sign, '.' or ',' as decimal separator, a power of ten ("1e3") and a unit after it
// ("2 500 mm", "-1,5 kN"). Nothing when the text holds anything else or no digit. Too many digits
// give a huge value or infinity, never an error: the caller decides what it refuses.
bool ParseUserNumber(const QString& text, double& value);
