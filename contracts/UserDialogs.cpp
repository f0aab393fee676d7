#include "UserDialogs.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "FileChooserIcons.h"
#include "GetResources.h"
#include "OptionsStore.h"
#include "QtText.h"

namespace {

IUserDialogs* gBound = nullptr;

constexpr int kTextOptionsFileDamaged = 29001403;
constexpr int kTextOptionsFileTooLarge = 29001404;

}  // namespace

int TQtUserDialogs::MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons) {
    const TDialogTexts t = DialogTexts();
    QMessageBox box(FParent);
    switch (type) {
        case TMsgDlgType::mtWarning:
            box.setIcon(QMessageBox::Warning), box.setWindowTitle(Q(t.Warning));
            break;
        case TMsgDlgType::mtError:
            box.setIcon(QMessageBox::Critical), box.setWindowTitle(Q(t.Error));
            break;
        case TMsgDlgType::mtInformation:
            box.setIcon(QMessageBox::Information), box.setWindowTitle(Q(t.Information));
            break;
        case TMsgDlgType::mtConfirmation:
            box.setIcon(QMessageBox::Question), box.setWindowTitle(Q(t.Confirmation));
            break;
        case TMsgDlgType::mtCustom:
            break;
    }
    box.setText(Q(text));
    // Our own buttons with the module's captions, each mapped back to its result.
    struct Choice {
        unsigned button;
        const std::string* caption;
        QMessageBox::ButtonRole role;
        int result;
    };
    const Choice choices[] = {{mbYes, &t.Yes, QMessageBox::YesRole, mrYes},
                              {mbNo, &t.No, QMessageBox::NoRole, mrNo},
                              {mbOK, &t.OK, QMessageBox::AcceptRole, mrOk},
                              {mbCancel, &t.Cancel, QMessageBox::RejectRole, mrCancel}};
    std::vector<std::pair<QAbstractButton*, int>> made;
    for (const Choice& c : choices)
        if (buttons & c.button) made.emplace_back(box.addButton(Q(*c.caption), c.role), c.result);
    if (made.empty()) made.emplace_back(box.addButton(Q(t.OK), QMessageBox::AcceptRole), mrOk);
    box.exec();
    for (const auto& [button, result] : made)
        if (box.clickedButton() == button) return result;
    return (buttons & mbCancel) ? mrCancel : mrNone;
}

namespace {
std::string& LastChooserFolder() {
    static std::string folder;
    return folder;
}
}  // namespace

std::string FileChooserStartFolder() {
    const std::string& last = LastChooserFolder();
    if (!last.empty() && QFileInfo(Q(last)).isDir()) return last;
    return QDir::homePath().toStdString();
}

void RememberFileChooserFolder(const std::string& file) {
    if (file.empty()) return;
    LastChooserFolder() = QFileInfo(Q(file)).absolutePath().toStdString();
}

namespace {

// Project files: extension "wqx", added when the user types a name without it. The overwrite
// question is the program's own, so the chooser does not ask. Our own chooser, as for every file
// the program writes: its list reads no file (FileChooserIcons.h).
std::optional<std::string> ChooseProjectFile(QWidget* parent, const std::string& title,
                                             const std::string& proposal, bool save) {
    const QString start = Q(FileChooserStartFolder());
    TContentBlindIconProvider icons;
    QFileDialog dialog(parent, Q(title), start, "*.wqx");
    UseContentBlindChooser(dialog, icons);
    dialog.setDefaultSuffix("wqx");
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // A proposed bare name goes into the start folder; a proposal with a folder keeps it.
    if (!proposal.empty())
        dialog.selectFile(QFileInfo(Q(proposal)).isRelative() ? QDir(start).filePath(Q(proposal)) : Q(proposal));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const std::string chosen = dialog.selectedFiles().front().toStdString();
    RememberFileChooserFolder(chosen);
    return chosen;
}

}  // namespace

std::optional<std::string> TQtUserDialogs::ChooseSaveFile(const std::string& title,
                                                          const std::string& proposal) {
    return ChooseProjectFile(FParent, title, proposal, true);
}

// The chooser's own widgets (not the desktop's), so that the default extension can follow the
// chosen type, no file is read to draw its list (FileChooserIcons.h) and tests can drive it.
std::optional<TSaveFileChoice> TQtUserDialogs::ChooseSaveFileTyped(
    const std::string& title, const std::string& proposal, const std::vector<TFileTypeFilter>& filters,
    int filterIndex, const std::string& defaultExtension) {
    QStringList names;
    QStringList suffixes;
    for (const TFileTypeFilter& f : filters) {
        const QString text = Q(f.Text);
        names << (text.contains('(') ? text : text + " (" + Q(f.Pattern).toLower() + ")");
        const QString pattern = Q(f.Pattern);
        const int dot = pattern.lastIndexOf('.');
        suffixes << (dot >= 0 ? pattern.mid(dot + 1).toLower() : QString());
    }
    TContentBlindIconProvider icons;
    QFileDialog dialog(FParent, Q(title));
    UseContentBlindChooser(dialog, icons);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(names);
    if (filterIndex >= 1 && filterIndex <= names.size()) dialog.selectNameFilter(names[filterIndex - 1]);
    dialog.setDefaultSuffix(Q(defaultExtension));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &names, &suffixes](const QString& f) {
                         const int i = names.indexOf(f);
                         if (i >= 0 && !suffixes[i].isEmpty()) dialog.setDefaultSuffix(suffixes[i]);
                     });
    if (!proposal.empty()) dialog.selectFile(Q(proposal));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return TSaveFileChoice{dialog.selectedFiles().front().toStdString(),
                           static_cast<int>(names.indexOf(dialog.selectedNameFilter())) + 1};
}

std::optional<std::string> TQtUserDialogs::ChooseOpenFile(const std::string& title) {
    return ChooseProjectFile(FParent, title, std::string(), false);
}

int TQtUserDialogs::ShowModal(QDialog& dialog) { return dialog.exec(); }

bool TQtUserDialogs::OpenUrl(const std::string& url) { return QDesktopServices::openUrl(QUrl(Q(url))); }

// Through the desktop's file-manager interface where one is running; otherwise the folder opens.
// No command line is ever built from the file's name.
bool TQtUserDialogs::RevealFile(const std::string& path) {
    const QString file = Q(path);
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString service = "org.freedesktop.FileManager1";
    if (bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(service)) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(service, "/org/freedesktop/FileManager1", service, "ShowItems");
        call << QStringList{QUrl::fromLocalFile(file).toString()} << QString();
        if (bus.call(call, QDBus::Block, 3000).type() == QDBusMessage::ReplyMessage) return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
}

IUserDialogs& UserDialogs() {
    static TQtUserDialogs qtDialogs;
    return gBound ? *gBound : qtDialogs;
}

void SetUserDialogs(IUserDialogs* dialogs) { gBound = dialogs; }

void ReportDamagedOptionsFile() {
    std::filesystem::path file;
    TOptionsFileProblem problem = TOptionsFileProblem::Damaged;
    if (!TOptionsStore::TakeDamagedFileNotice(file, &problem)) return;
    std::string text =
        GetRes(problem == TOptionsFileProblem::TooLarge ? kTextOptionsFileTooLarge : kTextOptionsFileDamaged);
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, file.string());
    UserDialogs().MessageDlg(text, TMsgDlgType::mtWarning, mbOK);
}
