#include "StartUp.h"

#include "CalculationLock.h"
#include "GetResources.h"
#include "MenuShortcutFix.h"
#include "UniErrors.h"
#include "UserDialogs.h"

// Not here, on purpose: the hand cursor (the toolkit has one: link labels set
// Qt::PointingHandCursor themselves) and the update tracking, which on Linux is the package
// manager's task; the program never starts an updater.

void RunUnitInitialisations() {
    UniListSwitches().ErrorMessages = true;
    SetUniListMessageSink([](const std::string& msg, TMsgDlgType type, unsigned buttons, int) {
        return UserDialogs().MessageDlg(msg, type, buttons);
    });
    TMenuShortcutFix::ClearShortcuts();
    CreateCalculationLock();
}

void RunUnitFinalisations() {
    FreeCalculationLock();
    ClearDialogTexts();
    TMenuShortcutFix::ClearShortcuts();
    SetUniListMessageSink(nullptr);
}
