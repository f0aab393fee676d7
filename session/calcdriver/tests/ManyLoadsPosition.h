#pragma once
// A long European channel under many free loads, as an engineer lays out a crane rail: 18 m of
// user length (73 anchors on a VC 38/17), 200 loads 85 mm apart, each 2 kN of tension and 1 kN of
// shear. Every catalogue channel is a candidate once the session builds the result list.

#include "PraxorParameter.h"

inline constexpr double kManyLoadsLength = 18000;
inline constexpr int kManyLoadsCount = 200;

inline void MakeManyLoadsPosition(TPosition& position) {
    position.Einstellungen().SetBemessungsverfahren(pmEurope);
    position.Channel().SetChannelLength(clUser);
    position.Channel().SetLaenge(kManyLoadsLength);
    position.Geometry().SetBetondicke(300);
    position.Loads().SetLoadType(ltnonregular);
    position.Loads().SetBemessungslasten(true);
    auto* loads = static_cast<TLoadNonRegular*>(position.Loads().LoadList());
    for (int k = 0; k < kManyLoadsCount; ++k) {
        TLoad* load = k == 0 ? loads->GetLoad(0) : loads->NewLoad();
        load->Setx(500 + k * 85.0);
        load->SetNdesign(2);
        load->SetVydesign(1);
    }
}
