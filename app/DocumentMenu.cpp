/*
 * Mirrors a folder tree as nested menus, one submenu per visible sub-folder and one action per
 * file with the wanted extension. Each build empties the menu and then walks the disk recursively,
 * sorting and captioning the folders on the way. A triggered entry is handed to the caller's
 * callback, with its file name as text and its folder as data.
 */
#include "DocumentMenu.h"

#include <QAction>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMenu>
#include <algorithm>
#include <filesystem>

#include "QtText.h"

namespace fs = std::filesystem;

namespace {

// Changes ASCII letters only, byte for byte, so offsets found in the result also fit the original
// string; FolderCaption relies on this.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Plain sub-folders: hidden ones are left out, as folders with other attributes were.
std::vector<std::string> SubFolders(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened sets ec and yields an empty list instead of throwing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        // Skipping symbolic links also keeps the recursion from following a link back to a parent
        // folder.
        if (it->is_directory(ec) && !it->is_symlink(ec)) names.push_back(name);
    }
    // The listing order of a Linux file system is arbitrary; start from name order.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Documents(const fs::path& folder, const std::string& extension) {
    std::vector<std::string> names;
    // The extension comes without its dot and in any case: "PDF" matches "plan.Pdf".
    const std::string wanted = "." + Lower(extension);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file(ec)) continue;
        if (Lower(it->path().extension().string()) == wanted) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void FillDocumentMenu(const fs::path& folder, const std::string& extension, QMenu* menu, bool withFiles,
                      const std::string& documentation, const std::function<void(QAction*)>& onDocument) {
    const QFileIconProvider icons;
    std::vector<std::string> folders = SubFolders(folder);
    SortFolderNames(folders);
    for (const std::string& name : folders) {
        QMenu* sub =
            menu->addMenu(icons.icon(QFileInfo(Q(folder.string()))), Q(FolderCaption(name, documentation)));
        FillDocumentMenu(folder / name, extension, sub, true, documentation, onDocument);
    }
    // Files directly in the top folder are left out; the recursive calls pass true.
    if (!withFiles) return;
    for (const std::string& name : Documents(folder, extension)) {
        QAction* entry = menu->addAction(icons.icon(QFileInfo(Q((folder / name).string()))), Q(name));
        entry->setToolTip(Q(folder.string()));
        entry->setData(Q(folder.string()));
        QObject::connect(entry, &QAction::triggered, entry, [entry, onDocument] {
            if (onDocument) onDocument(entry);
        });
    }
}

}  // namespace

void SortFolderNames(std::vector<std::string>& names) {
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (std::size_t i = 0; i + 1 < names.size(); ++i) {
            // Swaps neighbours only if the later name is both greater and shorter: "Anlagen",
            // "Bau" becomes "Bau", "Anlagen". Each swap removes an ascending pair, so the passes
            // come to an end.
            if (names[i] < names[i + 1] && names[i + 1].size() < names[i].size()) {
                std::swap(names[i], names[i + 1]);
                exchanged = true;
            }
        }
    }
}

std::string FolderCaption(const std::string& name, const std::string& documentation) {
    static const std::string kWord = "dokumente";
    std::string result;
    const std::string lower = Lower(name);
    std::size_t from = 0;
    // Searches the lowered copy but cuts from the original: "Dokumente_DE" with "Documents" gives
    // "Documents_DE".
    for (std::size_t at = lower.find(kWord); at != std::string::npos; at = lower.find(kWord, from)) {
        result += name.substr(from, at - from) + documentation;
        from = at + kWord.size();
    }
    return result + name.substr(from);
}

void BuildDocumentMenu(const std::string& folder, const std::string& extension, QMenu* menu,
                       const std::string& documentation, const std::function<void(QAction*)>& onDocument) {
    menu->clear();
    // clear() leaves the old submenus alive as children of the menu. They must be collected before
    // the refill, or the new ones would be deleted too.
    for (QMenu* sub : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) sub->deleteLater();
    FillDocumentMenu(fs::path(folder), extension, menu, false, documentation, onDocument);
}
