/*
 * Implements a collapsible bar with a painted header, a roll button and a body that holds child
 * widgets. Clicks, the caption's shortcut, grouping and callers all go through SetCollapsed, which
 * applies the state at once or starts a timed roll. RecomputeHeight derives the height from
 * header, top space and fRollOffset, the part of the body now showing. Outside loading, both ways
 * end in a posted rolled event, which runs AfterCollapsedChange and lets a grouped bar tell its
 * siblings to collapse. Mouse handlers keep the hit zone and hover flags that painting reads.
 */
#include "ZorvXPBar.h"

#include <QApplication>
#include <QEnterEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <algorithm>

#include "ZorvXPBarPictures.h"

namespace {

constexpr int kRollButtonSize = 18;
constexpr int kRollButtonInset = 24;  // from the right edge
constexpr int kCaptionIndent = 22;
constexpr int kMinimumWidthForButton = 115;

// Roll delay and step are each held in one byte, 1..200.
int ClampRollSetting(int value) { return std::clamp(value, 1, 200); }

}  // namespace

TZorvXPCustomWinXPBar::TZorvXPCustomWinXPBar(QWidget* parent)
    : QWidget(parent), fRollTimer(new QTimer(this)) {
    fFont.setPointSize(8);
    fHeaderFont.setPointSize(8);
    fHeaderFont.setBold(true);
    fColors.OnChange = [this] { update(); };
    // Without tracking, move events come only with a button held, and the header would not react
    // to hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    connect(fRollTimer, &QTimer::timeout, this, [this] { RollTimerTick(); });
    // A new bar is 153 x 46; the height rule applies from the first change on.
    resize(153, 46);
}

TZorvXPCustomWinXPBar::~TZorvXPCustomWinXPBar() { fRollTimer->stop(); }

// ---- properties -------------------------------------------------------------------------------------

void TZorvXPCustomWinXPBar::SetCaption(const QString& value) {
    if (value == fCaption) return;
    fCaption = value;
    UpdateAccelerator();
    Redraw();
}

void TZorvXPCustomWinXPBar::SetClientHeight(int value) {
    fClientHeight = value;
    // The offset jumps to the new height without a roll; a collapsed bar stays shut and only
    // remembers the value for its next expansion.
    fRollOffset = fCollapsed ? 0 : value;
    RecomputeHeight();
    update();
}

void TZorvXPCustomWinXPBar::SetHeaderHeight(int value) {
    if (value == fHeaderHeight) return;
    fHeaderHeight = value;
    RecomputeHeight();
    Redraw();
}

void TZorvXPCustomWinXPBar::SetTopSpace(int value) {
    value = std::max(0, value);
    if (value == fTopSpace) return;
    fTopSpace = value;
    RecomputeHeight();
    Redraw();
}

void TZorvXPCustomWinXPBar::SetGrouped(bool value) {
    if (value == fGrouped) return;
    fGrouped = value;
    // Joining a group closes an open bar. It goes through SetCollapsed, so outside loading
    // OnCollapsedChanging may still refuse it.
    if (fGrouped && !fCollapsed) SetCollapsed(true);
}

void TZorvXPCustomWinXPBar::SetFont(const QFont& value, const QColor& colour) {
    fFont = value;
    fFontColor = colour;
    // A font set from outside ends following the parent. ParentFontChanged and loading also come
    // through here and must leave that setting alone.
    if (!fFontChanging && !fLoading) fParentFont = false;
    Redraw();
}

void TZorvXPCustomWinXPBar::SetHeaderFont(const QFont& value, const QColor& colour) {
    fHeaderFont = value;
    fHeaderFontColor = colour;
    if (!fFontChanging && !fLoading) fParentFont = false;
    Redraw();
}

void TZorvXPCustomWinXPBar::SetIcon(const QIcon& value) {
    fIcon = value;
    Redraw();
}

void TZorvXPCustomWinXPBar::SetHotTrack(bool value) {
    if (value == fHotTrack) return;
    fHotTrack = value;
    if (!fLoading) Redraw();
}

void TZorvXPCustomWinXPBar::SetHotTrackColor(const QColor& value) {
    if (value == fHotTrackColor) return;
    fHotTrackColor = value;
    Redraw();
}

void TZorvXPCustomWinXPBar::SetShowRollButton(bool value) {
    if (value == fShowRollButton) return;
    fShowRollButton = value;
    Redraw();
}

void TZorvXPCustomWinXPBar::SetRollButtonWhite(bool value) {
    if (value == fRollButtonWhite) return;
    fRollButtonWhite = value;
    Redraw();
}

void TZorvXPCustomWinXPBar::SetHeaderRounded(bool value) {
    if (value == fHeaderRounded) return;
    fHeaderRounded = value;
    Redraw();
}

void TZorvXPCustomWinXPBar::SetOwnerDraw(bool value) {
    if (value == fOwnerDraw) return;
    fOwnerDraw = value;
    update();
}

void TZorvXPCustomWinXPBar::SetRollDelay(int value) {
    fRollDelay = ClampRollSetting(value);
    if (fRollTimer->isActive()) fRollTimer->setInterval(fRollDelay);
}

void TZorvXPCustomWinXPBar::SetRollStep(int value) { fRollStep = ClampRollSetting(value); }

void TZorvXPCustomWinXPBar::SetRollImages(TZorvImageList* value) {
    // The old list may live on, and its signals must no longer repaint this bar.
    if (fRollImages) disconnect(fRollImages, nullptr, this, nullptr);
    fRollImages = value;
    if (fRollImages) {
        connect(fRollImages, &TZorvImageList::Changed, this, [this] { update(); });
        // QPointer clears itself when the list is destroyed; repaint without it.
        connect(fRollImages, &QObject::destroyed, this, [this] { update(); });
    }
    Redraw();
}

void TZorvXPCustomWinXPBar::EndUpdate() {
    if (fLockCount > 0) --fLockCount;
    // An inner call of a nested pair leaves the lock above zero; RecomputeHeight then returns at
    // once, and only the last EndUpdate catches up on what was held back.
    if (fLockCount == 0) update();
    RecomputeHeight();
}

void TZorvXPCustomWinXPBar::Redraw() {
    if (fLockCount == 0) update();
}

// ---- geometry ---------------------------------------------------------------------------------------

void TZorvXPCustomWinXPBar::RecomputeHeight() {
    if (fLockCount > 0) return;
    // With a header of 28, no top space and a client height of 100 this gives 130 when open and 30
    // when rolled up. The fixed height also stops a layout from stretching the bar.
    setFixedHeight(fHeaderHeight + fRollOffset + fTopSpace + 2);
    LayoutChildren();
}

QRect TZorvXPCustomWinXPBar::HeaderRect() const { return QRect(0, fTopSpace, width(), fHeaderHeight); }

QSize TZorvXPCustomWinXPBar::RollPictureSize() const {
    return fRollImages ? fRollImages->Size() : QSize(kRollButtonSize, kRollButtonSize);
}

QRect TZorvXPCustomWinXPBar::RollButtonRect() const {
    const QSize picture = RollPictureSize();
    // An 18-pixel picture in a header of 28 starts (28 - 18) / 2 = 5 pixels below the top space.
    // PaintHeader repeats this placement, so the two must change together, or clicks would miss
    // the picture.
    return QRect(width() - kRollButtonInset, fTopSpace + (fHeaderHeight - picture.height()) / 2,
                 picture.width(), picture.height());
}

// The roll button rectangle is tested whether or not the button is shown.
TZorvXPBarHitTest TZorvXPCustomWinXPBar::GetHitTestAt(int x, int y) const {
    // The button lies inside the header, so it has to be tested first.
    if (RollButtonRect().contains(x, y)) return TZorvXPBarHitTest::htRollButton;
    if (HeaderRect().contains(x, y)) return TZorvXPBarHitTest::htHeader;
    return TZorvXPBarHitTest::htNone;
}

bool TZorvXPCustomWinXPBar::HasChildControls() const {
    for (QObject* child : children()) {
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) return true;
    }
    return false;
}

QRect TZorvXPCustomWinXPBar::AdjustClientRect(QRect rect) const {
    if (!HasChildControls()) return rect;
    rect.setTop(rect.top() + fTopSpace + fHeaderHeight);
    return rect.adjusted(4, 4, -4, -4);
}

void TZorvXPCustomWinXPBar::LayoutChildren() {
    QRect area = AdjustClientRect(QRect(0, 0, width(), height()));
    // A rolled-up bar has less room than the margins take: a header of 28 in a height of 30 leaves
    // 2 pixels, and 4 off each end make -6, which becomes 0.
    area.setHeight(std::max(0, area.height()));
    area.setWidth(std::max(0, area.width()));
    for (QObject* child : children()) {
        // Each child widget gets the same rectangle, so several would lie on top of each other.
        // Windows parented to the bar, such as dialogs, are left out.
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) w->setGeometry(area);
    }
}

void TZorvXPCustomWinXPBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // setFixedHeight may lead back into this handler; the second pass finds the height unchanged,
    // so the recursion ends.
    RecomputeHeight();
    // RecomputeHeight does nothing while updates are locked, so the children are fitted to the new
    // size here as well.
    LayoutChildren();
}

// ---- rolling ----------------------------------------------------------------------------------------

void TZorvXPCustomWinXPBar::ApplyCollapsedAtOnce(bool collapsed) {
    fCollapsed = collapsed;
    fRollOffset = collapsed ? 0 : fClientHeight;
    RecomputeHeight();
    update();
}

void TZorvXPCustomWinXPBar::SetCollapsed(bool value) {
    if (value == fCollapsed) return;
    if (fLoading) {
        ApplyCollapsedAtOnce(value);
        // Loading skips the callbacks and the rolled event, so siblings are told directly.
        if (fGrouped && !value) BroadcastExpanded();
        return;
    }
    bool allowChange = true;
    if (OnCollapsedChanging) OnCollapsedChanging(this, value, allowChange);
    if (!allowChange) return;
    if (BeforeCollapsedChange) BeforeCollapsedChange(this, value);
    if (fFading) {
        // Collapsed keeps its old value until the roll has ended.
        StartRoll(value ? TZorvXPBarRollDirection::rdCollapse : TZorvXPBarRollDirection::rdExpand);
        // Fires after the first step of the roll, while AfterCollapsedChange waits for its end.
        if (OnCollapsedChange) OnCollapsedChange(this, value);
        return;
    }
    ApplyCollapsedAtOnce(value);
    if (OnCollapsedChange) OnCollapsedChange(this, value);
    // Posted rather than sent, so AfterCollapsedChange runs from the event loop once the caller
    // has returned.
    QCoreApplication::postEvent(this, new TZorvXPBarRolledEvent(value));
}

// One roll at a time: a new request while a roll runs takes the running one over, towards its own
// target, from the offset reached so far.
void TZorvXPCustomWinXPBar::StartRoll(TZorvXPBarRollDirection direction) {
    fRollDirection = direction;
    fRollFinishing = false;
    RollOneStep();
    fRollTimer->start(fRollDelay);
}

void TZorvXPCustomWinXPBar::RollTimerTick() {
    // The offset has already reached its target; this tick only ends the pause after the last
    // step.
    if (fRollFinishing) {
        fRollTimer->stop();
        FinishRoll();
        return;
    }
    RollOneStep();
}

// One step, then one pause of RollDelay in every case, the last step included.
void TZorvXPCustomWinXPBar::RollOneStep() {
    const bool collapsing = fRollDirection == TZorvXPBarRollDirection::rdCollapse;
    const int target = collapsing ? 0 : fClientHeight;
    // The clamp cuts the last step short. With a client height of 100 and a step of 30 an
    // expansion goes 30, 60, 90, 100, and the tick after that ends the roll.
    const int next = std::clamp(collapsing ? fRollOffset - fRollStep : fRollOffset + fRollStep, 0,
                                std::max(0, fClientHeight));
    if (next != fRollOffset) {
        fRollOffset = next;
        RecomputeHeight();
    }
    if (fRollOffset == target) fRollFinishing = true;
}

void TZorvXPCustomWinXPBar::FinishRoll() {
    const bool collapsed = fRollDirection == TZorvXPBarRollDirection::rdCollapse;
    fCollapsed = collapsed;
    if (fShowRollButton) Redraw();
    QCoreApplication::postEvent(this, new TZorvXPBarRolledEvent(collapsed));
}

void TZorvXPCustomWinXPBar::RolledEvent(bool collapsed) {
    if (AfterCollapsedChange) AfterCollapsedChange(this, collapsed);
    // Tests the state at delivery, not the one the event carries, since the bar may have been
    // toggled while the event was queued.
    if (fGrouped && !fCollapsed) BroadcastExpanded();
}

void TZorvXPCustomWinXPBar::BroadcastExpanded() {
    QWidget* parent = parentWidget();
    if (!parent) return;
    // The list is copied: a receiver may add or remove controls of the parent.
    const QObjectList siblings = parent->children();
    for (QObject* sibling : siblings) {
        if (!sibling->isWidgetType()) continue;
        // The parent's child widgets get the event in turn, this bar included; a receiving bar
        // compares SenderBar with itself to skip its own. A non-zero result ends the round early.
        TZorvXPBarExpandedEvent expanded(this);
        QCoreApplication::sendEvent(sibling, &expanded);
        if (expanded.result != 0) break;
    }
}

// ---- events -----------------------------------------------------------------------------------------

bool TZorvXPCustomWinXPBar::event(QEvent* event) {
    switch (static_cast<int>(event->type())) {
        case TZorvXPBarRolledEvent::kType:
            RolledEvent(static_cast<TZorvXPBarRolledEvent*>(event)->Collapsed());
            return true;
        case TZorvXPBarExpandedEvent::kType:
            if (fGrouped && static_cast<TZorvXPBarExpandedEvent*>(event)->SenderBar() != this)
                SetCollapsed(true);
            return true;
        case QEvent::Shortcut: {
            auto* shortcut = static_cast<QShortcutEvent*>(event);
            // The shortcut toggles the bar even when the roll button is hidden, unlike a click.
            if (shortcut->shortcutId() == fAcceleratorId && isVisible() && isEnabled()) {
                SetCollapsed(!fCollapsed);
                return true;
            }
            break;
        }
        // ChildAdded can arrive before the child is fully constructed, so ChildPolished lays it
        // out again.
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved:
        case QEvent::ChildPolished:
            LayoutChildren();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

void TZorvXPCustomWinXPBar::UpdateAccelerator() {
    // The old grab is released first, otherwise the former letter would keep working. A caption
    // like "&Loads" typically gives Alt+L; one without a mnemonic leaves the id at 0, meaning
    // none.
    if (fAcceleratorId != 0) releaseShortcut(fAcceleratorId);
    fAcceleratorId = 0;
    const QKeySequence mnemonic = QKeySequence::mnemonic(fCaption);
    if (!mnemonic.isEmpty()) fAcceleratorId = grabShortcut(mnemonic);
}

void TZorvXPCustomWinXPBar::UpdateHitTest(const QPoint& at) {
    const TZorvXPBarHitTest hit = GetHitTestAt(at.x(), at.y());
    if (hit == fHitTest) return;
    fHitTest = hit;
    update(HeaderRect());
    if (fShowLinkCursor) {
        setCursor(hit != TZorvXPBarHitTest::htNone ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

void TZorvXPCustomWinXPBar::mouseMoveEvent(QMouseEvent* event) {
    UpdateHitTest(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void TZorvXPCustomWinXPBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // A press without a preceding move (a synthetic click) still hits what lies under it.
        UpdateHitTest(event->position().toPoint());
        setFocus(Qt::MouseFocusReason);
        fClicked = true;
        if (fHitTest == TZorvXPBarHitTest::htRollButton) update(RollButtonRect());
    }
    QWidget::mousePressEvent(event);
}

void TZorvXPCustomWinXPBar::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasClicked = fClicked;
    fClicked = false;
    if (event->button() == Qt::LeftButton && wasClicked && rect().contains(event->position().toPoint())) {
        Click();
    }
    update();
    QWidget::mouseReleaseEvent(event);
}

void TZorvXPCustomWinXPBar::Click() {
    // The zone is the one last seen by a move or press, so dragging from the header and releasing
    // over the body still fires OnClick but does not toggle. The header toggles just like the
    // button, provided the button is shown.
    if (fShowRollButton && fHitTest != TZorvXPBarHitTest::htNone) SetCollapsed(!fCollapsed);
    if (OnClick) OnClick(this);
}

void TZorvXPCustomWinXPBar::enterEvent(QEnterEvent* event) {
    fHighlighted = true;
    Redraw();
    QWidget::enterEvent(event);
}

void TZorvXPCustomWinXPBar::leaveEvent(QEvent* event) {
    // fHitTest keeps its last zone after the mouse has gone, so the painting code tests
    // fHighlighted along with it.
    fHighlighted = false;
    fClicked = false;
    Redraw();
    QWidget::leaveEvent(event);
}

void TZorvXPCustomWinXPBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) ParentFontChanged();
    QWidget::changeEvent(event);
}

// The parent's font reached the bar: with ParentFont, body and header take its face and style at
// size 8 in the bar's own blue.
void TZorvXPCustomWinXPBar::ParentFontChanged() {
    if (!fParentFont) return;
    // Keeps SetFont and SetHeaderFont from clearing fParentFont, which would make this the last
    // parent font the bar follows.
    fFontChanging = true;
    const QColor blue(0, 81, 231);
    QFont body = font();
    body.setPointSize(8);
    SetFont(body, blue);
    QFont header = body;
    header.setBold(true);
    SetHeaderFont(header, blue);
    fFontChanging = false;
}

// ---- painting ---------------------------------------------------------------------------------------

QString TZorvXPCustomWinXPBar::RollButtonPictureName() const {
    int state = 0;
    // State 0 is plain, 1 hovered and 2 pressed.
    if (fHitTest == TZorvXPBarHitTest::htRollButton && fHighlighted) state = fClicked ? 2 : 1;
    return ::RollButtonPictureName(fCollapsed, state, fRollButtonWhite);
}

int TZorvXPCustomWinXPBar::RollImageIndex() const {
    if (!fRollImages) return -1;
    // Pictures come in pairs, collapsed then expanded: 0 and 1 plain, 2 and 3 hovered, 4 and 5
    // pressed. A pressed button on an expanded bar is 4 + 1 = 5; a list of only two pictures falls
    // back to 1.
    int index = 0;
    if (fHitTest == TZorvXPBarHitTest::htRollButton && fHighlighted) index = fClicked ? 4 : 2;
    if (!fCollapsed) ++index;
    if (index >= fRollImages->Count()) index = fCollapsed ? 0 : 1;
    return index;
}

QPixmap TZorvXPCustomWinXPBar::RollButtonPicture() const {
    const int index = RollImageIndex();
    if (index < 0) return BuiltInRollButtonPicture(RollButtonPictureName());
    // A list too short even for the plain pictures shows no button.
    if (index >= fRollImages->Count()) return QPixmap();
    return fRollImages->Image(index);
}

void TZorvXPCustomWinXPBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect body = rect();
    body.setTop(body.top() + fTopSpace + fHeaderHeight);
    if (fOwnerDraw) {
        if (OnDrawBackground) OnDrawBackground(this, painter, body);
    } else if (!fCollapsed && fColors.BodyBorderColor() != fColors.BodyColor()) {
        painter.setPen(fColors.BodyBorderColor());
        painter.setBrush(fColors.BodyColor());
        painter.drawRect(body.left(), body.top(), body.width() - 1, body.height() - 2);
    } else {
        painter.fillRect(body, fColors.BodyColor());
    }

    QRect header = HeaderRect();
    if (fOwnerDraw) {
        if (OnDrawHeader) OnDrawHeader(this, painter, header);
    } else {
        PaintHeader(painter, header);
    }
    // With an icon the caption starts at 22, clear of the 16-pixel icon drawn at 4.
    header.setLeft(header.left() + kCaptionIndent);

    const int separatorY = fTopSpace + fHeaderHeight;
    painter.setPen(fColors.SeparatorColor());
    painter.drawLine(1, separatorY, width() - 2, separatorY);

    if (fIcon.isNull()) {
        header.setLeft(header.left() - 16);  // caption 6 pixels from the left edge
    } else if (fOwnerDraw) {
        painter.drawPixmap(2, 1, fIcon.pixmap(16, 16));
        header.setLeft(28);
    } else {
        painter.drawPixmap(4, fTopSpace + (fHeaderHeight - 16) / 2, fIcon.pixmap(16, 16));
    }
    PaintCaption(painter, header);
}

// Gradient strip, frame, rounded top corners and roll button; narrows the caption's rectangle.
void TZorvXPCustomWinXPBar::PaintHeader(QPainter& painter, QRect& header) {
    constexpr int kBands = 32;
    const QColor from = fColors.GradientFrom(), to = fColors.GradientTo();
    for (int band = 0; band < kBands; ++band) {
        // Each band ends where the next begins, so rounding leaves no gaps: a width of 153 puts
        // the first edges at 0, 4 and 9.
        const int x0 = header.width() * band / kBands, x1 = header.width() * (band + 1) / kBands;
        // Dividing by kBands - 1 makes the last band exactly the end colour: at band 31 the
        // fraction is 31 / 31.
        const auto mix = [&](int a, int b) { return a + (b - a) * band / (kBands - 1); };
        painter.fillRect(
            x0, header.top(), x1 - x0, header.height(),
            QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue())));
    }
    painter.setPen(fColors.BorderColor());
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(header.adjusted(0, 0, -1, -1));
    if (fHeaderRounded) {
        const int top = header.top(), w = width();
        const QColor parentColour = parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                                   : palette().color(QPalette::Window);
        // Three pixels in each upper corner take the parent's background, and one border pixel
        // inside them closes the frame.
        painter.setPen(parentColour);
        for (const QPoint& p : {QPoint(0, top), QPoint(0, top + 1), QPoint(1, top), QPoint(w - 1, top),
                                QPoint(w - 2, top), QPoint(w - 1, top + 1)}) {
            painter.drawPoint(p);
        }
        painter.setPen(fColors.BorderColor());
        painter.drawPoint(1, top + 1);
        painter.drawPoint(w - 2, top + 1);
    }
    if (fShowRollButton && width() >= kMinimumWidthForButton) {
        const QPixmap picture = RollButtonPicture();
        // QRect::right() is the last column, width - 1, so the added 1 gives the same x as
        // RollButtonRect.
        painter.drawPixmap(header.right() + 1 - kRollButtonInset,
                           header.top() + (fHeaderHeight - RollPictureSize().height()) / 2, picture);
        // Ends the caption before the button: in a bar 153 wide the right edge moves from 152 to
        // 127, and the picture starts at 129.
        header.setRight(header.right() - 25);
    }
}

void TZorvXPCustomWinXPBar::PaintCaption(QPainter& painter, const QRect& header) {
    const bool hot =
        fHotTrack && fHighlighted && fHitTest != TZorvXPBarHitTest::htNone && fHotTrackColor.isValid();
    // Set before the text is measured, since fontMetrics() reads the painter's current font.
    painter.setFont(fHeaderFont);
    painter.setPen(hot ? fHotTrackColor : fHeaderFontColor);
    const QRect textRect = header.adjusted(0, 0, -3, 0);
    const QString text =
        painter.fontMetrics().elidedText(fCaption, Qt::ElideRight, std::max(0, textRect.width()));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}
