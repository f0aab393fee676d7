#include "Einstellungen.h"

TProductMode TEinstellungen::Bemessungsverfahren() const {
    int32_t code = 0;
    return TryGetInt(1, code) ? ProductModeFromPositionCode(code) : pmEurope;
}

void TEinstellungen::SetBemessungsverfahren(TProductMode value) {
    SetInt(1, PositionCodeFromProductMode(value));
}
