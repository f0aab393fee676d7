/*
 * Checks how a folder tree becomes a menu of documents. The parameterised cases pin the order of
 * folder names, a plain test pins the caption put on a folder, and the last test builds a real
 * tree on disk, where both rules show up together in the finished menu. That test needs a writable
 * temporary directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QMenu>
#include <filesystem>
#include <fstream>

#include "DocumentMenu.h"

namespace document_menu_test {

namespace fs = std::filesystem;

// The name becomes the test's suffix, so it must be unique and hold only letters, digits and
// underscores.
struct SortCase {
    const char* name;
    std::vector<std::string> found;
    std::vector<std::string> listed;
};

class FolderOrder : public testing::TestWithParam<SortCase> {};

TEST_P(FolderOrder, ShorterNamesMoveBeforeLongerOnesThatSortFirst) {
    // Sorting works in place and the parameter is const, hence the copy.
    std::vector<std::string> names = GetParam().found;
    SortFolderNames(names);
    EXPECT_EQ(names, GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(Names, FolderOrder,
                         testing::Values(SortCase{"numbered_parts",
                                                  {"Teil 1", "Teil 10", "Teil 2"},
                                                  {"Teil 1", "Teil 2", "Teil 10"}},
                                         SortCase{"letters", {"A", "BB", "C"}, {"A", "C", "BB"}},
                                         SortCase{"empty", {}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FolderCaptionTest, DokumenteInAnyLetterCaseBecomesTheDocumentationText) {
    // The match ignores case and replaces just the matched part: "CAD-DOKUMENTE 2" keeps its
    // prefix and number.
    EXPECT_EQ(FolderCaption("Dokumente", "Documentation"), "Documentation");
    EXPECT_EQ(FolderCaption("CAD-DOKUMENTE 2", "Documentation"), "CAD-Documentation 2");
    EXPECT_EQ(FolderCaption("Manuals", "Documentation"), "Manuals");
}

TEST(DocumentMenuTest, SubFoldersNestAndTopLevelFilesAreNotOffered) {
    const fs::path dir = fs::temp_directory_path() / ("docmenu-" + std::to_string(::getpid()));
    // Leftovers under the same process id would add entries and upset the counts below.
    fs::remove_all(dir);
    fs::create_directories(dir / "Dokumente" / "Teil 10");
    fs::create_directories(dir / "Dokumente" / "Teil 2");
    fs::create_directories(dir / ".hidden");
    std::ofstream(dir / "top.pdf") << "x";
    std::ofstream(dir / "Dokumente" / "Manual.PDF") << "x";
    std::ofstream(dir / "Dokumente" / "notes.txt") << "x";
    std::ofstream(dir / "Dokumente" / "Teil 2" / "b.pdf") << "x";
    QMenu menu;
    std::vector<QAction*> clicked;
    BuildDocumentMenu(dir.string(), "pdf", &menu, "Documentation", [&](QAction* a) { clicked.push_back(a); });
    ASSERT_EQ(menu.actions().size(), 1);
    QMenu* docs = menu.actions()[0]->menu();
    ASSERT_NE(docs, nullptr);
    EXPECT_EQ(menu.actions()[0]->text(), "Documentation");
    QStringList texts;
    for (QAction* a : docs->actions()) texts << a->text();
    // Folders come before files, "Teil 10" is listed although empty, "Manual.PDF" matches "pdf"
    // despite its case, and notes.txt is dropped.
    EXPECT_EQ(texts, (QStringList{"Teil 2", "Teil 10", "Manual.PDF"}));
    QAction* manual = docs->actions()[2];
    // The tooltip holds the file's folder, not its full path.
    EXPECT_EQ(manual->toolTip().toStdString(), (dir / "Dokumente").string());
    manual->trigger();
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], manual);
    // Rebuilding into the filled menu with a missing folder must empty it, so don't use the
    // earlier action pointers afterwards.
    BuildDocumentMenu((dir / "missing").string(), "pdf", &menu, "Documentation", nullptr);
    EXPECT_TRUE(menu.actions().isEmpty());
    fs::remove_all(dir);
}

}  // namespace document_menu_test
