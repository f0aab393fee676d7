/*
 * Binds the shared library with the texts of one language and answers texts by id through its
 * GetWRes function. A load starts in the constructor or on a language switch: the file is checked,
 * lseng may stand in, the module is bound, and the dialog captions and key names are then
 * published from it. FModuleLock covers the handle and the function pointer, gDialogLock the
 * captions. The global object doubles as the registered text provider, so it is unregistered
 * before it is destroyed.
 */
#include "GetResources.h"

#include <dlfcn.h>

#include <memory>
#include <mutex>

#include "CommonFolders.h"
#include "MenuShortcutFix.h"
#include "ModuleFile.h"
#include "RegistryHelper.h"

namespace {

constexpr const char* kLanguageValue = "LanguageID";
constexpr const char* kVandrekKey = "Software\\Vandrek";

std::mutex gDialogLock;
TDialogTexts gDialogTexts;

std::unique_ptr<TGetResources> gResources;

}  // namespace

// Returns a copy, so a caller can go on using the captions while a later load replaces them.
TDialogTexts DialogTexts() {
    std::lock_guard guard(gDialogLock);
    return gDialogTexts;
}

void ClearDialogTexts() {
    std::lock_guard guard(gDialogLock);
    gDialogTexts = TDialogTexts{};
}

TGetResources::TGetResources(TLanguageselect Language, std::filesystem::path dllDir)
    : FLanguageselect(Language),
      FDllDir(dllDir.empty() ? std::filesystem::path(GetDLLDir()) : std::move(dllDir)) {
    LoadLanguageModule();
}

TGetResources::~TGetResources() {
    std::unique_lock guard(FModuleLock);
    if (Fdllhandle) dlclose(Fdllhandle);
}

int32_t TGetResources::GetAppSetupLanguage() {
    int value = 7;
    // A failed read returns the literal 7, whatever the call has left in value.
    return TRegistryHelper::ReadInteger(HKEY_LOCAL_MACHINE, kVandrekKey, value, kLanguageValue) ? value : 7;
}

int32_t TGetResources::GetLastUsedLanguage() {
    int value = 0;
    return TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, kVandrekKey, value, kLanguageValue)
               ? value
               : GetAppSetupLanguage();
}

std::string TGetResources::GetRes(int i) const {
    // The lock is held until the text is copied, because unloading the module would take away the
    // storage that text points into.
    std::shared_lock guard(FModuleLock);
    if (!FGetRes) return std::string();
    const char* text = FGetRes(i);
    return text ? std::string(text) : std::string();
}

bool TGetResources::HasModule() const {
    std::shared_lock guard(FModuleLock);
    return FGetRes != nullptr;
}

bool TGetResources::IsModuleInstalled(TLanguageselect language) const {
    // With an error code the query does not throw: a folder that cannot be read counts as not
    // installed.
    std::error_code ec;
    return std::filesystem::is_regular_file(FDllDir / LanguageInfo(language).ModuleFile, ec);
}

void TGetResources::SetLanguageselect(TLanguageselect Value) {
    if (Value == FLanguageselect) return;
    // Set first because both calls below read it. The id is stored before the load, since a
    // fallback changes FLanguageselect to lseng: with no lspol module the option still holds 21.
    FLanguageselect = Value;
    ActualizeLanguageRegistry();
    LoadLanguageModule();
}

// Goes by the switching table, so 4108 gives lsdeu here, although it gives lsFR_CH at start-up.
void TGetResources::SetLanguageID(int32_t value) { SetLanguageselect(LanguageOfSwitchID(value)); }

void TGetResources::ActualizeLanguageRegistry() const {
    TRegistryHelper::WriteInteger(HKEY_CURRENT_USER, FRegistryKey, LanguageInfo(FLanguageselect).LanguageID,
                                  kLanguageValue);
}

void TGetResources::LoadLanguageModule() {
    FErrorstate = esnoerror;
    FDamagedModule.clear();
    FUncheckedModule.clear();
    std::filesystem::path file = FDllDir / LanguageInfo(FLanguageselect).ModuleFile;
    TModuleFileState state = CheckModuleFile(file);
    if (state != TModuleFileState::Usable && FLanguageselect != lseng) {
        // A damaged or unchecked module is passed over like a missing one, and remembered so that
        // the program can say why the interface is in English.
        NotePassedOver(file, state);
        // The German module, the natural fallback, is not delivered: British English stands in.
        file = FDllDir / LanguageInfo(lseng).ModuleFile;
        FLanguageselect = lseng;
        FErrorstate = esdefaultfile;
        state = CheckModuleFile(file);
    }
    FDllName = file.string();
    if (FDamagedModule.empty() && FUncheckedModule.empty()) NotePassedOver(file, state);
    // The state is tested first, so a file that is not usable is not opened.
    if (state != TModuleFileState::Usable || !LoadLanguageModuleFile(file)) {
        FErrorstate = esnofile;
        UnbindModule();
        return;
    }
    // Also after the fallback: the boxes and key names must speak the language the texts now
    // speak, not whichever module was bound before.
    TakeDialogTextsAndKeyNames();
}

void TGetResources::NotePassedOver(const std::filesystem::path& file, TModuleFileState state) {
    if (state == TModuleFileState::Damaged) FDamagedModule = file.string();
    if (state == TModuleFileState::Unchecked) FUncheckedModule = file.string();
}

bool TGetResources::LoadLanguageModuleFile(const std::filesystem::path& file) {
    // The new module is opened and its function found before the bound one is touched. On failure
    // the old module is still bound, and the caller has to unbind it.
    void* handle = OpenModule(file);
    auto* fn = handle ? reinterpret_cast<TGetWResFn>(dlsym(handle, "GetWRes")) : nullptr;
    if (!fn) {
        if (handle) dlclose(handle);
        return false;
    }
    void* previous = nullptr;
    {
        // The exclusive lock waits for running GetRes calls to finish copying. After the swap no
        // reader can still hold the old function, so the old handle can be closed outside the
        // lock.
        std::unique_lock guard(FModuleLock);
        previous = Fdllhandle;
        Fdllhandle = handle;
        FGetRes = fn;
    }
    // Released only after the new one is bound; texts handed out earlier were copies.
    if (previous) dlclose(previous);
    return true;
}

// The old module goes as well: a failed switch must not leave the previous language answering as
// if the switch had worked.
void TGetResources::UnbindModule() {
    std::unique_lock guard(FModuleLock);
    if (Fdllhandle) dlclose(Fdllhandle);
    Fdllhandle = nullptr;
    FGetRes = nullptr;
}

void TGetResources::TakeDialogTextsAndKeyNames() const {
    // GetRes takes FModuleLock itself, so this must not run while that lock is held exclusively.
    // Filling a local first lets readers see either the old captions or the complete new set.
    TDialogTexts t;
    t.Warning = GetRes(100000);
    t.Error = GetRes(100001);
    t.Information = GetRes(100002);
    t.Confirmation = GetRes(100003);
    t.Yes = GetRes(100004);
    t.No = GetRes(100005);
    t.OK = GetRes(100006);
    t.Cancel = GetRes(100007);
    t.Abort = GetRes(100011);
    t.Retry = GetRes(100012);
    t.Ignore = GetRes(100013);
    t.All = GetRes(100014);
    t.NoToAll = GetRes(100015);
    t.YesToAll = GetRes(100016);
    t.Help = GetRes(100008);
    {
        std::lock_guard guard(gDialogLock);
        gDialogTexts = std::move(t);
    }
    TKeyNames names;
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = GetRes(250000 + static_cast<int>(i));
    // Indices 15 to 17 are the modifiers: a module text "Ctrl" under 250016 is kept as "Ctrl+".
    for (std::size_t i = 15; i < names.size(); ++i) names[i] += "+";
    TMenuShortcutFix::SetShortcuts(names);
}

void CreateGlobalResources(int32_t LanguageId) {
    // Unregisters and destroys an earlier object first, so the provider does not point at a dead
    // one while the new module loads.
    FreeGlobalResources();
    gResources = std::make_unique<TGetResources>(LanguageOfStartID(LanguageId));
    SetTextProvider(gResources.get());
}

void FreeGlobalResources() {
    SetTextProvider(nullptr);
    gResources.reset();
}

TGetResources* GlobalResources() { return gResources.get(); }
