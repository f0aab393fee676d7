#pragma once
// The questions and choosers the main program puts to the user. The program binds the Qt boxes
// (message boxes with the language module's titles and button captions); tests answer with their
// own implementation.

#include <optional>
#include <string>

#include "UniErrors.h"

class QWidget;

class IUserDialogs {
  public:
    virtual ~IUserDialogs() = default;
    // A message box; buttons from TMsgDlgButton, the answer a TModalResult.
    virtual int MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons) = 0;
    // A save-file chooser; nothing when cancelled.
    virtual std::optional<std::string> ChooseSaveFile(const std::string& title,
                                                      const std::string& proposal) = 0;
};

class TQtUserDialogs : public IUserDialogs {
  public:
    explicit TQtUserDialogs(QWidget* parent = nullptr) : FParent(parent) {}
    void SetParent(QWidget* parent) { FParent = parent; }
    int MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons) override;
    std::optional<std::string> ChooseSaveFile(const std::string& title, const std::string& proposal) override;

  private:
    QWidget* FParent;
};

// The dialogs the whole program uses (the Qt ones unless a test bound others).
IUserDialogs& UserDialogs();
// Binds other dialogs (not owned); nullptr goes back to the Qt ones.
void SetUserDialogs(IUserDialogs* dialogs);
