#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "ProgressWindow.h"

namespace progress_window_test {

TEST(ProgressWindow, ShowsTheCalculationTextsAndBlocksInput) {
    QWidget main;
    main.resize(800, 600);
    main.show();
    std::unique_ptr<TfrmProgress> progress(ShowCalculationProgress(&main));
    EXPECT_EQ(progress->windowTitle(), "Calculation");
    EXPECT_EQ(progress->MessageLabel()->text(), "Calculating....");
    EXPECT_EQ(progress->size(), QSize(294, 122));
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(progress->windowFlags() & Qt::WindowStaysOnTopHint);
    // a running bar without a range: the library reports no progress
    EXPECT_EQ(progress->Bar()->maximum(), 0);
    // Escape does not end it: only the run does
    progress->reject();
    EXPECT_TRUE(progress->isVisible());
}

// A long run can be given up: the Cancel button, below the running bar and inside the window's
// designed size, asks for it; the window itself stays until the run has ended.
TEST(ProgressWindow, CancelAsksTheRunToEnd) {
    QWidget main;
    main.resize(800, 600);
    main.show();
    std::unique_ptr<TfrmProgress> progress(ShowCalculationProgress(&main));
    QPushButton* cancel = progress->CancelButton();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_TRUE(cancel->isVisible());
    const QRect button = cancel->geometry();
    EXPECT_TRUE(progress->rect().contains(button)) << "inside the 294 x 122 window";
    EXPECT_GE(button.top(), progress->Bar()->mapTo(progress.get(), QPoint(0, progress->Bar()->height())).y());
    QSignalSpy requested(progress.get(), &TfrmProgress::CancelRequested);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(requested.count(), 1);
    EXPECT_TRUE(progress->isVisible());
}

}  // namespace progress_window_test
