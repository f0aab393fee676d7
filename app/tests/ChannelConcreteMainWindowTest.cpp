// The channel and the concrete panel inside the main window: the load introduction is asked once,
// by the main window, and a refusal leaves the position and the panel as they were.
#include <QApplication>
#include <QDir>
#include <QPixmap>

#include "ChannelConcretePanels.h"
#include "EingabeBeton.h"
#include "EingabeSchieneSchraube.h"
#include "InputPanels.h"
#include "MainWindowTestSupport.h"
#include "TextProvider.h"

namespace {

class ChannelConcreteInMainWindow : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        RegisterChannelAndConcretePanels();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        RegisterInputPanel(TInputPanelKind::SchieneSchraube, nullptr);
        RegisterInputPanel(TInputPanelKind::Beton, nullptr);
    }
    TfrmEingabeSchieneSchraube* ChannelPanel() {
        return dynamic_cast<TfrmEingabeSchieneSchraube*>(Form().PanelOfBar(TMainBar::xpSchieneSchraube));
    }
};

TEST_F(ChannelConcreteInMainWindow, RefusedLoadIntroductionIsAskedOnceAndChangesNothing) {
    TfrmEingabeSchieneSchraube* panel = ChannelPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->rbLasteinleitungSchiene->isChecked());
    dialogs_.answers = {mrNo};
    panel->rbLasteinleitungBracket->click();
    EXPECT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(Form().CurrentPosition()->Geometry().ChannelPosition(), cpWand);
    EXPECT_EQ(Form().CurrentPosition()->Loads().LoadType(), ltSingle);
    EXPECT_TRUE(panel->rbLasteinleitungSchiene->isChecked());
    EXPECT_FALSE(panel->rbLasteinleitungBracket->isChecked());
}

TEST_F(ChannelConcreteInMainWindow, AcceptedLoadIntroductionShowsTheBracketKinds) {
    TfrmEingabeSchieneSchraube* panel = ChannelPanel();
    ASSERT_NE(panel, nullptr);
    dialogs_.answers = {mrYes};
    panel->rbLasteinleitungBracket->click();
    Settle();
    EXPECT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(Form().CurrentPosition()->Geometry().ChannelPosition(), cpTopOfSlabBracket);
    panel = ChannelPanel();
    EXPECT_EQ(panel->cbSchienenPosition->count(), 3);
    EXPECT_EQ(panel->lblSchienenPosition->text().toStdString(), GetRes(1624));
    // The concrete panel now offers the chamfer of the slab edge.
    auto* concrete = dynamic_cast<TfrmEingabeBeton*>(Form().PanelOfBar(TMainBar::xpBeton));
    ASSERT_NE(concrete, nullptr);
    EXPECT_EQ(int(concrete->gpBeton->Row(TfrmEingabeBeton::rowBetonFase).Value),
              DesignedRowHeight(concrete->PixelsPerInch()));
}

TEST_F(ChannelConcreteInMainWindow, ClickOnTheChannelInTheDrawingReachesTheChannelPanel) {
    Form().show();
    Settle();
    ASSERT_TRUE(grafik_->clicked);
    grafik_->clicked(101, {});
    Settle();
    EXPECT_FALSE(Form().Bar(TMainBar::xpSchieneSchraube)->Collapsed());
    EXPECT_EQ(QApplication::focusWidget(), ChannelPanel()->cbLaenge);
}

}  // namespace

namespace {

// A picture of the main window with both panels open, for a person to look at.
TEST_F(ChannelConcreteInMainWindow, WritesAPictureWithBothPanelsOpen) {
    Form().resize(1200, 900);
    Form().show();
    Settle();
    for (TMainBar bar : {TMainBar::xpSchieneSchraube, TMainBar::xpBeton}) {
        Form().Bar(bar)->SetCollapsed(false);
        Settle();
    }
    auto* concrete = dynamic_cast<TfrmEingabeBeton*>(Form().PanelOfBar(TMainBar::xpBeton));
    ASSERT_NE(concrete, nullptr);
    EXPECT_GE(Form().Bar(TMainBar::xpBeton)->ClientHeight(), concrete->GetGridPanelHeight(concrete->gpBeton));
    const QPixmap shot = Form().grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir(ANKORADE_SCREENSHOT_DIR).filePath("app-main-window-channel-concrete.png")));
}

}  // namespace
