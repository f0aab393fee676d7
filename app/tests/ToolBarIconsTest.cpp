// The tool bar's pictures: the desktop's icon theme names the commands it knows (with the Tango
// theme that the install script brings when no desktop sets one); drawn marks only where no theme
// name fits.
#include <QIcon>
#include <QToolBar>
#include <QToolButton>

#include "MainWindowTestSupport.h"

namespace tool_bar_icons_test {

namespace {

struct ThemedCommand {
    const char* action;
    const char* themeName;
};

class ToolBarIcons : public MainWindowTest, public testing::WithParamInterface<ThemedCommand> {};

TEST_P(ToolBarIcons, ComeFromTheIconTheme) {
    const ThemedCommand& c = GetParam();
    QAction* action = Form().Action(c.action);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->icon().name().toStdString(), c.themeName);
    EXPECT_FALSE(action->icon().pixmap(32, 32).isNull());
}

INSTANTIATE_TEST_SUITE_P(Commands, ToolBarIcons,
                         testing::Values(ThemedCommand{"actNew", "document-new"},
                                         ThemedCommand{"actOpen", "document-open"},
                                         ThemedCommand{"actSave", "document-save"},
                                         ThemedCommand{"actSaveAs", "document-save-as"},
                                         ThemedCommand{"actCalc", "accessories-calculator"},
                                         ThemedCommand{"actPrintPreview", "document-print-preview"},
                                         ThemedCommand{"actAusschreibungStueckliste", "x-office-spreadsheet"},
                                         ThemedCommand{"actOptions", "preferences-system"},
                                         ThemedCommand{"actInternet", "internet-web-browser"}),
                         [](const auto& info) { return std::string(info.param.action); });

TEST_F(MainWindowTest, ToolBarDocumentButtonsUseThemePicturesAndTheRestStaysDrawn) {
    QToolBar* bar = Form().ToolBar();
    EXPECT_EQ(bar->findChild<QToolButton*>("btnOpenDokumente")->icon().name().toStdString(),
              "x-office-document");
    EXPECT_EQ(bar->findChild<QToolButton*>("btnOpenCADDokumente")->icon().name().toStdString(),
              "x-office-drawing");
    // About has a theme picture under one of its names.
    EXPECT_FALSE(Form().Action("actInfo")->icon().name().isEmpty());
    // No theme name says which design method, load introduction or language is in force: their
    // marks are drawn.
    for (const char* drawn :
         {"actBemessungsverfahren", "actLasteinleitung", "actLanguage", "actSetLingvoNLD"}) {
        const QIcon icon = Form().Action(drawn)->icon();
        EXPECT_TRUE(icon.name().isEmpty()) << drawn;
        EXPECT_FALSE(icon.pixmap(32, 32).isNull()) << drawn;
    }
}

}  // namespace

}  // namespace tool_bar_icons_test
