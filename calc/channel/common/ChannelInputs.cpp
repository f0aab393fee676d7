/*
 * Copies the position, one result and the catalogue rows into the plain TChannelInputs. Facts of
 * the member come from the position, while the edge distances and, unless the caller gives one,
 * the anchor count come from the result, so those must be set first. The rail values are read
 * before the anchor spacing, which needs the rail's overhang, and the spacing before the influence
 * length, which needs both the spacing and Iy.
 */
#include "ChannelInputs.h"

#include <cmath>

#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"

namespace {

TRailInputsEU ReadRailEU(const TDBRailData_EU& d, TBetonGuete grade) {
    TRailInputsEU r;
    r.Schienenueberstand = d.Schienenueberstand();
    r.Iy = d.Iy();
    r.Profilbreite = d.Profilbreite();
    r.ProfilHoehe = d.ProfilHoehe();
    r.hef = d.hef();
    r.Nrks_a = d.Nrks_a();
    r.GammaMs = d.GammaMs();
    r.Nrks_a_fi90 = d.Nrks_a_fi90();
    r.Nrks_a_fi120 = d.Nrks_a_fi120();
    r.Nrks_c = d.Nrks_c();
    r.GammaMs_ca = d.GammaMs_ca();
    r.Nrks_c_fi90 = d.Nrks_c_fi90();
    r.Nrks_c_fi120 = d.Nrks_c_fi120();
    r.Nrks_l = d.Nrks_l();
    r.GammaMs_l = d.GammaMs_l();
    r.Nrks_l_fi90 = d.Nrks_l_fi90();
    r.Nrks_l_fi120 = d.Nrks_l_fi120();
    r.sslb = d.sslb();
    r.Mrks_flex = d.Mrks_flex();
    r.GammaMs_flex = d.GammaMs_flex();
    r.Mrks_flex_fi90 = d.Mrks_flex_fi90();
    r.Mrks_flex_fi120 = d.Mrks_flex_fi120();
    r.Nrkp = d.Nrkp();
    r.GammaMp = d.GammaMp();
    // The one value here that depends on the position: the row is asked for the given concrete
    // grade.
    r.PsiC = d.GetFaktorBetonguete(grade);
    r.Alphach = d.Alphach();
    r.Ccrn = d.Ccrn();
    r.Scrn = d.Scrn();
    r.GammaMc_N = d.GammaMc_N();
    r.GammaMc_V = d.GammaMc_V();
    r.GammaMsre_N = d.GammaMsre_N();
    r.DynamicLastreduktionN = d.DynamicLastreduktionN();
    r.DynamicLastreduktionV = d.DynamicLastreduktionV();
    return r;
}

}  // namespace

double InfluenceLength(TProductMode mode, double Iy, double s) {
    const double li = mode == pmUSA_imperial ? 4.93 * std::pow(Iy, 0.05) * std::sqrt(s)
                                             : 13.0 * std::pow(Iy * 10000.0, 0.05) * std::sqrt(s);
    // The root grows more slowly than s, so wide spacings reach the lower bound. With Iy = 1 cm⁴,
    // s = 400 mm gives 13 × 10000^0.05 × 20, about 412 mm; s = 500 mm gives about 461, less than
    // s, so 500 is returned.
    return li < s ? s : li;
}

TChannelInputs ReadChannelInputs(const TPosition& position, const TResult& result, const TDBRail& rail,
                                 const TDBScrew* screw, int anchorCount) {
    TChannelInputs in;
    in.mode = position.ProductMode();
    in.L = position.Channel().Laenge();
    // Zero counts as a given count; only a negative one falls back to the result.
    in.anchorCount = anchorCount >= 0 ? anchorCount : result.Ankeranzahl();

    const TGeometry& g = position.Geometry();
    in.hasC1_1 = g.HasC1_1();
    in.hasC1_2 = g.HasC1_2();
    in.hasC2_1 = g.HasC2_1();
    in.hasC2_2 = g.HasC2_2();
    // Copied whether or not the edge exists, so a distance has to be read together with its has
    // flag.
    in.C1_1 = result.C1_1();
    in.C1_2 = result.C1_2();
    in.C2_1 = result.C2_1();
    in.C2_2 = result.C2_2();
    in.Betondicke = g.Betondicke();
    in.Betondeckung = g.Betondeckung();

    const TMaterial& m = position.Material();
    in.fck_cube = m.Getfck_cube();
    in.Lambda = m.Lambda();
    in.fbd0 = m.Getfbd0();
    in.Gerissen = m.Gerissen();
    in.UseGammaCRed = m.UseGammaCRed();

    const TChannelLoads& loads = position.Loads();
    in.fire = loads.Feuerwiderstandsdauer();
    in.fatigue = loads.DynamischeBelastung();

    const TReinforcement& surface = position.Reinforcement();
    in.surfaceVorhanden = surface.Vorhanden();
    in.surfaceS = surface.s();
    in.surfaceDs = surface.ds();
    const TReinforcementShear& shear = position.ReinforcementShear();
    in.shearHasZulage = shear.HasZulage();
    in.shearTyp = shear.TypZulage();
    in.shearA = shear.a();
    in.shearDs = shear.ds();
    const TReinforcementTension& tension = position.ReinforcementTension();
    in.tensionZulage = tension.Typ() == rttZulage;
    in.tensionN = tension.AnzahlProBolzen();
    in.tensionDs = tension.ds();
    in.tensionFyk = tension.fyk();
    in.tensionVBII = tension.VB() == VBII;
    in.tensionMinl1 = tension.Get_minl1();
    in.tensionAsvorh = tension.Asvorh();
    in.stirrupL1 = TPreCalculation::GetBuegelLaengeBewehrungZug_l1(&rail, position);
    in.stirrupWidth = TPreCalculation::GetBuegelBreiteBewehrungZug(&rail, position);
    in.hch = TPreCalculation::GetProfilHoehe(in.mode, &rail);

    // Without European data the rail keeps its defaults: zeros, and 1 for PsiC.
    if (const TDBRailData_EU* eu = rail.EU()) in.rail = ReadRailEU(*eu, m.Betonguete());
    if (screw && screw->EU()) {
        const TDBScrewData_EU& s = *screw->EU();
        in.screw.present = true;
        in.screw.Nrks = s.Nrks();
        in.screw.gammaMs = s.gammaMs();
        in.screw.Nrks_fi90 = s.Nrks_fi90();
        in.screw.Nrks_fi120 = s.Nrks_fi120();
    }

    in.shearData = ReadShearInputsEU(position, rail, screw);

    // Fewer than two anchors have no spacing: the guard avoids a division by zero, and spacing and
    // li stay 0. With L = 300, an overhang of 25 and 3 anchors the spacing is 250 / 2 = 125.
    if (in.anchorCount >= 2) {
        in.spacing = (in.L - 2 * in.rail.Schienenueberstand) / (in.anchorCount - 1);
        in.li = InfluenceLength(in.mode, in.rail.Iy, in.spacing);
    }
    return in;
}
