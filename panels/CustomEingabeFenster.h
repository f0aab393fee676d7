#pragma once
// The base of the modal dialogs: a sizeable window with an OK/Cancel bar along the bottom. Escape
// cancels even when the Cancel button is hidden; OK closes with mrOk.

#include "CustomEingabe.h"

class QEventLoop;
class QPushButton;

class TfrmCustomEingabeFenster : public TfrmCustomEingabe {
    Q_OBJECT
  public:
    explicit TfrmCustomEingabeFenster(QWidget* parent = nullptr);

    // Where derived dialogs put their controls (above the button bar).
    QWidget* ClientPanel() const { return FClient; }
    QPushButton* ButtonOK() const { return btnOk; }
    QPushButton* ButtonCancel() const { return btnCancel; }
    QWidget* ButtonPanel() const { return pnlBottom; }

    void ShowButtons(bool enable);
    void ShowButtonOK(bool enable);
    void ShowButtonCancel(bool enable);

    // Shows the dialog application-modal, centred on the window it belongs to, and returns its
    // modal result (TModalResult).
    int ShowModal();
    // Centres the dialog on its parent's window (on the screen without a parent).
    void CentreOnOwner();
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int value) { FModalResult = value; }
    // Ends a modal run (or hides the window) with the modal result set so far.
    void Close();

    void AfterShow() override;
    void LoadResourceStrings() override;
    void NotifyChange(int) override {}
    virtual void FormResize() {}
    // Key code of the key pressed; set it to 0 to consume it.
    virtual void DialogKeyPress(int& key);
    virtual void ButtonOKClick();
    virtual void ButtonCancelClick();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    QWidget* FClient;
    QWidget* pnlBottomLine;
    QWidget* pnlBottom;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QEventLoop* FLoop = nullptr;
    int FModalResult = 0;
};
