#pragma once
// Icons and type names for the program's file choosers that never open the files they describe.
// Qt's own provider names a file without a known extension by reading its first bytes; the
// chooser asks for every entry of a folder the user types into, on the window's thread, and some
// files of the kernel's folders (/proc, /sys) never answer a read: typing such a path froze the
// program with the project unsaved. Here a file is known by its kind and its name alone.

#include <QFileIconProvider>

class QFileDialog;

class TContentBlindIconProvider : public QFileIconProvider {
  public:
    using QFileIconProvider::icon;
    // Folders the folder icon; a regular file the icon of the type its extension names, else the
    // plain file icon; anything else (devices, pipes, sockets) the plain file icon.
    QIcon icon(const QFileInfo& info) const override;
    // A regular file: the type its extension names; everything else as Qt names it by kind.
    QString type(const QFileInfo& info) const override;
};

// Our own chooser (not the desktop's) with the provider above, which must outlive the dialog.
void UseContentBlindChooser(QFileDialog& dialog, TContentBlindIconProvider& icons);
