// New, Open, Save and Save As of the main window, the save question and the recent-files list.
#include <QAction>
#include <QMenu>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "MainWindowTestSupport.h"
#include "RecentFiles.h"
#include "UniversalList.h"

namespace {

std::string FileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

class ProjectFiles : public MainWindowTest {
  protected:
    // A project of two positions with values of their own, written to name.
    std::string WriteProject(const std::string& name) {
        const std::string file = (dir_ / name).string();
        TAnkoraMainForm writer;
        TProject& project = *writer.Project();
        project.SetBauvorhaben("Hall 7");
        project.SetBauteil("Beam B3");
        project.SetProjektNummer("P-0815");
        project.Positions().First()->SetNumber("Pos 1");
        TPosition* second = project.Positions().NewPosition();
        second->SetNumber("Pos 2");
        second->SetAnzahl(12);
        EXPECT_TRUE(project.SaveToFile(file));
        return file;
    }
    std::vector<std::string> RecentOnDisk() {
        TRecentFiles list;
        list.Load(TRecentFiles::DefaultFile());
        return list.Entries();
    }
};

TEST_F(ProjectFiles, AProjectOpenedSavedAndReopenedIsByteIdentical) {
    const std::string file = WriteProject("round.wqx");
    TAnkoraMainForm& form = Form();
    ASSERT_TRUE(form.OpenProjectFile(file));
    ASSERT_TRUE(form.SaveProject());
    const std::string first = FileBytes(file);
    {
        TAnkoraMainForm again(file);
        EXPECT_EQ(again.Project()->Positions().Count(), 2);
        EXPECT_EQ(again.Project()->Positions().Position(1)->Anzahl(), 12);
        EXPECT_EQ(again.Project()->ProjektNummer(), "P-0815");
        ASSERT_TRUE(again.SaveProject());
    }
    EXPECT_EQ(FileBytes(file), first);
}

TEST_F(ProjectFiles, OpeningMakesTheFirstPositionCurrentAndHeadsTheRecentList) {
    const std::string a = WriteProject("a.wqx");
    const std::string b = WriteProject("b.wqx");
    TAnkoraMainForm& form = Form();
    dialogs_.open = a;
    form.Action("actOpen")->trigger();
    ASSERT_EQ(dialogs_.choosers.size(), 1u);
    EXPECT_EQ(dialogs_.choosers[0], "Open project");
    EXPECT_EQ(form.CurrentPosition()->Number(), "Pos 1");
    EXPECT_FALSE(form.Project()->Changed());
    EXPECT_TRUE(form.windowTitle().endsWith(" - a.wqx"));
    form.OpenProjectFile(b);
    form.OpenProjectFile(a);
    EXPECT_EQ(RecentOnDisk(), (std::vector<std::string>{a, b}));
    ASSERT_EQ(form.RecentFilesMenu()->actions().size(), 2);
    QAction* top = form.RecentFilesMenu()->actions()[0];
    EXPECT_EQ(top->text().toStdString(), "a.wqx (" + dir_.string() + "/)");
    EXPECT_EQ(top->toolTip().toStdString(), a);
    // Saving never touches the list.
    dialogs_.saveAs = (dir_ / "c.wqx").string();
    ASSERT_TRUE(form.SaveProjectAs());
    EXPECT_EQ(RecentOnDisk(), (std::vector<std::string>{a, b}));
}

TEST_F(ProjectFiles, AnEntryOfTheRecentMenuOpensItsFileAndAVanishedOneDoesNothing) {
    const std::string a = WriteProject("a.wqx");
    const std::string b = WriteProject("b.wqx");
    TAnkoraMainForm& form = Form();
    form.OpenProjectFile(a);
    form.OpenProjectFile(b);
    form.RecentFilesMenu()->actions()[1]->trigger();  // a
    QApplication::processEvents();
    EXPECT_TRUE(form.windowTitle().endsWith(" - a.wqx"));
    std::filesystem::remove(b);
    form.RecentFilesMenu()->actions()[1]->trigger();  // b, gone
    QApplication::processEvents();
    EXPECT_TRUE(form.windowTitle().endsWith(" - a.wqx"));
    EXPECT_TRUE(dialogs_.asked.empty());
}

TEST_F(ProjectFiles, AFileWithoutPositionsIsRefusedAndTheWindowShowsANewProject) {
    const std::string empty = (dir_ / "empty.wqx").string();
    {
        TProject project;
        project.SetBauvorhaben("Nothing inside");
        ASSERT_EQ(project.Positions().Count(), 0);
        ASSERT_TRUE(project.SaveToFile(empty));
    }
    TAnkoraMainForm& form = Form();
    EXPECT_FALSE(form.OpenProjectFile(empty));
    ASSERT_NE(form.CurrentPosition(), nullptr);
    EXPECT_EQ(form.Project()->Positions().Count(), 1);
    EXPECT_EQ(form.Project()->Bauvorhaben(), "");
    EXPECT_FALSE(form.Project()->Changed());
    // The refused file still heads the list: the user chose it.
    EXPECT_EQ(RecentOnDisk(), std::vector<std::string>{empty});
}

TEST_F(ProjectFiles, NewStartsOverInTheSameProjectWithOnePositionAndAnUnsavedCaption) {
    const std::string file = WriteProject("a.wqx");
    TAnkoraMainForm& form = Form();
    form.OpenProjectFile(file);
    TProject* project = form.Project();
    form.Action("actNew")->trigger();
    EXPECT_EQ(form.Project(), project);
    EXPECT_EQ(project->Positions().Count(), 1);
    EXPECT_EQ(form.CurrentPosition()->Number(), "");
    EXPECT_EQ(project->Bauvorhaben(), "");
    EXPECT_EQ(project->Bauteil(), "Beam B3");  // the other header values stay
    EXPECT_TRUE(form.windowTitle().endsWith(" - New project*"));
    dialogs_.saveAs = (dir_ / "saved.wqx").string();
    ASSERT_TRUE(form.SaveProjectAs());
    EXPECT_TRUE(form.windowTitle().endsWith(" - saved.wqx"));
}

struct AbortCase {
    const char* name;
    const char* command;  // actNew or actOpen
};

class CancelledSaveAs : public ProjectFiles, public testing::WithParamInterface<AbortCase> {};

// Yes to the save question, then no file chosen: nothing of the changed project may be dropped.
TEST_P(CancelledSaveAs, AbortsTheCommand) {
    const std::string other = WriteProject("other.wqx");
    TAnkoraMainForm& form = Form();
    form.CurrentPosition()->SetNumber("Unsaved work");
    form.Project()->SetChanged(true);
    dialogs_.answers = {mrYes};
    dialogs_.saveAs.reset();
    dialogs_.open = other;
    form.Action(GetParam().command)->trigger();
    EXPECT_EQ(form.CurrentPosition()->Number(), "Unsaved work");
    EXPECT_TRUE(form.Project()->Changed());
    EXPECT_EQ(dialogs_.asked.front(), "Save the project?");
}

INSTANTIATE_TEST_SUITE_P(Commands, CancelledSaveAs,
                         testing::Values(AbortCase{"new_project", "actNew"}, AbortCase{"open", "actOpen"}),
                         [](const auto& info) { return std::string(info.param.name); });

class ReplacedDocument : public ProjectFiles, public testing::WithParamInterface<AbortCase> {};

// New and Open end alike, when the session reports the document replaced: the window builds the
// candidates of the new current position, and the drawing, told last, reads the session afresh
// and is rebuilt once the window's events have run.
TEST_P(ReplacedDocument, RebuildsTheViewsThenTheDrawing) {
    dialogs_.open = WriteProject("other.wqx");
    TAnkoraMainForm& form = Form();
    Settle();
    calls_.clear();
    form.Action(GetParam().command)->trigger();
    EXPECT_GT(form.CurrentPosition()->Results().Count(), 1);
    ASSERT_FALSE(calls_.empty());
    EXPECT_EQ(calls_.back(), "Position");
    EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "UpdateGrafikAndResetZoom"), 0);
    Settle();
    EXPECT_EQ(calls_.back(), "UpdateGrafikAndResetZoom");
}

INSTANTIATE_TEST_SUITE_P(Commands, ReplacedDocument,
                         testing::Values(AbortCase{"new_project", "actNew"}, AbortCase{"open", "actOpen"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectFiles, AFailedSaveAsKeepsTheChangeMarkAndTheOldName) {
    TAnkoraMainForm& form = Form();
    form.Project()->SetChanged(true);
    // A folder stands where the file would go: the write cannot replace it.
    std::filesystem::create_directories(dir_ / "taken.wqx");
    dialogs_.saveAs = (dir_ / "taken.wqx").string();
    EXPECT_FALSE(form.SaveProjectAs());
    EXPECT_TRUE(form.Project()->Changed());
    EXPECT_EQ(form.Project()->FileName(), "New project");
    EXPECT_TRUE(form.windowTitle().endsWith("*"));
}

TEST_F(ProjectFiles, SaveAsOverAnExistingFileAsksAndNoKeepsIt) {
    const std::string file = WriteProject("taken.wqx");
    const std::string before = FileBytes(file);
    TAnkoraMainForm& form = Form();
    dialogs_.saveAs = file;
    dialogs_.answers = {mrNo};
    EXPECT_FALSE(form.SaveProjectAs());
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_NE(dialogs_.asked[0].find(file), std::string::npos);
    EXPECT_EQ(FileBytes(file), before);
}

TEST_F(ProjectFiles, TheSaveQuestionNamesTheFileAndYesSavesItInPlace) {
    const std::string file = WriteProject("named.wqx");
    TAnkoraMainForm& form = Form();
    ASSERT_TRUE(form.OpenProjectFile(file));
    form.Project()->SetBauvorhaben("Changed hall");
    form.Project()->SetChanged(true);
    EXPECT_TRUE(form.windowTitle().endsWith(" - named.wqx*"));
    dialogs_.answers = {mrYes};
    EXPECT_TRUE(form.QuerySaveChanges());
    EXPECT_EQ(dialogs_.asked.back(), "Save the changes to file <named.wqx>?");
    EXPECT_TRUE(dialogs_.choosers.empty());
    EXPECT_FALSE(form.Project()->Changed());
    TProject reread;
    ASSERT_TRUE(reread.LoadFromFile(file));
    EXPECT_EQ(reread.Bauvorhaben(), "Changed hall");
}

TEST_F(ProjectFiles, ANewerFileIsRefusedWithItsMessageAndStillHeadsTheRecentList) {
    const std::string file = (dir_ / "newer.wqx").string();
    {
        TProject newer;
        newer.Positions().NewPosition()->SetNumber("From the future");
        newer.UL()->UpdateNr = 4;
        ASSERT_TRUE(newer.SaveToFile(file));
    }
    TAnkoraMainForm& form = Form();
    form.CurrentPosition()->SetNumber("Before");
    EXPECT_FALSE(form.OpenProjectFile(file));
    ASSERT_FALSE(dialogs_.asked.empty());
    EXPECT_EQ(dialogs_.asked.back().rfind("The version of the loaded file is newer", 0), 0u);
    EXPECT_EQ(form.Project()->Positions().Count(), 1);
    EXPECT_EQ(form.CurrentPosition()->Number(), "");
    EXPECT_FALSE(form.Project()->Changed());
    EXPECT_TRUE(form.windowTitle().endsWith(" - New project"));
    EXPECT_EQ(RecentOnDisk(), std::vector<std::string>{file});
}
