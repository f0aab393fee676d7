/*
 * Presses the DXF export button through tbtnExportDXFClick, with a scripted chooser in place of
 * the real dialogs and a temporary folder for real files. A test sets the answer with Choose, runs
 * Click, and then looks at the return value, the message boxes and the folder. Without a call to
 * Choose the chooser answers as if the user had cancelled.
 */
#include <gtest/gtest.h>

#include "CadExportTestSupport.h"
#include "ExportDXFDialog.h"

namespace export_dxf_dialog_test {

namespace {

// Answers the save chooser with a scripted file and entry and records what was asked.
class ScriptedChooser : public IUserDialogs {
  public:
    // Empty means cancel. A set answer stays until it is replaced, so it serves every later click
    // of the same test.
    std::optional<TSaveFileChoice> answer;
    struct Asked {
        std::string title, proposal, defaultExtension;
        std::vector<TFileTypeFilter> filters;
        int filterIndex = 0;
    };
    std::vector<Asked> asked;
    std::vector<std::pair<std::string, TMsgDlgType>> boxes;

    int MessageDlg(const std::string& text, TMsgDlgType type, unsigned) override {
        boxes.emplace_back(text, type);
        return mrOk;
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so a value must still be
    // returned; nullopt acts as a cancel.
    std::optional<std::string> ChooseSaveFile(const std::string&, const std::string&) override {
        ADD_FAILURE() << "the export asks through the typed chooser";
        return std::nullopt;
    }
    std::optional<TSaveFileChoice> ChooseSaveFileTyped(const std::string& title, const std::string& proposal,
                                                       const std::vector<TFileTypeFilter>& filters,
                                                       int filterIndex,
                                                       const std::string& defaultExtension) override {
        // The order follows the fields of Asked, not the parameters: swapped strings would still
        // compile and be recorded under the wrong name.
        asked.push_back({title, proposal, defaultExtension, filters, filterIndex});
        return answer;
    }
};

// gtest builds a new fixture for each test, so each one starts with an empty folder, no recorded
// questions and no answer.
class ExportButton : public ::testing::Test {
  protected:
    TBritishTexts texts_;
    TTempFolder folder_;
    TSampleCatalogue catalogue_;
    TSampleProject sample_{pmEurope, 1000};
    ScriptedChooser dialogs_;

    bool Click() {
        return tbtnExportDXFClick(dialogs_, sample_.position, &catalogue_.rails, &catalogue_.lengths);
    }
    void Choose(const std::string& name, int entry) {
        dialogs_.answer = TSaveFileChoice{(folder_ / name).string(), entry};
    }
    bool FolderEmpty() const { return std::filesystem::is_empty(folder_.Path()); }
};

// Entries count from 1: index 4 is a.filters[3], the 2004 DXF format. Click's result is ignored
// because only the question matters here.
TEST_F(ExportButton, AsksWithSixFormatsTheFourthPreselected) {
    Click();
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    const auto& a = dialogs_.asked[0];
    EXPECT_EQ(a.title, "");
    EXPECT_EQ(a.proposal, "");
    EXPECT_EQ(a.defaultExtension, "dxf");
    EXPECT_EQ(a.filterIndex, 4);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"AutoCad 2000 DWG (*.dwg)", "*.DWG"}, {"AutoCad 2000 DXF (*.dxf)", "*.DXF"},
        {"AutoCad 2004 DWG (*.dwg)", "*.DWG"}, {"AutoCad 2004 DXF (*.dxf)", "*.DXF"},
        {"AutoCad 2007 DWG (*.dwg)", "*.DWG"}, {"AutoCad 2007 DXF (*.dxf)", "*.DXF"}};
    ASSERT_EQ(a.filters.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(a.filters[i].Text, expected[i].first);
        EXPECT_EQ(a.filters[i].Pattern, expected[i].second);
    }
}

TEST_F(ExportButton, CancelWritesNothingAndSaysNothing) {
    EXPECT_FALSE(Click());
    EXPECT_TRUE(dialogs_.boxes.empty());
    EXPECT_TRUE(FolderEmpty());
}

TEST_F(ExportButton, ThePreselectedEntryWritesDxf2004) {
    Choose("channel.dxf", 4);
    EXPECT_TRUE(Click());
    EXPECT_TRUE(dialogs_.boxes.empty());
    // The search includes the CR LF line ends and the group code padded to three places, so a
    // change to either fails here too. AC1018 is the 2004 version mark.
    EXPECT_NE(ReadFile(folder_ / "channel.dxf").find("$ACADVER\r\n  1\r\nAC1018\r\n"), std::string::npos);
}

TEST_F(ExportButton, EachDxfEntryWritesItsRelease) {
    const std::pair<int, const char*> entries[] = {{2, "AC1015"}, {4, "AC1018"}, {6, "AC1021"}};
    for (const auto& [entry, version] : entries) {
        // One file name per entry, so a file from an earlier round cannot satisfy the search.
        const std::string name = "entry" + std::to_string(entry) + ".dxf";
        Choose(name, entry);
        EXPECT_TRUE(Click());
        EXPECT_NE(ReadFile(folder_ / name).find(std::string("\r\n") + version + "\r\n"), std::string::npos)
            << entry;
    }
}

TEST_F(ExportButton, ADwgEntryShowsTheErrorAndWritesNothing) {
    for (int entry : {1, 3, 5}) {
        // The fixture lives through all three rounds; without this the second round would find two
        // boxes instead of one.
        dialogs_.boxes.clear();
        Choose("channel.dwg", entry);
        EXPECT_FALSE(Click());
        ASSERT_EQ(dialogs_.boxes.size(), 1u);
        EXPECT_EQ(dialogs_.boxes[0].first,
                  "Error creating the DXF/DWG file: DWG files cannot be written here. Please choose one of "
                  "the DXF "
                  "formats.");
        EXPECT_EQ(dialogs_.boxes[0].second, TMsgDlgType::mtError);
        EXPECT_TRUE(FolderEmpty());
    }
}

// A name without an extension gets one, and a wrong one is replaced: "plan" becomes plan.dxf,
// "other.dwg" becomes other.dxf.
TEST_F(ExportButton, TheExtensionFollowsTheChosenFormat) {
    Choose("plan", 6);
    EXPECT_TRUE(Click());
    EXPECT_TRUE(std::filesystem::exists(folder_ / "plan.dxf"));
    // A DWG name with a DXF format: the bytes go under the DXF name.
    Choose("other.dwg", 2);
    EXPECT_TRUE(Click());
    EXPECT_TRUE(std::filesystem::exists(folder_ / "other.dxf"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "other.dwg"));
}

// The export fails on the channel's type only after an existing file has been chosen as the
// target. The old content must survive, so the target may not be emptied or replaced before the
// drawing is known to be complete.
TEST_F(ExportButton, AFailedWriteSaysWhyAndKeepsTheOldFile) {
    WriteFile(folder_ / "kept.dxf", "old");
    sample_.position->Channel().SetTyp("{00000000-0000-0000-0000-000000000000}");
    Choose("kept.dxf", 4);
    EXPECT_FALSE(Click());
    ASSERT_EQ(dialogs_.boxes.size(), 1u);
    EXPECT_EQ(dialogs_.boxes[0].first,
              "Error creating the DXF/DWG file: The position's channel is not in the catalogue.");
    EXPECT_EQ(ReadFile(folder_ / "kept.dxf"), "old");
}

TEST_F(ExportButton, DoesNothingWithoutAPositionOrCatalogue) {
    // An answer is set on purpose: if the chooser were asked, the export would have a file to
    // write to. The empty list of questions shows that the click gives up before asking.
    Choose("channel.dxf", 4);
    EXPECT_FALSE(tbtnExportDXFClick(dialogs_, nullptr, &catalogue_.rails, &catalogue_.lengths));
    EXPECT_FALSE(tbtnExportDXFClick(dialogs_, sample_.position, nullptr, &catalogue_.lengths));
    EXPECT_TRUE(dialogs_.asked.empty());
    EXPECT_TRUE(FolderEmpty());
}

}  // namespace

}  // namespace export_dxf_dialog_test
