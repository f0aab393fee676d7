#pragma once
// The start window: a borderless 800 x 600 window in the middle of the screen that fades in, stays
// for a second and fades out, then closes itself.

#include <QDialog>
#include <QTimer>

// The opacity steps (0 to 255): up by 10 with values above 244 going to 255, down by 10 with
// values of 10 or less going to 0.
int NextFadeInOpacity(int opacity);
int NextFadeOutOpacity(int opacity);

class TfrmSplash : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSplash(QWidget* parent = nullptr);
    int Opacity() const { return FOpacity; }

    // The three timers' steps; public so a test can drive them without waiting.
    void tmr1Timer();
    void tmr2Timer();
    void tmr3Timer();
    QTimer& tmr1() { return FTmr1; }
    QTimer& tmr2() { return FTmr2; }
    QTimer& tmr3() { return FTmr3; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void ApplyOpacity();

    int FOpacity = 0;
    QTimer FTmr1, FTmr2, FTmr3;
};
