/*
 * Opens modal message boxes through the dialog object and checks the title, the captions and the
 * returned result. MessageDlg does not return until its box is answered, so each check first
 * queues the answer with a zero-delay timer, which fires inside the box's own event loop.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "GetResources.h"
#include "UserDialogs.h"

namespace {

// What the box showed, read while it is open; then the button with the given caption is pressed.
struct SeenBox {
    QString title;
    QStringList buttons;
};

void AnswerNextBox(const QString& press, SeenBox& seen) {
    // The caption is copied but the record is held by reference, so the SeenBox must outlive the
    // timer; both calls here keep it in the test's scope.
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
    AnswerNextBox("&no", seen);
    EXPECT_EQ(dialogs.MessageDlg("Save the project?", TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel),
              mrNo);
    EXPECT_EQ(seen.title, "Confirmation");
    EXPECT_TRUE(seen.buttons.contains("&yes"));
    EXPECT_TRUE(seen.buttons.contains("&no"));
    EXPECT_TRUE(seen.buttons.contains("Cancel"));

    SeenBox error;
    AnswerNextBox("OK", error);
    EXPECT_EQ(dialogs.MessageDlg("x", TMsgDlgType::mtError, mbOK), mrOk);
    EXPECT_EQ(error.title, "Error");
    ClearDialogTexts();
}
