#pragma once
// What the program sets up before its first window and takes down after its message loop, as
// ordered calls instead of initialisation sections that run in link order.

#include <filesystem>
#include <string>

#include "ModuleFile.h"
#include "UniErrors.h"

class TGetResources;

// In this order: the persistence framework reports its errors as message boxes; the shortcut key
// names go back to the built-in ones (the toolkit names keys the table does not); the process-wide
// calculation lock is created.
void RunUnitInitialisations();
// The reverse: the calculation lock is freed; the dialog texts and key names taken from the
// language module are cleared; the persistence framework's message boxes are unbound.
void RunUnitFinalisations();

// The persistence framework's message sink as the program binds it: a message that reports a
// failure is shown in the interface language by its kind (the framework's own text is not for the
// user), a plain message as it is.
int ShowFrameworkMessage(const std::string& msg, TMsgDlgType type, unsigned buttons);
// Before the main window: whether a language module can speak to the user. Without one every
// window would show empty texts, so a message box with the fixed English text below (the one text
// no module can give) says so and the answer is false: the program stops. A chosen module that is
// damaged and passed over for the British one is named in a British message box, and the start
// goes on; so is one without its checksum file, naming that file. dllDir: the DLL folder
// (GetDLLDir() when empty).
bool CheckLanguageModule(const std::filesystem::path& dllDir = {});
// The same words on the last load of `resources` (also after a language switch); false when it
// bound no module.
bool ReportLanguageModuleState(const TGetResources& resources);
// The fixed text, naming the module file that was looked for and what kept it from loading
// (Missing: not there or not loadable; Damaged; Unchecked: its checksum file, named, is missing).
std::string NoLanguageModuleText(const std::string& moduleFile, TModuleFileState problem);
