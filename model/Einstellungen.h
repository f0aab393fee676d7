#pragma once
// The settings part of a position (node "Einstellungen", type id 11). Its design method is the
// product mode of the whole position: every other part reaches ProductMode() through its parent
// chain and ends here, so the settings answer it themselves and need no parent.

#include "SerialClassInfo.h"
#include <cstdint>

#include "PraxorCustomParameter.h"

class TEinstellungen : public TCustomParameter {
  public:
    // Property table of the object-to-XML writer.
    static const TSerialClassInfo& SerialClass();
    TSerialObject SerialObject() { return {&SerialClass(), this}; }

    // LongInt 1, stored 1/2/3 for pmEurope/pmUSA_imperial/pmUSA_metric; 0, 4, another kind or
    // an absent tag read pmEurope.
    TProductMode Bemessungsverfahren() const;
    void SetBemessungsverfahren(TProductMode value);

    TProductMode ProductMode() const override { return Bemessungsverfahren(); }

    // Ratio of the moduli of elasticity of steel and concrete, used by the bracket calculation
    // (Double 2, 7.0 when absent).
    double EStahlDurchEBeton() const { return GetDouble(2, 7.0); }
    void SetEStahlDurchEBeton(double value) { SetDouble(2, value); }

    // Interface language the position was created under (LongInt 3).
    int32_t LanguageID() const { return GetInt(3); }
    void SetLanguageID(int32_t value) { SetInt(3, value); }
};
