#pragma once
// The base of every panel's editor object: binds the panel's input controls to the design model by
// numeric tag. Every base handler only records the control's tag as the project's last changed item;
// a subclass handler then compares the control's value with the model and, only when they differ,
// hands the edit (its item and how it writes the position) to Apply: the panel's session writes it
// and runs the change protocol once the control's event has ended. Number formats, bounds and unit
// suffixes of the numeric edits are set here too.

#include <QPointer>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "CurrentPosition.h"
#include "EditControls.h"
#include "SessionEdit.h"

class QTimer;
class QFont;
class TProject;
class TPosition;
class TGrafik;

class TCustomEditoren {
  public:
    explicit TCustomEditoren(TProject* aProject);
    virtual ~TCustomEditoren();
    TCustomEditoren(const TCustomEditoren&) = delete;
    TCustomEditoren& operator=(const TCustomEditoren&) = delete;

    TProject* Project() const { return FProject; }
    // The position the editors read and write: always the source's current one.
    TPosition* CurrentPosition() const {
        return FPositionSource ? FPositionSource->CurrentPosition() : nullptr;
    }
    const ICurrentPosition* PositionSource() const { return FPositionSource; }
    void SetPositionSource(const ICurrentPosition* value) { FPositionSource = value; }
    TGrafik* Grafik() const { return FGrafik; }
    void SetGrafik(TGrafik* value) { FGrafik = value; }
    QTimer* Timer() const { return FTimer.get(); }
    QWidget* ParentHandle() const { return FParentHandle; }
    void SetParentHandle(QWidget* value) { FParentHandle = value; }
    TJvValidateEdit* GrafikEdit() const { return FGrafikEdit.data(); }
    // Where the edits go: the panel binds its own. Unbound, an edit goes nowhere (a test that
    // wants it written binds TDirectEdits).
    void SetEdits(ISessionEdits* value) { FEdits = value; }

    // The handlers the bindings install.
    virtual void ValidateEditEnter(QObject* Sender);
    virtual void ValidateEditExit(QObject* Sender);
    virtual void GrafikEditExit(QObject* Sender);
    virtual void ComboBoxChange(QObject* Sender);
    virtual void ComboBoxExit(QObject* Sender);
    virtual void CheckBoxClick(QObject* Sender);
    virtual void RadioButtonClick(QObject* Sender);
    // Enter moves the focus to the next control and is consumed; other keys pass. An entry a
    // numeric edit refuses keeps the focus there, the last value shown again with the reason.
    virtual void EditKeyPress(QObject* Sender, char& Key);
    // A click into a numeric edit selects all of its text, or nothing when it is read-only.
    virtual void ValidateEditClick(QObject* Sender);
    // Leaving a spin edit or stepping it records its tag as the last changed item.
    virtual void SpinEditChange(QObject* Sender);
    // A click into a spin edit selects its text, like a numeric edit.
    virtual void SpinEditClick(QObject* Sender);

    // Bindings: the tag (only when not 0, so a tag given earlier survives), then the handlers.
    // Subclasses call the inherited binding, set format and value for their tags and return false
    // for a tag they do not know.
    virtual bool InitValidateEdit(TJvValidateEdit* aValidateEdit, int aTag);
    void InitComboBox(TJvComboBox* box, int aTag);
    void InitCheckBox(TCheckBox* box, int aTag);
    void InitRadioButton(TRadioButton* button, int aTag);
    void InitSpinEdit(TJvSpinEdit* aSpinEdit, int aTag);

    // Change the state without running the click handler.
    static void SetCheckedSilent(TCheckBox* box, bool value);
    static void SetRadioCheckedSilent(TRadioButton* button, bool value);

    // Equal bounds leave only the minimum in force.
    static void SetFloatFormat(TJvValidateEdit* edit, int decimals, double min, double max,
                               const QString& suffix, bool hasMin, bool hasMax);
    static void SetIntegerFormat(TJvValidateEdit* edit, int min, int max, const QString& suffix, bool hasMin,
                                 bool hasMax);

    // Units of the current position's design method: " mm" for inputs, " [mm]" for labels.
    bool IsMetric() const;
    std::string GetEinheitLaenge(bool inEinheit) const;
    std::string GetEinheitKraft(bool inEinheit) const;
    std::string GetEinheitMoment() const;

    // One whole number from what the user typed, limited to [Min, Max] (Min first, then Max). A
    // decimal part is rounded (halves to even); too many digits saturate at the bound. False, with
    // Value untouched, when the text is not one number.
    static bool TextToInteger(const std::string& Text, int& Value, int Min, int Max);
    // TextToInteger on a numeric edit: a text that is not one number brings the edit's last value
    // back and shows a hint at the edit; the answer is then false and Value untouched.
    static bool ReadIntegerEdit(TJvValidateEdit* edit, int& Value, int Min, int Max);
    // Floor(value x 10^decimalPlaces + 0.5) / 10^decimalPlaces.
    static double RoundFloat(double value, int decimalPlaces);
    static int GetTextHeight(const QFont& font, int offset);

    // The floating edit placed at the mouse over a drawn construction; false when the subclass does
    // not bind the construction's sort order.
    bool InitGrafikEdit(int aSortOrder, QWidget* aParent);
    // Hides the floating edit without writing its value.
    void HideGrafikEditNoOnExit();

  protected:
    // Sends one edit of the current position, or of the project; the edit carries its change
    // item, so leaving a control that changed nothing records nothing.
    void Apply(const TSessionEdit& edit);
    void ApplyToProject(const TProjectEdit& edit);

  private:
    // Controls keep their handlers only while this object lives: a control that loses the focus
    // while its panel is being released must not call into a freed editor.
    void Remember(QWidget* control);
    void UnbindAll();
    std::vector<QPointer<QWidget>> FBound;

  private:
    QPointer<QWidget> FParentHandle;
    TProject* FProject;
    const ICurrentPosition* FPositionSource = nullptr;
    ISessionEdits* FEdits = nullptr;
    TGrafik* FGrafik = nullptr;
    QPointer<TJvValidateEdit> FGrafikEdit;  // owned; deleted here unless its host took it along
    std::unique_ptr<QTimer> FTimer;
};
