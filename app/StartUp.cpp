#include "StartUp.h"

#include <csignal>

#include "CalculationLock.h"
#include "FileFailureText.h"
#include "GetResources.h"
#include "MenuShortcutFix.h"
#include "UniErrors.h"
#include "UserDialogs.h"

// Not here, on purpose: the hand cursor (the toolkit has one: link labels set
// Qt::PointingHandCursor themselves) and the update tracking, which on Linux is the package
// manager's task; the program never starts an updater.

int ShowFrameworkMessage(const std::string& msg, TMsgDlgType type, unsigned buttons) {
    const TUniListFailureInfo& failure = CurrentUniListFailure();
    if (failure.Kind == TUniListFailure::None) return UserDialogs().MessageDlg(msg, type, buttons);
    return UserDialogs().MessageDlg(FileFailureMessage(failure, failure.FileName), type, buttons);
}

void RunUnitInitialisations() {
    UniListSwitches().ErrorMessages = true;
    SetUniListMessageSink([](const std::string& msg, TMsgDlgType type, unsigned buttons, int) {
        return ShowFrameworkMessage(msg, type, buttons);
    });
    // A save over the file size limit (ulimit -f) must fail with its reason, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    TMenuShortcutFix::ClearShortcuts();
    CreateCalculationLock();
}

void RunUnitFinalisations() {
    FreeCalculationLock();
    ClearDialogTexts();
    TMenuShortcutFix::ClearShortcuts();
    SetUniListMessageSink(nullptr);
}
