/*
 * Lists the files the program needs at run time and probes each of them. ProgramModules puts the
 * list together from the library and data folders; MissingProgramModules takes each entry through
 * ever stricter tests and stops at the first that fails, so a module adds at most one line to the
 * result. An empty result means that all passed.
 */
#include "ProgramModules.h"

#include <dlfcn.h>

#include <filesystem>

#include "CalcHandover.h"
#include "CommonFolders.h"
#include "FileChecksum.h"
#include "LanguageTable.h"
#include "ModuleFile.h"
#include "PraxorDB.h"

std::vector<TProgramModule> ProgramModules() {
    const std::string dll = GetDLLDir();
    const std::string data = GetDataDir();
    std::vector<TProgramModule> modules = {
        {dll + "libProfilon.so", ANK_CALC_EXPORT_NAME},
        // Loaded by the channel library, but a program without it cannot calculate a bracket.
        {dll + "libKonsolix.so", ANK_CALC_EXPORT_NAME},
    };
    for (TLanguageselect language : {lseng, lsusa, lsnld, lspol})
        modules.push_back({dll + LanguageInfo(language).ModuleFile, "GetWRes"});
    for (const char* file : {kRailsFileName, kRailsLengthFileName, kScrewsFileName, kScrewConnectFileName})
        modules.push_back({data + file, std::string()});
    return modules;
}

std::vector<std::string> MissingProgramModules() {
    std::vector<std::string> missing;
    for (const TProgramModule& module : ProgramModules()) {
        // With the error code, a path that cannot be queried counts as missing instead of
        // throwing.
        std::error_code error;
        if (!std::filesystem::is_regular_file(module.path, error)) {
            missing.push_back(module.path + ": missing");
            continue;
        }
        // Catalogues have no export, so their presence is all that is tested.
        if (module.exportName.empty()) continue;
        // Checked as every load checks it: a damaged module would otherwise crash the probe itself.
        TModuleFileState state = TModuleFileState::Missing;
        void* handle = OpenModule(module.path, &state);
        if (state == TModuleFileState::Damaged) {
            missing.push_back(module.path + ": damaged (cut short, altered or not built for this computer)");
            continue;
        }
        if (state == TModuleFileState::Unchecked) {
            missing.push_back(module.path + ": cannot be checked, its checksum file " +
                              ChecksumFileOf(module.path).string() + " is missing");
            continue;
        }
        // The state is judged before the handle, because dlerror only explains a failure of the
        // loader itself. It may return null, hence the fallback to an empty reason.
        if (!handle) {
            const char* reason = dlerror();
            missing.push_back(module.path + ": does not load (" + (reason ? reason : "") + ")");
            continue;
        }
        if (!dlsym(handle, module.exportName.c_str()))
            missing.push_back(module.path + ": no " + module.exportName);
        // Gives back only the probe's own reference; a library already in use elsewhere stays
        // loaded.
        dlclose(handle);
    }
    return missing;
}
