#pragma once
// What the overview panel tests start from: the sample catalogues and a European position on the
// sample channel with one design load.

#include "CalcTestPosition.h"
#include "ChannelLoads.h"
#include "CommonFolders.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"

inline void OpenSampleCatalogues(TDBRailsList& rails, TDBRailsLengthlist& lengths, TDBScrewslist& screws,
                                 TDBScrewConnectionlist& connections) {
    rails.Initialize(GetDataDir() + "VRails.db");
    lengths.Initialize(GetDataDir() + "VRailsLength.db");
    screws.Initialize(GetDataDir() + "VScrews.db");
    connections.Initialize(GetDataDir() + "VScrewConnect.db");
}

// The sample channel 3000 mm long under one design load of 4 in tension.
inline TPosition* NewSampleChannelPosition(TProject& project) {
    TPosition* position = project.Positions().NewPosition();
    position->InitPosition();
    position->Einstellungen().SetBemessungsverfahren(pmEurope);
    position->Channel().SetTyp(kVC3817GUID);
    position->Channel().SetChannelLength(clUser);
    position->Channel().SetLaenge(3000);
    position->Loads().SetLoadType(ltSingle);
    position->Loads().SetBemessungslasten(true);
    static_cast<TLoadSingle*>(position->Loads().LoadList())->Load()->SetNdesign(4);
    return position;
}
