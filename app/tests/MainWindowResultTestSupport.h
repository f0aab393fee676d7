#pragma once
// What the main window's calculation tests start from: a European position on the sample channel
// under one tension load, with one result row for the channel and its bolt, not yet calculated.

#include "Channel.h"
#include "ChannelLoads.h"
#include "Einstellungen.h"
#include "Geometry.h"
#include "PraxorParameter.h"
#include "Results.h"

inline constexpr const char* kVC3817GUID = "{83B21312-1B3E-407C-A61C-C3964840D82C}";
// TS-XR M10 x 30, which the connection catalogue joins to VC 38/17.
inline constexpr const char* kTSXRM10GUID = "{6203FA86-F192-5852-905D-43C483E670EA}";

// VC 38/17 of 3 m under 10 kN tension; the channel the position names is channelType.
inline TPosition& MakeEuropeanTensionPosition(TPosition& position, const char* channelType) {
    position.Einstellungen().SetBemessungsverfahren(pmEurope);
    position.Channel().SetChannelLength(clUser);
    position.Channel().SetLaenge(3000);
    position.Channel().SetTyp(channelType);
    position.Loads().SetLoadType(ltSingle);
    position.Loads().SetBemessungslasten(true);
    static_cast<TLoadSingle*>(position.Loads().LoadList())->Load()->SetNdesign(10);
    position.Geometry().SetBetondicke(300);
    position.Results().Clear();
    TResult* result = position.Results().NewResult();
    result->SetRailGUID(kVC3817GUID);
    result->SetScrewGUID(kTSXRM10GUID);
    return position;
}
