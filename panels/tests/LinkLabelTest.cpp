#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>

#include "LinkLabel.h"

namespace link_label_test {

namespace {

void Enter(QWidget& w) {
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&w, &e);
}

void Leave(QWidget& w) {
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(&w, &e);
}

const QColor kLinkColour(0, 102, 204);
const QColor kHoverColour(51, 153, 255);

TEST(LinkLabel, LooksLikeALink) {
    TZorvLinkLabel label("Default settings");
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(label.FontColor(), kLinkColour);
    EXPECT_EQ(label.HoverColor(), kHoverColour);
    EXPECT_TRUE(label.UnderlineOnHover());
    EXPECT_FALSE(label.Hovered());
}

TEST(LinkLabel, HoverShowsColourAndUnderlineAndLeaveRestoresThem) {
    TZorvLinkLabel label("link");
    Enter(label);
    EXPECT_TRUE(label.Hovered());
    EXPECT_EQ(label.FontColor(), kHoverColour);
    EXPECT_TRUE(label.font().underline());
    Leave(label);
    EXPECT_EQ(label.FontColor(), kLinkColour);
    EXPECT_FALSE(label.font().underline());

    label.SetUnderlineOnHover(false);
    Enter(label);
    EXPECT_FALSE(label.font().underline());
}

// Disabled while the mouse is over it, the label keeps the hover colour when the mouse leaves; the
// next enter and leave while enabled bring the link colour back (and do not take the hover colour
// for the normal one).
TEST(LinkLabel, DisabledWhileHoveredKeepsHoverUntilTheNextEnabledVisit) {
    TZorvLinkLabel label("link");
    Enter(label);
    label.setEnabled(false);
    Leave(label);
    EXPECT_FALSE(label.Hovered());
    EXPECT_EQ(label.FontColor(), kHoverColour);
    label.setEnabled(true);
    Enter(label);
    EXPECT_EQ(label.FontColor(), kHoverColour);
    Leave(label);
    EXPECT_EQ(label.FontColor(), kLinkColour);
    EXPECT_FALSE(label.font().underline());
}

TEST(LinkLabel, ClickInsideIsReported) {
    TZorvLinkLabel label("link");
    label.resize(50, 20);
    int clicks = 0;
    QObject::connect(&label, &TZorvLinkLabel::Clicked, [&] { ++clicks; });
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&label, &release);
    EXPECT_EQ(clicks, 1);
}

}  // namespace

}  // namespace link_label_test
