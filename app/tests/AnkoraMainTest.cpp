/*
 * Builds the main window on fresh option files and scripted dialogs, and checks the state it
 * starts in and what closing it does. Options are written before a window is built, since the
 * state under test arises while it starts; the stored design method is then read back from the
 * registry. The closing tests queue answers for the save question and take the result of close()
 * as the verdict. Where a window stands in its own braces, it has to be gone before the next step.
 */
#include <QCloseEvent>

#include "AnkoraMain.h"
#include "AppTestSupport.h"
#include "GetResources.h"
#include "PraxorRegistryOptions.h"
#include "RegistryHelper.h"

namespace ankora_main_test {

namespace {

const char* kTitle = "VANDREK® PRAXOR Anchor channels KMZ";
const char* kSupervisorChannel = "{78AC10E9-FAF5-5101-8611-DA5771D71FCF}";

// -1 is none of the values the tests expect (0, 1 or 2), so if the read leaves v alone the
// comparison fails instead of passing by luck.
int StoredBemessung() {
    int v = -1;
    TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, "Software\\Vandrek", v, "Bemessung");
    return v;
}

// Closing through the window's own handler; true when the close was accepted.
bool TryClose(TAnkoraMainForm& form) { return form.close(); }

}  // namespace

struct ArgumentCase {
    const char* name;
    const char* argument;  // "" none, "missing" a path that does not exist
};

class StartWithoutProject : public AppTest, public testing::WithParamInterface<ArgumentCase> {};

TEST_P(StartWithoutProject, ShowsANewProjectWithOnePositionAndNoChangeMark) {
    // SetUp has just emptied dir_, so gone.wqx cannot exist. Both cases expect the same start: the
    // missing file is neither reported nor named in the title.
    const std::string arg = std::string(GetParam().argument) == "missing" ? (dir_ / "gone.wqx").string() : "";
    TAnkoraMainForm form(arg);
    EXPECT_EQ(form.windowTitle().toStdString(), std::string(kTitle) + " - New project");
    ASSERT_NE(form.Project(), nullptr);
    EXPECT_EQ(form.Project()->Positions().Count(), 1);
    ASSERT_NE(form.CurrentPosition(), nullptr);
    EXPECT_EQ(form.CurrentPosition()->Number(), "");
    EXPECT_EQ(form.CurrentPosition()->Anzahl(), 1);
    // German (the default) is not delivered: the British module answers, its id goes into the position.
    EXPECT_EQ(form.CurrentPosition()->Einstellungen().LanguageID(), 9);
    EXPECT_FALSE(form.Project()->Changed());
    EXPECT_GT(form.RailsList()->Count(), 0);
    EXPECT_GT(form.ScrewConnectionList()->Count(), 0);
    // The message is evaluated only on failure, when asked has an entry, so front() is not reached
    // on an empty list.
    EXPECT_TRUE(dialogs_.asked.empty()) << dialogs_.asked.front();
}

INSTANTIATE_TEST_SUITE_P(Arguments, StartWithoutProject,
                         testing::Values(ArgumentCase{"no_argument", ""},
                                         ArgumentCase{"missing_file", "missing"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, StartsWithTheProjectFileNamedAsFirstArgument) {
    const std::string file = (dir_ / "Hall 7.wqx").string();
    {
        TAnkoraMainForm writer;
        // A new project already has one position, so this makes two, the count the second window
        // has to read back.
        writer.Project()->Positions().NewPosition()->SetNumber("P2");
        ASSERT_TRUE(writer.Project()->SaveToFile(file));
    }
    TAnkoraMainForm form(file);
    EXPECT_EQ(form.windowTitle().toStdString(), std::string(kTitle) + " - Hall 7.wqx");
    EXPECT_EQ(form.Project()->Positions().Count(), 2);
    // Compares pointers: the first position is the current one after loading, not the added P2.
    EXPECT_EQ(form.CurrentPosition(), form.Project()->Positions().First());
}

// storedMethod is in the options before the start, storedAfter once the window is up. For Dutch, 1
// goes in and 0 comes out, so the reset to Europe is written back as well.
struct MethodCase {
    const char* name;
    int languageId;
    int storedMethod;
    TProductMode expected;
    int storedAfter;
};

class DesignMethodAtStart : public AppTest, public testing::WithParamInterface<MethodCase> {};

TEST_P(DesignMethodAtStart, FollowsTheLanguage) {
    const MethodCase& c = GetParam();
    // For the first case this gives LanguageID 9 and Bemessung 1. The raw string keeps both
    // backslashes, which JSON reads as one.
    WriteUserOptions(R"({"Software\\Vandrek": {"LanguageID": )" + std::to_string(c.languageId) +
                     R"(, "Bemessung": )" + std::to_string(c.storedMethod) + "}}");
    TAnkoraMainForm form;
    EXPECT_EQ(form.CurrentPosition()->ProductMode(), c.expected);
    EXPECT_EQ(form.ProductModeOld(), c.expected);
    // Read while the window is still open, so the value was stored during the start and not on
    // closing.
    EXPECT_EQ(StoredBemessung(), c.storedAfter);
}

INSTANTIATE_TEST_SUITE_P(Languages, DesignMethodAtStart,
                         testing::Values(MethodCase{"english_keeps_us_imperial", 9, 1, pmUSA_imperial, 1},
                                         MethodCase{"us_english_keeps_us_metric", 1033, 2, pmUSA_metric, 2},
                                         MethodCase{"dutch_resets_to_europe", 1043, 1, pmEurope, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, SupervisorOnlyChannelsStayOutUnlessTheSwitchIsOn) {
    {
        TAnkoraMainForm form;
        EXPECT_EQ(form.RailsList()->GetRailByGUID(kSupervisorChannel), nullptr);
        for (const auto& rail : form.RailsList()->Objects()) EXPECT_FALSE(rail->IsSupervisor());
    }
    // The first window is gone by now; the switch is checked on a second one that starts with it
    // set.
    WriteUserOptions(R"({"Software\\Vandrek\\Supervisor": {"Rails": 1}})");
    TAnkoraMainForm form;
    EXPECT_NE(form.RailsList()->GetRailByGUID(kSupervisorChannel), nullptr);
}

TEST_F(AppTest, CancelInTheSaveQuestionKeepsTheWindowWorkingAndTheMethodIsStoredAnyway) {
    TAnkoraMainForm form;
    // Set on the position directly, so no question about switching the method is involved;
    // pmUSA_metric is stored as 2.
    form.CurrentPosition()->Einstellungen().SetBemessungsverfahren(pmUSA_metric);
    form.Project()->SetChanged(true);
    dialogs_.answers = {mrCancel};
    EXPECT_FALSE(TryClose(form));
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(dialogs_.asked[0], "Save the project?");
    EXPECT_EQ(StoredBemessung(), 2);
    // The change handler is attached again: a change shows the mark.
    form.Project()->SetChanged(false);
    form.Project()->SetChanged(true);
    EXPECT_TRUE(form.windowTitle().endsWith("*"));
}

TEST_F(AppTest, AnUnsavedProjectIsNotDroppedWhenSaveAsIsCancelled) {
    TAnkoraMainForm form;
    form.Project()->SetChanged(true);
    dialogs_.answers = {mrYes};
    // An empty saveAs is the chooser being cancelled. The new project has no file name yet, so Yes
    // leads to the chooser, and the one entry in choosers proves that it was reached.
    dialogs_.saveAs.reset();
    EXPECT_FALSE(TryClose(form));
    EXPECT_EQ(dialogs_.choosers.size(), 1u);
    EXPECT_TRUE(form.Project()->Changed());
}

TEST_F(AppTest, YesSavesUnderTheChosenNameAndCloses) {
    TAnkoraMainForm form;
    form.Project()->SetChanged(true);
    dialogs_.answers = {mrYes};
    dialogs_.saveAs = (dir_ / "saved.wqx").string();
    EXPECT_TRUE(TryClose(form));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "saved.wqx"));
}

TEST_F(AppTest, TearDownReleasesTheLanguageObject) {
    {
        // The language object lives as long as the window does. After the block GetRes still may
        // be called, but answers with an empty string.
        TAnkoraMainForm form;
        EXPECT_NE(GlobalResources(), nullptr);
        EXPECT_EQ(GetRes(1074), "New project");
    }
    EXPECT_EQ(GlobalResources(), nullptr);
    EXPECT_EQ(GetRes(1074), "");
}

}  // namespace ankora_main_test
