#pragma once
// One snapshot of the user's program-wide options. Nothing caches them: every user loads a fresh
// record whenever it needs a value, so a change in the options dialog takes effect at the next
// read, in the program and in the calculation library alike (the 105 % limit travels this way).
//
// Stored values (root, key, value name -> field):
//   current user, local machine as read fallback   Software\Vandrek          Bemessung    -> Bemessung
//   current user                                   Software\Vandrek\Options  Streckgrenze -> StreckgrenzeEU
//                                                                            fy_imperial  -> StreckgrenzeUSi
//                                                                            fy_metric    -> StreckgrenzeUSm
//                                                                            Betonsorten  -> Betonsorten
//                                                                            Screentips   -> HintsAnzeigen
//                                                                            Auslastung   -> Auslastung105
//                                                                            NonLagerware -> NonLagerware
//                                                                            Anschrift    -> Anschrift
//                                                                            Bearbeiter   -> Bearbeiter
// Booleans and integers are 32-bit integers (non-zero is true), the two texts strings.

#include <cstdint>
#include <string>

#include "CommonTypeDefs.h"
#include "RegistryHelper.h"

struct TPraxorRegistry {
    int32_t Bemessung = 0;  // ordinal of TProductMode for new positions
    int32_t StreckgrenzeEU = 500;
    int32_t StreckgrenzeUSi = 60000;
    int32_t StreckgrenzeUSm = 414;
    bool Betonsorten = false;  // the grade list also offers bgCube35 and bgCube40
    bool HintsAnzeigen = true;
    bool Auslastung105 = false;
    bool NonLagerware = false;  // bolts available on request only may be chosen
    std::string Anschrift;
    std::string Bearbeiter;
    [[no_unique_address]] TRegistryHelper FReg;

    void SetDefaults();
    // SetDefaults, then every stored value that exists replaces its default; Bemessung falls back
    // to the machine-wide value when the user has none. Missing keys or values are no error.
    void Load();
    // Each write creates the key when missing. SaveOptions attempts all seven writes even after a
    // failed one and is true only when all succeeded; SaveAnschriftBearbeiter likewise for two.
    bool SaveBemessung();
    bool SaveOptions();
    bool SaveAnschriftBearbeiter();

    // The admissible utilisation in percent: 105 with Auslastung105, else 100.
    int UtilisationLimit() const { return Auslastung105 ? 105 : 100; }
    // Bemessung as a product mode; an unknown ordinal reads as pmEurope.
    TProductMode BemessungAsProductMode() const { return ProductModeFromOptionCode(Bemessung); }
};

// Key paths of the options.
inline constexpr const char* kVandrekKey = "Software\\Vandrek";
inline constexpr const char* kVandrekOptionsKey = "Software\\Vandrek\\Options";
