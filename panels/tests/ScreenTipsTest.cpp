// Screen tips over panel inputs, the named pictures, and the wheel inside a panel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "CustomEingabe.h"
#include "PictureResources.h"
#include "ScreenTips.h"

namespace screen_tips_test {

namespace {

class TallPanel : public TfrmCustomEingabe {
  public:
    TallPanel() { setMinimumHeight(1000); }
    void NotifyChange(int) override {}
};

void HoverFor(QWidget* control) {
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), control->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(control, &help);
}

QString ShownText(TScreenTipsManager& manager, const char* part) {
    auto* label = manager.ShownTip() ? manager.ShownTip()->findChild<QLabel*>(part) : nullptr;
    return label ? label->text() : QString();
}

}  // namespace

TEST(ScreenTips, ShowOnlyWhileTheControlShowsHintsAndAtThePanelsOffset) {
    TallPanel panel;
    panel.InitEvents();
    auto* check = new QWidget(&panel);
    TScreenTipsPopup popup;
    popup.Header = "Stand-off installation";
    popup.Description = {"", "line two"};
    LoadBitmapResource("Abstandsmontage", popup.Picture);
    popup.SetManager(panel.stmMain());
    popup.SetAssociate(check);
    popup.Visible = false;  // the marker is hidden; the tip still shows over its control
    panel.show();

    SetShowHint(check, false);
    HoverFor(check);
    EXPECT_EQ(panel.stmMain()->ShownTip(), nullptr);

    SetShowHint(check, true);
    EXPECT_EQ(panel.stmMain()->DisplayOffset(), QPoint(0, 10));
    HoverFor(check);
    ASSERT_NE(panel.stmMain()->ShownTip(), nullptr);
    EXPECT_EQ(panel.stmMain()->DisplayOffset(), QPoint(75, 30));
    EXPECT_EQ(ShownText(*panel.stmMain(), "header"), "Stand-off installation");
    EXPECT_EQ(ShownText(*panel.stmMain(), "description"), "\nline two");
    EXPECT_EQ(panel.stmMain()->ShownTip()->pos(), check->mapToGlobal(QPoint(5, 5)) + QPoint(75, 30));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(check, &leave);
    EXPECT_EQ(panel.stmMain()->ShownTip(), nullptr);
}

TEST(ScreenTips, APopupFollowsItsLatestAssociateOnly) {
    TScreenTipsManager manager;
    QWidget first, second;
    SetShowHint(&first, true);
    SetShowHint(&second, true);
    TScreenTipsPopup popup;
    popup.Header = "h";
    popup.SetManager(&manager);
    popup.SetAssociate(&first);
    popup.SetAssociate(&second);
    HoverFor(&first);
    EXPECT_EQ(manager.ShownTip(), nullptr);
    HoverFor(&second);
    EXPECT_NE(manager.ShownTip(), nullptr);
}

struct PictureCase {
    const char* name;
    bool png;
    int width, height;
};

class PictureSizes : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureSizes, HaveTheSizeTheTipsWereLaidOutFor) {
    QPixmap picture;
    if (GetParam().png)
        LoadPngResource(GetParam().name, picture);
    else
        LoadBitmapResource(GetParam().name, picture);
    EXPECT_EQ(picture.size(), QSize(GetParam().width, GetParam().height));
}

INSTANTIATE_TEST_SUITE_P(Named, PictureSizes,
                         testing::Values(PictureCase{"IMAGE_LASTEINGABE_N", true, 122, 117},
                                         PictureCase{"IMAGE_LASTEINGABE_N_US", true, 122, 122},
                                         PictureCase{"IMAGE_LASTEINGABE_VY", true, 122, 86},
                                         PictureCase{"IMAGE_LASTEINGABE_VY_US", true, 122, 86},
                                         PictureCase{"IMAGE_LASTEINGABE_VX", true, 124, 64},
                                         PictureCase{"IMAGE_LASTEINGABE_VX_US", true, 124, 64},
                                         PictureCase{"IMAGE_RANDABSTAND", true, 125, 117},
                                         PictureCase{"IMAGE_RANDABSTAND_US", true, 125, 117},
                                         PictureCase{"Lasteingabe3", false, 124, 70},
                                         PictureCase{"Biegerisse", false, 180, 80},
                                         PictureCase{"Betonfase", false, 160, 110},
                                         PictureCase{"BewehrungNormal", false, 150, 90},
                                         PictureCase{"BewehrungDicht", false, 150, 90},
                                         PictureCase{"BewehrungZug", false, 150, 110},
                                         PictureCase{"RandbewehrungQuerzug", false, 155, 163}));

TEST(Pictures, AMissingNameIsAnErrorAndLeavesThePictureAsItWas) {
    QPixmap picture(3, 3);
    EXPECT_THROW(LoadPngResource("IMAGE_NOT_THERE", picture), EResNotFound);
    EXPECT_THROW(LoadPngResource("Lasteingabe3", picture), EResNotFound);  // a bitmap, not raw data
    EXPECT_EQ(picture.size(), QSize(3, 3));
}

TEST(PanelWheel, ScrollsTheHostTenPixelsANotchAndPassesTheEventOn) {
    QScrollArea area;
    area.resize(300, 200);
    auto* panel = new TallPanel();
    area.setWidget(panel);
    area.show();
    QScrollBar* bar = area.verticalScrollBar();
    bar->setValue(50);
    QWheelEvent down(QPointF(10, 10), panel->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    down.accept();
    QApplication::sendEvent(panel, &down);
    // The panel moved it by 10; the scroll area itself, reached because the panel left the event
    // unhandled, scrolls on as usual.
    EXPECT_GE(bar->value(), 60);
    const int afterDown = bar->value();
    bar->setValue(afterDown);
    QWheelEvent up(QPointF(10, 10), panel->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(panel, &up);
    EXPECT_LE(bar->value(), afterDown - 10);
}

}  // namespace screen_tips_test
