#include "FileChooserIcons.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>

namespace {

// By the name alone: the database is never allowed to look into the file.
QMimeType TypeByName(const QFileInfo& info) {
    return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

}  // namespace

QIcon TContentBlindIconProvider::icon(const QFileInfo& info) const {
    if (info.isDir()) return icon(QAbstractFileIconProvider::Folder);
    if (info.isFile()) {
        const QMimeType type = TypeByName(info);
        if (!type.isDefault()) {
            const QIcon themed = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
            if (!themed.isNull()) return themed;
        }
    }
    return icon(QAbstractFileIconProvider::File);
}

QString TContentBlindIconProvider::type(const QFileInfo& info) const {
    // Qt's own answer reads regular files only; by kind it is safe.
    if (!info.isFile()) return QFileIconProvider::type(info);
    const QMimeType type = TypeByName(info);
    return type.comment().isEmpty() ? type.name() : type.comment();
}

void UseContentBlindChooser(QFileDialog& dialog, TContentBlindIconProvider& icons) {
    // The desktop's chooser would bring its own lookups, out of our hands.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setIconProvider(&icons);
}
