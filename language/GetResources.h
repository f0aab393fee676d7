#pragma once
// Text access and language choice of the program. One TGetResources exists while the main window
// lives; it loads the language module of the chosen language from the DLL folder, answers every
// text by id and is the text provider of the model routines.
//
// Modules are loaded by absolute path from the DLL folder through the fixed language table only.
// When the chosen language's module is not installed, or is damaged (cut short, not built for this
// machine, or not the bytes of the checksum beside it: such a file is never handed to dlopen,
// ModuleFile.h) or unchecked (without the checksum file beside it), the British module is used (the language
// then reads lseng while the option keeps the chosen one); when that is missing or damaged too, or
// a module cannot be loaded or lacks GetWRes, no module is bound and every text is empty
// (esnofile): the program must then say so with a text of its own and stop.

#include <array>
#include <cstdint>
#include <filesystem>
#include <shared_mutex>
#include <string>

#include "LanguageTable.h"
#include "LingvoModule.h"
#include "ModuleFile.h"
#include "TextProvider.h"

enum TErrorState { esnoerror, esdefaultfile, esnofile };

// Captions of the standard message boxes, taken from the module after each successful load:
// titles (warning, error, information, confirmation) and buttons.
struct TDialogTexts {
    std::string Warning = "Warning", Error = "Error", Information = "Information",
                Confirmation = "Confirmation";
    std::string Yes = "&Yes", No = "&No", OK = "OK", Cancel = "Cancel", Abort = "&Abort", Retry = "&Retry",
                Ignore = "&Ignore", All = "&All", NoToAll = "N&o to All", YesToAll = "Yes to &All",
                Help = "&Help";
};
// The current captions (built-in English ones until a module gave its own).
TDialogTexts DialogTexts();
// Back to the built-in captions (program end).
void ClearDialogTexts();

class TGetResources : public ITextProvider {
  public:
    // Loads the language's module from dllDir (GetDLLDir() when empty).
    explicit TGetResources(TLanguageselect Language, std::filesystem::path dllDir = {});
    ~TGetResources() override;
    TGetResources(const TGetResources&) = delete;
    TGetResources& operator=(const TGetResources&) = delete;

    // The machine-wide LanguageID, else 7.
    static int32_t GetAppSetupLanguage();
    // The user's LanguageID, else GetAppSetupLanguage.
    static int32_t GetLastUsedLanguage();

    std::string GetRes(int i) const override;
    TLanguageselect Languageselect() const override { return FLanguageselect; }

    // A different language: stores its id in the user's options (a failed write is ignored) and
    // loads its module; the same language does nothing.
    void SetLanguageselect(TLanguageselect Value);
    void SetLanguageID(int32_t value);
    // The id new positions store: 7 for lsFR_CH and lsIT_CH.
    int32_t GetLanguageID() const { return PositionLanguageID(FLanguageselect); }
    void ActualizeLanguageRegistry() const;

    TErrorState ErrorState() const { return FErrorstate; }
    // The module file that the last load found damaged and passed over; empty when none was.
    const std::string& DamagedModule() const { return FDamagedModule; }
    // The module file that the last load found without its checksum file and passed over; empty
    // when none was.
    const std::string& UncheckedModule() const { return FUncheckedModule; }
    const std::string& RegistryKey() const { return FRegistryKey; }
    // The full path of the module file last chosen.
    const std::string& DllName() const { return FDllName; }
    bool HasModule() const;
    // Whether the language's module file is installed (the language menu hides the others).
    bool IsModuleInstalled(TLanguageselect language) const;

  private:
    void LoadLanguageModule();
    bool LoadLanguageModuleFile(const std::filesystem::path& file);
    void UnbindModule();
    // Remembers a module that was passed over for being damaged or unchecked.
    void NotePassedOver(const std::filesystem::path& file, TModuleFileState state);
    void TakeDialogTextsAndKeyNames() const;

    TLanguageselect FLanguageselect;
    std::filesystem::path FDllDir;
    // Guards the bound module against a switch while another thread reads a text.
    mutable std::shared_mutex FModuleLock;
    TGetWResFn FGetRes = nullptr;
    void* Fdllhandle = nullptr;
    TErrorState FErrorstate = esnoerror;
    std::string FRegistryKey = "Software\\Vandrek";
    std::string FDllName;
    std::string FDamagedModule;
    std::string FUncheckedModule;
};

// The global language object: created first in the main window's set-up, bound as the model's
// text provider, freed (unbound first) at its tear-down.
void CreateGlobalResources(int32_t LanguageId);
void FreeGlobalResources();
// Null outside that span.
TGetResources* GlobalResources();
