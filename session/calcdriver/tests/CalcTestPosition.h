#pragma once
// A European position of the sample catalogue for the driver tests: a VC 38/17 channel of
// user length, one single design load, and one result per candidate channel given.

#include <string>
#include <vector>

#include "PraxorParameter.h"

inline constexpr const char* kVC3817GUID = "{83B21312-1B3E-407C-A61C-C3964840D82C}";  // ID 102
inline constexpr const char* kTSXTM10GUID = "{A202BBDE-7337-5BB2-9962-3969F5E97FB6}";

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
            r->SetScrewGUID(kTSXTM10GUID);
        }
    }
};
