#pragma once
// The small window shown while a calculation runs: a caption, a centred message, a running bar
// and a Cancel button. It is modal to the application, so the position being calculated cannot
// be edited, switched or closed meanwhile, but it does not block the caller's event loop.

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

class TfrmProgress : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmProgress(QWidget* parent = nullptr);

    void SetTitle(const QString& title) { FTitle = title; }
    void SetMsg(const QString& msg) { FMsg = msg; }
    // Puts the title into the caption and the message into the label.
    void LoadResourceStrings();

    QLabel* MessageLabel() const { return FLblMsg; }
    QProgressBar* Bar() const { return FPbBerechnung; }
    QPushButton* CancelButton() const { return FBtnCancel; }

    // The run, not Escape or the close button, ends this window; the Cancel button asks the run
    // to end (CancelRequested) and the run's owner then closes it.
    void reject() override {}

  signals:
    void CancelRequested();

  protected:
    // White (RunWindowColours.h).
    void paintEvent(QPaintEvent* event) override;

  private:
    QString FTitle;
    QString FMsg;
    QLabel* FLblMsg;
    QProgressBar* FPbBerechnung;
    QPushButton* FBtnCancel;
};

// A progress window with texts 1210 ("Calculation") and 1211 ("Calculating...."), centred on
// `parent`, shown application-modal without blocking. The caller deletes it when the run ends and
// binds CancelRequested to the run's Cancel.
TfrmProgress* ShowCalculationProgress(QWidget* parent);
