#include "AppTestSupport.h"
#include "CalculationLock.h"
#include "GetResources.h"
#include "MenuShortcutFix.h"
#include "StartUp.h"
#include "UniErrors.h"

TEST_F(AppTest, InitialisationsBindTheFrameworkMessagesAndFinalisationsUndoThem) {
    RunUnitInitialisations();
    EXPECT_TRUE(HasCalculationLock());
    dialogs_.answers = {mrOk};
    EXPECT_EQ(ShowUniListMessage("stream damaged", TMsgDlgType::mtError, mbOK), mrOk);
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(dialogs_.asked[0], "stream damaged");

    {
        TGetResources british(lseng);  // takes the module's dialog texts and key names
        EXPECT_EQ(DialogTexts().Yes, "&yes");
    }
    RunUnitFinalisations();
    EXPECT_FALSE(HasCalculationLock());
    EXPECT_EQ(DialogTexts().Yes, TDialogTexts{}.Yes);
    EXPECT_FALSE(TMenuShortcutFix::HasShortcuts());
    EXPECT_EQ(ShowUniListMessage("after the end", TMsgDlgType::mtError, mbOK), 0);
    EXPECT_EQ(dialogs_.asked.size(), 1u);
}
