// A project whose position names a bolt the catalogue never joins to its channel (a file from
// elsewhere, or from a catalogue that has since withdrawn the connection): the window names
// position, bolt and channel when it opens the file, shows the bolt as the file names it, and prints
// neither the position's papers nor a parts list with it; a calculation gives the channel the bolt
// the bolt choice offers, and the position prints again. The main window with the real
// calculation library.

#include <gtest/gtest.h>

#include <QAction>
#include <string>

#include "ResultChoicesTestSupport.h"

namespace bolt_not_for_channel_main_window_test {

namespace {

// TS-XT M10 x 30, which the catalogue joins to VC 28/15 only.
constexpr const char* kUnjoinedBoltGUID = "{A202BBDE-7337-5BB2-9962-3969F5E97FB6}";
const std::string kRefusal =
    "Position no. 1: the bolt \"TS-XT M10 x 30, zp 4.6\" is not joined to the channel \"VC 38/17-hdg\" "
    "in the bolt connection catalogue.\nSuch a position is not printed: choose a bolt that fits the "
    "channel in the results overview, or calculate the position again.";

class BoltNotForChannel : public ReopenedChoices {
  protected:
    // VC 38/17 alone, calculated by the program with the bolt it offers and saved; then another
    // program names the unjoined bolt and saves the file as the program would.
    void WriteCalculatedFileNamingTheUnjoinedBolt() {
        file_ = (dir_ / "bolt.wqx").string();
        {
            TProject project;
            TPosition& position =
                MakeEuropeanTensionPosition(*project.Positions().NewPosition(), kVC3817GUID);
            position.Channel().SetEinzelSchiene(true);
            ASSERT_TRUE(project.SaveToFile(file_));
        }
        ASSERT_TRUE(Form().OpenProjectFile(file_));
        Calculate();
        offered_ = Form().CurrentPosition()->Channel().Screw();
        ASSERT_FALSE(offered_.empty());
        ASSERT_TRUE(Form().SaveProject());
        TProject project;
        ASSERT_TRUE(project.LoadFromFile(file_));
        project.Positions().First()->Channel().SetScrew(kUnjoinedBoltGUID);
        ASSERT_TRUE(project.SaveToFile(file_));
        dialogs_.asked.clear();
    }
    std::string offered_;
};

TEST_F(BoltNotForChannel, IsNamedOnOpeningAndNotPrintedUntilTheChannelHasABoltItTakes) {
    WriteCalculatedFileNamingTheUnjoinedBolt();
    Form().show();
    ASSERT_TRUE(Form().OpenProjectFile(file_));
    Settle();
    EXPECT_EQ(dialogs_.asked, std::vector<std::string>{kRefusal});
    EXPECT_EQ(Form().CurrentPosition()->Channel().Screw(), kUnjoinedBoltGUID) << "shown as the file names it";
    ASSERT_TRUE(Form().Action("actPrintPreview")->isEnabled()) << "the results it was opened with are kept";

    // F3, then the parts list, which orders it too: each says why instead of printing.
    for (const char* command : {"actKurzausdruck", "actStueckliste"}) {
        dialogs_.asked.clear();
        Form().Action(command)->trigger();
        EXPECT_EQ(dialogs_.asked, std::vector<std::string>{kRefusal}) << command;
        EXPECT_TRUE(reports_.printed.empty()) << command;
    }

    dialogs_.asked.clear();
    Calculate();
    EXPECT_EQ(Form().CurrentPosition()->Channel().Screw(), offered_);
    EXPECT_FALSE(ShortPrintout().empty());
    EXPECT_TRUE(dialogs_.asked.empty());
}

}  // namespace

}  // namespace bolt_not_for_channel_main_window_test
