#pragma once
// A European position of the sample catalogue for the driver tests: a VC 38/17 channel of
// user length, one single design load, and one result per candidate channel given.

#include <string>
#include <vector>

#include "PraxorParameter.h"

inline constexpr const char* kVC3817GUID = "{83B21312-1B3E-407C-A61C-C3964840D82C}";  // ID 102
// TS-XR M10 x 30, which the connection catalogue joins to VC 38/17.
inline constexpr const char* kTSXRM10GUID = "{6203FA86-F192-5852-905D-43C483E670EA}";

struct TCalcTestPosition {
    TProject project;
    TPosition* position = nullptr;

    TCalcTestPosition(double length, double Nd, const std::vector<std::string>& railGUIDs) {
        position = project.Positions().NewPosition();
        position->Einstellungen().SetBemessungsverfahren(pmEurope);
        position->Channel().SetChannelLength(clUser);
        position->Channel().SetLaenge(length);
        position->Loads().SetLoadType(ltSingle);
        position->Loads().SetBemessungslasten(true);
        static_cast<TLoadSingle*>(position->Loads().LoadList())->Load()->SetNdesign(Nd);
        position->Geometry().SetBetondicke(300);
        position->Results().Clear();
        for (const std::string& guid : railGUIDs) {
            TResult* r = position->Results().NewResult();
            r->SetRailGUID(guid);
            r->SetScrewGUID(kTSXRM10GUID);
        }
    }
};
