// The memory of the program over repeated calculations of one position: what a run leaves behind
// must serve the next run, so that the resident memory stops growing after the first runs.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "BoltChoicePanel.h"
#include "MainWindowResultTestSupport.h"
#include "MainWindowTestSupport.h"
#include "ObjectPool.h"
#include "OverviewCalculation.h"
#include "ResidentMemory.h"
#include "ResultOverview.h"

namespace calculation_memory_test {

namespace {

// The overview a run opened, once nothing runs in it and its continue button can be pressed.
TfrmResultOverview* SettledOverview() {
    auto* overview = qobject_cast<TfrmResultOverview*>(QApplication::activeModalWidget());
    if (!overview || !overview->isVisible()) return nullptr;
    if (overview->Calculation() && overview->Calculation()->IsRunning()) return nullptr;
    return overview->ContinueButton().isEnabled() ? overview : nullptr;
}

class CalculationMemory : public MainWindowTest {
  protected:
    // VC 38/17 of 3 m under 10 kN tension and 3 kN shear towards an edge 100 mm away, with every
    // channel of the catalogue a candidate (the change handler builds the result list).
    void OpenPosition() {
        TPosition& position = MakeEuropeanTensionPosition(*Form().CurrentPosition(), kVC3817GUID);
        static_cast<TLoadSingle*>(position.Loads().LoadList())->Load()->SetVydesign(3);
        position.Geometry().SetHasC1_1(true);
        position.Geometry().SetC1_1Schiene(100);
        Change(0);
        Settle();
    }

    // What an engineer does to look at a position's results once more: Calculate (Ctrl+F9), Return
    // in the results overview (on to the bolt choice, which calculates the channel with its bolt),
    // Escape. The keys go to the overview while its dialog runs.
    bool Cycle() {
        int step = 0;
        QTimer driver;
        driver.setInterval(2);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            TfrmResultOverview* overview = SettledOverview();
            if (!overview) return;
            if (step == 0) {
                QTest::keyClick(overview, Qt::Key_Return);
                step = 1;
            } else if (step == 1 && overview->BoltPanel().isVisible()) {
                QTest::keyClick(overview, Qt::Key_Escape);
                step = 2;
            }
        });
        driver.start();
        Form().Action("actCalc")->trigger();
        const bool ended = QTest::qWaitFor(
            [&] {
                return step == 2 && !QApplication::activeModalWidget() &&
                       Form().Action("actCalc")->isEnabled();
            },
            60000);
        Settle();
        return ended;
    }
};

// Each cycle grew the resident memory by 0.3 to 0.9 MB, without levelling off over 40 cycles: the
// style's pixmaps drawn under each overview's and progress window's own palettes, and the general
// heap left in pieces by every run's hand-over buffers and answers.
TEST_F(CalculationMemory, RepeatedCalculationsWithOverviewAndBoltChoiceHoldResidentMemoryFlat) {
    if (!PoolKeepsBlocks())
        GTEST_SKIP() << "AddressSanitizer holds freed memory back in its quarantine: no flat memory to see";
    OpenPosition();
    ASSERT_GT(Form().CurrentPosition()->Results().Count(), 1);
    constexpr int kWarmUp = 5, kCycles = 20;
    for (int i = 0; i < kWarmUp; ++i) ASSERT_TRUE(Cycle()) << "warm-up cycle " << i;
    const size_t warm = ResidentBytes();
    for (int i = 0; i < kCycles; ++i) ASSERT_TRUE(Cycle()) << "cycle " << i;
    const size_t after = ResidentBytes();
    EXPECT_TRUE(dialogs_.asked.empty()) << dialogs_.asked.front();
    EXPECT_LT(after, warm + 2 * kMegabyte)
        << "resident " << warm / kMegabyte << " MB after " << kWarmUp << " cycles, " << after / kMegabyte
        << " MB after " << kWarmUp + kCycles;
}

}  // namespace

}  // namespace calculation_memory_test
