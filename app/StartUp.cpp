#include "StartUp.h"

#include <csignal>

#include "CalculationLock.h"
#include "FileChecksum.h"
#include "FileFailureText.h"
#include "GetResources.h"
#include "MenuShortcutFix.h"
#include "UniErrors.h"
#include "UserDialogs.h"

namespace {
constexpr int kTextLanguageModuleDamaged = 29001402;
constexpr int kTextLanguageModuleUnchecked = 29003302;

// The module's warning text with its %s filled in.
std::string PassedOverText(const TGetResources& resources, int text, const std::string& file) {
    std::string words = resources.GetRes(text);
    if (const auto at = words.find("%s"); at != std::string::npos) words.replace(at, 2, file);
    return words;
}
}  // namespace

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

std::string NoLanguageModuleText(const std::string& moduleFile, TModuleFileState problem) {
    // Deliberately not from a language module: it is shown exactly when none can be loaded.
    std::string why = " is missing or cannot be loaded.";
    if (problem == TModuleFileState::Damaged)
        why = " is damaged (cut short, altered or not built for this computer).";
    else if (problem == TModuleFileState::Unchecked)
        why = " cannot be checked: its checksum file " + ChecksumFileOf(moduleFile).string() + " is missing.";
    return "Ankorade cannot start: the language module " + moduleFile + why +
           " Without it the program has no texts to show. Please reinstall the program.";
}

bool ReportLanguageModuleState(const TGetResources& resources) {
    if (resources.ErrorState() == esnofile) {
        std::string module = resources.DllName();
        TModuleFileState problem = TModuleFileState::Missing;
        if (!resources.DamagedModule().empty()) {
            module = resources.DamagedModule();
            problem = TModuleFileState::Damaged;
        } else if (!resources.UncheckedModule().empty()) {
            module = resources.UncheckedModule();
            problem = TModuleFileState::Unchecked;
        }
        UserDialogs().MessageDlg(NoLanguageModuleText(module, problem), TMsgDlgType::mtError, mbOK);
        return false;
    }
    if (!resources.DamagedModule().empty())
        UserDialogs().MessageDlg(
            PassedOverText(resources, kTextLanguageModuleDamaged, resources.DamagedModule()),
            TMsgDlgType::mtWarning, mbOK);
    if (!resources.UncheckedModule().empty())
        UserDialogs().MessageDlg(PassedOverText(resources, kTextLanguageModuleUnchecked,
                                                ChecksumFileOf(resources.UncheckedModule()).string()),
                                 TMsgDlgType::mtWarning, mbOK);
    return true;
}

bool CheckLanguageModule(const std::filesystem::path& dllDir) {
    const TGetResources probe(LanguageOfStartID(TGetResources::GetLastUsedLanguage()), dllDir);
    return ReportLanguageModuleState(probe);
}
