/*
 * Collects what the European shear, fatigue and bearing pressure checks need from the catalogue
 * and the position into one plain structure, so that the checks need not touch the model.
 * Catalogue values come first, then geometry, reinforcement, material and loads, and last the
 * initial anchorage lengths. Where catalogue data or a load list is absent, the fields concerned
 * keep their defaults.
 */
#include "ShearInputsEU.h"

#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"

namespace {

// Normal and fire values are copied side by side; no fire duration is selected here.
TShearRailInputsEU ReadRail(const TDBRailData_EU& d) {
    TShearRailInputsEU r;
    r.Vrksc = d.Vrksc();
    r.GammaMscav = d.GammaMscav();
    r.Vrksc_fi90 = d.Vrksc_fi90();
    r.Vrksc_fi120 = d.Vrksc_fi120();
    r.Vrks_l = d.Vrks_l();
    r.GammaMs_l = d.GammaMs_l();
    r.Vrks_l_fi90 = d.Vrks_l_fi90();
    r.Vrks_l_fi120 = d.Vrks_l_fi120();
    r.k5 = d.k5();
    r.Alphap = d.Alphap();
    r.AlphapUngerissen = d.AlphapUngerissen();
    r.AlphapRandstab = d.AlphapRandstab();
    r.GammaMsre_V = d.GammaMsre_V();
    // Admissible fatigue ranges: if one is 0 while the load has a range, CheckDynamic reports no
    // resistance.
    r.SchwingbreiteDN = d.SchwingbreiteDN();
    r.SchwingbreiteDV = d.SchwingbreiteDV();
    return r;
}

TShearScrewInputsEU ReadScrew(const TDBScrew& screw, const TDBScrewData_EU& s) {
    TShearScrewInputsEU b;
    b.Vrks = s.Vrks();
    b.gammaMsv = s.gammaMsv();
    b.Vrks_fi90 = s.Vrks_fi90();
    b.Vrks_fi120 = s.Vrks_fi120();
    b.Mrks0 = s.Mrks0();
    b.Mrks0_fi90 = s.Mrks0_fi90();
    b.Mrks0_fi120 = s.Mrks0_fi120();
    b.Vrkslx = s.Vrkslx();
    b.gammaMslx = s.gammaMslx();
    b.Vrkslx_fi90 = s.Vrkslx_fi90();
    b.Vrkslx_fi120 = s.Vrkslx_fi120();
    // The diameter limits the reach of edge failure: with hef 100 and d 16 it is min(1000, 960) =
    // 960. At d = 0 only 10 hef applies.
    b.d = s.DurchmesserAsValue(screw.Durchmesser());
    return b;
}

}  // namespace

// screw may be null; its inputs then stay at their defaults, as they do for a screw without
// European data.
TShearInputsEU ReadShearInputsEU(const TPosition& position, const TDBRail& rail, const TDBScrew* screw) {
    TShearInputsEU in;
    if (const TDBRailData_EU* eu = rail.EU()) in.rail = ReadRail(*eu);
    if (screw && screw->EU()) in.screw = ReadScrew(*screw, *screw->EU());

    const TGeometry& g = position.Geometry();
    in.tfix = g.Anbauteildicke();
    in.Abstandsmontage = g.Abstandsmontage();
    in.Abstand = g.Abstand();
    in.Alpham = g.Abstandsmontage_Alpham();
    in.isKonsole = g.IsKonsole();
    in.C1_1Schiene = g.C1_1Schiene();
    in.C1_2Schiene = g.C1_2Schiene();
    in.C2_1Schiene = g.C2_1Schiene();
    in.C2_2Schiene = g.C2_2Schiene();
    // Bearing pressure exists only under a bracket. A null list and an empty one both mean no
    // pressure points, and CheckBetondruckSpannung then ignores maxPressure.
    if (in.isKonsole) {
        const TBracket& bracket = position.Bracket();
        const TPressurePointList* points = bracket.GetPressurePointList(0);
        in.hasPressurePoints = points && points->Count() > 0;
        in.maxPressure = bracket.GetMaxPressure();
    }

    const TReinforcementShear& shear = position.ReinforcementShear();
    in.Bemessungsvorschrift = shear.Bemessungsvorschrift();
    in.hasRandstab = shear.HasRandstab();
    in.hooked = shear.TypeStabHaken() == rtsHaken;
    in.VBII = shear.VB() == VBII;
    in.dsl = shear.dsl();
    in.fyk = shear.fyk();
    in.AnzahlProBolzen = shear.AnzahlProBolzen();
    in.Lmin1 = shear.Get_Lmin1();
    in.Asvorh = shear.Asvorh();

    in.fbk = position.Material().Getfbk();

    const TChannelLoads& loads = position.Loads();
    if (const TLoadList* list = loads.LoadList()) {
        in.hasPositiveQuerlast = list->HasPositiveQuerlast(loads.Bemessungslasten());
        in.hasNegativeQuerlast = list->HasNegativeQuerlast(loads.Bemessungslasten());
    }
    in.loadsTowardsC11 = loads.HasLoadsRichtungBauteilrand(brC11);
    in.loadsTowardsC12 = loads.HasLoadsRichtungBauteilrand(brC12);
    in.CharaktSchwingbreiteN = loads.CharaktSchwingbreiteN();
    in.CharaktSchwingbreiteV = loads.CharaktSchwingbreiteV();

    // Starting values for StoreAnchorageLengthsEU, which only raises them: from 120, a performed
    // anchor check needing 180 takes over, while one not performed leaves 120.
    in.lbZug0 = TPreCalculation::GetBuegelLaengeBewehrungZug_lbnet(&rail, 0.0, position);
    in.lbQuer0 = TPreCalculation::GetBuegelLaengeBewehrungQuer_lbnet(&rail, 0.0, position);
    return in;
}
