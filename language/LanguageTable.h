#pragma once
// The fourteen user-interface languages, their module files and their language ids (Windows
// language ids, as stored in project files and in the option "LanguageID").

#include <cstdint>
#include <optional>

#include "TextProvider.h"

struct TLanguageInfo {
    TLanguageselect Language;
    const char* ModuleFile;  // in the DLL folder
    int32_t LanguageID;
};

// Rows in TLanguageselect order.
const TLanguageInfo& LanguageInfo(TLanguageselect language);

// Start-up mapping: every id of the table gives its language, 4108 and 2064 included; any other
// id gives lsdeu.
TLanguageselect LanguageOfStartID(int32_t id);
// Switching mapping: only the ids of the first twelve rows give their language; any other id,
// 4108 and 2064 included, gives lsdeu.
TLanguageselect LanguageOfSwitchID(int32_t id);
// The id stored for new positions: the row's id, 7 for lsFR_CH and lsIT_CH.
int32_t PositionLanguageID(TLanguageselect language);
