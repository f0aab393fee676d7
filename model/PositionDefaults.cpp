/*
 * Writes the starting inputs of a position from three constant tables, one per product mode, each
 * in that mode's own units. ModeDefaults picks the table and the setters copy its values into
 * geometry, material, reinforcement, loads and channel. SetModeDefaults covers the widest set,
 * while the member and beam setters overwrite a smaller part of an existing position. Nothing is
 * converted on the way, so the mode passed in has to fit the units the position works in.
 */
#include "PositionDefaults.h"

#include "Bracket.h"
#include "ChannelLoads.h"
#include "Geometry.h"
#include "Material.h"
#include "PraxorParameter.h"
#include "PraxorRegistryOptions.h"
#include "PraxorTypeDefs.h"
#include "Reinforcement.h"

namespace {

// The defaults that depend on the design method.
struct TModeDefaults {
    // Lengths are millimetres in the European and US metric tables and inches in the imperial one.
    // They are round figures for each unit, not conversions: 10 in would be 254 mm, yet the metric
    // depth is 240.
    double Anbauteildicke, Betondicke, Betondeckung, Randabstand;
    TBetonGuete Betonguete;
    double Rohdichte;
    double FlaecheDs, FlaecheS;
    // ZugDs feeds the tension reinforcement, the Quer values the shear reinforcement and the
    // Flaeche values the surface reinforcement.
    double ZugDs;
    double QuerDsl, QuerDs, QuerA;
    double Gammag, Gammaq;
    TSeismicKategorieType SeismicKategorie;
    double DistanceLoads, Toleranz, Laenge;
    // A channel in a beam (a downstand or side rib): both edges across the channel, and the depth.
    double BeamRandabstand, BeamBetondicke;
};

// One row per kind of value, as the table reads.
// clang-format off
constexpr TModeDefaults kEuropeDefaults{
    .Anbauteildicke = 10, .Betondicke = 240, .Betondeckung = 25, .Randabstand = 500,
    .Betonguete = bgC30_37, .Rohdichte = 1600,
    .FlaecheDs = 8, .FlaecheS = 150,
    .ZugDs = 8,
    .QuerDsl = 12, .QuerDs = 8, .QuerA = 75,
    .Gammag = 1.35, .Gammaq = 1.5,
    .SeismicKategorie = seikNone,
    .DistanceLoads = 100, .Toleranz = 50, .Laenge = 300,
    .BeamRandabstand = 200, .BeamBetondicke = 600};
// Designated initialisers must keep the order of the struct's members. A member left out would
// compile and silently be zero, so a new field needs its entry in all three tables.
constexpr TModeDefaults kImperialDefaults{
    .Anbauteildicke = 0.4, .Betondicke = 10, .Betondeckung = 1, .Randabstand = 20,
    .Betonguete = bgPsi2500, .Rohdichte = 0,
    .FlaecheDs = 0.375, .FlaecheS = 6,
    .ZugDs = 0.375,
    .QuerDsl = 0.5, .QuerDs = 0.375, .QuerA = 3,
    .Gammag = 1.2, .Gammaq = 1.6,
    .SeismicKategorie = seikAB,
    .DistanceLoads = 4, .Toleranz = 2, .Laenge = 12,
    .BeamRandabstand = 8, .BeamBetondicke = 24};
// A mixture: concrete, density, load factors and seismic category equal the imperial table, member
// sizes and spacings the European one. The bar diameters are the inch bars in millimetres: 0.375 *
// 25.4 = 9.525 and 0.5 * 25.4 = 12.7.
constexpr TModeDefaults kMetricDefaults{
    .Anbauteildicke = 10, .Betondicke = 240, .Betondeckung = 25, .Randabstand = 500,
    .Betonguete = bgPsi2500, .Rohdichte = 0,
    .FlaecheDs = 9.525, .FlaecheS = 150,
    .ZugDs = 9.525,
    .QuerDsl = 12.7, .QuerDs = 9.525, .QuerA = 75,
    .Gammag = 1.2, .Gammaq = 1.6,
    .SeismicKategorie = seikAB,
    .DistanceLoads = 100, .Toleranz = 50, .Laenge = 300,
    .BeamRandabstand = 200, .BeamBetondicke = 600};
// clang-format on

const TModeDefaults& ModeDefaults(TProductMode mode) {
    // Europe leaves the switch and shares the last return with any value outside the enumerators,
    // so a table is found in every case.
    switch (mode) {
        case pmUSA_imperial:
            return kImperialDefaults;
        case pmUSA_metric:
            return kMetricDefaults;
        case pmEurope:
            break;
    }
    return kEuropeDefaults;
}

// A member without edges, each edge distance at the table's.
void SetNoEdgeDefaults(TGeometry& geometry, TProductMode mode) {
    // The distances are written although the flags are off, so that no distance from earlier input
    // remains behind them.
    const double edge = ModeDefaults(mode).Randabstand;
    geometry.SetHasC1_1(false);
    geometry.SetHasC1_2(false);
    geometry.SetHasC2_1(false);
    geometry.SetHasC2_2(false);
    geometry.SetC1_1Schiene(edge);
    geometry.SetC1_2Schiene(edge);
    geometry.SetC2_1Schiene(edge);
    geometry.SetC2_2Schiene(edge);
}

// No fire verification. Only European positions verify fire: the other modes' values stay.
void SetFireDefaults(TChannelLoads& loads, TProductMode mode) {
    if (mode != pmEurope) return;
    loads.SetFeuerwiderstandsdauer(fwdNone);
    loads.SetBeflammungsrichtung(brEinseitig);
}

}  // namespace

// Only rmA4 selects the stainless channel; every other material gets the galvanised one.
std::string DefaultChannelGuid(TRailMaterial material) {
    return material == rmA4 ? kDefaultStainlessChannelGUID : kDefaultChannelGUID;
}

// Returns a reference into the options, so a caller can read or assign through it as long as the
// options object lives.
int32_t& YieldStrengthOf(TPraxorRegistry& options, TProductMode mode) {
    switch (mode) {
        case pmUSA_imperial:
            return options.StreckgrenzeUSi;
        case pmUSA_metric:
            return options.StreckgrenzeUSm;
        case pmEurope:
            break;
    }
    return options.StreckgrenzeEU;
}

int32_t YieldStrengthOf(const TPraxorRegistry& options, TProductMode mode) {
    // The cast lets one switch serve both overloads. The other overload writes nothing, and its
    // reference is copied into the returned value at once.
    return YieldStrengthOf(const_cast<TPraxorRegistry&>(options), mode);
}

// Diameter, count and stirrup shape are filled in although the type is rttNone, so a type chosen
// later starts from known values.
void SetTensionReinforcementDefaults(TReinforcementTension& tension, TProductMode mode) {
    tension.SetTyp(rttNone);
    tension.SetVB(VBI);
    tension.Setds(ModeDefaults(mode).ZugDs);
    tension.SetAnzahlProBolzen(1);
    tension.SetBuegelForm(zbfGeraderBuegel);
}

// The flags for edge bar and stirrups are on while the type is rtbNone; they do not mean that
// reinforcement is present.
void SetShearReinforcementDefaults(TReinforcementShear& shear, TProductMode mode) {
    const TModeDefaults& d = ModeDefaults(mode);
    shear.SetTypZulage(rtbNone);
    shear.SetHasRandstab(true);
    shear.SetHasZulage(true);
    shear.SetTypeStabHaken(rtsHaken);
    shear.SetVB(VBI);
    shear.Setdsl(d.QuerDsl);
    shear.Setds(d.QuerDs);
    shear.Seta(d.QuerA);
    shear.SetAnzahlProBolzen(1);
}

// Uses the mode the caller names, whereas SetMemberDefaults asks the position for its own.
void SetModeDefaults(TPosition& position, TProductMode mode) {
    const TModeDefaults& d = ModeDefaults(mode);
    TGeometry& geometry = position.Geometry();
    TMaterial& material = position.Material();
    TReinforcement& surface = position.Reinforcement();
    TChannelLoads& loads = position.Loads();

    geometry.SetAnbauteildicke(d.Anbauteildicke);
    geometry.SetBetondicke(d.Betondicke);
    geometry.SetBetondeckung(d.Betondeckung);
    SetNoEdgeDefaults(geometry, mode);

    material.SetBetonguete(d.Betonguete);
    material.SetRohdichte(d.Rohdichte);
    material.SetGerissen(true);

    surface.SetVorhanden(false);
    surface.Setds(d.FlaecheDs);
    surface.Sets(d.FlaecheS);

    SetTensionReinforcementDefaults(position.ReinforcementTension(), mode);
    SetShearReinforcementDefaults(position.ReinforcementShear(), mode);

    loads.SetLoadType(ltSingle);
    loads.SetGammag(d.Gammag);
    loads.SetGammaq(d.Gammaq);
    loads.SetBemessungslasten(true);
    loads.SetSeismicKategorieType(d.SeismicKategorie);
    loads.SetSeismicType(seiNone);
    // This value is the same in all modes and so is not in the table; it is set although the
    // seismic type is seiNone.
    loads.SetSeismicValue(2.5);
    SetFireDefaults(loads, mode);
    // The pair and non-regular objects are temporaries around the loads and end with their
    // statement, so the value has to land in the loads themselves.
    TLoadPair(&loads).SetDistanceLoads(d.DistanceLoads);
    TLoadNonRegular(&loads).SetToleranz(d.Toleranz);

    position.Channel().SetLaenge(d.Laenge);
}

// Run it after SetModeDefaults or SetMemberDefaults, since both switch the edges off and restore
// the slab depth. In Europe the two C1 distances go from 500 to 200 and the depth from 240 to 600;
// the C2 edges are not touched.
void SetBeamDefaults(TGeometry& geometry, TProductMode mode) {
    const TModeDefaults& d = ModeDefaults(mode);
    geometry.SetHasC1_1(true);
    geometry.SetHasC1_2(true);
    geometry.SetC1_1Schiene(d.BeamRandabstand);
    geometry.SetC1_2Schiene(d.BeamRandabstand);
    geometry.SetBetondicke(d.BeamBetondicke);
}

// Leaves material, reinforcement, concrete cover, channel length and load type as they are.
void SetMemberDefaults(TPosition& position) {
    const TProductMode mode = position.ProductMode();
    const TModeDefaults& d = ModeDefaults(mode);
    TGeometry& geometry = position.Geometry();
    TChannelLoads& loads = position.Loads();
    SetNoEdgeDefaults(geometry, mode);
    geometry.SetBetondicke(d.Betondicke);
    geometry.SetAbstandsmontage(false);
    geometry.SetAbstand(0);
    loads.SetBemessungslasten(true);
    loads.SetSeismicType(seiNone);
    position.Bracket().SetPhase(0);
    loads.SetGammag(d.Gammag);
    loads.SetGammaq(d.Gammaq);
    loads.SetSeismicKategorieType(d.SeismicKategorie);
    SetFireDefaults(loads, mode);
}
