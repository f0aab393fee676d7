/*
 * Reads and writes single options through a TOptionsStore built afresh for each call, so the file
 * locations follow the environment as it is at that moment. Booleans are stored as integers and go
 * through the integer calls. The supervisor switches and install folders at the end are fixed keys
 * read through these same calls, with a default or a second root for an absent value.
 */
#include "RegistryHelper.h"

#include <optional>

bool TRegistryHelper::ReadInteger(TRootKey RootKey, std::string_view KeyPath, int& Value,
                                  std::string_view ValueName) {
    const std::optional<int32_t> v = TOptionsStore().ReadInteger(RootKey, KeyPath, ValueName);
    // Value is left as it was on failure; ReadBoolDef relies on this through ReadBool.
    if (!v) return false;
    Value = *v;
    return true;
}

bool TRegistryHelper::ReadBool(TRootKey RootKey, std::string_view KeyPath, bool& Value,
                               std::string_view ValueName) {
    int v = 0;
    if (!ReadInteger(RootKey, KeyPath, v, ValueName)) return false;
    // Not only 1 counts as true: a stored 2 or -1 does too.
    Value = v != 0;
    return true;
}

bool TRegistryHelper::ReadBoolDef(TRootKey RootKey, std::string_view KeyPath, bool Default,
                                  std::string_view ValueName) {
    bool v = Default;
    // The result can be ignored, since v still holds Default when nothing was read.
    ReadBool(RootKey, KeyPath, v, ValueName);
    return v;
}

bool TRegistryHelper::ReadString(TRootKey RootKey, std::string_view KeyPath, std::string& Value,
                                 std::string_view ValueName) {
    std::optional<std::string> v = TOptionsStore().ReadString(RootKey, KeyPath, ValueName);
    if (!v) return false;
    Value = std::move(*v);
    return true;
}

bool TRegistryHelper::WriteInteger(TRootKey RootKey, std::string_view KeyPath, int Value,
                                   std::string_view ValueName) {
    return TOptionsStore().WriteInteger(RootKey, KeyPath, ValueName, Value);
}

bool TRegistryHelper::WriteBool(TRootKey RootKey, std::string_view KeyPath, bool Value,
                                std::string_view ValueName) {
    return WriteInteger(RootKey, KeyPath, Value ? 1 : 0, ValueName);
}

bool TRegistryHelper::WriteString(TRootKey RootKey, std::string_view KeyPath, std::string_view Value,
                                  std::string_view ValueName) {
    // The store takes the name before the value, the reverse of this method; both are string
    // views, so a swap would still compile.
    return TOptionsStore().WriteString(RootKey, KeyPath, ValueName, Value);
}

namespace {

constexpr std::string_view kSupervisorKey = "Software\\Vandrek\\Supervisor";

bool Supervisor(std::string_view valueName, bool byDefault) {
    return TRegistryHelper::ReadBoolDef(HKEY_CURRENT_USER, kSupervisorKey, byDefault, valueName);
}

std::string InstallDirOf(std::string_view keyPath) {
    std::string dir;
    // The machine-wide entry wins. An empty string stored there counts as found, so the per-user
    // entry is then not asked.
    if (!TRegistryHelper::ReadString(HKEY_LOCAL_MACHINE, keyPath, dir, "InstallDir")) {
        TRegistryHelper::ReadString(HKEY_CURRENT_USER, keyPath, dir, "InstallDir");
    }
    // An empty value stays empty: a lone '/' would point callers at the root folder.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

bool IsSupervisorRails() { return Supervisor("Rails", false); }
bool IsSupervisorRTFExport() { return Supervisor("RTFExport", false); }
bool IsSupervisorFireResistance() { return Supervisor("FireResistance", false); }
bool IsSupervisorSeismic() { return Supervisor("Seismic", false); }
// On unless a 0 is stored, unlike the switches above; a value of another type reads as absent and
// so gives true.
bool IsSupervisorReinitValues() { return Supervisor("ReinitValues", true); }

std::string GetInstallDir() { return InstallDirOf("Software\\Vandrek"); }
std::string GetInstallDirKPZ() { return InstallDirOf("Software\\Vandrek\\KPZ"); }
