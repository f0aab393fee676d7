#pragma once
// The menus of the documents installed with the program (PDF manuals, CAD drawings): one entry per
// sub-folder of the document folder, nested as the folders are, with the documents of the given
// extension inside them. Files that lie directly in the top folder are not offered.

#include <functional>
#include <string>
#include <vector>

class QMenu;
class QAction;

// Bubble passes over neighbouring pairs until one exchanges nothing: a pair is exchanged when the
// first name is smaller in ordinal comparison and the second is shorter. "Teil 1, Teil 10, Teil 2"
// becomes "Teil 1, Teil 2, Teil 10".
void SortFolderNames(std::vector<std::string>& names);

// The caption of a folder entry: every "Dokumente", in any letter case, becomes documentation.
std::string FolderCaption(const std::string& name, const std::string& documentation);

// Empties the menu and fills it from the folder. Each document entry carries its folder as tool
// tip and its file name as text; onDocument runs when it is clicked.
void BuildDocumentMenu(const std::string& folder, const std::string& extension, QMenu* menu,
                       const std::string& documentation, const std::function<void(QAction*)>& onDocument);
