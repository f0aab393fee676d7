#pragma once
// User-visible texts by numeric id. The engine never loads a language module itself: the program
// binds one provider at start-up (and again at a language switch), and model routines that build
// texts fetch them through TextProvider(). The calculation libraries never bind one, so there
// every text is empty; routines that need texts are only meaningful in the program.

#include <cstdint>
#include <string>

#include "CommonTypeDefs.h"

// The user-interface languages. The first twelve name a language module each; lsFR_CH and
// lsIT_CH use the French and Italian modules.
enum TLanguageselect : uint8_t {
    lsdeu,
    lseng,
    lsfra,
    lsita,
    lspol,
    lscze,
    lschn,
    lsche,
    lsusa,
    lsdnk,
    lsnld,
    lsesp,
    lsFR_CH,
    lsIT_CH,
};
ANKORADE_ENUM_COUNT(TLanguageselect, 14);

class ITextProvider {
  public:
    virtual ~ITextProvider() = default;
    // The text of an id in the current language; an unknown id gives an empty text.
    virtual std::string GetRes(int id) const = 0;
    // The current user-interface language.
    virtual TLanguageselect Languageselect() const { return lsdeu; }
};

// Binds the process-wide provider; not owned, must outlive its binding. nullptr unbinds. Bind and
// unbind on the user-interface thread while no model routine runs; reads from other threads are
// safe.
void SetTextProvider(const ITextProvider* provider);
// The bound provider, or one that answers every id with an empty text and the language lsdeu.
const ITextProvider& TextProvider();
// Short form of TextProvider().GetRes(id).
std::string GetRes(int id);
