#pragma once
// The one-row strip above the drawing: the construction project, the construction member and the
// current position (a combo box to switch to another position or to rename the current one).

#include <QLineEdit>
#include <memory>

#include "CustomEditoren.h"
#include "CustomEingabe.h"

// A text input with enter and exit handlers, as the binder hooks them.
class TTextEdit : public QLineEdit {
    Q_OBJECT
  public:
    using QLineEdit::QLineEdit;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyPressEvent OnKeyPress;

  protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

class TProjektAnzeigeEditoren : public TCustomEditoren {
  public:
    using TCustomEditoren::TCustomEditoren;

    // Shows Bauvorhaben (1045) or Bauteil (1046); false for any other tag.
    bool InitTextEdit(TTextEdit* edit, int aTag);
    // The designations of all positions, the current one chosen.
    void FillPositionBox(TJvComboBox* box, int aTag);
    void TextEditExit(QObject* Sender);
    void ComboBoxChange(QObject* Sender) override;
    void ComboBoxExit(QObject* Sender) override;
};

class TfrmEingabeProjektAnzeige : public TfrmCustomEingabe {
    Q_OBJECT
  public:
    explicit TfrmEingabeProjektAnzeige(QWidget* parent = nullptr);

    void FreeEditoren() override;
    void InitEvents() override;
    void InitEditoren() override;
    void LoadResourceStrings() override;
    void NotifyChange(int item) override;

    // Each control a third of the width (the combo box 2 pixels less), side by side.
    void ArrangeControls(int width);
    // Empty values show their placeholder in silver italics.
    void ApplyPlaceholders();

    TTextEdit* edtBauvorhaben = nullptr;
    TTextEdit* edtBauteil = nullptr;
    TJvComboBox* cbPosition = nullptr;

  protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void ClearPlaceholder(QWidget* control);
    std::unique_ptr<TProjektAnzeigeEditoren> FEditoren;
};
