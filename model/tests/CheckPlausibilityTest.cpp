// The plausibility checks of a position: one spoilt value per case against a design that passes
// everything, in the three product modes, with the limits that are exactly met; the channel that
// is not in the catalogue, the user option for non-stock bolts, repeated runs and the result's
// edge distances.
//
// Expected postfixes are the measured and the admissible value worked out by hand from the
// fixture's numbers (see PlausibilityFixture.h); each row says how.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNamer.h"
#include "PlausibilityFixture.h"
#include "PraxorRegistryOptions.h"
#include "TextProvider.h"

namespace check_plausibility_test {

using namespace plausibility_test;

namespace {

// One row of the table. The postfix is optional in two steps: an empty string demands a message
// without postfix, while leaving it out skips the comparison, as in the 504 row, whose need
// includes a computed anchorage length.
struct CheckCase {
    std::string name;
    TProductMode mode;
    std::function<void(Design&, Catalogue&)> spoil;
    std::vector<int32_t> codes;  // exactly these, in this order
    TPlausibilityType firstType = ptNone;
    std::optional<std::string> firstPostfix = std::nullopt;
};

// Without an anchor count the number follows from the length, ceil((L - 50) / smax) + 1, so 300 mm
// gives ceil(250 / 250) + 1 = 2. A count given here is used instead, except 1, which is treated as
// no count.
void UserLength(Design& d, double length, int32_t anchors = 0) {
    TChannel& c = d.position.Channel();
    c.SetChannelLength(clUser);
    c.SetLaenge(length);
    if (anchors > 0) {
        c.SetUserAnkeranzahl(true);
        c.SetAnkeranzahl(anchors);
    }
}

// Fatigue loading with what it needs besides: a fatigue-rated bolt and surface reinforcement.
void Fatigue(Design& d, Catalogue& cat) {
    // Changes the catalogue as well as the design, so the same catalogue has to be handed to the
    // checks. A case that wants one of these conditions missing calls this first and then takes it
    // back.
    d.position.Loads().SetDynamischeBelastung(true);
    cat.plainBolt->SetIsDynamic(true);
    TReinforcement& r = d.position.Reinforcement();
    r.SetVorhanden(true);
    r.Sets(150);
    r.Setds(10);
}

// Bar diameter 10 mm enters all the worked numbers of the stirrup rows. The form decides whether
// the c11 limit of the angled stirrups, 551, is looked at besides the lengths.
void TensionStirrups(Design& d, TZugBuegelForm form) {
    TReinforcementTension& r = d.position.ReinforcementTension();
    r.SetTyp(rttZulage);
    r.Setds(10);
    r.Setfyk(500);
    r.SetBuegelForm(form);
}

// The stirrup diameter comes first, the edge bar diameter second. Swapping them turns a case for
// hint 531 into one that passes, because only a stirrup thicker than the bar is reported.
void ShearBars(Design& d, double ds, double dsl, TBemessungsvorschrift rules = bvCEN) {
    TReinforcementShear& r = d.position.ReinforcementShear();
    r.SetTypZulage(rtbZulage);
    r.Setds(ds);
    r.Setdsl(dsl);
    r.SetBemessungsvorschrift(rules);
}

// The exposure selects the fire edge distance: one-sided takes Cmin_fi_1, exposure from several
// sides Cmin_fi_n.
void Fire(Design& d, TBeflammungsrichtung exposure = brEinseitig) {
    d.position.Loads().SetFeuerwiderstandsdauer(fwdR60);
    d.position.Loads().SetBeflammungsrichtung(exposure);
}

// The load type is set first because the cast below expects the list of that type. Loads are only
// added, never removed, so entries beyond the given positions would stay. Each position gets 10 as
// its design tension, which keeps the no-load message 568 out.
void NonRegular(Design& d, std::vector<double> x) {
    TChannelLoads& loads = d.position.Loads();
    loads.SetLoadType(ltnonregular);
    auto* list = dynamic_cast<TLoadNonRegular*>(loads.LoadList());
    while (list->Count() < static_cast<int>(x.size())) list->NewLoad();
    for (size_t i = 0; i < x.size(); ++i) {
        list->GetLoad(static_cast<int>(i))->Setx(x[i]);
        list->GetLoad(static_cast<int>(i))->SetNdesign(10);
    }
}

void Seismic(Design& d, TSeismicKategorieType category = seikCDEF) {
    d.position.Loads().SetSeismicKategorieType(category);
}

const TPlausibilityType LE = ptLokalError, GE = ptGlobalError, LH = ptLokalHinweis, GH = ptGlobalHinweis;

// One row per case reads better than one line per field.
// clang-format off
std::vector<CheckCase> Cases() {
    // Codes are compared as a whole list, so a row has to break one limit and stay clear of all
    // others. Many rows set a second value just for that, such as a 1000 mm member that leaves
    // room for any stirrup.
    return {
        // ---- every mode passes untouched
        {"Europe passes", pmEurope, [](Design&, Catalogue&) {}, {}},
        {"US imperial passes", pmUSA_imperial, [](Design&, Catalogue&) {}, {}},
        {"US metric passes", pmUSA_metric, [](Design&, Catalogue&) {}, {}},

        // ---- 4 member thickness against hinst
        {"member 100 mm below hinst 110 mm", pmEurope,
         [](Design& d, Catalogue&) { d.position.Geometry().SetBetondicke(100); }, {505}, LE, "100 mm < 110 mm"},
        {"member 4 in below hinst 4.331 in", pmUSA_imperial,
         [](Design& d, Catalogue&) { d.position.Geometry().SetBetondicke(4); }, {505}, LE, "4.000 in < 4.331 in"},
        {"member exactly hinst passes", pmEurope,
         [](Design& d, Catalogue&) { d.position.Geometry().SetBetondicke(110); }, {}},
        {"US metric member 109 mm below 110 mm", pmUSA_metric,
         [](Design& d, Catalogue&) { d.position.Geometry().SetBetondicke(109); }, {505}, LE, "109 mm < 110 mm"},

        // ---- lightweight density (the factor lambda = rho/1200 - 5/6 is 0 at 1000 kg/m3)
        {"lightweight 1000 kg per m3 is refused", pmEurope,
         [](Design& d, Catalogue&) {
             // 1000 / 1200 - 5/6 = 0, so the factor would wipe out every resistance it multiplies.
             // The density is combined with a lightweight class, as the factor belongs to
             // lightweight concrete.
             d.position.Material().SetBetonguete(bgLC20_22);
             d.position.Material().SetRohdichte(1000);
         },
         {565}, GE, "1000 kg/m³"},
        {"lightweight 2200 kg per m3 passes", pmEurope,
         [](Design& d, Catalogue&) {
             // 2200 / 1200 - 5/6 = 1, the value at which the factor no longer reduces anything.
             d.position.Material().SetBetonguete(bgLC20_22);
             d.position.Material().SetRohdichte(2200);
         },
         {}},

        // ---- 5, 6 anchor spacing (L - 2 * 25) / (n - 1)
        {"spacing 250 over 3 below smin", pmEurope, [](Design& d, Catalogue&) { UserLength(d, 300, 4); }, {507}, LE,
         "83 mm < 100 mm"},
        {"spacing 1000 over 2 above smax", pmEurope, [](Design& d, Catalogue&) { UserLength(d, 1050, 3); }, {508},
         LE, "500 mm > 250 mm"},
        {"fatigue spacing exactly 250 mm passes whatever smax", pmEurope,
         [](Design& d, Catalogue& cat) {
             // The untouched channel has (300 - 50) / 1 = 250 mm between its two anchors. Raising
             // smax to 400 shows that fatigue brings its own limit of 250 mm and that meeting it
             // exactly is allowed.
             Fatigue(d, cat);
             cat.rail->EU()->Setsmax(400);
         },
         {}},
        {"fatigue spacing 251 mm above 250 mm although smax is 400", pmEurope,
         [](Design& d, Catalogue& cat) {
             // One millimetre more, (301 - 50) / 1 = 251 mm, is refused. The count of 2 is given
             // explicitly, so the spacing does not depend on a derived number of anchors.
             Fatigue(d, cat);
             cat.rail->EU()->Setsmax(400);
             UserLength(d, 301, 2);
         },
         {508}, LE, "251 mm > 250 mm"},
        {"one anchor has no spacing", pmEurope,
         [](Design& d, Catalogue& cat) {
             // Minl is set to 0 so that a 50 mm channel does not also give 559. The two overhangs
             // of 25 mm use up the whole length, which leaves room for one anchor and no spacing
             // to check.
             cat.rail->EU()->SetMinl(0);
             UserLength(d, 50);  // ceil(0 / 250) + 1 = 1 anchor
         },
         {564}, LE, "1 < 2"},
        {"user count 1 is no count: two anchors", pmEurope,
         [](Design& d, Catalogue&) { UserLength(d, 300, 1); },  // ceil(250 / 250) + 1 = 2
         {}},

        // ---- 2 standard length
        {"standard length 310 mm not in the catalogue", pmEurope,
         [](Design& d, Catalogue&) { d.position.Channel().SetLaenge(310); }, {519}, LE, ""},

        {"standard row with a single anchor", pmEurope,
         [](Design&, Catalogue& cat) { cat.lengths.Items(0)->SetAnzahlAnker(1); }, {564}, LE, "1 < 2"},
        {"standard length of another channel does not count", pmEurope,
         [](Design& d, Catalogue& cat) {
             // The row fits in length and has enough anchors; only its channel ID, 8 instead of 7,
             // keeps it from counting. A lookup by length alone would let this design pass.
             TDBRailsLength* other = cat.lengths.NewItem();
             other->SetIDRail(8);
             other->SetLaenge(310);
             other->SetAnzahlAnker(2);
             d.position.Channel().SetLaenge(310);
         },
         {519}, LE, ""},

        // ---- 7 edge distances
        {"c11 40 mm below Cmin 50 mm", pmEurope,
         [](Design& d, Catalogue&) { d.position.Geometry().SetC1_1Schiene(40); }, {509}, LE, "40 mm < 50 mm"},
        {"c11 exactly Cmin passes", pmEurope, [](Design& d, Catalogue&) { d.position.Geometry().SetC1_1Schiene(50); },
         {}},
        {"one-sided R60 raises c to Cmin_fi_1 60 mm", pmEurope,
         [](Design& d, Catalogue&) {
             // 55 mm would satisfy the normal Cmin of 50 mm, so the message comes from the fire
             // value alone.
             Fire(d);
             d.position.Geometry().SetC1_1Schiene(55);
         },
         {509}, LE, "55 mm < 60 mm"},
        {"R60 from several sides raises c to Cmin_fi_n 80 mm", pmEurope,
         [](Design& d, Catalogue&) {
             // 70 mm lies between the two fire values: enough for the 60 mm of one side, too
             // little for the 80 mm of several sides.
             Fire(d, brVierseitig);
             d.position.Geometry().SetC1_1Schiene(70);
         },
         {509}, LE, "70 mm < 80 mm"},
        {"Cmin_fi_1 below Cmin keeps Cmin", pmEurope,
         [](Design& d, Catalogue& cat) {
             // The larger of both values applies, max(50, 40) = 50. At 45 mm the distance lies
             // between them, so taking the fire value alone would let it pass.
             Fire(d);
             cat.rail->EU()->SetCmin_fi_1(40);
             d.position.Geometry().SetC1_1Schiene(45);
         },
         {509}, LE, "45 mm < 50 mm"},
        {"c21 20 mm below Cmin less overhang 25 mm", pmEurope,
         [](Design& d, Catalogue&) {
             // The edges beyond the channel ends are measured from the end of the channel, and the
             // anchor sits a further 25 mm inside. The distance to keep is therefore 50 - 25 = 25
             // mm.
             d.position.Geometry().SetHasC2_1(true);
             d.position.Geometry().SetC2_1Schiene(20);
         },
         {511}, LE, "20 mm < 25 mm"},
        {"c12 1.5 in below camin 2 in", pmUSA_imperial,
         [](Design& d, Catalogue&) {
             // Lengths are in inches in this mode. The c12 edge runs along the channel, so unlike
             // c21 and c22 the whole camin has to be kept, with no overhang taken off.
             d.position.Geometry().SetHasC1_2(true);
             d.position.Geometry().SetC1_2Schiene(1.5);
         },
         {510}, LE, "1.500 in < 2.000 in"},
        {"c22 exactly camin less overhang passes", pmUSA_metric,
         [](Design& d, Catalogue&) {
             // 25 mm plus the overhang of 25 mm makes exactly the 50 mm required. The comparison
             // is strict, so equality passes.
             d.position.Geometry().SetHasC2_2(true);
             d.position.Geometry().SetC2_2Schiene(25);
         },
         {}},

        // ---- 1 negative characteristic loads
        {"negative characteristic load", pmEurope,
         [](Design& d, Catalogue&) {
             // Turning the design loads off makes the characteristic parts count. The sign matters
             // only for these: the next row gives a negative design load and expects no message.
             d.position.Loads().SetBemessungslasten(false);
             d.Load(0).SetNg(-1);
         },
         {532}, GE, ""},
        {"negative design load is allowed", pmEurope, [](Design& d, Catalogue&) { d.Load(0).SetNdesign(-5); }, {}},

        // ---- no load at all: nothing to design
        {"every design load zero", pmEurope,
         [](Design& d, Catalogue&) {
             // All three components have to be zero for 568; a single one that is left would count
             // as a load.
             d.Load(0).SetNdesign(0);
             d.Load(0).SetVydesign(0);
             d.Load(0).SetVxdesign(0);
         },
         {568}, GE, ""},
        {"every design load zero, US imperial", pmUSA_imperial,
         [](Design& d, Catalogue&) {
             d.Load(0).SetNdesign(0);
             d.Load(0).SetVydesign(0);
             d.Load(0).SetVxdesign(0);
         },
         {568}, GE, ""},
        {"one variable characteristic part is a load", pmEurope,
         [](Design& d, Catalogue&) {
             // Only the variable tension is set, and that alone is enough for the design to count
             // as loaded. The switch to characteristic loads has to be made, because Nq belongs to
             // them.
             d.position.Loads().SetBemessungslasten(false);
             d.Load(0).SetNq(2);
         },
         {}},

        // ---- design loads beyond what the calculation takes (10000 kN = 2248089.44 lbs)
        {"design load of 1e30 kN", pmEurope, [](Design& d, Catalogue&) { d.Load(0).SetNdesign(1e30); }, {569},
         GE, ""},
        {"transverse design load of -1e300 kN", pmEurope,
         [](Design& d, Catalogue&) { d.Load(0).SetVydesign(-1e300); }, {569}, GE, ""},
        {"design load of exactly 10000 kN passes", pmEurope,
         [](Design& d, Catalogue&) { d.Load(0).SetNdesign(10000); }, {}},
        {"characteristic parts of 99 kN under factors of 5 pass (990 kN)", pmEurope,
         [](Design& d, Catalogue&) {
             // The limit applies to the load after the factors: 99 * 5 + 99 * 5 = 990 kN, far
             // below 10000 kN.
             TChannelLoads& loads = d.position.Loads();
             loads.SetBemessungslasten(false);
             loads.SetGammag(5);
             loads.SetGammaq(5);
             d.Load(0).SetNg(99);
             d.Load(0).SetNq(99);
         },
         {}},
        {"characteristic load of 10 kN under a partial factor of 1e30", pmEurope,
         [](Design& d, Catalogue&) {
             // The load itself is an ordinary 10 kN. Only the product with the factor, 1e31 kN, is
             // beyond the limit, so checking the entered loads alone would miss it.
             d.position.Loads().SetBemessungslasten(false);
             d.position.Loads().SetGammag(1e30);
             d.Load(0).SetNg(10);
         },
         {569}, GE, ""},
        {"transverse load of 2248090 lbs", pmUSA_imperial,
         [](Design& d, Catalogue&) { d.Load(0).SetVydesign(2248090); }, {569}, GE, ""},
        {"design load of 2248089 lbs passes", pmUSA_imperial,
         [](Design& d, Catalogue&) { d.Load(0).SetNdesign(2248089); }, {}},
        {"fatigue range of 1e30 kN", pmEurope,
         [](Design& d, Catalogue& cat) {
             // The static loads keep their normal size. The fatigue range is an entry of its own
             // and has to be held to the limit separately.
             Fatigue(d, cat);
             d.position.Loads().SetCharaktSchwingbreiteN(1e30);
         },
         {569}, GE, ""},

        // ---- 3 sliding range, 11 loads on the channel
        {"non-regular loads cannot slide by 200 mm", pmEurope,
         [](Design& d, Catalogue&) {
             // The anchors sit at 25 and 275 mm, so the loads have 100 - 25 = 75 mm towards the
             // start and 275 - 200 = 75 mm towards the end. 200 mm fits in neither direction.
             NonRegular(d, {100, 200});  // 200 > 100 - 25 and 200 > 300 - 25 - 200
             d.position.Loads().SetVerschiebebereich(true);
             dynamic_cast<TLoadNonRegular*>(d.position.Loads().LoadList())->SetToleranz(200);
         },
         {520}, LE, ""},
        {"non-regular loads slide by exactly 75 mm", pmEurope,
         [](Design& d, Catalogue&) {
             // Sliding by 75 mm brings the loads exactly to the anchors, 100 - 75 = 25 and 200 +
             // 75 = 275. Both limits are met and not exceeded.
             NonRegular(d, {100, 200});
             d.position.Loads().SetVerschiebebereich(true);
             dynamic_cast<TLoadNonRegular*>(d.position.Loads().LoadList())->SetToleranz(75);
         },
         {}},
        {"non-regular load at 20 mm before the first anchor", pmEurope,
         [](Design& d, Catalogue&) { NonRegular(d, {20, 200}); }, {528}, LE, ""},
        {"load pair 260 mm apart on 250 mm between the anchors", pmEurope,
         [](Design& d, Catalogue&) {
             // A pair needs its whole distance between the outer anchors, 275 - 25 = 250 mm. The
             // load is entered after the change of type, so that the pair carries one and 568 does
             // not appear.
             d.position.Loads().SetLoadType(ltPair);
             dynamic_cast<TLoadPair*>(d.position.Loads().LoadList())->SetDistanceLoads(260);
             d.Load(0).SetNdesign(10);
         },
         {528}, LE, ""},
        {"load pair exactly 250 mm apart passes", pmEurope,
         [](Design& d, Catalogue&) {
             d.position.Loads().SetLoadType(ltPair);
             dynamic_cast<TLoadPair*>(d.position.Loads().LoadList())->SetDistanceLoads(250);
             d.Load(0).SetNdesign(10);
         },
         {}},

        // ---- 8 tension stirrups: width = max(20 + 10, 5 * 10) + 10 = 60 mm,
        //      l1 = hef - tan 35 deg * (60 - 10) / 2 - max(25, 25) = hef - 42.5 mm
        {"stirrups with hef 80: l1 37.5 mm below 4 ds", pmEurope,
         [](Design& d, Catalogue& cat) {
             // l1 = 80 - 42.5 = 37.5 mm against 4 * 10 = 40 mm. The very thick member leaves room
             // for the anchorage, so 504 cannot join 503.
             TensionStirrups(d, zbfGeraderBuegel);
             cat.rail->EU()->Sethef(80);
             d.position.Geometry().SetBetondicke(1000);
         },
         {503}, LE, ""},
        {"stirrups do not fit into a 150 mm member", pmEurope,
         [](Design& d, Catalogue&) {
             // With hef unchanged l1 is 57.5 mm, above 40 mm, so 503 stays out. The need without
             // anchorage is already 25 + 57.5 + 25 = 107.5 mm, and more than 42.5 mm of anchorage
             // goes beyond the member.
             TensionStirrups(d, zbfGeraderBuegel);
             d.position.Geometry().SetBetondicke(150);  // need = 25 + l1 57.5 + anchorage + 25 > 150
         },
         {504}, LE},
        {"stirrups without a partial factor say so in words", pmEurope,
         [](Design& d, Catalogue& cat) {
             // The anchorage length depends on this partial factor. With 0 there is no length to
             // compare with the member, so 566 takes the place of 504.
             TensionStirrups(d, zbfGeraderBuegel);
             cat.rail->EU()->SetGammaMsre_N(0);
         },
         {566}, LE, ""},
        {"angled stirrups need c11 125 mm", pmEurope,  // 25 + 7 * 10 + 60 / 2
         [](Design& d, Catalogue&) {
             // The required distance is 25 + 70 + 30 = 125 mm, and 124 is just short of it. The
             // thick member keeps 504 out of the list.
             TensionStirrups(d, zbfWinkelBuegl);
             d.position.Geometry().SetBetondicke(1000);
             d.position.Geometry().SetC1_1Schiene(124);
         },
         {551}, LE, ""},
        {"angled stirrups with c11 exactly 125 mm pass", pmEurope,
         [](Design& d, Catalogue&) {
             TensionStirrups(d, zbfWinkelBuegl);
             d.position.Geometry().SetBetondicke(1000);
             d.position.Geometry().SetC1_1Schiene(125);
         },
         {}},

        // ---- 9 edge shear reinforcement
        {"edge bar without any c1 edge", pmEurope,
         [](Design& d, Catalogue&) {
             // An edge bar reinforces the concrete towards a c1 edge, so without one the entry has
             // no meaning. The equal diameters of 10 mm keep the stirrup hint 531 away.
             ShearBars(d, 10, 10);
             d.position.Geometry().SetHasC1_1(false);
         },
         {506}, LE, ""},
        {"stirrup 12 mm thicker than edge bar 10 mm", pmEurope, [](Design& d, Catalogue&) { ShearBars(d, 12, 10); },
         {531}, LH, ""},
        {"thicker stirrup under the ETAG rules is no hint", pmEurope,
         [](Design& d, Catalogue&) { ShearBars(d, 12, 10, bvETAG); }, {}},
        {"thicker stirrup in the US is a hint whatever the rules", pmUSA_metric,
         [](Design& d, Catalogue&) { ShearBars(d, 12, 10, bvETAG); }, {531}, LH, ""},

        // ---- 10 fatigue needs reinforcement
        {"fatigue without any reinforcement", pmEurope,
         [](Design& d, Catalogue& cat) {
             // Fatigue adds surface reinforcement, which is taken away again here. The order
             // matters: the other way round the helper would put it back.
             Fatigue(d, cat);
             d.position.Reinforcement().SetVorhanden(false);
         },
         {535}, GE, ""},
        {"US fatigue without supplementary reinforcement is a hint", pmUSA_metric,
         [](Design& d, Catalogue& cat) { Fatigue(d, cat); }, {556}, GH, ""},

        // ---- 12 a suitable bolt
        {"no bolt connected to the channel", pmEurope,
         [](Design&, Catalogue& cat) {
             // Both bolts of the catalogue are linked to channel 7 by their IDs 20 and 21. Both
             // links have to go, since one remaining bolt would be found.
             cat.connections.DeleteConnection(7, 20);
             cat.connections.DeleteConnection(7, 21);
         },
         {518}, LE, ""},
        {"bolts 30 mm long are too short", pmEurope,
         [](Design&, Catalogue& cat) {
             // Both bolts are shortened for the same reason: the search is content with any one
             // bolt that suits.
             cat.plainBolt->EU()->SetLaenge(30);
             cat.longitudinalBolt->EU()->SetLaenge(30);
         },
         {518}, LE, ""},
        {"the only bolts fail just the longitudinal load", pmEurope,
         [](Design& d, Catalogue& cat) {
             // 552 is told apart from 518 here: the bolts meet every other condition, and the load
             // along the channel is the only thing they cannot take. With a resistance above 0, as
             // in the next row, the longitudinal bolt is chosen.
             cat.longitudinalBolt->EU()->SetVrkslx(0);
             d.Load(0).SetVxdesign(5);
         },
         {552}, LE, ""},
        {"a longitudinal load takes the longitudinal bolt", pmEurope,
         [](Design& d, Catalogue&) { d.Load(0).SetVxdesign(5); }, {}},
        {"bolt spacing 40 mm below cmin_smin 50 mm", pmEurope,
         [](Design& d, Catalogue&) { NonRegular(d, {100, 140}); }, {518}, LE, ""},

        // ---- 14 seismic load components, 15 seismic channel and bolt (US)
        {"longitudinal load in a seismic design is a hint", pmUSA_imperial,
         [](Design& d, Catalogue&) { d.Load(0).SetVxdesign(100); }, {558}, GH, ""},
        {"seismic part of the other sign", pmUSA_imperial,
         [](Design& d, Catalogue&) { d.Load(0).SetNue(-200); }, {555}, GE, ""},
        {"seismic part above its total", pmUSA_metric,
         [](Design& d, Catalogue&) { d.Load(0).SetNue(12); }, {553}, GE, ""},
        {"seismic part equal to its total passes", pmUSA_metric,
         [](Design& d, Catalogue&) { d.Load(0).SetNue(10); }, {}},
        {"consecutive loads with seismic parts of both signs", pmUSA_metric,
         [](Design& d, Catalogue&) {
             // Each seismic part agrees with its own total, 2 with 10 and -2 with -10, so neither
             // 555 nor 553 applies. Only the change of sign from one load to the next is left to
             // report.
             NonRegular(d, {100, 200});
             d.Load(0).SetNue(2);
             d.Load(1).SetNdesign(-10);
             d.Load(1).SetNue(-2);
         },
         {554}, GE, ""},
        {"category AB gives no seismic message, not even 558", pmUSA_imperial,
         [](Design& d, Catalogue&) {
             // Overrides the category the test body has set for US cases. Under that one the
             // longitudinal load would give 558 and the negative seismic part 555; under AB both
             // go unreported.
             Seismic(d, seikAB);
             d.Load(0).SetVxdesign(100);
             d.Load(0).SetNue(-200);
         },
         {}},
        {"channel not admitted for seismic loads", pmUSA_imperial,
         [](Design& d, Catalogue& cat) {
             // The admission is stored per product mode, so the flag has to be cleared in the
             // imperial data that this case uses.
             Seismic(d);
             cat.rail->US_imperial()->SetSeismicLoads(false);
         },
         {557}, LE, ""},
        {"the result's bolt is not qualified for seismic loads", pmUSA_metric,
         [](Design& d, Catalogue& cat) {
             // The seismic rating is read for the bolt whose GUID the result carries. Removing the
             // rating of bolt 21 alone would not do; the result also has to name that bolt.
             Seismic(d);
             cat.SetSeismic(21, 0);
             d.result->SetScrewGUID(kLongitudinalBoltGuid);
         },
         {567}, LE, ""},
        {"the result's qualified bolt passes", pmUSA_metric,
         [](Design& d, Catalogue&) {
             // The counterpart: a result that names a bolt still rated for seismic loads gives no
             // message.
             Seismic(d);
             d.result->SetScrewGUID(kPlainBoltGuid);
         },
         {}},

        // ---- 16 minimum channel length
        {"user length 300 mm below Minl 400 mm", pmEurope,
         [](Design& d, Catalogue& cat) {
             // Raising Minl above the 300 mm breaks the limit without changing the anchors: the
             // spacing stays 250 mm, so 508 is not involved.
             cat.rail->EU()->SetMinl(400);
             UserLength(d, 300);
         },
         {559}, LE, "300 mm < 400 mm"},
        {"user length 12 in below Minl 16 in", pmUSA_imperial,
         [](Design& d, Catalogue& cat) {
             // With smax at 20 in, whatever lies between the end anchors of a 12 in channel is a
             // single spacing, so two anchors do. The postfix shows lengths of this kind with two
             // decimals, not three as for edge distances.
             cat.rail->US_imperial()->SetMinl(16);
             cat.rail->US_imperial()->Setsmax(20);
             UserLength(d, 12);
         },
         {559}, LE, "12.00 in < 16.00 in"},
        {"user length exactly Minl passes", pmUSA_metric,
         [](Design& d, Catalogue& cat) {
             cat.rail->US_metrisch()->SetMinl(300);
             UserLength(d, 300);
         },
         {}},

        // ---- 17 fire (Europe)
        {"fire with stand-off mounting", pmEurope,
         [](Design& d, Catalogue&) {
             // Fire and stand-off mounting are each accepted alone; it is the combination that is
             // refused.
             Fire(d);
             d.position.Geometry().SetAbstandsmontage(true);
         },
         {560}, GE, ""},
        {"fire with fatigue loading", pmEurope,
         [](Design& d, Catalogue& cat) {
             // The surface reinforcement that Fatigue brings keeps 535 out, so only the
             // combination with fire is reported.
             Fire(d);
             Fatigue(d, cat);
         },
         {561}, GE, ""},
        {"fire in C55/67", pmEurope,
         [](Design& d, Catalogue&) {
             // The first class above the range for fire. The two rows after it show that C50/60 at
             // the upper end and C20/25 at the lower end still pass.
             Fire(d);
             d.position.Material().SetBetonguete(bgC55_67);
         },
         {562}, GE, ""},
        {"fire in C50/60 passes", pmEurope,
         [](Design& d, Catalogue&) {
             Fire(d);
             d.position.Material().SetBetonguete(bgC50_60);
         },
         {}},
        {"fire in C20/25 passes", pmEurope,
         [](Design& d, Catalogue&) {
             Fire(d);
             d.position.Material().SetBetonguete(bgC20_25);
         },
         {}},
    };
}
// clang-format on

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CheckPlausibilityCase : public ::testing::TestWithParam<CheckCase> {};

// Catalogue and design are built anew for each row. The earthquake category is set before the
// row's own change, so that a row can still replace it, as the one with category AB does.
TEST_P(CheckPlausibilityCase, GivesExactlyTheExpectedMessages) {
    const CheckCase& c = GetParam();
    Catalogue cat;
    Design d(c.mode);
    if (c.mode != pmEurope) Seismic(d);  // every US case runs the earthquake checks too
    c.spoil(d, cat);
    TCheckPlausibility checker;
    RunChecks(checker, cat, d);

    EXPECT_EQ(Codes(*d.result), c.codes);
    if (c.codes.empty()) return;
    // Only the first message is examined in detail. The assertion on the pointer ends the case
    // before it is used if that code was not reported.
    const TPlausibility* first = Message(*d.result, c.codes.front());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->PlausibilityType(), c.firstType);
    if (c.firstPostfix) {
        EXPECT_EQ(first->PlausibilityPostfix(), *c.firstPostfix);
    }
    // An infinite value would be printed as "inf". Rows with loads up to 1e300 or a partial factor
    // of 0 can produce one on the way, so the postfix of every message is searched.
    for (int i = 0; i < d.result->PlausibilityList().Count(); ++i)
        EXPECT_EQ(d.result->PlausibilityList().Items(i)->PlausibilityPostfix().find("inf"),
                  std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Checks, CheckPlausibilityCase, ::testing::ValuesIn(Cases()), CaseNamer());

// ---- order, hardest message, repeated runs ------------------------------------------------------

TEST(CheckPlausibility, MessagesFollowTheCheckOrderAndTheHardestDecides) {
    Catalogue cat;
    Design d(pmEurope);
    d.position.Loads().SetBemessungslasten(false);
    d.Load(0).SetNg(-1);                       // 532, global error, check 1
    d.position.Geometry().SetBetondicke(100);  // 505, local error, check 4
    d.position.Geometry().SetC1_1Schiene(40);  // 509, local error, check 7
    TCheckPlausibility checker;
    RunChecks(checker, cat, d);
    // The list follows the numbering of the checks, 1, 4 and 7, and not the size of the codes: 532
    // comes before 505.
    EXPECT_EQ(Codes(*d.result), (std::vector<int32_t>{532, 505, 509}));
    // The global error outranks the two local ones.
    EXPECT_EQ(d.result->PlausibilityList().GetHardestPlausibility()->PlausibilityCode(), 532);
}

// The texts of the language module, as far as these tests need them.
class FakeTexts : public ITextProvider {
  public:
    // Knows the text of 505 and the one for the missing anchorage length. Other IDs give an empty
    // string, so a message that asked for a wrong ID would fail the comparison below.
    std::string GetRes(int id) const override {
        if (id == 29000103) return "The anchorage length cannot be determined.";
        if (id == 1174) return "The member thickness is not enough.";
        return std::string();
    }
};

// Both stirrup and member are spoilt here, so one message with a postfix and one without can be
// compared as full text. The member of 100 mm gives 505 as usual, although the anchorage length
// cannot be worked out.
TEST(CheckPlausibility, AnUndeterminableAnchorageLengthIsSaidInWords) {
    Catalogue cat;
    Design d(pmEurope);
    TensionStirrups(d, zbfGeraderBuegel);
    cat.rail->EU()->SetGammaMsre_N(0);  // no partial factor: no anchorage length
    d.position.Geometry().SetBetondicke(100);
    TCheckPlausibility checker;
    RunChecks(checker, cat, d);

    FakeTexts texts;
    // The provider is registered by pointer to a local object and has to be taken out again before
    // that object ends. The checks in between are non-fatal, so a failing one does not skip the
    // reset.
    SetTextProvider(&texts);
    EXPECT_EQ(Message(*d.result, 505)->AsString(true), "The member thickness is not enough. 100 mm < 110 mm");
    // Without a postfix the text stands alone, with no number and no trailing space.
    EXPECT_EQ(Message(*d.result, kPlausibilityNoAnchorageLength)->AsString(true),
              "The anchorage length cannot be determined.");
    // A thickness message would need the anchorage length that is missing, so 504 must not appear
    // beside the message in words.
    EXPECT_EQ(Message(*d.result, 504), nullptr);
    SetTextProvider(nullptr);
}

// Messages stay in the result between runs, and a code that is already there is not added or
// updated. The second run measures 90 mm, yet the postfix keeps the 100 mm of the first. A caller
// that wants fresh messages has to clear the list before.
TEST(CheckPlausibility, RunningTwiceKeepsEachCodeOnceWithItsFirstPostfix) {
    Catalogue cat;
    Design d(pmEurope);
    d.position.Geometry().SetBetondicke(100);
    TCheckPlausibility checker;
    RunChecks(checker, cat, d);
    d.position.Geometry().SetBetondicke(90);
    RunChecks(checker, cat, d);
    EXPECT_EQ(Codes(*d.result), std::vector<int32_t>{505});
    EXPECT_EQ(Message(*d.result, 505)->PlausibilityPostfix(), "100 mm < 110 mm");
}

// The distances c11 and c12 are taken over as entered. Those beyond the channel ends gain the
// overhang, so that they count from the outer anchor: 70 + 25 = 95 and 80 + 25 = 105.
TEST(CheckPlausibility, TheResultReceivesTheEdgeDistancesOfItsChannel) {
    Catalogue cat;
    Design d(pmEurope);
    d.position.Geometry().SetC1_2Schiene(150);
    d.position.Geometry().SetC2_1Schiene(70);
    d.position.Geometry().SetC2_2Schiene(80);
    TCheckPlausibility checker;
    RunChecks(checker, cat, d);
    EXPECT_EQ(d.result->C1_1(), 100);
    EXPECT_EQ(d.result->C1_2(), 150);
    EXPECT_EQ(d.result->C2_1(), 95);  // 70 + overhang 25
    EXPECT_EQ(d.result->C2_2(), 105);
}

// ---- the checks over all results, with the user options ---------------------------------------

// Points the option stores at files of the test's own, so that the real options are never read.
class CheckPlausibilities : public ::testing::Test {
  protected:
    // Process number and test name make the directory unique, so tests running in parallel do not
    // share option files. The variables have to be set before a test loads or saves options.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("ankorade_check_plausibility_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        ::setenv("ANKORADE_USER_OPTIONS", (dir_ / "user.json").c_str(), 1);
        ::setenv("ANKORADE_MACHINE_OPTIONS", (dir_ / "machine.json").c_str(), 1);
    }
    // Unsets the variables as well as removing the files, so that later tests in the same process
    // do not look for options in a deleted directory.
    void TearDown() override {
        ::unsetenv("ANKORADE_USER_OPTIONS");
        ::unsetenv("ANKORADE_MACHINE_OPTIONS");
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(CheckPlausibilities, AChannelMissingFromTheCatalogueGetsAnErrorAndNoOtherCheck) {
    Catalogue cat;
    Design d(pmEurope);
    d.position.Geometry().SetBetondicke(100);  // would give 505 to a channel that exists
    // A second result beside the one of the fixture, so a single call has to deal with a known and
    // an unknown channel in the same position.
    TResult* missing = d.position.Results().NewResult();
    missing->SetRailGUID("{DEADBEEF-0000-4000-8000-000000000000}");

    TCheckPlausibility checker;
    checker.CheckPlausibilities(&cat.rails, &cat.lengths, &cat.screws, &cat.connections, d.position);

    EXPECT_EQ(Codes(*d.result), std::vector<int32_t>{505});
    // Both results share the member of 100 mm, yet 505 appears only on the first. The unknown
    // channel has no hinst to compare with, so its checks end after this one message.
    EXPECT_EQ(Codes(*missing), std::vector<int32_t>{kPlausibilityChannelNotInCatalogue});
    EXPECT_EQ(missing->PlausibilityList().Items(0)->PlausibilityType(), ptLokalError);
    EXPECT_EQ(missing->PlausibilityList().Items(0)->PlausibilityPostfix(),
              "{DEADBEEF-0000-4000-8000-000000000000}");
    EXPECT_EQ(missing->C1_1(), 0);  // nothing was derived for a channel that is not there

    // Without any catalogue every result is in that state.
    TCheckPlausibility bare;
    // The 505 from the first call would otherwise still be in the list and hide whether other
    // checks ran without a catalogue.
    d.result->PlausibilityList().Clear();
    bare.CheckPlausibilities(nullptr, nullptr, nullptr, nullptr, d.position);
    EXPECT_EQ(Codes(*d.result), std::vector<int32_t>{kPlausibilityChannelNotInCatalogue});
}

TEST_F(CheckPlausibilities, BoltsOnRequestCountOnlyWithTheUserOption) {
    Catalogue cat;
    // Both bolts become available on request only, so no stock bolt is left that could satisfy the
    // search.
    cat.plainBolt->SetVerfuegbarkeit(svAnfrage);
    cat.longitudinalBolt->SetVerfuegbarkeit(svAnfrage);
    Design d(pmEurope);

    TCheckPlausibility checker;
    checker.CheckPlausibilities(&cat.rails, &cat.lengths, &cat.screws, &cat.connections, d.position);
    EXPECT_EQ(Codes(*d.result), std::vector<int32_t>{518});

    // Defaults come first so that only the one option differs from them. Saving writes to the file
    // set up for this test, which is where the next run of the checks finds it.
    TPraxorRegistry options;
    options.SetDefaults();
    options.NonLagerware = true;
    ASSERT_TRUE(options.SaveOptions());
    d.result->PlausibilityList().Clear();
    // The same checker object is used again without being told of the change, so the options have
    // to be read on each call and not just once at construction.
    checker.CheckPlausibilities(&cat.rails, &cat.lengths, &cat.screws, &cat.connections, d.position);
    EXPECT_EQ(Codes(*d.result), std::vector<int32_t>{});
    EXPECT_TRUE(checker.Registry().NonLagerware);
}

}  // namespace

}  // namespace check_plausibility_test
