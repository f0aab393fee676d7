#pragma once
// What the US checks need besides the shared inputs: the channel's US values of the mode, the
// bolt's US values and its seismic connection values, the concrete and the seismic settings.
// Read once per result on the calling thread, like TChannelInputs.

#include "ChannelInputs.h"
#include "PraxorTypeDefs.h"

class TDBScrewConnection;

struct TRailInputsUS {
    double alphachV_Gerissen_LQM = 0, alphachV_Randstab_LQM = 0, alphachV_Ungerissen_LQM = 0;
    double Profilbreite = 0, ProfilHoehe = 0, hef = 0;
    double Nsa = 0, phiAnchor_N = 0, Nsc = 0, phiConnection_N = 0, schbmin = 0, Nsl = 0, phiChannelLip_N = 0;
    double MsFlex = 0, phiMsFlex = 0, Np = 0, phiPullOut = 0, phiConcrete_N = 0, phiRebar_N = 0;
    double Vsay1 = 0, Vsay2 = 0, Vsa_alpha1 = 0, Vsa_alpha2 = 0, phiAnchor_V = 0;
    double Vscy1 = 0, Vscy2 = 0, Vsc_alpha1 = 0, Vsc_alpha2 = 0, phiConnection_V = 0;
    double Vsly1 = 0, Vsly2 = 0, Vsl_alpha1 = 0, Vsl_alpha2 = 0, phiChannelLip_V = 0;
    double kp = 0, phiConcrete_V = 0, phiRebar_V = 0;
    double DynamicLastreduktionN = 0, DynamicLastreduktionV = 0, SchwingbreiteDN = 0, SchwingbreiteDV = 0;
    double lambdaAnchor_N = 0, lambdaConnection_N = 0, lambdaChannelLip_N = 0, lambdaConcrete_N = 0;
    double lambdaAnchor_V = 0, lambdaConnection_V = 0, lambdaChannelLip_V = 0, lambdaConcretePryout_V = 0,
           lambdaConcreteEdgeFailure_V = 0;
    // derived for the mode and the concrete grade
    double Alphachn = 0, Scrn = 0, Ccrn = 0, FaktorBetonguete = 1;
};

struct TScrewInputsUS {
    bool present = false;
    double Nss = 0, phiNss = 0, Vss = 0, Mss0 = 0, phiVss = 0, Vrkslx = 0, phiMslx = 0;
    double diameter = 0;  // in the mode's length unit
    // the bolt's seismic values with this channel; all 0 without a connection row
    bool connection = false;
    double Nss_seismic = 0, Vxss_seismic = 0, Vyss_seismic = 0;
};

struct TUSInputs {
    // Shared inputs; its rail part holds the US end distance, Iy, hef and profile of the mode.
    TChannelInputs base;
    TRailInputsUS rail;
    TScrewInputsUS screw;
    bool normalWeight = true;
    // the edge bar and the hooks of the shear reinforcement
    bool hasRandstab = false, hooked = false;
    double dsl = 0;
    // the European profile width in mm, which the edge-reinforcement method asks of the channel
    double europeanProfilbreite = 0;
    // stand-off mounting: fixture thickness, stand-off distance, lever arm factor α_M
    bool standOff = false, bracket = false;
    double tfix = 0, Abstand = 0, alphaM = 0;
    TSeismicType seismicType = seiNone;
    double seismicValue = 1;
    TSeismicKategorieType category = seikNone;
    // fatigue: the characteristic stress ranges of the loads
    double CharaktSchwingbreiteN = 0, CharaktSchwingbreiteV = 0;
    // a bracket with design pressure points, and its largest design pressure in the mode's unit
    // (seismic part amplified with option D)
    bool bracketPressure = false;
    double maxPressure = 0;
    // the development lengths of the stirrups for no load, the least the load position stores
    double lbZugMin = 0, lbQuerMin = 0;
};

// mode must be pmUSA_imperial or pmUSA_metric; the rows must be set to that mode. anchorCount as
// for ReadChannelInputs.
TUSInputs ReadUSInputs(const TPosition& position, const TResult& result, const TDBRail& rail,
                       const TDBScrew* screw, const TDBScrewConnection* connection, int anchorCount = -1);
