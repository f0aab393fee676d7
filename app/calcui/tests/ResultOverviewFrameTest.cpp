// The results overview's frame and the tree's looks: sizes, colours, pictures and their order.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>

#include "BoltChoicePanel.h"
#include "EdgeOptimisationPanel.h"
#include "ResultOverview.h"
#include "ResultOverviewFrame.h"
#include "ResultTreeView.h"
#include "RunWindowColours.h"

namespace result_overview_frame_test {

namespace {

// Looks a part up by its object name at any depth below the dialog. The result is null when
// nothing has that name, so callers check it or rely on an earlier check.
QWidget* Part(const QWidget& dialog, const char* name) { return dialog.findChild<QWidget*>(name); }

TEST(ResultOverviewFrame, HeaderToolBarAndBottomStrip) {
    TfrmResultOverview dialog;
    dialog.resize(800, 600);
    // The height and visibility checks need a shown window: a child of a hidden window reports
    // isVisible() as false, and the layout may not have run yet.
    dialog.show();
    struct Height {
        const char* name;
        int pixels;
    };
    for (const Height& h :
         {Height{"pnlHeader", 43}, Height{"pnlToolBar", 38}, Height{"pnlHeaderBottom1", 1},
          Height{"pnlHeaderBottom2", 7}, Height{"pnlBottomLine", 1}, Height{"pnlBottom", 41}}) {
        QWidget* part = Part(dialog, h.name);
        // ASSERT leaves the whole test, not just this round of the loop, so the casts further down
        // can count on both coloured strips being there.
        ASSERT_NE(part, nullptr) << h.name;
        EXPECT_EQ(part->height(), h.pixels) << h.name;
    }
    EXPECT_EQ(dynamic_cast<TColourPanel*>(Part(dialog, "pnlHeaderBottom2"))->Colour(), QColor(195, 195, 195));
    EXPECT_EQ(dynamic_cast<TColourPanel*>(Part(dialog, "pnlBottomLine"))->Colour(), QColor(224, 224, 224));

    // the tool bar: collapse, relevant proofs, take back (hidden until an optimisation step)
    const auto buttons = Part(dialog, "pnlToolBar")->findChildren<QToolButton*>();
    // The list follows the parent's child order, not the positions on screen, so the indices below
    // also pin the order of the children. Checking the count first keeps those indices in range.
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(buttons[0]->toolTip(), "Close all");
    EXPECT_EQ(buttons[1]->toolTip(), "Show relevant proofs");
    EXPECT_EQ(buttons[2]->toolTip(), "call off the optimisation");
    EXPECT_FALSE(buttons[2]->isVisible());
    for (QToolButton* b : buttons) {
        // The buttons are 39 high in a strip of 38, so a strip that grew to fit them would fail
        // the height check above.
        EXPECT_EQ(b->size(), QSize(38, 39));
        EXPECT_EQ(b->iconSize(), QSize(32, 32));
        EXPECT_FALSE(b->icon().isNull());
    }
    // the logo at the right end, with the hand cursor
    auto* logo = dialog.findChild<QLabel*>("imgLogo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->cursor().shape(), Qt::PointingHandCursor);
    // Both corners are mapped to the dialog because positions relative to different parents can't
    // be compared. buttons[1] is the last visible button, since the third is hidden here.
    EXPECT_GT(logo->mapTo(&dialog, QPoint(0, 0)).x(), buttons[1]->mapTo(&dialog, QPoint(0, 0)).x());

    // the hint is hidden, the continue button sits right in the bottom strip
    EXPECT_FALSE(dialog.HintLabel().isVisible());
    EXPECT_EQ(dialog.ContinueButton().parentWidget(), Part(dialog, "pnlBottom"));
    EXPECT_GT(dialog.ContinueButton().mapTo(&dialog, QPoint(0, 0)).x(), dialog.width() / 2);

    // the tree keeps 11 pixels at the sides
    EXPECT_EQ(dialog.Tree().mapTo(&dialog, QPoint(0, 0)).x(), 11);
    // 11 pixels on the left and 11 on the right: a dialog 800 wide leaves the tree 778.
    EXPECT_EQ(dialog.Tree().width(), dialog.width() - 22);
}

// The choice panels sit in the frame between the header and the tree; the take-back button and
// the hint they use are the frame's own, one of each.
TEST(ResultOverviewFrame, ChoicePanelsUseTheFramesTakeBackButtonAndHint) {
    TfrmResultOverview dialog;
    dialog.resize(800, 600);
    dialog.show();
    // Counting by name would reveal a second copy made by a panel; the pointer comparison below
    // then shows that the panel works with the frame's own button.
    EXPECT_EQ(dialog.findChildren<QToolButton*>("tbOptimizeBack").size(), 1);
    EXPECT_EQ(dialog.findChildren<QLabel*>("lblHinweis").size(), 1);
    EXPECT_EQ(dialog.OptimisationPanel().OptimizeBackButton(), &dialog.OptimizeBackButton());
    EXPECT_TRUE(dialog.OptimisationPanel().isVisible());
    EXPECT_FALSE(dialog.BoltPanel().isVisible());
    const int headerBottom = Part(dialog, "pnlHeaderFrame")->geometry().bottom();
    const int panelTop = dialog.OptimisationPanel().mapTo(&dialog, QPoint(0, 0)).y();
    // QRect::bottom() is top + height - 1, so a panel directly under the header starts one pixel
    // further down and passes the strict comparison.
    EXPECT_GT(panelTop, headerBottom);
    EXPECT_LT(panelTop, dialog.Tree().mapTo(&dialog, QPoint(0, 0)).y());
}

TEST(ResultOverviewFrame, PicturesAreDistinct32PixelImages) {
    const QImage a = OverviewToolIcon(TOverviewImage::MarcNodes).pixmap(32, 32).toImage();
    const QImage b = OverviewToolIcon(TOverviewImage::CollapseAll).pixmap(32, 32).toImage();
    const QImage c = OverviewToolIcon(TOverviewImage::OptimizeBack).pixmap(32, 32).toImage();
    // QIcon::pixmap() may return less than the size asked for, so this shows that the picture
    // really fills 32 x 32.
    EXPECT_EQ(a.size(), QSize(32, 32));
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_FALSE(OverviewLogo().isNull());
}

TEST(ResultTreeLooks, ColoursAndHeightsAt96Dpi) {
    TfrmResultOverview dialog;
    QTreeView& tree = dialog.Tree();
    EXPECT_EQ(tree.viewport()->palette().color(QPalette::Base), QColor(Qt::white));
    const QPalette& rows = TResultTreeView::RowPalette();
    EXPECT_EQ(rows.color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(rows.color(QPalette::Text), QColor(Qt::black));
    // The inactive group is what Qt paints with while the window isn't the active one, so a
    // selected row stays readable then: black on grey.
    EXPECT_EQ(rows.color(QPalette::Inactive, QPalette::Highlight), QColor(195, 195, 196));
    EXPECT_EQ(rows.color(QPalette::Inactive, QPalette::HighlightedText), QColor(Qt::black));
    EXPECT_EQ(tree.font().pointSize(), 8);
    EXPECT_EQ(tree.header()->font().pointSize(), 9);
    // The header height follows the screen's resolution, 25 at 96 dpi and 31 at 120 dpi (31.25
    // rounded), while the column widths below are fixed pixel counts.
    EXPECT_EQ(tree.header()->height(), ScaledPixels(25, tree.logicalDpiY()));
    EXPECT_EQ(tree.header()->sectionSize(0), 300);
    EXPECT_EQ(tree.header()->sectionSize(2), 125);
    EXPECT_TRUE(tree.header()->stretchLastSection());
}

struct ScaleCase {
    int pixels, dpi, expected;
};

// The middle case tells rounding from truncation, which would give 37; the last one shows that 96
// dpi leaves a size unchanged.
TEST(ResultTreeLooks, ScaledToTheNearestPixel) {
    // 21 * 120 / 96 = 26.25 -> 26; 25 * 144 / 96 = 37.5 -> 38 (even); 21 * 96 / 96 = 21
    for (const ScaleCase& c : {ScaleCase{21, 120, 26}, ScaleCase{25, 144, 38}, ScaleCase{21, 96, 21}})
        EXPECT_EQ(ScaledPixels(c.pixels, c.dpi), c.expected) << c.pixels << " at " << c.dpi;
}

}  // namespace

}  // namespace result_overview_frame_test
