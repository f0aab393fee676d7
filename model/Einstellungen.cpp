/*
 * Reads and writes the position's design method as an integer code and lists the settings for the
 * XML writer.
 */
#include "Einstellungen.h"

TProductMode TEinstellungen::Bemessungsverfahren() const {
    int32_t code = 0;
    // An absent tag gives pmEurope here, without passing through the code conversion.
    return TryGetInt(1, code) ? ProductModeFromPositionCode(code) : pmEurope;
}

void TEinstellungen::SetBemessungsverfahren(TProductMode value) {
    SetInt(1, PositionCodeFromProductMode(value));
}

const TSerialClassInfo& TEinstellungen::SerialClass() {
    // Built on the first call and kept, since SerialObject hands out its address.
    static const TSerialClassInfo info =
        TSerialClassBuilder<TEinstellungen>("TEinstellungen")
            .Enumeration("Bemessungsverfahren", "TProductMode", &TEinstellungen::Bemessungsverfahren,
                         &TEinstellungen::SetBemessungsverfahren)
            .Float("EStahlDurchEBeton", &TEinstellungen::EStahlDurchEBeton, &TEinstellungen::SetEStahlDurchEBeton)
            .Integer("LanguageID", &TEinstellungen::LanguageID, &TEinstellungen::SetLanguageID)
            .Build();
    return info;
}
