#pragma once
// The questions and choosers the main program puts to the user. The program binds the Qt boxes
// (message boxes with the language module's titles and button captions); tests answer with their
// own implementation.

#include <optional>
#include <string>
#include <vector>

#include "UniErrors.h"

class QDialog;
class QWidget;

// One entry of a file chooser's type list: the text shown ("AutoCad 2004 DXF (*.dxf)") and its
// pattern ("*.DXF").
struct TFileTypeFilter {
    std::string Text;
    std::string Pattern;
};

// What a save chooser with a type list answers: the file and the entry chosen (1-based, as the
// entries are counted where they are offered).
struct TSaveFileChoice {
    std::string FileName;
    int FilterIndex = 0;
};

class IUserDialogs {
  public:
    virtual ~IUserDialogs() = default;
    // A message box; buttons from TMsgDlgButton, the answer a TModalResult.
    virtual int MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons) = 0;
    // A save-file chooser; nothing when cancelled.
    virtual std::optional<std::string> ChooseSaveFile(const std::string& title,
                                                      const std::string& proposal) = 0;
    // A save-file chooser with a list of file types, entry filterIndex (1-based) preselected; a
    // name typed without an extension gets the one of the chosen entry (defaultExtension, "dxf",
    // until another entry is chosen). Nothing when cancelled.
    virtual std::optional<TSaveFileChoice> ChooseSaveFileTyped(
        const std::string& /*title*/, const std::string& /*proposal*/,
        const std::vector<TFileTypeFilter>& /*filters*/, int /*filterIndex*/,
        const std::string& /*defaultExtension*/) {
        return std::nullopt;
    }
    // An open-file chooser for project files; nothing when cancelled.
    virtual std::optional<std::string> ChooseOpenFile(const std::string& /*title*/) { return std::nullopt; }
    // Shows one of the program's own dialogs modally; the answer is QDialog's result code.
    virtual int ShowModal(QDialog& /*dialog*/) { return 0; }
    // Hands a URL (web address or file URL) to the desktop; false when nothing took it.
    virtual bool OpenUrl(const std::string& /*url*/) { return false; }
    // Shows a file selected in the desktop's file manager (or at least its folder).
    virtual bool RevealFile(const std::string& /*path*/) { return false; }
};

class TQtUserDialogs : public IUserDialogs {
  public:
    explicit TQtUserDialogs(QWidget* parent = nullptr) : FParent(parent) {}
    void SetParent(QWidget* parent) { FParent = parent; }
    int MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons) override;
    std::optional<std::string> ChooseSaveFile(const std::string& title, const std::string& proposal) override;
    std::optional<std::string> ChooseOpenFile(const std::string& title) override;
    std::optional<TSaveFileChoice> ChooseSaveFileTyped(const std::string& title, const std::string& proposal,
                                                       const std::vector<TFileTypeFilter>& filters,
                                                       int filterIndex,
                                                       const std::string& defaultExtension) override;
    int ShowModal(QDialog& dialog) override;
    bool OpenUrl(const std::string& url) override;
    bool RevealFile(const std::string& path) override;

  private:
    QWidget* FParent;
};

// Where the project-file choosers open: the folder of the file chosen last in this run of the
// program while it exists, else the user's home folder (never the program's working folder).
std::string FileChooserStartFolder();
// Records the folder of a file the user chose (or that was opened or saved by other means).
void RememberFileChooserFolder(const std::string& file);

// The dialogs the whole program uses (the Qt ones unless a test bound others).
IUserDialogs& UserDialogs();
// Binds other dialogs (not owned); nullptr goes back to the Qt ones.
void SetUserDialogs(IUserDialogs* dialogs);

// After writing options: when a write was refused because the options file is damaged, says so
// once per session (the session keeps the values; see TOptionsStore). Nothing otherwise.
void ReportDamagedOptionsFile();
