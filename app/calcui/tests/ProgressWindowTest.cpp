#include "ProgressWindow.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <memory>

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
