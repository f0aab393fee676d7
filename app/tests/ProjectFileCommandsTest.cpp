// New, Open, Save and Save As of the main window, the save question and the recent-files list.
#include <QAction>
#include <QMenu>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "ChangeItems.h"
#include "MainWindowTestSupport.h"
#include "RecentFiles.h"
#include "UniversalList.h"

namespace project_file_commands_test {

namespace {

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

struct RefusedOpenCase {
    const char* name;
    // Writes the refused file at path from the bytes of a good project file.
    void (*write)(const std::string& path, const std::string& good);
    // The start of the message the user reads; empty: the reason's own test checks its words.
    const char* message;
};

const RefusedOpenCase kRefusedOpens[] = {
    {"cut_to_half",
     [](const std::string& path, const std::string& good) {
         std::ofstream(path, std::ios::binary) << good.substr(0, good.size() / 2);
     },
     ""},
    {"newer_format",
     [](const std::string& path, const std::string&) {
         TProject newer;
         newer.Positions().NewPosition()->SetNumber("From the future");
         newer.UL()->UpdateNr = 4;
         ASSERT_TRUE(newer.SaveToFile(path));
     },
     "The version of the loaded file is newer"},
    {"without_position",
     [](const std::string& path, const std::string&) {
         TProject project;
         project.SetBauvorhaben("Nothing inside");
         ASSERT_EQ(project.Positions().Count(), 0);
         ASSERT_TRUE(project.SaveToFile(path));
     },
     ""},
};

class RefusedOpen : public ProjectFiles, public testing::WithParamInterface<RefusedOpenCase> {};

// A file the project refuses is named in one message, and the project that was open stays open
// exactly as it was: its positions, the current one, an edit not yet saved, its caption and the
// panels that show it. The refused file still heads the recent list: the user chose it.
TEST_P(RefusedOpen, LeavesTheOpenProjectOpenAsItWas) {
    const std::string open = WriteProject("hall.wqx");
    const std::string refused = (dir_ / "refused.wqx").string();
    GetParam().write(refused, FileBytes(open));
    TAnkoraMainForm& form = Form();
    ASSERT_TRUE(form.OpenProjectFile(open));
    TProject* project = form.Project();
    TPosition* second = project->Positions().Position(1);
    form.Session().SelectPosition(second);
    form.Session().Apply({ciBetondicke, [](TPosition& p) { p.Geometry().SetBetondicke(260); }});
    Settle();  // the edit's refresh runs once the event that made it has ended
    TfrmCustomEingabe* tree = form.PanelOfBar(TMainBar::xpProjektverwaltung);
    const QString title = form.windowTitle();
    ASSERT_TRUE(title.endsWith(" - hall.wqx*")) << title.toStdString();

    dialogs_.open = refused;
    dialogs_.answers = {mrNo};  // the open project's edit is not saved
    form.Action("actOpen")->trigger();
    Settle();

    ASSERT_EQ(dialogs_.asked.size(), 2u);  // the save question, then the one message
    const std::string& message = dialogs_.asked[1];
    EXPECT_NE(message.find(refused), std::string::npos) << message;
    EXPECT_EQ(message.rfind(GetParam().message, 0), 0u) << message;
    EXPECT_EQ(form.Project(), project);
    EXPECT_EQ(form.CurrentPosition(), second);
    EXPECT_EQ(project->Positions().Count(), 2);
    EXPECT_EQ(second->Number(), "Pos 2");
    EXPECT_EQ(project->Bauvorhaben(), "Hall 7");
    EXPECT_DOUBLE_EQ(second->Geometry().Betondicke(), 260);
    EXPECT_TRUE(project->Changed());
    EXPECT_EQ(form.windowTitle(), title);
    EXPECT_EQ(form.PanelOfBar(TMainBar::xpProjektverwaltung), tree);
    EXPECT_EQ(RecentOnDisk(), (std::vector<std::string>{refused, open}));
    // The window still works on it: the next edit reaches the same position.
    form.Session().Apply({ciBetondicke, [](TPosition& p) { p.Geometry().SetBetondicke(280); }});
    EXPECT_DOUBLE_EQ(second->Geometry().Betondicke(), 280);
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedOpen, testing::ValuesIn(kRefusedOpens),
                         [](const auto& info) { return std::string(info.param.name); });

// A file whose header and a position's quantity are not those saved (damage, or the previous
// version's edit) opens with a word for each, naming the fields and the position (by its name,
// which is as saved); the values are shown as the file holds them, for the engineer to check, and
// the project counts as changed: closing asks, and saving stores them, after which the file opens
// without a word.
TEST_F(ProjectFiles, PrintedValuesNotThoseSavedAreNamedOnOpening) {
    const std::string file = WriteProject("changed.wqx");
    {
        TProject read;
        ASSERT_TRUE(read.LoadFromFile(file));
        read.SetBearbeiter("changed.wqx");
        read.Positions().Position(1)->SetAnzahl(120);
        ASSERT_TRUE(read.UL()->SaveTo_File(file, true, u"", false, 0));
    }
    TAnkoraMainForm& form = Form();
    dialogs_.asked.clear();
    ASSERT_TRUE(form.OpenProjectFile(file));
    const std::string check =
        " An earlier version of the program changed them, or the file is damaged. Check them before "
        "you print; the project counts as changed, and saving stores them as they are shown.";
    EXPECT_EQ(
        dialogs_.asked,
        (std::vector<std::string>{
            "These values of the project header are not the ones stored with the file: responsible." + check,
            "These values of positions are not the ones stored with the file: position Pos 2: quantity." +
                check}));
    EXPECT_EQ(form.Project()->Positions().Position(1)->Anzahl(), 120);
    EXPECT_TRUE(form.Project()->Changed());
    EXPECT_EQ(form.windowTitle().back(), '*');

    dialogs_.asked.clear();
    dialogs_.answers = {mrYes};  // "Save the changes to file <changed.wqx>?"
    EXPECT_TRUE(form.close());
    ASSERT_EQ(dialogs_.asked.size(), 1u) << "closing asks to save";
    dialogs_.asked.clear();
    ASSERT_TRUE(form.OpenProjectFile(file));
    EXPECT_TRUE(dialogs_.asked.empty());
    EXPECT_FALSE(form.Project()->Changed());
    EXPECT_EQ(form.Project()->Positions().Position(1)->Anzahl(), 120);
}

// A refused file named on the command line leaves the window with a new project to work on.
TEST_F(ProjectFiles, ARefusedFileAtStartUpLeavesANewProjectWithItsPanels) {
    const std::string refused = (dir_ / "refused.wqx").string();
    std::ofstream(refused, std::ios::binary) << "not a project at all";
    form_ = std::make_unique<TAnkoraMainForm>(refused);
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    ASSERT_NE(Form().CurrentPosition(), nullptr);
    EXPECT_EQ(Form().Project()->Positions().Count(), 1);
    EXPECT_NE(Form().PanelOfBar(TMainBar::xpProjektverwaltung), nullptr);
    EXPECT_TRUE(Form().windowTitle().endsWith(" - New project")) << Form().windowTitle().toStdString();
}

}  // namespace project_file_commands_test
