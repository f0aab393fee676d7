/*
 * Moves the program options between a record in memory and the registry. Load fills the whole
 * record, starting from the defaults, while three separate save methods each write back their own
 * part. A caller that changes a single field should therefore load first, or the save stores stale
 * neighbours with it.
 */
#include "PraxorRegistryOptions.h"

void TPraxorRegistry::SetDefaults() {
    Bemessung = 0;
    StreckgrenzeEU = 500;
    StreckgrenzeUSi = 60000;
    StreckgrenzeUSm = 414;
    Betonsorten = false;
    HintsAnzeigen = true;
    Auslastung105 = false;
    NonLagerware = false;
    Anschrift.clear();
    Bearbeiter.clear();
}

void TPraxorRegistry::Load() {
    // Resets a reused record too: a StreckgrenzeEU of 550 left from earlier use returns to 500
    // when no value is stored.
    SetDefaults();
    // The store reads only the root it is given, so the machine-wide fallback is asked here.
    if (!FReg.ReadInteger(HKEY_CURRENT_USER, kVandrekKey, Bemessung, "Bemessung"))
        FReg.ReadInteger(HKEY_LOCAL_MACHINE, kVandrekKey, Bemessung, "Bemessung");

    FReg.ReadInteger(HKEY_CURRENT_USER, kVandrekOptionsKey, StreckgrenzeEU, "Streckgrenze");
    FReg.ReadInteger(HKEY_CURRENT_USER, kVandrekOptionsKey, StreckgrenzeUSi, "fy_imperial");
    FReg.ReadInteger(HKEY_CURRENT_USER, kVandrekOptionsKey, StreckgrenzeUSm, "fy_metric");
    FReg.ReadBool(HKEY_CURRENT_USER, kVandrekOptionsKey, Betonsorten, "Betonsorten");
    FReg.ReadString(HKEY_CURRENT_USER, kVandrekOptionsKey, Anschrift, "Anschrift");
    FReg.ReadString(HKEY_CURRENT_USER, kVandrekOptionsKey, Bearbeiter, "Bearbeiter");
    // These three reads carry their own default, which must agree with SetDefaults.
    HintsAnzeigen = FReg.ReadBoolDef(HKEY_CURRENT_USER, kVandrekOptionsKey, true, "Screentips");
    Auslastung105 = FReg.ReadBoolDef(HKEY_CURRENT_USER, kVandrekOptionsKey, false, "Auslastung");
    NonLagerware = FReg.ReadBoolDef(HKEY_CURRENT_USER, kVandrekOptionsKey, false, "NonLagerware");
}

bool TPraxorRegistry::SaveBemessung() {
    // Writes the user's value only, which Load then finds before the machine-wide one.
    return FReg.WriteInteger(HKEY_CURRENT_USER, kVandrekKey, Bemessung, "Bemessung");
}

bool TPraxorRegistry::SaveOptions() {
    // Every write is attempted, also after a failed one.
    bool ok = FReg.WriteInteger(HKEY_CURRENT_USER, kVandrekOptionsKey, StreckgrenzeEU, "Streckgrenze");
    // The write stands left of && so that a false ok cannot short-circuit it away.
    ok = FReg.WriteInteger(HKEY_CURRENT_USER, kVandrekOptionsKey, StreckgrenzeUSi, "fy_imperial") && ok;
    ok = FReg.WriteInteger(HKEY_CURRENT_USER, kVandrekOptionsKey, StreckgrenzeUSm, "fy_metric") && ok;
    ok = FReg.WriteBool(HKEY_CURRENT_USER, kVandrekOptionsKey, Betonsorten, "Betonsorten") && ok;
    ok = FReg.WriteBool(HKEY_CURRENT_USER, kVandrekOptionsKey, HintsAnzeigen, "Screentips") && ok;
    ok = FReg.WriteBool(HKEY_CURRENT_USER, kVandrekOptionsKey, Auslastung105, "Auslastung") && ok;
    ok = FReg.WriteBool(HKEY_CURRENT_USER, kVandrekOptionsKey, NonLagerware, "NonLagerware") && ok;
    return ok;
}

bool TPraxorRegistry::SaveAnschriftBearbeiter() {
    // SaveOptions leaves out these two texts, so changing both groups takes both calls.
    bool ok = FReg.WriteString(HKEY_CURRENT_USER, kVandrekOptionsKey, Anschrift, "Anschrift");
    ok = FReg.WriteString(HKEY_CURRENT_USER, kVandrekOptionsKey, Bearbeiter, "Bearbeiter") && ok;
    return ok;
}
