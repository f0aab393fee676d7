#pragma once
// The small window shown while a calculation runs: a caption, a centred message and a running
// bar. It is modal to the application, so the position being calculated cannot be edited,
// switched or closed meanwhile, but it does not block the caller's event loop.

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;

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

    // The run, not the user (Escape, the close button), ends this window.
    void reject() override {}

  private:
    QString FTitle;
    QString FMsg;
    QLabel* FLblMsg;
    QProgressBar* FPbBerechnung;
};

// A progress window with texts 1210 ("Calculation") and 1211 ("Calculating...."), centred on
// `parent`, shown application-modal without blocking. The caller deletes it when the run ends.
TfrmProgress* ShowCalculationProgress(QWidget* parent);
