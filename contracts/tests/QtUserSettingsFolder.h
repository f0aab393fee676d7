#pragma once
// Qt keeps what its own dialogs remember (a file dialog's history and last folder, in
// QtProject.conf) in the user's settings. A test program whose tests open Qt's dialogs keeps them
// in a folder of its own instead: made in the temporary folder at the program's start, removed with
// everything in it at its end, so that no test leaves anything in the user's settings.

#include <QSettings>
#include <QString>

#include "ScopedTempFolder.h"

class TQtUserSettingsFolder {
  public:
    TQtUserSettingsFolder() {
        const QString path = QString::fromStdString(folder_.Path().string());
        // The same on Unix, where the native format is the INI one; both, so that neither escapes.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
    }
    TQtUserSettingsFolder(const TQtUserSettingsFolder&) = delete;
    TQtUserSettingsFolder& operator=(const TQtUserSettingsFolder&) = delete;

  private:
    TScopedTempFolder folder_{"ankorade-qt-settings"};
};
