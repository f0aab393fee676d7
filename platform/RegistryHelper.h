#pragma once
// Typed registry access over the options store, the supervisor switches and the install folders.
// Each routine opens its own access to the store and lets go of it again, so options written by
// one part of the program are seen by every later read, in this process or another.

#include <string>
#include <string_view>

#include "OptionsStore.h"

// The root keys under the names the stored option paths are written with.
inline constexpr TRootKey HKEY_CURRENT_USER = TRootKey::CurrentUser;
inline constexpr TRootKey HKEY_LOCAL_MACHINE = TRootKey::LocalMachine;

// Routines without data; a caller may hold one as a member and call through it.
struct TRegistryHelper {
    // True when the value exists with the asked-for type; otherwise false and Value untouched.
    // Reads look only under the root given: a caller that wants the machine-wide value as a
    // fallback asks for it itself.
    static bool ReadInteger(TRootKey RootKey, std::string_view KeyPath, int& Value,
                            std::string_view ValueName);
    // Booleans are stored as integers; any non-zero number is true.
    static bool ReadBool(TRootKey RootKey, std::string_view KeyPath, bool& Value, std::string_view ValueName);
    static bool ReadBoolDef(TRootKey RootKey, std::string_view KeyPath, bool Default,
                            std::string_view ValueName);
    static bool ReadString(TRootKey RootKey, std::string_view KeyPath, std::string& Value,
                           std::string_view ValueName);

    // Create the key when missing. False when the value could not be stored: always for the
    // machine-wide root, which this program only reads.
    static bool WriteInteger(TRootKey RootKey, std::string_view KeyPath, int Value,
                             std::string_view ValueName);
    static bool WriteBool(TRootKey RootKey, std::string_view KeyPath, bool Value, std::string_view ValueName);
    static bool WriteString(TRootKey RootKey, std::string_view KeyPath, std::string_view Value,
                            std::string_view ValueName);
};

// Feature switches under the per-user key "Software\\Vandrek\\Supervisor", read at every query.
bool IsSupervisorRails();           // "Rails", default false
bool IsSupervisorRTFExport();       // "RTFExport", default false
bool IsSupervisorFireResistance();  // "FireResistance", default false
bool IsSupervisorSeismic();         // "Seismic", default false
bool IsSupervisorReinitValues();    // "ReinitValues", default true

// The string "InstallDir" of "Software\\Vandrek" (GetInstallDirKPZ: "Software\\Vandrek\\KPZ"),
// machine-wide value first, then the user's, with a trailing '/'. Empty when neither is set.
std::string GetInstallDir();
std::string GetInstallDirKPZ();
