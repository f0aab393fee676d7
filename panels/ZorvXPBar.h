#pragma once

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "ZorvImageList.h"
#include "ZorvXPBarColors.h"

class QPainter;

enum class TZorvXPBarRollDirection { rdExpand, rdCollapse };
enum class TZorvXPBarHitTest { htNone, htHeader, htRollButton };

using TZorvXPBarOnCollapsedChangingEvent =
    std::function<void(QObject* sender, bool collapsing, bool& allowChange)>;
using TJvXPBarOnCollapsedChangeEvent = std::function<void(QObject* sender, bool collapsing)>;
using TJvXPBarOwnerDrawEvent = std::function<void(QObject* sender, QPainter& canvas, QRect& rect)>;

// Posted to a bar when its roll has finished (collapsed: the bar is now rolled in).
class TZorvXPBarRolledEvent : public QEvent {
  public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 303);
    explicit TZorvXPBarRolledEvent(bool collapsed) : QEvent(kType), fCollapsed(collapsed) {}
    bool Collapsed() const { return fCollapsed; }

  private:
    bool fCollapsed;
};

// Sent to every control of a grouped bar's parent when that bar has finished expanding. A receiver
// that sets a nonzero result ends the round.
class TZorvXPBarExpandedEvent : public QEvent {
  public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 304);
    explicit TZorvXPBarExpandedEvent(QObject* senderBar) : QEvent(kType), fSender(senderBar) {}
    QObject* SenderBar() const { return fSender; }
    int result = 0;

  private:
    QObject* fSender;
};

// The collapsible group bar: a header strip with caption, optional icon and roll button above a body
// that hosts one control. Clicking the header rolls the body in or out, at once or animated on a
// timer of the window's thread. The end of every roll is reported by a posted event, so
// AfterCollapsedChange and the accordion round always run from the event loop, never inside the
// Collapsed write. Grouped bars of one parent form an accordion.
class TZorvXPCustomWinXPBar : public QWidget {
    Q_OBJECT
  public:
    explicit TZorvXPCustomWinXPBar(QWidget* parent = nullptr);
    ~TZorvXPCustomWinXPBar() override;

    QString Caption() const { return fCaption; }
    void SetCaption(const QString& value);
    int ClientHeight() const { return fClientHeight; }
    void SetClientHeight(int value);
    bool Collapsed() const { return fCollapsed; }
    void SetCollapsed(bool value);
    TZorvXPBarColors& Colors() { return fColors; }
    void SetColors(const TZorvXPBarColors& value) { fColors.Assign(value); }
    TZorvImageList* RollImages() const { return fRollImages; }
    void SetRollImages(TZorvImageList* value);
    bool Fading() const { return fFading; }
    void SetFading(bool value) { fFading = value; }
    QFont Font() const { return fFont; }
    QColor FontColor() const { return fFontColor; }
    void SetFont(const QFont& value, const QColor& colour);
    QFont HeaderFont() const { return fHeaderFont; }
    QColor HeaderFontColor() const { return fHeaderFontColor; }
    void SetHeaderFont(const QFont& value, const QColor& colour);
    bool ParentFont() const { return fParentFont; }
    void SetParentFont(bool value) { fParentFont = value; }
    bool Grouped() const { return fGrouped; }
    void SetGrouped(bool value);
    int HeaderHeight() const { return fHeaderHeight; }
    void SetHeaderHeight(int value);
    bool HeaderRounded() const { return fHeaderRounded; }
    void SetHeaderRounded(bool value);
    bool HotTrack() const { return fHotTrack; }
    void SetHotTrack(bool value);
    // An invalid colour is the value none: no hot tracking.
    QColor HotTrackColor() const { return fHotTrackColor; }
    void SetHotTrackColor(const QColor& value);
    bool OwnerDraw() const { return fOwnerDraw; }
    void SetOwnerDraw(bool value);
    QIcon Icon() const { return fIcon; }
    void SetIcon(const QIcon& value);
    int RollDelay() const { return fRollDelay; }
    void SetRollDelay(int value);
    int RollStep() const { return fRollStep; }
    void SetRollStep(int value);
    bool ShowLinkCursor() const { return fShowLinkCursor; }
    void SetShowLinkCursor(bool value) { fShowLinkCursor = value; }
    bool ShowRollButton() const { return fShowRollButton; }
    void SetShowRollButton(bool value);
    int RoundedItemFrame() const { return fRoundedItemFrame; }
    void SetRoundedItemFrame(int value) { fRoundedItemFrame = value; }
    int TopSpace() const { return fTopSpace; }
    void SetTopSpace(int value);
    bool RollButtonWhite() const { return fRollButtonWhite; }
    void SetRollButtonWhite(bool value);

    // While the owning form is being built, a Collapsed write takes effect at once and fires no event.
    bool Loading() const { return fLoading; }
    void SetLoading(bool value) { fLoading = value; }

    void BeginUpdate() { ++fLockCount; }
    void EndUpdate();

    int RollOffset() const { return fRollOffset; }
    bool Rolling() const { return fRollTimer->isActive(); }
    TZorvXPBarHitTest HitTest() const { return fHitTest; }
    TZorvXPBarHitTest GetHitTestAt(int x, int y) const;
    QRect HeaderRect() const;
    QRect RollButtonRect() const;
    // The rectangle child controls fill: below the header and 4 pixels in, once there is a child.
    QRect AdjustClientRect(QRect rect) const;
    // Name of the built-in roll button picture for the current state.
    QString RollButtonPictureName() const;
    // Index into RollImages of the roll button picture for the current state; -1 without a list.
    int RollImageIndex() const;

    TZorvXPBarOnCollapsedChangingEvent OnCollapsedChanging;
    TJvXPBarOnCollapsedChangeEvent BeforeCollapsedChange;
    TJvXPBarOnCollapsedChangeEvent OnCollapsedChange;
    TJvXPBarOnCollapsedChangeEvent AfterCollapsedChange;
    TJvXPBarOwnerDrawEvent OnDrawBackground;
    TJvXPBarOwnerDrawEvent OnDrawHeader;
    std::function<void(QObject* sender)> OnClick;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    virtual void Click();

  private:
    void RecomputeHeight();
    void LayoutChildren();
    bool HasChildControls() const;
    void Redraw();
    void ApplyCollapsedAtOnce(bool collapsed);
    void StartRoll(TZorvXPBarRollDirection direction);
    void RollTimerTick();
    void RollOneStep();
    void FinishRoll();
    void RolledEvent(bool collapsed);
    void BroadcastExpanded();
    void ParentFontChanged();
    void UpdateHitTest(const QPoint& at);
    void UpdateAccelerator();
    QPixmap RollButtonPicture() const;
    QSize RollPictureSize() const;
    void PaintHeader(QPainter& painter, QRect& header);
    void PaintCaption(QPainter& painter, const QRect& header);

    QString fCaption;
    int fClientHeight = 150;
    bool fCollapsed = false;
    TZorvXPBarColors fColors;
    QPointer<TZorvImageList> fRollImages;
    bool fFading = true;
    QFont fFont;
    QColor fFontColor{0, 0, 132};
    QFont fHeaderFont;
    QColor fHeaderFontColor{0, 0, 132};
    bool fParentFont = true;
    bool fGrouped = false;
    int fHeaderHeight = 28;
    bool fHeaderRounded = true;
    bool fHotTrack = true;
    QColor fHotTrackColor{53, 124, 255};
    bool fOwnerDraw = false;
    QIcon fIcon;
    int fRollDelay = 25;
    int fRollStep = 3;
    bool fShowLinkCursor = true;
    bool fShowRollButton = true;
    int fRoundedItemFrame = 1;
    int fTopSpace = 5;
    bool fRollButtonWhite = false;

    int fRollOffset = 150;
    TZorvXPBarHitTest fHitTest = TZorvXPBarHitTest::htNone;
    bool fFontChanging = false;
    bool fLoading = false;
    int fLockCount = 0;
    bool fHighlighted = false;  // mouse over the control
    bool fClicked = false;      // left button held
    int fAcceleratorId = 0;

    QTimer* fRollTimer;  // a child, so that tests can follow the steps
    TZorvXPBarRollDirection fRollDirection = TZorvXPBarRollDirection::rdExpand;
    bool fRollFinishing = false;
};

class TZorvXPBar : public TZorvXPCustomWinXPBar {
    Q_OBJECT
  public:
    explicit TZorvXPBar(QWidget* parent = nullptr) : TZorvXPCustomWinXPBar(parent) {}
};
