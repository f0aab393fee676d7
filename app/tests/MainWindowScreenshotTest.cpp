// Writes a picture of the main window for a person to look at; asserts only what can be measured.
#include <QDir>
#include <QPixmap>

#include "MainWindowTestSupport.h"

TEST_F(MainWindowTest, WritesAScreenshotOfTheMainWindow) {
    TAnkoraMainForm& form = Form();
    form.show();
    Settle();
    form.Bar(TMainBar::xpSchieneSchraube)->SetCollapsed(false);
    form.Bar(TMainBar::xpBeton)->SetCollapsed(false);
    Settle();
    const QPixmap shot = form.grab();
    ASSERT_FALSE(shot.isNull());
    const QString file = QDir(ANKORADE_SCREENSHOT_DIR).filePath("app-main-window.png");
    EXPECT_TRUE(shot.save(file));
    EXPECT_GE(shot.width(), 1008);
}
