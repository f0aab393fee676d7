#pragma once
// Screen tips: a richer tool tip with a header, description lines and a picture. A popup holds one
// tip and is associated with a control; the manager shows the tip when the mouse rests over that
// control, but only while the control's "show hint" switch is on (panels set it from the option
// "Screentips").

#include <QFrame>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class TScreenTipsPopup;
class QLabel;

// Whether the control shows its tip. Qt has no such switch per widget; it is kept as a property.
void SetShowHint(QWidget* control, bool value);
bool ShowHint(const QWidget* control);

class TScreenTipsManager : public QObject {
    Q_OBJECT
  public:
    explicit TScreenTipsManager(QObject* parent = nullptr);
    ~TScreenTipsManager() override;

    // Where a tip appears, relative to the mouse.
    QPoint DisplayOffset() const { return FDisplayOffset; }
    void SetDisplayOffset(QPoint value) { FDisplayOffset = value; }
    // Shown under a tip whose popup asks for a footer.
    QPixmap FooterPicture() const { return FFooterPicture; }
    void SetFooterPicture(const QPixmap& value) { FFooterPicture = value; }

    // Runs each time a tip is about to show; may still move it (through the display offset).
    std::function<void(TScreenTipsPopup* popup)> OnShowScreenTip;

    // Shows the popup's tip at the mouse position plus the display offset.
    void ShowTip(TScreenTipsPopup* popup, QPoint globalMousePos);
    void HideTip();
    // The tip window while a tip shows, else null.
    QFrame* ShownTip() const;
    TScreenTipsPopup* ShownPopup() const { return FShownPopup; }

  private:
    QPoint FDisplayOffset{0, 0};
    QPixmap FFooterPicture;
    QPointer<QFrame> FTip;
    QPointer<TScreenTipsPopup> FShownPopup;
};

class TScreenTipsPopup : public QObject {
    Q_OBJECT
  public:
    explicit TScreenTipsPopup(QObject* parent = nullptr);

    QString Header;
    QStringList Description;  // one entry per line
    QPixmap Picture;
    bool ShowFooter = true;
    // The popup's own marker; the tip still shows over its associate when the marker is hidden.
    bool Visible = true;

    TScreenTipsManager* Manager() const { return FManager; }
    void SetManager(TScreenTipsManager* value) { FManager = value; }
    QWidget* Associate() const { return FAssociate; }
    // Watches the control for the resting mouse; a previous associate is released.
    void SetAssociate(QWidget* control);

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    QPointer<TScreenTipsManager> FManager;
    QPointer<QWidget> FAssociate;
};
