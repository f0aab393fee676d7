// Writes a picture of the main window as the program shows it (the placeholder drawing included)
// for a person to look at; asserts only what can be measured.
#include <QApplication>
#include <QDir>
#include <QPixmap>

#include "AnkoraMain.h"
#include "AppTestSupport.h"
#include "ZorvXPBar.h"

namespace main_window_screenshot_test {

TEST_F(AppTest, WritesAScreenshotOfTheMainWindow) {
    TAnkoraMainForm form;
    form.show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    for (TMainBar bar : {TMainBar::xpSchieneSchraube, TMainBar::xpBeton}) {
        form.Bar(bar)->SetCollapsed(false);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    const QPixmap shot = form.grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir(ANKORADE_SCREENSHOT_DIR).filePath("app-main-window.png")));
    EXPECT_EQ(form.ExpandedXPBars().back(), form.Bar(TMainBar::xpBeton));
    EXPECT_GE(form.DrawingPanel()->width(), 600);
}

}  // namespace main_window_screenshot_test
