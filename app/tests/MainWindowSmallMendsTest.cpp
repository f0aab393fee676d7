// Small things a new user meets in the main window: where the dialogs open, which folder the file
// choosers start in, the language menu's two Englishes, what a save writes, and a position
// without any load.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QTextEdit>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "AboutBox.h"
#include "MainWindowTestSupport.h"
#include "SettingsDialog.h"
#include "TextProvider.h"
#include "UserDialogs.h"

namespace {

std::string SavedBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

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
    const std::string first = SavedBytes(file);
    EXPECT_EQ(form.Project()->FileName(), file.string());  // the open project knows where it is
    // The stored name is the file's own, and no folder of this machine is in the file.
    TProject reread;
    ASSERT_TRUE(reread.LoadFromFile(file.string()));
    EXPECT_EQ(reread.FileName(), "hall.wqx");
    EXPECT_EQ(first.find(dir_.string()), std::string::npos);
    // Saved again without a change: the same bytes.
    ASSERT_TRUE(form.SaveProject());
    EXPECT_EQ(SavedBytes(file), first);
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
    Change(6019);
    Settle();
    form.CheckPlausibility();
    EXPECT_NE(form.HintBox()->toPlainText().toStdString().find(GetRes(29001103)), std::string::npos)
        << form.HintBox()->toPlainText().toStdString();
    // One load entered: the hint goes.
    load->SetVydesign(1.5);
    Change(6019);
    Settle();
    form.CheckPlausibility();
    EXPECT_EQ(form.HintBox()->toPlainText().toStdString().find(GetRes(29001103)), std::string::npos)
        << form.HintBox()->toPlainText().toStdString();
}

}  // namespace
