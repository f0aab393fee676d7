// Small things a new user meets in the main window: where the dialogs open, which folder the file
// choosers start in, the language menu's two Englishes, what a save writes, and a position
// without any load.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QSplitter>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <cmath>
#include <fstream>
#include <sstream>

#include "AboutBox.h"
#include "ChangeItems.h"
#include "CustomEingabe.h"
#include "GetResources.h"
#include "InputPanels.h"
#include "MainWindowTestSupport.h"
#include "SettingsDialog.h"
#include "StandardPanels.h"
#include "TextProvider.h"
#include "UserDialogs.h"

namespace main_window_small_mends_test {

namespace {

// Records the frame of the first shown dialog of type T, then cancels it.
template <class T>
void RecordAndCancel(QRect& frame, QWidget*& owner) {
    QTimer::singleShot(20, [&frame, &owner] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = dynamic_cast<T*>(w);
            if (dialog && dialog->isVisible()) {
                frame = dialog->frameGeometry();
                owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
                dialog->ButtonCancelClick();
                return;
            }
        }
        RecordAndCancel<T>(frame, owner);
    });
}

class SmallMends : public MainWindowTest {};

TEST_F(SmallMends, OptionsAndAboutOpenCentredOnTheMainWindow) {
    TAnkoraMainForm& form = Form();
    form.move(40, 30);
    form.show();
    Settle();
    const QRect main = form.frameGeometry();
    for (const char* command : {"actOptions", "actInfo"}) {
        QRect frame;
        QWidget* owner = nullptr;
        if (std::string(command) == "actOptions")
            RecordAndCancel<TfrmEingabeEinstellungen>(frame, owner);
        else
            RecordAndCancel<TfrmZusatzInfo>(frame, owner);
        form.Action(command)->trigger();
        ASSERT_FALSE(frame.isEmpty()) << command;
        EXPECT_EQ(owner, &form) << command;
        EXPECT_LE(std::abs(frame.center().x() - main.center().x()), 1) << command;
        EXPECT_LE(std::abs(frame.center().y() - main.center().y()), 1) << command;
    }
}

TEST_F(SmallMends, LanguageMenuTellsBritishAndUsEnglishApart) {
    const QString british = Form().Action("actSetLanguageENG")->text();
    const QString american = Form().Action("actSetLingvoUSA")->text();
    EXPECT_FALSE(british.isEmpty());
    EXPECT_NE(british, american);
    EXPECT_EQ(british.toStdString(), GetRes(300025));
    EXPECT_EQ(american.toStdString(), GetRes(300032));
}

TEST_F(SmallMends, TheFirstSaveWritesTheChosenNameWithoutFolderAndASecondSaveTheSameBytes) {
    const std::filesystem::path file = dir_ / "hall.wqx";
    dialogs_.saveAs = file.string();
    TAnkoraMainForm& form = Form();
    form.show();
    Settle();
    ASSERT_TRUE(form.SaveProjectAs());
    Settle();
    const std::string first = FileBytes(file);
    EXPECT_EQ(form.Project()->FileName(), file.string());  // the open project knows where it is
    // The stored name is the file's own, and no folder of this machine is in the file.
    TProject reread;
    ASSERT_TRUE(reread.LoadFromFile(file.string()));
    EXPECT_EQ(reread.FileName(), "hall.wqx");
    EXPECT_EQ(first.find(dir_.string()), std::string::npos);
    // Saved again without a change: the same bytes.
    ASSERT_TRUE(form.SaveProject());
    EXPECT_EQ(FileBytes(file), first);
}

TEST_F(SmallMends, FileChoosersStartInTheLastFolderUsedElseTheHomeFolder) {
    const std::filesystem::path gone = dir_ / "gone";
    std::filesystem::create_directories(gone);
    RememberFileChooserFolder((gone / "a.wqx").string());
    EXPECT_EQ(FileChooserStartFolder(), gone.string());
    std::filesystem::remove_all(gone);
    EXPECT_EQ(FileChooserStartFolder(), QDir::homePath().toStdString());
    // Saving under a new name makes its folder the one the next chooser starts in.
    dialogs_.saveAs = (dir_ / "kept.wqx").string();
    ASSERT_TRUE(Form().SaveProjectAs());
    EXPECT_EQ(FileChooserStartFolder(), dir_.string());

    // The real chooser opens there.
    SetUserDialogs(nullptr);
    QString shown;
    QTimer::singleShot(50, [&shown] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* chooser = qobject_cast<QFileDialog*>(w); chooser && chooser->isVisible()) {
                shown = chooser->directory().absolutePath();
                chooser->reject();
            }
    });
    TQtUserDialogs qt;
    EXPECT_FALSE(qt.ChooseOpenFile("Open").has_value());
    SetUserDialogs(&dialogs_);
    EXPECT_EQ(shown.toStdString(), dir_.string());
}

TEST_F(SmallMends, APositionWithoutAnyLoadShowsThatNoLoadIsEntered) {
    TAnkoraMainForm& form = Form();
    form.show();
    Settle();
    TPosition& position = *form.CurrentPosition();
    TLoad* load = position.Loads().LoadList()->GetLoad(0);
    ASSERT_NE(load, nullptr);
    load->SetNdesign(0);
    load->SetVydesign(0);
    load->SetVxdesign(0);
    position.Loads().SetBemessungslasten(true);
    Change(ciGridCellEdited);
    Settle();
    form.CheckPlausibility();
    EXPECT_NE(form.HintBox()->toPlainText().toStdString().find(GetRes(29001103)), std::string::npos)
        << form.HintBox()->toPlainText().toStdString();
    // One load entered: the hint goes.
    load->SetVydesign(1.5);
    Change(ciGridCellEdited);
    Settle();
    form.CheckPlausibility();
    EXPECT_EQ(form.HintBox()->toPlainText().toStdString().find(GetRes(29001103)), std::string::npos)
        << form.HintBox()->toPlainText().toStdString();
}

}  // namespace

namespace {

// The main window with every real panel in its bars: their texts decide the left column's width.
class LeftColumnWidth : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        RegisterStandardInputPanels();
        WriteUserOptions(R"({"Software\\Vandrek": {"LanguageID": 9}})");
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        for (TInputPanelKind kind : kEveryInputPanelKind) RegisterInputPanel(kind, nullptr);
        RegisterProjectPanels();
    }
    int Left() { return Form().LeftColumn()->width(); }
    // 330 pixels at 96 pixels per inch.
    int Designed() { return static_cast<int>(std::lround(330 * Form().logicalDpiY() / 96.0)); }
    static constexpr TInputPanelKind kEveryInputPanelKind[] = {
        TInputPanelKind::SchieneSchraube,  TInputPanelKind::Beton,         TInputPanelKind::BewehrungFlaeche,
        TInputPanelKind::BewehrungZug,     TInputPanelKind::BewehrungQuer, TInputPanelKind::BewehrungQuerUS,
        TInputPanelKind::Seismic,          TInputPanelKind::SchieneDirekt, TInputPanelKind::TopOfSlabBracket,
        TInputPanelKind::FrontFaceBracket, TInputPanelKind::GeneralBracket};
};

struct WayBackCase {
    const char* name;
    // Brings the interface back to British English, as the user does it this way.
    void (*back)(TAnkoraMainForm& form, const std::filesystem::path& dir);
};

void BackByMenu(TAnkoraMainForm& form, const std::filesystem::path&) {
    form.Action("actSetLanguageENG")->trigger();
}

// To another position, one made in British English.
void BackByPosition(TAnkoraMainForm& form, const std::filesystem::path&) {
    TPosition* british = form.Project()->Positions().NewPosition();
    british->Einstellungen().SetLanguageID(9);
    form.Session().SelectPosition(british);
}

// By opening a project saved in British English.
void BackByOpening(TAnkoraMainForm& form, const std::filesystem::path& dir) {
    const std::string file = (dir / "british.wqx").string();
    TProject british;
    british.Positions().NewPosition()->Einstellungen().SetLanguageID(9);
    ASSERT_TRUE(british.SaveToFile(file));
    form.Project()->SetChanged(false);
    ASSERT_TRUE(form.OpenProjectFile(file));
}

class LeftColumnAfterDutch : public LeftColumnWidth, public testing::WithParamInterface<WayBackCase> {};

// Dutch texts need a wider column; back in British, whichever way, it has its designed width again.
TEST_P(LeftColumnAfterDutch, ComesBackToItsDesignedWidth) {
    TAnkoraMainForm& form = Form();
    form.show();
    Settle();
    ASSERT_EQ(Left(), Designed());
    form.Action("actSetLingvoNLD")->trigger();
    Settle();
    const int dutch = Left();
    ASSERT_GT(dutch, Designed());
    for (int b = 0; b < kMainBarCount; ++b)
        if (const TfrmCustomEingabe* panel = form.PanelOfBar(static_cast<TMainBar>(b)))
            EXPECT_LE(panel->NeededWidth(), dutch) << "bar " << b;
    GetParam().back(form, dir_);
    Settle();
    ASSERT_EQ(GlobalResources()->Languageselect(), lseng);
    EXPECT_EQ(Left(), Designed());
}

INSTANTIATE_TEST_SUITE_P(Ways, LeftColumnAfterDutch,
                         testing::Values(WayBackCase{"menu", BackByMenu},
                                         WayBackCase{"position", BackByPosition},
                                         WayBackCase{"opening", BackByOpening}),
                         [](const auto& info) { return std::string(info.param.name); });

// A width the user dragged the column to stays through the switches while it suffices.
TEST_F(LeftColumnWidth, TheWidthTheUserDraggedItToStays) {
    TAnkoraMainForm& form = Form();
    form.show();
    Settle();
    auto* splitter = form.findChild<QSplitter*>("splMain");
    ASSERT_NE(splitter, nullptr);
    QSplitterHandle* handle = splitter->handle(1);
    const QPoint grip(handle->width() / 2, handle->height() / 2);
    const int chosen = Designed() + 80;
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip + QPoint(chosen - Left(), 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(chosen - Left(), 0));
    Settle();
    ASSERT_EQ(Left(), chosen);
    form.Action("actSetLingvoNLD")->trigger();
    Settle();
    EXPECT_EQ(Left(), chosen);
    form.Action("actSetLanguageENG")->trigger();
    Settle();
    EXPECT_EQ(Left(), chosen);
}

}  // namespace

}  // namespace main_window_small_mends_test
