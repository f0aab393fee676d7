#include "CommonFolders.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// An address that surely lies in this module: when the program and a calculation library both
// carry this code, an exported function's address could resolve to the program's copy.
char moduleAnchor;

}  // namespace

fs::path CurrentModuleFile() {
    Dl_info info{};
    link_map* map = nullptr;
    if (::dladdr1(&moduleAnchor, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0) {
        return {};
    }
    std::error_code ec;
    fs::path file;
    // The main program has no name in its link map, and the one dladdr reports for it is argv[0],
    // which may be relative to a working folder long left or a bare name found through PATH.
    if (map == nullptr || map->l_name == nullptr || map->l_name[0] == '\0') {
        file = fs::read_symlink("/proc/self/exe", ec);
        if (ec) return {};
    } else {
        file = map->l_name;
    }
    // Follow links, so that a program linked into a bin folder finds its real tree.
    const fs::path resolved = fs::weakly_canonical(fs::absolute(file, ec), ec);
    return ec ? file : resolved;
}

namespace {

// "/t/common/Vandrek/DLL/../.." normalises to "/t/common/"; callers add their own separator.
fs::path Normal(const fs::path& p) {
    fs::path n = p.lexically_normal();
    if (!n.has_filename() && n.has_relative_path()) n = n.parent_path();
    return n;
}

}  // namespace

fs::path CommonFilesDirForModule(const fs::path& moduleFile) {
    // Normalised before looking: the module's path is already free of links, and the kernel
    // would not walk ".." through a folder that has gone away.
    const fs::path dir = moduleFile.parent_path();
    const fs::path candidates[] = {Normal(dir / ".." / "common"), Normal(dir / ".." / ".."),
                                   Normal(dir / ".." / "share" / "ankorade" / "common")};
    for (const fs::path& candidate : candidates) {
        std::error_code ec;
        if (fs::is_directory(candidate / "Vandrek", ec)) return candidate;
    }
    return candidates[0];
}

namespace {

std::string WithTrailingSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

std::string GetCommonFilesDir() {
    const char* configured = std::getenv("ANKORADE_COMMON_DIR");
    if (configured && *configured) {
        std::error_code ec;
        const fs::path absolute = fs::absolute(configured, ec);
        return WithTrailingSlash(ec ? std::string(configured) : Normal(absolute).string());
    }
    const fs::path module = CurrentModuleFile();
    // Unknown only if dladdr fails; the sub-folders are then looked for below the working folder.
    if (module.empty()) return {};
    return WithTrailingSlash(CommonFilesDirForModule(module).string());
}

std::string GetDLLDir() { return GetCommonFilesDir() + "Vandrek/DLL/"; }
std::string GetDataDir() { return GetCommonFilesDir() + "Vandrek/Data/"; }
std::string GetPDFDir() { return GetCommonFilesDir() + "Vandrek/PDF"; }
std::string GetCADDir() { return GetCommonFilesDir() + "Vandrek/CAD"; }
