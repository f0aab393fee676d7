/*
 * Maps languages to module files and ids through one fixed table. A language indexes its row
 * directly, while an id is searched for, among all rows at start-up and among the first twelve on
 * a switch. The row order therefore matters: it follows the enum, and the two rows that reuse
 * another row's module stay last.
 */
#include "LanguageTable.h"

namespace {

constexpr TLanguageInfo kLanguages[] = {
    {lsdeu, "libLingvoDEU.so", 7},      {lseng, "libLingvoGBR.so", 9},      {lsfra, "libLingvoFRA.so", 12},
    {lsita, "libLingvoITA.so", 16},     {lspol, "libLingvoPOL.so", 21},     {lscze, "libLingvoCZE.so", 5},
    {lschn, "libLingvoCHN.so", 4},      {lsche, "libLingvoCHE.so", 2055},   {lsusa, "libLingvoUSA.so", 1033},
    {lsdnk, "libLingvoDNK.so", 1030},   {lsnld, "libLingvoNLD.so", 1043},   {lsesp, "libLingvoESP.so", 1034},
    {lsFR_CH, "libLingvoFRA.so", 4108}, {lsIT_CH, "libLingvoITA.so", 2064},
};
static_assert(std::size(kLanguages) == 14);

constexpr int kModuleLanguages = 12;

}  // namespace

const TLanguageInfo& LanguageInfo(TLanguageselect language) {
    // A negative value becomes a huge index here, so it too ends at the first row.
    const auto i = static_cast<std::size_t>(language);
    return i < std::size(kLanguages) ? kLanguages[i] : kLanguages[0];
}

TLanguageselect LanguageOfStartID(int32_t id) {
    for (const auto& row : kLanguages)
        if (row.LanguageID == id) return row.Language;
    return lsdeu;
}

TLanguageselect LanguageOfSwitchID(int32_t id) {
    for (int i = 0; i < kModuleLanguages; ++i)
        if (kLanguages[i].LanguageID == id) return kLanguages[i].Language;
    return lsdeu;
}

int32_t PositionLanguageID(TLanguageselect language) {
    if (language == lsFR_CH || language == lsIT_CH) return 7;
    return LanguageInfo(language).LanguageID;
}
