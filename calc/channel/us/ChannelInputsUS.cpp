/*
 * Gathers the US values of rail, bolt, loads and bracket into one plain structure, so that the
 * checks read numbers instead of database rows. The shared channel inputs are read first and give
 * the mode, which then picks the imperial or metric row of each catalogue item. The European rail
 * and bolt values are cleared and the rail part is refilled from the US row, after which spacing
 * and influence length are derived again. The order matters, since each of these steps reads what
 * an earlier one left in the shared part.
 */
#include "ChannelInputsUS.h"

#include "ParameterBracket.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"

namespace {

// Copies the row field by field. Nearly all values are taken as stored; the last four are looked
// up for the mode or the concrete grade.
TRailInputsUS ReadRailUS(const TDBRailData_US& d, TProductMode mode, TBetonGuete grade) {
    TRailInputsUS r;
    r.alphachV_Gerissen_LQM = d.alphachV_Gerissen_LQM();
    r.alphachV_Randstab_LQM = d.alphachV_Randstab_LQM();
    r.alphachV_Ungerissen_LQM = d.alphachV_Ungerissen_LQM();
    r.Profilbreite = d.Profilbreite();
    r.ProfilHoehe = d.ProfilHoehe();
    r.hef = d.hef();
    r.Nsa = d.Nsa();
    r.phiAnchor_N = d.phiAnchor_N();
    r.Nsc = d.Nsc();
    r.phiConnection_N = d.phiConnection_N();
    r.schbmin = d.schbmin();
    r.Nsl = d.Nsl();
    r.phiChannelLip_N = d.phiChannelLip_N();
    r.MsFlex = d.MsFlex();
    r.phiMsFlex = d.phiMsFlex();
    r.Np = d.Np();
    r.phiPullOut = d.phiPullOut();
    r.phiConcrete_N = d.phiConcrete_N();
    r.phiRebar_N = d.phiRebar_N();
    r.phiRebar_V = d.phiRebar_V();
    r.Vsay1 = d.Vsay1();
    r.Vsay2 = d.Vsay2();
    r.Vsa_alpha1 = d.Vsa_alpha1();
    r.Vsa_alpha2 = d.Vsa_alpha2();
    r.phiAnchor_V = d.phiAnchor_V();
    r.Vscy1 = d.Vscy1();
    r.Vscy2 = d.Vscy2();
    r.Vsc_alpha1 = d.Vsc_alpha1();
    r.Vsc_alpha2 = d.Vsc_alpha2();
    r.phiConnection_V = d.phiConnection_V();
    r.Vsly1 = d.Vsly1();
    r.Vsly2 = d.Vsly2();
    r.Vsl_alpha1 = d.Vsl_alpha1();
    r.Vsl_alpha2 = d.Vsl_alpha2();
    r.phiChannelLip_V = d.phiChannelLip_V();
    r.kp = d.kp();
    r.phiConcrete_V = d.phiConcrete_V();
    r.DynamicLastreduktionN = d.DynamicLastreduktionN();
    r.DynamicLastreduktionV = d.DynamicLastreduktionV();
    r.SchwingbreiteDN = d.SchwingbreiteDN();
    r.SchwingbreiteDV = d.SchwingbreiteDV();
    r.lambdaAnchor_N = d.lambdaAnchor_N();
    r.lambdaConnection_N = d.lambdaConnection_N();
    r.lambdaChannelLip_N = d.lambdaChannelLip_N();
    r.lambdaConcrete_N = d.lambdaConcrete_N();
    r.lambdaAnchor_V = d.lambdaAnchor_V();
    r.lambdaConnection_V = d.lambdaConnection_V();
    r.lambdaChannelLip_V = d.lambdaChannelLip_V();
    r.lambdaConcretePryout_V = d.lambdaConcretePryout_V();
    r.lambdaConcreteEdgeFailure_V = d.lambdaConcreteEdgeFailure_V();
    r.Alphachn = d.Alphachn(mode);
    r.Scrn = d.Scrn(mode);
    r.Ccrn = d.Ccrn(mode);
    r.FaktorBetonguete = d.GetFaktorBetonguete(grade);
    return r;
}

}  // namespace

// A missing US row is not an error here: the matching part keeps its defaults, and for bolt and
// connection the flags present and connection stay false so that checks can tell.
TUSInputs ReadUSInputs(const TPosition& position, const TResult& result, const TDBRail& rail,
                       const TDBScrew* screw, const TDBScrewConnection* connection, int anchorCount) {
    TUSInputs in;
    in.base = ReadChannelInputs(position, result, rail, screw, anchorCount);
    TChannelInputs& b = in.base;
    const TProductMode mode = b.mode;
    const TDBRailData_US* d = mode == pmUSA_imperial ? rail.US_imperial() : rail.US_metrisch();
    // This width must be saved before the rail part is cleared below, because the
    // edge-reinforcement method still asks for the European value.
    in.europeanProfilbreite = b.rail.Profilbreite;
    // The European values have no place in a US calculation.
    b.rail = TRailInputsEU{};
    b.screw = TScrewInputsEU{};
    b.spacing = b.li = 0;
    if (d) {
        in.rail = ReadRailUS(*d, mode, position.Material().Betonguete());
        // Code that works on the shared inputs reads the rail from here, so the US values are
        // mirrored into the fields it knows. Alphach, Scrn and Ccrn come from the rail part just
        // read, which already holds the values for the mode.
        b.rail.Schienenueberstand = d->Schienenueberstand();
        b.rail.Iy = d->Iy();
        b.rail.hef = d->hef();
        b.rail.ProfilHoehe = d->ProfilHoehe();
        b.rail.Profilbreite = d->Profilbreite();
        b.rail.Alphach = in.rail.Alphachn;
        b.rail.Scrn = in.rail.Scrn;
        b.rail.Ccrn = in.rail.Ccrn;
    }
    if (b.anchorCount >= 2) {
        // The anchors divide the length between the two end overhangs evenly: L = 350, an overhang
        // of 25 and 3 anchors give (350 - 50) / 2 = 150. With fewer than two anchors there is no
        // spacing, the division is skipped and both values stay 0.
        b.spacing = (b.L - 2 * b.rail.Schienenueberstand) / (b.anchorCount - 1);
        b.li = InfluenceLength(mode, b.rail.Iy, b.spacing);
    }

    const TDBScrewData_US* s =
        screw ? (mode == pmUSA_imperial ? screw->US_imperial() : screw->US_metrisch()) : nullptr;
    if (s) {
        in.screw.present = true;
        in.screw.Nss = s->Nss();
        in.screw.phiNss = s->phiNss();
        in.screw.Vss = s->Vss();
        in.screw.Mss0 = s->Mss0();
        in.screw.phiVss = s->phiVss();
        in.screw.Vrkslx = s->Vrkslx();
        in.screw.phiMslx = s->phiMslx();
        // The diameter comes from the bolt itself, not from its US row, but it is only set when
        // that row exists.
        in.screw.diameter = screw->GetDurchmesserAsValue(screw->Durchmesser());
    }
    const TDBScrewConnectionData_US* c =
        connection ? (mode == pmUSA_imperial ? connection->US_imperial() : connection->US_metrisch())
                   : nullptr;
    // The seismic strengths belong to the pairing of bolt and channel, so they depend on the
    // connection row and not on the bolt's own row.
    if (c) {
        in.screw.connection = true;
        in.screw.Nss_seismic = c->Nss_seismic();
        in.screw.Vxss_seismic = c->Vxss_seismic();
        in.screw.Vyss_seismic = c->Vyss_seismic();
    }

    in.normalWeight = position.Material().IsNormalBeton();
    const TReinforcementShear& shear = position.ReinforcementShear();
    in.hasRandstab = shear.HasRandstab();
    in.dsl = shear.dsl();
    in.hooked = shear.TypeStabHaken() == rtsHaken;
    const TGeometry& g = position.Geometry();
    in.standOff = g.Abstandsmontage();
    in.bracket = g.IsKonsole();
    in.tfix = g.Anbauteildicke();
    in.Abstand = g.Abstand();
    in.alphaM = g.Abstandsmontage_Alpham();
    const TChannelLoads& loads = position.Loads();
    in.seismicType = loads.SeismicType();
    in.seismicValue = loads.SeismicValue();
    in.category = loads.SeismicKategorieType();
    in.CharaktSchwingbreiteN = loads.CharaktSchwingbreiteN();
    in.CharaktSchwingbreiteV = loads.CharaktSchwingbreiteV();

    const TBracket& bracket = position.Bracket();
    const TPressurePointList* points = bracket.GetPressurePointList(0);
    // A bracket without pressure points has no bearing pressure to verify. The flag then stays
    // false, maxPressure stays 0 and the bearing check returns before it is carried out.
    in.bracketPressure = position.Geometry().IsKonsole() && points && points->Count() > 0;
    if (in.bracketPressure) {
        // The bracket library works in N/mm² whatever the design method.
        constexpr double kPsiPerNmm2 = 145.03773773;
        // In imperial mode a pressure of 2 N/mm² becomes about 290 psi; in metric mode the factor
        // is 1.
        in.maxPressure = bracket.GetMaxPressure(in.seismicType, in.seismicValue) *
                         (mode == pmUSA_imperial ? kPsiPerNmm2 : 1.0);
    }
    in.lbZugMin = TPreCalculation::GetBuegelLaengeBewehrungZug_lbnet(&rail, 0, position);
    // The shear length is passed on to the edge-reinforcement method as its lb0.
    in.lbQuerMin = TPreCalculation::GetBuegelLaengeBewehrungQuer_lbnet(&rail, 0, position);
    return in;
}
