#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QTimer>

#include "GetResources.h"
#include "UserDialogs.h"

namespace user_dialogs_test {

namespace {

// What the box showed, read while it is open; then the button with the given caption is pressed.
struct SeenBox {
    QString title;
    QStringList buttons;
};

void AnswerNextBox(const QString& press, SeenBox& seen) {
    QTimer::singleShot(0, [press, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen.title = box->windowTitle();
        for (QAbstractButton* b : box->buttons()) {
            seen.buttons << b->text();
            if (b->text() == press) b->click();
        }
    });
}

}  // namespace

TEST(UserDialogs, MessageBoxesTakeTitlesAndButtonsFromTheLanguageModule) {
    TGetResources british(lseng);
    TQtUserDialogs dialogs;
    SeenBox seen;
    AnswerNextBox("&No", seen);
    EXPECT_EQ(dialogs.MessageDlg("Save the project?", TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel),
              mrNo);
    EXPECT_EQ(seen.title, "Confirmation");
    EXPECT_TRUE(seen.buttons.contains("&Yes"));
    EXPECT_TRUE(seen.buttons.contains("&No"));
    EXPECT_TRUE(seen.buttons.contains("Cancel"));

    SeenBox error;
    AnswerNextBox("OK", error);
    EXPECT_EQ(dialogs.MessageDlg("x", TMsgDlgType::mtError, mbOK), mrOk);
    EXPECT_EQ(error.title, "Error");
    ClearDialogTexts();
}

namespace {

// What a typed save chooser showed when it opened, before the test answered it.
struct SeenChooser {
    QStringList filters;
    QString selectedFilter;
    QString defaultSuffix;
};

// Answers the next chooser: picks the filter of the given entry (1-based) as a user would, types
// the name and accepts.
void AnswerNextChooser(SeenChooser& seen, int entry, const QString& file) {
    QTimer::singleShot(0, [&seen, entry, file] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen.filters = dialog->nameFilters();
        seen.selectedFilter = dialog->selectedNameFilter();
        seen.defaultSuffix = dialog->defaultSuffix();
        dialog->selectNameFilter(seen.filters[entry - 1]);
        emit dialog->filterSelected(seen.filters[entry - 1]);
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, which adds the suffix
    });
}

const std::vector<TFileTypeFilter> kSixTypes = {
    {"AutoCad 2000 DWG (*.dwg)", "*.DWG"}, {"AutoCad 2000 DXF (*.dxf)", "*.DXF"},
    {"AutoCad 2004 DWG (*.dwg)", "*.DWG"}, {"AutoCad 2004 DXF (*.dxf)", "*.DXF"},
    {"AutoCad 2007 DWG (*.dwg)", "*.DWG"}, {"AutoCad 2007 DXF (*.dxf)", "*.DXF"}};

}  // namespace

TEST(UserDialogs, TheTypedSaveChooserPreselectsItsEntryAndAnswersTheChosenOne) {
    QTemporaryDir folder;
    TQtUserDialogs dialogs;
    SeenChooser seen;
    AnswerNextChooser(seen, 6, QDir(folder.path()).filePath("plan"));
    const auto choice = dialogs.ChooseSaveFileTyped("", "", kSixTypes, 4, "dxf");
    ASSERT_TRUE(choice);
    ASSERT_EQ(seen.filters.size(), 6);
    EXPECT_EQ(seen.filters[0], "AutoCad 2000 DWG (*.dwg)");
    EXPECT_EQ(seen.selectedFilter, "AutoCad 2004 DXF (*.dxf)");
    EXPECT_EQ(seen.defaultSuffix, "dxf");
    EXPECT_EQ(choice->FilterIndex, 6);
    // A name typed without an extension gets the chosen format's.
    EXPECT_EQ(choice->FileName, QDir(folder.path()).filePath("plan.dxf").toStdString());

    AnswerNextChooser(seen, 3, QDir(folder.path()).filePath("plan"));
    const auto dwg = dialogs.ChooseSaveFileTyped("", "", kSixTypes, 4, "dxf");
    ASSERT_TRUE(dwg);
    EXPECT_EQ(dwg->FilterIndex, 3);
    EXPECT_EQ(dwg->FileName, QDir(folder.path()).filePath("plan.dwg").toStdString());
}

}  // namespace user_dialogs_test
