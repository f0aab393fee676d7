/*
 * Checks the opacity steps of the fade on their own, then calls the timer handlers by hand,
 * without waiting: tmr1 fades in and hands over to tmr2, which after its 1000 ms interval starts
 * tmr3 to fade out and accept the dialog.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Splash.h"

namespace splash_test {

TEST(Splash, FadesInAndOutInTwentySixStepsEach) {
    std::vector<int> in = {0};
    while (in.back() < 255) in.push_back(NextFadeInOpacity(in.back()));
    ASSERT_EQ(in.size(), 27u);  // 0 and 26 steps: 0, 10, ..., 250, 255
    EXPECT_EQ(in[25], 250);
    EXPECT_EQ(in[26], 255);
    std::vector<int> out = {255};
    while (out.back() > 0) out.push_back(NextFadeOutOpacity(out.back()));
    ASSERT_EQ(out.size(), 27u);
    // Twenty-five steps of 10 lead from 255 to 5; the last stops at 0.
    EXPECT_EQ(out[25], 5);
    EXPECT_EQ(out[26], 0);
}

TEST(Splash, TimersHandOverAndTheWindowClosesItself) {
    TfrmSplash splash;
    EXPECT_EQ(splash.size(), QSize(800, 600));
    EXPECT_TRUE(splash.tmr1().isActive());
    // The limit of 100 ends the loop if the timer never stops.
    int steps = 0;
    while (splash.tmr1().isActive() && steps < 100) splash.tmr1Timer(), ++steps;
    EXPECT_EQ(steps, 26);
    EXPECT_EQ(splash.Opacity(), 255);
    EXPECT_TRUE(splash.tmr2().isActive());
    EXPECT_EQ(splash.tmr2().interval(), 1000);
    splash.tmr2Timer();
    EXPECT_TRUE(splash.tmr3().isActive());
    steps = 0;
    while (splash.tmr3().isActive() && steps < 100) splash.tmr3Timer(), ++steps;
    EXPECT_EQ(steps, 26);
    EXPECT_EQ(splash.Opacity(), 0);
    EXPECT_EQ(splash.result(), QDialog::Accepted);
}

}  // namespace splash_test
