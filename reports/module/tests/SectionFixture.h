#pragma once
// A position of one product mode with its catalogue rows (a channel and a bolt, built in code, no
// catalogue file) and one result of that channel, into which a test puts the stored results it
// needs: load positions, anchor and design loads with their verification values. Nothing is
// calculated: the builders under test only read stored values.

#include <string>

#include "PraxorDB.h"
#include "PraxorParameter.h"

inline constexpr const char* kSectionRailGUID = "{5EC7A0B1-0000-4000-8000-000000000039}";
inline constexpr const char* kSectionScrewGUID = "{5EC7A0B1-0000-4000-8000-000000000040}";

struct TSectionFixture {
    TProject project;
    TPosition* position = nullptr;
    TDBRailsList rails;
    TDBRailsLengthlist lengths;
    TDBScrewslist screws;
    TDBRail* rail = nullptr;
    TDBScrew* screw = nullptr;
    TResult* result = nullptr;

    explicit TSectionFixture(TProductMode mode) {
        position = project.Positions().NewPosition();
        position->Einstellungen().SetBemessungsverfahren(mode);

        rail = rails.NewItem();
        rail->SetBezeichnung("VC 38/17");
        rail->SetGUID(kSectionRailGUID);
        rail->SetID(102);
        // European and US characteristic values: hef 150 mm (5.906 in), hinst 175 mm, overhang 25 mm.
        rail->EU()->Sethef(150);
        rail->EU()->Sethinst(175);
        rail->EU()->SetSchienenueberstand(25);
        rail->EU()->SetProfilHoehe(38);
        for (TDBRailData_US* us : {rail->US_imperial(), rail->US_metrisch()}) {
            const bool imperial = us == rail->US_imperial();
            us->Sethef(imperial ? 5.906 : 150);
            us->Sethinst(imperial ? 6.89 : 175);
            us->SetSchienenueberstand(imperial ? 1.0 : 25);
        }

        screw = screws.NewItem();
        screw->SetGUID(kSectionScrewGUID);
        screw->SetBezeichnung("TS XM 10");

        TChannel& channel = position->Channel();
        channel.SetTyp(kSectionRailGUID);
        channel.SetScrew(kSectionScrewGUID);
        channel.SetChannelLength(clUser);
        channel.SetLaenge(mode == pmUSA_imperial ? 12 : 300);
        channel.SetUserAnkeranzahl(true);
        channel.SetAnkeranzahl(2);

        position->Results().Clear();
        result = position->Results().NewResult();
        result->SetRailGUID(kSectionRailGUID);
        result->SetScrewGUID(kSectionScrewGUID);
        result->SetAnkeranzahl(2);
    }

    TLaststellungEU& NewLoadPositionEU() { return *result->Laststellungslist().NewLaststellungEU(); }
    TLaststellungUS& NewLoadPositionUS() { return *result->Laststellungslist().NewLaststellungUS(); }
};

// A verification carried out with the utilisation eta (percent).
template <typename Check>
Check& Performed(Check& check, double eta) {
    check.SetEta(eta);
    check.SetNachweisGefuehrt(true);
    return check;
}
