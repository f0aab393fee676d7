#pragma once
// The main window's accordion: its nine bars, top to bottom. The window and the input panels'
// host both place things by them.

// The nine bars, top to bottom.
enum class TMainBar {
    xpProjektverwaltung,
    xpSchieneSchraube,
    xpBeton,
    xpBewehrungFlaeche,
    xpBewehrungZug,
    xpBewehrungQuer,
    xpBelastung,
    xpSeismic,
    xpErgebnis,
};
inline constexpr int kMainBarCount = 9;
