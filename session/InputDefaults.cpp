#include "InputDefaults.h"

#include "BracketDefaults.h"
#include "PraxorParameter.h"
#include "PraxorRegistryOptions.h"

namespace {

double DefaultYieldStrength(TProductMode mode, const TPraxorRegistry& options) {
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

// No supplementary stirrups; the diameter offered first is 8 mm, or bar size #3 in the US modes.
void SetTensionDefaults(TPosition& position, const TPraxorRegistry& options) {
    const TProductMode mode = position.ProductMode();
    TReinforcementTension& tension = position.ReinforcementTension();
    tension.Setfyk(DefaultYieldStrength(mode, options));
    tension.Setds(mode == pmEurope ? 8 : mode == pmUSA_imperial ? 0.375 : 9.525);
    tension.SetTyp(rttNone);
    tension.SetVB(VBI);
    tension.SetAnzahlProBolzen(1);
    tension.SetBuegelForm(zbfGeraderBuegel);
}

// No edge reinforcement; should it be chosen, hooks with a 12 mm edge bar and 8 mm stirrups at
// 75 mm (bar sizes #4 and #3 at 3 in in the US modes).
void SetShearDefaults(TPosition& position, const TPraxorRegistry& options) {
    const TProductMode mode = position.ProductMode();
    const bool imperial = mode == pmUSA_imperial;
    TReinforcementShear& shear = position.ReinforcementShear();
    shear.Setfyk(DefaultYieldStrength(mode, options));
    shear.SetTypZulage(rtbNone);
    shear.SetHasRandstab(true);
    shear.SetHasZulage(true);
    shear.SetTypeStabHaken(rtsHaken);
    shear.SetVB(VBI);
    shear.Setdsl(mode == pmEurope ? 12 : imperial ? 0.5 : 12.7);
    shear.Setds(mode == pmEurope ? 8 : imperial ? 0.375 : 9.525);
    shear.Seta(imperial ? 3 : 75);
    shear.SetAnzahlProBolzen(1);
}

// A beam: both edges across the channel 200 mm (8 in) away, a 600 mm (24 in) deep member; the
// other inputs stay.
void SetBeamDefaults(TGeometry& geometry, bool inches) {
    geometry.SetHasC1_1(true);
    geometry.SetHasC1_2(true);
    geometry.SetC1_1Schiene(inches ? 8 : 200);
    geometry.SetC1_2Schiene(inches ? 8 : 200);
    geometry.SetBetondicke(inches ? 24 : 600);
}

// A member without edges, 240 mm (10 in) thick, design loads with the partial factors of the
// design code, no seismic design; fire only in Europe, where it is verified.
void SetMemberDefaults(TPosition& position) {
    const TProductMode mode = position.ProductMode();
    TGeometry& geometry = position.Geometry();
    TChannelLoads& loads = position.Loads();
    const double edge = mode == pmUSA_imperial ? 20 : 500;
    geometry.SetHasC1_1(false);
    geometry.SetHasC1_2(false);
    geometry.SetHasC2_1(false);
    geometry.SetHasC2_2(false);
    geometry.SetC1_1Schiene(edge);
    geometry.SetC1_2Schiene(edge);
    geometry.SetC2_1Schiene(edge);
    geometry.SetC2_2Schiene(edge);
    geometry.SetBetondicke(mode == pmUSA_imperial ? 10 : 240);
    geometry.SetAbstandsmontage(false);
    geometry.SetAbstand(0);
    loads.SetBemessungslasten(true);
    loads.SetSeismicType(seiNone);
    position.Bracket().SetPhase(0);
    if (mode == pmEurope) {
        loads.SetGammag(1.35);
        loads.SetGammaq(1.5);
        loads.SetSeismicKategorieType(seikNone);
        loads.SetFeuerwiderstandsdauer(fwdNone);
        loads.SetBeflammungsrichtung(brEinseitig);
    } else {
        loads.SetSeismicKategorieType(seikAB);
        loads.SetGammag(1.2);
        loads.SetGammaq(1.6);
    }
}

// The loads of a channel loaded directly, or the bracket that carries them. A bracket position
// whose loads are not bracket loads (which the program never stores) takes none.
void SetLoadDefaults(TPosition& position) {
    const TChannelPosition where = position.Geometry().ChannelPosition();
    if (position.Loads().LoadType() == ltBracket) {
        switch (where) {
            case cpTopOfSlabBracket:
                return InitBracketValues(position, TBracketShape::TopOfSlab);
            case cpFrontFaceBracket:
                return InitBracketValues(position, TBracketShape::FrontFace);
            case cpGeneralBracket:
                return InitBracketValues(position, TBracketShape::General);
            default:
                break;
        }
    }
    if (IsBracketPosition(where)) return;
    if (where == cpRippeUnten || where == cpRippeSeitlich)
        SetBeamDefaults(position.Geometry(), position.ProductMode() == pmUSA_imperial);
    else
        SetMemberDefaults(position);
}

}  // namespace

void SetInputDefaults(TPosition& position) {
    TPraxorRegistry options;
    options.Load();
    position.Reinforcement().SetVorhanden(false);
    SetTensionDefaults(position, options);
    SetShearDefaults(position, options);
    SetLoadDefaults(position);
}
