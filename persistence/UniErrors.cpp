#include "UniErrors.h"

#include <cstdio>

namespace {

TUniListMessageSink& Sink() {
    static TUniListMessageSink sink;
    return sink;
}

}  // namespace

TUniListSwitches& UniListSwitches() {
    static TUniListSwitches switches;
    return switches;
}

TUniListMessageSink SetUniListMessageSink(TUniListMessageSink sink) {
    TUniListMessageSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

int ShowUniListMessage(const std::string& msg, TMsgDlgType type, unsigned buttons, int helpCtx) {
    const TUniListMessageSink& sink = Sink();
    if (!sink) return 0;
    try {
        return sink(msg, type, buttons, helpCtx);
    } catch (...) {
        return 0;
    }
}

bool CheckIndex(int index, int max) {
    if (index >= 0 && index <= max) return true;
    char text[160];
    std::snprintf(text, sizeof text,
                  "Der angegebene Index liegt au\xC3\x9F"
                  "erhalb der Grenzwerte.  -  Index: %d, "
                  "Maximal m\xC3\xB6glicher Wert: %d",
                  index, max);
    if (UniListSwitches().IndexMessages) {
        ShowUniListMessage(text, TMsgDlgType::mtError, mbOK);
        return false;
    }
    throw EUniListIndexError(text);
}
