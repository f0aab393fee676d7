#pragma once
// A catalogue and a position that pass every plausibility check in each product mode, for the
// plausibility tests to spoil one value at a time.
//
// Channel "VR 40/25" (ID 7): 40 mm wide, hinst 110 mm, smin 100, smax 250, stypical 250, overhang
// 25 mm, Cmin 50 mm (one-sided fire 60, several sides 80), Minl 100 mm; the same in US metric
// (camin 50 mm) and in US imperial as 1.6 in, 4.331 in, 4, 10, 10, 1 in, camin 2 in, Minl 4 in.
// Standard length 300 mm (12 in) with two anchors, so the spacing is (300 - 2·25) / 1 = 250 mm
// (10 in). Bolts: "M12 plain" (ID 20) for loads without a longitudinal part and "M12 longitudinal"
// (ID 21) for loads with one, both 80 mm (3.2 in) long, stock items, seismically qualified.
// Member 200 mm (8 in) thick with the edge c1,1 at 100 mm (4 in), cover 25 mm (1 in),
// attachment 10 mm (0.4 in), C30/37 (4000 psi), one design load.

#include <string>
#include <vector>

#include "CheckPlausibility.h"
#include "Plausibility.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "UniversalList.h"

namespace plausibility_test {

inline constexpr const char* kRailGuid = "{00000000-0000-4000-8000-000000000007}";
inline constexpr const char* kPlainBoltGuid = "{00000000-0000-4000-8000-000000000020}";
inline constexpr const char* kLongitudinalBoltGuid = "{00000000-0000-4000-8000-000000000021}";

struct Catalogue {
    TDBRailsList rails;
    TDBRailsLengthlist lengths;
    TDBScrewslist screws;
    TDBScrewConnectionlist connections;
    TDBRail* rail = nullptr;
    TDBScrew* plainBolt = nullptr;
    TDBScrew* longitudinalBolt = nullptr;

    Catalogue() {
        rail = rails.NewItem();
        rail->SetBezeichnung("VR 40/25");
        rail->SetID(7);
        rail->SetGUID(kRailGuid);
        TDBRailData_EU& eu = *rail->EU();
        eu.SetProfilbreite(40), eu.SetProfilHoehe(25), eu.Setf(20), eu.Sethinst(110), eu.Setsmin(100);
        eu.Setsmax(250), eu.Setstypical(250), eu.SetSchienenueberstand(25), eu.SetCmin(50);
        eu.SetCmin_fi_1(60), eu.SetCmin_fi_n(80), eu.SetMinl(100), eu.Sethef(100), eu.SetGammaMsre_N(1.15);
        TDBRailData_US& usi = *rail->US_imperial();
        usi.SetProfilbreite(1.6), usi.SetProfilHoehe(1), usi.Setf(0.8), usi.Sethinst(4.331), usi.Setsmin(4);
        usi.Setsmax(10), usi.Setstypical(10), usi.SetSchienenueberstand(1), usi.Setcamin(2), usi.SetMinl(4);
        usi.Sethef(4), usi.SetSeismicLoads(true);
        TDBRailData_US& usm = *rail->US_metrisch();
        usm.SetProfilbreite(40), usm.SetProfilHoehe(25), usm.Setf(20), usm.Sethinst(110), usm.Setsmin(100);
        usm.Setsmax(250), usm.Setstypical(250), usm.SetSchienenueberstand(25), usm.Setcamin(50);
        usm.SetMinl(100), usm.Sethef(100), usm.SetSeismicLoads(true);

        TDBRailsLength* row = lengths.NewItem();
        row->SetIDRail(7);
        row->SetLaenge(300);
        row->SetAnzahlAnker(2);

        plainBolt = AddBolt("M12 plain", 20, kPlainBoltGuid);
        longitudinalBolt = AddBolt("M12 longitudinal", 21, kLongitudinalBoltGuid);
        longitudinalBolt->EU()->SetVrkslx(5), longitudinalBolt->EU()->SetgammaMslx(1.25);
        longitudinalBolt->US_imperial()->SetVrkslx(1000), longitudinalBolt->US_imperial()->SetphiMslx(0.75);
        longitudinalBolt->US_metrisch()->SetVrkslx(5), longitudinalBolt->US_metrisch()->SetphiMslx(0.75);
    }

    TDBScrew* AddBolt(const char* name, int32_t id, const char* guid) {
        TDBScrew* s = screws.NewItem();
        s->SetBezeichnung(name);
        s->SetID(id);
        s->SetGUID(guid);
        s->SetDurchmesser("M12");
        s->EU()->SetLaenge(80), s->EU()->Setcmin_smin(50), s->EU()->SetNrks_fi90(10);
        s->US_imperial()->SetLaenge(3.2), s->US_imperial()->Setcmin_smin(2);
        s->US_metrisch()->SetLaenge(80), s->US_metrisch()->Setcmin_smin(50);
        connections.AddConnection(7, id);
        SetSeismic(id, 1.0);
        return s;
    }
    // The seismic strengths of a bolt on the channel in every mode (0: not qualified).
    void SetSeismic(int32_t boltID, double value) {
        TDBScrewConnection* c = connections.GetConnection(7, boltID);
        for (TProductMode m : {pmEurope, pmUSA_imperial, pmUSA_metric}) {
            c->DataFor(m)->SetVyss_seismic(value);
            c->DataFor(m)->SetNss_seismic(value);
            c->DataFor(m)->SetVxss_seismic(value);
        }
    }
};

// The position with one result for the channel; lengths through In(mm) in the mode's unit.
struct Design {
    TUniversalList list;
    TPosition position;
    TResult* result = nullptr;
    TProductMode mode;

    explicit Design(TProductMode m) : mode(m) {
        position.Initialize(list.NewItem(nullptr, 0, "Position"));
        position.Einstellungen().SetBemessungsverfahren(mode);
        TChannel& channel = position.Channel();
        channel.SetTyp(kRailGuid);
        channel.SetLaenge(mode == pmUSA_imperial ? 12 : 300);
        TGeometry& g = position.Geometry();
        g.SetBetondicke(In(200));
        g.SetHasC1_1(true);
        g.SetC1_1Schiene(In(100));
        g.SetBetondeckung(In(25));
        g.SetAnbauteildicke(In(10));
        position.Material().SetBetonguete(mode == pmEurope ? bgC30_37 : bgPsi4000);
        position.Loads().SetBemessungslasten(true);
        Load(0).SetNdesign(mode == pmUSA_imperial ? 2000 : 10);
        result = position.Results().NewResult();
        result->SetRailGUID(kRailGuid);
    }

    // A length given in mm, in the mode's unit (25.4 mm per inch).
    double In(double mm) const { return mode == pmUSA_imperial ? mm / 25.4 : mm; }
    TLoad& Load(int i) const { return *position.Loads().LoadList()->GetLoad(i); }
};

inline std::vector<int32_t> Codes(const TResult& r) {
    std::vector<int32_t> codes;
    for (int i = 0; i < r.PlausibilityList().Count(); ++i)
        codes.push_back(r.PlausibilityList().Items(i)->PlausibilityCode());
    return codes;
}

inline const TPlausibility* Message(const TResult& r, int32_t code) {
    for (int i = 0; i < r.PlausibilityList().Count(); ++i)
        if (r.PlausibilityList().Items(i)->PlausibilityCode() == code) return r.PlausibilityList().Items(i);
    return nullptr;
}

inline void RunChecks(TCheckPlausibility& checker, Catalogue& cat, Design& d) {
    checker.CheckPlausibility(cat.rail, &cat.lengths, &cat.screws, &cat.connections, d.position, *d.result);
}

}  // namespace plausibility_test
